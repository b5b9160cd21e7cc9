// The Pendix road on the demo roof (60 landscape modules on purlins, demo
// catalogue from the product files): the enumeration, the whole request, and
// the completion of all its configurations by 1, 2 and all cores, each worker
// thread with its own server object as the planner's workers have.
//
// items_per_second is configurations per second; the speed-up is the ratio of
// the rates of the thread counts.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "objectstore/StoreBase.h"
#include "statics/service/ICalculation_Impl.h"
#include "testing/statics/PendixRequestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::Variant;
using statics::TCalculation;

// A hermetic root whose shared data folder is the demo catalogue.
struct DemoUmgebung {
  DemoUmgebung() {
    char muster[] = "/tmp/roofplan-bench-XXXXXX";
    root = mkdtemp(muster);
    setenv("ROOFPLAN_ROOT", root.c_str(), 1);
    const fs::path daten = root / "machine" / "CommonFiles" / "Trelmar Shared" / "Data";
    fs::create_directories(daten.parent_path());
    fs::create_directory_symlink(ROOFPLAN_DEMO_DATA_DIR, daten);
    ShowStoreErrors = false;
    statics::testing::TestAnfrage anfrage;
    anfrage.Demodach();
    request = anfrage.AlsVariant();
  }
  ~DemoUmgebung() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
  Variant request;
};

DemoUmgebung& Umgebung() {
  static DemoUmgebung umgebung;
  return umgebung;
}

constexpr int32_t kDateien = 2;  // product files, calculation log untouched

Variant Konfigurationen() {
  auto server = TCalculation::Create();
  Variant value;
  server->createAllPendixPosibilities(Umgebung().request, kDateien, 0, 0, 0, 0, &value);
  return value;
}

// One configuration per Variant, as the planner hands them to its workers.
std::vector<Variant> Einzeln(const Variant& alle) {
  std::unique_ptr<TUniversalList> liste = statics::LoadObjectList(alle);
  std::vector<Variant> einzeln;
  for (int32_t i = 0; i < liste->Count(); ++i) {
    TUniversalList eine;
    eine.AddCopy(liste->At(i), true, true, 0);
    einzeln.push_back(eine.SaveToVariant(true, "", 0));
  }
  return einzeln;
}

void BM_CreateAllPendixPosibilities(benchmark::State& state) {
  auto server = TCalculation::Create();
  int64_t anzahl = 0;
  Variant value;
  for (auto _ : state) {
    value = Variant();
    if (server->createAllPendixPosibilities(Umgebung().request, kDateien, 0, 0, 0, 0, &value) != 0) {
      state.SkipWithError("createAllPendixPosibilities failed");
      return;
    }
    benchmark::DoNotOptimize(value);
  }
  // Counted outside the timing: reading the answer is the caller's work.
  anzahl = statics::LoadObjectList(value)->Count();
  state.counters["configurations"] = static_cast<double>(anzahl);
  state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_CreateAllPendixPosibilities)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CalcAllPosibilities(benchmark::State& state) {
  auto server = TCalculation::Create();
  int64_t anzahl = 0;
  Variant value;
  for (auto _ : state) {
    value = Variant();
    if (server->calcAllPosibilities(Umgebung().request, kDateien, 0, 0, 0, 0, &value) != 0) {
      state.SkipWithError("calcAllPosibilities failed");
      return;
    }
  }
  // Counted outside the timing: reading the answer is the caller's work.
  anzahl = statics::LoadObjectList(value)->Count();
  state.counters["configurations"] = static_cast<double>(anzahl);
  state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_CalcAllPosibilities)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same call as the planner's in-process service makes it: the answer is
// not packed, since it is read at once in the same process.
void BM_CalcAllPosibilitiesInProcess(benchmark::State& state) {
  auto server = TCalculation::Create();
  platform::com::ComPtr<statics::ICalculation>(server.Get())
      .As<statics::ICalculationAnswerForm>()
      ->SetPackedAnswers(false);
  Variant value;
  for (auto _ : state) {
    value = Variant();
    if (server->calcAllPosibilities(Umgebung().request, kDateien, 0, 0, 0, 0, &value) != 0) {
      state.SkipWithError("calcAllPosibilities failed");
      return;
    }
  }
  const int64_t anzahl = statics::LoadObjectList(value)->Count();
  state.counters["configurations"] = static_cast<double>(anzahl);
  state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_CalcAllPosibilitiesInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();


// The number of workers a row asks for: state.range(0), 0 for every core.
int Arbeiter(const benchmark::State& state) {
  const int kerne = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return state.range(0) > 0 ? static_cast<int>(state.range(0)) : kerne;
}

// Hands the pieces 0 .. anzahl - 1 to `arbeiter` threads, each taking the
// next one in turn; a thread's state comes from `start` once, and
// `stueck(state, i)` does piece i.
template <class Start, class Stueck>
void Verteile(int arbeiter, size_t anzahl, Start start, Stueck stueck) {
  std::atomic<size_t> naechste{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < arbeiter; ++t) {
    threads.emplace_back([&] {
      auto eigen = start();
      for (size_t i = naechste++; i < anzahl; i = naechste++) stueck(eigen, i);
    });
  }
  for (std::thread& t : threads) t.join();
}

// All configurations completed by state.range(0) workers (0: every core),
// each with its own server object, taking the next configuration in turn.
void BM_CompleteAllConfigurations(benchmark::State& state) {
  const std::vector<Variant> einzeln = Einzeln(Konfigurationen());
  if (einzeln.empty()) {
    state.SkipWithError("no configurations");
    return;
  }
  const int arbeiter = Arbeiter(state);
  std::atomic<int> fehler{0};
  for (auto _ : state) {
    Verteile(arbeiter, einzeln.size(), [] { return TCalculation::Create(); }, [&](auto& server, size_t i) {
      Variant value;
      if (server->CalcSingleConfiguration(Umgebung().request, einzeln[i], 0, 0, kDateien, 0, &value) != 0) ++fehler;
    });
  }
  if (fehler > 0) state.SkipWithError("CalcSingleConfiguration failed");
  state.counters["workers"] = arbeiter;
  state.counters["configurations"] = static_cast<double>(einzeln.size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(einzeln.size()));
}
BENCHMARK(BM_CompleteAllConfigurations)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick of the row above: the same 32 pieces of work handed to the
// same number of workers, each piece plain arithmetic that shares no memory
// with the others. Its speed-up from 1 to every core is what the machine can
// give at all; on hosts whose cores are hyperthreads of fewer physical cores
// it stays far below the number of cores.
uint64_t IndependentPiece(uint64_t seed) {
  uint64_t a = seed, b = 2, c = 3, d = 4, e = 5, f = 6;
  for (int64_t i = 0; i < 2'000'000; ++i) {
    a += static_cast<uint64_t>(i);
    b ^= a;
    c += b;
    d ^= c;
    e += d;
    f ^= e;
    a = (a << 1) | (a >> 63);
  }
  return a + b + c + d + e + f;
}

void BM_IndependentArithmetic(benchmark::State& state) {
  constexpr size_t kPieces = 32;
  const int arbeiter = Arbeiter(state);
  std::atomic<uint64_t> summe{0};
  for (auto _ : state) {
    Verteile(arbeiter, kPieces, [] { return 0; }, [&](int, size_t i) { summe += IndependentPiece(i); });
  }
  benchmark::DoNotOptimize(summe.load());
  state.counters["workers"] = arbeiter;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPieces));
}
BENCHMARK(BM_IndependentArithmetic)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
