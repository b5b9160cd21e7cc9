/*
 * Rebuilds the cross rails of a plan: the old strands are dropped, a layout is chosen, and new
 * strands are laid over one pair of rails at a time before strands that meet are joined into
 * longer ones. All pairs of one layout share a single grid, computed once from the full extent, so
 * cross rails of neighbouring pairs line up and can be joined afterwards. Rails that cover only
 * part of the extent take just the grid positions within their own length, plus extra cross rails
 * where an end would stick out too far. The strands live in the plan's cross-rail holder, so
 * clearing, laying and joining must run in that order.
 */
#include "statics/construction/pendix/PendixKreuzschienen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "objectstore/UniList.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/frame/BereichsPruefung.h"
#include "statics/frame/Nachweise.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

using cad::TPoint3D;

namespace {

// Inset in mm, measured along the rail, of the outermost cross rails from the ends in A and B.
constexpr double kRand = 50.0;
// From this overhang in mm on, a rail end gets an extra cross rail whatever the cantilever check
// says.
constexpr double kUeberstandGrenze = 400.0;
constexpr double kKragarmSigmaZul = 15.455;
// More cross rails than this on one rail pair means the inputs are not a roof.
constexpr int kMaxAnzahl = 100000;

// BFirstSolar shares the geometry code of B but uses other offsets, takes its grid from the module
// field and skips the cantilever check.
enum class TLayout { Keins, A, B, BFirstSolar };

// A is decided before the IsFirstSolarCase test, so that case can replace B or Keins but never A.
// For example, o = 1, r = 1 with short-side clamping gives B, or BFirstSolar when the test holds.
TLayout WaehleLayout(const TUniversalObject* plan, const TUniversalObject* haus) {
  const int o = GetModulausrichtung(plan);
  const int r = GetSchienenausrichtung(plan);
  const bool kurz = ClampedOnShortSide(plan);
  if (o == 1 && r == 0 && !kurz) return TLayout::A;
  if (o == 0 && r == 0 && kurz) return TLayout::A;
  const bool fs = IsFirstSolarCase(plan, haus);
  if ((o == 0 && r == 1 && !kurz) || (o == 1 && r == 1 && kurz)) return fs ? TLayout::BFirstSolar : TLayout::B;
  return fs ? TLayout::BFirstSolar : TLayout::Keins;
}

// A utilisation above 1 of the cantilever at both rail ends' zones.
bool KragarmVersagt(const TUniversalObject* plan, const TUniversalObject* schiene, const TPoint3D& p,
                    const TPoint3D& q, double laengeMM, double abstand) {
  for (const TPoint3D& punkt : {p, q}) {
    const TUniversalObject* zone = FindeBereich({Ganzzahl(punkt.X), Ganzzahl(punkt.Y)}, plan);
    // A point outside every zone ends the check as "not failed", without looking at the other
    // point.
    if (!zone) return false;
    double auslastung = 0.0;
    PruefeKragarm(zone, auslastung, abstand, kKragarmSigmaZul, article::ReadDouble(schiene, ArticleId::StaticWz),
                  article::ReadDouble(schiene, ArticleId::StaticWy), article::ReadDouble(schiene, ArticleId::StaticIy),
                  laengeMM / 1000.0);
    if (auslastung > 1.0) return true;
  }
  return false;
}

// Layouts B and B': cross rails up the slope between the rails v and w.
void LayoutB(TUniversalObject* plan, TUniversalObject* holder, const TUniversalObject* v, const TUniversalObject* w,
             double x0, double rand, double step, int anzahl, bool firstSolar, double abstand, double cosA,
             double sinA, double H) {
  const TPoint3D v1 = GetStrangAnfang(v), v2 = GetStrangEnde(v);
  const TPoint3D w1 = GetStrangAnfang(w), w2 = GetStrangEnde(w);
  // Offsets along the slope past the two rails, split into Y and Z by cosine and sine. With H =
  // 1600, cosA = 0.8 and sinA = 0.6, a B cross rail starts 400 beyond v, which is 320 in Y and 240
  // in Z.
  const double oben = firstSolar ? 0.0 : H / 4.0;
  const double unten = firstSolar ? 20.0 : H / 4.0;
  auto lege = [&](double x) {
    AddStrang(holder, {x, v1.Y + cosA * oben, v1.Z + sinA * oben}, {x, w1.Y - cosA * unten, w1.Z - sinA * unten});
  };
  const double minX = std::min(v1.X, v2.X), maxX = std::max(v1.X, v2.X);
  double erstes = std::numeric_limits<double>::quiet_NaN(), letztes = erstes;
  for (int k = 0; k < anzahl; ++k) {
    const double x = x0 + rand + k * step;
    // The grid spans all rails, so positions beyond this particular rail are skipped.
    if (x < minX || x > maxX) continue;
    lege(x);
    if (std::isnan(erstes)) erstes = x;
    letztes = x;
  }
  const double inf = std::numeric_limits<double>::infinity();
  // With no cross rail laid, the overhang becomes infinite, because a NaN would fail the limit
  // comparison below and leave the rail without any. Infinity passes the limit at both ends, and
  // the isfinite tests keep it out of the cantilever check.
  const double a = std::isnan(erstes) ? inf : erstes - minX;
  const double e = std::isnan(letztes) ? inf : maxX - letztes;
  bool anfangVersagt = false, endeVersagt = false;
  const TUniversalObject* schiene = GetSchienenTyp(plan);
  if (!firstSolar && abstand != -1.0 && schiene && FindKind(plan, plan::kKindBereiche)) {
    // v1 and w1 stand for the end at minX, v2 and w2 for the one at maxX, so the rails have to run
    // in rising X for the right zones to be checked.
    if (a > 0.1 && std::isfinite(a)) anfangVersagt = KragarmVersagt(plan, schiene, v1, w1, a, abstand);
    if (e > 0.1 && std::isfinite(e)) endeVersagt = KragarmVersagt(plan, schiene, v2, w2, e, abstand);
  }
  const double einzug = firstSolar ? 0.0 : kRand;
  // Example: x0 = 0, grid at 50, 1030 and so on, rail starting at 600. The first hit is 1030, the
  // overhang 430, so an extra cross rail goes to 650.
  if (a >= kUeberstandGrenze || anfangVersagt) lege(minX + einzug);
  if (e >= kUeberstandGrenze || endeVersagt) lege(maxX - einzug);
}

// Layout A: cross rails along the eave between the rails v and w up the slope.
void LayoutA(TUniversalObject* holder, const TUniversalObject* v, const TUniversalObject* w, double Y0, double Z0,
             double step, int anzahl, double cosA, double sinA, double G) {
  const TPoint3D v1 = GetStrangAnfang(v), v2 = GetStrangEnde(v);
  const double x1 = v1.X - G / 4.0, x2 = GetStrangEnde(w).X + G / 4.0;
  const double minY = std::min(v1.Y, v2.Y), maxY = std::max(v1.Y, v2.Y);
  double hoechstes = std::numeric_limits<double>::quiet_NaN(), tiefstes = hoechstes;
  for (int k = 0; k < anzahl; ++k) {
    // Distance down the slope from the highest rail point; cosine and sine turn it into the drops
    // in Y and Z.
    const double t = kRand + k * step;
    const double y = Y0 - t * cosA, z = Z0 - t * sinA;
    if (y < minY || y > maxY) continue;
    AddStrang(holder, {x1, y, z}, {x2, y, z});
    if (std::isnan(hoechstes) || y > hoechstes) hoechstes = y;
    if (std::isnan(tiefstes) || y < tiefstes) tiefstes = y;
  }
  // Without a cross rail on the pair both ends count as far from one.
  const bool leer = std::isnan(hoechstes);
  // The overhangs below are divided by cosA to get lengths along the slope, so a vertical plane
  // stops here.
  if (cosA <= 0.0) return;
  // A Y difference of 320 at cosA = 0.8 is 400 along the slope and just reaches the limit. The Z
  // values come from v1 at the top and v2 at the bottom, so v must start at its upper end.
  if (leer || (maxY - hoechstes) / cosA >= kUeberstandGrenze) {
    const double y = maxY - kRand * cosA, z = v1.Z - kRand * sinA;
    AddStrang(holder, {x1, y, z}, {x2, y, z});
  }
  if (leer || (tiefstes - minY) / cosA >= kUeberstandGrenze) {
    const double y = minY + kRand * cosA, z = v2.Z + kRand * sinA;
    AddStrang(holder, {x1, y, z}, {x2, y, z});
  }
}

// Repeats passes over ordered pairs until a pass removes nothing; a removal
// continues the walk with the strand that followed the removed one.
void VerbindePaare(TUniversalObject* plan,
                   const std::function<bool(TUniversalObject* s, const TUniversalObject* t)>& verbinde) {
  TUniversalObject* holder = FindKind(plan, plan::kKindKreuzschienen);
  TUniversalList* straenge = holder ? holder->Children() : nullptr;
  if (!straenge) return;
  bool entfernt = true;
  // A strand that has grown may now meet one it was already compared with, hence the further
  // passes. Each repeat needs a removal, so the loop ends.
  while (entfernt) {
    entfernt = false;
    for (int32_t i = 0; i < straenge->Count(); ++i) {
      for (int32_t j = 0; j < straenge->Count();) {
        // A true result means s has already taken over the far end of t, which makes t redundant.
        if (i == j || !verbinde(straenge->At(i), straenge->At(j))) {
          ++j;
          continue;
        }
        straenge->Delete(j, true);
        // Removing an earlier entry shifts s down by one; without the correction, i would point at
        // the strand after it.
        if (j < i) --i;
        entfernt = true;
      }
    }
  }
}

}  // namespace

