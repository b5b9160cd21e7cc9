#pragma once
// The construction page: the technical drawing of the chosen configuration
// with its zoom buttons, and for product line 1 the side 1 / side 2 buttons.
// The page's decisions come from KonstruktionsPage.

#include <QWidget>
#include <memory>

#include "planner/core/results/KonstruktionsPage.h"

class QToolButton;
class TUniversalList;
class TUniversalObject;
namespace cad {
class TGLMaterialLibrary;
}

namespace planner {
class KonstruktionsAnsichtSchalter;
}
namespace planner::views {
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
  void ZoomAlles();

  KonstruktionsPage& Presenter() { return page_; }
  views::TKonstruktionsAnsichtNeu* Zeichnung() { return drawing_.get(); }
  QToolButton* Button(const char* name) const;

 private:
  void ShowControls();

  KonstruktionsPage page_;
  QWidget* cadPanel_;
  QWidget* sidePanel_;
  std::unique_ptr<cad::TGLMaterialLibrary> materials_;
  std::unique_ptr<views::TKonstruktionsAnsichtNeu> drawing_;
  std::unique_ptr<KonstruktionsAnsichtSchalter> schalter_;
};

}  // namespace planner::ui
