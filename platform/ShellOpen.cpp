#include "platform/ShellOpen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr const char* kOpener = "xdg-open";

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program's path as execvp would find it. Looked up before forking, so
// that the child only calls functions that are safe there.
std::optional<std::string> FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
    const std::string candidate = dir + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

void WriteError(int fd, int error) {
  while (::write(fd, &error, sizeof(error)) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool ShellOpen(const std::string& target) {
  if (target.empty() || target.find('\0') != std::string::npos) return false;
  const std::optional<std::string> opener = FindOnPath(kOpener);
  if (!opener) {
    LogLine(std::string("ShellOpen: ") + kOpener + " not found on PATH");
    return false;
  }
  const std::string argument = target[0] == '-' ? "./" + target : target;
  char* const argv[] = {const_cast<char*>(opener->c_str()), const_cast<char*>(argument.c_str()), nullptr};

  // The exec's outcome comes back through a pipe that closes on a successful exec.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;

  // Fork twice: the intermediate child ends at once, so the opener is adopted
  // by init and never stays behind as a zombie of this process.
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    const pid_t grandchild = ::fork();
    if (grandchild < 0) {
      WriteError(report[1], errno);
      ::_exit(1);
    }
    if (grandchild == 0) {
      ::setsid();  // not tied to this process's terminal or process group
      ::execv(argv[0], argv);
      WriteError(report[1], errno);
      ::_exit(127);
    }
    ::_exit(0);
  }

  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n;
  while ((n = ::read(report[0], &error, sizeof(error))) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (n != 0) {
    LogLine(std::string("ShellOpen: cannot start ") + *opener + ": " + std::strerror(error));
    return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
