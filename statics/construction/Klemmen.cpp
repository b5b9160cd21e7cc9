/*
 * Places clamps along the rail strands from their end points and the module extents. Strands up
 * the slope are measured in the tilted roof plane, strands along the eave directly in X, and a
 * separate layout puts two clamps on each module instead of one in each gap. The results go into
 * the two lists owned by each strand, so the strands must be laid before this runs.
 */
#include "statics/construction/Klemmen.h"

#include <cmath>
#include <string>

#include "objectstore/UniList.h"
#include "platform/Locale.h"
#include "productstore/DBModulList.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

using cad::TPoint3D;

// Half of kClampAbstand: a clamp sits in the middle of the gap.
constexpr double kHalberAbstand = 9.5;
constexpr double kSeitenversatz = 15.0;


// How many module extents fit the length; 0 when the extent is not positive,
// so that a module type without size gives no clamp instead of a division by zero.
int32_t ExtentsInLength(double laenge, double mass) {
  // Written as a negated comparison so that a NaN extent also gives 0.
  if (!(mass > 0.0)) return 0;
  return Ganzzahl(laenge / mass);
}

void ClearIfPresent(TUniversalList* liste) {
  if (liste) liste->Clear();
}

}  // namespace

void ErstelleKlemmen(TUniversalObject* plan, TUniversalObject* haus) {
  const TUniversalObject* modul = GetModultyp(plan);
  if (!modul) return;
  double cosA = 1.0;
  double sinA = 0.0;
  GetNeigungCosSin(plan, haus, cosA, sinA);
  const double h = GetModulMassHorizontal(plan);
  const double v = GetModulMassVertikal(plan);
  WriteCalcLog("Anlegen von Klemmen und Endklemmen für jeden Schienenstrang im Abstand (Modulbreite+ClampAbstand=" +
               WholeNumber(h + kClampAbstand) + ") ");

  // Distances of the two clamps from the module's start, symmetric about its middle. A stored
  // distance of at most 1 in magnitude counts as not given and yields the quarter points: with h =
  // 1000 these are 250 and 750, while a stored 300 gives 300 and 700.
  const double lang = TModulListe::GetKlemmenAbstandLang(modul);
  const double a = std::fabs(lang) <= 1.0 ? 0.25 * h : lang;
  const double b = std::fabs(lang) <= 1.0 ? 0.75 * h : h - lang;
  const bool firstSolar = IsFirstSolarCase(plan, haus);

  TUniversalObject* schienen = GetSchienen(plan);
  const int32_t anzahlStraenge = GetAnzahlStraenge(schienen);
  for (int32_t i = 0; i < anzahlStraenge; ++i) {
    TUniversalObject* strang = schienen->Children()->At(i);
    TUniversalList* klemmen = GetClampKoords(strang);
    TUniversalList* endklemmen = GetEndClampKoords(strang);
    // Cleared before the check below, so a strand that has only one of the lists still loses its
    // old clamps.
    ClearIfPresent(klemmen);
    ClearIfPresent(endklemmen);
    if (!klemmen || !endklemmen) continue;
    const TPoint3D p1 = GetStrangAnfang(strang);
    const TPoint3D p2 = GetStrangEnde(strang);

    // Equal X means the strand runs up the slope, with p1 as its upper end. Y differences are plan
    // lengths: dividing by cosA gives the true length for the log, and the count compares plan
    // length with the plan extent of a module.
    if (p1.X == p2.X) {
      // Up the slope.
      const double laenge = (p1.Y - p2.Y) / cosA;
      const int32_t n = ExtentsInLength(p1.Y - p2.Y, v * cosA);
      WriteCalcLog("Anzahl der Modulklemmen = Schienenlänge / Modulbreite - 1 = " + WholeNumber(laenge) + " / " +
                   WholeNumber(v) + " - 1 = " + std::to_string(static_cast<int64_t>(n) - 1));
      // n modules have n - 1 gaps, so a single module gets end clamps only. For v = 1000 and n = 3
      // the clamps lie 1028.5 and 2047.5 down the slope, then split into Y and Z by cosA and sinA.
      for (int32_t l = 1; l <= n - 1; ++l) {
        const double t = kHalberAbstand + (v + kClampAbstand) * l;
        TModuleClampKoords::AddClampKoord(*klemmen, {p1.X - kSeitenversatz, p1.Y - t * cosA, p1.Z - t * sinA});
      }
      TModuleEndClampKoords::AddEndClampKoord(
          *endklemmen, {p1.X, p1.Y - kHalberAbstand * cosA, p1.Z - kHalberAbstand * sinA}, kEndklemmeOben);
      TModuleEndClampKoords::AddEndClampKoord(
          *endklemmen, {p2.X, p2.Y + kHalberAbstand * cosA, p2.Z + kHalberAbstand * sinA}, kEndklemmeUnten);
      continue;
    }

    // Along the eave.
    const int32_t n = ExtentsInLength(p2.X - p1.X, h);
    if (firstSolar) {
      // Starts at 0 because modules are counted here, not gaps. With h = 1000 and quarter points
      // the first two modules get clamps at 250, 750, 1269 and 1769. Strands marked as upper or
      // lower edge take them as end clamps.
      for (int32_t t = 0; t <= n - 1; ++t) {
        for (const double quer : {a, b}) {
          const TPoint3D punkt{p1.X + quer + (h + kClampAbstand) * t, p1.Y, p1.Z};
          if (GetMarkeOberkante(strang)) {
            TModuleEndClampKoords::AddEndClampKoord(*endklemmen, punkt, kEndklemmeOben);
          } else if (GetMarkeUnterkante(strang)) {
            TModuleEndClampKoords::AddEndClampKoord(*endklemmen, punkt, kEndklemmeUnten);
          } else {
            TModuleClampKoords::AddClampKoord(*klemmen, punkt);
          }
        }
      }
      continue;
    }
    WriteCalcLog("Anzahl der Modulklemmen = Schienenlänge / Modulbreite - 1 = " + WholeNumber(p2.X - p1.X) + " / " +
                 WholeNumber(h) + " - 1 = " + std::to_string(static_cast<int64_t>(n) - 1));
    for (int32_t o = 1; o <= n - 1; ++o) {
      TModuleClampKoords::AddClampKoord(*klemmen, {p1.X + kHalberAbstand + (h + kClampAbstand) * o, p1.Y, p1.Z});
    }
    TModuleEndClampKoords::AddEndClampKoord(*endklemmen, {p1.X + kHalberAbstand, p1.Y, p1.Z}, kEndklemmeAnfang);
    TModuleEndClampKoords::AddEndClampKoord(*endklemmen, {p2.X - kHalberAbstand, p2.Y, p2.Z}, kEndklemmeEnde);
  }
  WriteCalcLog("");
}

}  // namespace statics
