/*
 * Takes a comparable snapshot of a regular file with stat, which follows symbolic links, and
 * judges against the system clock whether its modification time is old enough.
 */
#include "platform/FileSignature.h"

#include <sys/stat.h>

#include <chrono>

namespace platform {

namespace {

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

constexpr int64_t kSettledAfterNs = 2'000'000'000;

}  // namespace

std::optional<FileSignature> SignatureOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileSignature{info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

bool Settled(const FileSignature& signature) {
  const int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // A modification time in the future gives a negative age, so such a file counts as not settled.
  return now - signature.modified > kSettledAfterNs;
}

}  // namespace platform
