/*
 * Answers the geometric questions of the construction steps from a plan and a house object: roof
 * pitch, module extents, how many Vorn columns and rows fit the field, and whether a point lies on
 * the roof face. The two counts build on the smaller helpers: they read the module extent, then
 * the field extent, which the row count stretches by the pitch cosine, and add modules until the
 * next one no longer fits. Nothing is cached here, so each call works on the current state of the
 * objects. VerbindeKreuzschienen is the one that edits the plan, lengthening one strand and
 * deleting its partner.
 */
#include "statics/model/KonstruktionsGeometrie.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objectstore/UniList.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

using cad::TPoint3D;

bool IstGueltig(const TUniversalObject* modul) { return !GetProperty5066(modul); }

// y of the line through two corners at x. A line without run in x (a degenerate
// outline) bounds y by its upper corner instead of dividing by zero.
double LinieY(const TPoint3D& i, const TPoint3D& j, double x) {
  if (i.X == j.X) return std::max(i.Y, j.Y);
  // With corners (0, 0) and (4000, 3000), a is 0.75 and b is 0, so x = 2000 gives y = 1500. The
  // line is not cut off at its corners; an x beyond them is extrapolated.
  const double a = (i.Y - j.Y) / (i.X - j.X);
  const double b = i.Y - a * i.X;
  return a * x + b;
}

// The two corners of the module field ordered by the coordinate: the first has
// the larger value.
double FeldAusdehnung(TUniversalObject* plan, bool inX) {
  const TUniversalObject* feld = GetPVFeldSize(plan);
  const TPoint3D p1 = GetKoordP1(feld);
  const TPoint3D p2 = GetKoordP2(feld);
  const double a = inX ? p1.X : p1.Y;
  const double b = inX ? p2.X : p2.Y;
  // Taking larger minus smaller makes the result independent of the order in which the corners
  // were stored: x values 5200 and 1200 give 4000 either way.
  return platform::RoundHalfEven(std::max(a, b) - std::min(a, b));
}

}  // namespace

