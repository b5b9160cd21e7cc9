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
// BM_RoofViewRedraw/<line>: the redraw of the unchanged plan into a headless
// view, with the entities it shows (the Pendix view keeps what it drew from
// the same values; the Lumora and Vorn views reset the document and draw
// building, roof structure, chains, dead areas and the line's parts anew).
//
// BM_RoofViewRedrawModules/<n>: the Pendix view's first redraw of one square
// field of n modules (10 x 10, 32 x 32, 100 x 100) on a duopitch roof large
// enough for it, in a new view each time; us_per_entity is the time per
// entity drawn. BM_RoofViewOneModuleChange/<n>: the redraw after one module
// in the middle of that field was deleted and the plan re-planned (its rails
// and holders built anew), alternating with the redraw of the plan before. BM_RoofViewOffscreenFrame/<line>: one frame of
// the redrawn view with the views' textures rendered offscreen (EGL
// surfaceless on Mesa, 1600 x 1000).

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <cstdlib>
#include <memory>
#include <string>

#include "cad/core/CADDocument.h"
#include "cad/scene/GLMaterialLibrary.h"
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

// One square field of side x side portrait modules, the roof around it 4 m
// longer and its front face 2 m deeper than the field.
std::unique_ptr<TestProjekt> Quadratplan(int side) {
  const double mh = 992, mv = 1650, fuge = 19;
  const double laenge = mh * side + fuge * (side - 1) + 50, hang = mv * side + fuge * (side - 1);
  const double tan30 = std::tan(30 * 3.14159265358979323846 / 180), cos30 = std::cos(30 * 3.14159265358979323846 / 180);
  Dach d;
  d.L = laenge + 4000;
  d.B = 2 * (hang * cos30 + 2000);
  auto p = std::make_unique<TestProjekt>(d);
  statics::SetSparrenhoehe(p->haus, 160);
  statics::SetLattenhoehe(p->haus, 30);
  p->Modultyp(mv, mh, 0, false, true);
  statics::SetSchienenabstand(p->plan, 600);
  p->Feld(-laenge / 2, -100, laenge, hang, 6000 + tan30 * -100);
  TEngineKonstruktionsSchritte schritte;
  TPlanungsKette(schritte, p->Dienste()).PlaneModulfelder(p->plan, p->haus, statics::kLiniePendix);
  return p;
}

struct Quadrat {
  std::unique_ptr<TestProjekt> vorher;
  // The same plan with one module in the middle deleted and re-planned.
  TUniversalObject* nachher = nullptr;
  TUniversalList halter;
};

Quadrat& QuadratMitAenderung(int modules) {
  static std::map<int, Quadrat> plans;
  Quadrat& q = plans[modules];
  if (q.vorher) return q;
  const int side = static_cast<int>(std::lround(std::sqrt(modules)));
  q.vorher = Quadratplan(side);
  q.nachher = q.halter.Add(nullptr, q.vorher->plan->Key, q.vorher->plan->Name);
  q.nachher->Assign(q.vorher->plan, true, true, 0);
  TUniversalList* reihen = statics::GetModulStraenge(q.nachher);
  TUniversalList* reihe = statics::GetItemChildList(reihen, reihen->Count() / 2);
  statics::SetProperty5066(statics::GetModulKoord(reihe, reihe->Count() / 2), true);
  TEngineKonstruktionsSchritte schritte;
  TPlanungsKette(schritte, q.vorher->Dienste()).PlaneModulfelder(q.nachher, q.vorher->haus, statics::kLiniePendix);
  return q;
}

void BM_RoofViewRedrawModules(benchmark::State& state) {
  TestProjekt& p = *QuadratMitAenderung(static_cast<int>(state.range(0))).vorher;
  cad::RecordingGl gl;
  std::int32_t entities = 0;
  std::unique_ptr<TDachAnsicht> view;
  for (auto _ : state) {
    // Freeing the last view's drawing and making the new view are not part of the redraw.
    state.PauseTiming();
    view.reset();
    view = Ansicht(Linie::Pendix, p, gl, nullptr);
    state.ResumeTiming();
    view->Redraw();
  }
  entities = CountAll(view->Document());
  state.counters["modules"] = planner::planning::ZaehleAktiveModule(p.plan);
  state.counters["entities"] = entities;
  state.counters["us_per_entity"] = benchmark::Counter(static_cast<double>(entities) * 1e-6,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoofViewRedrawModules)->Arg(100)->Arg(1024)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RoofViewOneModuleChange(benchmark::State& state) {
  Quadrat& q = QuadratMitAenderung(static_cast<int>(state.range(0)));
  cad::RecordingGl gl;
  const std::unique_ptr<TDachAnsicht> view = Ansicht(Linie::Pendix, *q.vorher, gl, nullptr);
  view->Redraw();
  bool geaendert = false;
  for (auto _ : state) {
    geaendert = !geaendert;
    view->Planung = geaendert ? q.nachher : q.vorher->plan;
    view->Redraw();
  }
  state.counters["modules"] = planner::planning::ZaehleAktiveModule(q.vorher->plan);
  state.counters["entities"] = CountAll(view->Document());
}
BENCHMARK(BM_RoofViewOneModuleChange)->Arg(1024)->Arg(10000)->Unit(benchmark::kMillisecond);

// One offscreen frame of the square field's roof, zoomed to the face, with
// the views' textures; ROOFPLAN_PICTURE_DIR keeps the picture (before the
// one-module change and after it).
void BM_RoofViewModulesFrame(benchmark::State& state) {
  Quadrat& q = QuadratMitAenderung(static_cast<int>(state.range(0)));
  cad::OffscreenGl harness(1600, 1000);
  const auto materials = planner::views::CreateViewMaterialLibrary();
  const std::unique_ptr<TDachAnsicht> view = Ansicht(Linie::Pendix, *q.vorher, harness.Gl(), materials.get());
  const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR");
  const std::string name = dir != nullptr ? std::string(dir) + "/roof-view-" + std::to_string(state.range(0)) : "";
  view->Redraw();
  view->ZoomDach();
  view->View().Paint();
  harness.Gl().Finish();
  if (dir != nullptr) {
    harness.WritePng(name + ".png");
    view->Planung = q.nachher;
    view->Redraw();
    view->ZoomDach();
    view->View().Paint();
    harness.Gl().Finish();
    harness.WritePng(name + "-changed.png");
  }
  for (auto _ : state) {
    view->View().Paint();
    harness.Gl().Finish();
  }
  state.counters["entities"] = CountAll(view->Document());
}
BENCHMARK(BM_RoofViewModulesFrame)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond);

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
