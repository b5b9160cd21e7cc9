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
#include <string>
#include <vector>

#include "planner/core/planning/UndoList.h"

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
  virtual void ZoomAlles() = 0;
  virtual void ZeigeSchienen(bool an) = 0;
  virtual void ZeigeHaken(bool an) = 0;
  virtual void ZeigeKlemmen(bool an) = 0;
  virtual void ZeigePavrocks(bool an) = 0;
  virtual void ZeigeKreuzschienen(bool an) = 0;
  virtual void ZeigeDachzonen(bool an) = 0;
  virtual void ZeigeModule(bool an) = 0;
  // The numbers of the selected modules, ascending; the page empties it.
  virtual std::vector<int32_t>& Auswahl() = 0;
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
  // The project's configurations are no longer valid.
  std::function<void()> planungGeaendert;
  std::function<void()> aktualisiert;
  // The Quarn parameter step for an orientation change; false when it could
  // not run (its lists failed to load), which ends the command unchanged.
  std::function<bool(int ausrichtung)> quarnSchritt;
};

class ModulPlanungPresenter {
 public:
  ModulPlanungPresenter(ModulPlanungKontext kontext, ModulPlanungView& view);

  void RefreshPlanung();
  void ShowModule();
  void NeuePlanung();
  void Rueckgaengig();
  void LoescheAuswahl();
  void AuswahlGeaendert(bool enthaeltGeloeschte);

  // Before an undoable change: describes it in the planning object and
  // takes a snapshot.
  void MerkeFuerUndo(int32_t textId);
  // A module field was appended; the next re-plan treats it as just placed.
  void FeldPlatziert();
  // The view cancelled a placement: the appended field goes and its snapshot
  // with it.
  void PlatzierungAbgebrochen();
  // A field, a dead area or an orientation changed: re-plan on a copy with
  // the overlap test. True when the copy was applied.
  bool ModulfeldGeaendert();

  // Module orientation 0 portrait, 1 landscape; rail orientation 1
  // vertical, 0 horizontal. Each takes a snapshot and re-plans.
  void SetzeModulausrichtung(int ausrichtung);
  void SetzeSchienenausrichtung(int ausrichtung);

  TUndoList& Undo() { return undo_; }

 private:
  std::string Text(int32_t id) const;
  void MerkeAkzeptiert();

  ModulPlanungKontext k_;
  ModulPlanungView& view_;
  TUndoList undo_;
  TUndoList akzeptiert_{1};
  bool feldNeu_ = false;
};

}  // namespace planner::planning