int32_t Ganzzahl(double x) {
  // NaN has to be caught first: it fails both range comparisons below and would reach the cast,
  // which is undefined for it. The same holds for values beyond the 32-bit range, so 3e9 is
  // clamped before casting, while -2.7 simply becomes -2.
  if (std::isnan(x)) return 0;
  const double t = std::trunc(x);
  if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

std::string WholeNumber(double wert) { return platform::FormatFixed(wert, 0); }

double GetNeigungGrad(const TUniversalObject* haus) {
  const int32_t form = GetDachform(haus);
  // The range test relies on the roof form constants from Pultdach to Walmdach being numbered
  // without a gap.
  if (form >= kDachformPultdach && form <= kDachformWalmdach) return GetTraufwinkel(haus);
  if (form == kDachformWalmflaeche) return GetGiebelwinkel(haus);
  return 0.0;
}

TNeigung GetNeigungKomponenten(const TUniversalObject* /*plan*/, const TUniversalObject* haus) {
  const int32_t form = GetDachform(haus);
  // The default TNeigung describes a flat face, so callers that divide by its cosine of 1 keep
  // their length unchanged.
  if (form < kDachformPultdach || form > kDachformWalmflaeche) return {};
  const double alpha = Bogenmass(GetNeigungGrad(haus));
  return {std::cos(alpha), std::sin(alpha), std::tan(alpha)};
}

void GetNeigungCosSin(const TUniversalObject* plan, const TUniversalObject* haus, double& cosA, double& sinA) {
  const TNeigung n = GetNeigungKomponenten(plan, haus);
  cosA = n.Cos;
  sinA = n.Sin;
}

double GetNeigungCos(const TUniversalObject* plan, const TUniversalObject* haus) {
  return GetNeigungKomponenten(plan, haus).Cos;
}

double GetModulMassHorizontal(const TUniversalObject* plan) {
  const TUniversalObject* modul = GetModultyp(plan);
  if (!modul) return -1.0;
  return GetModulausrichtung(plan) == 1 ? TModulListe::GetLength(modul) : TModulListe::GetWidth(modul);
}

double GetModulMassVertikal(const TUniversalObject* plan) {
  const TUniversalObject* modul = GetModultyp(plan);
  if (!modul) return -1.0;
  return GetModulausrichtung(plan) == 1 ? TModulListe::GetWidth(modul) : TModulListe::GetLength(modul);
}

TModulRaster GetModulRaster(const TUniversalObject* plan) {
  // The extent is rounded before the gaps are added, so both pitches are whole numbers: h = 1000
  // gives 1005 and 1010, or 1007 and 1013 with fastening system 2.
  const int32_t h = Ganzzahl(platform::RoundHalfEven(GetModulMassHorizontal(plan)));
  if (GetBefestigungssystem(plan) == 2) return {h + 7, h + 13};
  return {h + 5, h + 10};
}

int32_t ZaehleVornSpalten(TUniversalObject* plan, int linie) {
  if (linie != kLinieVorn) return 0;
  const double h = GetModulMassHorizontal(plan);
  // Written as a negated comparison so that NaN is rejected along with 0 and the -1 that stands
  // for a plan without a module type.
  if (!(h > 0.0)) return 0;
  const bool system2 = GetBefestigungssystem(plan) == 2;
  const double rand = h + (system2 ? 7.0 : 5.0);
  const double innen = h + (system2 ? 13.0 : 10.0);
  const double breite = FeldAusdehnung(plan, true);
  // Width needed for n columns. With h = 1000 outside system 2 this is 1015, 2020 and 3030 for
  // one, two and three columns, so a field 3000 wide takes two. One column has its own formula
  // because the general one counts two edge columns.
  auto benoetigt = [&](int64_t n) {
    if (n == 1) return platform::RoundHalfEven(h + 15.0);
    if (n == 2) return platform::RoundHalfEven(2.0 * rand + 10.0);
    return platform::RoundHalfEven(2.0 * rand + 10.0 + static_cast<double>(n - 2) * innen);
  };
  // The width grows with every column, so the count ends once the field is full.
  int64_t n = 0;
  while (n < std::numeric_limits<int32_t>::max() && benoetigt(n + 1) <= breite) ++n;
  return static_cast<int32_t>(n);
}

int32_t ZaehleVornReihen(TUniversalObject* plan, const TUniversalObject* haus, int linie) {
  if (linie != kLinieVorn) return 0;
  const double v = GetModulMassVertikal(plan);
  if (!(v > 0.0)) return 0;
  // The field depth is a horizontal projection, while modules lie along the slope; at 60 degrees
  // the cosine of 0.5 turns 2000 into 4000.
  const double tiefe = FeldAusdehnung(plan, false) / GetNeigungCos(plan, haus);
  const double latte = GetLattenbreite(haus);
  // Slope length needed for n rows: half a batten, fixed allowances of 100 and 300, the modules,
  // and 60 between neighbours. With a batten of 60 and v = 1700, two rows need 30 + 100 + 3400 +
  // 60 + 300 = 3890 and three need 5650, so a depth of 4000 takes two.
  auto benoetigt = [&](int64_t n) {
    const double dn = static_cast<double>(n);
    return platform::RoundHalfEven(latte / 2.0 + 100.0 + dn * v + 60.0 * (dn - 1.0) + 300.0);
  };
  int64_t n = 0;
  while (n < std::numeric_limits<int32_t>::max() && benoetigt(n + 1) <= tiefe) ++n;
  return static_cast<int32_t>(n);
}

bool IstImDachbereich(const TUniversalObject* /*plan*/, const TPoint3D& punkt, const TUniversalObject* haus) {
  const int32_t form = GetDachform(haus);
  if (form != kDachformWalmdach && form != kDachformWalmflaeche) return true;
  cad::TPoint3DList ecken;
  GetDachEckpunkte(haus, ecken);
  // Without the five corners of the outline there is nothing to restrict by.
  if (ecken.Count() < 5) return true;
  const TPoint3D* c = ecken.Items();
  const double x = punkt.X;
  const double y = punkt.Y;
  const double z = punkt.Z;
  if (form == kDachformWalmdach) {
    if (z < c[1].Z || z > c[2].Z) return false;
    if (x < c[0].X || x > c[1].X) return false;
    // Left of corner 2 the line through corners 0 and 3 bounds y, from there on the line through 1
    // and 2. The first line is also used beyond corner 3, where it is extrapolated; the height
    // test above is what limits the point there.
    return x < c[2].X ? y <= LinieY(c[0], c[3], x) : y <= LinieY(c[1], c[2], x);
  }
  if (z < c[0].Z || z > c[3].Z) return false;
  if (x < c[4].X || x > c[0].X) return false;
  // The hip end is a triangle with its apex at corner 3, so x decides which of the two sloping
  // sides applies.
  return x < c[3].X ? y <= LinieY(c[3], c[4], x) : y <= LinieY(c[3], c[0], x);
}

int32_t ZaehleGueltigeModule(const TUniversalList* reihe) {
  if (!reihe) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < reihe->Count(); ++i) {
    if (IstGueltig(reihe->At(i))) ++n;
  }
  return n;
}

