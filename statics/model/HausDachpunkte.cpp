/*
 * Computes the corner points of a house's roof and tests points against one roof face. Dachumriss
 * places the corners from the stored sizes and pitches: entries 0 to 5 belong to the roof, 6 to 9
 * to the building at ground level. DachEckpunkte moves the roof corners out by the overhangs, and
 * the eave distance and both point tests work on that result. Nothing is cached, so each call
 * follows the current house, and which corner an index means depends on the roof form.
 */
#include "statics/model/HausDachpunkte.h"

#include <algorithm>
#include <cmath>

#include "statics/model/HausParameterList.h"

namespace statics {

namespace {

using cad::TPoint3D;

TPoint3D Versetzt(const TPoint3D& p, double dx, double dy, double dz) { return {p.X + dx, p.Y + dy, p.Z + dz}; }

// Distance of P from the segment A-B in the plane (x and y).
double AbstandZurStrecke(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b) {
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  const double laenge2 = dx * dx + dy * dy;
  double s = 0.0;
  // Limiting s to 0..1 keeps the nearest point on the segment and off its extension; a segment of
  // zero length leaves s at 0, which gives the distance to A.
  if (laenge2 > 0.0) s = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / laenge2, 0.0, 1.0);
  return std::hypot(p.X - (a.X + s * dx), p.Y - (a.Y + s * dy));
}

double Kreuz(const TPoint3D& a, const TPoint3D& b, const TPoint3D& p) {
  return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
}

// The hip end face is the triangle of the gable-end eave corners and the apex.
// A point counts as on it when it lies no farther than the tolerance outside
// any of its three edges; a triangle without area is its three edges.
bool ImDreieck(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b, const TPoint3D& c, double toleranz) {
  const double flaeche = Kreuz(a, b, c);
  // A triangle with one NaN corner also goes this way: the distances to that corner's edges are
  // NaN and fail the comparison, so the edge between the other two decides.
  if (flaeche == 0.0 || std::isnan(flaeche)) {
    return AbstandZurStrecke(p, a, b) <= toleranz || AbstandZurStrecke(p, b, c) <= toleranz ||
           AbstandZurStrecke(p, c, a) <= toleranz;
  }
  // The corners may run either way round; Kreuz is positive to the left of an edge, and this sign
  // makes the inside positive in both cases.
  const double richtung = flaeche > 0.0 ? 1.0 : -1.0;
  const TPoint3D ecken[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    const TPoint3D& von = ecken[i];
    const TPoint3D& bis = ecken[(i + 1) % 3];
    const double laenge = std::hypot(bis.X - von.X, bis.Y - von.Y);
    // Dividing by the edge length turns the cross product into a distance, so the tolerance is a
    // length.
    const double abstand = richtung * Kreuz(von, bis, p) / laenge;  // positive inside
    // Written as a negation so that a NaN distance counts as outside.
    if (!(abstand >= -toleranz)) return false;
  }
  return true;
}

}  // namespace

