#pragma once
// TLastParameterFormUK: the UK wind and snow page over
// LastParameterPresenterUK: the basic wind speed, the terrain category from
// its picker (TGKatFormUK, opened when the category field gets the focus),
// the distances to the sea and from the town edge, the snow zone list, the
// altitude and the direct inputs, beside the UK wind or snow map fitted to
// its view. The exposed-site group is hidden.

#include <functional>
#include <optional>

#include "planner/core/common/MessageSink.h"
#include "planner/core/siteloads/LastParameterPresenterUK.h"
#include "planner/ui/siteloads/SiteLoadFormFrame.h"

class QComboBox;
class QLineEdit;

namespace planner::ui {

class TLastParameterFormUK : public SiteLoadFormFrame {
 public:
  TLastParameterFormUK(MessageSink& sink, TextSource texts, QWidget* parent = nullptr);

  void InitPage(QWidget* tabSheet, TUniversalObject* lasten, TUniversalList* konfigurationen, TUniversalObject* haus);
  void SetCaptions();
  LastParameterPresenterUK& Presenter() { return presenter_; }

  // How the category picker is shown; the modal picker unless replaced.
  std::function<std::optional<int>(int aktuell)> ShowPicker;

 protected:
  bool OnEnter(QObject*) override { return false; }
  void MouseOverSnow() override { presenter_.MausUeberSchnee(); }
  void MouseOverWind() override { presenter_.MausUeberWind(); }

 private:
  void Build();
  void ShowDisplay();

  LastParameterPresenterUK presenter_;
  NumericEdit* edtWindgeschwindigkeit_ = nullptr;
  QLineEdit* editGelaende_ = nullptr;
  NumericEdit* editAbstandZurKueste_ = nullptr;
  NumericEdit* edtAbstandInDerStadt_ = nullptr;
  QComboBox* cbSchneeZone_ = nullptr;
  NumericEdit* editHoehe_ = nullptr;
};

}  // namespace planner::ui
