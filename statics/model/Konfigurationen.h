#pragma once
// The configuration list of a calculation: one object per configuration
// ("Konfiguration", key 20013), each laid out like the planning object it was
// copied from. It is what the Pendix, Quarn and Vorn roads answer, serialised
// as an object-store Variant.

#include <cstdint>

#include "objectstore/UniList.h"

namespace statics {

class TKonfigurationen : public TUniversalList {
 public:
  static constexpr int32_t ItemKey = 20013;
  static constexpr const char* ItemName = "Konfiguration";

  using TUniversalList::TUniversalList;
  // Appends a new empty configuration (next free id) and returns it.
  TUniversalObject* AddKonfiguration();
};

// The configuration at the index; nil outside the list or without a list.
TUniversalObject* GetKonfiguration(const TUniversalList* konfigurationen, int32_t index);

}  // namespace statics
