#pragma once
// The module planning page as a thin Qt widget over ModulPlanungPresenter:
// the left toolbar (module dialog, obstacle, orientations, show modules, new
// planning, undo), the CAD panel with the roof view of the project's product
// line (TDachAnsicht, TDachAnsichtLumora or TDachAnsichtVorn), the bottom
// bar (zoom, rotate, mark, delete, move) and the dead-area popup menu.

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "planner/core/planning/ModulKatalogPruefung.h"
#include "planner/core/planning/ModulPlanung.h"
#include "planner/core/planning/ParameterListen.h"
#include "planner/core/project/ModulKatalog.h"
#include "platform/Registry.h"

class QAction;
class QMenu;
class QTimer;
class QToolButton;

namespace cad { class TGLMaterialLibrary; class TCADMainForm; }

namespace planner::planning { class TDachAnsicht; }

namespace planner::ui {

class TModulPlanungForm : public QWidget {
 public:
  struct Eingabe {
    TUniversalObject* haus = nullptr;
    TUniversalObject* plan = nullptr;
    int linie = 0;
    uint8_t lokalModus = 1;  // 1 local, anything else online
    int land = 0;
    int sprache = 0;
    uint8_t einheitensystem = 0;  // 0 metric, 1 imperial
    MessageSink* meldungen = nullptr;
    const languages::TLangList* texte = nullptr;
    const cad::TGLMaterialLibrary* materialien = nullptr;
    // The planning chain on the plan it is given.
    std::function<void(TUniversalObject* plan)> planen;
    std::function<void(TUniversalObject* plan)> konstruieren;
    // The module dialog's catalogue and favourite.
    ModulKatalogEnv katalog;
    platform::Registry registry = platform::Registry::ForThisProcess();
    // The parameter forms' article lists.
    planning::ParameterListenQuelle listen;
    // The check of the planned module against the catalogue when the page
    // opens (PlanerKatalogZugriff); empty: no check.
    planning::KatalogZugriff katalogPruefung;
    // The parameter steps; empty: the Quarn and Vorn forms.
    std::function<bool(int ausrichtung)> quarnSchritt;
    std::function<bool(planning::QuarnMindestabstaende&)> quarnFeldSchritt;
    std::function<void()> vornSchritt;
  };

  explicit TModulPlanungForm(Eingabe eingabe, QWidget* parent = nullptr);
  ~TModulPlanungForm() override;

  planning::ModulPlanungPresenter& Presenter() { return *presenter_; }
  planning::TDachAnsicht* DachAnsicht() { return view_.get(); }
  cad::TCADMainForm* CadForm() { return cadForm_; }

  // Captions and hints in the dictionary's language.
  void UpdateCaptions();
  // 0 metric, 1 imperial: redraws the view in that system.
  void SetUnitSystem(uint8_t einheitensystem);
  // The new-planning command with its question.
  void NewPlanung();
  // The project's country, for the Quarn form's sheet choice.
  void SetLand(int land) { eingabe_.land = land; }
  // The whole document, then the roof of the planned face.
  void ZoomAlles();
  // The module dialog, then a new field or the module alone.
  void ModulAuswahl();
  // After the module dialog: a field of this size (mm) is appended with its
  // undo step and the planner places it with one click.
  void PlatziereFeld(double laenge, double hoehe);
  void LoescheAuswahl();

  // Towards the main form.
  std::function<void()> OnRefresh;
  std::function<void()> OnPlanungChanged;
  std::function<void()> OnBeginWork;
  std::function<void()> OnEndWork;
  // The tool waiting for a click on the roof changed (DachAnsicht()->WartenderKlick()).
  std::function<void()> OnWerkzeugGeaendert;

  QAction* actModulAuswahl = nullptr;
  QAction* actInsertTotenBereich = nullptr;
  QAction* actChangeModulausrichtung = nullptr;
  QAction* actVerticalModuleAusrichtung = nullptr;
  QAction* actHorizontalModulausrichtung = nullptr;
  QAction* actChangeSchienenausrichtung = nullptr;
  QAction* actVerticalSchienenausrichtung = nullptr;
  QAction* actHorizontalSchienenausrichtung = nullptr;
  QAction* actShowModule = nullptr;
  QAction* actNew = nullptr;
  QAction* actUndo = nullptr;
  QAction* actDeleteSelectedModul = nullptr;
  QAction* actEditToterBereich = nullptr;
  QAction* actDeleteToterBereich = nullptr;
  QMenu* PopupMenu_Modulausrichtung = nullptr;
  QMenu* PopupMenu_Schienenausrichtung = nullptr;
  QMenu* PopupMenuToterBereich = nullptr;
  QWidget* toolbarCadSteuerung = nullptr;
  QToolButton* btnInsertPanels = nullptr;
  QToolButton* btnInsertToteBereiche = nullptr;
  QToolButton* btnModulAusrichtung = nullptr;
  QToolButton* btnSchienenausrichtung = nullptr;
  QToolButton* btnShowPanels = nullptr;
  QToolButton* btnClearOld = nullptr;
  QToolButton* btnUndo = nullptr;
  QWidget* panel_Cad_Planung = nullptr;
  QWidget* panel_CadControls_Hausansicht = nullptr;
  QToolButton* btnZoomAll = nullptr;
  QToolButton* btnZoomIn = nullptr;
  QToolButton* btnZoomOut = nullptr;
  QToolButton* btnRotXUp = nullptr;
  QToolButton* btnRotXDown = nullptr;
  QToolButton* btnMarkModule = nullptr;
  QToolButton* btnDelete = nullptr;
  QToolButton* btnMoveModule = nullptr;
  QTimer* timerBtn = nullptr;

 private:
  class Anzeige;
  class ModulDialogQt;

  void BaueLeiste();
  void BaueUntereLeiste();
  void ErzeugeDachAnsicht();
  void VerbindeDachAnsicht();
  void SetzeStandardSchritte(planning::ModulPlanungKontext& k);
  void RotationsTakt();

  Eingabe eingabe_;
  std::unique_ptr<Anzeige> anzeige_;
  std::unique_ptr<planning::TDachAnsicht> view_;
  cad::TCADMainForm* cadForm_ = nullptr;
  std::unique_ptr<planning::ModulPlanungPresenter> presenter_;
};

// The planner's own catalogue access for the check when a project opens:
// loaded by the connection mode, written to the user's file.
planning::KatalogZugriff PlanerKatalogZugriff(bool lokal, ModulKatalogEnv env);

}  // namespace planner::ui
