#pragma once
// The main window's shared float edit as the views see it, recording what a
// view asked of it.

#include <optional>

#include "planner/core/views/FloatEdit.h"

namespace testing_support {

class FakeFloatEdit : public planner::views::IFloatEdit {
 public:
  void Hide() override {
    visible = false;
    ++hides;
  }
  void SetFormat(planner::views::FloatEditFormat f, int d) override {
    format = f;
    decimals = d;
  }
  void SetLimits(double lo, double hi) override {
    minimum = lo;
    maximum = hi;
  }
  void SetValue(const platform::Variant& v) override { value = v; }
  void SetExitHandler(planner::QuickEdit which) override { exit = which; }
  void CentreAt(int x, int y) override {
    centreX = x;
    centreY = y;
  }
  void Show() override { visible = true; }

  bool visible = false;
  int hides = 0;
  planner::views::FloatEditFormat format = planner::views::FloatEditFormat::Float;
  int decimals = -1;
  double minimum = -1, maximum = -1;
  platform::Variant value;
  std::optional<planner::QuickEdit> exit;
  int centreX = -1, centreY = -1;
};

}  // namespace testing_support
