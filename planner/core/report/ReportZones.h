#pragma once
// The roof zones of the chosen configuration as the report's tables take
// them, and the readings of the project that several builders share.

#include <cstdint>
#include <vector>

class TProjectData;
class TUniversalObject;

namespace planner::report {

// The zones of the configuration (its child list with key 1) in list order,
// without the zones that product line 2 does not use (10119 not set) and
// without a zone whose name (10001) an earlier zone of the table already had.
// Each table takes its own selection. Empty without a configuration.
std::vector<const TUniversalObject*> ReportZones(const TUniversalObject* konfiguration, uint8_t productLine);

// Project info, house and load sections; nil without a project or section.
const TUniversalObject* ProjectInfos(const TProjectData* project);
const TUniversalObject* Hausparameter(const TProjectData* project);
const TUniversalObject* Lastparameter(const TProjectData* project);

// Product line (60014) and country (60016); 0 without project info.
uint8_t ReportProduktlinie(const TProjectData* project);
uint8_t ReportLand(const TProjectData* project);

}  // namespace planner::report
