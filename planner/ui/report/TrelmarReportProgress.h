#pragma once
// The print flow's progress window over the planner's message dialog with
// its progress bar ("Druckvorschau wird vorbereitet").

#include "planner/core/report/ReportProgress.h"

namespace planner::ui {

class TTrelmarDialogForm;

class TrelmarReportProgress final : public report::ReportProgress {
 public:
  explicit TrelmarReportProgress(TTrelmarDialogForm& dialog) : dialog_(dialog) {}

  bool HasProgressBar() const override;
  void SetRange(int minimum, int maximum) override;
  void SetPosition(int position) override;
  void SetMarquee(bool on) override;
  void Show() override;
  void Hide() override;
  void Repaint() override;

 private:
  TTrelmarDialogForm& dialog_;
  int minimum_ = 0;
  int maximum_ = 100;
};

}  // namespace planner::ui
