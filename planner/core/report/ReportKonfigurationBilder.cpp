// The pictures of the configuration's fastener and rail: the articles name a
// picture file (10072). The name comes from the product data, so it is taken
// only as one plain file name inside the shared image folder; anything else
// gives no picture and no message. The UI side decodes the file.
#include <string>

#include "planner/core/report/DataModuleReport.h"
#include "planner/core/report/ReportZones.h"
#include "planner/core/results/ArticlePictures.h"
#include "platform/ShellFolders.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::report {

namespace {

void Bild(ReportPatch& out, const char* image, const TUniversalObject* artikel, const std::string& folder) {
  if (!artikel) return;
  if (const auto file = LocalPicturePath(folder, article::ReadText(artikel, ArticleId::Picture)))
    out.state.pictureFiles[image] = *file;
}

}  // namespace

void TDataModule_Report::LoadKonfigurationBilder(ReportPatch& out) const {
  if (!konfiguration_) {
    out.state.visible["PageBreakKonfiguration"] = false;
    out.state.visible["SubReport_Konfiguration"] = false;
    return;
  }
  namespace plan = statics::plan;
  const std::string folder = platform::CommonFilesFolder();
  switch (ReportProduktlinie(project_)) {
    case 0: {
      const TUniversalObject* befestiger = statics::FindKind(konfiguration_, plan::kKindRoofHook);
      if (!befestiger) befestiger = statics::FindKind(konfiguration_, plan::kKindHangerBolt);
      Bild(out, "imageBefestiger", befestiger, folder);
      Bild(out, "imageSchiene", statics::FindKind(konfiguration_, plan::kKindSchienenTyp), folder);
      break;
    }
    case 1:
      Bild(out, "imageBefestiger", statics::FindKind(konfiguration_, plan::kKindAdapter), folder);
      out.state.visible["RegionSchiene"] = false;
      break;
    default:  // line 2 prints no pictures
      break;
  }
}

}  // namespace planner::report
