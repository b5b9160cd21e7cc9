// Report builder: roof and house tables.
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

void TDataModule_Report::BuildDachDaten(ReportPatch&) {}

}  // namespace planner::report
