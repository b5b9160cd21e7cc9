// The CAD scene layer: how many GL calls 20,000 material applies over a few
// colours cost with the state cache and without it (every value sent), and the
// frame time of 20,000 filled quads through RealGl on the offscreen harness at
// 1024 x 768 (Mesa llvmpipe).

#include <benchmark/benchmark.h>

#include <memory>

#include "cad/scene/ACADColors.h"
#include "cad/scene/CADCamera.h"
#include "cad/scene/GLSceneBuffer.h"
#include "cad/scene/OffscreenGl.h"
#include "cad/scene/RecordingGl.h"

namespace {

using namespace cad;

constexpr int kApplies = 20000;
constexpr int kColours[] = {1, 3, 5, 7};

void ApplyMaterials(benchmark::State& state, bool cached) {
  TZorCADColors pool;
  pool.FillColorTable();
  double calls = 0;
  for (auto _ : state) {
    RecordingGl gl;
    TGLStateCache states(gl);
    TRenderContextInfo rci(gl, states);
    for (int i = 0; i < kApplies; ++i) {
      // Runs of ten entities share a colour, as the groups of a drawing do.
      const TZorCADColor* c = pool.Item(kColours[(i / 10) % 4]);
      if (!cached) states.Invalidate();
      c->Front().Apply(rci, GlFace::Front);
      c->Back().Apply(rci, GlFace::Back);
    }
    calls = static_cast<double>(gl.Calls().size());
    benchmark::DoNotOptimize(calls);
  }
  state.counters["gl_calls"] = calls;
}

void BM_MaterialAppliesWithStateCache(benchmark::State& state) { ApplyMaterials(state, true); }
void BM_MaterialAppliesWithoutStateCache(benchmark::State& state) { ApplyMaterials(state, false); }
BENCHMARK(BM_MaterialAppliesWithStateCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialAppliesWithoutStateCache)->Unit(benchmark::kMillisecond);

void BM_FrameOfQuads(benchmark::State& state) {
  std::unique_ptr<OffscreenGl> harness;
  try {
    harness = std::make_unique<OffscreenGl>(1024, 768);
  } catch (const EOffscreenGlError& e) {
    state.SkipWithError(e.what());
    return;
  }
  {
    TZorCADColors pool;
    pool.FillColorTable();
    TGLScene scene;
    TGLSceneBuffer buffer(harness->Gl());
    auto* camera = new TCADCamera(nullptr);
    camera->SetDefaults();
    camera->SetSceneScale(100.0f / 200.0f);  // 200 units across 1024 pixels
    scene.Objects().AddChild(camera->RootObject());
    scene.Objects().AddChild(camera);
    buffer.SetScene(&scene);
    buffer.SetCamera(camera);
    buffer.Resize(1024, 768);
    camera->RootObject()->OnRender = [&pool](TRenderContextInfo& rci, bool, bool) {
      // 200 x 100 quads of 0.9 units in a grid, coloured in runs.
      for (int i = 0; i < 20000; ++i) {
        const TZorCADColor* c = pool.Item(kColours[(i / 10) % 4]);
        c->Front().Apply(rci, GlFace::Front);
        const float x = static_cast<float>(i % 200) - 100.0f;
        const float y = static_cast<float>(i / 200) - 50.0f;
        rci.GL->Begin(GlPrimitive::Quads);
        rci.GL->Vertex3f(x, y, 0);
        rci.GL->Vertex3f(x + 0.9f, y, 0);
        rci.GL->Vertex3f(x + 0.9f, y + 0.9f, 0);
        rci.GL->Vertex3f(x, y + 0.9f, 0);
        rci.GL->End();
      }
    };
    for (auto _ : state) {
      buffer.Render();
      harness->Gl().Finish();
    }
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameOfQuads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