// An abstand of exactly -1.0 means no spacing is given, and the count follows from the module
// size. Extent 5000 with abstand 1200 gives ceil(4.17) + 1 = 6; without a spacing, a module of
// 1000 and zuschlag 2 give 7.
int KreuzschienenAnzahl(double extent, double abstand, double modulMass, int zuschlag) {
  double n = 0.0;
  if (abstand != -1.0) {
    n = abstand > 0.0 ? std::ceil(extent / abstand) + 1.0 : 2.0;
  } else {
    n = modulMass > 0.0 ? std::trunc(extent / modulMass) + zuschlag : 2.0;
  }
  // Written as a negation so that NaN also becomes 2. Callers divide by the count minus one, so it
  // must not fall below 2; the upper cap is applied before the cast to keep the value within int.
  if (!(n >= 2.0)) n = 2.0;
  return n > kMaxAnzahl ? kMaxAnzahl : static_cast<int>(n);
}

void VerbindeKreuzschienenEnden(TUniversalObject* plan, TUniversalObject* haus) {
  // Half the rafter width is the tolerance for ends that count as meeting: at 80 wide, gaps of up
  // to 40 in Y and in Z are bridged.
  const double halb = GetSparrenbreite(haus) / 2.0;
  VerbindePaare(plan, [halb](TUniversalObject* s, const TUniversalObject* t) {
    const TPoint3D s1 = GetStrangAnfang(s), s2 = GetStrangEnde(s);
    const TPoint3D t1 = GetStrangAnfang(t), t2 = GetStrangEnde(t);
    if (std::fabs(s1.X - t1.X) > 10.0) return false;
    auto trifft = [halb](const TPoint3D& p, const TPoint3D& q) {
      return std::fabs(p.Y - q.Y) <= halb && std::fabs(p.Z - q.Z) <= halb;
    };
    if (trifft(s2, t1)) {
      SetProperty5005(GetSchienenKoords(s), t2);
    } else if (trifft(s1, t2)) {
      SetProperty5002(GetSchienenKoords(s), t1);
    } else {
      return false;
    }
    return true;
  });
}

