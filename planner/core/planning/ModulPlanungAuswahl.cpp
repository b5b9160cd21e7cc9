// The module planning page's module command (Vorn step, module dialog, new
// field or module only), the re-plan after modules were moved, and picking
// remembered modules again after a redraw.

#include <algorithm>
#include <cmath>

#include "languages/LangList.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/planning/FeldPlatzierung.h"
#include "planner/core/planning/ModulPlanung.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::planning {

namespace {

// This is an absolute limit per coordinate. It absorbs rounding between two layouts and is no
// snapping distance, so a module that really moved no longer matches.
constexpr double kDeckungGleich = 1e-10;
// The margin editor starts far above any roof: the dialog clamps it to its maximum.
constexpr double kRandStartM = 5000;

// Tests each axis on its own, the limit included: an X difference of 5e-11 still counts as equal,
// 2e-10 does not.
bool Gleich(const cad::TPoint3D& a, const cad::TPoint3D& b) {
  return std::abs(a.X - b.X) <= kDeckungGleich && std::abs(a.Y - b.Y) <= kDeckungGleich &&
         std::abs(a.Z - b.Z) <= kDeckungGleich;
}

// Calls f(module) for every module of the rows in numbering order.
template <typename F>
void FuerAlleModule(TUniversalObject* plan, F&& f) {
  // Numbers start at 0 and run on across the rows. Deleted modules count too, and a row without
  // children uses up no number: rows with 3, no and 2 modules give 0 to 2 and 3 to 4. Collecting
  // and finding both walk this way, so their numbers agree.
  const TUniversalList* reihen = statics::GetModulStraenge(plan);
  if (!reihen) return;
  int32_t nummer = 0;
  for (int32_t r = 0; r < reihen->Count(); ++r) {
    const TUniversalList* reihe = reihen->At(r)->Children();
    if (!reihe) continue;
    for (int32_t i = 0; i < reihe->Count(); ++i) {
      // A false from f ends the whole walk, not just this row.
      if (!f(reihe->At(i), nummer++)) return;
    }
  }
}

}  // namespace

// Copies of the result share one holder, so the pointer stays valid until the last of them goes.
// The old holder is released first, so never pass in this result's own Modul(). Null just clears
// the choice.
void ModulDialogErgebnis::SetzeModul(const TUniversalObject* katalogModul) {
  halter_.reset();
  modul_ = nullptr;
  if (!katalogModul) return;
  halter_ = std::make_shared<TUniversalList>();
  TUniversalObject* kopie = halter_->Add(nullptr, katalogModul->Key, katalogModul->Name);
  kopie->Assign(katalogModul, true, true, 0);
  modul_ = kopie;
}

ModulDialogVorgaben ModulPlanungPresenter::ModulDialogVorbelegen() const {
  const TUniversalObject* plan = k_.plan;
  ModulDialogVorgaben v;
  v.kragarmeVerlaengern = {statics::GetUnterkonstruktion(k_.haus) == 2, statics::GetProperty10122(plan)};
  // Margins from both sides may at most meet in the middle of the shorter side: 12000 by 8000 mm
  // gives 8000 / 2 / 1000 = 4 m.
  v.randMaxM = std::min(statics::GetGebaeudelaenge(k_.haus), statics::GetGebaeudebreite(k_.haus)) / 2 / 1000;
  v.randM = std::min(kRandStartM, v.randMaxM);
  const double seite = k_.dachflaechenSeiteM ? k_.dachflaechenSeiteM() : 0;
  const double flaeche = k_.dachflaecheM2 ? k_.dachflaecheM2() : 0;
  v.breiteMaxM = seite;
  // Area divided by the lower edge gives the length limit: 60 m2 over 10 m allows 6 m. An unknown
  // edge gives 0 instead of a division by zero.
  v.laengeMaxM = seite > 0 ? flaeche / seite : 0;
  v.laengeM = 1;
  v.breiteM = 1;
  v.mindestAbstand.enabled = k_.linie == 1;
  if (k_.linie == 1) v.mindestAbstand.checked = GetMindestabstandBeachten(plan);
  v.teleskop.enabled = k_.linie == 0;
  if (k_.linie == 0) v.teleskop.checked = statics::GetAuswahlJeBasisschiene(plan);
  const TUniversalObject* modul = statics::GetModultyp(plan);
  // With no module planned yet, the lines other than Vorn leave this box enabled and without a
  // preset.
  if (k_.linie == 2) {
    v.klemmungKurzeSeite.enabled = false;
  } else if (modul) {
    v.klemmungKurzeSeite.enabled = TModulListe::GetShortSide(modul);
    if (v.klemmungKurzeSeite.enabled) {
      if (k_.linie == 1 && statics::GetModulausrichtung(plan) == 0) {
        // On Quarn, portrait modules get the box locked and unticked, whatever the planning object
        // has stored.
        v.klemmungKurzeSeite = {false, false};
      } else {
        v.klemmungKurzeSeite.checked = statics::GetKlemmungKurzeSeite(plan);
      }
    }
  }
  return v;
}

