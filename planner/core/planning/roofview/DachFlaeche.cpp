/*
 * Picks the corners of the planned face from the ten roof points by roof form, then derives the
 * up-slope unit vector and the ends of the upper edge line. An unknown form returns early with
 * Gueltig still false.
 */
#include "planner/core/planning/roofview/DachFlaeche.h"

#include <cmath>

namespace planner::planning {

using cad::TPoint3D;

namespace {

TPoint3D Einheit(const TPoint3D& v) {
  const double length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
  // The negated comparison also catches a NaN length; coinciding points give a zero vector instead
  // of a division by zero.
  if (!(length > 0.0)) return {0.0, 0.0, 0.0};
  return {v.X / length, v.Y / length, v.Z / length};
}

TPoint3D Von(const TPoint3D& a, const TPoint3D& b, bool ohneX) {
  return Einheit({ohneX ? 0.0 : b.X - a.X, b.Y - a.Y, b.Z - a.Z});
}

}  // namespace

TDachFlaeche DachFlaecheVon(std::int32_t dachform, const std::array<TPoint3D, 10>& c) {
  TDachFlaeche f;
  switch (dachform) {
    case 1:
    case 3:
    case 4:
      f.LL = c[0];
      f.LR = c[1];
      f.UR = c[2];
      f.UL = c[3];
      // The hip main face runs up the slope square to the eave, not along its sloping verge.
      f.U = Von(c[1], c[2], dachform == 4);
      break;
    case 2:
      f.LL = c[3];
      f.LR = c[2];
      f.UR = c[5];
      f.UL = c[4];
      f.U = Von(c[2], c[5], false);
      break;
    case 5:
      f.LL = c[4];
      f.LR = c[0];
      f.UR = c[3];
      f.UL = c[3];
      f.U = Von(c[0], c[3], true);
      break;
    default:
      return f;
  }
  switch (dachform) {
    case 4:
      // The line takes its x from the eave corners: with an eave from 0 and a ridge from 3000,
      // EL.X is 0.
      f.EL = {c[0].X, 0.0, c[3].Z};
      f.ER = {c[1].X, 0.0, c[2].Z};
      break;
    case 5:
      f.EL = {c[4].X, c[3].Y, c[3].Z};
      f.ER = {c[1].X, c[3].Y, c[2].Z};
      break;
    default:
      f.EL = f.UL;
      f.ER = f.UR;
      break;
  }
  f.Gueltig = true;
  return f;
}

}  // namespace planner::planning
