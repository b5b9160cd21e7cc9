// Report builder: statics pages of the long printout.
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

void TDataModule_Report::BuildBefestigerStatik(ReportPatch&) {}

}  // namespace planner::report
