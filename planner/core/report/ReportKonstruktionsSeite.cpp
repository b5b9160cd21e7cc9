// The construction pages print on the project's construction paper size:
// at the start of each such page the child report takes that paper and its
// boxes and pictures are fitted to the printable width and height.
#include "objectstore/ProjectDataList.h"
#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

namespace {

double Value(const std::map<std::string, double>& map, const std::string& name, double fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}

// The construction paper of the project without adding a child to it (the
// report only reads the project); A4 when the project has none.
PaperFormat KonstruktionsPapier(const TProjectData* project) {
  const TUniversalObject* info = project ? project->GetProjectInfos() : nullptr;
  const TUniversalList* children = info ? info->Children() : nullptr;
  const TUniversalObject* paper = children ? children->FindByKey(kProjektInfoPaperSize, true) : nullptr;
  PaperFormat format = PaperFormatByName("A4");
  if (paper && TPaperSize::GetPaperWidth(paper) > 0 && TPaperSize::GetPaperHeight(paper) > 0) {
    format.widthMm = TPaperSize::GetPaperWidth(paper);
    format.heightMm = TPaperSize::GetPaperHeight(paper);
  }
  return format;
}

}  // namespace

void TDataModule_Report::ppChildReport12StartPage(ComponentState& state) const {
  PrinterSetup& setup = state.printerSetup[kKonstruktionReport];
  setup.paperName = "Custom";
  const PaperFormat paper = KonstruktionsPapier(project_);
  setup.paperWidth = paper.widthMm;
  setup.paperHeight = paper.heightMm;

  const double w = setup.paperWidth - setup.marginLeft - setup.marginRight;
  for (const char* name : {"ppRegion1", "ppLine47", "ppLine48", "ppRegion2", "RegionKonstruktionsanleitung",
                           "RegionKonstruktionsanleitung1", "RichTextExplosionsLegende"})
    state.width[name] = w;
  state.width["imageKonstruktionsansicht"] = w - 5;
  state.width["imageKonstruktionsansicht2"] = w - 10;

  const double b = setup.paperHeight - setup.marginTop - setup.marginBottom -
                   Value(state.height, kKonstruktionHeaderBand, 20.108) -
                   Value(state.height, kKonstruktionFooterBand, 15.081);
  state.height["imageKonstruktionsansicht"] = b - 20 - Value(state.top, "RegionKonstruktionsanleitung", 15.081);
  state.height["imageKonstruktionsansicht2"] =
      b - 20 - (Value(state.top, "RegionKonstruktionsansicht2", 0) -
                Value(state.top, "RegionKonstruktionsanleitung1", 0));
}

}  // namespace planner::report
