#include "cad/geom/ScreenRegion.h"

namespace cad {

bool PixelInPolygon(const TScreenPoint& p, const std::vector<TScreenPoint>& polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return false;
  // Sample the pixel's centre; a horizontal ray to the right counts crossings.
  const double x = p.X + 0.5;
  const double y = p.Y + 0.5;
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = polygon[i].X, yi = polygon[i].Y;
    const double xj = polygon[j].X, yj = polygon[j].Y;
    if ((yi > y) != (yj > y)) {
      const double crossX = xi + (y - yi) * (xj - xi) / (yj - yi);
      if (x < crossX) inside = !inside;
    }
  }
  return inside;
}

}  // namespace cad