TDachpunkte Dachumriss(const TUniversalObject* haus) {
  TDachpunkte p{};
  const int32_t form = GetDachform(haus);
  if (form == 0) return p;
  const double L = GetGebaeudelaenge(haus);
  const double B = GetGebaeudebreite(haus);
  const double H = GetGebaeudehoehe(haus);
  const double tanT = std::tan(Bogenmass(GetTraufwinkel(haus)));
  const double tanG = std::tan(Bogenmass(GetGiebelwinkel(haus)));
  // r is the rise over half the width, g the run in which the hip end reaches the same rise, and e
  // the eave height. B = 10, H = 8 and both pitches at 45 degrees give r = 5, g = 5 and e = 3.
  const double r = tanT * B / 2.0;
  const double g = r / tanG;
  const double e = H - r;
  switch (form) {
    case kDachformPultdach:
      // This form rises over the whole width, so its low side lies at H - tanT * B and not at e.
      p[0] = {-L / 2, -B / 2, H - tanT * B};
      p[1] = {L / 2, -B / 2, H - tanT * B};
      p[2] = {L / 2, B / 2, H};
      p[3] = {-L / 2, B / 2, H};
      p[4] = p[2];
      p[5] = p[3];
      break;
    case kDachformTrogdach:
      p[0] = {-L / 2, -B / 2, H};
      p[1] = {L / 2, -B / 2, H};
      p[2] = {L / 2, 0, e};
      p[3] = {-L / 2, 0, e};
      p[4] = {-L / 2, B / 2, H};
      p[5] = {L / 2, B / 2, H};
      break;
    case kDachformSatteldach:
      p[0] = {-L / 2, -B / 2, e};
      p[1] = {L / 2, -B / 2, e};
      p[2] = {L / 2, 0, H};
      p[3] = {-L / 2, 0, H};
      p[4] = {-L / 2, B / 2, e};
      p[5] = {L / 2, B / 2, e};
      break;
    case kDachformWalmdach:
      p[0] = {-L / 2, -B / 2, e};
      p[1] = {L / 2, -B / 2, e};
      p[2] = {L / 2 - g, 0, H};
      p[3] = {g - L / 2, 0, H};
      p[4] = {-L / 2, B / 2, e};
      p[5] = {L / 2, B / 2, e};
      break;
    case kDachformWalmflaeche:
      // This form is turned by 90 degrees: the length runs along y and the width along x. The end
      // face therefore climbs in +y, from the eave between corners 0 and 4 to the apex at 3.
      p[0] = {B / 2, -L / 2, e};
      p[1] = {B / 2, L / 2, e};
      p[2] = {0, L / 2 - g, H};
      p[3] = {0, g - L / 2, H};
      p[4] = {-B / 2, -L / 2, e};
      p[5] = {-B / 2, L / 2, e};
      break;
    default:
      break;
  }
  if (form == kDachformWalmflaeche) {
    p[6] = {B / 2, -L / 2, 0};
    p[7] = {B / 2, L / 2, 0};
    p[8] = {-B / 2, L / 2, 0};
    p[9] = {-B / 2, -L / 2, 0};
  } else {
    p[6] = {-L / 2, -B / 2, 0};
    p[7] = {L / 2, -B / 2, 0};
    p[8] = {L / 2, B / 2, 0};
    p[9] = {-L / 2, B / 2, 0};
  }
  return p;
}

TDachpunkte DachEckpunkte(const TUniversalObject* haus) {
  TDachpunkte p = Dachumriss(haus);
  const double o = GetOrtsueberhang(haus);
  const double t = GetTraufueberhang(haus);
  const double f = GetFirstueberhang(haus);
  // Every form uses the eave pitch here, the hip end face included.
  const double k = std::tan(Bogenmass(GetTraufwinkel(haus)));
  switch (GetDachform(haus)) {
    case kDachformPultdach:
      // Past the eave the roof plane continues downwards, past the ridge upwards: at 45 degrees an
      // eave overhang of 0.5 lowers the corner by 0.5.
      p[0] = Versetzt(p[0], -o, -t, -k * t);
      p[1] = Versetzt(p[1], o, -t, -k * t);
      p[2] = Versetzt(p[2], o, f, k * f);
      p[3] = Versetzt(p[3], -o, f, k * f);
      break;
    case kDachformTrogdach:
      // The outer edges of a trough roof are its high side, so here the overhang raises them.
      p[0] = Versetzt(p[0], -o, -t, k * t);
      p[1] = Versetzt(p[1], o, -t, k * t);
      p[2] = Versetzt(p[2], o, 0, 0);
      p[3] = Versetzt(p[3], -o, 0, 0);
      p[4] = Versetzt(p[4], -o, t, k * t);
      p[5] = Versetzt(p[5], o, t, k * t);
      break;
    case kDachformSatteldach:
      p[0] = Versetzt(p[0], -o, -t, -k * t);
      p[1] = Versetzt(p[1], o, -t, -k * t);
      p[2] = Versetzt(p[2], o, 0, 0);
      p[3] = Versetzt(p[3], -o, 0, 0);
      p[4] = Versetzt(p[4], -o, t, -k * t);
      p[5] = Versetzt(p[5], o, t, -k * t);
      break;
    case kDachformWalmdach:
      p[0] = Versetzt(p[0], -o, -t, -k * t);
      p[1] = Versetzt(p[1], o, -t, -k * t);
      p[4] = Versetzt(p[4], -o, t, -k * t);
      p[5] = Versetzt(p[5], o, t, -k * t);
      break;
    case kDachformWalmflaeche:
      p[0] = Versetzt(p[0], t, -o, -k * t);
      p[1] = Versetzt(p[1], t, o, -k * t);
      p[4] = Versetzt(p[4], -t, -o, -k * t);
      p[5] = Versetzt(p[5], -t, o, -k * t);
      break;
    default:
      break;
  }
  return p;
}