void VerbindeKreuzschienenFS(TUniversalObject* plan, TUniversalObject* /*haus*/) {
  VerbindePaare(plan, [](TUniversalObject* s, const TUniversalObject* t) {
    const TPoint3D s1 = GetStrangAnfang(s), s2 = GetStrangEnde(s);
    const TPoint3D t1 = GetStrangAnfang(t), t2 = GetStrangEnde(t);
    if (std::fabs(s1.X - t1.X) > 0.1) return false;
    auto trifft = [](const TPoint3D& p, const TPoint3D& q) {
      return std::fabs(p.Y - q.Y) <= 0.1 && std::fabs(p.Z - q.Z) <= 0.1;
    };
    // Besides touching ends, overlaps are joined, which relies on Y falling from start to end. If
    // s runs from 3000 to 1984 and t from 2000 to 1000, t starts inside s, and s then runs from
    // 3000 to 1000.
    if (trifft(s2, t1) || (s2.Y < t1.Y && t1.Y < s1.Y)) {
      SetProperty5005(GetSchienenKoords(s), t2);
    } else if (trifft(s1, t2) || (t2.Y < s1.Y && s1.Y < t1.Y)) {
      SetProperty5002(GetSchienenKoords(s), t1);
    } else {
      return false;
    }
    return true;
  });
}

