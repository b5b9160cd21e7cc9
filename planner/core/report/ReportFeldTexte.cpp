// The texts of the report's captions, headings and single values.
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

bool TDataModule_Report::OnGetText(TextEvent&) { return false; }

}  // namespace planner::report
