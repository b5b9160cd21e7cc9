#pragma once
// Pick regions in view pixels: a closed polygon of screen points filled by
// the even-odd rule, as a filled polygon covers pixels. A pixel belongs to the
// polygon when its centre lies inside, so the left and top edges of an
// axis-parallel rectangle are inside and the right and bottom edges outside.

#include <vector>

#include "cad/geom/CADUtilities.h"

namespace cad {

// The pixel at P lies inside Polygon (closed implicitly; fewer than three
// corners cover nothing).
bool PixelInPolygon(const TScreenPoint& p, const std::vector<TScreenPoint>& polygon);

}  // namespace cad
