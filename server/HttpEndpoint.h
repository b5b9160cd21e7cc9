#pragma once
// The HTTP side of the online endpoint: POST /Scripts/httpsrvr.dll goes to the
// call dispatcher. Bodies over the configured limit are refused (413), reads
// and writes time out, a request's header and its body must each arrive
// within the request deadline (408), every connection is read on a thread of
// its own while only the configured number of calls run at once, large calls
// beyond their share are answered "busy, retry" (503 with the call failure
// RPC_E_SERVERCALL_RETRYLATER), freed memory is given back once the server
// is idle, and every request leaves one log line (class, member, result,
// duration; never argument values or tokens).

#include <atomic>
#include <memory>

#include "platform/remote/CallDispatcher.h"
#include "server/HttpServerConfig.h"

namespace httplib {
class Server;
}

namespace server {

class CallAdmission;
class IdleMemoryRelease;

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
  std::unique_ptr<CallAdmission> admission_;
  std::unique_ptr<IdleMemoryRelease> release_;
  int listenSocket_ = -1;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> finished_{false};
};

}  // namespace server
