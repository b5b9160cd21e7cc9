/*
 * The constructor forks and executes the server with standard output on a pipe and standard error
 * in a log file, then blocks until the port line arrives. Port and Url use the number parsed from
 * it. Stop and Kill both reap the child and set pid_ to 0, so a later call of either signals
 * nothing.
 */
#pragma once
// Starts httpsrvr on a free loopback port for a test, waits until it listens,
// and stops it with SIGTERM.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

class HttpsrvrProcess {
 public:
  HttpsrvrProcess(const std::filesystem::path& root, std::vector<std::string> args,
                  std::vector<std::string> extraEnvironment = {})
      : log_(root / "httpsrvr.log") {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      const int logFd = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(logFd, 2);
      close(out[0]);
      close(out[1]);
      setenv("ROOFPLAN_ROOT", root.c_str(), 1);
      // putenv keeps the pointer instead of copying, so the strings must live until execv;
      // extraEnvironment does.
      for (const std::string& e : extraEnvironment) putenv(const_cast<char*>(e.c_str()));
      std::vector<std::string> all{ROOFPLAN_HTTPSRVR_PATH, "--listen", "127.0.0.1", "--port", "0"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
      // from the test process.
      _exit(127);
    }
    // While the parent held this write end, fgets would never see end of file if the child died
    // before printing.
    close(out[1]);
    // The first line tells the port; reading it waits until the server listens.
    FILE* stream = fdopen(out[0], "r");
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, stream) != nullptr;
    std::fclose(stream);
    int port = 0;
    if (!got || std::sscanf(line, "httpsrvr listening on 127.0.0.1:%d", &port) != 1) {
      // A constructor that throws runs no destructor, so the child is ended and reaped here.
      Stop();
      throw std::runtime_error("httpsrvr did not start: " + Log());
    }
    port_ = port;
  }
  ~HttpsrvrProcess() { Stop(); }

  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Scripts/httpsrvr.dll"; }

  // SIGTERM, then waits up to ten seconds; the exit code, or -1.
  int Stop() {
    // After an earlier Stop this repeats its exit code; after Kill it gives -1.
    if (pid_ <= 0) return exitCode_;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // A child ended by a signal has no exit code and also yields -1.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = 0;
        return exitCode_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return exitCode_ = -1;
  }

  // SIGKILL, as when the process crashes.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    exitCode_ = -1;
  }

  std::string Log() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::filesystem::path log_;
  pid_t pid_ = 0;
  int port_ = 0;
  int exitCode_ = -1;
};

}  // namespace nettest
