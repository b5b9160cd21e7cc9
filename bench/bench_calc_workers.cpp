// The planner's configuration worker threads on the demo roof (60 landscape
// modules on purlins, demo catalogue from the product files): the Pendix
// configurations the enumeration answers, each checked and completed by
// CalcSingleConfiguration of the registered calculation library, with 1, 2
// and 4 worker threads and one per logical processor (argument 0).
//
// items_per_second is configurations per second; "speedup" is the rate over
// the rate of one worker measured in the same run; "calling_thread_ms" the
// processor time a check takes on the thread that calls it, with the worker
// threads kept from one check to the next as the calculate action keeps
// them (the first check, untimed, starts them); the rows "newThreads" start
// threads for every check, as a check without kept threads does.
// "ceiling" is the speed-up the work allows: the processor time of all
// service calls over that of the largest slice's calls. The slices are
// contiguous and the remainder goes one apiece to the first workers, so with
// N configurations and T workers the largest slice holds ceil(N / T) of them:
// that bounds the speed-up by N / ceil(N / T).

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <time.h>
#include <vector>

#include "objectstore/StoreBase.h"
#include "planner/core/shell/CalcKonfigurationThread.h"
#include "planner/core/shell/CalcRequest.h"
#include "planner/core/shell/CalcService.h"
#include "platform/Registry.h"
#include "platform/com/ComRegistration.h"
#include "statics/service/ICalculation.h"
#include "statics/service/ICalculation_Impl.h"
#include "testing/planner/DemoProject.h"
#include "testing/planner/SilentProgress.h"

namespace {

namespace fs = std::filesystem;
using namespace planner;

// A hermetic root: the demo catalogue as the shared data folder and the
// calculation library registered, as an installation has them.
struct DemoUmgebung {
  DemoUmgebung() {
    char muster[] = "/tmp/roofplan-bench-XXXXXX";
    root = mkdtemp(muster);
    setenv("ROOFPLAN_ROOT", root.c_str(), 1);
    const fs::path daten = root / "machine" / "CommonFiles" / "Trelmar Shared" / "Data";
    fs::create_directories(daten.parent_path());
    fs::create_directory_symlink(ROOFPLAN_DEMO_DATA_DIR, daten);
    ShowStoreErrors = false;
    platform::Registry registry = platform::Registry::ForThisProcess();
    platform::com::RegisterInprocServer(registry, {statics::CLASS_Calculation, statics::kCalculationProgId,
                                                   "Calculation", ROOFPLAN_STATICSENGINE_PATH});
    const std::unique_ptr<TProjectData> project = testing_support::DemoProject();
    args.isLocal = 1;
    request = statics::SaveObjectList(*BuildCalcRequest(*project, /*cleanPlanning=*/false));
    const platform::Variant cleaned = statics::SaveObjectList(*BuildCalcRequest(*project, /*cleanPlanning=*/true));
    unchecked = LeseKonfigurationen(CreateInProcessCalculation()->createAllPendixPosibilities(cleaned, args));
  }
  ~DemoUmgebung() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
  CalcArguments args;
  platform::Variant request;
  std::unique_ptr<TUniversalList> unchecked;
};

DemoUmgebung& Umgebung() {
  static DemoUmgebung umgebung;
  return umgebung;
}

double oneWorkerRate = 0;

// Processor time of the calling thread so far: the work the checks leave on
// the thread that waits for them.
double CallingThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// A service that adds the processor time of its calls to its slice's account.
class TimedService final : public CalculationService {
 public:
  TimedService(std::unique_ptr<CalculationService> inner, double& seconds)
      : inner_(std::move(inner)), seconds_(seconds) {}
  platform::Variant calcAllPosibilities(const platform::Variant& r, const CalcArguments& a) override {
    return inner_->calcAllPosibilities(r, a);
  }
  platform::Variant createAllPendixPosibilities(const platform::Variant& r, const CalcArguments& a) override {
    return inner_->createAllPendixPosibilities(r, a);
  }
  platform::Variant CalcSingleConfiguration(const platform::Variant& r, const platform::Variant& k,
                                            const CalcArguments& a) override {
    const double before = CallingThreadSeconds();
    platform::Variant answer = inner_->CalcSingleConfiguration(r, k, a);
    seconds_ += CallingThreadSeconds() - before;
    return answer;
  }

