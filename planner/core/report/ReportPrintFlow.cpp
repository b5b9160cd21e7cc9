#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

bool TDataModule_Report::VX_ReportBeforePrint() { return true; }

}  // namespace planner::report
