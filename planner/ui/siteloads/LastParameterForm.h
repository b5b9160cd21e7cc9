#pragma once
// TLastParameterForm: the German wind and snow page over
// LastParameterPresenter. The main window creates it for a German project,
// calls InitPage with the project's sections and sets the presenter's
// OnChange. The input panel keeps the component names of the page; the zone
// map fills the rest beside a splitter.

#include <QWidget>
#include <memory>

#include "planner/core/common/MessageSink.h"
#include "planner/core/siteloads/LastParameterPresenter.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace planner::ui {

class NumericEdit;
class ZoneMapView;

class TLastParameterForm : public QWidget {
 public:
  TLastParameterForm(MessageSink& sink, TextSource texts, QWidget* parent = nullptr);

  // Puts the page into `tabSheet` (none: it stays in this form) and sets it up
  // (LastParameterPresenter::InitPage) with the program's postcode sources,
  // or with `quellen` when given.
  void InitPage(QWidget* tabSheet, TUniversalObject* lasten, bool background, TUniversalList* konfigurationen,
                bool local, TUniversalObject* haus, const PLZListQuellen* quellen = nullptr);
  void SetCaptions();

  LastParameterPresenter& Presenter() { return presenter_; }
  ZoneMapView* ZoneMap() const { return imageZoneMap_; }

  // How the search window is shown; a modal TSearchPLZForm unless replaced.
  std::function<std::optional<std::string>(const TPLZList& table)> ShowSearch;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void ShowDisplay();
  std::optional<std::string> SearchWindow(const TPLZList& table);

  LastParameterPresenter presenter_;
  TextSource texts_;
  QWidget* panel_ = nullptr;
  QWidget* panelWind_ = nullptr;
  QWidget* panelSchnee_ = nullptr;
  QRadioButton* rbPLZ_ = nullptr;
  QRadioButton* rbManuell_ = nullptr;
  NumericEdit* editPLZ_ = nullptr;
  QLabel* imgValidWind_ = nullptr;
  QRadioButton* rbWindCustom_ = nullptr;
  NumericEdit* editWindCustom_ = nullptr;
  QRadioButton* rbWindZone_ = nullptr;
  QComboBox* cbWindZone_ = nullptr;
  QLabel* imgValidSchnee_ = nullptr;
  QRadioButton* rbSchneeCustom_ = nullptr;
  NumericEdit* editSchneeCustom_ = nullptr;
  QRadioButton* rbSchneeZone_ = nullptr;
  QComboBox* cbSchneeZone_ = nullptr;
  NumericEdit* editHoehe_ = nullptr;
  QCheckBox* checkTiefland_ = nullptr;
  QLabel* infoTiefland_ = nullptr;
  QLabel* infoExponiert_ = nullptr;
  QRadioButton* rbYes_ = nullptr;
  QRadioButton* rbNo_ = nullptr;
  ZoneMapView* imageZoneMap_ = nullptr;
  bool showing_ = false;
};

}  // namespace planner::ui
