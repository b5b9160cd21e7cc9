// Report builder: weight formats and the parts-list section.
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

namespace {

constexpr int32_t kKindStueckliste = 11000;

// Lines of the configuration's parts list, found without creating the list.
const TUniversalObject* Stueckliste(const TUniversalObject* konfiguration) {
  const TUniversalList* kinder = konfiguration->Children();
  return kinder ? kinder->FindByKey(kKindStueckliste, true) : nullptr;
}

int32_t StuecklistenZeilen(const TUniversalObject* konfiguration) {
  const TUniversalObject* liste = Stueckliste(konfiguration);
  return liste && liste->Children() ? liste->Children()->Count() : 0;
}

}  // namespace

void TDataModule_Report::SetZahlenFormate(ReportPatch& out) const {
  auto& visible = out.state.visible;
  if (!konfiguration_) {
    visible["SubReport_Stueckliste"] = false;
    return;
  }
  // Weights are stored in kg; the imperial report prints them in lbf.
  const std::string unit = GetKraftEinheitText(GetKraftEinheit(kKilogram, measurementSystem_));
  const std::string format = "#,0.000 " + unit + ";-#,0.000 " + unit;
  for (const char* name : {"ppDBText23", "ppDBText39", "ppDBCalc2", "ppDBCalc4"})
    out.state.displayFormat[name] = format;
  visible["RegionStueckliste"] = HasPrices();
  visible["RegionStueckListeOhnePreise"] = !HasPrices();
  out.state.recordCount[kPipelineStueckliste] = StuecklistenZeilen(konfiguration_);
  // Sub-total and discount lines only when a discount is given.
  const TUniversalObject* liste = Stueckliste(konfiguration_);
  visible["ppRegRabatt"] = liste && planning::GetProperty5040(liste) != 0;
  // The explosion legend is a list numbered by letters.
  out.state.bulletIndent["RichTextExplosionsLegende"] = 10;
}

}  // namespace planner::report
