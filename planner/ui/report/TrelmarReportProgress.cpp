/*
 * Passes progress calls on to a dialog and its optional bar, remembering the last range because
 * marquee mode overwrites the bar's own.
 */
#include "planner/ui/report/TrelmarReportProgress.h"

#include <QProgressBar>

#include "planner/ui/shell/TrelmarDialog.h"

namespace planner::ui {

bool TrelmarReportProgress::HasProgressBar() const { return dialog_.ProgressBar1() != nullptr; }

void TrelmarReportProgress::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  if (QProgressBar* bar = dialog_.ProgressBar1()) bar->setRange(minimum, maximum);
}

void TrelmarReportProgress::SetPosition(int position) {
  if (QProgressBar* bar = dialog_.ProgressBar1()) bar->setValue(position);
}

void TrelmarReportProgress::SetMarquee(bool on) {
  // A range of 0 to 0 makes the bar run without a position.
  if (QProgressBar* bar = dialog_.ProgressBar1()) bar->setRange(on ? 0 : minimum_, on ? 0 : maximum_);
}

void TrelmarReportProgress::Show() {
  // Changing a window flag hides a visible window, so show() has to come after it.
  dialog_.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  dialog_.show();
}

void TrelmarReportProgress::Hide() { dialog_.hide(); }

// Paints at once instead of waiting for the event loop.
void TrelmarReportProgress::Repaint() { dialog_.repaint(); }

}  // namespace planner::ui
