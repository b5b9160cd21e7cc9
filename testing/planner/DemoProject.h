#pragma once
// The demo project of the planner's calculation tests and benchmark: the
// calculation service's demo roof (a duopitch house of 22 m x 12 m on purlins
// with 60 landscape modules, 5 lines of 12, German loads) as a complete
// Pendix project: product line 0, Germany, valid snow and wind loads, a
// finished planning. The demo catalogue must be the shared data folder.

#include <memory>

#include "objectstore/ProjectDataList.h"
#include "planner/core/project/ProjektInfoList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsParameter.h"
#include "testing/statics/PendixRequestSupport.h"

namespace testing_support {

// Copies content (fields, properties, children) into a project section and
// keeps the section's own key, name and id.
inline void FillSection(TUniversalObject* section, const TUniversalObject* content) {
  const int32_t key = section->Key, id = section->Id;
  const uint8_t idHigh = section->IdHigh;
  const std::string name = section->Name;
  section->Assign(content, /*withProperties=*/true, /*withChildren=*/true, 0);
  section->Key = key;
  section->Id = id;
  section->IdHigh = idHigh;
  section->Name = name;
  if (section->Owner) section->Owner->InvalidateIdCache();
}

inline std::unique_ptr<TProjectData> DemoProject() {
  statics::testing::TestAnfrage anfrage;
  anfrage.Demodach();
  auto project = std::make_unique<TProjectData>();
  FillSection(project->GetHausparameter(), anfrage.haus);
  FillSection(project->GetLastparameter(), anfrage.lasten);
  FillSection(project->GetPlanungsparameter(), anfrage.planung);
  FillSection(project->GetExponierteLage(), anfrage.exponiert);
  planner::SetProduktlinie(project->GetProjectInfos(), 0);
  planner::SetLand(project->GetProjectInfos(), 0);
  statics::LastParameterList::SetSchneelastGueltig(project->GetLastparameter(), true);
  statics::LastParameterList::SetWindlastGueltig(project->GetLastparameter(), true);
  statics::SetNachgewiesen(project->GetPlanungsparameter(), 1);
  return project;
}

}  // namespace testing_support
