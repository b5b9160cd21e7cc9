/*
 * Moves the print options between the dialog and their two stores, the project's info section and
 * the user's registry settings. One function reads the project into a starting choice; another
 * writes a confirmed choice back, first to the registry if asked and then to the project, and
 * reports what changed so that the caller knows whether to lay out again.
 */
#include "planner/core/report/PrintOptionsPresenter.h"

#include <exception>

#include "planner/core/common/Dictionary.h"
#include "planner/core/common/SettingsNames.h"
#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "platform/Log.h"

namespace planner::report {

using platform::RegistryHive;

PrintOptionsTexts PrintOptionsCaptions() {
  PrintOptionsTexts t;
  // These three are German in every language.
  t.caption = "Optionen";
  t.defaultHeader = "Standard";
  t.saveAsDefault = "als zukünftigen Standard speichern";
  t.variantHeader = GetText(1000253);
  t.standard = GetText(1000254);
  t.longPrintout = GetText(1000255);
  t.paperHeader = GetText(1000230);
  t.ok = GetText(1100006);
  t.cancel = GetText(1100007);
  return t;
}

PrintOptionsChoice PrintOptionsForProject(TUniversalObject* info) {
  PrintOptionsChoice choice;
  choice.longPrintout = GetLangausdruck(info);
  const std::string name = TPaperSize::GetName(GetPaperSizeConstruction(info));
  choice.paperIndex = 0;  // A4
  const auto entries = PaperSizeEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (name == entries[i].name) choice.paperIndex = static_cast<int>(i);
  }
  return choice;
}

PrintOptionsOutcome ApplyPrintOptions(TUniversalObject* info, const PrintOptionsChoice& choice,
                                      platform::Registry& registry) {
  const auto entries = PaperSizeEntries();
  const PaperSizeEntry* paper = nullptr;
  // No index, or one outside the table, leaves `paper` null; then neither the registry nor the
  // project gets a new paper size, while the long-printout flag is still handled.
  if (choice.paperIndex && *choice.paperIndex >= 0 && *choice.paperIndex < static_cast<int>(entries.size())) {
    paper = &entries[static_cast<size_t>(*choice.paperIndex)];
  }
  if (choice.saveAsDefault) {
    try {
      // Both writes share one try: if storing the flag throws, the paper name is not attempted.
      registry.WriteInteger(RegistryHive::CurrentUser, kSettingsKey, "PrintLangausdruck", choice.longPrintout ? 1 : 0);
      if (paper != nullptr) registry.WriteString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction", paper->name);
    } catch (const std::exception& error) {
      platform::LogLine(std::string("print defaults not stored: ") + error.what());
    }
  }
  PrintOptionsOutcome outcome;
  if (choice.longPrintout != GetLangausdruck(info)) {
    SetLangausdruck(info, choice.longPrintout);
    outcome.longPrintoutChanged = true;
  }
  // Sizes are compared by name alone; the millimetres count only when the new object is created.
  if (paper != nullptr && TPaperSize::GetName(GetPaperSizeConstruction(info)) != paper->name) {
    const std::unique_ptr<TUniversalObject> chosen = TPaperSize::Create({paper->name, paper->widthMm, paper->heightMm});
    SetPaperSizeConstruction(info, chosen.get());
    outcome.paperChanged = true;
  }
  return outcome;
}

}  // namespace planner::report
