/*
 * Fills the fastener lists of the rail or cross-rail strands with the points where a strand meets
 * the roof members, or with evenly spread points. Waehle turns the orientations, the clamping side
 * and the house's substructure into one choice of strands and members. ErstelleBefestiger applies
 * that choice to every strand of the chosen kind, reading the strand's two ends, so the strands
 * must be in place before it runs. Rafter and purlin positions come from the house geometry and
 * are then cut to the strand.
 */
#include "statics/construction/pendix/PendixBefestiger.h"

#include <cmath>
#include <string>

#include "objectstore/UniList.h"
#include "statics/model/CallBudget.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

using cad::TPoint3D;

namespace {

enum class TTraeger { Keine, Sparren, SparrenOhneWalm, Pfetten, Gleichmaessig };
enum class TSpur { Keine, Schiene, Kreuzschiene };

// kreuz picks the strands that are filled, traeger the generator; spur only decides the log line.
// The default value means that no list is touched.
struct TWahl {
  bool kreuz = false;
  TTraeger traeger = TTraeger::Keine;
  TSpur spur = TSpur::Keine;
};

TWahl Waehle(const TUniversalObject* plan, const TUniversalObject* haus) {
  const int o = GetModulausrichtung(plan);
  int r = GetSchienenausrichtung(plan);
  const bool kurz = ClampedOnShortSide(plan);
  const bool holz = GetUnterkonstruktion(haus) == 2;
  const int b = GetBefestigungsart(haus);
  if (o == 1) {
    // With o at 1 every other direction counts as 1, whereas with o at 0 a direction besides 0 and
    // 1 yields no fasteners.
    if (r != 0) r = 1;
    if (r == 0) {
      if (kurz) return {false, TTraeger::Sparren, TSpur::Schiene};
      if (holz) return {true, TTraeger::SparrenOhneWalm, TSpur::Kreuzschiene};
      return {false, TTraeger::Pfetten, TSpur::Schiene};
    }
    if (holz && IsFirstSolarCase(plan, haus)) return {true, TTraeger::Pfetten, TSpur::Keine};
    return {false, TTraeger::Pfetten, TSpur::Schiene};
  }
  if (o != 0) return {};
  if (r == 1) {
    if (!kurz && holz) return {true, TTraeger::Pfetten, TSpur::Kreuzschiene};
    return {false, TTraeger::Pfetten, TSpur::Schiene};
  }
  if (r != 0) return {};
  // Tested before the short side, so fastening base 2 puts even spacing on the rails even with
  // short-side clamping.
  if (holz && b == 2) return {false, TTraeger::Gleichmaessig, TSpur::Keine};
  if (holz && kurz) return {true, TTraeger::SparrenOhneWalm, TSpur::Kreuzschiene};
  return {false, TTraeger::Sparren, TSpur::Schiene};
}

// Tries n + 1 rafters at x0 + i · s and keeps those strictly between the ends, so p1 must have the
// smaller X. Length 10000, overhang 500 and rest 100 put the first at -5400.
void Sparren(TUniversalObject* haus, TUniversalList& liste, const TPoint3D& p1, const TPoint3D& p2, bool walm) {
  const double rest = GetSparrenRestmass(haus);
  double x0 = -(GetGebaeudelaenge(haus) / 2.0 + GetOrtsueberhang(haus)) + rest;
  if (walm && GetDachform(haus) == 5) x0 = -(GetGebaeudebreite(haus) / 2.0 + GetTraufueberhang(haus)) + rest;
  const double s = GetSparrenabstand(haus);
  const int32_t n = GetAnzahlSparren(haus);
  for (int64_t i = 0; i <= n; ++i) {
    CheckCallBudget();
    const double x = x0 + i * s;
    if (p1.X < x && x < p2.X) THakenKoords::AddHakenKoord(liste, {x, p1.Y, p1.Z});
  }
}

// Steps down the slope: at 30 degrees and spacing 1000, y shrinks by 866 and z by 500 per purlin.
// Height comes from the roof, not from the strand, and p1 must have the larger Y.
void Pfetten(const TUniversalObject* haus, TUniversalList& liste, const TPoint3D& p1, const TPoint3D& p2) {
  const double a = GetTraufwinkel(haus) * M_PI / 180.0;
  const double s = GetPfettenabstand(haus);
  const int form = GetDachform(haus);
  const int32_t n = GetAnzahlPfetten(haus);
  for (int64_t i = 0; i <= n; ++i) {
    CheckCallBudget();
    double y = 0.0, z = GetGebaeudehoehe(haus);
    if (form == 1 || form == 2) {
      y = GetGebaeudebreite(haus) / 2.0 - i * s * std::cos(a);
      z -= i * s * std::sin(a);
    } else if (form == 3) {
      y = -i * s * std::cos(a);
      z -= i * s * std::sin(a);
    }
    if (p2.Y < y && y < p1.Y) THakenKoords::AddHakenKoord(liste, {p1.X, y, z});
  }
}

void Gleichmaessig(const TUniversalObject* haus, TUniversalList& liste, const TPoint3D& p1, double laenge,
                   double abstand) {
  const double t = abstand == 0.0 ? GetLattenabstand(haus) : abstand;
  int64_t n = 2;
  double e = 0.0;
  // Without a positive spacing one fastener goes to each end.
  if (t > 0.0) {
    // Far more positions than a rail can carry means the spacing is not meant.
    const double k1 = std::ceil(laenge / t) + 1.0, k2 = std::ceil((laenge - 200.0) / t) + 1.0;
    const double k = k1 > k2 ? k2 : k1;
    // Where giving up 200 of length saves a position, the row is inset instead. Length 2050 at
    // spacing 1000 needs 4 positions, the shortened one 3; e becomes 25 and they lie at 25, 1025
    // and 2025.
    if (k1 > k2) e = std::ceil((laenge - t * (k2 - 1.0)) / 2.0);
    // Limited before the conversion, so a huge quotient cannot overflow; at least 2 keeps n - 1
    // from being zero.
    n = k > 100000.0 ? 100000 : (k < 2.0 ? 2 : static_cast<int64_t>(k));
  }
  for (int64_t j = 0; j < n; ++j) {
    const double x = p1.X + e + j * (laenge - 2.0 * e) / static_cast<double>(n - 1);
    THakenKoords::AddHakenKoord(liste, {x, p1.Y, p1.Z});
  }
}

}  // namespace

