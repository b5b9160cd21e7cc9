/*
 * Works out base folders from environment variables, the password database and the user-dirs.dirs
 * file. The folder lookups try their sources in order and end in a fixed default, while
 * HermeticRoot answers with none when its variable is unset. Nothing is cached or created here, so
 * a changed variable takes effect at the next call.
 */
#include "platform/FileLocations.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// An empty variable counts as unset, so callers may look at the first character of a value without
// checking its length.
std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] == '\0') return std::nullopt;
  return std::string(value);
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a line
// XDG_DOCUMENTS_DIR="$HOME/Documents" or XDG_DOCUMENTS_DIR="/absolute/path".
std::optional<fs::path> DocumentsFromUserDirs(const fs::path& file, const fs::path& home) {
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(in, line)) {
    // The key must start the line, so an indented or commented entry does not match.
    if (line.compare(0, key.size(), key) != 0) continue;
    const std::size_t end = line.find('"', key.size());
    if (end == std::string::npos) return std::nullopt;
    const std::string value = line.substr(key.size(), end - key.size());
    if (value == "$HOME") return home;
    // Six characters go, the slash included, because joining a path that starts with a slash would
    // replace `home` instead of extending it.
    if (value.compare(0, 6, "$HOME/") == 0) return home / value.substr(6);
    if (!value.empty() && value[0] == '/') return fs::path(value);
    // The first matching line decides: a relative value gives none, and later lines are not
    // searched.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> HermeticRoot() {
  const std::optional<std::string> root = Environment(kRootVariable);
  if (!root) return std::nullopt;
  std::error_code ec;
  fs::path absolute = fs::absolute(*root, ec);
  return ec ? fs::path(*root) : absolute.lexically_normal();
}

fs::path HomeFolder() {
  if (const std::optional<std::string> home = Environment("HOME")) return *home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A missing account is reported as success with `found` left null, so both are checked.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return "/";
}

fs::path XdgFolder(const char* variable, const fs::path& fallback) {
  const std::optional<std::string> value = Environment(variable);
  if (value && (*value)[0] == '/') return *value;
  return fallback;
}

fs::path XdgConfigHome() { return XdgFolder("XDG_CONFIG_HOME", HomeFolder() / ".config"); }

fs::path XdgDataHome() { return XdgFolder("XDG_DATA_HOME", HomeFolder() / ".local" / "share"); }

fs::path XdgFirstDataDir() {
  if (const std::optional<std::string> dirs = Environment("XDG_DATA_DIRS")) {
    std::size_t start = 0;
    while (start <= dirs->size()) {
      const std::size_t end = std::min(dirs->find(':', start), dirs->size());
      const std::string entry = dirs->substr(start, end - start);
      if (!entry.empty() && entry[0] == '/') return entry;
      // For ":/opt/share" the empty first entry is skipped and the search goes on at 1. After the
      // last entry `start` is size + 1, which ends the loop.
      start = end + 1;
    }
  }
  return "/usr/local/share";
}

fs::path XdgDocumentsDir() {
  const fs::path home = HomeFolder();
  if (const std::optional<std::string> value = Environment("XDG_DOCUMENTS_DIR"); value && (*value)[0] == '/') {
    return *value;
  }
  if (std::optional<fs::path> configured = DocumentsFromUserDirs(XdgConfigHome() / "user-dirs.dirs", home)) {
    return *configured;
  }
  return home / "Documents";
}

}  // namespace platform
