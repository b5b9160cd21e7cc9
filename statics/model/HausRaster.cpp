/*
 * Turns the stored spacings and the roof points into evenly spaced lines and answers questions
 * about the next batten, purlin or rafter beside a position. Each query builds its grid anew from
 * the house, so a changed property takes effect at the next call and nothing has to be
 * invalidated. The searches walk the line indices in a chosen direction and take the first hit, so
 * the direction of the walk is what makes the hit the nearest line. Where the count gives no
 * usable end, a walk limit derived from the roof's extent takes its place.
 */
#include "statics/model/HausRaster.h"

#include <cmath>
#include <optional>

#include "statics/model/GridSearch.h"
#include "statics/model/HausParameterList.h"

namespace statics {

using grid::FirstInOrder;
using grid::Frac;
using grid::TruncCount;
using grid::WalkBound;

double TRaster::Linie(int64_t i) const { return grid::Line(Start, Schritt, i); }

// Spacings are measured along the slope but the lines are placed in horizontal y, so the cosine
// converts them: 300 mm at 60 degrees is a step of 150 mm.
double RasterCos(const TUniversalObject* haus) {
  const double winkel = GetDachform(haus) == kDachformWalmflaeche ? GetGiebelwinkel(haus) : GetTraufwinkel(haus);
  return std::cos(Bogenmass(winkel));
}

TRaster LattenRaster(const TUniversalObject* haus) {
  TRaster r;
  r.D = DachEckpunkte(haus);
  r.Ausdehnung = Ausdehnung(r.D);
  const TDachpunkte& d = r.D;
  const double abstand = GetLattenabstand(haus);
  const double breite = GetLattenbreite(haus);
  const double traufe = std::cos(Bogenmass(GetTraufwinkel(haus))) * abstand;
  const double giebel = std::cos(Bogenmass(GetGiebelwinkel(haus))) * abstand;
  switch (GetDachform(haus)) {
    case kDachformPultdach:
      r.Anzahl = TruncCount((d[2].Y - d[1].Y - breite) / traufe);
      break;
    case kDachformTrogdach:
    case kDachformSatteldach:
    case kDachformWalmdach:
      // Twice the lines of the face: the search also visits lines below the eave.
      r.Anzahl = TruncCount((2.0 * (d[2].Y - d[1].Y) - breite) / traufe);
      break;
    case kDachformWalmflaeche:
      r.Anzahl = TruncCount((2.0 * (d[3].Y - d[0].Y) - breite) / giebel);
      break;
    default:
      r.Anzahl = 0;
      break;
  }
  // A switch of its own, because the remainder uses the single run of the face for each form,
  // whereas the count above doubles the run for forms 2 to 5.
  switch (GetDachform(haus)) {
    case kDachformPultdach:
    case kDachformTrogdach:
    case kDachformSatteldach:
    case kDachformWalmdach:
      r.Restmass = Frac((d[2].Y - d[1].Y - breite) / traufe) * traufe;
      break;
    case kDachformWalmflaeche:
      r.Restmass = Frac((d[3].Y - d[0].Y - breite) / giebel) * giebel;
      break;
    default:
      r.Restmass = 0.0;
      break;
  }
  r.Start = d[3].Y - r.Restmass;
  // RasterCos picks the same pitch as the divisors above for forms 1 to 5. The two must stay in
  // step, or the remainder no longer fits the lines.
  r.Schritt = -(RasterCos(haus) * abstand);
  return r;
}

TRaster PfettenRaster(const TUniversalObject* haus) {
  TRaster r;
  r.D = DachEckpunkte(haus);
  r.Ausdehnung = Ausdehnung(r.D);
  const TDachpunkte u = Dachumriss(haus);
  const double abstand = GetPfettenabstand(haus);
  const double traufe = std::cos(Bogenmass(GetTraufwinkel(haus))) * abstand;
  // The added 1 counts the line at the start itself: a run of 5000, a width of 60 and a step of
  // 1000 give 4 + 1 = 5 lines, 0 to 4000 below the start.
  r.Anzahl = TruncCount((u[2].Y - u[1].Y - GetPfettenbreite(haus)) / traufe) + 1;
  // The first purlin sits exactly on the upper edge of the outline, so no remainder is taken off
  // and Restmass stays 0.
  r.Start = u[3].Y;
  r.Schritt = -(RasterCos(haus) * abstand);
  return r;
}

TRaster SparrenRaster(TUniversalObject* haus) {
  TRaster r;
  r.D = DachEckpunkte(haus);
  r.Ausdehnung = Ausdehnung(r.D);
  const TDachpunkte& d = r.D;
  const int32_t form = GetDachform(haus);
  const double abstand = GetSparrenabstand(haus);
  r.Schritt = abstand;
  // Leaves start and count at 0, with the roof points and extent already filled in, which the
  // count 0 branches of the searches rely on.
  if (form == 0) return r;
  const double spannweite = form == kDachformWalmflaeche ? d[0].X - d[4].X : d[1].X - d[0].X;
  r.Anzahl = TruncCount((spannweite - GetSparrenbreite(haus)) / abstand) + 1;
  // Half the remainder goes to each side. A span of 10000 with spacing 900 leaves 100, so the
  // first rafter is 50 from the left edge and rafter 11 is at 50 + 9900 = 9950, 50 from the right.
  r.Restmass = Frac(spannweite / abstand) * abstand / 2.0;
  const double links = form == kDachformPultdach ? d[3].X : d[4].X;
  r.Start = links + r.Restmass;
  return r;
}

// ---- The routines of the house model ----------------------------------------------

namespace {

// The first line strictly below y, walking i = 0, 1, 2, ...
std::optional<double> LinieUnterhalb(const TRaster& r, double y) {
  auto unter = [&](int64_t i) { return r.Linie(i) < y; };
  int64_t letzte = r.Anzahl - 1;
  if (r.Anzahl <= 0) letzte = WalkBound(+1, [&](int64_t i) { return r.Linie(i) < r.Ausdehnung.MinY; });
  // The lines descend with i, so the first hit is the nearest below y. The comparison is strict:
  // with lines at 4840, 4540 and 4240, y = 4540 gives 4240.
  const auto i = FirstInOrder(0, letzte, unter);
  if (!i) return std::nullopt;
  return r.Linie(*i);
}

}  // namespace

int32_t GetAnzahlLatten(const TUniversalObject* haus) { return grid::ToInt32(LattenRaster(haus).Anzahl); }

double GetLattenRestmass(const TUniversalObject* haus) { return LattenRaster(haus).Restmass; }

double GetLatteUnterhalb(const TUniversalObject* haus, double y) {
  return LinieUnterhalb(LattenRaster(haus), y).value_or(kKeineLinie);
}

double GetLatteUnterhalbZ(const TUniversalObject* haus, double y) {
  const TRaster r = LattenRaster(haus);
  const auto linie = LinieUnterhalb(r, y);
  if (!linie) return kKeineLinie;
  // The eave pitch for every form.
  return r.D[3].Z - std::tan(Bogenmass(GetTraufwinkel(haus))) * std::fabs(*linie);
}

double GetLatteOberhalb(const TUniversalObject* haus, double y) {
  const TRaster r = LattenRaster(haus);
  auto ueber = [&](int64_t i) { return y < r.Linie(i); };
  std::optional<int64_t> i;
  if (r.Anzahl >= 1) {
    // Higher indices lie lower, so walking from the highest index back to 1 meets the lowest line
    // above y first.
    i = FirstInOrder(r.Anzahl, 1, ueber);  // line 0 is not visited
  } else if (r.Anzahl == 0) {
    const int64_t letzte = WalkBound(-1, [&](int64_t k) { return r.Linie(k) > r.Ausdehnung.MaxY; });
    i = FirstInOrder(0, letzte, ueber);
  }
  return i ? r.Linie(*i) : -kKeineLinie;
}

int32_t GetAnzahlPfetten(const TUniversalObject* haus) { return grid::ToInt32(PfettenRaster(haus).Anzahl); }

double GetPfettenStartY(const TUniversalObject* haus) { return Dachumriss(haus)[3].Y; }

double GetPfetteUnterhalb(const TUniversalObject* haus, double y) {
  // No line is reported as 0 here, not as kKeineLinie as in the batten search, so the two results
  // need different checks.
  return LinieUnterhalb(PfettenRaster(haus), y).value_or(0.0);
}

double GetPfetteOberhalb(const TUniversalObject* haus, double y) {
  const TRaster r = PfettenRaster(haus);
  if (r.Anzahl < 0) return kKeineLinie;
  const double traufe = r.D[0].Y;
  // Lines below the eave corner are raised to it.
  auto angehoben = [&](int64_t i) {
    const double linie = r.Linie(i);
    // With D0.y = -3000, a lowest line at -3200 and y = -3100, the result is -3000; unraised, that
    // line would not count as above y.
    return linie > traufe ? linie : traufe;
  };
  // The last of i = 0 .. n with y below it: the lowest such line.
  const auto i = FirstInOrder(r.Anzahl, 0, [&](int64_t k) { return y < angehoben(k); });
  return i ? angehoben(*i) : kKeineLinie;
}

int32_t GetAnzahlSparren(TUniversalObject* haus) { return grid::ToInt32(SparrenRaster(haus).Anzahl); }

// Repeats the remainder of SparrenRaster, which needs a mutable house because it reads the member
// width. Both formulas must be changed together.
double GetSparrenRestmass(const TUniversalObject* haus) {
  const int32_t form = GetDachform(haus);
  if (form == 0) return 0.0;
  const TDachpunkte d = DachEckpunkte(haus);
  const double abstand = GetSparrenabstand(haus);
  const double spannweite = form == kDachformWalmflaeche ? d[0].X - d[4].X : d[1].X - d[0].X;
  return Frac(spannweite / abstand) * abstand / 2.0;
}

double GetSparrenRechts(TUniversalObject* haus, double x) {
  const TRaster r = SparrenRaster(haus);
  auto rechts = [&](int64_t i) { return x < r.Linie(i); };
  std::optional<int64_t> i;
  if (r.Anzahl > 0) {
    i = FirstInOrder(0, r.Anzahl - 1, rechts);
  } else if (r.Anzahl == 0) {
    const int64_t letzte = WalkBound(+1, [&](int64_t k) { return r.Linie(k) > r.Ausdehnung.MaxX; });
    i = FirstInOrder(0, letzte, rechts);
  }
  return i ? r.Linie(*i) : kKeineLinie;
}

double GetSparrenLinks(TUniversalObject* haus, double x) {
  const TRaster r = SparrenRaster(haus);
  auto links = [&](int64_t i) { return x > r.Linie(i); };
  std::optional<int64_t> i;
  if (r.Anzahl >= 1) {
    // Positions grow with i, so the walk runs downwards to meet the nearest rafter on the left
    // first. With rafters at 50, 950 and 1850, x = 1850 gives 950.
    i = FirstInOrder(r.Anzahl, 1, links);  // position 0 is not visited
  } else if (r.Anzahl == 0) {
    const int64_t letzte = WalkBound(-1, [&](int64_t k) { return r.Linie(k) < r.Ausdehnung.MinX; });
    i = FirstInOrder(0, letzte, links);
  }
  return i ? r.Linie(*i) : -kKeineLinie;
}

}  // namespace statics
