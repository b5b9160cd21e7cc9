#pragma once
// The construction page: two pages without tabs. The first shows the
// technical drawing of the chosen configuration with its zoom buttons, and for
// product line 1 the side 1 / side 2 buttons. The second holds the older
// construction view with its show and marker buttons, pop-up menus, zoom,
// rotation, footer and coordinates; only its own button (hidden) leads there.
// The page's decisions come from KonstruktionsPage.

#include <QWidget>
#include <memory>

#include "planner/core/results/KonstruktionsPage.h"

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolButton;
class TUniversalList;
class TUniversalObject;
namespace cad {
class TGLMaterialLibrary;
}

namespace planner {
class KonstruktionsAnsichtSchalter;
class KonstruktionsAnsichtAltSchalter;
}
namespace planner::views {
class IFloatEdit;
class TKonstruktionsAnsicht;
class TKonstruktionsAnsichtNeu;
}

namespace planner::ui {

class TKonstruktionsansichtForm : public QWidget {
  Q_OBJECT
 public:
  explicit TKonstruktionsansichtForm(TextSource texts, QWidget* parent = nullptr);
  ~TKonstruktionsansichtForm() override;

  void Initialize(TUniversalObject* haus, TUniversalObject* planung, TUniversalList* konfigurationen,
                  uint8_t productLine);
  // Takes the project's configuration list anew, then refreshes.
  void RefreshKonstruktion(TUniversalList* konfigurationen);
  void SetUnitSystem(uint8_t system);
  void UpdateCaptions();
  // The main window's float edit, which both views open over a picked module distance chain.
  void SetFloatEdit(views::IFloatEdit* edit);
  // The technical drawing: zoom all, let pending events run, zoom all again,
  // then a little out so the drawing keeps a margin.
  void ZoomAlles();
  // The older view: zoom all, let pending events run, then to the construction.
  void ZoomAllesAlt();
  // The two page buttons: the technical drawing, the older view.
  void ZeigeTechnischeZeichnung();
  void ZeigeDachansicht();

  KonstruktionsPage& Presenter() { return page_; }
  views::TKonstruktionsAnsichtNeu* Zeichnung() { return drawing_.get(); }
  views::TKonstruktionsAnsicht* AlteAnsicht() { return alt_.get(); }
  QToolButton* Button(const char* name) const;
  QAction* Action(const char* name) const;
  QMenu* Menu(const char* name) const;
  QLabel* Footer() const { return labelFooter_; }
  QLabel* Koordinaten() const { return labelKoords_; }
  bool AlteAnsichtAktiv() const;
  QTimer* RotateTimer() const { return timerBtn_; }

 private:
  QWidget* BuildNeuePage();
  QWidget* BuildAltePage();
  void Run(const char* action);
  void ShowControls();
  void RotateTick();

  KonstruktionsPage page_;
  TUniversalObject* haus_ = nullptr;
  views::IFloatEdit* floatEdit_ = nullptr;
  QStackedWidget* pcGrafiken_;
  QWidget* cadPanel_ = nullptr;
  QWidget* sidePanel_ = nullptr;
  QWidget* altPanel_ = nullptr;
  QLabel* labelFooter_ = nullptr;
  QLabel* labelKoords_ = nullptr;
  QTimer* timerBtn_;
  std::unique_ptr<cad::TGLMaterialLibrary> materials_;
  std::unique_ptr<views::TKonstruktionsAnsichtNeu> drawing_;
  std::unique_ptr<KonstruktionsAnsichtSchalter> schalter_;
  std::unique_ptr<views::TKonstruktionsAnsicht> alt_;
  std::unique_ptr<KonstruktionsAnsichtAltSchalter> altSchalter_;
};

}  // namespace planner::ui
