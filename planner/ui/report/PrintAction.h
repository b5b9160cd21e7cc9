#pragma once
// The main window's print action: the print preview of the open project over
// a report module bound to the project, its views, the price list and a
// progress window.

#include <optional>

#include "platform/Registry.h"
#include "report/PageList.h"

namespace planner::report {
class TDataModule_Report;
}

namespace planner::ui {

class TMainAppForm;

// One print run laid out as pages: the print flow, the binding of the module
// to the layout, the layout itself, its numbers written with the separators of
// the report's language. Nothing when the flow failed (it has told
// the user why).
std::optional<roofplan::report::PageList> RunReport(report::TDataModule_Report& module);

// Installs the handler of actPrint on `form`. `registry` must outlive the form.
void InstallPrintAction(TMainAppForm& form, platform::Registry& registry);

}  // namespace planner::ui
