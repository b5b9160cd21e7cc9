/*
 * Holds the choices of the settings dialog, loads them from the user's registry key and writes
 * each one back through its setter. A setter changes the member first and the registry second, so
 * a failed write is logged and the choice still holds in this object. The main window learns of
 * the outcome separately, through ApplySettingsOutcome, which reads the paper size from the
 * registry and not from the presenter.
 */
#include "planner/core/shell/ConfigurationsPresenter.h"

#include <exception>

#include "planner/core/common/Dictionary.h"
#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/MainPresenter.h"
#include "planner/core/shell/StartParameters.h"
#include "platform/Log.h"

namespace planner {

using platform::RegistryHive;

namespace {

// A stored flag; the default when it is missing or not a number.
bool ReadFlag(const platform::Registry& registry, const char* name, bool fallback) {
  try {
    // A missing value and an exception while reading both end in the default. Any number other
    // than 0 counts as true, so a stored 2 reads as true.
    return registry.ReadInteger(RegistryHive::CurrentUser, kSettingsKey, name).value_or(fallback ? 1 : 0) != 0;
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace

ConfigurationsPresenter::ConfigurationsPresenter(platform::Registry& registry, uint8_t measurementSystem)
    : registry_(registry), measurementSystem_(measurementSystem) {
  // Loading goes through the setters, so the constructor also writes: a missing flag is created
  // with its default, and a stored 2 becomes 1.
  SetRemindUpdate(ReadFlag(registry_, "RemindUpdate", true));
  SetAutoUpdate(ReadFlag(registry_, "AutoUpdate", true));
  SetLongPrintout(ReadFlag(registry_, "PrintLangausdruck", false));
  // Selecting the stored entry from here stores nothing.
  const std::string stored = TPaperSize::GetName(ReadPaperSizeConstruction(registry_).get());
  const auto papers = PaperSizeEntries();
  // Entries are matched by name; a stored name that fits none leaves the index at 0, the first
  // entry.
  for (size_t i = 0; i < papers.size(); ++i) {
    if (stored == papers[i].name) paperIndex_ = static_cast<int>(i);
  }
}

ConfigurationsTexts ConfigurationsPresenter::Texts() const {
  ConfigurationsTexts t;
  t.caption = GetText(112315);
  t.close = GetText(112131);
  t.updateHeader = GetText(112280);
  t.updateQuestion = GetText(112316);
  t.remind = GetText(112317);
  t.notRemind = GetText(112318);
  t.autoUpdateQuestion = GetText(1000257);
  t.autoUpdateYes = GetText(1000258);
  t.autoUpdateNo = GetText(1000259);
  t.unitHeader = GetText(1000169);
  t.unitQuestion = GetText(1000170);
  t.metric = GetText(1000171);
  t.imperial = GetText(1000172);
  t.printoutHeader = GetText(1000252);
  t.printoutStandard = GetText(1000254);
  t.printoutLong = GetText(1000255);
  t.paperHeader = GetText(1000251);
  return t;
}

// Exceptions stop here, which also lets the constructor finish when the registry can't be written.
void ConfigurationsPresenter::Store(const char* name, int32_t value) {
  try {
    registry_.WriteInteger(RegistryHive::CurrentUser, kSettingsKey, name, value);
  } catch (const std::exception& error) {
    platform::LogLine(std::string("setting ") + name + " not stored: " + error.what());
  }
}

void ConfigurationsPresenter::SetRemindUpdate(bool remind) {
  remindUpdate_ = remind;
  Store("RemindUpdate", remind ? 1 : 0);
}

void ConfigurationsPresenter::SetAutoUpdate(bool automatic) {
  autoUpdate_ = automatic;
  Store("AutoUpdate", automatic ? 1 : 0);
}

void ConfigurationsPresenter::SetLongPrintout(bool longPrintout) {
  longPrintout_ = longPrintout;
  Store("PrintLangausdruck", longPrintout ? 1 : 0);
}

void ConfigurationsPresenter::SelectPaperSize(int index) {
  const auto papers = PaperSizeEntries();
  // An index outside the list changes neither the member nor the registry. With five entries, for
  // example, only 0 to 4 pass.
  if (index < 0 || index >= static_cast<int>(papers.size())) return;
  paperIndex_ = index;
  try {
    // Stores the entry's name and not its index, because the constructor looks the entry up by
    // name.
    registry_.WriteString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction", papers[index].name);
  } catch (const std::exception& error) {
    platform::LogLine(std::string("paper size not stored: ") + error.what());
  }
}

void ApplySettingsOutcome(MainPresenter& main, int modalResult, uint8_t chosenSystem,
                          const platform::Registry& registry) {
  // Leaving the dialog another way skips only this hand-over; flags and paper size chosen before
  // that are already stored.
  if (modalResult != kSettingsClosed) return;
  main.SetMeasurementSystem(chosenSystem);
  // The object read here lives only until the end of this function.
  const std::unique_ptr<TUniversalObject> paper = ReadPaperSizeConstruction(registry);
  SetPaperSizeConstruction(main.Project().GetProjectInfos(), paper.get());
}

}  // namespace planner
