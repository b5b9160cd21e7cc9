// The Vorn rail design of one column of strands in its five load
// combinations: one decomposition handed to the other four systems, against
// decomposing every system itself.

#include <benchmark/benchmark.h>

#include <string>

#include "statics/construction/vorn/FEM_Vorn.h"

namespace {

using statics::TFEMBemessung;

// A column of `strands` modules of 1.7 m stacked up the slope, two supports
// per strand, at 30° and four elements per bar.
void BuildColumn(TFEMBemessung& fem, int strands) {
  constexpr double kV = 1.7;
  const double top = 10.0 + strands * (kV + 0.02);
  for (int s = 0; s < strands; ++s) {
    const double start = top - s * (kV + 0.02);
    fem.AddSupport(true, true, start - 0.03, 0, 0, true, true, false, false);
    fem.AddSupport(false, true, start - (kV / 2 + 0.03), 0, 0, true, true, false, false);
    fem.SetzeLastfaktoren(300, start - 0.06, start - (kV + 0.06), -0.1, -0.5, -0.3, 0.9, 30, 2);
  }
  fem.AddSupport(true, true, top - (strands - 1) * (kV + 0.02) - (kV + 0.06), 0, 0, true, true, false, false);
  const int supports = fem.GetSystem(1)->LagerCount();
  for (int i = 0; i + 1 < supports; ++i) {
    statics::TReleaseSet end{1};
    if (i % 2 == 1) end.clear();
    fem.AddBar(i, i + 1, 7e7, 6.5, 40, 15, 30, 0.01298, {}, end);
  }
}

void BM_SolveAllOneDecomposition(benchmark::State& state) {
  for (auto _ : state) {
    TFEMBemessung fem(4);
    BuildColumn(fem, static_cast<int>(state.range(0)));
    bool ok = false;
    std::string message;
    fem.SolveAll(ok, message);
    if (!ok) state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_SolveAllOneDecomposition)->Arg(2)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_FiveDecompositions(benchmark::State& state) {
  for (auto _ : state) {
    TFEMBemessung fem(4);
    BuildColumn(fem, static_cast<int>(state.range(0)));
    for (int k = 1; k <= 5; ++k) {
      bool ok = false;
      std::string message;
      fem.GetSystem(k)->Decompose(ok, message);
      if (ok) fem.GetSystem(k)->Solve(nullptr, ok, message);
      if (!ok) state.SkipWithError(message.c_str());
    }
  }
}
BENCHMARK(BM_FiveDecompositions)->Arg(2)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
