// The value-of-field handlers of the report's data pipelines.
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

using platform::Variant;

Variant TDataModule_Report::ppJITPipeline_ProjektdataGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_AuftraggeberGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_AufstellerGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_HausmasseGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_DachmasseGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_BemessungshinweiseGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_DachbereicheGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_TragsicherheitGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_StatikBefestigerGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_StatikSchienenspannungGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_StatikSchienendurchbiegungGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_StatikKragarmGetFieldValue(const std::string&) { return {}; }
Variant TDataModule_Report::ppJITPipeline_StuecklisteGetFieldValue(const std::string&) { return {}; }

}  // namespace planner::report
