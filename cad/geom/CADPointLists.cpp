/*
 * Storage behind the point list and the vertex list. The point list keeps items_ at exactly
 * capacity_ elements, of which the first count_ are valid; each method that changes one of the
 * three must keep them in step. The vertex list owns its vertices one by one and holds no null
 * entry, which lets Assign dereference each without a test.
 */
#include "cad/geom/CADPointLists.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace cad {

// Swapping with an empty vector gives the memory back; clear() would keep it.
void TPoint3DList::Clear() {
  std::vector<TPoint3D>().swap(items_);
  count_ = 0;
  capacity_ = 0;
}

// From empty the capacity runs 4, 8, 12, 28, 44, 60, 76, 95: fixed steps first, then a quarter
// more each time.
void TPoint3DList::Grow() {
  std::int32_t step = 4;
  if (capacity_ > 64)
    step = capacity_ / 4;
  else if (capacity_ > 8)
    step = 16;
  // Compared by subtraction, because capacity_ + step could itself overflow.
  if (step > std::numeric_limits<std::int32_t>::max() - capacity_) throw std::length_error("point list full");
  items_.resize(static_cast<std::size_t>(capacity_) + static_cast<std::size_t>(step));
  capacity_ = static_cast<std::int32_t>(items_.size());
}

bool TPoint3DList::Add(const TPoint3D& p) {
  // Copied before growing: `p` may be one of this list's own points, which
  // growing moves.
  const TPoint3D point = p;
  try {
    if (count_ + 1 > capacity_) Grow();
  } catch (const std::exception&) {
    // The list could not grow: the point is not added and the caller learns it.
    return false;
  }
  items_[static_cast<std::size_t>(count_)] = point;
  ++count_;
  return true;
}

// Only the capacity changes, not Count(). Unlike in Add, a failed allocation leaves here as an
// exception.
void TPoint3DList::SetCapacity(std::int32_t n) {
  if (capacity_ >= n) return;
  items_.resize(static_cast<std::size_t>(n));
  capacity_ = n;
}

void TPoint3DList::AddList(const TPoint3DList& other) {
  // Counted once, so that a list appended to itself doubles instead of looping.
  const std::int32_t n = other.count_;
  for (std::int32_t i = 0; i < n; ++i) Add(other.items_[static_cast<std::size_t>(i)]);
}

// Later points move down one place, so their order holds but their indices change. An empty list
// refuses index 0, as its last index is -1.
bool TPoint3DList::Delete(std::int32_t index) {
  if (!InRange(index, count_ - 1)) return false;
  for (std::int32_t i = index; i + 1 < count_; ++i)
    items_[static_cast<std::size_t>(i)] = items_[static_cast<std::size_t>(i) + 1];
  --count_;
  return true;
}

void TPoint3DList::GetPoint(std::int32_t index, TPoint3D& p) const {
  if (InRange(index, count_ - 1)) p = items_[static_cast<std::size_t>(index)];
}

void TPoint3DList::SetPoint(std::int32_t index, const TPoint3D& p) {
  if (InRange(index, count_ - 1)) items_[static_cast<std::size_t>(index)] = p;
}

void TPoint3DList::Translate(const TPoint3D& offset) {
  for (std::int32_t i = 0; i < count_; ++i) {
    auto& item = items_[static_cast<std::size_t>(i)];
    item = AddPoint3D(item, offset);
  }
}

void TPoint3DList::Assign(const TPoint3DList& other) {
  // Without this test Clear would empty the source before it is copied.
  if (&other == this) return;
  Clear();
  items_.assign(other.items_.begin(), other.items_.begin() + other.count_);
  count_ = other.count_;
  capacity_ = count_;
}

void TDQVertex::Assign(const TDQVertex& source) {
  Point = source.Point;
  Text = source.Text;
  StartWidth = source.StartWidth;
  EndWidth = source.EndWidth;
  Bulge = source.Bulge;
  TangentDirection = source.TangentDirection;
  Normal = source.Normal;
  FaceVertex4 = source.FaceVertex4;
  FaceVertex1 = source.FaceVertex1;
  FaceVertex2 = source.FaceVertex2;
  FaceVertex3 = source.FaceVertex3;
}

bool TVertexList::Add(std::unique_ptr<TDQVertex> vertex) {
  if (!vertex) return false;
  try {
    items_.push_back(std::move(vertex));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// Growing the vector moves only the owning pointers, so the returned address stays valid until the
// list is cleared, reassigned or destroyed.
TDQVertex* TVertexList::AddVertex() {
  auto vertex = std::make_unique<TDQVertex>();
  vertex->Normal = ZAxis3D;
  TDQVertex* raw = vertex.get();
  items_.push_back(std::move(vertex));
  return raw;
}

TDQVertex* TVertexList::GetVertex(std::int32_t index) const {
  if (!InRange(index, Count() - 1)) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

void TVertexList::Clear() { items_.clear(); }

// Makes new vertices and copies into them; pointers obtained from this list earlier are dead
// afterwards.
void TVertexList::Assign(const TVertexList& other) {
  if (&other == this) return;
  Clear();
  for (const auto& source : other.items_) AddVertex()->Assign(*source);
}

}  // namespace cad
