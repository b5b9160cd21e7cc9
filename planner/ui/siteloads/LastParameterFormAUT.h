#pragma once
// TLastParameterFormAUT: the Austrian wind and snow page over
// LastParameterPresenterAUT: the input variant (town list or manual), the
// town field that opens the town search (TSearchPLZFormAUT), the snow zone
// list and the altitude, vb,0 and the terrain category (TGKatFormAUT), and
// the direct inputs. The exposed-site group is hidden; the map is the
// Austrian snow-zone map.

#include <functional>
#include <optional>
#include <string>

#include "planner/core/common/MessageSink.h"
#include "planner/core/siteloads/LastParameterPresenterAUT.h"
#include "planner/ui/siteloads/SiteLoadFormFrame.h"

class QComboBox;
class QLineEdit;

namespace planner::ui {

class TLastParameterFormAUT : public SiteLoadFormFrame {
 public:
  TLastParameterFormAUT(MessageSink& sink, TextSource texts, QWidget* parent = nullptr);

  void InitPage(QWidget* tabSheet, TUniversalObject* lasten, TUniversalObject* haus, bool local,
                TUniversalList* konfigurationen);
  void SetCaptions();
  LastParameterPresenterAUT& Presenter() { return presenter_; }

  // How a picker and the town search are shown; the modal windows unless replaced.
  std::function<std::optional<int>(const PickerLayout& picker, int aktuell)> ShowPicker;
  std::function<std::optional<std::string>(const TPLZListAUT& orte)> ShowTownSearch;

 protected:
  // Enter moves on in tab order (EnterMovesToNextControl), not by field.
  bool OnEnter(QObject*) override { return false; }
  void MouseOverSnow() override { presenter_.MausUeberSchnee(); }
  void MouseOverWind() override { presenter_.MausUeberWind(); }

 private:
  void Build();
  void ShowDisplay();

  LastParameterPresenterAUT presenter_;
  QRadioButton* rbListe_ = nullptr;
  QRadioButton* rbManuell_ = nullptr;
  QLineEdit* editStadt_ = nullptr;
  NumericEdit* editVb0_ = nullptr;
  QLineEdit* editGelaende_ = nullptr;
  QComboBox* cbSchneeZone_ = nullptr;
  NumericEdit* editHoehe_ = nullptr;
};

}  // namespace planner::ui
