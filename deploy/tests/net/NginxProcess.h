#pragma once
// nginx for a test: the proxy rules of deploy/nginx/httpsrvr-proxy.conf as they
// stand, in a server on a free loopback port, in front of an upstream group
// that the test names. Runs in the foreground with everything it writes
// (configuration, logs, temporary bodies) in a temporary folder; stopped at
// the end.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tests/TestSupport.h"

namespace deploytest {

namespace fs = std::filesystem;

// A loopback port that was free a moment ago.
inline int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("no free loopback port");
  }
  close(fd);
  return ntohs(address.sin_port);
}

// A connection to a loopback port, or -1.
inline int ConnectLoopback(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

inline std::string NginxProgram() {
  for (const char* candidate : {"/usr/sbin/nginx", "/usr/bin/nginx", "/usr/local/sbin/nginx"}) {
    if (access(candidate, X_OK) == 0) return candidate;
  }
  throw std::runtime_error("nginx not found (package nginx-light, installed by scripts/install-deps)");
}

class NginxProcess {
 public:
  // `upstreamServers`: the lines of the group "httpsrvr", such as
  // "server 127.0.0.1:8081 max_fails=1 fail_timeout=10s;".
  explicit NginxProcess(const std::vector<std::string>& upstreamServers) {
    // The port may be taken between choosing and binding it: then another.
    for (int attempt = 0; attempt < 5; ++attempt) {
      port_ = FreeLoopbackPort();
      WriteConfiguration(upstreamServers);
      if (Start()) return;
      if (ErrorLog().find("Address already in use") == std::string::npos) break;
    }
    throw std::runtime_error("nginx did not start: " + ErrorLog());
  }
  ~NginxProcess() { Stop(); }
  NginxProcess(const NginxProcess&) = delete;
  NginxProcess& operator=(const NginxProcess&) = delete;

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Scripts/httpsrvr.dll"; }

  std::string ErrorLog() const { return ReadFile(folder_.Path() / "error.log"); }
  std::string AccessLog() const { return ReadFile(folder_.Path() / "access.log"); }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  void WriteConfiguration(const std::vector<std::string>& upstreamServers) const {
    const std::string dir = folder_.Path().string();
    std::ofstream conf(folder_.Path() / "nginx.conf", std::ios::trunc);
    conf << "daemon off;\nworker_processes 2;\npid " << dir << "/nginx.pid;\nerror_log " << dir
         << "/error.log info;\n";
    // Started by root, nginx would hand its workers to "nobody", who may not
    // write the temporary folder.
    if (geteuid() == 0) {
      if (const passwd* user = getpwuid(geteuid())) conf << "user " << user->pw_name << ";\n";
    }
    conf << "events { worker_connections 1024; }\nhttp {\n"
         << "  access_log " << dir << "/access.log;\n";
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
      conf << "  " << temp << "_temp_path " << dir << "/" << temp << ";\n";
    }
    conf << "  upstream httpsrvr {\n";
    for (const std::string& line : upstreamServers) conf << "    " << line << "\n";
    conf << "  }\n  server {\n    listen 127.0.0.1:" << port_ << ";\n"
         << "    include " << ROOFPLAN_SOURCE_DIR << "/deploy/nginx/httpsrvr-proxy.conf;\n  }\n}\n";
  }

  // True once nginx accepts connections; false when it exited.
  bool Start() {
    const fs::path errorLog = folder_.Path() / "error.log";
    fs::remove(errorLog);
    fs::remove(folder_.Path() / "nginx.pid");
    const std::string program = NginxProgram();
    pid_ = fork();
    if (pid_ == 0) {
      const int logFd = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      dup2(logFd, 1);
      dup2(logFd, 2);
      const std::string prefix = folder_.Path().string() + "/";
      const std::string conf = prefix + "nginx.conf";
      const std::string log = prefix + "error.log";
      execl(program.c_str(), program.c_str(), "-p", prefix.c_str(), "-c", conf.c_str(), "-e", log.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 1000; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return false;
      }
      // nginx writes its pid file once it holds its listening socket.
      if (!fs::exists(folder_.Path() / "nginx.pid")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      if (const int fd = ConnectLoopback(port_); fd >= 0) {
        close(fd);
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Stop();
    return false;
  }

  platform::test::TempFolder folder_;
  int port_ = 0;
  pid_t pid_ = 0;
};

}  // namespace deploytest
