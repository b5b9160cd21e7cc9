#pragma once
// File helpers of the containers and of the comparison with installed files:
// version numbers, the file search the comparison uses, and the time stamp
// (packed DOS date and time) and attribute bits that containers and catalogues carry.

#include <cstdint>
#include <filesystem>
#include <string>

namespace setupcenter {

struct FileVersion {
  std::int32_t major = 0, minor = 0, release = 0, build = 0;
};

// The file's version numbers. Files on this system carry no version resource,
// so the answer is always false and the comparison treats them as such.
bool GetFileVersion(const std::string& path, FileVersion& version);

// True when the path names an existing entry that is not a folder; a symbolic
// link is never taken for the file it points to. False on any error.
bool FileExistsFindFirst(const std::string& path);

// The excluded-attribute value of the file search: the folder bit.
inline constexpr std::int32_t kFindExcludeAttr = 16;

struct FileStamp {
  std::int32_t dosTime = 0;  // last write, packed DOS date and time, local zone
  std::int32_t attr = 0;     // 0x20 archive, plus 0x01 when no one may write it
  bool found = false;
};

// The stamp of an existing regular file (found false otherwise).
FileStamp StampOf(const std::filesystem::path& path);

// Sets the last-write time from a DOS stamp and the permissions: readable by
// all, writable by the owner unless the read-only bit is set. Failures are ignored.
void ApplyStamp(const std::filesystem::path& path, std::int32_t dosTime, std::int32_t attr);

}  // namespace setupcenter
