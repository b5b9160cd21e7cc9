// The long printout of a planned roof to PDF: a Pendix field of about 60
// modules laid out by the engine's construction steps on the demo catalogue,
// with the house, roof and construction views. Measured apart: the three
// drawings (rendered offscreen, EGL surfaceless, cropped and turned), the
// whole print flow before printing (all builders with the drawings), and the
// layout with the PDF export. Counters: pages and PDF bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include "cad/scene/RecordingGl.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/drawing/tests/KonstruktionsRoads.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/views/HausAnsicht.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "planner/ui/report/ReportBinding.h"
#include "planner/ui/report/ReportDrawingServices.h"
#include "planner/ui/report/ReportLayoutData.h"
#include "report/PdfExport.h"
#include "report/ReportLayout.h"
#include "statics/model/Konfigurationen.h"
#include "testing/ScriptedMessageSink.h"

namespace {

namespace e = roofplan::report;
using namespace planner;

// Copies a section's content and keeps its own key, name and id.
void FillSection(TUniversalObject* section, const TUniversalObject* content) {
  const int32_t key = section->Key, id = section->Id;
  // The name is held as a copy of the string, not as a reference, so it still has the old value
  // after `Assign` has run.
  const std::string name = section->Name;
  section->Assign(content, true, true, 0);
  section->Key = key;
  section->Id = id;
  section->Name = name;
}

// The constructor plans the roof, copies the result into its own project, draws the three views
// from that project and then connects project and views to the report module. The order matters:
// the views get pointers to the project's sections, so these are filled first.
struct Printout {
  Printout() {
    strasse = views::testing::PlaneStrasse(0, "SW-60P 260", 0, 1, 17218, 6657);
    // Without a planned roof the constructor stops here: the views stay null and the module gets
    // no project. Callers must therefore ask `Ready()` before they use the module.
    if (!strasse) return;
    FillSection(project.GetHausparameter(), strasse->projekt->haus);
    FillSection(project.GetPlanungsparameter(), strasse->projekt->plan);
    TUniversalObject* k = project.GetKonfigurationen()->Add(nullptr, statics::TKonfigurationen::ItemKey, "Konfiguration");
    // The new entry is assigned directly and not through `FillSection`, so its own key, id and
    // name are not put back afterwards.
    k->Assign(strasse->konfiguration, true, true, 0);
    SetProduktlinie(project.GetProjectInfos(), 0);
    SetLangausdruck(project.GetProjectInfos(), true);
    haus = std::make_unique<views::THausAnsicht>(project.GetHausparameter(),
                                                  std::make_unique<views::HeadlessViewHost>(gl, 800, 600), nullptr);
    haus->UpdateView(-1);
    dach = std::make_unique<planning::TDachAnsicht>(project.GetHausparameter(), project.GetPlanungsparameter(),
                                                    std::make_unique<views::HeadlessViewHost>(gl, 800, 600), nullptr);
    dach->Redraw();
    zeichnung = std::make_unique<views::TKonstruktionsAnsichtNeu>(
        project.GetHausparameter(), nullptr, project.GetKonfigurationen(),
        std::make_unique<views::HeadlessViewHost>(gl, 800, 600), nullptr, false, 0);
    zeichnung->UpdateView(-1);
    module.SetProject(&project, kMetric);
    // The module receives plain pointers, while the views remain owned by this struct.
    module.SetHausAnsicht(haus.get());
    module.SetDachAnsicht(dach.get());
    module.SetKonstruktionsAnsicht(zeichnung.get());
    // The same layout serves the drawing services here and the page layout in `BM_LayoutAndPdf`,
    // so both work from one definition.
    layout = report::VX_Report();
    report::ReportDrawingServices services = report::PlannerDrawingServices(layout);
    // The callback is cleared in the local copy before the services are handed to the module.
    services.processMessages = nullptr;
    module.SetDrawingServices(services);
  }
  bool Ready() const { return strasse != nullptr; }

  // Members are destroyed in reverse order. The project and the GL recorder stand above the views
  // that use them, and so outlive them.
  std::unique_ptr<views::testing::KonstruktionsStrasse> strasse;
  TProjectData project;
  cad::RecordingGl gl;
  std::unique_ptr<views::THausAnsicht> haus;
  std::unique_ptr<planning::TDachAnsicht> dach;
  std::unique_ptr<views::TKonstruktionsAnsichtNeu> zeichnung;
  testing_support::ScriptedMessageSink sink;
  // Constructed from `sink`, which must therefore be declared before it.
  report::TDataModule_Report module{sink};
  e::ReportDefinition layout;
};

Printout& Demo() {
  // Built on the first call and then shared by all three benchmarks, so planning and the first
  // drawing of the views happen once and outside the timed loops.
  static Printout printout;
  return printout;
}

void BM_Drawings(benchmark::State& state) {
  Printout& p = Demo();
  if (!p.Ready()) return state.SkipWithError("demo catalogue or module model missing");
  for (auto _ : state) {
    // A fresh patch for each iteration keeps the pictures of one run from carrying over into the
    // next.
    report::ReportPatch patch;
    p.module.RenderKonstruktionsBilder(patch);
    p.module.ZoomDachansicht(patch);
    p.module.RenderHausBild(patch);
    benchmark::DoNotOptimize(patch);
  }
  // Counts the modules in the originally planned configuration, not in the copy held by the
  // project.
  state.counters["Module"] = planning::ZaehleAktiveModule(p.strasse->konfiguration);
}
BENCHMARK(BM_Drawings)->Unit(benchmark::kMillisecond);

// Repeats the complete print flow on the one shared module. A false result ends the benchmark with
// an error instead of timing a failed run.
void BM_BeforePrint(benchmark::State& state) {
  Printout& p = Demo();
  if (!p.Ready()) return state.SkipWithError("demo catalogue or module model missing");
  for (auto _ : state)
    if (!p.module.VX_ReportBeforePrint()) return state.SkipWithError("the print flow failed");
}
BENCHMARK(BM_BeforePrint)->Unit(benchmark::kMillisecond);

void BM_LayoutAndPdf(benchmark::State& state) {
  Printout& p = Demo();
  // The print flow runs once, untimed, because the binding in the loop reads the module it has
  // prepared. The `||` stops at a missing roof, so the flow is not started on a module without a
  // project.
  if (!p.Ready() || !p.module.VX_ReportBeforePrint()) return state.SkipWithError("no printout");
  QTemporaryDir dir;
  const QString path = dir.filePath("Bericht.pdf");
  int pages = 0;
  for (auto _ : state) {
    // Binding, layout and PDF export are timed together, with a new page list in each iteration.
    const e::PageList list = e::layoutReport(report::BindReport(p.module, p.layout));
    QString error;
    if (!e::writePdf(list, path, &error)) return state.SkipWithError(error.toStdString().c_str());
    pages = static_cast<int>(list.pages.size());
  }
  state.counters["Pages"] = pages;
  // Read while `dir` still exists; the size is that of the file written by the last iteration.
  state.counters["Bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_LayoutAndPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The application must exist before the benchmarks run, since the first call of `Demo()` creates
  // the views and the report module there.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
