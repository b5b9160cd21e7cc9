/*
 * Implements the two lists: corners are stored by value, records behind owning pointers, and both
 * index accessors throw outside 0 to Count() - 1.
 */
#include "statics/Lasten/BereichsTypen.h"


#include <stdexcept>

namespace statics {

void TPunktList::AddXYZ(double x, double y, double z) { items_.push_back(cad::Point3D(x, y, z)); }

void TPunktList::AddXY(double x, double y) { items_.push_back(cad::Point3D(x, y, 0.0)); }

const TPunktListItem& TPunktList::GetItem(std::int32_t index) const {
  if (index < 0 || index >= Count()) {
    throw std::out_of_range("Index " + std::to_string(index) + " liegt außerhalb der Liste");
  }
  return items_[static_cast<std::size_t>(index)];
}

// Each record is allocated separately, so growth of the vector moves only pointers and earlier
// references stay valid.
TBereich& TBereichList::Add() {
  items_.push_back(std::make_unique<TBereich>());
  return *items_.back();
}

TBereich& TBereichList::GetItem(std::int32_t index) {
  if (index < 0 || index >= Count()) {
    throw std::out_of_range("Index " + std::to_string(index) + " liegt außerhalb der Liste");
  }
  return *items_[static_cast<std::size_t>(index)];
}

// Shares the bounds check; the non-const overload must therefore never modify the list.
const TBereich& TBereichList::GetItem(std::int32_t index) const {
  return const_cast<TBereichList*>(this)->GetItem(index);
}

}  // namespace statics
