#pragma once
// TPolyline_ (kind 21): an ordered list of vertex records in object
// coordinates with a polyline flag set (closed, curve-fit, spline-fit), a base
// point, two widths and an extrusion thickness. A cached outline of the drawn
// vertex positions serves drawing, extents and the screen tests; bulges are
// not expanded into arcs. Spline-fit polylines keep the positions of their
// frame control points apart. The mesh entities derive from it.

#include <cstdint>
#include <memory>
#include <string>

#include "cad/core/CADEntity.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/geom/CADPointLists.h"

namespace cad {

// PolylineFlags beyond kPolylineClosed.
inline constexpr std::int32_t kPolylineCurveFit = 2;
inline constexpr std::int32_t kPolylineSplineFit = 4;
// A vertex flag (kept in FaceVertex4): the vertex is a control point of the spline frame.
inline constexpr std::int32_t kVertexSplineFrame = 16;

class TPolyline_ : public TCAD_Entity {
 public:
  // Copies the vertices; the caller keeps its list.
  TPolyline_(const TEntityBaseValues& values, const TPoint3D& basePoint, const TVertexList& vertices,
             double startWidth, double endWidth, std::uint8_t polylineFlags, TCAD_EntityList* owner,
             std::uint8_t kind, std::string handle);
  ~TPolyline_() override;

  const TPoint3D& BasePoint() const { return basePoint_; }
  std::int32_t PolylineFlags() const { return polylineFlags_; }
  // Stored and copied; nothing draws with them.
  double StartWidth() const { return startWidth_; }
  double EndWidth() const { return endWidth_; }
  const TVertexList& VertexList() const { return *vertexList_; }
  // Changing the vertices directly needs a NotifyChange afterwards.
  TVertexList& VertexList() { return *vertexList_; }
  const TPointList& Outline() const { return outline_; }
  const TPointList& FramePoints() const { return framePoints_; }
  bool IsClosed() const { return (polylineFlags_ & kPolylineClosed) != 0; }

  // Outline and frame points from the vertices; an empty vertex list leaves them.
  void RebuildOutline();

  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void NotifyChange(TPersistent* sender) override;
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // Every vertex (1), midpoints of segments without bulge (2).
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Inside the projected outline polygon.
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  // An outline segment or, with a thickness, a vertical edge touches the box.
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Vertices move in world coordinates.
  void Translate(const TPoint3D& offset) override;
  // World points where this polyline (or mesh, its grid points as one polyline) meets Other.
  bool GetIntersections(TCAD_Entity& other, TPointList& points) override;

 protected:
  // The leading vertices that are points of the polyline (the rest of a
  // polyface mesh's vertices are face records): the snap candidates.
  virtual std::int32_t PointVertexCount() const { return vertexList_->Count(); }
  TPointList outline_;

 private:
  TPoint3D basePoint_;
  std::int32_t polylineFlags_;
  double startWidth_;
  double endWidth_;
  std::unique_ptr<TVertexList> vertexList_;
  TPointList framePoints_;
};

}  // namespace cad
