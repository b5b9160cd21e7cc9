// Report builder: project, customer and installer rows.
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

void TDataModule_Report::BuildProjektDaten(ReportPatch&) const {}

}  // namespace planner::report
