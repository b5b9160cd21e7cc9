#pragma once
// The settings dialog's logic (TConfigurationsForm): the update reminder, the
// automatic update search, the printout variant and the paper size of the
// construction view, each kept under HKEY_CURRENT_USER "Software\Trelmar Calc"
// and written the moment the user chooses it, so closing the dialog in any way
// keeps what was chosen. The unit-system group only shows the main window's
// system; the main window applies the dialog's outcome (ApplySettingsOutcome).

#include <cstdint>
#include <string>

#include "planner/core/project/PaperSize.h"
#include "platform/Registry.h"

namespace planner {

class MainPresenter;

// The close button's modal result; only it lets the main window take over the
// unit system and the paper size.
inline constexpr int kSettingsClosed = 11;

struct ConfigurationsTexts {
  std::string caption, close;
  std::string updateHeader, updateQuestion, remind, notRemind;
  std::string autoUpdateQuestion, autoUpdateYes, autoUpdateNo;
  std::string unitHeader, unitQuestion, metric, imperial;
  std::string printoutHeader, printoutStandard, printoutLong;
  std::string paperHeader;
};

class ConfigurationsPresenter {
 public:
  // Reads the stored values (missing or unreadable ones as their defaults:
  // remind, search automatically, standard printout, A4) and writes each
  // choice back, as checking its button does. `measurementSystem` is the main
  // window's (0 metric, 1 imperial).
  ConfigurationsPresenter(platform::Registry& registry, uint8_t measurementSystem);

  ConfigurationsTexts Texts() const;

  bool RemindUpdate() const { return remindUpdate_; }
  bool AutoUpdate() const { return autoUpdate_; }
  bool LongPrintout() const { return longPrintout_; }
  int PaperSizeIndex() const { return paperIndex_; }
  uint8_t MeasurementSystem() const { return measurementSystem_; }

  // The user's choices, each stored at once; a store that fails is skipped.
  void SetRemindUpdate(bool remind);
  void SetAutoUpdate(bool automatic);
  void SetLongPrintout(bool longPrintout);
  void SelectPaperSize(int index);

 private:
  void Store(const char* name, int32_t value);

  platform::Registry& registry_;
  bool remindUpdate_ = true;
  bool autoUpdate_ = true;
  bool longPrintout_ = false;
  int paperIndex_ = 0;
  uint8_t measurementSystem_ = 0;
};

// The settings action's end: unless the dialog ended with its close button,
// nothing changes. Otherwise the chosen unit system replaces the window's when
// it differs, and the stored paper size is copied into the project info.
void ApplySettingsOutcome(MainPresenter& main, int modalResult, uint8_t chosenSystem,
                          const platform::Registry& registry);

}  // namespace planner
