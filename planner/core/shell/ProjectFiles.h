#pragma once
// The project as a file: new project, open, save and the close query of the
// main window, with the modified flag deciding when to ask first. A project
// file is the object-store file of the whole project; its extension names
// the product line (".vxp" Pendix, ".vxq" Quarn and Lumora, ".vxv" Vorn).
//
// Open loads into a fresh project and swaps it in only when the store
// accepted the file and it holds every section of a project, so a damaged
// file or one that is no project leaves the open project, its pages and its
// modified flag as they were. Save goes through the store's atomic save;
// a refused save keeps the old file, the title and the modified flag.

#include <optional>
#include <string>

#include "planner/core/MessageSink.h"
#include "planner/core/shell/MainPresenter.h"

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

// The filters: open (all three lines and each alone), save by product line.
FileFilter OpenFilter();
// Nothing for a product line without a save filter.
std::optional<FileFilter> SaveFilter(uint8_t productLine);
// The file name without folder and without the part from its last "." on.
std::string ProjectNameOf(const std::string& path);

class ProjectFiles {
 public:
  ProjectFiles(MainPresenter& main, MessageSink& messages, ProjectFileDialogs& dialogs);

  // Installs the handlers of actNewProject, actOpenProject and actSaveProject.
  void InstallHandlers();

  void NewProject();
  void OpenProject();
  // True when the project was written.
  bool SaveProject();
  // The window may close (asked when modified); the caller then runs the
  // main window's closing step.
  bool CloseQuery();

 private:
  // Yes, No or Cancel before changes are discarded; No when nothing changed.
  int AskBeforeDiscard(bool withConfirmationBox);
  // The save dialog's filter for the project's line (the last one otherwise).
  const FileFilter& PrepareSaveFilter();
  // The overwrite question (when the file exists) and the write.
  bool WriteTo(const std::string& path);

  MainPresenter& main_;
  MessageSink& messages_;
  ProjectFileDialogs& dialogs_;
  FileFilter saveFilter_;
};

}  // namespace planner
