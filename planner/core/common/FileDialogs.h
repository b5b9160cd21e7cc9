#pragma once
// The file dialogs and the few window operations the pages' file handlers
// need; the main window implements them, tests fake them.

#include <optional>
#include <string>

namespace planner {

// A filter in the dialogs' format: title and pattern list pairs, all parts
// separated by "|".
struct FileFilter {
  std::string filter;
  std::string defaultExtension;  // empty for the open dialog
};

// The file dialogs and the few window operations the handlers need.
class ProjectFileDialogs {
 public:
  virtual ~ProjectFileDialogs() = default;
  // The chosen file, or nothing when cancelled.
  virtual std::optional<std::string> ChooseOpenFile(const FileFilter& filter) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const FileFilter& filter) = 0;
  // The platform's standard confirmation box (Yes, No, Cancel); a MessageResult.
  virtual int ConfirmationBox(const std::string& text) = 0;
  // Moves the focus to the toolbar, so an edit field commits its value.
  virtual void FocusToolbar() = 0;
};

}  // namespace planner
