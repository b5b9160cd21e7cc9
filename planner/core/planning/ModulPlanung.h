#pragma once
// The module planning page without widgets: its commands (show or hide the
// modules, new planning, undo, delete and restore modules, re-plan after a
// field or dead area changed) over the planning object, talking to the form
// and its roof view through ModulPlanungView.
//
// Re-planning runs on a copy and applies it only when no module field
// overlaps another. On overlap a field placed just before is removed; after
// any other change (orientation, module, dead-area edit) the planning returns
// to its state after the last accepted re-plan, so no unrelated field is lost.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/geom/CADUtilities.h"

#include "planner/core/planning/QuarnParameter.h"
#include "planner/core/planning/UndoList.h"

class TUniversalList;
class TUniversalObject;

namespace planner { class MessageSink; }
namespace languages { class TLangList; }

namespace planner::planning {

// Text ids of the page's undo descriptions and messages.
inline constexpr int32_t kTextUndoModuleEinfuegen = 112204;
inline constexpr int32_t kTextUndoModulHochkant = 112205;
inline constexpr int32_t kTextUndoModulQuer = 112209;
inline constexpr int32_t kTextUndoSchieneVertikal = 112206;
inline constexpr int32_t kTextUndoSchieneHorizontal = 112208;
inline constexpr int32_t kTextUndoHindernis = 112207;
inline constexpr int32_t kTextPlanungLoeschen = 102014;
inline constexpr int32_t kTextPlanungLoeschenFrage = 112165;
inline constexpr int32_t kTextModulLoeschen = 101001;
inline constexpr int32_t kTextModulauswahlUnzulaessig = 1000113;
inline constexpr int32_t kTextNurUngerahmteModule = 1000114;

// What the page asks of its form and roof view.
class ModulPlanungView {
 public:
  virtual ~ModulPlanungView() = default;
  // The form.
  virtual void ZeigeUndo(bool sichtbar, const std::string& hinweis) = 0;
  virtual void ZeigeSchienenausrichtungKnopf(bool enabled, bool sichtbar) = 0;
  virtual void SetzeShowPanelsGedrueckt(bool gedrueckt) = 0;
  virtual void SetzeLoeschKnopf(bool enabled, const std::string& hinweis) = 0;
  virtual void SetzeAusrichtungsBilder(int modulBild, int schienenBild) = 0;
  virtual void BeginWork() = 0;
  virtual void EndWork() = 0;
  // The roof view.
  virtual void UpdateView(int32_t feld) = 0;
  // Zoom-all of the document, then the roof of the planned face.
  virtual void ZoomAlles() = 0;
  // The roof of the planned face only.
  virtual void ZoomDach() = 0;
  virtual void ZeigeSchienen(bool an) = 0;
  virtual void ZeigeHaken(bool an) = 0;
  virtual void ZeigeKlemmen(bool an) = 0;
  virtual void ZeigePavrocks(bool an) = 0;
  virtual void ZeigeKreuzschienen(bool an) = 0;
  virtual void ZeigeDachzonen(bool an) = 0;
  virtual void ZeigeModule(bool an) = 0;
  // The numbers of the selected modules, ascending; the page empties it.
  virtual std::vector<int32_t>& Auswahl() = 0;
  // A new field waits at the origin: the planner places it with one click.
  virtual void StartePlatzierung() = 0;
  // Which of the two module orientations may be chosen.
  virtual void SetzeModulausrichtungAktionen(bool hochkant, bool quer) = 0;
  virtual void ZeichneModulMassketten() = 0;
  // Picks the modules with these numbers in the view; `inAuswahl` also
  // makes them the selection.
  virtual void MarkiereModule(const std::vector<int32_t>& nummern, bool inAuswahl) = 0;
  // The view starts inserting a dead area (its dialog).
  virtual void StarteToterBereich() = 0;
};

struct ModulPlanungKontext {
  TUniversalObject* haus = nullptr;
  TUniversalObject* plan = nullptr;
  int linie = 0;  // 0 Pendix, 1 Quarn, 2 Vorn
  MessageSink* meldungen = nullptr;
  const languages::TLangList* texte = nullptr;
  // Lays the module fields out again and builds the construction (the
  // planning chain); runs on the copy it is given.
  std::function<void(TUniversalObject* plan)> planen;
  // Rebuilds the construction after modules were deleted or restored; empty:
  // the product line's construction (statics::ErstelleDachkonstruktion).
  std::function<void(TUniversalObject* plan)> konstruieren;
  // The project's configurations are no longer valid: told once for every
  // change of the modules (an applied re-plan, deleting or restoring,
  // moving, undo, a new planning), never for a refused re-plan.
  std::function<void()> planungGeaendert;
  std::function<void()> aktualisiert;
  // The Quarn parameter step for an orientation change; false when it could
  // not run (its lists failed to load), which ends the command unchanged.
  std::function<bool(int ausrichtung)> quarnSchritt;
  // The Quarn parameter step before a field is placed: the margins its
  // covers call for; false as above.
  std::function<bool(QuarnMindestabstaende& abstaende)> quarnFeldSchritt;
  // The Vorn parameter step before the module dialog; whatever it answers,
  // the dialog follows.
  std::function<void()> vornSchritt;
  // The area (m2) and the lower edge (m) of the planned roof face, for the
  // limits of the module dialog's size editors.
  std::function<double()> dachflaecheM2;
  std::function<double()> dachflaechenSeiteM;
};

// How the module dialog asks for the new field.
struct FeldWahl {
  enum Art { VollesDach, SpaltenZeilen, EigeneGroesse } art = VollesDach;
  double randMM = 0;  // full roof
  int spalten = 0, zeilen = 0;
  double laengeMM = 0, breiteMM = 0;  // own size
};

// A check box of the module dialog as the page presets it; no value leaves
// the dialog's own state.
struct ModulDialogSchalter {
  bool enabled = true;
  std::optional<bool> checked;
};

// What the page presets in the module dialog (sizes in m).
struct ModulDialogVorgaben {
  ModulDialogSchalter kragarmeVerlaengern, mindestAbstand, teleskop, klemmungKurzeSeite;
  double randMaxM = 0, randM = 0;
  double laengeMaxM = 0, breiteMaxM = 0, laengeM = 1, breiteM = 1;
};

// How the module dialog closed: OK places a field, "module only" takes the
// module over without a field, anything else cancels.
inline constexpr int kModulDialogOK = 1;
inline constexpr int kModulDialogNurModul = 6;

struct ModulDialogErgebnis {
  int ergebnis = 0;
  bool kragarmeVerlaengern = false, mindestAbstand = true, teleskop = false, klemmungKurzeSeite = false;
  FeldWahl feld;

