/*
 * Finds, loads and saves the user's list files through the object store. After a failed load the
 * bad file is moved to a free name, so that a later save to the same path does not replace it.
 */
#include "planner/core/common/UserListFile.h"

#include <filesystem>
#include <system_error>

#include "objectstore/StoreBase.h"
#include "objectstore/UniList.h"
#include "platform/ShellFolders.h"
#include "platform/UiHook.h"

namespace planner {

namespace fs = std::filesystem;

std::string UserListPath(const std::string& fileName) {
  return (fs::path(platform::ApplicationDataFolder()) / "Trelmar" / fileName).string();
}

std::string SetAsideName(const std::string& path) {
  std::error_code ec;
  std::string candidate = path + ".damaged";
  // The link itself is checked, so a dangling link also counts as a taken name. An unreadable
  // status ends the loop.
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    candidate = path + ".damaged." + std::to_string(n);
  }
  return candidate;
}

UserListLoad LoadUserList(TUniversalList& list, const std::string& path) {
  std::error_code ec;
  // A folder at this path also counts as missing.
  if (!fs::is_regular_file(path, ec)) return UserListLoad::Missing;
  if (list.LoadFromFile(path, "", false)) return UserListLoad::Loaded;

  // The object store has shown why; the list holds nothing of the file.
  list.Clear();
  // The name must be free, since rename can replace an existing file.
  const std::string aside = SetAsideName(path);
  fs::rename(path, aside, ec);
  if (ec) {
    platform::ShowUserMessage(StoreFormat("Die beschädigte Datei >%s< konnte nicht beiseitegelegt werden: %s",
                                          {path, ec.message()}),
                              platform::DialogType::Error, platform::ButtonOK);
  } else {
    platform::ShowUserMessage(
        StoreFormat("Die Datei >%s< ist beschädigt und wurde als >%s< beiseitegelegt. Die Liste beginnt leer.",
                    {path, aside}),
        platform::DialogType::Warning, platform::ButtonOK);
  }
  // Also returned when the rename failed and the file kept its name.
  return UserListLoad::Damaged;
}

bool SaveUserList(TUniversalList& list, const std::string& path) {
  return list.SaveToFile(path, /*compress=*/true, /*password=*/"", /*rememberName=*/false, /*version=*/0);
}

}  // namespace planner
