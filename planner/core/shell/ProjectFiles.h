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

#include "planner/core/common/FileDialogs.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/shell/MainPresenter.h"

namespace planner {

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
