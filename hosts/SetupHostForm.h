#pragma once
// TfrmSetupHost: the window of SetupHost. It hosts the setup control
// SetupCenterX over its client area, hands it the language, the program set
// "RPUpdate" and the update server, and starts the run.

#include <QWidget>

#include "platform/Registry.h"
#include "platform/com/Unknown.h"
#include "setupcenter/core/VUREModulesImpl.h"

namespace hosts {

class TfrmSetupHost : public QWidget {
 public:
  explicit TfrmSetupHost(platform::Registry& registry);
  ~TfrmSetupHost() override;

  setupcenter::ISetupCenterX* Control() const { return control_.Get(); }
  QWidget* ControlWidget() const { return controlWidget_; }
  const QString& StartError() const { return startError_; }

 private:
  platform::com::ComPtr<setupcenter::ISetupCenterX> control_;
  QWidget* controlWidget_ = nullptr;
  QString startError_;
};

}  // namespace hosts
