#pragma once
// The setters of the entities' own values: a value the entity has already
// changes nothing; a new one is written and the entity rebuilds what hangs
// on it (its outline, its dashes) through NotifyChange. The caller decides
// whether the entity's listeners hear of it (DoChange).

#include "cad/core/CADEntity.h"

namespace cad {

// True when the member took a new value.
template <class Member, class Value>
bool SetEntityValue(TCAD_Entity& entity, Member& member, const Value& value) {
  if (value == member) return false;
  entity.BeginWrite();
  member = value;
  entity.EndWrite();
  entity.NotifyChange(&entity);
  return true;
}

}  // namespace cad