  // The chosen catalogue module (nil: none), copied: the dialog's catalogue
  // goes with the dialog.
  const TUniversalObject* Modul() const { return modul_; }
  void SetzeModul(const TUniversalObject* katalogModul);

 private:
  std::shared_ptr<TUniversalList> halter_;
  const TUniversalObject* modul_ = nullptr;
};

// Shows the module dialog modally with the presets and releases it again.
class ModulDialog {
 public:
  virtual ~ModulDialog() = default;
  virtual ModulDialogErgebnis Zeigen(const ModulDialogVorgaben& vorgaben) = 0;
};

// A selected module remembered across a redraw: corners, field number and
// deleted flag.
struct GemerktesModul {
  cad::TPoint3D p1, p2;
  int32_t feld = 0;
  bool geloescht = false;
};

class ModulPlanungPresenter {
 public:
  ModulPlanungPresenter(ModulPlanungKontext kontext, ModulPlanungView& view);

  void RefreshPlanung();
  void ShowModule();
  // The measurement system changed: a full redraw (the view reads the
  // system), the roof zoomed to except on Quarn, the show flags again.
  void EinheitensystemGeaendert();
  void NeuePlanung();
  void Rueckgaengig();
  void LoescheAuswahl();
  void AuswahlGeaendert(bool enthaeltGeloeschte);

  // Before an undoable change: describes it in the planning object and
  // takes a snapshot.
  void MerkeFuerUndo(int32_t textId);
  // A module field was appended; the next re-plan treats it as just placed.
  void FeldPlatziert();
  // Appends the new module field (the undo step is taken by the caller). A
  // full-roof field is re-planned at once and false returned; otherwise the
  // field waits at the origin and true says the view must let the planner
  // place it with a click.
  bool PlatziereModulfeld(const FeldWahl& wahl, const QuarnMindestabstaende& minima);
  // The view cancelled a placement: the appended field goes and its snapshot
  // with it.
  void PlatzierungAbgebrochen();
  // A field, a dead area or an orientation changed: re-plan on a copy with
  // the overlap test. True when the copy was applied.
  bool ModulfeldGeaendert();

  // The module dialog's presets from the planning object and the house.
  ModulDialogVorgaben ModulDialogVorbelegen() const;
  // The module command: the Vorn step, the module dialog, then by its result
  // a new field (with the Quarn step, the frameless check of the Vorn line
  // and the orientation check of the Pendix line) or the module alone.
  void ModulAuswahl(ModulDialog& dialog);
  // Takes the module over without a field when it differs from the planned
  // one, and re-plans; no snapshot.
  void ModulUebernehmen(const TUniversalObject* modul);
  // The module-position tool moved modules: re-plan in place and pick the
  // moved modules again.
  void ModuleVerschoben();
  // The view's pick changed (Pendix): chains and show flags again.
  void AuswahlGewechselt();
  // Snapshot, modules hidden, and the view inserts a dead area.
  void HindernisEinfuegen();

  // The selected modules by number, and the numbers of remembered modules
  // in the rows now (the same corners within 1e-10 and field number, and in
  // exact mode the same deleted flag).
  std::vector<GemerktesModul> SammleAuswahl(const std::vector<int32_t>& nummern) const;
  std::vector<int32_t> FindeModule(const std::vector<GemerktesModul>& module, bool wiederherstellen) const;

  // Module orientation 0 portrait, 1 landscape; rail orientation 1
  // vertical, 0 horizontal. Each takes a snapshot and re-plans.
  void SetzeModulausrichtung(int ausrichtung);
  void SetzeSchienenausrichtung(int ausrichtung);

  TUndoList& Undo() { return undo_; }

 private:
  std::string Text(int32_t id) const;
  void MerkeAkzeptiert();
  void PruefeModulausrichtung();

  ModulPlanungKontext k_;
  ModulPlanungView& view_;
  TUndoList undo_;
  TUndoList akzeptiert_{1};
  bool feldNeu_ = false;
};

}  // namespace planner::planning
