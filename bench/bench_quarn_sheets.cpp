// The field-sheet combination of the Quarn sheet layout: the pruned search
// against the plain enumeration of all (N + 1)^k candidates, for catalogues of
// 4, 7 and 10 field sheets.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "statics/construction/quarn/QuarnBlechKombination.h"

namespace {

// Field sheets from 1500 to 4000 mm. A field of 6543 mm up the slope gives
// N = 5, one of 15000 mm N = 12 (13^10 candidates: only the pruned search runs).
std::vector<double> Laengen(int k) {
  const std::vector<double> katalog = {1500, 4000, 2000, 3500, 2500, 3000, 1750, 2250, 2750, 3250};
  return {katalog.begin(), katalog.begin() + k};
}

constexpr double kFeld = 6543.0;

int32_t N(const std::vector<double>& laengen, double feld) {
  int32_t n = 0;
  for (double l : laengen) n = std::max(n, statics::FeldblecheJeSpalte(feld, l));
  return n;
}

void BM_FeldblecheBeschnitten(benchmark::State& state) {
  const std::vector<double> laengen = Laengen(static_cast<int>(state.range(0)));
  const double feld = static_cast<double>(state.range(1));
  const int32_t n = N(laengen, feld);
  for (auto _ : state) benchmark::DoNotOptimize(statics::WaehleFeldbleche(laengen, n, feld));
  state.counters["candidates"] = static_cast<double>(statics::AnzahlFeldblechKombinationen(n, laengen.size()));
}
BENCHMARK(BM_FeldblecheBeschnitten)
    ->ArgsProduct({{4, 7, 10}, {static_cast<int64_t>(kFeld), 15000}})
    ->Unit(benchmark::kMicrosecond);

void BM_FeldblecheAlle(benchmark::State& state) {
  const std::vector<double> laengen = Laengen(static_cast<int>(state.range(0)));
  const int32_t n = N(laengen, kFeld);
  for (auto _ : state) benchmark::DoNotOptimize(statics::WaehleFeldblecheVollstaendig(laengen, n, kFeld));
  state.counters["candidates"] = static_cast<double>(statics::AnzahlFeldblechKombinationen(n, laengen.size()));
}
BENCHMARK(BM_FeldblecheAlle)->Arg(4)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
