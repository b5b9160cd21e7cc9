#pragma once
// The growth steps shared by the arrays of the store (number lists, property
// lists, table rows): when an array is full before an append, it makes room
// for 4 more items, or for 8 more once it holds more than 15; clearing keeps
// room for at most 4.

#include <cstddef>
#include <cstdint>

namespace listgrowth {

inline size_t NextCapacity(size_t count) { return count + (count > 15 ? 8 : 4); }

// Makes room for one more item following the growth steps. May throw
// std::bad_alloc / std::length_error; callers report that as a growth failure.
template <class Vector>
void GrowForAppend(Vector& items) {
  if (items.size() == items.capacity()) items.reserve(NextCapacity(items.size()));
}

// Makes room for n more items at once.
template <class Vector>
void ReserveMore(Vector& items, size_t n) {
  if (items.capacity() - items.size() < n) items.reserve(items.size() + n);
}

// Empties the array and keeps room for at most 4 items.
template <class Vector>
void ClearKeepingFour(Vector& items) {
  items.clear();
  if (items.capacity() > 4) {
    Vector fresh;
    fresh.reserve(4);
    items.swap(fresh);
  }
}

// Empties the array and releases all of its room.
template <class Vector>
void ClearReleasing(Vector& items) {
  Vector fresh;
  items.swap(fresh);
}

}  // namespace listgrowth
