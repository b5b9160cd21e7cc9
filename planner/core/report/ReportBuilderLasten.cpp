// Report builder: load section, roof zones, combinations and design notes.
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

void TDataModule_Report::BuildLastFormeln(ReportPatch&) {}

}  // namespace planner::report
