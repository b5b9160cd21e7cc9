// The print flow: before every print run the module rebuilds its rows,
// pictures and visibility from the inputs, three builders on worker threads
// and five on the calling thread, and moves the progress bar along.
//
// Workers only read the inputs and build a patch of their own; the calling
// thread joins all of them before it applies any patch or touches the
// progress window, so no component state is ever shared between threads.
// A failing builder ends the run: the error goes to the message sink, the
// progress window is hidden and no worker outlives the flow.

#include <array>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "planner/core/common/MessageSink.h"
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

namespace {

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

// The progress window for one run: hidden again however the run ends.
class ProgressScope {
 public:
  explicit ProgressScope(ReportProgress* progress) : progress_(progress) {
    if (!progress_) return;
    if (progress_->HasProgressBar()) {
      progress_->SetRange(0, 100);
      progress_->SetPosition(0);
      progress_->SetMarquee(false);
    }
    progress_->Show();
  }
  ~ProgressScope() {
    if (progress_) progress_->Hide();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

  void Step(int position) {
    if (!progress_) return;
    if (progress_->HasProgressBar()) progress_->SetPosition(position);
    progress_->Repaint();
  }

 private:
  ReportProgress* progress_;
};

}  // namespace

bool TDataModule_Report::VX_ReportBeforePrint() {
  toc_.clear();
  ProgressScope progress(progress_);

  using WorkerBuilder = void (TDataModule_Report::*)(ReportPatch&) const;
  static constexpr std::array<WorkerBuilder, 3> kWorkers = {&TDataModule_Report::BuildProjektDaten,
                                                            &TDataModule_Report::LoadKonfigurationBilder,
                                                            &TDataModule_Report::SetZahlenFormate};
  struct WorkerResult {
    ReportPatch patch;
    std::exception_ptr error;
  };
  std::array<WorkerResult, 3> results;
  auto run = [this, &results](size_t i) {
    try {
      (this->*kWorkers[i])(results[i].patch);
    } catch (...) {
      results[i].error = std::current_exception();
    }
  };

  std::vector<std::thread> workers;
  workers.reserve(kWorkers.size());
  std::vector<size_t> notStarted;
  for (size_t i = 0; i < kWorkers.size(); ++i) {
    try {
      workers.emplace_back(run, i);
    } catch (const std::system_error&) {
      // No thread to be had: this builder runs on the calling thread after the others.
      notStarted.push_back(i);
    }
  }
  // Wait in list order; the step after the i-th worker is 12 x i.
  size_t joined = 0;
  for (std::thread& worker : workers) {
    worker.join();
    progress.Step(12 * static_cast<int>(++joined));
  }
  for (size_t i : notStarted) {
    run(i);
    progress.Step(12 * static_cast<int>(++joined));
  }

  for (WorkerResult& result : results) {
    if (result.error) {
      ReportFailure(result.error);
      return false;
    }
  }
  for (WorkerResult& result : results) Apply(std::move(result.patch));

  using CallingBuilder = void (TDataModule_Report::*)(ReportPatch&);
  static constexpr std::array<CallingBuilder, 5> kBuilders = {
      &TDataModule_Report::RenderKonstruktionsBilder, &TDataModule_Report::BuildLastFormeln,
      &TDataModule_Report::ZoomDachansicht, &TDataModule_Report::BuildBefestigerStatik,
      &TDataModule_Report::BuildDachDaten};
  for (size_t k = 0; k < kBuilders.size(); ++k) {
    ReportPatch patch;
    try {
      (this->*kBuilders[k])(patch);
    } catch (...) {
      ReportFailure(std::current_exception());
      return false;
    }
    Apply(std::move(patch));
    progress.Step(ProgressAfterBuilder(static_cast<int>(k) + 1));
  }
  return true;
}

void TDataModule_Report::ReportFailure(const std::exception_ptr& error) const {
  Message message;
  message.Kind = platform::DialogType::Error;
  message.Buttons = platform::ButtonOK;
  message.Instruction = "Der Bericht konnte nicht erstellt werden.";
  message.Text = Describe(error);
  messages_.ShowMessage(message);
}

}  // namespace planner::report
