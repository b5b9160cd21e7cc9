#pragma once
// One registry hive kept as a JSON file.
//
// Every change is a read-modify-write under an advisory lock (flock) on a lock
// file beside the hive, so writers in several threads or processes take turns
// and none loses another's change. The new content goes to a temporary file in
// the same folder, is flushed to disk and then renamed over the hive, so a
// reader sees either the old or the new hive, never a partial one, and needs no
// lock. A hive file that is damaged is renamed aside (".damaged", then
// ".damaged.1", ...) and reported in the log; the hive then starts empty. The
// damaged file is never overwritten.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/RegistryTree.h"

namespace platform {

// A hive file larger than this is taken as damaged; a change that would make
// the hive larger is refused.
constexpr std::size_t kMaxHiveFileBytes = 64u << 20;

class HiveFile {
 public:
  explicit HiveFile(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& Path() const { return file_; }
  std::filesystem::path LockPath() const;

  // The hive as it is now; an empty hive when the file does not exist or was
  // damaged. Raises ERegistryError when the file cannot be read. A hive parsed
  // before is shared from memory while the file's identity, size and times are
  // unchanged; a file changed within the last seconds is always read again,
  // since a change inside the file system's clock tick would not show.
  std::shared_ptr<const RegistryKeyNode> Read() const;

  // Runs `change` on the current hive under the lock and writes the hive back
  // when `change` returns true. Raises ERegistryError when the folder, the lock
  // or the file cannot be written (the hive file then stays as it was), and
  // passes on what `change` raises without writing anything.
  void Update(const std::function<bool(RegistryKeyNode& root)>& change);

 private:
  std::unique_ptr<RegistryKeyNode> ReadLocked() const;
  void Write(const RegistryKeyNode& root) const;
  void RemoveStaleTemporaries() const;

  std::filesystem::path file_;
};

}  // namespace platform
