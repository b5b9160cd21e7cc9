#pragma once
// The shell folders the programs keep their files in. Each is an absolute UTF-8
// path without a trailing separator; it exists after the call whenever it can
// be created, so callers write into it without creating it first.
//
// A registry value overrides each folder (the keys and values named below);
// without one the folder is, with ROOFPLAN_ROOT set, the one of the hermetic
// layout (FileLocations.h), otherwise the XDG default named below.

#include <string>

namespace platform {

// Where shared components of all programs lie; the shared product data folder
// is "Trelmar Shared/Data" below it. Override: HKLM
// "SOFTWARE\Microsoft\Windows\CurrentVersion" value "CommonFilesDir".
// Default: the first folder of $XDG_DATA_DIRS (/usr/local/share).
std::string CommonFilesFolder();

// Where programs are installed. Override: the same key, value "ProgramFilesDir".
// Default: /opt.
std::string ProgramFilesFolder();

// The user's application data. Override: HKCU
// "Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders" value
// "AppData". Default: $XDG_DATA_HOME/roofplan (~/.local/share/roofplan), a
// folder of its own because the programs put loose files straight into it.
std::string ApplicationDataFolder();

// The user's documents. Override: the same key, value "Personal". Default: the
// XDG documents folder (~/Documents).
std::string DocumentsFolder();

}  // namespace platform
