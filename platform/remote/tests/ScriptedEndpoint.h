#pragma once
// A stand-in for the online endpoint on a loopback port that reads each
// request whole and then does what its script says for that call: answer,
// or fail the way a server process that dies mid-call fails (its answer cut
// after the head or within the body, or its connection closed or reset with
// no answer at all). One connection per call; the last step of the script
// holds for every later call.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace remotetest {

enum class Step {
  Answer,        // the whole answer
  CutAfterHead,  // the head with its Content-Length, then the connection closes
  CutInBody,     // the head and half of the body, then the connection closes
  Close,         // the connection closes without a byte of answer
  Reset,         // the connection is reset without a byte of answer
};

class ScriptedEndpoint {
 public:
  // `answer`: the body of every answer (an answer envelope).
  ScriptedEndpoint(std::vector<Step> script, std::string answer)
      : script_(std::move(script)), answer_(std::move(answer)) {
    if (script_.empty()) throw std::invalid_argument("empty script");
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
  ~ScriptedEndpoint() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  ScriptedEndpoint(const ScriptedEndpoint&) = delete;
  ScriptedEndpoint& operator=(const ScriptedEndpoint&) = delete;

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Scripts/httpsrvr.dll"; }
  // The calls received whole so far.
  int Calls() const { return calls_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{fd_, POLLIN, 0};
      if (poll(&waiting, 1, 50) <= 0) continue;
      const int connection = accept(fd_, nullptr, nullptr);
      if (connection < 0) continue;
      if (ReadRequest(connection)) {
        const int call = calls_++;
        Perform(connection, script_[std::min<size_t>(static_cast<size_t>(call), script_.size() - 1)]);
      }
      close(connection);
    }
  }

  void Perform(int connection, Step step) const {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/x-roofplan-call\r\nContent-Length: " +
                             std::to_string(answer_.size()) + "\r\nConnection: close\r\n\r\n";
    switch (step) {
      case Step::Answer:
        Send(connection, head + answer_);
        break;
      case Step::CutAfterHead:
        Send(connection, head);
        break;
      case Step::CutInBody:
        Send(connection, head + answer_.substr(0, answer_.size() / 2));
        break;
      case Step::Close:
        break;
      case Step::Reset: {
        const linger abort{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        break;
      }
    }
  }

  static void Send(int connection, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  static std::string HeaderValue(const std::string& head, const std::string& lowerName) {
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t field = lower.find("\r\n" + lowerName + ":");
    if (field == std::string::npos) return {};
    size_t start = field + 3 + lowerName.size();
    while (start < head.size() && head[start] == ' ') ++start;
    return head.substr(start, head.find("\r\n", start) - start);
  }

  // Up to the end of the body that Content-Length announces; false when the
  // request did not come whole within five seconds.
  static bool ReadRequest(int connection) {
    timeval timeout{5, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string data;
    size_t wanted = std::string::npos;
    char buffer[4096];
    while (wanted == std::string::npos || data.size() < wanted) {
      const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      data.append(buffer, static_cast<size_t>(n));
      const size_t headEnd = data.find("\r\n\r\n");
      if (wanted != std::string::npos || headEnd == std::string::npos) continue;
      const std::string length = HeaderValue(data.substr(0, headEnd), "content-length");
      wanted = headEnd + 4 + (length.empty() ? 0 : std::stoul(length));
    }
    return true;
  }

  const std::vector<Step> script_;
  const std::string answer_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> calls_{0};
  std::thread thread_;
};

}  // namespace remotetest
