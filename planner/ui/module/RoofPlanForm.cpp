// RoofPlanForm: the library of the planner control. It serves one class,
// CoXForm, which a host creates in-process through the class registry once
// its Qt application runs, and carries its file version as a marker text.

#include "planner/core/common/Version.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/ui/house/HausPages.h"
#include "planner/ui/planning/PlanungPage.h"
#include "planner/ui/project/ProjektInfoPage.h"
#include "planner/ui/report/PrintAction.h"
#include "planner/ui/results/ResultPages.h"
#include "planner/ui/shell/CoXForm.h"
#include "planner/ui/shell/ShellDialogActions.h"
#include "planner/ui/siteloads/SiteLoadPages.h"
#include "platform/com/ServerModule.h"

namespace {

using namespace platform::com;

// The file version that the start page, the About box and the report show.
[[gnu::used]] const char kFileVersion[] = "RoofPlanFileVersion " ROOFPLAN_FORM_VERSION;

[[maybe_unused]] const bool kRegistered = ThisServerModule().AddClass(ComClassInfo{
    planner::CLASS_CoXForm,
    planner::kCoXFormProgId,
    "RoofPlanForm: the planner control",
    [] { return planner::ui::CoXFormObject::Create().As<IUnknown>(); },
    {}});

// The pages of the planner, registered once when the library is loaded.
[[maybe_unused]] const bool kPagesRegistered = [] {
  planner::ui::RegisterProjektInfoPage(planner::PageRegistry::Global());
  planner::ui::RegisterHausPages(planner::PageRegistry::Global());
  planner::ui::RegisterPlanungPage(planner::PageRegistry::Global());
  planner::ui::RegisterResultPages(planner::PageRegistry::Global());
  planner::ui::RegisterGermanSiteLoadPages(planner::PageRegistry::Global());
  planner::ui::RegisterFranceSpainItalySiteLoadPages(planner::PageRegistry::Global());
  planner::ui::RegisterUkAustraliaSiteLoadPages(planner::PageRegistry::Global());
  planner::ui::RegisterAustriaUSASiteLoadPages(planner::PageRegistry::Global());
  // The print action opens the print preview.
  planner::ui::RegisterActionInstaller(planner::ui::InstallPrintAction);
  return true;
}();

}  // namespace

ROOFPLAN_COM_SERVER_ENTRY_POINTS()
