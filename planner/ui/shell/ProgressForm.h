#pragma once
// TProgressForm: the small window that counts the configurations the worker
// threads have checked: a label ("Konfiguration 3 von 7 berechnet.") over a
// progress bar, white, kept on top and centred on the main window. It is
// modal to the application while it is shown, so the project stays as the
// workers copied it. The cancel button, Escape and the close box ask the run
// to stop; the workers end at their next configuration.

#include <QDialog>

#include "planner/core/shell/CalcKonfigurationThread.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace planner::ui {

class TProgressForm final : public QDialog, public KonfigurationProgress {
  Q_OBJECT
 public:
  explicit TProgressForm(QWidget* parent = nullptr);

  void Open(const std::string& title, int maximum, const std::string& label) override;
  void SetPosition(int position, const std::string& label) override;
  void ProcessEvents() override;
  bool CancelRequested() const override { return cancelled_; }
  void Close(int pauseMs) override;

  QLabel* Label() const { return label_; }
  QProgressBar* Bar() const { return bar_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void reject() override;

 private:
  QLabel* label_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  bool cancelled_ = false;
  bool closing_ = false;
};

}  // namespace planner::ui
