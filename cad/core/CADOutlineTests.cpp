/*
 * Projects outlines to the screen and tests the resulting points, open paths and side walls
 * against a pick box or a single pixel.
 */
#include "cad/core/CADOutlineTests.h"

#include <algorithm>

#include "cad/geom/ScreenRegion.h"

namespace cad {

std::vector<TScreenPoint> ProjectOutline(const TScreenProjection& projection, const TCADMatrix* m,
                                         const TPointList& outline, double raise) {
  std::vector<TScreenPoint> result;
  result.reserve(outline.size());
  // The raise is added to Z before the matrix applies, so it runs along the object's own Z axis.
  // Results keep the order of the outline.
  for (const TPoint3D& p : outline) result.push_back(projection.Project({p.X, p.Y, p.Z + raise}, m));
  return result;
}

bool ScreenPathCrosses(const std::vector<TScreenPoint>& path, const TScreenPoint& c1, const TScreenPoint& c2) {
  // Writing i + 1 < size avoids the unsigned wrap of size - 1 on an empty path. No segment joins
  // the last point to the first.
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    if (SegmentCrossesRect(path[i], path[i + 1], c1, c2)) return true;
  return false;
}

bool ScreenPointsInBox(const std::vector<TScreenPoint>& points, const TScreenPoint& c1, const TScreenPoint& c2) {
  for (const TScreenPoint& p : points)
    if (!PointInRectOf(p, c1, c2)) return false;
  return true;
}

bool PixelInSideQuads(const TScreenPoint& p, const std::vector<TScreenPoint>& bottom,
                      const std::vector<TScreenPoint>& top) {
  const std::size_t n = std::min(bottom.size(), top.size());
  if (n < 2) return false;
  for (std::size_t i = 0; i < n; ++i) {
    // The last side wraps to the start: with n = 4, i = 3 pairs with j = 0.
    const std::size_t j = i + 1 < n ? i + 1 : 0;
    if (PixelInPolygon(p, {bottom[i], bottom[j], top[j], top[i]})) return true;
  }
  return false;
}

}  // namespace cad
