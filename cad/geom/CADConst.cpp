/*
 * Copies a drawing's box, one range per axis, and computes how far to zoom so that it fits a view.
 * FitZoomPercent works from the plan extent alone, while FitScaleForView projects the box's
 * corners and measures them in pixels, so it also suits a turned view. Both answer 1 for a box
 * without X and Y extent.
 */
#include "cad/geom/CADConst.h"

#include <algorithm>
#include <cmath>

namespace cad {

void TCAD_ViewDimensions::SetBounds(long double maxX, long double maxY, long double maxZ, long double minX,
                                    long double minY, long double minZ) {
  X.SetRange(maxX, minX);
  Y.SetRange(maxY, minY);
  Z.SetRange(maxZ, minZ);
}

void TCAD_ViewDimensions::Assign(const TCAD_ViewDimensions& source) {
  X.Assign(source.X);
  Y.Assign(source.Y);
  Z.Assign(source.Z);
}

void ViewBoxCorners(const TCAD_ViewDimensions& d, TPointList& corners) {
  BoxCorners({static_cast<double>(d.X.Max), static_cast<double>(d.Y.Max), static_cast<double>(d.Z.Max)},
             {static_cast<double>(d.X.Min), static_cast<double>(d.Y.Min), static_cast<double>(d.Z.Min)}, corners);
}

namespace {

bool NoPlanExtent(const TCAD_ViewDimensions& d) {
  return std::fabs(static_cast<double>(d.X.Extent())) <= 1e-16 &&
         std::fabs(static_cast<double>(d.Y.Extent())) <= 1e-16;
}

}  // namespace

double FitZoomPercent(const TCAD_ViewDimensions& dimensions, std::int32_t width, std::int32_t height) {
  if (NoPlanExtent(dimensions) || width < 1 || height < 1) return 1.0;
  const double w = width;
  const double h = height;
  const double dx = static_cast<double>(dimensions.X.Extent());
  const double dy = static_cast<double>(dimensions.Y.Extent());
  const double a = w / h;
  // A flat box (no Y extent) is relatively wider than any area.
  const bool wider = std::fabs(dy) <= 1e-16 || w < dx * h / dy;
  // The result is 100 divided by the drawing length seen along the longer side of the area. A 200
  // x 50 box in 400 x 200 pixels is the wider one (400 < 800) and gives 100 / 200 = 0.5.
  if (wider) return a > 1.0 ? 100.0 / dx : 100.0 / ((h / w) * dx);
  return a > 1.0 ? 100.0 / (a * dy) : 100.0 / dy;
}

double FitScaleForView(const TCAD_ViewDimensions& dimensions, std::int32_t width, std::int32_t height,
                       const TCADMatrix& viewMatrix, const TProjectPoint& project) {
  if (NoPlanExtent(dimensions)) return 1.0;
  TPointList corners;
  ViewBoxCorners(dimensions, corners);
  TScreenPoint lo{kSearchMinStart, kSearchMinStart};
  TScreenPoint hi{kSearchMaxStart, kSearchMaxStart};
  for (const auto& corner : corners) {
    const TScreenPoint s = project(corner, viewMatrix);
    MinIntPoint(lo, s);
    MaxIntPoint(hi, s);
  }
  const double projectedH = static_cast<double>(hi.Y) - lo.Y;
  const double projectedW = static_cast<double>(hi.X) - lo.X;
  // A box seen edge-on can project to zero pixels in one direction; it then counts as one pixel,
  // which avoids dividing by zero. For 200 x 100 projected pixels in 400 x 300, sx is 2 and sy is
  // 3, so the result is 1.9.
  const double sy = projectedH == 0.0 ? height : height / projectedH;
  const double sx = projectedW == 0.0 ? width : width / projectedW;
  return std::min(sx, sy) * 0.95;
}

}  // namespace cad
