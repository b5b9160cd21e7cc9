#include "planner/core/shell/CalcKonfigurationThread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "planner/core/shell/CalcRequest.h"
#include "statics/model/ObjectListVariant.h"
#include "statics/model/PlanungsParameter.h"

namespace planner {

using platform::Variant;

struct KonfigurationRunState {
  // Held by a worker while it copies its slice back: the copies write only
  // their own range, but each also marks the shared list's id cache stale.
  std::mutex copyBack;
  std::mutex mutex;
  std::condition_variable changed;
  int finished = 0;  // configurations checked by all workers together
  int ended = 0;     // workers whose body has returned
  std::atomic<bool> stop{false};

  void ConfigurationFinished() {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      ++finished;
    }
    changed.notify_all();
  }
  void WorkerEnded() {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      ++ended;
    }
    changed.notify_all();
  }
};

// ---- thread count, slices and texts --------------------------------------------------

int KonfigurationThreadCount(int32_t configurations, unsigned logicalProcessors) {
  if (configurations <= 0) return 0;
  const int64_t processors = std::max(1u, logicalProcessors);
  return static_cast<int>(std::min<int64_t>(configurations, processors));
}

std::vector<KonfigurationSlice> KonfigurationSlices(int32_t configurations, int threads) {
  std::vector<KonfigurationSlice> slices;
  if (configurations <= 0 || threads <= 0) return slices;
  // Each configuration is checked on its own, so the remainder can go one
  // apiece to the first threads: 18 on 8 threads run 3,3,2,…,2 instead of
  // 2,…,2,4, and the last thread no longer holds up the whole run.
  const int32_t size = configurations / threads;
  const int32_t remainder = configurations % threads;
  int32_t first = 0;
  for (int k = 0; k < threads; ++k) {
    const int32_t count = size + (k < remainder ? 1 : 0);
    slices.push_back({first, first + count - 1});
    first += count;
  }
  return slices;
}

const ProgressTexts& ProgressTextsFor(uint8_t language) {
  static constexpr ProgressTexts kTexts[] = {
      {"Fortschritt", "Konfiguration ", " von ", " berechnet."},
      {"Progress", "Configuration ", " of ", " calculated."},
      {"Progress", "Configuration ", " de ", " calculé."},
      {"Progreso", "Configuración ", " de ", " calculado."},
      {"Progressi", "Configurazione ", " di ", " calcolato."},
  };
  return kTexts[language < std::size(kTexts) ? language : 0];
}

std::string ProgressLabel(uint8_t language, int position, int maximum) {
  const ProgressTexts& t = ProgressTextsFor(language);
  return t.before + std::to_string(position) + t.between + std::to_string(maximum) + t.after;
}

// ---- one worker -----------------------------------------------------------------------

TCalcKonfigurationThread::TCalcKonfigurationThread(TUniversalList& configurations, KonfigurationSlice range,
                                                   int32_t customerCode, uint8_t language, int32_t localFlag,
                                                   const Variant& request, int32_t productLine)
    : configurations_(configurations),
      range_(range),
      customerCode_(customerCode),
      language_(language),
      localFlag_(localFlag),
      sharedRequest_(request),
      productLine_(productLine) {}

TCalcKonfigurationThread::~TCalcKonfigurationThread() { Wait(); }

void TCalcKonfigurationThread::Start(const CalculationFactory& factory, KonfigurationRunState& run,
                                     KonfigurationWorkerPool& pool) {
  body_ = pool.Run([this, &factory, &run] { Execute(factory, run); });
  pool_ = &pool;
}

void TCalcKonfigurationThread::Wait() {
  if (!pool_) return;
  pool_->Wait(body_);
  pool_ = nullptr;
}

void TCalcKonfigurationThread::Execute(const CalculationFactory& factory, KonfigurationRunState& run) {
  try {
    std::unique_ptr<CalculationService> service = factory(localFlag_ == 1);
    if (!service) throw std::runtime_error("Der Berechnungsdienst steht nicht zur Verfügung.");
    CalcArguments args;
    args.isLocal = localFlag_;
    args.language = language_;
    args.productLine = productLine_;
    args.customer = customerCode_;
    // The request and the slice are copied here rather than by the driver,
    // so the copies of all workers run side by side; what they are copied
    // from is only read meanwhile.
    request_ = sharedRequest_;
    slice_ = statics::ExtractKonfigurationen(configurations_, range_.first, range_.last, statics::KonfigurationCopy::Whole);
    statics::TKonfigurationen one;
    for (int32_t i = 0; i < slice_->Count(); ++i) {
      if (run.stop) break;
      one.Clear();
      one.AddKonfiguration()->Assign(slice_->At(i), /*withProperties=*/true, /*withChildren=*/true, 0);
      const Variant answer = service->CalcSingleConfiguration(request_, statics::SaveObjectList(one), args);
      std::unique_ptr<TUniversalList> checked = LeseKonfigurationen(answer);
      if (checked->Count() < 1) throw std::runtime_error("Der Berechnungsdienst hat keine Konfiguration geliefert.");
      slice_->At(i)->Assign(checked->At(0), /*withProperties=*/true, /*withChildren=*/true, 0);
      ++checked_;
      run.ConfigurationFinished();
    }
  } catch (const std::exception& e) {
    error_ = *e.what() ? e.what() : "Die Prüfung einer Konfiguration ist fehlgeschlagen.";
  } catch (...) {
    error_ = "Die Prüfung einer Konfiguration ist fehlgeschlagen.";
  }
  if (slice_) CopyBack(run);
  // Freed here as well, not by the driver.
  slice_.reset();
  request_ = Variant();
  returnValue_ = 0;
  run.WorkerEnded();
}

