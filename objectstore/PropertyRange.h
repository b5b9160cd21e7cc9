#pragma once
// The range check that the number and date kinds share when a value, a
// minimum or a maximum is set.

#include "objectstore/PropertyMessages.h"
#include "objectstore/StoreBase.h"

namespace propertyrange {

// The error message of a refused limit, while ShowRangeMessages is on.
inline void ShowLimitError(const char* text) {
  if (ShowRangeMessages) ShowStoreMessage(text, platform::DialogType::Error, platform::ButtonOK);
}

// The range check of a value: the minimum first, then the maximum.
inline bool WithinRange(int formatKind, double value, double minimum, double maximum) {
  return CheckMinimum(formatKind, value, minimum) && CheckMaximum(formatKind, value, maximum);
}

}  // namespace propertyrange
