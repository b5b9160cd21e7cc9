#pragma once
// Reading integer lists of the choice and graphic-link kinds from a stream.

#include <utility>

#include "objectstore/NumberLists.h"

namespace integerlistreading {

// Adds a value read from a stream without announcing a change: reading never
// marks the property that owns the list.
inline void AddWithoutNotice(TIntegerList& list, int32_t value) {
  TIntegerList::TChangeEvent handler = std::move(list.OnChange);
  list.OnChange = nullptr;
  try {
    list.Add(value);
  } catch (...) {
    list.OnChange = std::move(handler);
    throw;
  }
  list.OnChange = std::move(handler);
}

}  // namespace integerlistreading
