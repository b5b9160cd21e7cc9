#pragma once
// Checking the configurations of the Pendix line in worker threads: the
// calculation service first answers every possible configuration unchecked;
// the planner then has each one checked and completed by
// CalcSingleConfiguration, spread over T worker threads that each take a
// contiguous slice and create one service object for it, while a progress
// window counts the finished configurations. The workers run on threads kept
// in a pool (KonfigurationWorkerPool.h), each on a thread of its own.
//
// The workers never touch the window: each gets its own copy of the request,
// copies its slice out of the list at its start and back over its own range
// at its end (one worker at a time); they report finished configurations
// through a counter that the waiting user-interface thread reads, and that
// thread alone moves the bar.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "planner/core/shell/CalcService.h"
#include "planner/core/shell/KonfigurationWorkerPool.h"
#include "platform/Variant.h"
#include "statics/model/Konfigurationen.h"

namespace planner {

// ---- thread count, slices and texts --------------------------------------------------

// T = the smaller of N and the logical processors (a count of 0 counts as 1).
int KonfigurationThreadCount(int32_t configurations, unsigned logicalProcessors);

struct KonfigurationSlice {
  int32_t first = 0;
  int32_t last = -1;  // inclusive
};
// Consecutive slices of S = N / T (truncated) configurations each; the first
// N mod T threads take one more.
std::vector<KonfigurationSlice> KonfigurationSlices(int32_t configurations, int threads);

// The progress window's fixed texts of a language (0 to 4; others German).
struct ProgressTexts {
  const char* title;
  const char* before;
  const char* between;
  const char* after;
};
const ProgressTexts& ProgressTextsFor(uint8_t language);
// before + n + between + N + after, e.g. "Konfiguration 7 von 7 berechnet."
std::string ProgressLabel(uint8_t language, int position, int maximum);

// The progress window as the driver uses it (TProgressForm in the GUI).
class KonfigurationProgress {
 public:
  virtual ~KonfigurationProgress() = default;
  // Shows the window: title, bar from 0 to `maximum` at 0, the label of 0.
  virtual void Open(const std::string& title, int maximum, const std::string& label) = 0;
  virtual void SetPosition(int position, const std::string& label) = 0;
  // Lets pending window events run (repaints, the cancel button).
  virtual void ProcessEvents() = 0;
  // The user asked to stop (cancel button, Escape or the close box).
  virtual bool CancelRequested() const = 0;
  // Repaints, keeps the window shown for `pauseMs`, lets events run, closes it.
  virtual void Close(int pauseMs) = 0;
};

// ---- one worker -----------------------------------------------------------------------

// What every worker of a run shares with the driver: the stop request and
// the count of finished configurations, which the driver waits on.
struct KonfigurationRunState;

class TCalcKonfigurationThread {
 public:
  // The thread checks the configurations `range` of `configurations` (which
  // must outlive it) in a slice of its own, with its own copy
  // of `request` (house, loads, planning as stored, exposed site), which must
  // outlive it as well.
  TCalcKonfigurationThread(TUniversalList& configurations, KonfigurationSlice range, int32_t customerCode,
                           uint8_t language, int32_t localFlag, const platform::Variant& request,
                           int32_t productLine);
  ~TCalcKonfigurationThread();

  // Starts the thread body on a thread of the pool. Raises when no thread
  // can be had; the body then never runs.
  void Start(const CalculationFactory& factory, KonfigurationRunState& run, KonfigurationWorkerPool& pool);
  // Returns once the body has ended (at once when it never started).
  void Wait();

  // The configurations of the slice that were checked (from its start on).
  int32_t Checked() const { return checked_; }
  // The service's message when the slice ended at a failing configuration.
  const std::string& Error() const { return error_; }
  // 0 when the body ran to its end (also after an error).
  int ReturnValue() const { return returnValue_; }

  // The body: the slice copied out, one service object for it, each
  // configuration sent alone and replaced by the service's answer (stopping
  // at the first failure or when the run is asked to stop), then the slice
  // copied back over its range.
  void Execute(const CalculationFactory& factory, KonfigurationRunState& run);

 private:
  void CopyBack(KonfigurationRunState& run);

  TUniversalList& configurations_;
  KonfigurationSlice range_;
  std::unique_ptr<statics::TKonfigurationen> slice_;
  int32_t customerCode_;
  uint8_t language_;
  int32_t localFlag_;
  const platform::Variant& sharedRequest_;
  platform::Variant request_;
  int32_t productLine_;
  KonfigurationWorkerPool* pool_ = nullptr;  // set once the body is started
  KonfigurationWorkerPool::Ticket body_;
  int32_t checked_ = 0;
  std::string error_;
  int returnValue_ = -1;
};

// ---- the driver ------------------------------------------------------------------------

struct KonfigurationCheckResult {
  int threads = 0;
  bool cancelled = false;
  // The workers' messages, each text once, in thread order.
  std::vector<std::string> errors;
  // Configurations left unchecked (their proof state is set to 0, not usable).
  int32_t unchecked = 0;
};

struct KonfigurationCheckSetup {
  platform::Variant request;  // house, loads, planning as stored, exposed site
  CalcArguments args;         // local flag 1, language, product line, customer code
  CalculationFactory factory;
  // The threads the workers run on, kept between checks; nil: threads of a
  // pool of this check alone.
  KonfigurationWorkerPool* pool = nullptr;
  unsigned logicalProcessors = 1;
  int finalPauseMs = 300;
};

// Checks every configuration of `configurations` (N at least 1) in worker
// threads, with the progress window shown from start to end. Each
// configuration that was not checked (a worker's failure, or a cancel) gets
// the proof state 0. After a cancel the list is as the workers left it; the
// caller decides whether to keep it.
KonfigurationCheckResult CheckKonfigurationen(TUniversalList& configurations, const KonfigurationCheckSetup& setup,
                                              KonfigurationProgress& progress);

}  // namespace planner
