/*
 * Works out the system's standard folders. Each public function hands Resolve a registry value, a
 * subfolder for the hermetic root and a default, and Resolve takes the first that applies in that
 * order. It then tidies the path, tries to create the folder and returns the path as text. Nothing
 * is cached, so a changed registry value counts from the next call.
 */
#include "platform/ShellFolders.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/FileLocations.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kUserShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The registry's folder, if it names one; a value that cannot be read or is
// not an absolute path is logged and ignored, so the folder falls back to its
// default.
std::optional<fs::path> Override(RegistryHive hive, const char* key, const char* name) {
  // ERegistryDamaged derives from ERegistryError, so a damaged hive also ends in the default
  // folder and not in an exception for the caller.
  try {
    const std::optional<std::string> value = Registry::ForThisProcess().ReadString(hive, key, name);
    if (value && !value->empty()) {
      if (fs::path(*value).is_absolute()) return fs::path(*value);
      LogLine(std::string("Shell folders: ignoring the registry value ") + name + ", a relative path: " + *value);
    }
  } catch (const ERegistryError& e) {
    LogLine(std::string("Shell folders: ignoring the registry value ") + name + ": " + e.what());
  }
  return std::nullopt;
}

std::string Resolve(RegistryHive hive, const char* key, const char* name, const char* hermeticPart,
                    fs::path (*xdgDefault)()) {
  fs::path folder;
  // Under a hermetic root ForThisProcess reads that root's own registry, so a value set there
  // still comes first.
  if (std::optional<fs::path> configured = Override(hive, key, name)) {
    folder = std::move(*configured);
  } else if (const std::optional<fs::path> root = HermeticRoot()) {
    folder = *root / hermeticPart;
  } else {
    folder = xdgDefault();
  }
  // Normalising works on the text alone and keeps a final slash: "/opt/x/../apps/" becomes
  // "/opt/apps/", which the loop shortens to "/opt/apps". The root "/" stays as it is.
  std::string text = folder.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  std::error_code ec;
  fs::create_directories(text, ec);  // best effort: a read-only machine folder still has its name
  return text;
}

fs::path DefaultCommonFiles() { return XdgFirstDataDir(); }
fs::path DefaultProgramFiles() { return "/opt"; }
fs::path DefaultApplicationData() { return XdgDataHome() / "roofplan"; }
fs::path DefaultDocuments() { return XdgDocumentsDir(); }

}  // namespace

std::string CommonFilesFolder() {
  return Resolve(RegistryHive::LocalMachine, kCurrentVersionKey, "CommonFilesDir", "machine/CommonFiles",
                 DefaultCommonFiles);
}

std::string ProgramFilesFolder() {
  return Resolve(RegistryHive::LocalMachine, kCurrentVersionKey, "ProgramFilesDir", "machine/Programs",
                 DefaultProgramFiles);
}

std::string ApplicationDataFolder() {
  return Resolve(RegistryHive::CurrentUser, kUserShellFoldersKey, "AppData", "home/AppData", DefaultApplicationData);
}

std::string DocumentsFolder() {
  return Resolve(RegistryHive::CurrentUser, kUserShellFoldersKey, "Personal", "home/Documents", DefaultDocuments);
}

}  // namespace platform
