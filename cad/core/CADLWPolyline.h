#pragma once
// TLWPolyline_ (kind 12): a planar polyline in its object coordinate system,
// each vertex with the bulge of the segment that starts there, lifted by an
// elevation, optionally closed and extruded by its thickness. A cached
// outline (arcs of bulged segments resolved into points) serves drawing,
// extents and the screen tests; closed and filled it is drawn as tessellated
// faces, extruded as a prism.

#include <cstdint>
#include <string>
#include <vector>

#include "cad/core/CADEntity.h"

namespace cad {

// PolylineFlags: the polyline is closed.
inline constexpr std::int32_t kPolylineClosed = 1;
// Entity Flags of a polygon shape: top face filled, bottom face filled, side
// faces instead of edge lines.
inline constexpr std::int32_t kFillTopFace = 1;
inline constexpr std::int32_t kFillBottomFace = 2;
inline constexpr std::int32_t kSideFaces = 4;

class TLWPolyline_ : public TCAD_Entity {
 public:
  // Bulges may be empty (all 0); the flags are sign-extended.
  TLWPolyline_(const TEntityBaseValues& values, const TPointList& vertices, const TBulgelist& bulges,
               double elevation, double constantWidth, std::int16_t polylineFlags, TCAD_EntityList* owner,
               std::uint8_t kind, std::string handle);
  ~TLWPolyline_() override;

  std::int32_t PolylineFlags() const { return polylineFlags_; }
  double Elevation() const { return elevation_; }
  double ConstantWidth() const { return constantWidth_; }
  const TPointList& Vertices() const { return vertices_; }
  const TBulgelist& Bulges() const { return bulges_; }
  const TPointList& Outline() const { return outline_; }
  // Stored and copied; nothing draws with widths.
  const std::vector<double>& StartWidths() const { return startWidths_; }
  const std::vector<double>& EndWidths() const { return endWidths_; }
  // Equal values change nothing.
  void SetElevation(double elevation);
  void SetConstantWidth(double width);
  void SetPolylineFlags(std::int32_t flags);

  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void NotifyChange(TPersistent* sender) override;
  void CalcExtents() override;
  // Object coordinate system, lifted by the elevation first.
  void BuildMatrix() override;
  void AssignEntity(const TPersistent* source) override;
  // Every vertex (1) and the midpoints of straight segments (2).
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Inside the outline polygon (closed or not, filled or not), its raised copy or a side face.
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Vertices move in the plane, the elevation takes the offset along object Z.
  void Translate(const TPoint3D& offset) override;
  // World points where this entity meets Other, by Other's class (none for classes it does not meet).
  bool GetIntersections(TCAD_Entity& other, TPointList& points) override;

 private:
  void RebuildOutline();

  // The closing flag the outline was built with, and whether the vertices
  // moved since: other changes (colour, thickness, extrusion, handle) leave it.
  std::int32_t outlineFlags_ = 0;
  bool outlineStale_ = false;

  std::int32_t polylineFlags_;
  double elevation_;
  double constantWidth_;
  TPointList vertices_;
  std::vector<double> startWidths_;
  std::vector<double> endWidths_;
  TBulgelist bulges_;
  TPointList outline_;
};

}  // namespace cad