void ModulPlanungPresenter::ModulAuswahl(ModulDialog& dialog) {
  TUniversalObject* plan = k_.plan;
  // Runs before the presets are computed, so they already reflect whatever this step changed in
  // the planning.
  if (k_.linie == 2 && k_.vornSchritt) k_.vornSchritt();
  const ModulDialogErgebnis e = dialog.Zeigen(ModulDialogVorbelegen());
  if (e.ergebnis == kModulDialogNurModul) {
    ModulUebernehmen(e.Modul());
    return;
  }
  if (e.ergebnis != kModulDialogOK) return;

  // Taken before the undo description is written, so a Quarn step that
  // cannot run leaves the planning exactly as it was.
  TUndoList unveraendert(1);
  unveraendert.Push(plan);
  // The snapshot precedes the writes below, so one undo takes back the dialog's options and module
  // together with the field.
  MerkeFuerUndo(kTextUndoModuleEinfuegen);
  statics::SetFlag10122(plan, e.kragarmeVerlaengern);
  SetMindestabstandBeachten(plan, e.mindestAbstand);
  statics::SetAuswahlJeBasisschiene(plan, e.teleskop);
  statics::SetKlemmungKurzeSeite(plan, e.klemmungKurzeSeite);
  if (e.Modul()) SetModultyp(plan, e.Modul());

  // Stays at its defaults unless the Quarn step ran and the minimum distance box is ticked. The
  // step runs even with the box unticked; its margins are then dropped.
  QuarnMindestabstaende minima;
  if (k_.linie == 1 && k_.quarnFeldSchritt) {
    QuarnMindestabstaende abstaende;
    if (!k_.quarnFeldSchritt(abstaende)) {
      // Both snapshots are used up here: the undo step is discarded, then the private one puts
      // back the options, module and description written above.
      undo_.DropLast();
      unveraendert.Pop(plan);
      RefreshPlanung();
      return;
    }
    if (e.mindestAbstand) minima = abstaende;
  }
  // Read from the planning, not the dialog, so a module planned earlier is also checked when the
  // dialog returned none.
  const TUniversalObject* modul = statics::GetModultyp(plan);
  // Only the field is refused: the options and module already written stay, and so does their undo
  // step.
  if (k_.linie == 2 && modul && TModulListe::GetIsFramed(modul)) {
    if (k_.meldungen) {
      k_.meldungen->ShowMessage({platform::DialogType::Error, kButtonsOK, Text(kTextModulauswahlUnzulaessig),
                                 Text(kTextNurUngerahmteModule)});
    }
    RefreshPlanung();
    return;
  }
  // Must come before the field is laid out, because the check can change the orientation.
  if (k_.linie == 0) PruefeModulausrichtung();
  if (PlatziereModulfeld(e.feld, minima)) view_.StartePlatzierung();
}

void ModulPlanungPresenter::PruefeModulausrichtung() {
  TUniversalObject* plan = k_.plan;
  const int vorher = statics::GetModulausrichtung(plan);
  // The check needs a sink by reference, so a missing one is replaced by the current sink.
  MessageSink& sink = k_.meldungen ? *k_.meldungen : CurrentMessageSink();
  if (CheckModulausrichtung(plan, sink)) {
    view_.SetzeModulausrichtungAktionen(true, true);
    return;
  }
  // After a failed check the previous orientation is locked and the other stays open: 0 before
  // gives (false, true). The pictures below use the orientation read again after the check.
  view_.SetzeModulausrichtungAktionen(vorher != 0, vorher != 1);
  view_.SetzeAusrichtungsBilder(statics::GetModulausrichtung(plan) == 1 ? 7 : 6,
                                statics::GetSchienenausrichtung(plan) != 0 ? 1 : 2);
}

