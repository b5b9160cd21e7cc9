#pragma once
// The module planning page as a thin Qt widget: the left toolbar, the CAD
// panel with the roof view of the project's product line and the delete
// button, over ModulPlanungPresenter. The Pendix line gets TDachAnsicht; the
// Quarn and Vorn views plug in later, until then their panel stays empty.

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "planner/core/planning/ModulPlanung.h"

class QToolButton;
class QAction;

namespace cad { class TGLMaterialLibrary; class TCADMainForm; }

namespace planner::planning { class TDachAnsicht; }

namespace planner::ui {

class TModulPlanungForm : public QWidget {
 public:
  struct Eingabe {
    TUniversalObject* haus = nullptr;
    TUniversalObject* plan = nullptr;
    int linie = 0;
    MessageSink* meldungen = nullptr;
    const languages::TLangList* texte = nullptr;
    const cad::TGLMaterialLibrary* materialien = nullptr;
    // The planning chain on the plan it is given.
    std::function<void(TUniversalObject* plan)> planen;
    std::function<void(TUniversalObject* plan)> konstruieren;
  };

  explicit TModulPlanungForm(Eingabe eingabe, QWidget* parent = nullptr);
  ~TModulPlanungForm() override;

  planning::ModulPlanungPresenter& Presenter() { return *presenter_; }
  // Nil for the product lines whose views are not there yet.
  planning::TDachAnsicht* DachAnsicht() { return view_.get(); }
  cad::TCADMainForm* CadForm() { return cadForm_; }

  // After the module dialog: a field of this size (mm) is appended with its
  // undo step and the planner places it with one click.
  void PlatziereFeld(double laenge, double hoehe);
  void LoescheAuswahl();

  QAction* actShowModule = nullptr;
  QAction* actNew = nullptr;
  QAction* actUndo = nullptr;
  QAction* actDeleteSelectedModul = nullptr;
  QToolButton* btnShowPanels = nullptr;
  QToolButton* btnUndo = nullptr;
  QToolButton* btnDelete = nullptr;
  QToolButton* btnSchienenausrichtung = nullptr;
  QWidget* panel_Cad_Planung = nullptr;

 private:
  class Anzeige;

  Eingabe eingabe_;
  std::unique_ptr<Anzeige> anzeige_;
  std::unique_ptr<planning::TDachAnsicht> view_;
  cad::TCADMainForm* cadForm_ = nullptr;
  std::unique_ptr<planning::ModulPlanungPresenter> presenter_;
};

}  // namespace planner::ui
