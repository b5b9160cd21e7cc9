#pragma once
// Screen tests of entities that keep an outline of object points (circles,
// arcs, ellipses, lightweight polylines): the outline, or a copy raised by a
// height along object Z, projected through the entity's matrix and the view.

#include <vector>

#include "cad/core/CADEntity.h"

namespace cad {

// Outline points projected; Raise is added to every Z first.
std::vector<TScreenPoint> ProjectOutline(const TScreenProjection& projection, const TCADMatrix* m,
                                         const TPointList& outline, double raise);
// Some segment of the projected outline touches or crosses the box of C1 and C2.
bool ScreenPathCrosses(const std::vector<TScreenPoint>& path, const TScreenPoint& c1, const TScreenPoint& c2);
// Every projected point lies in the normalised box of C1 and C2.
bool ScreenPointsInBox(const std::vector<TScreenPoint>& points, const TScreenPoint& c1, const TScreenPoint& c2);
// The pixel lies in one of the side quadrilaterals between Bottom and Top
// (point i, i + 1, top i + 1, top i, and the closing one from the last to the first).
bool PixelInSideQuads(const TScreenPoint& p, const std::vector<TScreenPoint>& bottom,
                      const std::vector<TScreenPoint>& top);

}  // namespace cad
