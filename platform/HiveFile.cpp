#include "platform/HiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/FileSignature.h"
#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryInfix = ".tmp-";

std::string ErrorText(int error) { return std::strerror(error); }

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
  throw ERegistryError(what + " " + path.string() + ": " + ErrorText(error));
}

// A descriptor that closes itself.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and reports the result (a late write error can show up here).
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Holds an exclusive flock on a lock file for its lifetime. A lock belongs to
// the open file description, so two threads of one process exclude each other
// as two processes do.
class ExclusiveFileLock {
 public:
  explicit ExclusiveFileLock(const fs::path& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_.Get() < 0) Fail("cannot open the registry lock file", path, errno);
    while (::flock(fd_.Get(), LOCK_EX) != 0) {
      if (errno != EINTR) Fail("cannot lock the registry lock file", path, errno);
    }
  }

 private:
  FileDescriptor fd_;
};

// The whole file, or nothing when it does not exist. Raises ERegistryDamaged
// for a file beyond the size limit, ERegistryError when it cannot be read.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // no hive yet
    Fail("cannot open the registry hive", path, errno);
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) Fail("cannot read the registry hive", path, errno);
  if (!S_ISREG(info.st_mode)) throw ERegistryError("registry hive " + path.string() + " is not a regular file");
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof(buffer));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot read the registry hive", path, errno);
    }
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > kMaxHiveFileBytes) {
      throw ERegistryDamaged("larger than " + std::to_string(kMaxHiveFileBytes) + " bytes");
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

std::unique_ptr<RegistryKeyNode> ParseFile(const fs::path& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return std::make_unique<RegistryKeyNode>();
  return ParseRegistryHive(*text);
}

void WriteAll(int fd, const std::string& text, const fs::path& path) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write the registry hive", path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

// Renames a damaged hive to the first free name "<hive>.damaged", "<hive>.damaged.1", ...
fs::path SetAside(const fs::path& file) {
  for (int n = 0; n < 1000; ++n) {
    fs::path aside = file;
    aside += n == 0 ? std::string(".damaged") : ".damaged." + std::to_string(n);
    std::error_code ec;
    if (fs::exists(aside, ec) || ec) continue;
    if (::rename(file.c_str(), aside.c_str()) != 0) Fail("cannot set aside the damaged registry hive", file, errno);
    return aside;
  }
  throw ERegistryError("cannot set aside the damaged registry hive " + file.string() +
                       ": too many damaged copies kept beside it");
}

// The hives parsed in this process, by file path.
struct ParsedHive {
  FileSignature signature;
  std::shared_ptr<const RegistryKeyNode> root;
};

std::mutex& ParsedHivesMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unordered_map<std::string, ParsedHive>& ParsedHives() {
  static std::unordered_map<std::string, ParsedHive> hives;
  return hives;
}

std::shared_ptr<const RegistryKeyNode> FindParsedHive(const fs::path& path, const FileSignature& signature) {
  std::lock_guard<std::mutex> lock(ParsedHivesMutex());
  const auto found = ParsedHives().find(path.string());
  if (found == ParsedHives().end() || !(found->second.signature == signature)) return nullptr;
  return found->second.root;
}

void KeepParsedHive(const fs::path& path, const FileSignature& signature,
                    const std::shared_ptr<const RegistryKeyNode>& root) {
  std::lock_guard<std::mutex> lock(ParsedHivesMutex());
  ParsedHives()[path.string()] = ParsedHive{signature, root};
}

void ForgetParsedHive(const fs::path& path) {
  std::lock_guard<std::mutex> lock(ParsedHivesMutex());
  ParsedHives().erase(path.string());
}

}  // namespace

fs::path HiveFile::LockPath() const {
  fs::path lock = file_;
  lock += ".lock";
  return lock;
}

std::shared_ptr<const RegistryKeyNode> HiveFile::Read() const {
  const std::optional<FileSignature> before = SignatureOf(file_);
  if (before) {
    if (std::shared_ptr<const RegistryKeyNode> kept = FindParsedHive(file_, *before)) return kept;
  }
  try {
    std::shared_ptr<const RegistryKeyNode> root = ParseFile(file_);
    // Kept only when the file did not change while it was read.
    if (before && Settled(*before) && SignatureOf(file_) == before) KeepParsedHive(file_, *before, root);
    return root;
  } catch (const ERegistryDamaged&) {
    // Settle the damage under the lock, where no writer replaces the file meanwhile.
  }
  try {
    ExclusiveFileLock lock(LockPath());
    return ReadLocked();
  } catch (const ERegistryError& e) {
    LogLine("Registry: hive " + file_.string() + " is damaged and cannot be set aside (" + e.what() +
            "); reading it as empty");
    return std::make_unique<RegistryKeyNode>();
  }
}

std::unique_ptr<RegistryKeyNode> HiveFile::ReadLocked() const {
  try {
    return ParseFile(file_);
  } catch (const ERegistryDamaged& e) {
    const fs::path aside = SetAside(file_);
    LogLine("Registry: hive " + file_.string() + " is damaged (" + e.what() + "); kept as " + aside.string() +
            ", starting with an empty hive");
    return std::make_unique<RegistryKeyNode>();
  }
}

void HiveFile::Update(const std::function<bool(RegistryKeyNode& root)>& change) {
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  if (ec) throw ERegistryError("cannot create the registry folder " + file_.parent_path().string() + ": " + ec.message());
  ExclusiveFileLock lock(LockPath());
  RemoveStaleTemporaries();
  ForgetParsedHive(file_);
  std::unique_ptr<RegistryKeyNode> root = ReadLocked();
  if (change(*root)) Write(*root);
}

void HiveFile::Write(const RegistryKeyNode& root) const {
  const std::string text = SerializeRegistryHive(root);
  if (text.size() > kMaxHiveFileBytes) {
    throw ERegistryError("registry hive " + file_.string() + " would grow beyond " +
                         std::to_string(kMaxHiveFileBytes) + " bytes");
  }
  std::string pattern = file_.string() + kTemporaryInfix + "XXXXXX";
  FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (fd.Get() < 0) Fail("cannot create a temporary file for the registry hive", file_, errno);
  const fs::path temporary = pattern;
  try {
    WriteAll(fd.Get(), text, temporary);
    if (::fchmod(fd.Get(), 0644) != 0) Fail("cannot set the mode of", temporary, errno);
    if (::fsync(fd.Get()) != 0) Fail("cannot flush", temporary, errno);
    if (fd.Close() != 0) Fail("cannot close", temporary, errno);
    if (::rename(temporary.c_str(), file_.c_str()) != 0) Fail("cannot replace the registry hive", file_, errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  // The rename is durable only once the folder itself is flushed.
  FileDescriptor folder(::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() >= 0) ::fsync(folder.Get());
}

void HiveFile::RemoveStaleTemporaries() const {
  // Called under the lock: no writer is between creating and renaming its
  // temporary file, so any temporary file of this hive is left from a writer
  // that died.
  const std::string prefix = file_.filename().string() + kTemporaryInfix;
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(file_.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) stale.push_back(it->path());
  }
  for (const fs::path& path : stale) fs::remove(path, ec);
}

}  // namespace platform
