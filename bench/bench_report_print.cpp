// The printed report of the demo project (the demo roof: 60 landscape modules
// on purlins, its Pendix configurations calculated by the registered
// calculation library on the demo catalogue, the first one chosen), as the
// print preview makes it: the long printout in German. Measured apart:
//   - the print flow (three builders on worker threads, five on the calling thread);
//   - binding the layout to the module and laying out the pages (two passes);
//   - writing the PDF with its outline.
// Counters: pages, PDF bytes, rows of the parts list. No views are bound
// (drawings need the planner's windows), so the drawing sections stay out.
// ROOFPLAN_REPORT_OUT names a file that receives a copy of the PDF.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "languages/ResLang.h"
#include "objectstore/StoreBase.h"
#include "planner/core/DBKonfigurationen_.h"
#include "planner/core/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/shell/CalcKonfigurationThread.h"
#include "planner/core/shell/CalcRequest.h"
#include "planner/core/shell/CalcService.h"
#include "planner/core/shell/Dictionary.h"
#include "planner/ui/report/ReportBinding.h"
#include "planner/ui/report/ReportLayoutData.h"
#include "platform/Registry.h"
#include "platform/com/ComRegistration.h"
#include "report/PdfExport.h"
#include "report/ReportLayout.h"
#include "statics/model/ObjectListVariant.h"
#include "statics/service/ICalculation.h"
#include "testing/planner/DemoProject.h"
#include "testing/ScriptedMessageSink.h"

namespace {

namespace fs = std::filesystem;
namespace e = roofplan::report;
using namespace planner;

class NoWindow final : public KonfigurationProgress {
 public:
  void Open(const std::string&, int, const std::string&) override {}
  void SetPosition(int, const std::string&) override {}
  void ProcessEvents() override {}
  bool CancelRequested() const override { return false; }
  void Close(int) override {}
};

// The demo project with its calculated configurations, the first one chosen,
// in a hermetic root with the demo catalogue and the calculation library.
struct DemoReport {
  DemoReport() {
    char pattern[] = "/tmp/roofplan-bench-XXXXXX";
    root = mkdtemp(pattern);
    setenv("ROOFPLAN_ROOT", root.c_str(), 1);
    const fs::path data = root / "machine" / "CommonFiles" / "Trelmar Shared" / "Data";
    fs::create_directories(data.parent_path());
    fs::create_directory_symlink(ROOFPLAN_DEMO_DATA_DIR, data);
    ShowStoreErrors = false;
    platform::Registry registry = platform::Registry::ForThisProcess();
    platform::com::RegisterInprocServer(registry, {statics::CLASS_Calculation, statics::kCalculationProgId,
                                                   "Calculation", ROOFPLAN_STATICSENGINE_PATH});
    languages::FillLangList_DEU(LangList());

    project = testing_support::DemoProject();
    SetLangausdruck(project->GetProjectInfos(), true);
    SetProjektBezeichnung(project->GetProjectInfos(), "Halle Süd");
    CalcArguments args;
    args.isLocal = 1;
    const platform::Variant cleaned = statics::SaveObjectList(*BuildCalcRequest(*project, /*cleanPlanning=*/true));
    std::unique_ptr<TUniversalList> configurations =
        LeseKonfigurationen(CreateInProcessCalculation()->createAllPendixPosibilities(cleaned, args));
    KonfigurationCheckSetup setup;
    setup.request = statics::SaveObjectList(*BuildCalcRequest(*project, /*cleanPlanning=*/false));
    setup.args = args;
    setup.factory = StandardCalculationFactory();
    setup.finalPauseMs = 0;
    setup.logicalProcessors = 4;
    NoWindow window;
    const KonfigurationCheckResult checked = CheckKonfigurationen(*configurations, setup, window);
    if (!checked.errors.empty()) error = checked.errors.front();
    project->GetKonfigurationen()->Assign(configurations.get(), false, true, 0, false);
    if (project->GetKonfigurationen()->Count() > 0)
      planning::SetProperty10069(project->GetKonfigurationen()->At(0), true);
    else if (error.empty())
      error = "no configurations";
    module.SetProject(project.get(), kMetric);
    module.SetLanguage(0);
  }
  ~DemoReport() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
  std::string error;
  std::unique_ptr<TProjectData> project;
  testing_support::ScriptedMessageSink sink;
  report::TDataModule_Report module{sink};
};

DemoReport& Demo() {
  static DemoReport demo;
  return demo;
}

// One print run as the preview makes it; false (with the reason) on failure.
bool PrintRun(DemoReport& d, benchmark::State& state) {
  if (!d.error.empty()) {
    state.SkipWithError(d.error.c_str());
    return false;
  }
  if (!d.module.VX_ReportBeforePrint()) {
    state.SkipWithError(d.sink.Shown().empty() ? "print flow failed" : d.sink.Shown().back().Text.c_str());
    return false;
  }
  return true;
}

void BM_PrintFlow(benchmark::State& state) {
  DemoReport& d = Demo();
  for (auto _ : state)
    if (!PrintRun(d, state)) return;
  state.counters["partsRows"] = d.module.State().RecordCount(report::kPipelineStueckliste);
}
BENCHMARK(BM_PrintFlow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Layout(benchmark::State& state) {
  DemoReport& d = Demo();
  if (!PrintRun(d, state)) return;
  size_t pages = 0;
  for (auto _ : state) pages = e::layoutReport(report::BindReport(d.module, report::VX_Report())).pages.size();
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pdf(benchmark::State& state) {
  DemoReport& d = Demo();
  if (!PrintRun(d, state)) return;
  const e::PageList pages = e::layoutReport(report::BindReport(d.module, report::VX_Report()));
  QTemporaryDir dir;
  const QString path = dir.filePath("Bericht.pdf");
  for (auto _ : state) {
    QString error;
    if (!e::writePdf(pages, path, &error)) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
  }
  // A copy to look at, when asked for.
  if (qEnvironmentVariableIsSet("ROOFPLAN_REPORT_OUT")) {
    QFile::remove(qEnvironmentVariable("ROOFPLAN_REPORT_OUT"));
    QFile::copy(path, qEnvironmentVariable("ROOFPLAN_REPORT_OUT"));
  }
  state.counters["pages"] = static_cast<double>(pages.pages.size());
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
  state.counters["bookmarks"] = static_cast<double>(pages.outline.size());
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Fonts and the PDF writer need a GUI application; no window is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
