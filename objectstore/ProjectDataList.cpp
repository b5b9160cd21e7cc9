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
}  // namespace

TProjectData::TProjectData() {
  for (const SectionLayout& layout : kSections) {
    TUniversalObject* section = Add(this, layout.key, layout.name);
    if (!section) continue;
    if (layout.children) section->ProvideChildren();
    if (layout.shortProperties) section->ProvideShortPropertyList();
  }
}

TUniversalList* TProjectData::GetKonfigurationen() const {
  TUniversalObject* section = FindByKey(kSectionKonfigurationen, true);
  return section ? section->Children() : nullptr;
}
