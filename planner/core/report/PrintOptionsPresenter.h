#pragma once
// The print options without widgets (TPrintOptionsForm): standard or long
// printout, the paper size of the construction drawing, and whether both
// become the defaults of future projects. The preview opens the dialog with
// the project's values and applies a confirmed choice to the project and,
// when asked, to the registry.

#include <optional>
#include <string>

#include "objectstore/UniObject.h"
#include "platform/Registry.h"

namespace planner::report {

struct PrintOptionsTexts {
  std::string caption;        // "Optionen"
  std::string variantHeader;  // "Varianten"
  std::string standard, longPrintout;
  std::string defaultHeader;  // "Standard"
  std::string saveAsDefault;  // "als zukünftigen Standard speichern"
  std::string paperHeader;
  std::string ok, cancel;
};
PrintOptionsTexts PrintOptionsCaptions();

// The dialog's choices. The paper size is an index into PaperSizeEntries()
// (A4, A3, A2, A1, A0), or none.
struct PrintOptionsChoice {
  bool longPrintout = false;
  bool saveAsDefault = false;
  std::optional<int> paperIndex;
};

// The dialog's start for the project info section `info`: its long-printout
// flag and its paper size; "A3" to "A0" select their entries, any other name
// (or none) selects A4.
PrintOptionsChoice PrintOptionsForProject(TUniversalObject* info);

// What a confirmed choice changed in the project.
struct PrintOptionsOutcome {
  bool longPrintoutChanged = false;
  bool paperChanged = false;
  // Whether the report must be laid out again.
  bool Rebuild() const { return longPrintoutChanged || paperChanged; }
};

// OK in the options: with "als zukünftigen Standard speichern" the choice is
// written to HKEY_CURRENT_USER "Software\Trelmar Calc" (PrintLangausdruck 1 or
// 0, PaperSizeConstruction by name); a changed flag or paper size is copied
// into the project. A choice equal to the project's changes nothing.
// A registry that cannot be written is logged; the project still takes the
// choice.
PrintOptionsOutcome ApplyPrintOptions(TUniversalObject* info, const PrintOptionsChoice& choice,
                                      platform::Registry& registry);

}  // namespace planner::report
