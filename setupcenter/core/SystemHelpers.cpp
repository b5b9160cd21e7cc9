/*
 * Deletes folder contents depth first, and runs the registration entry point of a loadable
 * library. The deletion goes on past failures and leaves behind what it could not remove, while
 * the registration folds a failed load, a missing entry point, a failure code and an exception
 * into false.
 */
#include "setupcenter/core/SystemHelpers.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/com/ServerModule.h"

namespace fs = std::filesystem;

namespace setupcenter {

void DeleteDirTree(const std::string& folder, bool recursive, std::uint8_t skipped) {
  std::error_code ec;
  const auto status = fs::symlink_status(folder, ec);
  if (ec || !fs::is_directory(status)) return;
  std::vector<fs::directory_entry> entries;
  // The listing is finished before anything is deleted, because it is unspecified whether a
  // directory iterator notices changes made during the walk.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  for (const auto& entry : entries) {
    const auto entryStatus = entry.symlink_status(ec);
    if (fs::is_directory(entryStatus)) {
      if (recursive) DeleteDirTree(entry.path().string(), true, skipped);
      continue;
    }
    const std::string name = entry.path().filename().string();
    if ((skipped & 0x02) && !name.empty() && name[0] == '.') continue;
    const bool readOnly = (entryStatus.permissions() & fs::perms::owner_write) == fs::perms::none;
    // A link's own mode says nothing about its target, so links are exempt from the read-only
    // test.
    if ((skipped & 0x01) && readOnly && !fs::is_symlink(entryStatus)) continue;
    fs::remove(entry.path(), ec);  // a link goes, never what it points to
  }
  fs::remove(folder, ec);  // stays when not empty
}

bool RegisterServerDll(const std::string& file) {
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  bool registered = false;
  if (void* entry = dlsym(library, "DllRegisterServer")) {
    const auto call = reinterpret_cast<platform::com::DllRegisterServerFunction>(entry);
    try {
      registered = platform::com::Succeeded(call());
    } catch (...) {
      registered = false;
    }
  }
  // Unloading comes after the handler has ended, since the exception object may depend on code
  // inside the library.
  dlclose(library);
  return registered;
}

}  // namespace setupcenter
