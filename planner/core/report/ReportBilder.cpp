// The drawings of the report.
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

void TDataModule_Report::RenderKonstruktionsBilder(ReportPatch&) {}
void TDataModule_Report::ZoomDachansicht(ReportPatch&) {}
void TDataModule_Report::RenderHausBild(ReportPatch&) {}

}  // namespace planner::report
