#pragma once
// A static file server on loopback: serves one folder over HTTP (or HTTPS
// with a certificate and key), with byte ranges, for the update tests and the
// demo update tree. Tests can make it misbehave on a path: answer 404, stall
// after some bytes, or drop the connection after some bytes.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace setupcenter::tools {

class StaticFileServer {
 public:
  enum class FaultKind { NotFound, Stall, Drop };
  struct Fault {
    std::string path;           // request path, e.g. "/RPUpdate.zml"
    FaultKind kind = FaultKind::NotFound;
    std::size_t afterBytes = 0;  // Stall and Drop: bytes sent before
    int times = -1;              // how many requests it hits; -1 every one
  };
  struct Request {
    std::string path;
    std::string range;      // the Range header as received, empty when none
    std::string userAgent;  // empty when none
    bool hasUserAgent = false;
  };

  // `certificate` and `key` (PEM files) make it an HTTPS server.
  explicit StaticFileServer(std::filesystem::path root, std::string certificate = {}, std::string key = {});
  ~StaticFileServer();

  // Listens on 127.0.0.1 (port 0: any free port) in a thread of its own.
  bool Start(int port = 0);
  void Stop();
  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" (or https).
  std::string BaseURL() const;

  void AddFault(const Fault& fault);
  std::vector<Request> Requests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace setupcenter::tools
