/*
 * Copies ranges of configurations out of a list and back into it, and looks up single entries.
 * Both copy directions pass their range through the same clamping, so extracting and copying back
 * with the same first and last touch the same items. The slice is numbered from 0 whatever the
 * range was, and the copy back depends on that order.
 */
#include "statics/model/Konfigurationen.h"

#include <utility>

namespace statics {

TUniversalObject* TKonfigurationen::AddKonfiguration() { return Add(nullptr, ItemKey, ItemName); }

TUniversalObject* GetKonfiguration(const TUniversalList* konfigurationen, int32_t index) {
  if (!konfigurationen || index < 0 || index >= konfigurationen->Count()) return nullptr;
  return konfigurationen->At(index);
}

bool ClampKonfigurationRange(int32_t count, int32_t& first, int32_t& last) {
  if (count <= 0) return false;
  if (last > count - 1) last = count - 1;
  if (first < 0) first = 0;
  if (last < first) std::swap(first, last);
  // A range wholly beyond one end is exchanged past the other end (first 12,
  // last 20 of ten items gives 9 to 12): bring both ends inside once more.
  if (last > count - 1) last = count - 1;
  // The example above ends as 9 to 9, and first -5, last -2 ends as 0 to 0: a range wholly outside
  // still selects the nearest item.
  if (first < 0) first = 0;
  return true;
}

namespace {

void CopyItem(TUniversalObject* target, const TUniversalObject* source, KonfigurationCopy copy) {
  if (copy == KonfigurationCopy::Whole) {
    target->Assign(source, /*withProperties=*/true, /*withChildren=*/true, 0);
  } else {
    target->Assign(source, /*withProperties=*/true, /*withChildren=*/false, 1);
  }
}

}  // namespace

std::unique_ptr<TKonfigurationen> ExtractKonfigurationen(const TUniversalList& list, int32_t first, int32_t last,
                                                         KonfigurationCopy copy) {
  auto slice = std::make_unique<TKonfigurationen>();
  if (!ClampKonfigurationRange(list.Count(), first, last)) return slice;
  for (int32_t i = first; i <= last; ++i) {
    if (TUniversalObject* item = slice->AddKonfiguration()) CopyItem(item, list.At(i), copy);
  }
  return slice;
}

int32_t CopyKonfigurationen(TUniversalList& list, const TUniversalList& slice, int32_t first, int32_t last,
                            KonfigurationCopy copy) {
  if (!ClampKonfigurationRange(list.Count(), first, last)) return 0;
  int32_t copied = 0;
  // Both indices advance together: for the range 4 to 6, slice items 0 to 2 go to list items 4 to
  // 6.
  for (int32_t i = first; i <= last && copied < slice.Count(); ++i, ++copied) {
    CopyItem(list.At(i), slice.At(copied), copy);
  }
  return copied;
}

TUniversalObject* FindAusgewaehlteKonfiguration(const TUniversalList& list) {
  for (int32_t i = 0; i < list.Count(); ++i) {
    // Reset for each item, so one without the property counts as not chosen.
    bool chosen = false;
    list.At(i)->GetShortBoolean(kKonfigurationAusgewaehlt, chosen);
    if (chosen) return list.At(i);
  }
  return nullptr;
}

}  // namespace statics
