// The roof view of the module planning page redrawing a planned roof: a
// duopitch roof 56 m long at 30 degrees on rafters with a timber
// substructure, three fields of 17 x 4 portrait modules (992 x 1650) laid out
// by the planning chain with the engine's construction steps, four chimneys
// among them: 200 modules, and the module chains.
//
// Pendix: rails, cross rails, middle and end holders; the Pendix view.
// Lumora: the same plan in the Lumora view (modules flat on the face, no
// rails or holders, four chains). Vorn: frameless modules laid by the Vorn
// steps on a roof 16 m deep in three fields of 18 x 4 (rails, eave and ridge
// pieces, side and middle suction protections drawn as discs), 200 modules in
// the Vorn view (module boxes with a textured top, bars).
//
// BM_RoofViewRedraw/<line>: the full redraw (document reset, building, roof
// structure, chains, dead areas and the line's parts) into a headless view,
// with the entities it builds. BM_RoofViewOffscreenFrame/<line>: one frame of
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
#include "planner/core/planning/roofview/DachAnsichtLumora.h"
#include "planner/core/planning/roofview/DachAnsichtVorn.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "planner/ui/views/ViewMaterials.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter_Const.h"

namespace {

using planner::planning::TDachAnsicht;
using planner::planning::TEngineKonstruktionsSchritte;
using planner::planning::TPlanungsKette;
using planner::planning::testing::Dach;
using planner::planning::testing::TestProjekt;

std::unique_ptr<TestProjekt> Dreifeldplan(int linie) {
  // Vorn's steps lay its rows and columns farther apart: a deeper roof and larger fields hold 200 modules.
  const bool vorn = linie == statics::kLinieVorn;
  Dach d;
  d.L = 56000;
  d.B = vorn ? 16000 : 12000;
  auto p = std::make_unique<TestProjekt>(d);
  statics::SetSparrenhoehe(p->haus, 160);
  statics::SetLattenhoehe(p->haus, 30);
  // Vorn holds frameless modules only; its middle suction protections as discs.
  p->Modultyp(1650, 992, 0, false, !vorn);
  if (vorn) p->plan->SetShortSmallInt(1, statics::plan::kBefestigungssystem);
  statics::SetSchienenabstand(p->plan, 600);
  // Fields and chimneys lie on the front face (Z = 6000 + tan 30° × Y), the modules above the rafters.
  const double tan30 = std::tan(30 * 3.14159265358979323846 / 180);
  auto z = [tan30](double y) { return 6000 + tan30 * y; };
  for (double x : {-27000.0, -9000.0, 9000.0}) {
    if (vorn)
      p->Feld(x - 900, -100, 18300, 8300, z(-100));
    else
      p->Feld(x, -100, 17218, 6657, z(-100));
  }
  for (double x : {-20800.0, -2800.0, -800.0, 15200.0})
    p->ToterBereich({x, -2000, z(-2000)}, {x + 400, -2400, z(-2400)}, 4);
  TEngineKonstruktionsSchritte schritte;
  TPlanungsKette(schritte, p->Dienste()).PlaneModulfelder(p->plan, p->haus, linie);
  return p;
}

enum class Linie { Pendix, Lumora, Vorn };

// Lumora lays no rails: its view draws the Pendix plan's modules.
TestProjekt& Plan(Linie linie) {
  static std::unique_ptr<TestProjekt> pendix = Dreifeldplan(statics::kLiniePendix);
  static std::unique_ptr<TestProjekt> vorn = Dreifeldplan(statics::kLinieVorn);
  return linie == Linie::Vorn ? *vorn : *pendix;
}

std::unique_ptr<TDachAnsicht> Ansicht(Linie linie, TestProjekt& p, cad::GlApi& gl,
                                      const cad::TGLMaterialLibrary* materials) {
  auto host = std::make_unique<planner::views::HeadlessViewHost>(gl, 1600, 1000);
  switch (linie) {
    case Linie::Lumora:
      return std::make_unique<planner::planning::TDachAnsichtLumora>(p.haus, p.plan, std::move(host), materials);
    case Linie::Vorn:
      return std::make_unique<planner::planning::TDachAnsichtVorn>(p.haus, p.plan, std::move(host), materials);
    default:
      return std::make_unique<TDachAnsicht>(p.haus, p.plan, std::move(host), materials);
  }
}

const char* Name(Linie linie) {
  return linie == Linie::Pendix ? "pendix" : linie == Linie::Lumora ? "lumora" : "vorn";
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

void BM_RoofViewRedraw(benchmark::State& state, Linie linie) {
  TestProjekt& p = Plan(linie);
  cad::RecordingGl gl;
  const std::unique_ptr<TDachAnsicht> view = Ansicht(linie, p, gl, nullptr);
  for (auto _ : state) view->Redraw();
  cad::TCAD_Document& doc = view->Document();
  state.counters["modules"] = planner::planning::ZaehleAktiveModule(p.plan);
  state.counters["entities"] = CountAll(doc);
  state.counters["panel_entities"] = Count(doc, planner::planning::kGruppePanels);
  state.counters["rail_entities"] = Count(doc, planner::planning::kGruppeRails);
  state.counters["holder_entities"] = Count(doc, planner::planning::kGruppeHalterList);
  state.counters["chain_entities"] = Count(doc, planner::planning::kGruppeModulMassketten);
  if (linie == Linie::Vorn) {
    state.counters["piece_entities"] =
        Count(doc, planner::planning::kGruppeEavePieces) + Count(doc, planner::planning::kGruppeFirstPieces);
    state.counters["protection_entities"] =
        Count(doc, planner::planning::kGruppeSogMitte) + Count(doc, planner::planning::kGruppeSogSeite);
  }
}
BENCHMARK_CAPTURE(BM_RoofViewRedraw, pendix, Linie::Pendix)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoofViewRedraw, lumora, Linie::Lumora)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoofViewRedraw, vorn, Linie::Vorn)->Unit(benchmark::kMillisecond);

void BM_RoofViewOffscreenFrame(benchmark::State& state, Linie linie) {
  TestProjekt& p = Plan(linie);
  cad::OffscreenGl harness(1600, 1000);
  // The views' own pictures, so that modules, roof and markings are textured as on screen.
  const auto materials = planner::views::CreateViewMaterialLibrary();
  const std::unique_ptr<TDachAnsicht> view = Ansicht(linie, p, harness.Gl(), materials.get());
  view->Redraw();
  view->ZoomDach();
  view->View().Paint();
  harness.Gl().Finish();
  if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR"))
    harness.WritePng(std::string(dir) + "/roof-view-bench-" + Name(linie) + ".png");
  for (auto _ : state) {
    view->View().Paint();
    harness.Gl().Finish();
  }
  state.counters["entities"] = CountAll(view->Document());
}
BENCHMARK_CAPTURE(BM_RoofViewOffscreenFrame, pendix, Linie::Pendix)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoofViewOffscreenFrame, lumora, Linie::Lumora)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoofViewOffscreenFrame, vorn, Linie::Vorn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
