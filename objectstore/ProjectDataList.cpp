/*
 * Builds, checks and completes the fixed sections of a project, all driven by the table kSections.
 * The constructor adds each section with its lists; for a loaded project, MissingSections tells
 * what is absent and ProvideSectionLists adds the lists to the sections that are present. A new
 * section needs a row in the table, which then serves all three.
 */
#include "objectstore/ProjectDataList.h"

namespace {
struct SectionLayout {
  int32_t key;
  const char* name;
  bool children;
  bool shortProperties;
};
constexpr SectionLayout kSections[] = {
    {kSectionProjectInfos, "ProjectInfos", false, true},
    {kSectionExponierteLage, "ExponierteLage", false, true},
    {kSectionLastparameter, "Lastparameter", true, true},
    {kSectionHausparameter, "Hausparameter", false, true},
    {kSectionPlanungsparameter, "Planungsparameter", false, true},
    {kSectionStuecklistenparameter, "Stuecklistenparameter", true, false},
    {kSectionKonfigurationen, "Konfigurationen", true, false},
};

void ProvideLists(TUniversalObject& section, const SectionLayout& layout) {
  if (layout.children) section.ProvideChildren();
  if (layout.shortProperties) section.ProvideShortPropertyList();
}
}  // namespace

TProjectData::TProjectData() {
  for (const SectionLayout& layout : kSections) {
    if (TUniversalObject* section = Add(this, layout.key, layout.name)) ProvideLists(*section, layout);
  }
}

std::vector<std::string> TProjectData::MissingSections() const {
  std::vector<std::string> missing;
  for (const SectionLayout& layout : kSections) {
    if (!FindByKey(layout.key, true)) missing.emplace_back(layout.name);
  }
  return missing;
}

// Sections that are absent are passed over, not created, so MissingSections gives the same answer
// before and after.
void TProjectData::ProvideSectionLists() {
  for (const SectionLayout& layout : kSections) {
    if (TUniversalObject* section = FindByKey(layout.key, true)) ProvideLists(*section, layout);
  }
}

TUniversalList* TProjectData::GetKonfigurationen() const {
  TUniversalObject* section = FindByKey(kSectionKonfigurationen, true);
  return section ? section->Children() : nullptr;
}
