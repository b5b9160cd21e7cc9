#pragma once
// The folders a setup run works with, each resolved once per setup control,
// and the trace log "VURE.log" in the shared folder.
//
// The common files and program files folders come from the shell folders
// (platform/ShellFolders.h, registry overrides included); the install folder
// from the registry value "Installdir" of "Software\Trelmar Calc". Catalogue
// tokens that name a system folder outside these (the system and windows
// folders) have no folder here and are refused.

#include <functional>
#include <optional>
#include <string>

#include "platform/Registry.h"

namespace setupcenter {

class TDLSetupDirs {
 public:
  // Asks for an install folder, preset with a proposal: the chosen folder, or
  // none when the user cancels. The workflow's folder dialog.
  using FolderChooser = std::function<std::optional<std::string>(const std::string& description,
                                                                 const std::string& proposal)>;

  explicit TDLSetupDirs(platform::Registry registry = platform::Registry::ForThisProcess());

  std::string CommonDir();
  std::string CommonZorDir();  // the shared folder: CommonDir/"Trelmar Shared"
  std::string DownloadDir();   // CommonZorDir/"Downloaded Files"
  std::string ProgramsDir();
  // The install folder; empty when none is found or chosen. Created when missing.
  std::string TrelmarDir();

  FolderChooser ChooseFolder;

  // Appends one line (UTF-8, CR LF) to "VURE.log" in the shared folder;
  // failures are swallowed. A link in place of the log is not followed.
  void WriteLog(const std::string& text);
  std::string LogFile();
  void DeleteLog();

  platform::Registry& Registry() { return registry_; }

 private:
  struct Cached {
    std::string path;
    bool resolved = false;
  };
  std::string Resolve(Cached& cached, const char* traceName, const std::function<std::string()>& compute);

  platform::Registry registry_;
  Cached common_, commonZor_, download_, programs_, trelmar_;
};

}  // namespace setupcenter
