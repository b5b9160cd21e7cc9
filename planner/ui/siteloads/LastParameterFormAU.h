#pragma once
// TLastParameterFormAU: the Australian wind and snow page over
// LastParameterPresenterAU: the importance level above both parts, the wind
// region list and the terrain category, the snow region list, the
// surroundings and the altitude, the direct inputs, beside the Australian
// wind or snow map fitted to its view. The importance level, category and
// surroundings are chosen in their pickers (TILFormAU, TGKatFormAU,
// TUmgebungFormAU), opened by a click into their fields. The exposed-site
// group is hidden.

#include <functional>
#include <optional>

#include "planner/core/common/MessageSink.h"
#include "planner/core/siteloads/LastParameterPresenterAU.h"
#include "planner/ui/siteloads/SiteLoadFormFrame.h"

class QComboBox;
class QLineEdit;

namespace planner::ui {

class TLastParameterFormAU : public SiteLoadFormFrame {
 public:
  TLastParameterFormAU(MessageSink& sink, TextSource texts, QWidget* parent = nullptr);

  void InitPage(QWidget* tabSheet, TUniversalObject* lasten, TUniversalList* konfigurationen, TUniversalObject* haus);
  void SetCaptions();
  LastParameterPresenterAU& Presenter() { return presenter_; }

  // How a picker is shown; the modal picker unless replaced.
  std::function<std::optional<int>(const PickerLayout& picker, int aktuell)> ShowPicker;

 protected:
  bool OnEnter(QObject* watched) override;
  void MouseOverSnow() override { presenter_.MausUeberSchnee(); }
  void MouseOverWind() override { presenter_.MausUeberWind(); }

 private:
  void Build();
  void ShowDisplay();

  LastParameterPresenterAU presenter_;
  QLineEdit* edtImportanceLevel_ = nullptr;
  QComboBox* cbWLZ_ = nullptr;
  QLineEdit* editGelaende_ = nullptr;
  QComboBox* cbSchneeZone_ = nullptr;
  QLineEdit* editUmgebung_ = nullptr;
  NumericEdit* editHoehe_ = nullptr;
};

}  // namespace planner::ui
