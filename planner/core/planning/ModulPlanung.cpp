/*
 * Carries out the planner's actions on the module plan and keeps the view in step with it. Two
 * stores of snapshots back this up: undo_ for the Undo button and akzeptiert_ for the last plan
 * that passed the overlap check. Changes to fields or orientation are planned on a copy by
 * ModulfeldGeaendert, which takes the copy over or rolls back; deleting modules works directly on
 * the plan. An undo step has to be stored before the change it covers, and RefreshPlanung comes
 * after the change, since it draws from the plan's flags.
 */
#include "planner/core/planning/ModulPlanung.h"

#include <algorithm>
#include <cmath>

#include "languages/LangList.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/planning/FeldPlatzierung.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "productstore/DBModulList.h"
#include "statics/construction/Dachkonstruktion.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/PlanungsParameter_Const.h"
#include "statics/model/ToteBereiche.h"

namespace planner::planning {

namespace {

constexpr const char* kWiederherstellen = "Modul wiederherstellen";
// Lies outside the kinds 1 to 4 of the dead-area dialog, so areas left by removed Vorn modules
// stay distinct from entered obstacles.
constexpr int32_t kToterBereichVornModul = 5;

void Flag(TUniversalObject* plan, int32_t id, bool an) { plan->SetShortBoolean(an, id); }

void LeereKindliste(TUniversalObject* plan, int32_t key) {
  TUniversalObject* kind = statics::FindKind(plan, key);
  if (kind && kind->Children()) kind->Children()->Clear();
}

// Copies a module (corners, field number, deleted flag) into a row.
void KopiereModul(TUniversalList& reihe, const TUniversalObject* modul) {
  // Only the corners and the two values set below are carried over. A further module property that
  // must survive the splitting of a row has to be added here.
  TUniversalObject* kopie =
      statics::TModulKoords::AddModulKoord(reihe, statics::GetKoordP1(modul), statics::GetKoordP2(modul));
  SetModulfeldNummer(kopie, GetModulfeldNummer(modul));
  statics::SetProperty5066(kopie, statics::GetProperty5066(modul));
}

}  // namespace

ModulPlanungPresenter::ModulPlanungPresenter(ModulPlanungKontext kontext, ModulPlanungView& view)
    : k_(std::move(kontext)), view_(view) {
  // The lists have to exist before the first snapshot is taken, so that a rollback to it brings
  // them back too.
  statics::InitPlanungsListen(k_.plan);
  MerkeAkzeptiert();
}

std::string ModulPlanungPresenter::Text(int32_t id) const { return k_.texte ? k_.texte->GetText(id) : std::string(); }

void ModulPlanungPresenter::MerkeAkzeptiert() {
  // Dropping before pushing leaves one snapshot, the one ModulfeldGeaendert falls back to after an
  // overlap.
  akzeptiert_.DropLast();
  akzeptiert_.Push(k_.plan);
}

// Besides drawing, this resets the display flags according to 5010, so single flags set elsewhere
// do not outlast a refresh. The flags are written before UpdateView and read back for the Zeige
// calls.
void ModulPlanungPresenter::RefreshPlanung() {
  TUniversalObject* plan = k_.plan;
  if (undo_.Empty()) {
    view_.ZeigeUndo(false, "Undo");
  } else {
    view_.ZeigeUndo(true, "Undo: " + undo_.LastText());
  }
  const bool latten = statics::GetBefestigungsart(k_.haus) == 2;
  view_.ZeigeSchienenausrichtungKnopf(latten, k_.linie == 0);
  view_.BeginWork();
  if (!GetProperty5010(plan)) {
    view_.SetzeShowPanelsGedrueckt(false);
    Flag(plan, statics::plan::kAnzeigeSchienen, true);
    Flag(plan, statics::plan::kAnzeigeKlemmen, true);
    Flag(plan, statics::plan::kAnzeigeHalter, true);
    Flag(plan, statics::plan::kAnzeigeKreuzschienenverbinder, true);
  } else {
    view_.SetzeShowPanelsGedrueckt(true);
    Flag(plan, statics::plan::kAnzeigeSchienen, true);
    Flag(plan, statics::plan::kAnzeigeKreuzschienen, true);
    Flag(plan, statics::plan::kAnzeigeKlemmen, true);
    Flag(plan, statics::plan::kAnzeigeHalter, false);
    Flag(plan, statics::plan::kAnzeigeKreuzschienenverbinder, false);
  }
  view_.UpdateView(-1);
  view_.ZeigeSchienen(GetProperty5009(plan));
  view_.ZeigeHaken(GetProperty5011(plan));
  view_.ZeigeKlemmen(GetProperty5013(plan));
  view_.ZeigePavrocks(GetProperty5023(plan));
  view_.ZoomAlles();
  view_.EndWork();
  view_.SetzeAusrichtungsBilder(statics::GetModulausrichtung(plan) == 1 ? 7 : 6,
                                statics::GetSchienenausrichtung(plan) != 0 ? 1 : 2);
  if (k_.aktualisiert) k_.aktualisiert();
}

void ModulPlanungPresenter::EinheitensystemGeaendert() {
  TUniversalObject* plan = k_.plan;
  view_.BeginWork();
  view_.UpdateView(-1);
  if (k_.linie != 1) view_.ZoomDach();
  view_.ZeigeSchienen(GetProperty5009(plan));
  view_.ZeigeHaken(GetProperty5011(plan));
  view_.ZeigeKlemmen(GetProperty5013(plan));
  view_.ZeigePavrocks(GetProperty5023(plan));
  view_.EndWork();
}

void ModulPlanungPresenter::ShowModule() {
  TUniversalObject* plan = k_.plan;
  // h is true when the modules are being hidden; what lies beneath them, such as the hooks, is
  // then shown, and hidden again when the modules return.
  bool h = false;
  if (GetProperty5010(plan)) {
    Flag(plan, statics::plan::kAnzeigeModule, false);
    h = true;
  } else {
    Flag(plan, statics::plan::kAnzeigeModule, true);
    // Showing the modules switches the roof zones off; hiding the modules leaves the zones' flag
    // as it was.
    SetProperty5008(plan, false);
  }
  Flag(plan, statics::plan::kAnzeigeHalter, h);
  Flag(plan, statics::plan::kAnzeigeSchienen, true);
  Flag(plan, statics::plan::kAnzeigeKreuzschienen, true);
  Flag(plan, statics::plan::kAnzeigeKlemmen, true);
  Flag(plan, statics::plan::kAnzeigeKreuzschienenverbinder, h);
  view_.ZeigeHaken(h);
  if (k_.linie != 1) {
    view_.ZeigeSchienen(true);
    view_.ZeigeKreuzschienen(true);
    view_.ZeigeKlemmen(true);
    view_.ZeigePavrocks(h);
  }
  view_.ZeigeDachzonen(GetProperty5008(plan));
  view_.ZeigeModule(GetProperty5010(plan));
}

void ModulPlanungPresenter::NeuePlanung() {
  TUniversalObject* plan = k_.plan;
  TUniversalList* reihen = statics::GetModulStraenge(plan);
  if (!reihen || reihen->Count() == 0) return;
  // Without a message sink nobody can confirm, so nothing is deleted.
  if (!k_.meldungen) return;
  const int antwort = k_.meldungen->ShowMessage({platform::DialogType::Confirmation, kButtonsYesNo,
                                                 Text(kTextPlanungLoeschen), Text(kTextPlanungLoeschenFrage)});
  if (antwort != kResultYes) return;
  if (TUniversalObject* feld = statics::GetPVFeldSize(plan)) {
    statics::SetProperty5002(feld, {0, 0, 0});
    statics::SetProperty5005(feld, {0, 0, 0});
  }
  GetModulFelder(plan)->Clear();
  if (TUniversalList* adapter = statics::GetAdapterList(plan)) adapter->Clear();
  if (TUniversalList* tote = statics::GetToteBereiche(plan)) tote->Clear();
  if (TUniversalObject* modul = statics::GetModultyp(plan)) modul->Assign(nullptr, false, false, 0);
  reihen->Clear();
  Flag(plan, statics::plan::kAnzeigeModule, true);
  Flag(plan, statics::plan::kAnzeigeHalter, true);
  if (TUniversalObject* schienen = statics::GetSchienen(plan); schienen && schienen->Children()) {
    schienen->Children()->Clear();
  }
  if (TUniversalObject* kreuz = statics::GetKreuzschienen(plan); kreuz && kreuz->Children()) kreuz->Children()->Clear();
  Flag(plan, statics::plan::kAnzeigeSchienen, true);
  Flag(plan, statics::plan::kAnzeigeKlemmen, true);
  for (int32_t key : {5035, 5036, 5037, 5038}) LeereKindliste(plan, key);
  statics::BerechneNachgewiesen(plan);
  // Taken after everything is emptied; otherwise a later overlap would roll back to the deleted
  // planning.
  MerkeAkzeptiert();
  if (k_.planungGeaendert) k_.planungGeaendert();
  RefreshPlanung();
}

void ModulPlanungPresenter::MerkeFuerUndo(int32_t textId) {
  // The description goes into the plan before the push, so the snapshot carries the text that the
  // Undo button shows. Call this before changing the plan, or Undo would restore the changed
  // state.
  SetUndoText(k_.plan, Text(textId));
  undo_.Push(k_.plan);
}

void ModulPlanungPresenter::Rueckgaengig() {
  if (!undo_.Pop(k_.plan)) return;
  // The restored plan has no field waiting to be placed. The accepted snapshot is renewed as well,
  // so that a later overlap returns to this state and not to the one just undone.
  feldNeu_ = false;
  MerkeAkzeptiert();
  if (k_.planungGeaendert) k_.planungGeaendert();
  RefreshPlanung();
}

// From here the last field in the list counts as unconfirmed, until ModulfeldGeaendert or
// PlatzierungAbgebrochen clears the mark.
void ModulPlanungPresenter::FeldPlatziert() { feldNeu_ = true; }

void ModulPlanungPresenter::PlatzierungAbgebrochen() {
  if (!feldNeu_) return;
  feldNeu_ = false;
  TUniversalList* felder = GetModulFelder(k_.plan);
  if (felder && felder->Count() > 0) felder->Delete(felder->Count() - 1, true);
  // Removes the undo step stored for this placement, so the caller must have stored one
  // beforehand; otherwise an older step is lost.
  undo_.DropLast();
  RefreshPlanung();
}

bool ModulPlanungPresenter::ModulfeldGeaendert() {
  TUniversalList kopieHalter;
  // The plan is worked out on a copy owned by the local list and freed with it. Until the overlap
  // check has passed, the real plan holds just the changed fields and not their results.
  TUniversalObject* kopie = kopieHalter.Add(nullptr, k_.plan->Key, k_.plan->Name);
  kopie->Assign(k_.plan, true, true, 0);
  if (k_.planen) k_.planen(kopie);
  const bool feldNeu = feldNeu_;
  feldNeu_ = false;
  bool angewendet = false;
  if (PruefeModulfeldUeberlagerung(kopie)) {
    if (k_.meldungen) {
      k_.meldungen->ShowMessage({platform::DialogType::Error, kButtonsOK, "Modulfeld unzulässig",
                                 "Das Modulfeld kann Aufgrund von Überlagerung mit einem vorhandenen Modulfeld nicht "
                                 "platziert werden!"});
    }
    if (feldNeu) {
      // A new field is simply taken away again: if the third of three fields overlaps, the first
      // two stay untouched. A changed field has no such easy way back and needs the accepted
      // snapshot.
      TUniversalList* felder = GetModulFelder(k_.plan);
      if (felder->Count() > 0) felder->Delete(felder->Count() - 1, true);
    } else {
      akzeptiert_.Pop(k_.plan);
      // Pop takes the snapshot off the list, so it is pushed again for the next rollback.
      akzeptiert_.Push(k_.plan);
    }
  } else {
    // Takes over fields, rows and construction in one step, and only then does this state become
    // the accepted one.
    k_.plan->Assign(kopie, true, true, 0);
    MerkeAkzeptiert();
    angewendet = true;
  }
  statics::BerechneNachgewiesen(k_.plan);
  RefreshPlanung();
  // The configurations were computed for the modules as they were.
  if (angewendet && k_.planungGeaendert) k_.planungGeaendert();
  return angewendet;
}

void ModulPlanungPresenter::AuswahlGeaendert(bool enthaeltGeloeschte) {
  view_.SetzeLoeschKnopf(!view_.Auswahl().empty(), enthaeltGeloeschte ? kWiederherstellen : Text(kTextModulLoeschen));
}

void ModulPlanungPresenter::LoescheAuswahl() {
  TUniversalObject* plan = k_.plan;
  TUniversalList* reihen = statics::GetModulStraenge(plan);
  std::vector<int32_t>& auswahl = view_.Auswahl();
  if (!reihen || auswahl.empty()) return;
  // The numbers are worked off from the highest down. Removing a module or splitting a row changes
  // only the numbers behind it, so those still waiting stay valid.
  std::sort(auswahl.begin(), auswahl.end());
  // Pendix keeps the modules selected: the splits renumber them, so they are
  // found again by their corners after the redraw.
  std::vector<GemerktesModul> gemerkt;
  if (k_.linie == 0) gemerkt = SammleAuswahl(auswahl);
  double cosA = 1.0, sinA = 0.0;
  statics::GetNeigungCosSin(plan, k_.haus, cosA, sinA);
  TUniversalObject* eintrag = AddDeletedModuleItem(plan);
  std::string hinweis;
  while (!auswahl.empty()) {
    const int32_t nummer = auswahl.back();
    auswahl.pop_back();
    AddDeletedModulNummer(eintrag, nummer);
    // Find row r and position i of module `nummer`.
    int32_t r = 0, i = nummer;
    // Takes the size of each row off the number until the rest fits. With rows of 4 and 3 modules,
    // number 5 becomes row 1, position 1; rows without children count as 0.
    while (r < reihen->Count() && (!reihen->At(r)->Children() || i >= reihen->At(r)->Children()->Count())) {
      i -= reihen->At(r)->Children() ? reihen->At(r)->Children()->Count() : 0;
      ++r;
    }
    // A negative number passes the search at a filled first row, so it is tested separately;
    // numbers beyond the last module end with r past the rows.
    if (nummer < 0 || r >= reihen->Count()) continue;
    TUniversalList* reihe = reihen->At(r)->Children();
    TUniversalObject* modul = reihe->At(i);
    // Copied now, because on the other lines the module is deleted before the dead area is
    // computed from its corners.
    const cad::TPoint3D p1 = statics::GetKoordP1(modul);
    const cad::TPoint3D p2 = statics::GetKoordP2(modul);
    // A gap inside a row splits it: with i = 2 of 5, modules 3 and 4 move to a new row and 0 to 2
    // remain. At either end the row stays in one piece. Copies are made before the originals go,
    // and those are deleted from the back so that the indices hold.
    if (i > 0 && i < reihe->Count() - 1) {
      TUniversalList* neu = statics::AddModulStrang(*reihen);
      for (int32_t j = i + 1; j < reihe->Count(); ++j) KopiereModul(*neu, reihe->At(j));
      for (int32_t j = reihe->Count() - 1; j > i; --j) reihe->Delete(j, true);
    }
    if (k_.linie == 0) {
      // Pendix keeps the module and flips its mark, so the same action restores it. The button
      // caption follows the module handled last, the one with the lowest number.
      const bool geloescht = !statics::GetProperty5066(modul);
      statics::SetProperty5066(modul, geloescht);
      hinweis = geloescht ? kWiederherstellen : Text(kTextModulLoeschen);
    } else {
      reihe->Delete(i, true);
    }
    // Rows in front of r keep their index, and only those are still to be searched.
    if (reihe->Count() == 0) reihen->Delete(r, true);
    if (k_.linie == 2) {
      const double mh = p2.X - p1.X;
      const double mv = std::hypot(p1.Y - p2.Y, p1.Z - p2.Z);
      // The area covers the module's place, drawn in by 26.25 at each side and by 120 along the
      // slope at top and bottom. A module 1000 wide and 1600 long leaves 26.25 to 973.75 across
      // and 120 to 1480 down the slope; cosA and sinA turn the slope distances into Y and Z.
      const cad::TPoint3D a{p1.X + 26.25, p1.Y - 120 * cosA, p1.Z - 120 * sinA};
      const cad::TPoint3D c{p1.X + mh - 26.25, p1.Y - mv * cosA + 120 * cosA, p1.Z - mv * sinA + 120 * sinA};
      statics::AddToterBereich(*statics::GetToteBereiche(plan), a, c, kToterBereichVornModul);
    }
  }
  if (k_.konstruieren) {
    // Rebuilds the construction around the remaining modules directly on the plan, without the
    // copy and overlap check of ModulfeldGeaendert.
    k_.konstruieren(plan);
  } else {
    statics::ErstelleDachkonstruktion(plan, k_.haus, static_cast<uint8_t>(k_.linie));
  }
  MerkeAkzeptiert();
  if (k_.planungGeaendert) k_.planungGeaendert();
  if (!hinweis.empty()) view_.SetzeLoeschKnopf(true, hinweis);
  RefreshPlanung();
  if (k_.linie == 0) view_.MarkiereModule(FindeModule(gemerkt, true), true);
}

void ModulPlanungPresenter::SetzeModulausrichtung(int ausrichtung) {
  TUniversalObject* plan = k_.plan;
  if (statics::GetModulausrichtung(plan) == ausrichtung) return;
  if (ausrichtung == 1 && k_.linie == 1 && k_.meldungen && k_.texte &&
      !QuerMontageErlaubt(k_.haus, *k_.meldungen, *k_.texte)) {
    return;
  }
  // Taken before the undo description is written, so a step that cannot run
  // leaves the planning exactly as it was.
  TUndoList unveraendert(1);
  unveraendert.Push(plan);
  MerkeFuerUndo(ausrichtung == 0 ? kTextUndoModulHochkant : kTextUndoModulQuer);
  statics::SetModulausrichtung(plan, ausrichtung);
  TUniversalList* reihen = statics::GetModulStraenge(plan);
  // Counted before the rows are cleared further down; an empty plan skips the Quarn step.
  const bool mitModulen = statics::CountChildItems(reihen) > 0;
  if (k_.linie == 1 && mitModulen) {
    const TUniversalObject* modul = statics::GetModultyp(plan);
    if (ausrichtung == 0 && statics::GetKlemmungKurzeSeite(plan) && modul && TModulListe::GetShortSide(modul)) {
      if (k_.meldungen) {
        k_.meldungen->ShowMessage({platform::DialogType::Error, kButtonsOK, "Modulausrichtung unzulässig",
                                   "Beim diesem System dürfen die Module bei vertikaler Verlegung nicht an der kurzen "
                                   "Seite geklemmt werden. Die Klemmung an der kuren Seite wurde darum deaktiviert."});
      }
      // Follows the undo snapshot, so Undo brings the short-side clamping back together with the
      // old orientation.
      statics::SetKlemmungKurzeSeite(plan, false);
    }
    if (k_.quarnSchritt && !k_.quarnSchritt(ausrichtung)) {
      // A refused step must leave no trace: the undo entry goes, and the plan returns to its state
      // before the description was written.
      undo_.DropLast();
      unveraendert.Pop(plan);
      RefreshPlanung();
      return;
    }
  }
  // The old rows have the previous orientation; the re-plan starts without them.
  if (reihen) reihen->Clear();
  // An applied re-plan has told the configurations already.
  if (!ModulfeldGeaendert() && k_.planungGeaendert) k_.planungGeaendert();
}

void ModulPlanungPresenter::SetzeSchienenausrichtung(int ausrichtung) {
  if (statics::GetSchienenausrichtung(k_.plan) == ausrichtung) return;
  MerkeFuerUndo(ausrichtung == 1 ? kTextUndoSchieneVertikal : kTextUndoSchieneHorizontal);
  statics::SetSchienenausrichtung(k_.plan, ausrichtung);
  // The module rows are kept here, since only the rails turn.
  ModulfeldGeaendert();
}

// Returns false when the field is already placed and planned, and true when it has only a size. In
// that case the caller positions it and then ends with ModulfeldGeaendert or
// PlatzierungAbgebrochen.
bool ModulPlanungPresenter::PlatziereModulfeld(const FeldWahl& wahl, const QuarnMindestabstaende& minima) {
  TUniversalObject* plan = k_.plan;
  TUniversalList* felder = GetModulFelder(plan);
  // The Quarn and Vorn lines keep one module field.
  if (k_.linie != 0) felder->Clear();
  if (wahl.art == FeldWahl::VollesDach) {
    // On No the existing fields stay, and the overlap check in ModulfeldGeaendert decides whether
    // the new one can join them.
    if (k_.linie == 0 && felder->Count() > 0 && k_.meldungen) {
      const int antwort = k_.meldungen->ShowMessage(
          {platform::DialogType::Confirmation, kButtonsYesNo, "Planung löschen?",
           "Sollen die vorhandenen Module vor dem verlegen der Neuen entfernt werden?"});
      if (antwort == kResultYes) {
        if (TUniversalList* reihen = statics::GetModulStraenge(plan)) reihen->Clear();
        felder->Clear();
      }
    }
    // VollesDachFeld takes its texts by reference, so an empty list stands in when none were
    // given.
    static const languages::TLangList keineTexte;
    MessageSink& sink = k_.meldungen ? *k_.meldungen : CurrentMessageSink();
    const FeldEcken e = VollesDachFeld(plan, k_.haus, wahl.randMM, minima, sink, k_.texte ? *k_.texte : keineTexte);
    TUniversalObject* ecken = GetModulfeldEcken(AddModulfeld(plan));
    statics::SetProperty5002(ecken, e.p1);
    statics::SetProperty5005(ecken, e.p2);
    // Marked before the re-plan, so that an overlap removes this field alone.
    FeldPlatziert();
    ModulfeldGeaendert();
    return false;
  }
  FeldGroesse groesse{wahl.laengeMM, wahl.breiteMM};
  if (wahl.art == FeldWahl::SpaltenZeilen) {
    groesse = k_.linie == 2 ? VornFeldAusSpaltenZeilen(plan, k_.haus, wahl.spalten, wahl.zeilen)
                            : FeldAusSpaltenZeilen(plan, wahl.spalten, wahl.zeilen);
  }
  TUniversalObject* ecken = GetModulfeldEcken(AddModulfeld(plan));
  statics::SetProperty5002(ecken, {0, 0, 0});
  // The field hangs from its upper corner at the origin, so its height runs towards negative Y: a
  // size of 3088 x 3219 gives the corner (3088, -3219, 0).
  statics::SetProperty5005(ecken, {groesse.laenge, -groesse.hoehe, 0});
  FeldPlatziert();
  return true;
}

}  // namespace planner::planning
