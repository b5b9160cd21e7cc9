#pragma once
// Helpers of the tests of COM-style servers: running a program (regsvr) with
// its output captured and registering the platform's test server. A registry
// of their own comes with testsupport::HermeticRoot.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/com/HResult.h"
#include "platform/com/ServerModule.h"
#include "testing/HermeticRoot.h"

namespace comtest {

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
