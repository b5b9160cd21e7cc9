#pragma once
// TNewAppHostForm: the window of RoofPlanHost. It hosts the planner control
// CoXForm over its client area, with the "Update" button below it, hands the
// control the user's language and a project file named on the command line.

#include <QWidget>

#include "planner/ui/shell/ICoXForm.h"
#include "platform/Registry.h"

class QPushButton;

namespace hosts {

class TNewAppHostForm : public QWidget {
  Q_OBJECT
 public:
  // `arguments`: the program's command line, the program first.
  TNewAppHostForm(platform::Registry& registry, const QStringList& arguments);
  ~TNewAppHostForm() override;

  planner::ICoXForm* Control() const { return control_.Get(); }
  QWidget* ControlWidget() const { return controlWidget_; }
  QPushButton* btnUpdate() const { return update_; }
  int32_t Language() const { return language_; }
  // The error of a failed start step, shown to the user; empty when none.
  const QString& StartError() const { return startError_; }

 private:
  void FormCreate(platform::Registry& registry, const QStringList& arguments);

  platform::com::ComPtr<planner::ICoXForm> control_;
  QWidget* controlWidget_ = nullptr;
  QPushButton* update_ = nullptr;
  int32_t language_ = 0;
  QString startError_;
};

// The window title by language number; "NewAppHostForm" outside 0 to 4.
QString HostTitle(int32_t language);

}  // namespace hosts
