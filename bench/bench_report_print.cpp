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

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

#include "planner/ui/report/ReportBinding.h"
#include "planner/ui/report/ReportLayoutData.h"
#include "report/PdfExport.h"
#include "report/ReportLayout.h"
#include "testing/planner/DemoReport.h"

namespace {

namespace e = roofplan::report;
using namespace planner;

// The demo report and the module of its long German printout.
struct DemoReport {
  testing_support::DemoReport demo;
  std::unique_ptr<report::TDataModule_Report> owned = demo.Module(0, true, 0);
  report::TDataModule_Report& module = *owned;
  const std::string& error = demo.Error();
  testing_support::ScriptedMessageSink& sink = demo.Sink();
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
