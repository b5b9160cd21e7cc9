// The CAD view drawing a roof-sized document: 20,000 entities in 100 groups of
// 10 entity groups each, either all lines (argument 0) or a third each of
// lines, lightweight polylines and filled solids (argument 1), rendered offscreen on Mesa's software driver through
// the view (first frame of a fresh view and context, then steady frames), and
// the GL calls one frame makes on the recording GL with the state cache and
// with every state sent again before each entity.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cad/core/CADDocument.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLine.h"
#include "cad/scene/OffscreenGl.h"
#include "cad/scene/RecordingGl.h"
#include "cad/view/CADInteraction.h"

namespace {

using namespace cad;

constexpr int kGroups = 100;
constexpr int kEntityGroups = 10;
constexpr int kPerEntityGroup = 20;

// Each entity group is a module of 20 entities in a 10 x 10 field of modules:
// 20 cell lines, or 7 cell lines, 7 polylines (the outline and six cell
// frames) and 6 solid cells.
void BuildDrawing(TCAD_Document& doc, bool mixed) {
  auto* groups = doc.CurrentModel()->Children();
  for (int g = 0; g < kGroups; ++g) {
    groups->AddGroup("Feld " + std::to_string(g));
    for (int e = 0; e < kEntityGroups; ++e) {
      doc.CurrentGroup()->Children()->AddEntityGroup("Modul " + std::to_string(e));
      doc.CurrentColor = static_cast<std::int16_t>(1 + (g + e) % 7);
      TCAD_EntityList& list = *doc.CurrentEntityGroup()->Entities();
      const double x0 = (g % 10) * 1100.0 + e * 105.0;
      const double y0 = (g / 10) * 1800.0;
      for (int i = 0; i < kPerEntityGroup; ++i) {
        const double t = i * 1700.0 / kPerEntityGroup;
        const double cell = 1700.0 / kPerEntityGroup;
        if (!mixed || i < 7) {
          list.AddLine(1, false, 1.0, ZAxis3D, 0.0, {x0, y0 + t, 0}, {x0 + 100, y0 + t, 0});
        } else if (i == 7) {
          list.AddLWPolyline(1, false, 1.0, ZAxis3D, 0.0,
                             {{x0, y0, 0}, {x0 + 100, y0, 0}, {x0 + 100, y0 + 1700, 0}, {x0, y0 + 1700, 0}}, {}, 1,
                             0.0, 0.0);
        } else if (i < 14) {
          list.AddLWPolyline(1, false, 1.0, ZAxis3D, 0.0,
                             {{x0 + 5, y0 + t, 0}, {x0 + 95, y0 + t, 0}, {x0 + 95, y0 + t + cell - 5, 0}}, {}, 0,
                             0.0, 0.0);
        } else {
          list.AddSolid(1, false, 1.0, {x0 + 10, y0 + t, 0}, {x0 + 90, y0 + t, 0}, {x0 + 10, y0 + t + cell - 10, 0},
                        {x0 + 90, y0 + t + cell - 10, 0}, ZAxis3D, 0.0);
        }
      }
    }
  }
}

struct Scene {
  std::unique_ptr<TCAD_View> view;
  std::unique_ptr<TCAD_Document> doc;
  std::unique_ptr<TCAD_Interaction> link;

  Scene(GlApi& gl, bool mixed) {
    view = std::make_unique<TCAD_View>(gl, 1024, 768);
    doc = std::make_unique<TCAD_Document>();
    link = std::make_unique<TCAD_Interaction>(*doc, *view);
    view->SetVisibleZoomButtons(0);
    doc->Reset(true);
    view->BeginUpdate();
    BuildDrawing(*doc, mixed);
    view->EndUpdate();
    link->ZoomAll();
  }
  ~Scene() {
    link.reset();
    doc.reset();
    view.reset();
  }
};

void BM_OffscreenFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto harness = std::make_unique<OffscreenGl>(1024, 768);
    auto scene = std::make_unique<Scene>(harness->Gl(), state.range(0) != 0);
    state.ResumeTiming();
    scene->view->Paint();
    harness->Gl().Finish();
    state.PauseTiming();
    scene.reset();
    harness.reset();
    state.ResumeTiming();
  }
  state.counters["entities"] = kGroups * kEntityGroups * kPerEntityGroup;
}
BENCHMARK(BM_OffscreenFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(0)->Arg(1);

void BM_OffscreenSteadyFrame(benchmark::State& state) {
  OffscreenGl harness(1024, 768);
  Scene scene(harness.Gl(), state.range(0) != 0);
  scene.view->Paint();
  harness.Gl().Finish();
  for (auto _ : state) {
    scene.view->Paint();
    harness.Gl().Finish();
  }
  state.counters["entities"] = kGroups * kEntityGroups * kPerEntityGroup;
}
BENCHMARK(BM_OffscreenSteadyFrame)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// One frame through the view on the recording GL.
void BM_RecordedFrameWithStateCache(benchmark::State& state) {
  RecordingGl gl;
  Scene scene(gl, state.range(0) != 0);
  double calls = 0;
  for (auto _ : state) {
    gl.ClearCalls();
    scene.view->Paint();
    calls = static_cast<double>(gl.Calls().size());
  }
  state.counters["gl_calls"] = calls;
}
BENCHMARK(BM_RecordedFrameWithStateCache)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// The same frame with the cache forgetting everything before each entity, as
// if every state were sent: the content is walked entity by entity.
void BM_RecordedFrameWithoutStateCache(benchmark::State& state) {
  RecordingGl gl;
  Scene scene(gl, state.range(0) != 0);
  scene.view->OnRender = [&scene](TRenderContextInfo& rci, bool, bool) {
    TUniversalCADList& groups = *scene.doc->CurrentModel()->Children();
    for (std::int32_t g = 0; g < groups.Count(); ++g) {
      TUniversalCADList* entityGroups = groups.At(g)->Children();
      for (std::int32_t e = 0; entityGroups != nullptr && e < entityGroups->Count(); ++e) {
        TCAD_EntityList* list = entityGroups->At(e)->Entities();
        for (std::int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
          rci.GLStates->Invalidate();
          RenderEntity(*list->GetEntity(i), rci, 0);
        }
      }
    }
  };
  double calls = 0;
  for (auto _ : state) {
    gl.ClearCalls();
    scene.view->Paint();
    calls = static_cast<double>(gl.Calls().size());
  }
  state.counters["gl_calls"] = calls;
}
BENCHMARK(BM_RecordedFrameWithoutStateCache)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// The same walk with the cache kept, for a like-for-like count.
void BM_RecordedWalkWithStateCache(benchmark::State& state) {
  RecordingGl gl;
  Scene scene(gl, state.range(0) != 0);
  scene.view->OnRender = [&scene](TRenderContextInfo& rci, bool, bool) {
    TUniversalCADList& groups = *scene.doc->CurrentModel()->Children();
    for (std::int32_t g = 0; g < groups.Count(); ++g) {
      TUniversalCADList* entityGroups = groups.At(g)->Children();
      for (std::int32_t e = 0; entityGroups != nullptr && e < entityGroups->Count(); ++e) {
        TCAD_EntityList* list = entityGroups->At(e)->Entities();
        for (std::int32_t i = 0; list != nullptr && i < list->Count(); ++i) RenderEntity(*list->GetEntity(i), rci, 0);
      }
    }
  };
  double calls = 0;
  for (auto _ : state) {
    gl.ClearCalls();
    scene.view->Paint();
    calls = static_cast<double>(gl.Calls().size());
  }
  state.counters["gl_calls"] = calls;
}
BENCHMARK(BM_RecordedWalkWithStateCache)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
