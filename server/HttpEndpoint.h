#pragma once
// The HTTP side of the online endpoint: POST /Scripts/httpsrvr.dll goes to the
// call dispatcher. Bodies over the configured limit are refused (413), reads
// and writes time out, a pool of threads serves calls at once, and every
// request leaves one log line (class, member, result, duration; never argument
// values or tokens).

#include <atomic>
#include <memory>

#include "platform/remote/CallDispatcher.h"
#include "server/HttpServerConfig.h"

namespace httplib {
class Server;
}

namespace server {

class HttpEndpoint {
 public:
  HttpEndpoint(HttpServerConfig config, platform::remote::CallDispatcher dispatcher);
  ~HttpEndpoint();
  HttpEndpoint(const HttpEndpoint&) = delete;
  HttpEndpoint& operator=(const HttpEndpoint&) = delete;

  // Binds the listening socket; returns the port (useful with port 0).
  // Raises std::runtime_error when the address cannot be bound.
  int Bind();
  // Serves until Stop (at once when Stop came first); false when serving failed.
  bool Run();
  // May be called from any thread.
  void Stop();

 private:
  HttpServerConfig config_;
  platform::remote::CallDispatcher dispatcher_;
  std::unique_ptr<httplib::Server> server_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> finished_{false};
};

}  // namespace server
