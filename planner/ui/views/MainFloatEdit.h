#pragma once
// The main window's first quick-edit box as the views' float edit: the
// views set it up over a dimension chain; its exit goes to the main window's
// handler of the bound house dimension.

#include <QPointer>

#include "planner/core/views/FloatEdit.h"

namespace planner::ui {
class TMainAppForm;
}

namespace planner::views {

class MainFloatEdit final : public IFloatEdit {
 public:
  explicit MainFloatEdit(ui::TMainAppForm& mainForm);

  void Hide() override;
  void SetFormat(FloatEditFormat format, int decimals) override;
  void SetLimits(double minimum, double maximum) override;
  void SetValue(const platform::Variant& value) override;
  void SetExitHandler(QuickEdit which) override;
  void CentreAt(int globalX, int globalY) override;
  void Show() override;

 private:
  QPointer<ui::TMainAppForm> form_;
};

}  // namespace planner::views
