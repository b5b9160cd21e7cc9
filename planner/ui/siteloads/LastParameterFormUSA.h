#pragma once
// TLastParameterFormUSA: the US wind and snow page over
// LastParameterPresenterUSA, for both US country variants: the importance
// level, terrain category, exposure and surface fields that open their
// pickers (TILFormUSA, TGKatFormUSA, TUmgebungFormUSA, TSurfaceFormUSA), the
// altitude, the ground snow load and the wind speed in the units of the
// measurement system, the hurricane-prone box, and the hidden inputs the page
// fixes (thermal condition, R-value, ventilation). The map beside the inputs
// is fitted to its view; the mouse wheel zooms into it once and back.

#include <functional>
#include <optional>

#include <QWidget>

#include "planner/core/common/MessageSink.h"
#include "planner/core/siteloads/LastParameterPresenterUSA.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace planner::ui {

class NumericEdit;
class ZoneMapView;

class TLastParameterFormUSA : public QWidget {
 public:
  TLastParameterFormUSA(MessageSink& sink, TextSource texts, QWidget* parent = nullptr);

  void InitPage(QWidget* tabSheet, TUniversalObject* lasten, TUniversalObject* haus, TUniversalList* konfigurationen);
  void SetCaptions();
  LastParameterPresenterUSA& Presenter() { return presenter_; }
  ZoneMapView* ZoneMap() const { return map_; }

  // How a picker is shown; the modal picker unless replaced.
  std::function<std::optional<int>(const PickerLayout& picker, int aktuell)> ShowPicker;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void ShowDisplay();
  void ShowMap(const std::string& name);
  void Zoom(const QPoint& at);

  TextSource texts_;
  LastParameterPresenterUSA presenter_;
  QWidget* panelSchnee_ = nullptr;
  QWidget* panelWind_ = nullptr;
  QLineEdit* editImportance_ = nullptr;
  QLineEdit* editGelaende_ = nullptr;
  QLineEdit* editUmgebung_ = nullptr;
  QLineEdit* editSurface_ = nullptr;
  QLineEdit* editThermal_ = nullptr;
  NumericEdit* editHoehe_ = nullptr;
  NumericEdit* editGroundsnow_ = nullptr;
  NumericEdit* editRValue_ = nullptr;
  NumericEdit* editWindspeed_ = nullptr;
  QCheckBox* cbVentilated_ = nullptr;
  QCheckBox* cbHurricane_ = nullptr;
  QLabel* imgValidSchnee_ = nullptr;
  QLabel* imgValidWind_ = nullptr;
  ZoneMapView* map_ = nullptr;
  bool showing_ = false;
};

}  // namespace planner::ui
