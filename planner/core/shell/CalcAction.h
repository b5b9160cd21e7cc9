#pragma once
// The calculate action (actCalc, also "Weiter" on the planning page): checks
// that the inputs are complete, sends the project's house, loads, planning and
// exposed site to the calculation service in-process or online, stores the
// configurations it answers and shows the configurations page. For the Pendix
// line in local mode the service answers every possible configuration
// unchecked, and worker threads check them with a progress window.
//
// The project's configurations are replaced only by a usable answer: when the
// service fails or the user cancels the check, the old ones stay.

#include <functional>
#include <memory>

#include "planner/core/common/MessageSink.h"
#include "planner/core/shell/CalcKonfigurationThread.h"
#include "planner/core/shell/CalcService.h"
#include "planner/core/shell/MainPresenter.h"

namespace planner {

class CalcAction {
 public:
  using ProgressFactory = std::function<std::unique_ptr<KonfigurationProgress>()>;
  // Logical processors of this machine (std::thread::hardware_concurrency).
  using ProcessorCount = std::function<unsigned()>;

  CalcAction(MainPresenter& main, MessageSink& messages, CalculationFactory services, ProgressFactory progress,
             ProcessorCount processors = DefaultProcessorCount);

  // Installs actCalcExecute as the handler of actCalc.
  void InstallHandler();

  void actCalcExecute();

  // What the last run did (for the window's tests and the benchmark).
  struct LastRun {
    bool sent = false;              // the service was called
    bool replaced = false;          // the project's configurations were replaced
    KonfigurationCheckResult check; // the worker threads (threads 0: none ran)
  };
  const LastRun& Last() const { return last_; }

  static unsigned DefaultProcessorCount();

 private:
  void ShowError(const std::string& text);

  MainPresenter& main_;
  MessageSink& messages_;
  CalculationFactory services_;
  ProgressFactory progress_;
  ProcessorCount processors_;
  LastRun last_;
  // The configuration workers' threads, kept from one calculation to the next.
  KonfigurationWorkerPool workers_;
};

}  // namespace planner
