// What the module planning page does on the user-interface thread after every
// change of a Pendix plan: a deep copy of the planning object, the planning
// chain on the copy with the engine's construction steps, and the overlap test
// of the module fields. The plan: a duopitch roof 56 m long at 30 degrees on
// rafters with a timber substructure, three fields of 17 x 4 portrait modules
// (992 x 1650), four chimneys among them: 200 modules. The plan has been
// planned once, so a run keeps the remembered layout as after a small change.
//
// Also the overlap test on its own, and the duplicate removal on the case that a
// repeated search makes cubic: 200 modules in 200 rows, every second one a copy
// of its neighbour (one scan removes them all).

#include <benchmark/benchmark.h>

#include "objectstore/UniList.h"
#include "planner/core/planning/KonstruktionsSchritte.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "testing/RecordingKonstruktionsSchritte.h"

namespace {

using planner::planning::TEngineKonstruktionsSchritte;
using planner::planning::TPlanungsKette;
using planner::planning::testing::Dach;
using planner::planning::testing::TestProjekt;

std::unique_ptr<TestProjekt> Dreifeldplan() {
  Dach d;
  d.L = 56000;
  d.B = 12000;
  auto p = std::make_unique<TestProjekt>(d);
  p->Modultyp(1650, 992);
  statics::SetSchienenabstand(p->plan, 600);
  // 17 x 992 + 16 x 19 + 50 = 17218 along the eave; 4 x 1650 + 3 x 19 up the slope.
  for (double x : {-27000.0, -9000.0, 9000.0}) p->Feld(x, -100, 17218, 6657);
  // Four chimneys, each over one module.
  for (double x : {-20800.0, -2800.0, -800.0, 15200.0}) p->ToterBereich({x, -2000, 0}, {x + 400, -2400, 0}, 4);
  TEngineKonstruktionsSchritte schritte;
  TPlanungsKette(schritte, p->Dienste()).PlaneModulfelder(p->plan, p->haus, 0);
  return p;
}

TestProjekt& Plan() {
  static std::unique_ptr<TestProjekt> plan = Dreifeldplan();
  return *plan;
}

void BM_SeiteJeAenderung(benchmark::State& state) {
  TestProjekt& p = Plan();
  TEngineKonstruktionsSchritte schritte;
  TPlanungsKette kette(schritte, p.Dienste());
  for (auto _ : state) {
    TUniversalList ablage;
    TUniversalObject* kopie = ablage.Add(nullptr, 100000, "Planung");
    kopie->Assign(p.plan, true, true, 0);
    kette.PlaneModulfelder(kopie, p.haus, 0);
    benchmark::DoNotOptimize(planner::planning::PruefeModulfeldUeberlagerung(kopie));
  }
  state.counters["Module"] = planner::planning::ZaehleAktiveModule(p.plan);
}
BENCHMARK(BM_SeiteJeAenderung)->Unit(benchmark::kMillisecond);

void BM_TiefeKopie(benchmark::State& state) {
  TestProjekt& p = Plan();
  for (auto _ : state) {
    TUniversalList ablage;
    TUniversalObject* kopie = ablage.Add(nullptr, 100000, "Planung");
    kopie->Assign(p.plan, true, true, 0);
    benchmark::DoNotOptimize(kopie);
  }
}
BENCHMARK(BM_TiefeKopie)->Unit(benchmark::kMillisecond);

void BM_PlaneModulfelder(benchmark::State& state) {
  TestProjekt& p = Plan();
  TEngineKonstruktionsSchritte schritte;
  TPlanungsKette kette(schritte, p.Dienste());
  for (auto _ : state) kette.PlaneModulfelder(p.plan, p.haus, 0);
}
BENCHMARK(BM_PlaneModulfelder)->Unit(benchmark::kMillisecond);

// The chain's own share: layout, merge, row helpers, with steps that build nothing.
void BM_PlaneModulfelderOhneKonstruktion(benchmark::State& state) {
  TestProjekt& p = Plan();
  testing_support::RecordingKonstruktionsSchritte schritte;
  TPlanungsKette kette(schritte, p.Dienste());
  for (auto _ : state) {
    kette.PlaneModulfelder(p.plan, p.haus, 0);
    schritte.Aufrufe.clear();
  }
}
BENCHMARK(BM_PlaneModulfelderOhneKonstruktion)->Unit(benchmark::kMillisecond);

void BM_Ueberlagerung(benchmark::State& state) {
  TestProjekt& p = Plan();
  for (auto _ : state) benchmark::DoNotOptimize(planner::planning::PruefeModulfeldUeberlagerung(p.plan));
}
BENCHMARK(BM_Ueberlagerung)->Unit(benchmark::kMillisecond);

void BM_EntferneDoppelteModuleSchlimmsterFall(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TestProjekt p;
    for (int i = 0; i < 200; ++i) p.ReiheMit({{(i / 2) * 1019.0, 0, 0}}, 992, 1650, 0);
    state.ResumeTiming();
    planner::planning::EntferneDoppelteModule(p.plan);
    benchmark::DoNotOptimize(p.AnzahlReihen());
  }
}
BENCHMARK(BM_EntferneDoppelteModuleSchlimmsterFall)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
