#pragma once
// Pieces of the deployment tests: a hermetic root with server libraries
// registered, and a process that takes calls and fails before answering.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tests/TestSupport.h"
#include "testing/com/ComTestSupport.h"

namespace deploytest {

// A folder for ROOFPLAN_ROOT with the libraries registered in its registry.
class RegisteredRoot {
 public:
  explicit RegisteredRoot(const std::vector<std::string>& libraries) {
    platform::test::ScopedEnvironment root("ROOFPLAN_ROOT", folder_.Path().string());
    for (const std::string& library : libraries) {
      std::string output;
      if (comtest::RunProgram({ROOFPLAN_REGSVR_PATH, library}, &output) != 0) {
        throw std::runtime_error("regsvr " + library + " failed: " + output);
      }
    }
  }
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  platform::test::TempFolder folder_;
};

// A loopback port held without listening: connections to it are refused, and
// no other process can take it meanwhile.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("no free loopback port");
    }
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Listens on a loopback port, reads each request whole and closes the
// connection without answering: a process that took a call and died.
class DroppingUpstream {
 public:
  DroppingUpstream() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot listen on loopback");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~DroppingUpstream() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  DroppingUpstream(const DroppingUpstream&) = delete;
  DroppingUpstream& operator=(const DroppingUpstream&) = delete;

  int Port() const { return port_; }
  int Calls() const { return calls_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{fd_, POLLIN, 0};
      if (poll(&waiting, 1, 50) <= 0) continue;
      const int connection = accept(fd_, nullptr, nullptr);
      if (connection < 0) continue;
      ReadRequest(connection);
      ++calls_;
      close(connection);
    }
  }

  // Up to the end of the body that Content-Length announces, or five seconds.
  static void ReadRequest(int connection) {
    timeval timeout{5, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string data;
    size_t wanted = std::string::npos;
    char buffer[4096];
    while (wanted == std::string::npos || data.size() < wanted) {
      const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      data.append(buffer, static_cast<size_t>(n));
      const size_t headEnd = data.find("\r\n\r\n");
      if (wanted != std::string::npos || headEnd == std::string::npos) continue;
      std::string head = data.substr(0, headEnd);
      std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
      const size_t field = head.find("\r\ncontent-length:");
      wanted = headEnd + 4 + (field == std::string::npos ? 0 : std::stoul(head.substr(field + 17)));
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> calls_{0};
  std::thread thread_;
};

}  // namespace deploytest
