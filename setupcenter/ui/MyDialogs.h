#pragma once
// The setup center's message dialogs: the platform's message box with the
// dialog titles and button captions of the tables in DialogCaptions.h, which
// follow the setup language (the planner host keeps their German start values).

#include <QString>

#include <memory>

#include "setupcenter/core/DialogCaptions.h"

class QMessageBox;
class QWidget;

namespace setupcenter {

// The dialog, ready to show: caption, icon, text, one button per requested
// button in the order of the table, default and Escape buttons set.
std::unique_ptr<QMessageBox> CreateMessageDialog(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                                                 QWidget* parent = nullptr);

// Shows the dialog modally and returns the modal result of the pressed button
// (Escape presses the Escape button; without one the result is 2, cancel).
// A coordinate of 0 or more places that edge; both below 0 centre the dialog.
int MessageDlgPosHelp(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext, int x, int y,
                      const QString& helpFile);
int MessageDlgPos(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext, int x, int y);
int MessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext);
// The custom kind (application title, no icon) with OK, centred.
void ShowMessage(const QString& text);

}  // namespace setupcenter
