// Fitting a zone map into its view with the Lanczos-3 resampler, as the UK,
// Australian and US load pages do on opening, on switching maps and on every
// resize: a map of the largest size in use into typical view sizes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "planner/core/siteloads/MapPictureFit.h"

namespace {

void BM_FitMap(benchmark::State& state) {
  const int w = 1945, h = 2111;  // the largest map picture
  std::vector<uint32_t> map(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < map.size(); ++i) map[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  const planner::PictureSize fitted =
      planner::FitPictureSize(w, h, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(planner::ResampleLanczos3(map.data(), w, h, w, fitted.width, fitted.height));
  }
  state.SetLabel(std::to_string(fitted.width) + "x" + std::to_string(fitted.height));
}
BENCHMARK(BM_FitMap)->Args({600, 600})->Args({900, 700})->Args({1400, 1000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
