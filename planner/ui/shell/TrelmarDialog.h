#pragma once
// The planner's message dialog (TTrelmarDialogForm): a system icon on the
// left, an optional main instruction in a larger blue font, the message text,
// an optional progress bar and a row of buttons whose captions come from the
// dictionary. Escape and the window's close button give 2 (cancel).
//
// QtMessageSink makes it the planner's message sink; InstallPlatformMessages
// makes it the answer to every message of the engine libraries loaded into
// the process as well.

#include <QDialog>
#include <memory>

#include "planner/core/common/MessageSink.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace planner::ui {

class TTrelmarDialogForm : public QDialog {
  Q_OBJECT
 public:
  TTrelmarDialogForm(const QString& caption, bool progress, uint16_t buttons, uint8_t kind, const QString& text,
                     const QString& instruction);

  QLabel* MainInstructionLabel() const { return instruction_; }
  QPlainTextEdit* MessageMemo() const { return memo_; }
  QProgressBar* ProgressBar1() const { return progress_; }
  QWidget* PanelLeft() const { return panelLeft_; }
  QList<QPushButton*> Buttons() const;

  void reject() override;  // Escape and the close button: cancel (2)

 private:
  QWidget* panelLeft_ = nullptr;
  QLabel* instruction_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QWidget* bottom_ = nullptr;
};

// Shows the dialog modally and returns the pressed button's result.
int ExecuteTrelmarDialog(const Message& message);

// The message sink of the planner's windows. Asked from another thread, it
// shows the dialog on the user-interface thread and waits for the answer.
class QtMessageSink final : public MessageSink {
 public:
  int ShowMessage(const Message& message) override;
};

// Installs the dialog as the planner's sink and as the platform's message
// hook; the returned object restores what was installed before.
class MessageHookInstallation {
 public:
  MessageHookInstallation();
  ~MessageHookInstallation();
  MessageHookInstallation(const MessageHookInstallation&) = delete;
  MessageHookInstallation& operator=(const MessageHookInstallation&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace planner::ui