void ModulPlanungPresenter::ModulUebernehmen(const TUniversalObject* modul) {
  if (!modul) return;
  const TUniversalObject* geplant = statics::GetModultyp(k_.plan);
  // Compared by GUID because the dialog hands over a copy, whose address never equals the planned
  // module's. The same module causes no re-plan.
  if (geplant && TModulListe::GetGUID(geplant) == TModulListe::GetGUID(modul)) return;
  SetModultyp(k_.plan, modul);
  ModulfeldGeaendert();
}

void ModulPlanungPresenter::ModuleVerschoben() {
  TUniversalObject* plan = k_.plan;
  if (k_.planungGeaendert) k_.planungGeaendert();
  // The position tool tested the move before it made it: no copy, no overlap test.
  if (k_.planen) k_.planen(plan);
  // Has to precede MerkeAkzeptiert, so that the state a later refused re-plan returns to includes
  // this result.
  statics::BerechneNachgewiesen(plan);
  MerkeAkzeptiert();
  // A copy, since the view hands out a reference to its live selection, which may be emptied
  // during the refresh.
  const std::vector<int32_t> nummern = view_.Auswahl();
  // Collected after the re-plan and before the redraw: corners from before it might no longer
  // match any module.
  const std::vector<GemerktesModul> gemerkt = SammleAuswahl(nummern);
  RefreshPlanung();
  view_.MarkiereModule(FindeModule(gemerkt, false), false);
}

void ModulPlanungPresenter::AuswahlGewechselt() {
  TUniversalObject* plan = k_.plan;
  view_.ZeichneModulMassketten();
  view_.ZeigeSchienen(GetProperty5009(plan));
  view_.ZeigeHaken(GetProperty5011(plan));
  view_.ZeigeKlemmen(GetProperty5013(plan));
  view_.ZeigePavrocks(GetProperty5023(plan));
}

void ModulPlanungPresenter::HindernisEinfuegen() {
  // Has to come before the view starts inserting, so that undo leads back to the planning without
  // the dead area.
  MerkeFuerUndo(kTextUndoHindernis);
  view_.ZeigeModule(false);
  view_.StarteToterBereich();
}

// The result follows the numbering, not the order of the argument. Numbers without a module are
// skipped, and repeated ones give one entry.
std::vector<GemerktesModul> ModulPlanungPresenter::SammleAuswahl(const std::vector<int32_t>& nummern) const {
  std::vector<GemerktesModul> gemerkt;
  FuerAlleModule(k_.plan, [&](const TUniversalObject* modul, int32_t nummer) {
    if (std::find(nummern.begin(), nummern.end(), nummer) != nummern.end()) {
      gemerkt.push_back({statics::GetKoordP1(modul), statics::GetKoordP2(modul), GetModulfeldNummer(modul),
                         statics::GetProperty5066(modul)});
    }
    return true;
  });
  return gemerkt;
}

std::vector<int32_t> ModulPlanungPresenter::FindeModule(const std::vector<GemerktesModul>& module,
                                                        bool wiederherstellen) const {
  std::vector<int32_t> nummern;
  for (const GemerktesModul& g : module) {
    int32_t gefunden = -1;
    FuerAlleModule(k_.plan, [&](const TUniversalObject* modul, int32_t nummer) {
      // Corners are compared in order, P1 with P1, and the first match wins. With wiederherstellen
      // the deleted flag is ignored, so a module is found even if its flag has changed since.
      if (Gleich(statics::GetKoordP1(modul), g.p1) && Gleich(statics::GetKoordP2(modul), g.p2) &&
          GetModulfeldNummer(modul) == g.feld && (wiederherstellen || statics::GetProperty5066(modul) == g.geloescht)) {
        gefunden = nummer;
        return false;
      }
      return true;
    });
    // Remembered modules without a match drop out, and two that hit the same module count once:
    // hits 5, 2, 5 end up as 2, 5.
    if (gefunden >= 0 && std::find(nummern.begin(), nummern.end(), gefunden) == nummern.end()) {
      nummern.push_back(gefunden);
    }
  }
  std::sort(nummern.begin(), nummern.end());
  return nummern;
}

}  // namespace planner::planning