 private:
  std::unique_ptr<CalculationService> inner_;
  double& seconds_;
};

void BM_KonfigurationWorkers(benchmark::State& state, bool keepThreads) {
  DemoUmgebung& u = Umgebung();
  const int32_t n = u.unchecked->Count();
  if (n == 0) {
    state.SkipWithError("no configurations");
    return;
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned workers = state.range(0) > 0 ? static_cast<unsigned>(state.range(0)) : cores;
  KonfigurationCheckSetup setup;
  setup.request = u.request;
  setup.args = u.args;
  // Each service object serves one slice; its calls' processor time is kept
  // in an account of its own.
  std::mutex accountsMutex;
  std::vector<std::unique_ptr<double>> accounts;
  setup.factory = [&](bool local) -> std::unique_ptr<CalculationService> {
    double* account = nullptr;
    {
      const std::lock_guard<std::mutex> lock(accountsMutex);
      account = accounts.emplace_back(std::make_unique<double>(0.0)).get();
    }
    return std::make_unique<TimedService>(StandardCalculationFactory()(local), *account);
  };
  setup.logicalProcessors = workers;
  setup.finalPauseMs = 0;
  KonfigurationWorkerPool pool;
  if (keepThreads) setup.pool = &pool;
  testing_support::SilentProgress window;
  int threads = 0;
  double checking = 0;  // seconds spent in the checks
  double calling = 0;   // seconds of processor time the calling thread spent in them
  double work = 0;      // processor seconds of all service calls
  double largest = 0;   // processor seconds of each check's largest slice, added up
  TUniversalList list;
  list.Assign(u.unchecked.get(), false, true, 0, false);
  CheckKonfigurationen(list, setup, window);  // starts the pool's threads
  accounts.clear();
  for (auto _ : state) {
    state.PauseTiming();
    list.Assign(u.unchecked.get(), false, true, 0, false);  // the last round's list freed here, untimed
    state.ResumeTiming();
    const double callingBefore = CallingThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    const KonfigurationCheckResult result = CheckKonfigurationen(list, setup, window);
    checking += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    calling += CallingThreadSeconds() - callingBefore;
    if (!result.errors.empty()) {
      state.SkipWithError(result.errors.front().c_str());
      return;
    }
    threads = result.threads;
    // The accounts of this check's slices.
    double slowest = 0;
    for (const std::unique_ptr<double>& account : accounts) {
      work += *account;
      slowest = std::max(slowest, *account);
    }
    largest += slowest;
    accounts.clear();
  }
  const double rate = checking > 0 ? static_cast<double>(state.iterations() * n) / checking : 0;
  if (workers == 1 && keepThreads) oneWorkerRate = rate;
  if (largest > 0) state.counters["ceiling"] = work / largest;
  state.counters["threads"] = threads;
  state.counters["configurations"] = n;
  state.counters["calling_thread_ms"] = 1e3 * calling / static_cast<double>(state.iterations());
  if (oneWorkerRate > 0) state.counters["speedup"] = rate / oneWorkerRate;
  state.SetItemsProcessed(state.iterations() * n);
}
// The yardstick of calling_thread_ms: starting and joining as many threads
// that do nothing, which no run of workers can spend less on.
void BM_BareThreads(benchmark::State& state) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned count = state.range(0) > 0 ? static_cast<unsigned>(state.range(0)) : cores;
  double calling = 0;
  for (auto _ : state) {
    const double before = CallingThreadSeconds();
    std::vector<std::thread> threads;
    for (unsigned k = 0; k < count; ++k) threads.emplace_back([] {});
    for (std::thread& thread : threads) thread.join();
    calling += CallingThreadSeconds() - before;
  }
  state.counters["threads"] = count;
  state.counters["calling_thread_ms"] = 1e3 * calling / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareThreads)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_CAPTURE(BM_KonfigurationWorkers, keptThreads, true)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_KonfigurationWorkers, newThreads, false)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
