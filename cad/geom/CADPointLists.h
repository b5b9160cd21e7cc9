#pragma once
// The list classes of the geometry layer: the growable point list in which
// arcs, curves and outlines are collected, the owning list of polyline
// vertices, and the document's list of marked points. A lookup with an index
// outside a list answers nothing instead of failing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/geom/CADUtilities.h"

namespace cad {

class TCAD_List {
 public:
  // True when 0 <= index <= last.
  static bool InRange(std::int32_t index, std::int32_t last) { return index >= 0 && index <= last; }
};

// Points stored contiguously by value. Growth is geometric past 64 points so
// that the tens of thousands of points of a drawing cost few reallocations.
class TPoint3DList : public TCAD_List {
 public:
  TPoint3DList() = default;
  TPoint3DList(const TPoint3DList&) = delete;
  TPoint3DList& operator=(const TPoint3DList&) = delete;

  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return capacity_; }
  // The valid points, Count() of them.
  const TPoint3D* Items() const { return items_.data(); }

  void Clear();
  // False, with nothing added, when the list cannot grow.
  bool Add(const TPoint3D& p);
  void Grow();
  // Reserves N slots; never shrinks.
  void SetCapacity(std::int32_t n);
  void AddList(const TPoint3DList& other);
  bool Delete(std::int32_t index);
  // Leaves P untouched for an index outside the list.
  void GetPoint(std::int32_t index, TPoint3D& p) const;
  void SetPoint(std::int32_t index, const TPoint3D& p);
  void Translate(const TPoint3D& offset);
  void Assign(const TPoint3DList& other);

 private:
  std::vector<TPoint3D> items_;  // Capacity() slots
  std::int32_t count_ = 0;
  std::int32_t capacity_ = 0;
};

// One polyline vertex.
class TDQVertex {
 public:
  TPoint3D Point;
  std::string Text;
  // Stored and copied for the entities; only Bulge is computed with.
  double StartWidth = 0.0;
  double EndWidth = 0.0;
  double Bulge = 0.0;  // of the segment that starts at this vertex
  double TangentDirection = 0.0;
  TPoint3D Normal;
  // FaceVertex4 doubles as the polyline vertex's flag byte (16: spline frame point).
  std::int32_t FaceVertex4 = 0;
  std::int32_t FaceVertex1 = 0;
  std::int32_t FaceVertex2 = 0;
  std::int32_t FaceVertex3 = 0;

  void Assign(const TDQVertex& source);
};

// Owns its vertices; a vertex handed out by GetVertex stays the list's.
class TVertexList : public TCAD_List {
 public:
  TVertexList() = default;
  TVertexList(const TVertexList&) = delete;
  TVertexList& operator=(const TVertexList&) = delete;

  bool Add(std::unique_ptr<TDQVertex> vertex);
  // A new vertex at the origin with normal (0, 0, 1).
  TDQVertex* AddVertex();
  TDQVertex* GetVertex(std::int32_t index) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  void Clear();
  void Assign(const TVertexList& other);

 private:
  std::vector<std::unique_ptr<TDQVertex>> items_;
};

// The document's list of marked points; nothing adds to it.
class TMarkPointList {
 public:
  TMarkPointList() = default;
  TMarkPointList(const TMarkPointList&) = delete;
  TMarkPointList& operator=(const TMarkPointList&) = delete;

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TPoint3D>> items_;
};

}  // namespace cad
