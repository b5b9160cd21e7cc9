#pragma once
// Helpers of the COM-style platform tests: a registry of their own in a
// temporary folder, and running a program with its output captured.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/com/HResult.h"
#include "platform/com/ServerModule.h"

namespace comtest {

// Points ROOFPLAN_ROOT at a fresh temporary folder for the object's lifetime.
class HermeticRoot {
 public:
  HermeticRoot() {
    char pattern[] = "/tmp/roofplan-com-XXXXXX";
    root_ = mkdtemp(pattern);
    if (const char* old = std::getenv("ROOFPLAN_ROOT")) previous_ = old, hadPrevious_ = true;
    setenv("ROOFPLAN_ROOT", root_.c_str(), 1);
  }
  ~HermeticRoot() {
    if (hadPrevious_) {
      setenv("ROOFPLAN_ROOT", previous_.c_str(), 1);
    } else {
      unsetenv("ROOFPLAN_ROOT");
    }
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& Root() const { return root_; }
  platform::Registry Registry() const { return platform::Registry::ForThisProcess(); }

 private:
  std::filesystem::path root_;
  std::string previous_;
  bool hadPrevious_ = false;
};

// Runs a program (no shell) and returns its exit status; standard output and
// error go to `output`.
inline int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Registers the test server library through the regsvr tool.
inline bool RegisterTestServer(bool unregister = false) {
  std::vector<std::string> argv{ROOFPLAN_REGSVR_PATH};
  if (unregister) argv.push_back("-u");
  argv.push_back(ROOFPLAN_TEST_SERVER_PATH);
  return RunProgram(argv) == 0;
}

}  // namespace comtest
