// The roof view of the module planning page redrawing a planned Pendix roof:
// a duopitch roof 56 m long at 30 degrees on rafters with a timber
// substructure, three fields of 17 x 4 portrait modules (992 x 1650) laid out
// by the planning chain with the engine's construction steps (rails, cross
// rails, middle and end holders), four chimneys among them: 200 modules, and
// the six module chains.
//
// BM_RoofViewRedraw: the full redraw (document reset, building, roof
// structure, chains, dead areas, rails, modules, holders) into a headless
// view, with the entities it builds. BM_RoofViewOffscreenFrame: one frame of
// the redrawn view with the views' textures rendered offscreen (EGL
// surfaceless on Mesa, 1600 x 1000).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "cad/core/CADDocument.h"
#include "cad/scene/OffscreenGl.h"
#include "cad/scene/RecordingGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "objectstore/UniList.h"
#include "planner/core/planning/KonstruktionsSchritte.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "planner/ui/views/ViewMaterials.h"
#include "cad/scene/GLMaterialLibrary.h"

namespace {

using planner::planning::TDachAnsicht;
using planner::planning::TEngineKonstruktionsSchritte;
using planner::planning::TPlanungsKette;
using planner::planning::testing::Dach;
using planner::planning::testing::TestProjekt;

std::unique_ptr<TestProjekt> Dreifeldplan() {
  Dach d;
  d.L = 56000;
  d.B = 12000;
  auto p = std::make_unique<TestProjekt>(d);
  statics::SetSparrenhoehe(p->haus, 160);
  statics::SetLattenhoehe(p->haus, 30);
  p->Modultyp(1650, 992);
  statics::SetSchienenabstand(p->plan, 600);
  // Fields and chimneys lie on the front face (Z = 6000 + tan 30° × Y), the modules above the rafters.
  const double tan30 = std::tan(30 * 3.14159265358979323846 / 180);
  auto z = [tan30](double y) { return 6000 + tan30 * y; };
  for (double x : {-27000.0, -9000.0, 9000.0}) p->Feld(x, -100, 17218, 6657, z(-100));
  for (double x : {-20800.0, -2800.0, -800.0, 15200.0})
    p->ToterBereich({x, -2000, z(-2000)}, {x + 400, -2400, z(-2400)}, 4);
  TEngineKonstruktionsSchritte schritte;
  TPlanungsKette(schritte, p->Dienste()).PlaneModulfelder(p->plan, p->haus, 0);
  return p;
}

TestProjekt& Plan() {
  static std::unique_ptr<TestProjekt> plan = Dreifeldplan();
  return *plan;
}

std::int32_t CountEntities(const cad::TUniversalCADObject* node) {
  if (node == nullptr) return 0;
  std::int32_t n = node->Entities() != nullptr ? node->Entities()->Count() : 0;
  if (node->Children() != nullptr)
    for (std::int32_t i = 0; i < node->Children()->Count(); ++i) n += CountEntities(node->Children()->At(i));
  return n;
}

std::int32_t CountAll(cad::TCAD_Document& doc) {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < doc.Root().Count(); ++i) n += CountEntities(doc.Root().At(i));
  return n;
}

std::int32_t Count(cad::TCAD_Document& doc, const char* group) {
  return CountEntities(doc.Root().FindByName(group, false, false));
}

void BM_RoofViewRedraw(benchmark::State& state) {
  TestProjekt& p = Plan();
  cad::RecordingGl gl;
  TDachAnsicht view(p.haus, p.plan, std::make_unique<planner::views::HeadlessViewHost>(gl, 1600, 1000), nullptr);
  for (auto _ : state) view.Redraw();
  cad::TCAD_Document& doc = view.Document();
  state.counters["modules"] = planner::planning::ZaehleAktiveModule(p.plan);
  state.counters["entities"] = CountAll(doc);
  state.counters["panel_entities"] = Count(doc, planner::planning::kGruppePanels);
  state.counters["rail_entities"] = Count(doc, planner::planning::kGruppeRails);
  state.counters["holder_entities"] = Count(doc, planner::planning::kGruppeHalterList);
  state.counters["chain_entities"] = Count(doc, planner::planning::kGruppeModulMassketten);
}
BENCHMARK(BM_RoofViewRedraw)->Unit(benchmark::kMillisecond);

void BM_RoofViewOffscreenFrame(benchmark::State& state) {
  TestProjekt& p = Plan();
  cad::OffscreenGl harness(1600, 1000);
  // The views' own pictures, so that modules, roof and markings are textured as on screen.
  const auto materials = planner::views::CreateViewMaterialLibrary();
  TDachAnsicht view(p.haus, p.plan, std::make_unique<planner::views::HeadlessViewHost>(harness.Gl(), 1600, 1000),
                    materials.get());
  view.Redraw();
  view.ZoomDach();
  view.View().Paint();
  harness.Gl().Finish();
  if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness.WritePng(std::string(dir) + "/roof-view-bench.png");
  for (auto _ : state) {
    view.View().Paint();
    harness.Gl().Finish();
  }
  state.counters["entities"] = CountAll(view.Document());
}
BENCHMARK(BM_RoofViewOffscreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
