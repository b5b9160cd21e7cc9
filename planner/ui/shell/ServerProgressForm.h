#pragma once
// TServerProgressForm: the progress window that the calculation server shows
// while the Quarn and Vorn roads run in local mode. The server asks the
// platform for it (platform::OpenProgressWindow); the planner installs the
// factory that makes this window while a planner control lives. Not modal and
// without a button: the user cannot cancel those roads. White, 417 x 66, the
// label over a 17 pixel bar, centred on the planner's active window.

#include <QDialog>

#include "platform/UiHook.h"

class QLabel;
class QProgressBar;

namespace planner::ui {

class TServerProgressForm final : public QDialog, public platform::ProgressWindow {
  Q_OBJECT
 public:
  explicit TServerProgressForm(QWidget* owner = nullptr);

  void SetCaption(const std::string& text) override;
  void SetLabel(const std::string& text) override;
  void SetRange(int minimum, int maximum) override;
  void SetPosition(int position) override;
  int Position() const override;
  void ProcessMessages() override;
  void Pause(int milliseconds) override;

  QLabel* Label1() const { return label_; }
  QProgressBar* ProgressBar() const { return bar_; }

 protected:
  // The window closes only with the calculation.
  void reject() override {}

 private:
  void ShowOnce();

  QLabel* label_;
  QProgressBar* bar_;
  bool shown_ = false;
};

// Installs the window's factory as the platform's progress-window factory; the
// object restores what was installed before. A window asked for outside the
// user-interface thread (or without an application) is the headless one.
class ProgressHookInstallation {
 public:
  ProgressHookInstallation();
  ~ProgressHookInstallation();
  ProgressHookInstallation(const ProgressHookInstallation&) = delete;
  ProgressHookInstallation& operator=(const ProgressHookInstallation&) = delete;

 private:
  platform::ProgressFactory previous_;
};

}  // namespace planner::ui
