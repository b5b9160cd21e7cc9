// Report builder: weight formats and the parts-list section.
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

void TDataModule_Report::SetZahlenFormate(ReportPatch&) const {}

}  // namespace planner::report
