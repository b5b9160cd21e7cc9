#pragma once
// The configuration list of a calculation: one object per configuration
// ("Konfiguration", key 20013), each laid out like the planning object it was
// copied from. It is what the Pendix, Quarn and Vorn roads answer, serialised
// as an object-store Variant; the planner splits it into slices for worker
// threads and copies them back.
//
// Copies carry an item's fields and properties, without its children, unless
// the caller asks for whole items: the calculation's worker slices need the
// module rows, zones, construction and parts list a configuration holds as
// children.

#include <cstdint>
#include <memory>

#include "objectstore/UniList.h"

namespace statics {

inline constexpr int32_t kKonfigurationAusgewaehlt = 10069;  // Boolean: the configuration the user chose

class TKonfigurationen : public TUniversalList {
 public:
  static constexpr int32_t ItemKey = 20013;
  static constexpr const char* ItemName = "Konfiguration";

  using TUniversalList::TUniversalList;
  // Appends a new empty configuration (next free id) and returns it.
  TUniversalObject* AddKonfiguration();
};

// The configuration at the index; nil outside the list (no message) or without a list.
TUniversalObject* GetKonfiguration(const TUniversalList* konfigurationen, int32_t index);

// The index range both copies use: `last` lowered to the list's last index,
// `first` raised to 0, the two exchanged when `last` is then below `first`.
// False for an empty list (nothing to copy).
bool ClampKonfigurationRange(int32_t count, int32_t& first, int32_t& last);

// How much of an item a copy takes over.
enum class KonfigurationCopy {
  FieldsAndProperties,  // one level deep: no children
  Whole,                // children at every level as well
};

// A new list, owned by the caller, with copies of the items first to last
// (range rule above); empty when the list is.
std::unique_ptr<TKonfigurationen> ExtractKonfigurationen(
    const TUniversalList& list, int32_t first, int32_t last,
    KonfigurationCopy copy = KonfigurationCopy::FieldsAndProperties);

// Copies the slice's items, from its index 0 on, over the list's items first
// to last (range rule above); the list keeps its objects. Stops early when the
// slice holds fewer items than the range (nothing is read past its end).
// Returns the number of items copied.
int32_t CopyKonfigurationen(TUniversalList& list, const TUniversalList& slice, int32_t first, int32_t last,
                            KonfigurationCopy copy = KonfigurationCopy::FieldsAndProperties);

// The first configuration marked as chosen (10069 true); nil when none.
TUniversalObject* FindAusgewaehlteKonfiguration(const TUniversalList& list);

}  // namespace statics
