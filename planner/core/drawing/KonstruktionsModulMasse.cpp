/*
 * Works out the dimension chains of the module field, the distance shown for a picked chain and
 * the hatching of dead areas. PlaneModulKetten takes extents in mm but corners already scaled, so
 * it divides the extents by the scale and turns results into metres at the end.
 * ModulAbstandFuerTag works separately on unscaled corners, and its result is what
 * ZeigeModulAbstand puts into the float edit. ToterBereichSchraffur computes in the plane of the
 * roof normal and converts its lines back to world coordinates. No state is kept between calls.
 */
#include "planner/core/drawing/KonstruktionsModulMasse.h"

#include <algorithm>
#include <cmath>

#include "cad/core/CADDocument.h"
#include "cad/geom/CADUtilitiesGL.h"
#include "planner/core/common/QuickEdit.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/views/FloatEdit.h"
#include "planner/core/views/ViewGeometry.h"
#include "platform/Variant.h"

namespace planner::views {

using namespace konstruktion;

namespace {

using cad::TPoint3D;

TPoint3D Minus(const TPoint3D& a, const TPoint3D& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
TPoint3D Plus(const TPoint3D& a, const TPoint3D& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
TPoint3D Times(const TPoint3D& a, double f) { return {a.X * f, a.Y * f, a.Z * f}; }

// A module field extent that no module set: the extents start at ±1.7e308.
bool IsFieldExtent(double v) { return std::isfinite(v) && std::fabs(v) < 1e300; }

}  // namespace

// The roof form decides which corners give the slope direction d, the upper corners TL and TR, the
// lower corner BL and the distances tO and tU. Everything after the switch is shared by the five
// forms, so a new form has to set all of these.
std::optional<ModulKettenPlan> PlaneModulKetten(const ModulKettenEingabe& e) {
  if (e.dachform < 1 || e.dachform > 5) return std::nullopt;
  for (double v : {e.minX, e.maxX, e.minY, e.maxY})
    if (!IsFieldExtent(v)) return std::nullopt;
  const auto& P = e.ecken;
  const double s = e.massstab;
  const double cosP = e.cosNeigung;
  // Outside orientations 0 and 1 the bottom distance is 0.
  const bool mitUnten = e.ausrichtung == 0 || e.ausrichtung == 1;
  const double M = e.modulMass;

  TPoint3D d, TL, TR, BL;
  double XL = 0, XR = 0, tO = 0, tU = 0;
  switch (e.dachform) {
    case 1:
      d = Minus(P[2], P[1]);
      TL = P[3];
      TR = P[2];
      XL = P[3].X;
      XR = P[2].X;
      tO = TL.Y - std::fabs(e.maxY) / s;
      BL = P[0];
      tU = std::fabs(e.minY - cosP * M - P[0].Y * s) / s;
      // minY is lowered by the module's length in plan before it is compared with the eave. With
      // minY -3000, cosP * M = 866, the eave at -4500 and s = 50 this is 634 / 50 = 12.68 units.
      break;
    case 2:
      d = Minus(P[5], P[2]);
      TL = P[4];
      TR = P[5];
      XL = P[4].X;
      XR = P[5].X;
      tO = P[4].Y - std::fabs(e.maxY) / s;
      BL = P[3];
      tU = std::fabs(e.minY - cosP * M - P[3].Y * s) / s;
      break;
    case 3:
      d = Minus(P[2], P[1]);
      TL = {P[3].X, 0.0, P[3].Z};
      TR = {P[2].X, 0.0, P[2].Z};
      XL = P[3].X;
      XR = P[2].X;
      // Form 3 divides by the cosine to turn a plan distance into one along the slope: 866 mm in
      // plan at 30° become 1000 mm. A cosine of 0 gives no finite value and ends in the check
      // after the switch.
      tO = std::fabs(e.maxY) / cosP / s;
      BL = P[0];
      tU = std::fabs(e.minY - cosP * M - P[0].Y * s) / cosP / s;
      break;
    case 4:
      d = {0.0, P[2].Y - P[1].Y, P[2].Z - P[1].Z};
      TL = {P[0].X, 0.0, P[3].Z};
      TR = {P[1].X, 0.0, P[2].Z};
      XL = P[0].X;
      XR = P[1].X;
      tO = std::fabs(e.maxY) / s;
      BL = P[0];
      tU = std::fabs(e.minY - cosP * M - P[0].Y * s) / s;
      break;
    default:  // 5
      d = {0.0, P[3].Y - P[0].Y, P[3].Z - P[0].Z};
      TL = {P[4].X, P[3].Y, P[3].Z};
      TR = {P[1].X, P[3].Y, P[2].Z};
      XL = P[4].X;
      XR = P[1].X;
      tO = std::fabs(e.maxY - P[3].Y * s) / s;
      BL = P[4];
      tU = std::fabs(e.minY - cosP * M - P[0].Y * s) / s;
      break;
  }
  const double length = std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
  // A roof face without a slope has no direction to measure along.
  if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(tO) || !std::isfinite(tU)) return std::nullopt;
  // From here d has length 1, so tO and tU can be used directly as steps along the slope.
  d = Times(d, 1.0 / length);
  if (!mitUnten) tU = 0.0;

  const TPoint3D plusX{1.0, 0.0, 0.0};
  const TPoint3D minusX{-1.0, 0.0, 0.0};
  const TPoint3D minusD = Times(d, -1.0);
  const bool walm = e.dachform == 4 || e.dachform == 5;

  const TPoint3D L{e.minX / s, TL.Y, TL.Z};
  const TPoint3D R{e.maxX / s, TR.Y, TR.Z};
  // Form 3 and form 4 set the Y of TL to 0, so TL is not a point of the roof face there; the step
  // down the slope starts from P[3] instead.
  TPoint3D O = Minus(e.dachform <= 2 ? TL : P[3], Times(d, tO));
  // On forms 4 and 5 the slope direction has no X part, so O keeps the X of P[3]. The top chain is
  // moved to the left column XL, and the width chain below takes the X of U, which keeps any
  // sideways share out of the measured width.
  const TPoint3D obenVon = walm ? TPoint3D{XL, O.Y, O.Z} : O;
  const TPoint3D U = Plus(BL, Times(d, tU));
  const TPoint3D breiteBis = walm ? TPoint3D{U.X, O.Y, O.Z} : O;

  ModulKettenPlan plan;
  plan.normale = {0.0, -d.Z, d.Y};
  // Drawing units to metres: 12.68 units at 50 mm each are 0.634 m.
  const double m = s / 1000.0;
  plan.ketten = {
      {"MassketteModulabstandLinks", kTagModulabstandLinks, L, TL, d, plusX, 8, (e.minX / s - XL) * m},
      {"MassketteModulabstandRechts", kTagModulabstandRechts, R, TR, d, minusX, 8, (XR - e.maxX / s) * m},
      {"MassketteModulabstandOben", kTagModulabstandOben, obenVon, TL, minusX, minusD, 6, tO * m},
      {"MassketteModulabstandUnten", kTagModulabstandUnten, U, BL, minusX, d, 6, tU * m},
      {"MassketteModulFeldlaenge", kTagModulFeldlaenge, L, R, d, plusX, 8, cad::Distance3D(L, R) * m},
      {"MassketteModulFeldbreite", kTagModulFeldbreite, U, breiteBis, minusX, minusD, 6,
       cad::Distance3D(U, breiteBis) * m},
  };
  return plan;
}

// There is no roof form here: left, right and bottom are measured from P[3], P[2] and P[0], and
// the top value is simply the amount of maxY. The second number is the editor's limit, which
// differs by side.
std::optional<ModulAbstandWert> ModulAbstandFuerTag(std::int32_t tag, const std::array<cad::TPoint3D, 10>& P,
                                                    double minX, double maxX, double minY, double maxY,
                                                    double cosTraufwinkel, double modulMass,
                                                    std::uint8_t ausrichtung) {
  switch (tag) {
    case kTagModulabstandLinks: return ModulAbstandWert{(minX - P[3].X) / 1000.0, 100.0};
    case kTagModulabstandRechts: return ModulAbstandWert{(P[2].X - maxX) / 1000.0, 100.0};
    case kTagModulabstandOben: return ModulAbstandWert{std::fabs(maxY) / 1000.0, 25.0};
    case kTagModulabstandUnten: {
      const bool mitUnten = ausrichtung == 0 || ausrichtung == 1;
      const double wert = mitUnten ? std::fabs(minY - cosTraufwinkel * modulMass - P[0].Y) / 1000.0 : 0.0;
      return ModulAbstandWert{wert, 1.0};
    }
    default: return std::nullopt;
  }
}

Schraffur ToterBereichSchraffur(const TPoint3D& A, const TPoint3D& B, const TPoint3D& N, double massstab) {
  Schraffur result;
  const TPoint3D C{B.X, A.Y, A.Z};
  // Whole units only: a scale of 50 gives 5, a scale of 60 gives 4 (240 mm). A scale of zero or
  // less gives 0 and so no hatching.
  const double hatch = massstab > 0.0 ? std::trunc(250.0 / massstab) : 0.0;
  // A scale coarser than 250 mm per unit leaves no room between two lines.
  if (!(hatch >= 1.0)) return result;
  const TPoint3D a = ToObjectCoordinates(N, A);
  const TPoint3D c = ToObjectCoordinates(N, C);
  const TPoint3D b = ToObjectCoordinates(N, B);
  const double rows = std::trunc((c.Y - b.Y) / hatch);
  // Corners that are no numbers, or an area absurdly tall, are not hatched
  // rather than drawn with millions of lines.
  if (!std::isfinite(rows) || rows > 100000.0) return result;
  result.abstand = static_cast<std::int32_t>(hatch);
  result.anzahl = static_cast<std::int32_t>(rows);
  const std::int32_t K = result.anzahl;
  const double w = c.X - a.X;
  const TPoint3D unitN = cad::NormalizeVector(N);
  // The first K lines start on the left edge, one spacing apart; the rest start below and are
  // moved up to the lower edge. A height of 42 with spacing 5 gives K = 8 and 17 candidates. A
  // negative K runs no pass.
  for (std::int32_t i = 1; i <= 2 * K + 1; ++i) {
    TPoint3D S{a.X, a.Y - i * hatch, a.Z};
    // At 45° a line has crossed the width after rising by w, so it ends at the right edge or at
    // the upper edge, whichever comes first. The end must be taken before S is moved, or the line
    // would run past the right edge.
    const double top = std::min(S.Y + w, a.Y);
    const TPoint3D E{S.X + (top - S.Y), top, S.Z};
    const bool unten = i > K;
    if (unten) {
      // Moving by the same amount in X and Y keeps the start on its own line: at 45 below the top
      // with a height of 42, it goes 3 right and 3 up.
      const double y0 = std::max(S.Y, b.Y);
      S = {S.X + (y0 - S.Y), y0, S.Z};
    }
    const TPoint3D von = cad::DQSToWCS(unitN, S);
    const TPoint3D bis = cad::DQSToWCS(unitN, E);
    // In a narrow area late candidates meet the lower edge beyond the right edge: with width 20
    // and height 42, the start at 85 below lands 43 to the right. This test marks them as not
    // drawn.
    const bool drin = A.X - 1 <= von.X && von.X <= B.X + 1 && B.Y - 1 <= von.Y && von.Y <= A.Y + 1 &&
                      B.Z - 1 <= von.Z && von.Z <= A.Z + 1;
    result.linien.push_back({von, bis, unten, drin});
  }
  return result;
}

// Takes a finished value, so the caller has to deal with the empty result of ModulAbstandFuerTag
// first.
void ZeigeModulAbstand(TGebaeudeAnsicht& ansicht, IFloatEdit& edit, const ModulAbstandWert& wert) {
  edit.SetExitHandler(QuickEdit::ModulAbstand);
  edit.SetFormat(FloatEditFormat::Float, 2);
  edit.SetLimits(0.0, wert.maximumM);
  edit.SetValue(platform::Variant(wert.wertM));
  const cad::TCAD_Fang& snap = ansicht.Document().Snap();
  const auto [x, y] = ansicht.Host().ViewerToGlobal(snap.LastX, snap.LastY);
  edit.CentreAt(x, y);
  edit.Show();
}

}  // namespace planner::views
