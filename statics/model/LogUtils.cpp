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

// The log this thread created and has not deleted: only then can a trace line
// have somewhere to go, so lines without one cost no file-system work.
thread_local std::string openLog;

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
  openLog = path;
}

void WriteCalcLog(const std::string& line) {
  if (openLog.empty()) return;
  const std::string& path = openLog;
  // No O_CREAT: a log that does not exist stays switched off.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;
    RaiseIoError(path);
  }
  WriteAllAndClose(fd, platform::Utf8ToAnsi(line) + "\r\n", path);
}

void DeleteCalcLog(bool enabled) {
  if (!enabled) return;
  std::error_code ignored;
  fs::remove(GetCalcLogFileName(), ignored);
  openLog.clear();
}
