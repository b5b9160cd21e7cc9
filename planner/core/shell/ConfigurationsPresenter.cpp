#include "planner/core/shell/ConfigurationsPresenter.h"

#include <exception>

#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/shell/MainPresenter.h"
#include "planner/core/shell/StartParameters.h"
#include "platform/Log.h"

namespace planner {

using platform::RegistryHive;

namespace {

constexpr PaperSizeEntry kPaperSizes[] = {
    {"A4", "A4 (210 x 297 mm)", 210, 297}, {"A3", "A3 (297 x 420 mm)", 297, 420},
    {"A2", "A2 (420 x 594 mm)", 420, 594}, {"A1", "A1 (594 x 841 mm)", 594, 841},
    {"A0", "A0 (841 x 1189 mm)", 841, 1189},
};

// A stored flag; the default when it is missing or not a number.
bool ReadFlag(const platform::Registry& registry, const char* name, bool fallback) {
  try {
    return registry.ReadInteger(RegistryHive::CurrentUser, kSettingsKey, name).value_or(fallback ? 1 : 0) != 0;
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace

std::span<const PaperSizeEntry> PaperSizeEntries() { return kPaperSizes; }

ConfigurationsPresenter::ConfigurationsPresenter(platform::Registry& registry, uint8_t measurementSystem)
    : registry_(registry), measurementSystem_(measurementSystem) {
  SetRemindUpdate(ReadFlag(registry_, "RemindUpdate", true));
  SetAutoUpdate(ReadFlag(registry_, "AutoUpdate", true));
  SetLongPrintout(ReadFlag(registry_, "PrintLangausdruck", false));
  // Selecting the stored entry from here stores nothing.
  const std::string stored = TPaperSize::GetName(ReadPaperSizeConstruction(registry_).get());
  for (size_t i = 0; i < std::size(kPaperSizes); ++i) {
    if (stored == kPaperSizes[i].name) paperIndex_ = static_cast<int>(i);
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
  if (index < 0 || index >= static_cast<int>(std::size(kPaperSizes))) return;
  paperIndex_ = index;
  try {
    registry_.WriteString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction", kPaperSizes[index].name);
  } catch (const std::exception& error) {
    platform::LogLine(std::string("paper size not stored: ") + error.what());
  }
}

void ApplySettingsOutcome(MainPresenter& main, int modalResult, uint8_t chosenSystem,
                          const platform::Registry& registry) {
  if (modalResult != kSettingsClosed) return;
  main.SetMeasurementSystem(chosenSystem);
  const std::unique_ptr<TUniversalObject> paper = ReadPaperSizeConstruction(registry);
  SetPaperSizeConstruction(main.Project().GetProjectInfos(), paper.get());
}

}  // namespace planner
