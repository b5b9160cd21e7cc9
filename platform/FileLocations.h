#pragma once
// Where the platform stand-ins keep their files.
//
// The environment variable ROOFPLAN_ROOT moves every registry hive and every
// shell folder below one folder, so tests and the demo run without touching the
// user's or the machine's files:
//
//   $ROOFPLAN_ROOT/registry/HKCU.json, HKLM.json, HKCR.json
//   $ROOFPLAN_ROOT/home/AppData        the user's application data
//   $ROOFPLAN_ROOT/home/Documents      the user's documents
//   $ROOFPLAN_ROOT/machine/CommonFiles the common files folder
//   $ROOFPLAN_ROOT/machine/Programs    the program files folder
//
// Without it the XDG base directories apply (see Registry.h and ShellFolders.h).

#include <filesystem>
#include <optional>

namespace platform {

constexpr const char* kRootVariable = "ROOFPLAN_ROOT";

// The folder named by ROOFPLAN_ROOT, made absolute; none when unset or empty.
std::optional<std::filesystem::path> HermeticRoot();

// The user's home folder: $HOME, else the password database's entry, else "/".
std::filesystem::path HomeFolder();

// An XDG base-directory variable when it holds an absolute path (relative ones
// are ignored, as the XDG rules ask), else `fallback`.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallback);

// $XDG_CONFIG_HOME, default ~/.config.
std::filesystem::path XdgConfigHome();
// $XDG_DATA_HOME, default ~/.local/share.
std::filesystem::path XdgDataHome();
// The first absolute folder of $XDG_DATA_DIRS, default /usr/local/share.
std::filesystem::path XdgFirstDataDir();
// The user's documents folder: $XDG_DOCUMENTS_DIR, else its entry in
// $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Documents.
std::filesystem::path XdgDocumentsDir();

}  // namespace platform
