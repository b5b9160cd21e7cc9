#pragma once
// What tells one state of a file from another without reading it: device,
// inode, size and both time stamps. Caches of parsed files keep the signature
// they read and read again when it differs.

#include <cstdint>
#include <filesystem>
#include <optional>

#include <sys/types.h>

namespace platform {

struct FileSignature {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified = 0;  // ns
  int64_t changed = 0;   // ns
  bool operator==(const FileSignature&) const = default;
};

// The signature of a regular file; nothing for a missing file or another kind.
std::optional<FileSignature> SignatureOf(const std::filesystem::path& path);

// Whether the file was last modified long enough ago that a later change
// shows in its signature. A file touched within the last two seconds may
// still change without its signature changing (same size, same coarse time
// stamp), so a cache must not keep what it read from it.
bool Settled(const FileSignature& signature);

}  // namespace platform
