/*
 * Computes the four dimension chains between the modules and the roof edges, and the value and
 * limit for the inline distance editor. For the chains the corners are in drawing units but the
 * module extent is in mm, so each step that mixes them converts with s. The editor values are
 * plain x and y differences of mm corners, turned into metres.
 */
#include "planner/core/planning/roofview/LumoraAbstaende.h"

#include <cmath>

#include "planner/core/planning/roofview/DachAnsicht.h"

namespace planner::planning {

using cad::TPoint3D;

namespace {

TPoint3D Minus(const TPoint3D& a, const TPoint3D& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
TPoint3D Plus(const TPoint3D& p, const TPoint3D& v, double f) { return {p.X + f * v.X, p.Y + f * v.Y, p.Z + f * v.Z}; }

}  // namespace

std::optional<TLumoraKetten> LumoraAbstandsKetten(std::int32_t form, const std::array<TPoint3D, 10>& P,
                                                  const TModulAusdehnung& m, double s, double c) {
  // Both s and c are divisors below, so zero in either ends the calculation before any chain is
  // built.
  if (form < 1 || form > 5 || s == 0.0 || c == 0.0) return std::nullopt;
  TPoint3D d, L, TL, R, TR, TP, TO, B;
  double to = 0.0, tu = 0.0;
  const double minX = m.MinX / s, maxX = m.MaxX / s;
  switch (form) {
    case 1:
      d = Minus(P[2], P[1]);
      L = {minX, P[3].Y, P[3].Z}, TL = P[3], R = {maxX, P[2].Y, P[2].Z}, TR = P[2], TP = P[3];
      // No absolute value: modules above the upper corner give a negative distance.
      to = (P[3].Y * s - std::fabs(m.MaxY)) / c / s;
      TO = P[3], B = P[0];
      tu = std::fabs(m.MinY - P[0].Y * s) / c / s;
      break;
    case 2:
      d = Minus(P[5], P[2]);
      L = {minX, P[4].Y, P[4].Z}, TL = P[4], R = {maxX, P[5].Y, P[5].Z}, TR = P[5], TP = P[4];
      // The y difference is taken in mm, divided by c to get the length along the slope, and by s
      // to get drawing units. With P[4].Y = 40, s = 100, MaxY = 3200 and c = 0.8 this is 800, then
      // 1000, then 10, which the chain shows as 1 m.
      to = (P[4].Y * s - std::fabs(m.MaxY)) / c / s;
      TO = P[4], B = P[3];
      tu = std::fabs(m.MinY - P[3].Y * s) / c / s;
      break;
    case 3:
    case 4:
      d = form == 3 ? Minus(P[2], P[1]) : TPoint3D{0.0, P[2].Y - P[1].Y, P[2].Z - P[1].Z};
      L = {minX, 0.0, P[3].Z}, R = {maxX, 0.0, P[2].Z}, TP = P[3];
      TL = form == 3 ? TPoint3D{P[3].X, 0.0, P[3].Z} : TPoint3D{P[0].X, 0.0, P[3].Z};
      TR = form == 3 ? TPoint3D{P[2].X, 0.0, P[2].Z} : TPoint3D{P[1].X, 0.0, P[2].Z};
      // These forms measure from y = 0, so no corner enters the upper distance.
      to = std::fabs(m.MaxY) / c / s;
      TO = TL;
      B = P[0];
      tu = std::fabs(m.MinY - P[0].Y * s) / c / s;
      break;
    default:  // 5: hip end face
      d = {0.0, P[3].Y - P[0].Y, P[3].Z - P[0].Z};
      L = {minX, P[3].Y, P[3].Z}, TL = {P[4].X, P[3].Y, P[3].Z};
      R = {maxX, P[3].Y, P[2].Z}, TR = {P[1].X, P[3].Y, P[2].Z}, TP = P[3];
      to = std::fabs(m.MaxY - P[3].Y * s) / c / s;
      TO = TL;
      // Drawn from P4, measured from P0's y.
      B = P[4];
      tu = std::fabs(m.MinY - P[0].Y * s) / c / s;
      break;
  }
  const double len = std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
  if (len == 0.0) return std::nullopt;
  // The direction must have unit length before the next steps, because to and tu are lengths along
  // it.
  d = {d.X / len, d.Y / len, d.Z / len};
  // Walks down the slope from the upper corner; a negative distance puts the point above that
  // corner.
  const TPoint3D O = Plus(TP, d, -to);
  // Forms 4 and 5 draw the upper chain on the end-face corner's x line.
  const TPoint3D Ostrich = form >= 4 ? TPoint3D{TO.X, O.Y, O.Z} : O;
  const TPoint3D U = Plus(B, d, tu);
  const TPoint3D plusX{1, 0, 0}, minusX{-1, 0, 0}, minusD{-d.X, -d.Y, -d.Z};
  TLumoraKetten k;
  k.Textnormale = {0.0, -d.Z, d.Y};
  // The value turns negative when the modules reach past the left end of the edge line.
  k.Ketten[0] = {"MassketteModulabstandLinks", kTagModulabstandLinks, L, TL, d, plusX, 8, (minX - TL.X) * s / 1000};
  k.Ketten[1] = {"MassketteModulabstandRechts", kTagModulabstandRechts, R, TR, d, minusX, 8, (TR.X - maxX) * s / 1000};
  k.Ketten[2] = {"MassketteModulabstandOben", kTagModulabstandOben, Ostrich, TO, minusX, minusD, 6, to * s / 1000};
  k.Ketten[3] = {"MassketteModulabstandUnten", kTagModulabstandUnten, U, B, minusX, d, 6, tu * s / 1000};
  return k;
}

std::optional<TLumoraEditWert> LumoraEditWert(std::int32_t tag, const std::array<TPoint3D, 10>& P,
                                              const TModulAusdehnung& m) {
  switch (tag) {
    case kTagModulabstandLinks: return TLumoraEditWert{(m.MinX - P[3].X) / 1000, 100.0};
    case kTagModulabstandRechts: return TLumoraEditWert{(P[2].X - m.MaxX) / 1000, 100.0};
    case kTagModulabstandOben: return TLumoraEditWert{std::fabs(m.MaxY) / 1000, 25.0};
    // The lower distance is held to one metre.
    case kTagModulabstandUnten: return TLumoraEditWert{std::fabs(m.MinY - P[0].Y) / 1000, 1.0};
    default: return std::nullopt;
  }
}

}  // namespace planner::planning
