/*
 * Selects the zones that the report's tables print and reads single project sections without
 * requiring that a project is loaded. ReportProduktlinie and ReportLand both go through
 * ProjectInfos, so their one null test covers a missing project as well as a missing info section.
 * The zone vector holds plain pointers and owns none of the zones.
 */
#include "planner/core/report/ReportZones.h"

#include <algorithm>
#include <string>

#include "objectstore/ProjectDataList.h"
#include "planner/core/project/ProjektInfoList.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::report {

std::vector<const TUniversalObject*> ReportZones(const TUniversalObject* konfiguration, uint8_t productLine) {
  std::vector<const TUniversalObject*> zones;
  const TUniversalList* bereiche = konfiguration ? statics::GetBereiche(konfiguration) : nullptr;
  if (!bereiche) return zones;
  std::vector<std::string> taken;
  for (int32_t i = 0; i < bereiche->Count(); ++i) {
    const TUniversalObject* zone = bereiche->GetItem(i);
    if (!zone) continue;
    if (productLine == 2 && !statics::GetBereichFlag10119(zone)) continue;
    const std::string name = statics::GetBereichName(zone);
    // Exact comparison; two zones with empty names also collapse into the first.
    if (std::find(taken.begin(), taken.end(), name) != taken.end()) continue;
    taken.push_back(name);
    zones.push_back(zone);
  }
  return zones;
}

const TUniversalObject* ProjectInfos(const TProjectData* project) {
  return project ? project->GetProjectInfos() : nullptr;
}
const TUniversalObject* Hausparameter(const TProjectData* project) {
  return project ? project->GetHausparameter() : nullptr;
}
const TUniversalObject* Lastparameter(const TProjectData* project) {
  return project ? project->GetLastparameter() : nullptr;
}

uint8_t ReportProduktlinie(const TProjectData* project) {
  const TUniversalObject* info = ProjectInfos(project);
  return info ? GetProduktlinie(info) : 0;
}
uint8_t ReportLand(const TProjectData* project) {
  const TUniversalObject* info = ProjectInfos(project);
  return info ? GetLand(info) : 0;
}

}  // namespace planner::report