void ErstelleKreuzschienen(TUniversalObject* plan, TUniversalObject* haus, double abstand) {
  TUniversalObject* holder = GetKreuzschienen(plan);
  const TUniversalObject* schienen = GetSchienen(plan);
  if (!holder) return;
  // Clearing comes before the layout is chosen, so a plan without a matching layout ends up with
  // no cross rails instead of outdated ones.
  LoescheStraenge(holder);
  const TLayout layout = WaehleLayout(plan, haus);
  if (layout == TLayout::Keins || !schienen) return;
  double cosA = 1.0, sinA = 0.0;
  GetNeigungCosSin(plan, haus, cosA, sinA);
  const double G = GetModulMassHorizontal(plan);
  const double H = GetModulMassVertikal(plan);
  const int32_t n = GetAnzahlStraenge(schienen);

  if (layout == TLayout::B) {
    const double x0 = GetStraengeMinX(schienen);
    const double E = std::fabs(GetStraengeMaxX(schienen) - x0);
    const int anzahl = KreuzschienenAnzahl(E, abstand, G, 2);
    // Puts the first and last position 50 from the ends: E = 5000 with 6 cross rails gives a step
    // of 980 and positions from 50 to 4950.
    const double step = (E - 2 * kRand) / (anzahl - 1);
    // An odd last rail has no partner and gets no cross rails.
    for (int32_t i = 0; i + 1 < n; i += 2) {
      LayoutB(plan, holder, GetStrang(schienen, i), GetStrang(schienen, i + 1), x0, kRand, step, anzahl, false,
              abstand, cosA, sinA, H);
    }
    VerbindeKreuzschienenEnden(plan, haus);
  } else if (layout == TLayout::BFirstSolar) {
    TUniversalList* reihen = GetModulStraenge(plan);
    const double x0 = GetModulfeldMinX(reihen);
    const double E = std::fabs(GetModulfeldMaxX(reihen) - x0);
    const double rand = G / 50.0;
    const int anzahl = KreuzschienenAnzahl(E, abstand, G, 2);
    // Only the start is inset here; the last position falls on the far edge of the module field.
    const double step = (E - rand) / (anzahl - 1);
    // Rails are paired with their direct successor, so an inner rail can serve two pairs. The
    // upper cross rail runs 20 past it while the lower one starts on it, and
    // VerbindeKreuzschienenFS joins that overlap.
    for (int32_t i = 0; i + 1 < n; ++i) {
      const TUniversalObject* v = GetStrang(schienen, i);
      if (GetMarkeUnterkante(v)) continue;
      LayoutB(plan, holder, v, GetStrang(schienen, i + 1), x0, rand, step, anzahl, true, abstand, cosA, sinA, H);
    }
    VerbindeKreuzschienenFS(plan, haus);
    VerbindeKreuzschienenEnden(plan, haus);
  } else {
    // Converts the height in Y to a slope length: 4000 at cosA = 0.8 gives 5000.
    const double E = cosA > 0.0 ? std::fabs(GetStraengeMaxY(schienen) - GetStraengeMinY(schienen)) / cosA : 0.0;
    const int anzahl = KreuzschienenAnzahl(E, abstand, H, 1);
    const double step = (E - 2 * kRand) / (anzahl - 1);
    const double Y0 = GetStraengeMaxY(schienen), Z0 = GetStraengeMaxZ(schienen);
    for (int32_t i = 0; i + 1 < n; i += 2) {
      LayoutA(holder, GetStrang(schienen, i), GetStrang(schienen, i + 1), Y0, Z0, step, anzahl, cosA, sinA, G);
    }
    VerbindeKreuzschienen(plan);
  }
}

}  // namespace statics
