#pragma once
// TProjectData: the project the planner keeps open, one top list whose seven
// objects are the sections that the pages, the calculation request and the
// result pages read and write by numeric property ids.

#include <string>
#include <vector>

#include "objectstore/UniList.h"

// Section keys.
constexpr int32_t kSectionProjectInfos = 60000;
constexpr int32_t kSectionExponierteLage = 70000;
constexpr int32_t kSectionLastparameter = 80000;
constexpr int32_t kSectionHausparameter = 90000;
constexpr int32_t kSectionPlanungsparameter = 100000;
constexpr int32_t kSectionStuecklistenparameter = 110000;
constexpr int32_t kSectionKonfigurationen = 120000;

class TProjectData : public TUniversalList {
 public:
  // Builds the seven empty sections.
  TProjectData();

  TUniversalObject* GetProjectInfos() const { return FindByKey(kSectionProjectInfos, true); }
  TUniversalObject* GetExponierteLage() const { return FindByKey(kSectionExponierteLage, true); }
  TUniversalObject* GetLastparameter() const { return FindByKey(kSectionLastparameter, true); }
  TUniversalObject* GetHausparameter() const { return FindByKey(kSectionHausparameter, true); }
  TUniversalObject* GetPlanungsparameter() const { return FindByKey(kSectionPlanungsparameter, true); }
  TUniversalObject* GetStuecklistenparameter() const { return FindByKey(kSectionStuecklistenparameter, true); }
  // The child list of the configurations section; nil without that section.
  TUniversalList* GetKonfigurationen() const;

  // The names of the sections a loaded file lacks (empty for a complete
  // project). The pages read every section, so a list without one of them
  // (another kind of file, an empty list, an older layout) is no project.
  std::vector<std::string> MissingSections() const;
  // Gives each section the child and property lists of the layout; a loaded
  // section stores none while they are empty.
  void ProvideSectionLists();
};
