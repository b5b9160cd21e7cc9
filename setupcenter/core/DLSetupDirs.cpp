/*
 * Builds the folders of a setup run on one another: the shared folder comes from the common files
 * folder, the download folder and the log file from the shared folder. Resolve caches a computed
 * path, an empty one included, and traces it to the log. TrelmarDir does its own caching: it tries
 * the registry, then an existing default folder, then asks the user, and keeps a folder once it
 * exists or could be made.
 */
#include "setupcenter/core/DLSetupDirs.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/ShellFolders.h"
#include "setupcenter/core/SetupLang.h"

namespace fs = std::filesystem;

namespace setupcenter {

namespace {

constexpr const char* kSettingsKey = "Software\\Trelmar Calc";

std::string Join(const std::string& folder, const std::string& name) {
  // An empty base stays empty; joined, it would give a relative path such as "Downloaded Files" in
  // the working directory.
  if (folder.empty()) return {};
  return (fs::path(folder) / name).string();
}

}  // namespace

TDLSetupDirs::TDLSetupDirs(platform::Registry registry) : registry_(std::move(registry)) {}

std::string TDLSetupDirs::Resolve(Cached& cached, const char* traceName, const std::function<std::string()>& compute) {
  if (!cached.resolved) {
    // Stored before the trace line: writing the line asks for the shared folder.
    cached.path = compute();
    // Set before WriteLog, which comes back here through LogFile and CommonZorDir; with the flag
    // still false, resolving the shared folder would call itself without end.
    cached.resolved = true;
    WriteLog(std::string(traceName) + " = " + cached.path);
  }
  return cached.path;
}

std::string TDLSetupDirs::CommonDir() {
  return Resolve(common_, "CommonDir", [] {
    try {
      return platform::CommonFilesFolder();
    } catch (const std::exception&) {
      return std::string();
    }
  });
}

std::string TDLSetupDirs::CommonZorDir() {
  return Resolve(commonZor_, "CommonZorDir", [this] { return Join(CommonDir(), "Trelmar Shared"); });
}

std::string TDLSetupDirs::DownloadDir() {
  return Resolve(download_, "DownloadDir", [this] { return Join(CommonZorDir(), "Downloaded Files"); });
}

std::string TDLSetupDirs::ProgramsDir() {
  return Resolve(programs_, "ProgramsDir", [] {
    try {
      return platform::ProgramFilesFolder();
    } catch (const std::exception&) {
      return std::string();
    }
  });
}

std::string ConfiguredInstallDir(const platform::Registry& registry) {
  try {
    std::string folder = registry.ReadString(platform::RegistryHive::CurrentUser, kSettingsKey, "Installdir").value_or("");
    // An empty per-user value counts as missing and lets the machine-wide one through.
    if (folder.empty())
      folder = registry.ReadString(platform::RegistryHive::LocalMachine, kSettingsKey, "Installdir").value_or("");
    return folder;
  } catch (const std::exception&) {
    return {};
  }
}

std::string TDLSetupDirs::TrelmarDir() {
  if (trelmar_.resolved) return trelmar_.path;
  try {
    if (!registry_.KeyExists(platform::RegistryHive::CurrentUser, kSettingsKey))
      registry_.CreateKey(platform::RegistryHive::CurrentUser, kSettingsKey);
  } catch (const std::exception&) {
  }
  std::string folder = ConfiguredInstallDir(registry_);
  std::error_code ec;
  if (folder.empty()) {
    const std::string proposal = Join(ProgramsDir(), SetupText(22));
    if (!proposal.empty() && fs::is_directory(proposal, ec)) {
      folder = proposal;
    } else if (ChooseFolder) {
      // Asks again until the chosen folder exists or could be made; a cancel or an empty answer
      // ends the loop.
      for (;;) {
        const auto chosen = ChooseFolder(SetupText(21), proposal);
        if (!chosen || chosen->empty()) break;
        if (!fs::is_directory(*chosen, ec)) fs::create_directories(*chosen, ec);
        if (fs::is_directory(*chosen, ec)) {
          folder = *chosen;
          break;
        }
      }
    }
  }
  if (folder.empty()) return {};
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) return {};
  }
  // Kept on success only, so after a cancel the next call asks again, unlike the folders that go
  // through Resolve.
  trelmar_.path = folder;
  trelmar_.resolved = true;
  return folder;
}

std::string TDLSetupDirs::LogFile() {
  const std::string shared = CommonZorDir();
  return shared.empty() ? std::string() : Join(shared, "VURE.log");
}

void TDLSetupDirs::WriteLog(const std::string& text) {
  const std::string file = LogFile();
  if (file.empty()) return;
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // The shared folder is not created here, so the open fails and the line is dropped while that
  // folder is missing.
  if (fd < 0) return;
  const std::string line = text + "\r\n";
  [[maybe_unused]] const auto written = ::write(fd, line.data(), line.size());
  ::close(fd);
}

void TDLSetupDirs::DeleteLog() {
  const std::string file = LogFile();
  std::error_code ec;
  if (!file.empty()) fs::remove(file, ec);
}

}  // namespace setupcenter
