/*
 * Works out where a new module field lies or how large it is, and tests whether the planned
 * orientation can be used. VollesDachFeld turns one margin into two opposite corners on the roof
 * face, while the two size functions turn columns and rows into an extent that the caller still
 * has to position. The functions share no state; they read plan and house through the statics
 * getters. The two checks speak through the message sink, and CheckModulausrichtung alone also
 * writes to the plan.
 */
#include "planner/core/planning/FeldPlatzierung.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "languages/LangList.h"
#include "objectstore/UniObject.h"
#include "planner/core/common/MessageSink.h"
#include "platform/NumberFormat.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::planning {

FeldEcken VollesDachFeld(const TUniversalObject* plan, const TUniversalObject* haus, double r,
                         const QuarnMindestabstaende& minima, MessageSink& sink, const languages::TLangList& texte) {
  const statics::TNeigung n = statics::GetNeigungKomponenten(plan, haus);
  double s = r;
  bool erweitert = false;
  // One value serves both sides, so the larger minimum wins: a margin of 200 with minima 150 left
  // and 300 right becomes 300 on both sides. The vertical margin d below is raised on its own in
  // the same way, and one message covers both.
  if (s < minima.links || s < minima.rechts) {
    s = std::max(minima.links, minima.rechts);
    erweitert = true;
  }
  double d = r;
  if (std::max(minima.oben, minima.unten) > r) {
    d = std::max(minima.oben, minima.unten);
    erweitert = true;
  }
  if (erweitert) {
    sink.ShowMessage({platform::DialogType::Information, kButtonsOK, texte.GetText(kTextRandZuKlein),
                      texte.GetText(kTextRandErweitert)});
  }
  // The vertical margin is measured along the slope, so it is split into its horizontal part m and
  // its rise l. At 30 degrees a margin of 1000 gives m = 866 and l = 500.
  const double m = d * n.Cos, l = d * n.Sin;
  const double L = statics::GetGebaeudelaenge(haus), B = statics::GetGebaeudebreite(haus);
  const double H = statics::GetGebaeudehoehe(haus);
  const double Uo = statics::GetOrtsueberhang(haus), Uf = statics::GetFirstueberhang(haus);
  const double Ut = statics::GetTraufueberhang(haus);
  FeldEcken e;
  switch (statics::GetDachform(haus)) {
    case 1:
      // X is symmetric about the middle of the house: with L = 10000, Uo = 300 and s = 500 it runs
      // from -4800 to 4800. In this case Y spans the full depth B plus both overhangs.
      e.p1 = {s - (2 * Uo + L) / 2, B / 2 + Uf - m, Uf * n.Sin + H - l};
      e.p2 = {(2 * Uo + L) / 2 - s, m - B / 2 - Ut, 0};
      break;
    case 2:
      e.p1 = {s - (2 * Uo + L) / 2, (2 * Ut + B) / 2 - m, Ut * n.Sin + H - l};
      e.p2 = {(2 * Uo + L) / 2 - s, 0, 0};
      break;
    case 3:
    case 4:
      // These faces start at y = 0 and cover half the depth. With B = 8000, Ut = 500 and m = 400,
      // Y runs from -400 to -4100.
      e.p1 = {s - (2 * Uo + L) / 2, -m, H - l};
      e.p2 = {(2 * Uo + L) / 2 - s, m - (2 * Ut + B) / 2, 0};
      break;
    case 5: {
      // The hip end face: its ridge point lies where the main faces meet.
      const double tanT = std::tan(statics::GetTraufwinkel(haus) * std::numbers::pi / 180);
      const double tanG = std::tan(statics::GetGiebelwinkel(haus) * std::numbers::pi / 180);
      // Horizontal distance the hip face needs to reach the height the main faces have after B /
      // 2. With equal angles and B = 8000 it is 4000; a flat hip angle gives 0 instead of a
      // division by zero.
      const double y = tanG != 0 ? tanT * (B / 2) / tanG : 0;
      e.p1 = {s - (2 * Ut + B) / 2, y - L / 2 - m, H - l};
      e.p2 = {(2 * Ut + B) / 2 - s, m - L / 2 - Ut, 0};
      break;
    }
    default: break;
  }
  return e;
}

FeldGroesse FeldAusSpaltenZeilen(const TUniversalObject* plan, int c, int n) {
  const double mh = statics::GetModulMassHorizontal(plan), mv = statics::GetModulMassVertikal(plan);
  switch (statics::GetModulausrichtung(plan)) {
    // c modules have c - 1 gaps of 19, and the extra 50 goes along the eave here but up the slope
    // for orientation 1. Modules of 1000 x 1600 in 3 columns and 2 rows give 3088 x 3219.
    case 0: return {mh * c + 19.0 * (c - 1) + 50, mv * n + 19.0 * (n - 1)};
    case 1: return {mh * c + 19.0 * (c - 1), mv * n + 19.0 * (n - 1) + 50};
    default: return {};
  }
}

FeldGroesse VornFeldAusSpaltenZeilen(const TUniversalObject* plan, const TUniversalObject* haus, int c, int n) {
  const double mh = statics::GetModulMassHorizontal(plan), mv = statics::GetModulMassVertikal(plan);
  // Written as a negated comparison so that NaN is turned away as well as zero and negative sizes;
  // the result is then an empty field.
  if (!(mh > 0) || !(mv > 0)) return {};
  const statics::TModulRaster raster = statics::GetModulRaster(plan);
  // The gap between two modules is the pitch less the module's extent along
  // the eave (in either orientation), so the layout finds the c columns again.
  const double laenge = 2 * (raster.Rand - mh) + 10 + mh * c + (raster.Innen - mh) * (c - 1);
  const double hoehe =
      platform::RoundHalfEven(statics::GetLattenbreite(haus) / 2 + 100 + mv * n + 60.0 * (n - 1) + 300) + 10;
  return {laenge, hoehe};
}

bool CheckModulausrichtung(TUniversalObject* plan, MessageSink& sink) {
  const TUniversalObject* modul = statics::GetModultyp(plan);
  const int ausrichtung = statics::GetModulausrichtung(plan);
  const bool vertikal = !modul || TModulListe::GetVertikalAusrichtbar(modul);
  const bool horizontal = !modul || TModulListe::GetHorizontalAusrichtbar(modul);
  // Only 0 and 1 can be refused, and without a module both pass. On refusal the plan is changed
  // after the message, so a caller that gets false must read the orientation again.
  if ((ausrichtung != 0 || vertikal) && (ausrichtung != 1 || horizontal)) return true;
  sink.ShowMessage({platform::DialogType::Error, kButtonsOK, "Modulausrichtung unzulässig",
                    "Die gewählte Modulausrichtung ist für das gewählte Modul unzulässig und wird automatisch "
                    "angepasst."});
  statics::SetModulausrichtung(plan, ausrichtung == 0 ? 1 : 0);
  return false;
}

bool QuerMontageErlaubt(const TUniversalObject* haus, MessageSink& sink, const languages::TLangList& texte) {
  if (statics::GetLattenabstand(haus) <= kMaxLattenabstandQuer) return true;
  sink.ShowMessage({platform::DialogType::Error, kButtonsOK, texte.GetText(kTextLattenabstand),
                    texte.GetText(kTextLattenabstandQuer)});
  return false;
}

}  // namespace planner::planning
