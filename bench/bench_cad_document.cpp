// The CAD drawing model as the roof views use it: building a drawing of
// 100 groups with 100 entity groups of two entities each (20,000 entities,
// one entity group per drawn module), finding a group by name in it, and one
// frame of the whole drawing on RecordingGl (GL calls counted).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cad/core/CADDocument.h"
#include "cad/scene/RecordingGl.h"
#include "testing/cad/FakeCADEntity.h"
#include "testing/cad/FakeCADView.h"

namespace {

using namespace cad;
using cad::testing::FakeCADEntity;

constexpr int kGroups = 100;
constexpr int kItemsPerGroup = 100;

void BuildDrawing(TCAD_Document& doc) {
  TUniversalCADList& groups = *doc.CurrentModel()->Children();
  for (int g = 0; g < kGroups; ++g) {
    TUniversalCADObject* group = groups.AddGroup("Feld " + std::to_string(g));
    for (int i = 0; i < kItemsPerGroup; ++i) {
      TUniversalCADObject* item = group->Children()->AddEntityGroup("Modul");
      item->Tag = i;
      const double x = i * 10.0, y = g * 20.0;
      FakeCADEntity::AddTo(*item->Entities(), {{x, y, 0}, {x + 8, y, 0}, {x + 8, y + 16, 0}}, 5);
      FakeCADEntity::AddTo(*item->Entities(), {{x, y, 0}, {x + 8, y + 16, 0}}, 1);
    }
  }
}

void BM_BuildDrawing(benchmark::State& state) {
  cad::testing::FakeCADView view;
  for (auto _ : state) {
    TCAD_Document doc;
    doc.AttachView(&view);
    doc.Reset(true);
    BuildDrawing(doc);
    benchmark::DoNotOptimize(doc.Root().Count());
  }
  state.counters["entities"] = 2.0 * kGroups * kItemsPerGroup;
}
BENCHMARK(BM_BuildDrawing)->Unit(benchmark::kMillisecond);

void BM_FindLastGroupByName(benchmark::State& state) {
  cad::testing::FakeCADView view;
  TCAD_Document doc;
  doc.AttachView(&view);
  doc.Reset(true);
  BuildDrawing(doc);
  const std::string name = "Feld " + std::to_string(kGroups - 1);
  for (auto _ : state) benchmark::DoNotOptimize(doc.Root().FindByName(name, false, false));
}
BENCHMARK(BM_FindLastGroupByName)->Unit(benchmark::kMicrosecond);

void BM_RenderDrawing(benchmark::State& state) {
  cad::testing::FakeCADView view;
  TCAD_Document doc;
  doc.AttachView(&view);
  doc.Reset(true);
  BuildDrawing(doc);
  doc.Snap().SetHighlightMode(kHighlightPickedAndDim);
  doc.Snap().Picked().Add(doc.CurrentEntityGroup()->Id());
  double calls = 0;
  for (auto _ : state) {
    RecordingGl gl;
    TGLStateCache states(gl);
    TRenderContextInfo rci(gl, states);
    doc.RenderContent(rci);
    calls = static_cast<double>(gl.Calls().size());
  }
  state.counters["gl_calls"] = calls;
}
BENCHMARK(BM_RenderDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
