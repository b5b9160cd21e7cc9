#pragma once
// A configuration progress window that shows nothing and is never cancelled,
// for runs of the calculation workers without a screen; it can count the
// position the workers last reported.

#include <string>

#include "planner/core/shell/CalcKonfigurationThread.h"

namespace testing_support {

class SilentProgress final : public planner::KonfigurationProgress {
 public:
  SilentProgress() = default;
  explicit SilentProgress(int& positions) : positions_(&positions) {}
  void Open(const std::string&, int, const std::string&) override {}
  void SetPosition(int position, const std::string&) override {
    if (positions_) *positions_ = position;
  }
  void ProcessEvents() override {}
  bool CancelRequested() const override { return false; }
  void Close(int) override {}

 private:
  int* positions_ = nullptr;
};

}  // namespace testing_support
