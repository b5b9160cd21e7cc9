/*
 * Judges paths in two stages: a purely textual comparison of the normalised root and target, then
 * a walk from the root downwards that asks the file system about one component at a time without
 * following links. The check and the folder creation share the textual stage, and both first
 * require the root to be a real folder. The walk starts below the root, so links among the root's
 * own parents are not examined.
 */
#include "setupcenter/core/SafePaths.h"

#include <system_error>

namespace fs = std::filesystem;

namespace setupcenter {

bool IsSinglePathComponent(const std::string& name) {
  // The explicit length 3 keeps the NUL in the set; built from the literal alone, the string would
  // end after the backslash.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

namespace {

// The components of `path` below `root`, or false when it is not below it.
bool RelativeParts(const fs::path& root, const fs::path& path, fs::path& relative) {
  const fs::path r = root.lexically_normal();
  const fs::path p = path.lexically_normal();
  if (!r.is_absolute() || !p.is_absolute()) return false;
  // For the root /a/b, the path /a/b/c gives "c", /a/b gives "." and /a/x gives "../x", which the
  // loop below turns down.
  relative = p.lexically_relative(r);
  if (relative.empty()) return false;
  if (relative == ".") {
    relative.clear();
    return true;
  }
  for (const auto& part : relative)
    if (part == ".." || part == ".") return false;
  return true;
}

bool RootIsPlainFolder(const fs::path& root) {
  std::error_code ec;
  const auto status = fs::symlink_status(root, ec);
  return !ec && fs::is_directory(status);
}

}  // namespace

bool IsConfinedPath(const fs::path& root, const fs::path& path) {
  fs::path relative;
  if (!RootIsPlainFolder(root) || !RelativeParts(root, path, relative)) return false;
  fs::path at = root.lexically_normal();
  std::error_code ec;
  for (const auto& part : relative) {
    at /= part;
    const auto status = fs::symlink_status(at, ec);
    if (ec || !fs::exists(status)) return true;  // nothing below a missing component
    if (fs::is_symlink(status)) return false;
  }
  return true;
}

bool CreateConfinedFolders(const fs::path& root, const fs::path& folder) {
  fs::path relative;
  if (!RootIsPlainFolder(root) || !RelativeParts(root, folder, relative)) return false;
  fs::path at = root.lexically_normal();
  std::error_code ec;
  for (const auto& part : relative) {
    // A folder written with a trailing slash ends in an empty component, which names nothing to
    // create.
    if (part.empty()) continue;
    at /= part;
    const auto status = fs::symlink_status(at, ec);
    if (fs::is_symlink(status)) return false;
    if (fs::exists(status)) {
      if (!fs::is_directory(status)) return false;
      continue;
    }
    if (!fs::create_directory(at, ec) || ec) {
      // Another process may have made it meanwhile; take it only when it is a plain folder.
      if (!fs::is_directory(fs::symlink_status(at, ec))) return false;
    }
  }
  return true;
}

}  // namespace setupcenter
