// Building a list of objects with automatic ids: each Add draws the next free
// id of the tree, so a list of n objects should cost about n times one add,
// close to the same list built with explicit ids into reserved room. The
// anchor forgets the remembered lowest id before every add, so each draws its
// id from a full scan of the tree.
#include <benchmark/benchmark.h>

#include "objectstore/UniList.h"

namespace {

void BM_AddAutomaticIds(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TUniversalList list;
    for (int32_t i = 0; i < n; ++i) list.Add(nullptr, 1, "m");
    benchmark::DoNotOptimize(list.GetLast());
  }
  state.SetComplexityN(n);
}

void BM_AddAutomaticIdsFullScan(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TUniversalList list;
    for (int32_t i = 0; i < n; ++i) {
      list.InvalidateIdCache();
      list.Add(nullptr, 1, "m");
    }
    benchmark::DoNotOptimize(list.GetLast());
  }
  state.SetComplexityN(n);
}

void BM_AddExplicitIdsReserved(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TUniversalList list;
    list.Reserve(n);
    for (int32_t i = 0; i < n; ++i) list.AddNew(-2 - i, 0, 1, "m");
    benchmark::DoNotOptimize(list.GetLast());
  }
  state.SetComplexityN(n);
}

// Objects under parents: the ids come from the whole tree.
void BM_AddAutomaticIdsNested(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TUniversalList list;
    TUniversalList* children = nullptr;
    for (int32_t i = 0; i < n; ++i) {
      if (i % 16 == 0) children = list.Add(nullptr, 1, "p")->ProvideChildren();
      children->Add(nullptr, 2, "c");
    }
    benchmark::DoNotOptimize(list.GetLast());
  }
  state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_AddAutomaticIds)->RangeMultiplier(2)->Range(1 << 10, 1 << 15)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddAutomaticIdsNested)
    ->RangeMultiplier(2)
    ->Range(1 << 10, 1 << 15)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddExplicitIdsReserved)
    ->RangeMultiplier(2)
    ->Range(1 << 10, 1 << 15)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddAutomaticIdsFullScan)
    ->RangeMultiplier(2)
    ->Range(1 << 10, 1 << 15)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