int32_t ErstesGueltigesModul(const TUniversalList* reihe) {
  if (!reihe) return 0;
  for (int32_t i = 0; i < reihe->Count(); ++i) {
    if (IstGueltig(reihe->At(i))) return i;
  }
  // A 0 can also mean that the first module counts; ZaehleGueltigeModule tells the two cases
  // apart.
  return 0;
}

int32_t LetztesGueltigesModul(const TUniversalList* reihe) {
  if (!reihe) return 0;
  for (int32_t i = reihe->Count() - 1; i >= 0; --i) {
    if (IstGueltig(reihe->At(i))) return i;
  }
  return 0;
}

void VerbindeKreuzschienen(TUniversalObject* plan) {
  TUniversalObject* holder = FindKind(plan, plan::kKindKreuzschienen);
  TUniversalList* straenge = holder ? holder->Children() : nullptr;
  if (!straenge) return;
  // Every join removes a strand, so the restarts end.
  bool neu = true;
  while (neu) {
    neu = false;
    for (int32_t i = 0; i < straenge->Count() && !neu; ++i) {
      TUniversalObject* a = straenge->At(i);
      for (int32_t j = 0; j < straenge->Count() && !neu; ++j) {
        if (i == j) continue;
        TUniversalObject* b = straenge->At(j);
        const TPoint3D aAnfang = GetStrangAnfang(a);
        const TPoint3D aEnde = GetStrangEnde(a);
        const TPoint3D bAnfang = GetStrangAnfang(b);
        const TPoint3D bEnde = GetStrangEnde(b);
        // Only the starts are compared across the line, so both strands are taken to run along x.
        if (std::fabs(aAnfang.Y - bAnfang.Y) > 1.0 || std::fabs(aAnfang.Z - bAnfang.Z) > 1.0) continue;
        TUniversalObject* koords = GetSchienenKoords(a);
        // If a runs from 0 to 1000 and b from 1010 to 2000, the gap of 10 is within 19 and a takes
        // over b's end at 2000. The other branch covers b lying before a, where a takes over b's
        // start. The absolute value lets strands overlap by up to 19 as well.
        if (std::fabs(bAnfang.X - aEnde.X) <= 19.0) {
          SetProperty5005(koords, bEnde);
        } else if (std::fabs(bEnde.X - aAnfang.X) <= 19.0) {
          SetProperty5002(koords, bAnfang);
        } else {
          continue;
        }
        straenge->Delete(j, true);
        // Deleting shifts the indices, and the longer strand may now meet one already passed, so
        // both loops stop and the search starts again.
        neu = true;
      }
    }
  }
}

}  // namespace statics
