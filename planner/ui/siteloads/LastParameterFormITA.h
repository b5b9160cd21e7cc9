#pragma once
// TLastParameterFormITA: the Italian wind and snow page over
// LastParameterPresenterITA: wind zone, roughness class and surroundings from
// their pickers (TWindZoneFormITA, TGKatFormITA, TUmgebungFormITA, each
// opened when its field gets the focus), the coast distance, the snow zone
// list, the altitude and the direct inputs. The exposed-site group is hidden.

#include <functional>
#include <optional>

#include "planner/core/common/MessageSink.h"
#include "planner/core/siteloads/LastParameterPresenterITA.h"
#include "planner/ui/siteloads/SiteLoadFormFrame.h"

class QComboBox;
class QLineEdit;

namespace planner::ui {

class TLastParameterFormITA : public SiteLoadFormFrame {
 public:
  TLastParameterFormITA(MessageSink& sink, TextSource texts, QWidget* parent = nullptr);

  void InitPage(QWidget* tabSheet, TUniversalObject* lasten, TUniversalList* konfigurationen, TUniversalObject* haus);
  void SetCaptions();
  LastParameterPresenterITA& Presenter() { return presenter_; }

  // How a picker is shown; the modal picker unless replaced.
  std::function<std::optional<int>(const PickerLayout& picker, int aktuell)> ShowPicker;

 protected:
  bool OnEnter(QObject* watched) override;
  void MouseOverSnow() override { presenter_.MausUeberSchnee(); }
  void MouseOverWind() override { presenter_.MausUeberWind(); }

 private:
  void Build();
  void ShowDisplay();

  LastParameterPresenterITA presenter_;
  QLineEdit* editWindZone_ = nullptr;
  QLineEdit* editGelaende_ = nullptr;
  NumericEdit* editAbstand_ = nullptr;
  QComboBox* cbSchneeZone_ = nullptr;
  NumericEdit* editHoehe_ = nullptr;
  QLineEdit* editUmgebung_ = nullptr;
};

}  // namespace planner::ui
