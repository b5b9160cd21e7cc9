// The construction pages: printed on the project's construction paper size.
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

void TDataModule_Report::ppChildReport12StartPage(ComponentState&) const {}

}  // namespace planner::report
