// Building a list of objects with automatic ids: each Add draws the next free
// id of the tree, so a list of n objects should cost about n times one add,
// close to the same list built with explicit ids into reserved room. The
// anchor forgets the remembered lowest id before every add, so each draws its
// id from a full scan of the tree.
//
// Saving a list to a Variant and reading it back, with and without packing,
// on a table of the shape of the postcode list (8,200 rows of short texts, a
// truth value and a number), and freeing such a list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "objectstore/PropertyShort.h"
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

constexpr int32_t kTableRows = 8200;

std::unique_ptr<TUniversalList> MakeTable() {
  auto list = std::make_unique<TUniversalList>();
  list->Reserve(kTableRows);
  for (int32_t i = 0; i < kTableRows; ++i) {
    TUniversalObject* row = list->AddNew(-2 - i, 0, 7, "PLZ");
    row->ProvideShortPropertyList();
    row->SetShortText(std::to_string(10670 + i * 11), 1);
    row->SetShortText("Musterstadt " + std::to_string(i), 2);
    row->SetShortText("Niedersachsen", 3);
    row->SetShortText("Landkreis Beispiel " + std::to_string(i / 40), 4);
    row->SetShortText(i % 2 ? "2a" : "1", 5);
    row->SetShortText(i % 3 ? "3" : "2", 6);
    row->SetShortBoolean(i % 9 == 0, 7);
    row->SetShortDouble(0.5 * i, 8);
  }
  return list;
}

void BM_SaveToVariant(benchmark::State& state) {
  const bool compress = state.range(0) != 0;
  const std::unique_ptr<TUniversalList> list = MakeTable();
  size_t bytes = 0;
  for (auto _ : state) {
    const platform::Variant value = list->SaveToVariant(compress, "", 0);
    bytes = value.Bytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_LoadFromVariant(benchmark::State& state) {
  const bool compress = state.range(0) != 0;
  const platform::Variant value = MakeTable()->SaveToVariant(compress, "", 0);
  for (auto _ : state) {
    TUniversalList list;
    benchmark::DoNotOptimize(list.LoadFromVariant(value, ""));
    state.PauseTiming();
    list.Clear();
    state.ResumeTiming();
  }
}

void BM_FreeTable(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TUniversalList> list = MakeTable();
    state.ResumeTiming();
    list.reset();
  }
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

BENCHMARK(BM_SaveToVariant)->ArgName("packed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromVariant)->ArgName("packed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeTable)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
