#pragma once
// The project files' dialogs on the screen: Qt's file dialogs (the folder of
// the last choice is kept for the next one) and the standard question box.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "planner/core/shell/ProjectFiles.h"

class QWidget;

namespace planner::ui {

// The folder every file dialog of the planner opens in: the folder of the
// last file chosen in one of them, before that the user's documents folder
// (the home folder when there is none), never the program's working folder.
QString FileDialogFolder();
// Remembers the folder of a chosen file for the next dialog.
void RememberFileDialogFolder(const QString& chosenFile);

// "title|patterns|title|patterns" to Qt's "title (p1 p2);;..." form.
QString QtFilterOf(const std::string& filter);

class FileDialogs final : public ProjectFileDialogs {
 public:
  explicit FileDialogs(QWidget* window, std::function<void()> focusToolbar)
      : window_(window), focusToolbar_(std::move(focusToolbar)) {}

  std::optional<std::string> ChooseOpenFile(const FileFilter& filter) override;
  std::optional<std::string> ChooseSaveFile(const FileFilter& filter) override;
  int ConfirmationBox(const std::string& text) override;
  void FocusToolbar() override { if (focusToolbar_) focusToolbar_(); }

 private:
  std::optional<std::string> Choose(const FileFilter& filter, bool save);

  QWidget* window_;
  std::function<void()> focusToolbar_;
};

}  // namespace planner::ui
