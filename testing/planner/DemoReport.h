#pragma once
// The printed report of the demo project as the print preview makes it: the
// demo roof (60 landscape modules on purlins), its Pendix configurations
// calculated by the registered calculation library on the demo catalogue, the
// first one chosen, in a hermetic root that holds the demo catalogue and the
// article pictures. No views are bound (drawings need the planner's windows),
// so the drawing sections stay out.
//
// Needs ROOFPLAN_DEMO_DATA_DIR, ROOFPLAN_STATICSENGINE_PATH and, for the
// article pictures, ROOFPLAN_DEMO_IMAGE_DIR; the user links plannershell,
// plannerreport and languages.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "languages/ResLang.h"
#include "objectstore/StoreBase.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/shell/CalcKonfigurationThread.h"
#include "planner/core/shell/CalcRequest.h"
#include "planner/core/shell/CalcService.h"
#include "platform/Registry.h"
#include "platform/com/ComRegistration.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/LastParameterListFRA.h"
#include "statics/model/ObjectListVariant.h"
#include "statics/service/ICalculation.h"
#include "testing/ScriptedMessageSink.h"
#include "testing/planner/DemoProject.h"

namespace testing_support {

class DemoReport {
 public:
  DemoReport() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/roofplan-demo-report-XXXXXX";
    root_ = mkdtemp(pattern);
    setenv("ROOFPLAN_ROOT", root_.c_str(), 1);
    const fs::path shared = root_ / "machine" / "CommonFiles" / "Trelmar Shared";
    fs::create_directories(shared);
    fs::create_directory_symlink(ROOFPLAN_DEMO_DATA_DIR, shared / "Data");
#ifdef ROOFPLAN_DEMO_IMAGE_DIR
    fs::create_directory_symlink(ROOFPLAN_DEMO_IMAGE_DIR, shared / "Image");
#endif
    ShowStoreErrors = false;
    platform::Registry registry = platform::Registry::ForThisProcess();
    platform::com::RegisterInprocServer(registry, {statics::CLASS_Calculation, statics::kCalculationProgId,
                                                   "Calculation", ROOFPLAN_STATICSENGINE_PATH});
    SetLanguage(0);

    project_ = DemoProject();
    windZone_ = statics::LastParameterListFRA::GetWindlastzone(project_->GetLastparameter());
    terrainCategory_ = statics::LastParameterListFRA::GetGelaendekategorie(project_->GetLastparameter());
    planner::SetLangausdruck(project_->GetProjectInfos(), true);
    planner::SetProjektBezeichnung(project_->GetProjectInfos(), "Halle Süd");
    planner::CalcArguments args;
    args.isLocal = 1;
    const platform::Variant cleaned =
        statics::SaveObjectList(*planner::BuildCalcRequest(*project_, /*cleanPlanning=*/true));
    std::unique_ptr<TUniversalList> configurations = planner::LeseKonfigurationen(
        planner::CreateInProcessCalculation()->createAllPendixPosibilities(cleaned, args));
    planner::KonfigurationCheckSetup setup;
    setup.request = statics::SaveObjectList(*planner::BuildCalcRequest(*project_, /*cleanPlanning=*/false));
    setup.args = args;
    setup.factory = planner::StandardCalculationFactory();
    setup.finalPauseMs = 0;
    setup.logicalProcessors = 4;
    NoWindow window;
    const planner::KonfigurationCheckResult checked = planner::CheckKonfigurationen(*configurations, setup, window);
    if (!checked.errors.empty()) error_ = checked.errors.front();
    project_->GetKonfigurationen()->Assign(configurations.get(), false, true, 0, false);
    if (project_->GetKonfigurationen()->Count() > 0)
      planner::planning::SetProperty10069(project_->GetKonfigurationen()->At(0), true);
    else if (error_.empty())
      error_ = "no configurations";
  }
  ~DemoReport() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  DemoReport(const DemoReport&) = delete;
  DemoReport& operator=(const DemoReport&) = delete;

  // Empty when the demo project was calculated.
  const std::string& Error() const { return error_; }
  TProjectData& Project() { return *project_; }
  ScriptedMessageSink& Sink() { return sink_; }

  // The dictionary of a language (0 German, 1 English, 2 French, 3 Spanish, 4 Italian).
  static void SetLanguage(uint8_t language) {
    planner::LangList().Clear();
    switch (language) {
      case 1: languages::FillLangList_ENG(planner::LangList()); break;
      case 2: languages::FillLangList_FRA(planner::LangList()); break;
      case 3: languages::FillLangList_ESP(planner::LangList()); break;
      case 4: languages::FillLangList_ITA(planner::LangList()); break;
      default: languages::FillLangList_DEU(planner::LangList()); break;
    }
  }

  // A fresh report module of the printout: language, long or short, country.
  std::unique_ptr<planner::report::TDataModule_Report> Module(uint8_t language, bool longPrintout, uint8_t country) {
    SetLanguage(language);
    planner::SetLangausdruck(project_->GetProjectInfos(), longPrintout);
    planner::SetLand(project_->GetProjectInfos(), country);
    // France derives its wind from the region and the terrain category of its
    // site-load page: a site in region 2, category IIIa.
    namespace fra = statics::LastParameterListFRA;
    fra::SetWindlastzone(project_->GetLastparameter(), country == 1 ? 2 : windZone_);
    fra::SetGelaendekategorie(project_->GetLastparameter(), country == 1 ? 3 : terrainCategory_);
    auto module = std::make_unique<planner::report::TDataModule_Report>(sink_);
    module->SetProject(project_.get(), planner::kMetric);
    module->SetLanguage(language);
    return module;
  }

 private:
  class NoWindow final : public planner::KonfigurationProgress {
   public:
    void Open(const std::string&, int, const std::string&) override {}
    void SetPosition(int, const std::string&) override {}
    void ProcessEvents() override {}
    bool CancelRequested() const override { return false; }
    void Close(int) override {}
  };

  std::filesystem::path root_;
  std::string error_;
  uint8_t windZone_ = 0, terrainCategory_ = 0;  // the demo's own
  std::unique_ptr<TProjectData> project_;
  ScriptedMessageSink sink_;
};

}  // namespace testing_support
