// The technical construction drawing of the construction page and the
// report: a 200-module Pendix configuration with cross rails and a 200-module
// Vorn one, both built by the engine's construction steps on the demo
// catalogue. Measured: the document build of a full redraw (entities built as
// a counter) and the offscreen render of the drawing at report size (A3 at
// 150 dpi, 2480 x 1754 pixels, EGL surfaceless).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "cad/core/CADDocument.h"
#include "cad/scene/OffscreenGl.h"
#include "cad/scene/RecordingGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/drawing/tests/KonstruktionsRoads.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/views/HeadlessViewHost.h"

namespace {

using planner::views::HeadlessViewHost;
using planner::views::TKonstruktionsAnsichtNeu;
using planner::views::testing::KonstruktionsStrasse;

// An A3 sheet is 420 by 297 mm, so at 150 dpi 420 / 25.4 * 150 gives 2480 pixels and 297 / 25.4 *
// 150 gives 1754.
constexpr int kA3Width = 2480, kA3Height = 1754;

// Sums the entities of the nodes in the list and, by recursion, of their children. The nodes
// themselves are not counted, and either pointer may be null: a node with 3 entities and one child
// holding 2 gives 5.
std::int64_t Entities(const cad::TUniversalCADList& list) {
  std::int64_t n = 0;
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    const cad::TUniversalCADObject* node = list.At(i);
    if (node->Entities() != nullptr) n += node->Entities()->Count();
    if (node->Children() != nullptr) n += Entities(*node->Children());
  }
  return n;
}

// The first call builds both configurations, whichever is asked for, and they then live until the
// program ends. Callers fetch theirs before the timed loop, so the building is not measured, and
// both benchmarks share the same objects.
KonstruktionsStrasse& Strasse(bool vorn) {
  static std::unique_ptr<KonstruktionsStrasse> pendix = planner::views::testing::PendixStrasse();
  static std::unique_ptr<KonstruktionsStrasse> vornStrasse = planner::views::testing::VornStrasse();
  return vorn ? *vornStrasse : *pendix;
}

// Call this after UpdateView, since the entity count is read from the document the view holds at
// that moment.
void Counters(benchmark::State& state, KonstruktionsStrasse& s, TKonstruktionsAnsichtNeu& view) {
  state.counters["Module"] = planner::planning::ZaehleAktiveModule(s.konfiguration);
  state.counters["Entities"] = static_cast<double>(Entities(view.Document().Root()));
  state.counters["Rails"] = statics::GetAnzahlStraenge(statics::GetSchienen(s.konfiguration));
  state.counters["XRails"] = statics::GetAnzahlStraenge(statics::GetKreuzschienen(s.konfiguration));
}

void BM_Dokument(benchmark::State& state) {
  KonstruktionsStrasse& s = Strasse(state.range(0) == 2);
  // Declared before the view whose host is given it, so it is destroyed after the view.
  cad::RecordingGl gl;
  TKonstruktionsAnsichtNeu view(s.projekt->haus, nullptr, &s.konfigurationen,
                                std::make_unique<HeadlessViewHost>(gl, kA3Width, kA3Height), nullptr, false, s.linie);
  for (auto _ : state) view.UpdateView(-1);
  Counters(state, s, view);
}
BENCHMARK(BM_Dokument)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RenderA3(benchmark::State& state) {
  KonstruktionsStrasse& s = Strasse(state.range(0) == 2);
  std::unique_ptr<cad::OffscreenGl> harness;
  try {
    harness = std::make_unique<cad::OffscreenGl>(kA3Width, kA3Height);
  } catch (const cad::EOffscreenGlError& e) {
    // Without a harness the run must end here, as the code below dereferences it.
    state.SkipWithError(e.what());
    return;
  }
  TKonstruktionsAnsichtNeu view(s.projekt->haus, nullptr, &s.konfigurationen,
                                std::make_unique<HeadlessViewHost>(harness->Gl(), kA3Width, kA3Height), nullptr, false,
                                s.linie);
  // Building and zooming come before the loop, so only painting and the pixel read are timed.
  view.UpdateView(-1);
  view.Interaction().ZoomAll();
  for (auto _ : state) {
    view.View().Paint();
    benchmark::DoNotOptimize(harness->Pixel(0, 0));
  }
  Counters(state, s, view);
  // The picture is written after timing, and only when the variable is set. Repeated runs of the
  // same configuration overwrite it.
  if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR"))
    harness->WritePng(std::string(dir) + (s.linie == 2 ? "/technical-drawing-vorn-a3.png" : "/technical-drawing-pendix-a3.png"));
}
BENCHMARK(BM_RenderA3)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
