#include "objectstore/ProjectDataList.h"

namespace {
struct SectionSpec {
  int32_t key;
  const char* name;
  bool children;
  bool shortProperties;
};
constexpr SectionSpec kSections[] = {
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
  for (const SectionSpec& spec : kSections) {
    TUniversalObject* section = Add(this, spec.key, spec.name);
    if (!section) continue;
    if (spec.children) section->ProvideChildren();
    if (spec.shortProperties) section->ProvideShortPropertyList();
  }
}

TUniversalList* TProjectData::GetKonfigurationen() const {
  TUniversalObject* section = FindByKey(kSectionKonfigurationen, true);
  return section ? section->Children() : nullptr;
}
