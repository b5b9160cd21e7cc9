// Report builder: project, customer and installer rows.
#include <algorithm>
#include <string>
#include <vector>

#include "planner/core/common/Dictionary.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/report/ReportZones.h"

namespace planner::report {

namespace {

using Getter = std::string (*)(const TUniversalObject*);

// Every row is written, also with an empty value: the table then prints the label alone.
std::vector<TProjektDataRecord> Zeilen(const TUniversalObject* info,
                                     std::initializer_list<std::pair<int32_t, Getter>> fields) {
  std::vector<TProjektDataRecord> rows;
  // The null test runs for each field, so a project without an info object still gives one
  // labelled row per field, and no getter is called with null.
  for (const auto& [textId, get] : fields) rows.push_back({GetText(textId), info ? get(info) : std::string()});
  return rows;
}

// One non-empty value is enough for a box to count as filled. The labels are not looked at,
// because Zeilen sets them on every row whether there is data or not.
bool AnyValue(const std::vector<TProjektDataRecord>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const TProjektDataRecord& r) { return !r.Wert.empty(); });
}

}  // namespace

void TDataModule_Report::BuildProjektDaten(ReportPatch& out) const {
  const TUniversalObject* info = ProjectInfos(project_);
  out.Projekt =
      Zeilen(info, {{112011, GetProjektBezeichnung}, {112013, GetProjektAdresse}, {112012, GetProjektnummer}});
  out.Auftraggeber = Zeilen(info, {{112016, GetAuftraggeber},
                                 {112017, GetAuftraggeberAdresse},
                                 {112018, GetAuftraggeberTelefon},
                                 {112019, GetAuftraggeberFax},
                                 {112020, GetAuftraggeberEmail}});
  // The installer box keeps the visibility of the layout.
  out.Aufsteller = Zeilen(info, {{112022, GetAufsteller},
                               {112023, GetAufstellerAdresse},
                               {112024, GetAufstellerTelefon},
                               {112025, GetAufstellerFax},
                               {112026, GetAufstellerEmail}});
  // The optionals were assigned just above, which is what makes dereferencing them valid. Moved
  // ahead of those assignments, these two lines would read empty optionals.
  const bool projekt = AnyValue(*out.Projekt);
  const bool auftraggeber = AnyValue(*out.Auftraggeber);
  auto& visible = out.state.visible;
  visible["RegionProjekt"] = projekt;
  visible["RegionAuftraggeber"] = auftraggeber;
  // The sub-report and its page break follow both boxes together. With a customer name but no
  // project data, RegionProjekt is false while these two stay true; they turn false when neither
  // box holds a value.
  visible["SubReport_ProjektInfos"] = projekt || auftraggeber;
  visible["PageBreakProjektInfos"] = projekt || auftraggeber;
}

}  // namespace planner::report
