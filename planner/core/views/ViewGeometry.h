#pragma once
// Small helpers of the views' drawing operations: the mm truncation of the
// scale rule, object coordinates of an extrusion direction, and the mapping
// of the views' entity flags onto the CAD library.

#include <cmath>
#include <cstdint>

#include "cad/core/CADEntity.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/geom/CADUtilitiesGL.h"

namespace planner::views {

// A face of the views: filled on top and bottom, with side faces (a prism
// when it has a thickness).
inline constexpr std::int32_t kFlagsPrisma = cad::kFillTopFace | cad::kFillBottomFace | cad::kSideFaces;

// A length in mm as the scale rule takes it: single precision, truncated
// toward zero to whole mm.
inline double TruncMm(double mm) { return std::trunc(static_cast<double>(static_cast<float>(mm))); }

// The world point in the object coordinate system of direction N (the
// arbitrary-axis rule), exact in double precision: the axes are orthonormal,
// so the inverse is the transpose.
inline cad::TPoint3D ToObjectCoordinates(const cad::TPoint3D& n, const cad::TPoint3D& p) {
  const double length = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
  if (!(length > 0.0)) return p;
  const cad::TPoint3D unit{n.X / length, n.Y / length, n.Z / length};
  const cad::TCADMatrix axes = cad::ExtrusionMatrix(unit);
  auto row = [&](int r) { return p.X * axes.M[r][0] + p.Y * axes.M[r][1] + p.Z * axes.M[r][2]; };
  return {row(0), row(1), row(2)};
}

// Drawn without the depth test (texts and dimension lines stay readable in front of faces).
inline void SetDepthTest(cad::TCAD_Entity& entity, bool on) {
  const std::uint8_t style = entity.ObjectStyle();
  entity.SetObjectStyle(on ? static_cast<std::uint8_t>(style & ~cad::osIgnoreDepthBuffer)
                           : static_cast<std::uint8_t>(style | cad::osIgnoreDepthBuffer));
}

}  // namespace planner::views
