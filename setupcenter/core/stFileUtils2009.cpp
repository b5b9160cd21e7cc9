/*
 * Translates between the DOS stamps that containers carry and this system's file modes and write
 * times. StampOf reads a file into a stamp and ApplyStamp puts one back, with the read-only bit
 * standing for the write permissions. Errors reach the caller as false, as an unfilled stamp, or
 * not at all.
 */
#include "setupcenter/core/stFileUtils2009.h"

#include <sys/stat.h>

#include <chrono>
#include <system_error>

#include "setupcenter/core/ContainerHeader.h"

namespace fs = std::filesystem;

namespace setupcenter {

bool GetFileVersion(const std::string&, FileVersion& version) {
  version = FileVersion{};
  return false;
}

bool FileExistsFindFirst(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const auto status = fs::symlink_status(path, ec);
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

FileStamp StampOf(const fs::path& path) {
  FileStamp stamp;
  struct stat st{};
  // lstat does not follow a symbolic link, so a link fails the regular-file test and stays
  // unfound.
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
  stamp.found = true;
  stamp.dosTime = ToDosDateTime(st.st_mtime);
  // A single write bit of anyone clears read-only: mode 0644 gives 0x20, 0444 gives 0x21.
  stamp.attr = kAttrArchive | ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? 0 : kAttrReadOnly);
  return stamp;
}

void ApplyStamp(const fs::path& path, std::int32_t dosTime, std::int32_t attr) {
  std::error_code ec;
  const std::time_t t = FromDosDateTime(dosTime);
  if (t != std::time_t(-1)) {
    const auto when = std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(t));
    fs::last_write_time(path, when, ec);
  }
  // Installed files are readable by every user of the machine; the read-only
  // bit takes the write permission away.
  const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(path, (attr & kAttrReadOnly) ? readable : readable | fs::perms::owner_write,
                  fs::perm_options::replace, ec);
}

}  // namespace setupcenter
