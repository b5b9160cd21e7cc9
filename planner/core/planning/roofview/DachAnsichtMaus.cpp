/*
 * Holds the decisions behind the mouse handling of the roof view, working on plan data and plain
 * values without drawing anything. Placing a field runs from Start, which takes over the size and
 * begins waiting, through GegenEcke for the preview to Platziere or Abbrechen, all sharing
 * InsertState and PendingSize. Picks are reduced to one result: modules, an obstacle or something
 * else. Hints are built from the tag and position of the object under the cursor, with the
 * object's name as the fallback.
 */
#include "planner/core/planning/roofview/DachAnsichtMaus.h"

#include <algorithm>
#include <cmath>

#include "languages/LangList.h"
#include "objectstore/UniList.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ToteBereiche.h"

namespace planner::planning {

using cad::TPoint3D;

namespace {

// Text ids of the hints.
constexpr int32_t kTextPVModul = 1000071;
constexpr int32_t kTextSchiene = 1000058;
constexpr int32_t kTextKreuzschiene = 1000083;
constexpr int32_t kTextAbstandLinks = 112114;
constexpr int32_t kTextAbstandRechts = 112115;
constexpr int32_t kTextAbstandOben = 112116;
constexpr int32_t kTextAbstandUnten = 112117;

// The field being placed is by convention the last one in the list. The result is null for a
// missing plan, a missing list or an empty one.
TUniversalObject* NeuestesFeld(TUniversalObject* plan) {
  TUniversalList* felder = plan ? GetModulFelder(plan) : nullptr;
  if (!felder || felder->Count() == 0) return nullptr;
  return GetModulfeldEcken(felder->At(felder->Count() - 1));
}

}  // namespace

// ---- Placing a module field ---------------------------------------------------------------

bool TModulfeldPlatzierung::Start(TUniversalObject* plan, double flaechenNeigungGrad) {
  const TUniversalObject* ecken = NeuestesFeld(plan);
  if (!ecken) return false;
  const TPoint3D p2 = statics::GetKoordP2(ecken);
  const double a = statics::Bogenmass(flaechenNeigungGrad);
  // P2 holds width and height as if the field lay flat; the height is tilted into the face. 1000 x
  // 2000 at 30 degrees becomes (1000, 1732, 1000).
  PendingSize = {p2.X, std::cos(a) * p2.Y, std::sin(a) * p2.Y};
  // Set last, so a failed start leaves an earlier state and size untouched.
  InsertState = kInsertWaiting;
  return true;
}

TPoint3D TModulfeldPlatzierung::GegenEcke(const TPoint3D& p, int32_t skala) const {
  const double s = skala > 0 ? skala : 1;
  // The second corner lies to the right and down the slope; abs makes that hold whatever sign the
  // stored height has. Size (1000, 1732, 1000) at a scale of 100 takes (20, 50, 30) to (30, 32.68,
  // 20). A scale of zero or less counts as 1.
  return {p.X + PendingSize.X / s, p.Y - std::abs(PendingSize.Y) / s, p.Z - std::abs(PendingSize.Z) / s};
}

bool TModulfeldPlatzierung::Platziere(TUniversalObject* plan, const TUniversalObject* haus, const TPoint3D& p,
                                      int32_t skala) {
  if (InsertState != kInsertWaiting) return false;
  TUniversalObject* ecken = NeuestesFeld(plan);
  // The state changes before the field is checked, so a field that has disappeared cannot keep the
  // view waiting for clicks.
  InsertState = kInsertPlaced;
  if (!ecken) return false;
  const double s = skala > 0 ? skala : 1;
  TPoint3D p1{s * p.X, s * p.Y, s * p.Z};
  // The same corner as in GegenEcke, but in model units: the clicked point is scaled up and the
  // size, already in model units, is not divided.
  TPoint3D p2{s * p.X + PendingSize.X, s * p.Y - std::abs(PendingSize.Y), s * p.Z - std::abs(PendingSize.Z)};
  ErsetzeEckenAusserhalb(haus, p1, p2);
  statics::SetProperty5002(ecken, p1);
  statics::SetProperty5005(ecken, p2);
  return true;
}

bool TModulfeldPlatzierung::Abbrechen() {
  const bool lief = InsertState == kInsertWaiting;
  // Goes back to idle from any state; the result tells whether a placement was really waiting.
  InsertState = kInsertIdle;
  return lief;
}

void ErsetzeEckenAusserhalb(const TUniversalObject* haus, TPoint3D& p1, TPoint3D& p2) {
  // Each corner is judged by itself. If one is outside, it alone is replaced and the other stays,
  // so the field then no longer has the size it was started with.
  const bool p1Auf = statics::IstPunktAufDachflaeche(haus, p1, 0.0);
  const bool p2Auf = statics::IstPunktAufDachflaeche(haus, p2, 0.0);
  if (p1Auf && p2Auf) return;
  const statics::TDachpunkte u = statics::Dachumriss(haus);
  TPoint3D oben;
  TPoint3D unten;
  switch (statics::GetDachform(haus)) {
    case statics::kDachformPultdach:
    case statics::kDachformSatteldach:
      oben = u[3];
      unten = u[1];
      break;
    case statics::kDachformTrogdach:
      oben = u[4];
      unten = u[2];
      break;
    case statics::kDachformWalmdach:
      // X comes from one outline point and Y and Z from another, so the replacement is a combined
      // corner and need not be an outline point itself.
      oben = {u[0].X, u[3].Y, u[3].Z};
      unten = u[1];
      break;
    case statics::kDachformWalmflaeche:
      oben = {u[4].X, u[3].Y, u[3].Z};
      unten = u[0];
      break;
    default:
      break;
  }
  if (!p1Auf) p1 = oben;
  if (!p2Auf) p2 = unten;
}

// ---- Picking ------------------------------------------------------------------------------

TUniversalObject* GetModulNachNummer(TUniversalObject* plan, int32_t nummer) {
  TUniversalList* reihen = plan ? statics::GetModulStraenge(plan) : nullptr;
  if (!reihen || nummer < 0) return nullptr;
  for (int32_t r = 0; r < reihen->Count(); ++r) {
    TUniversalList* reihe = reihen->At(r)->Children();
    // Rows are counted through as one sequence: with rows of 3 and 5 modules, number 3 is the
    // first module of the second row. A number past the last row ends in null.
    const int32_t n = reihe ? reihe->Count() : 0;
    if (nummer < n) return reihe->At(nummer);
    nummer -= n;
  }
  return nullptr;
}

TPickErgebnis WertePickAus(const std::vector<TGepicktesObjekt>& picks, TUniversalObject* plan) {
  TPickErgebnis e;
  if (picks.empty()) return e;
  const TGepicktesObjekt* entscheidend = nullptr;
  // The first module wins over everything else; without a module the last object decides.
  // Obstacle, module, chain counts as modules; chain, obstacle counts as the obstacle.
  for (const TGepicktesObjekt& p : picks) {
    entscheidend = &p;
    if (p.Tag == kTagPanel) break;
  }
  switch (entscheidend->Tag) {
    case kTagPanel: {
      e.Ergebnis = TPickErgebnis::Module;
      for (const TGepicktesObjekt& p : picks) {
        if (p.Tag == kTagPanel) e.Selection.push_back(p.Index);
      }
      // unique removes only neighbouring repeats, so the sort must come first: 5, 2, 5 becomes 2,
      // 5.
      std::sort(e.Selection.begin(), e.Selection.end());
      e.Selection.erase(std::unique(e.Selection.begin(), e.Selection.end()), e.Selection.end());
      const TUniversalObject* modul = GetModulNachNummer(plan, picks.back().Index);
      e.ContainsDeleted = modul && statics::GetProperty5066(modul);
      break;
    }
    case kTagToterBereich:
      e.Ergebnis = TPickErgebnis::ToterBereich;
      e.ToterBereichIndex = entscheidend->Index;
      break;
    default:
      e.Ergebnis = TPickErgebnis::Anderes;
      break;
  }
  return e;
}

bool ToterBereichMenueErlaubt(uint8_t insertState, uint8_t toterBereichState, int32_t index, int32_t anzahl) {
  // The index test also rejects -1, which stands for no picked area, and an empty list.
  return insertState != kInsertWaiting && toterBereichState != kToterBereichPlacing && index >= 0 && index < anzahl;
}

// ---- Hints --------------------------------------------------------------------------------

std::string ToterBereichHinweis(const TUniversalObject* bereich, double flaechenNeigungGrad) {
  static const char* const kArten[] = {"", "Benutzerdefiniert", "Gaube", "Dachfenster", "Schornstein"};
  const int32_t art = statics::GetProperty5022(bereich);
  const TPoint3D p1 = statics::GetProperty5002(bereich);
  const TPoint3D p2 = statics::GetProperty5005(bereich);
  const char sep = platform::CurrentLocale().decimalSeparator;
  const double breite = p2.X - p1.X;
  // Length along the slope from the difference in Y: 750 at 60 degrees is 750 / 0.5 = 1500. P1
  // must be the upper corner for a positive result.
  const double hoehe = (p1.Y - p2.Y) / std::cos(statics::Bogenmass(flaechenNeigungGrad));
  return std::string("Hindernis: ") + (art >= 0 && art <= 4 ? kArten[art] : "") +
         " (Breite: " + platform::FloatToStrFixed(breite, sep, 4, 2) +
         " mm / Höhe: " + platform::FloatToStrFixed(hoehe, sep, 4, 2) + " mm)";
}

std::string DachAnsichtHinweis(const languages::TLangList& texte, int32_t tag, int32_t index, const std::string& name,
                               TUniversalObject* plan, double flaechenNeigungGrad) {
  switch (tag) {
    case kTagPanel: {
      const TUniversalObject* typ = statics::GetModultyp(plan);
      return texte.GetText(kTextPVModul) + " / Typ: " + (typ ? TModulListe::GetHersteller(typ) : "") + ", " +
             (typ ? TModulListe::GetModell(typ) : "");
    }
    case kTagRail: {
      // The group's first child is its default entity group.
      const TUniversalObject* schienen = plan ? statics::GetSchienen(plan) : nullptr;
      // Position 0 is that default group, so position 3 means strand 2. Positions outside the list
      // leave the overhang at 0.
      const bool gibtEs = index >= 1 && index - 1 < statics::GetAnzahlStraenge(schienen);
      const TUniversalObject* strang = gibtEs ? statics::GetStrang(schienen, index - 1) : nullptr;
      // The longer of the two ends counts: 120 and 180 show 180.
      const double kragarm =
          strang ? std::max(statics::GetUeberstandAnfang(strang), statics::GetUeberstandEnde(strang)) : 0.0;
      return texte.GetText(kTextSchiene) + " / max. Kragarm: " +
             platform::FloatToStrGeneral(kragarm, platform::CurrentLocale().decimalSeparator) + " mm";
    }
    case kTagToterBereich: {
      const TUniversalList* liste = plan ? statics::GetToteBereiche(plan) : nullptr;
      // The drawing may hold more areas than the list; such a position falls back to the object's
      // name.
      if (!liste || index < 0 || index >= liste->Count()) return name;
      return ToterBereichHinweis(liste->At(index), flaechenNeigungGrad);
    }
    case kTagXRail:
      return texte.GetText(kTextKreuzschiene);
    case kTagModulabstandLinks:
      return texte.GetText(kTextAbstandLinks);
    case kTagModulabstandRechts:
      return texte.GetText(kTextAbstandRechts);
    case kTagModulabstandOben:
      return texte.GetText(kTextAbstandOben);
    case kTagModulabstandUnten:
      return texte.GetText(kTextAbstandUnten);
    default:
      // Tags without a case of their own, such as those of the field length and width chains, show
      // the name of the drawn object.
      return name;
  }
}

}  // namespace planner::planning