TDachAusdehnung Ausdehnung(const TDachpunkte& punkte) {
  TDachAusdehnung a{punkte[0].X, punkte[0].X, punkte[0].Y, punkte[0].Y};
  // Only the roof corners count; the ground corners 6 to 9 are left out.
  for (int i = 1; i < 6; ++i) {
    a.MinX = std::min(a.MinX, punkte[i].X);
    a.MaxX = std::max(a.MaxX, punkte[i].X);
    a.MinY = std::min(a.MinY, punkte[i].Y);
    a.MaxY = std::max(a.MaxY, punkte[i].Y);
  }
  return a;
}

void BerechneDachumriss(const TUniversalObject* haus, cad::TPoint3DList& punkte) {
  for (const TPoint3D& p : Dachumriss(haus)) punkte.Add(p);
}

void GetDachEckpunkte(const TUniversalObject* haus, cad::TPoint3DList& punkte) {
  for (const TPoint3D& p : DachEckpunkte(haus)) punkte.Add(p);
}

double GetTraufabstand(const TUniversalObject* haus, const cad::TPoint3D& punkt, double divisor) {
  if (GetDachform(haus) == 0) return 0.0;
  // Measured along y only, not up the slope, and from the eave edge including its overhang; for a
  // positive divisor, points outside that edge give a negative result.
  return (punkt.Y - DachEckpunkte(haus)[0].Y) / divisor;
}

bool IstPunktAufDachflaeche(const TUniversalObject* haus, const cad::TPoint3D& punkt, double toleranz) {
  const int32_t form = GetDachform(haus);
  // Without a roof form every point is accepted here, whereas LiegtInDachflaeche refuses it.
  if (form == 0) return true;
  const TDachpunkte d = DachEckpunkte(haus);
  const double x = punkt.X;
  const double y = punkt.Y;
  switch (form) {
    case kDachformPultdach:
      return d[0].X <= x && x <= d[1].X && d[1].Y - toleranz <= y && y <= d[2].Y + toleranz;
    case kDachformTrogdach:
      // The tested half of the trough runs from the valley up to the eave on the +y side; the
      // duopitch and hip cases below take the half that starts at the -y eave.
      return d[0].X <= x && x <= d[1].X && d[3].Y <= y && y <= d[4].Y;
    case kDachformSatteldach:
      // The tolerance widens the two gable sides and the ridge, but not the eave.
      return d[0].X - toleranz <= x && x <= d[1].X + toleranz && d[1].Y <= y && y <= d[2].Y + toleranz;
    case kDachformWalmdach:
      return d[0].X <= x && x <= d[1].X && d[1].Y <= y && y <= d[2].Y;
    default:
      return ImDreieck(punkt, d[0], d[4], d[3], toleranz);
  }
}

bool LiegtInDachflaeche(const TUniversalObject* haus, const cad::TPoint3D& punkt, double toleranz) {
  const int32_t form = GetDachform(haus);
  if (form < kDachformPultdach || form > kDachformWalmflaeche) return false;
  const TDachpunkte d = DachEckpunkte(haus);
  if (form == kDachformWalmflaeche) return ImDreieck(punkt, d[0], d[4], d[3], toleranz);
  // The other faces lie within their eave corners along x and between the
  // lines of IstPunktAufDachflaeche along y.
  const double unten = form == kDachformTrogdach ? d[3].Y : d[1].Y;
  const double oben = form == kDachformTrogdach ? d[4].Y : d[2].Y;
  const auto zwischen = [toleranz](double wert, double a, double b) {
    // Unlike in IstPunktAufDachflaeche, all four sides get the tolerance, and the order of the two
    // limits does not matter.
    return std::min(a, b) - toleranz <= wert && wert <= std::max(a, b) + toleranz;
  };
  return zwischen(punkt.X, d[0].X, d[1].X) && zwischen(punkt.Y, unten, oben);
}

}  // namespace statics