void ErstelleBefestiger(TUniversalObject* plan, TUniversalObject* haus, double abstand) {
  WriteCalcLog("Anlegen von Befestigern für jeden Schienenstrang bei Überschneidung mit der Dachkonstruktion");
  const TWahl wahl = Waehle(plan, haus);
  if (wahl.traeger != TTraeger::Keine) {
    const TUniversalObject* holder = wahl.kreuz ? GetKreuzschienen(plan) : GetSchienen(plan);
    const int32_t anzahl = GetAnzahlStraenge(holder);
    for (int32_t i = 0; i < anzahl; ++i) {
      TUniversalObject* strang = GetStrang(holder, i);
      TUniversalList* liste = GetHakenKoords(strang);
      if (!liste) continue;
      // Emptied first, so a repeated run does not add to the old positions.
      liste->Clear();
      const TPoint3D p1 = GetStrangAnfang(strang), p2 = GetStrangEnde(strang);
      switch (wahl.traeger) {
        case TTraeger::Sparren: Sparren(haus, *liste, p1, p2, true); break;
        case TTraeger::SparrenOhneWalm: Sparren(haus, *liste, p1, p2, false); break;
        case TTraeger::Pfetten: Pfetten(haus, *liste, p1, p2); break;
        case TTraeger::Gleichmaessig: Gleichmaessig(haus, *liste, p1, GetStranglaenge(strang), abstand); break;
        case TTraeger::Keine: break;
      }
      if (wahl.spur != TSpur::Keine) {
        WriteCalcLog(std::string(wahl.spur == TSpur::Kreuzschiene ? "XSchienenstrang " : "Schienenstrang ") +
                     std::to_string(i + 1) + ": " + std::to_string(liste->Count()) + " Befestiger");
      }
    }
  }
  WriteCalcLog("");
}

}  // namespace statics
