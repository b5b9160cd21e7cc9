/*
 * Keeps the selected entities in the order they were added and ties each one's highlight to adding
 * and deleting its entry; null entries are accepted and skipped wherever an entity would be
 * touched.
 */
#include "cad/core/CADChooseList.h"

#include <unordered_set>

#include "cad/core/CADEntity.h"

namespace cad {

std::int32_t TCAD_ChooseList::Add(TCAD_Entity* entity) {
  entities_.push_back(entity);
  if (entity != nullptr) entity->SetHighlighted(true);
  return Count() - 1;
}

void TCAD_ChooseList::Delete(std::int32_t index) {
  if (index < 0 || index >= Count()) return;
  if (TCAD_Entity* e = entities_[static_cast<std::size_t>(index)]) e->SetHighlighted(false);
  entities_.erase(entities_.begin() + index);
}

void TCAD_ChooseList::Clear() {
  for (std::int32_t i = Count() - 1; i >= 0; --i) Delete(i);
}

TCAD_Entity* TCAD_ChooseList::Get(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return entities_[static_cast<std::size_t>(index)];
}

void TCAD_ChooseList::TranslateAll(const TPoint3D& offset) {
  for (TCAD_Entity* e : entities_)
    if (e != nullptr) e->Translate(offset);
}

void TCAD_ChooseList::DropRepeats() {
  std::unordered_set<const TCAD_Entity*> seen;
  // insert reports false for a pointer already seen, so A, B, A becomes A, B; a repeated null is
  // dropped too.
  std::erase_if(entities_, [&seen](const TCAD_Entity* e) { return !seen.insert(e).second; });
}

}  // namespace cad
