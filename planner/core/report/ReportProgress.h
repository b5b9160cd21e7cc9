#pragma once
// The progress window of a print run as the print flow sees it: the
// planner's message box with its progress bar. The user-interface side
// implements it; the flow calls it on the calling thread only.

namespace planner::report {

class ReportProgress {
 public:
  virtual ~ReportProgress() = default;
  virtual bool HasProgressBar() const = 0;
  virtual void SetRange(int minimum, int maximum) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void SetMarquee(bool on) = 0;
  virtual void Show() = 0;  // not modal
  virtual void Hide() = 0;
  // Repaints the window now, without processing other messages.
  virtual void Repaint() = 0;
};

}  // namespace planner::report
