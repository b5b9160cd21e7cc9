#include "statics/model/LogUtils.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/CodePage.h"
#include "platform/ShellFolders.h"

namespace fs = std::filesystem;

namespace {

long CurrentThreadId() { return static_cast<long>(::syscall(SYS_gettid)); }

[[noreturn]] void RaiseIoError(const std::string& path) {
  throw std::system_error(errno, std::generic_category(), "Kalkulationsprotokoll " + path);
}

// Writes all bytes to an open descriptor and closes it.
void WriteAllAndClose(int fd, const std::string& bytes, const std::string& path) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      errno = error;
      RaiseIoError(path);
    }
    written += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) RaiseIoError(path);
}

// A long calculation traces many lines; a log stops growing at this size.
constexpr off_t kMaxLogBytes = off_t{8} << 20;

// The log this thread created and has not deleted: only then can a trace line
// have somewhere to go, so lines without one cost no file-system work. A log
// that reached its size limit takes no more lines, and the log goes with its
// thread: a server's worker threads come and go, their logs must not pile up.
struct ThreadLog {
  std::string path;
  bool full = false;
  ~ThreadLog() {
    if (path.empty()) return;
    std::error_code ignored;
    fs::remove(path, ignored);
  }
};
thread_local ThreadLog tLog;

}  // namespace

std::string GetCalcLogFileName() {
  return (fs::path(platform::ApplicationDataFolder()) / ("CalcLog_" + std::to_string(CurrentThreadId()) + ".txt"))
      .string();
}

void CreateCalcLog(bool enabled) {
  if (!enabled) return;
  const std::string path = GetCalcLogFileName();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) RaiseIoError(path);
  WriteAllAndClose(fd, std::string(), path);
  tLog.path = path;
  tLog.full = false;
}

void WriteCalcLog(const std::string& line) {
  if (tLog.path.empty() || tLog.full) return;
  const std::string& path = tLog.path;
  // No O_CREAT: a log that does not exist stays switched off.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;
    RaiseIoError(path);
  }
  std::string bytes = platform::Utf8ToAnsi(line) + "\r\n";
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size >= 0 && size + static_cast<off_t>(bytes.size()) > kMaxLogBytes) {
    tLog.full = true;
    bytes = "Protokoll hier abgeschnitten: es ist auf " + std::to_string(kMaxLogBytes >> 20) + " MB begrenzt.\r\n";
  }
  WriteAllAndClose(fd, bytes, path);
}

void DeleteCalcLog(bool enabled) {
  if (!enabled) return;
  std::error_code ignored;
  fs::remove(GetCalcLogFileName(), ignored);
  tLog.path.clear();
}