void TCalcKonfigurationThread::CopyBack(KonfigurationRunState& run) {
  try {
    const std::lock_guard<std::mutex> lock(run.copyBack);
    statics::CopyKonfigurationen(configurations_, *slice_, range_.first, range_.last, statics::KonfigurationCopy::Whole);
  } catch (const std::exception& e) {
    // What was not copied back counts as not checked.
    checked_ = 0;
    if (error_.empty()) error_ = *e.what() ? e.what() : "Die Prüfung einer Konfiguration ist fehlgeschlagen.";
  }
}

// ---- the driver ------------------------------------------------------------------------

KonfigurationCheckResult CheckKonfigurationen(TUniversalList& configurations, const KonfigurationCheckSetup& setup,
                                              KonfigurationProgress& progress) {
  KonfigurationCheckResult result;
  const int32_t n = configurations.Count();
  if (n <= 0) return result;
  const uint8_t language = static_cast<uint8_t>(setup.args.language);
  progress.Open(ProgressTextsFor(language).title, n, ProgressLabel(language, 0, n));
  progress.ProcessEvents();

  const std::vector<KonfigurationSlice> slices =
      KonfigurationSlices(n, KonfigurationThreadCount(n, setup.logicalProcessors));
  result.threads = static_cast<int>(slices.size());
  // Declared before the run and the workers, so it outlives both.
  std::optional<KonfigurationWorkerPool> ownPool;
  KonfigurationWorkerPool& pool = setup.pool ? *setup.pool : ownPool.emplace();
  KonfigurationRunState run;
  std::vector<std::unique_ptr<TCalcKonfigurationThread>> threads;
  try {
    for (const KonfigurationSlice& s : slices) {
      threads.push_back(std::make_unique<TCalcKonfigurationThread>(configurations, s, setup.args.customer, language, 1,
                                                                   setup.request, setup.args.productLine));
    }
    int started = 0;
    try {
      for (auto& thread : threads) {
        thread->Start(setup.factory, run, pool);
        ++started;
      }
    } catch (...) {
      run.stop = true;
      // Threads that never started count as ended, so the wait below ends.
      for (; started < static_cast<int>(threads.size()); ++started) run.WorkerEnded();
      throw;
    }

    // The bar moves by one for every finished configuration, on this thread only.
    int shown = 0;
    const int workers = static_cast<int>(threads.size());
    for (;;) {
      int finished = 0;
      bool allEnded = false;
      {
        std::unique_lock<std::mutex> lock(run.mutex);
        run.changed.wait_for(lock, std::chrono::milliseconds(30),
                             [&] { return run.finished != shown || run.ended == workers; });
        finished = run.finished;
        allEnded = run.ended == workers;
      }
      while (shown < finished) {
        ++shown;
        progress.SetPosition(shown, ProgressLabel(language, shown, n));
      }
      progress.ProcessEvents();
      if (progress.CancelRequested()) run.stop = true;
      if (allEnded) break;
    }
  } catch (...) {
    run.stop = true;
    threads.clear();  // joins every started worker
    progress.Close(0);
    throw;
  }

  // In creation order, once every slice is back over its range: what a
  // worker did not check is marked as not usable.
  for (size_t k = 0; k < threads.size(); ++k) {
    TCalcKonfigurationThread& thread = *threads[k];
    thread.Wait();
    if (thread.ReturnValue() != 0) continue;
    const KonfigurationSlice& s = slices[k];
    for (int32_t i = s.first + thread.Checked(); i <= s.last; ++i) {
      statics::SetNachgewiesen(configurations.At(i), 0);
      ++result.unchecked;
    }
    if (!thread.Error().empty() &&
        std::find(result.errors.begin(), result.errors.end(), thread.Error()) == result.errors.end()) {
      result.errors.push_back(thread.Error());
    }
  }
  result.cancelled = run.stop;
  threads.clear();
  progress.Close(result.cancelled ? 0 : setup.finalPauseMs);
  return result;
}

}  // namespace planner
