#include "server/HttpEndpoint.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "platform/Log.h"
#include "platform/com/HResult.h"
#include "platform/remote/CallEnvelope.h"
#include "platform/remote/WebConnection.h"
#include "server/CallAdmission.h"
#include "server/ConnectionThreads.h"
#include "server/IdleMemoryRelease.h"

namespace server {

namespace {

// Set by the call handler so that the request logger does not log a call twice.
thread_local bool tCallLogged = false;

void LogCall(const platform::remote::DispatchReply& reply, double milliseconds, const std::string& peer) {
  char duration[32];
  std::snprintf(duration, sizeof duration, "%.1f", milliseconds);
  platform::LogLine("httpsrvr call clsid=" + reply.clsid + " member=" + reply.member +
                    " status=" + platform::com::HResultName(reply.code) + " http=" + std::to_string(reply.httpStatus) +
                    " ms=" + duration + " peer=" + peer);
}

// Connections served at once, each on its own thread; further ones wait.
constexpr size_t kMaxConnections = 256;

// The refusal goes out through a provider that then reports failure: after a
// failed answer the library ends the connection, so a client that trickles
// its bytes cannot go on to hold it with the rest of them.
void RefuseLate(httplib::Response& response, const std::string& part) {
  response.status = 408;
  response.set_header("Connection", "close");
  const std::string text = "The request " + part + " did not arrive in time\n";
  response.set_content_provider(text.size(), "text/plain; charset=utf-8",
                                [text](size_t, size_t, httplib::DataSink& sink) {
                                  sink.write(text.data(), text.size());
                                  return false;
                                });
}

platform::remote::DispatchReply Busy() {
  platform::remote::DispatchReply reply;
  reply.httpStatus = 503;
  reply.contentType = platform::remote::kEnvelopeContentType;
  reply.code = platform::com::RPC_E_SERVERCALL_RETRYLATER;
  reply.body = {platform::remote::WriteAnswer(platform::remote::CallAnswer::Failure(
      reply.code, "Der Server ist mit großen Berechnungen ausgelastet; bitte die Anfrage später erneut senden."))};
  return reply;
}

// The answer may be hundreds of megabytes in a few pieces: they are written
// onto the connection one after the other, never joined into one copy.
void SetAnswer(httplib::Response& response, platform::remote::DispatchReply& reply) {
  if (reply.body.size() <= 1) {
    if (!reply.body.empty()) response.body = std::move(reply.body.front());
    response.set_header("Content-Type", reply.contentType);
    return;
  }
  auto pieces = std::make_shared<std::vector<std::string>>(std::move(reply.body));
  response.set_content_provider(
      platform::remote::PiecesSize(*pieces), reply.contentType,
      [pieces](size_t offset, size_t length, httplib::DataSink& sink) {
        size_t start = 0;
        for (const std::string& piece : *pieces) {
          if (offset < start + piece.size()) {
            constexpr size_t kWriteBytes = size_t{1} << 20;
            const size_t at = offset - start;
            return sink.write(piece.data() + at, std::min({piece.size() - at, length, kWriteBytes}));
          }
          start += piece.size();
        }
        return false;
      });
}

}  // namespace

HttpEndpoint::HttpEndpoint(HttpServerConfig config, platform::remote::CallDispatcher dispatcher)
    : config_(std::move(config)),
      dispatcher_(std::move(dispatcher)),
      server_(std::make_unique<httplib::Server>()),
      admission_(std::make_unique<CallAdmission>(config_.threads, std::max<size_t>(1, config_.threads / 4))),
      release_(std::make_unique<IdleMemoryRelease>([this] { return admission_->Idle(); },
                                                   std::chrono::milliseconds(200))) {
  httplib::Server& s = *server_;
  s.new_task_queue = [] { return new ConnectionThreads(kMaxConnections); };
  s.set_socket_options([this](int sock) {
    httplib::default_socket_options(sock);
    listenSocket_ = sock;
  });
  s.set_payload_max_length(config_.maxBodyBytes);
  // A client that stops sending holds its connection only this long, and an
  // idle kept-alive connection (also one whose request failed) only a second.
  s.set_read_timeout(config_.readTimeoutSeconds, 0);
  s.set_keep_alive_timeout(1);
  // Clients keep their connection for many calls; after 100 it is closed. An
  // answer goes out at once instead of waiting for the client's delayed
  // acknowledgement.
  s.set_keep_alive_max_count(100);
  s.set_tcp_nodelay(true);
  s.set_write_timeout(config_.timeoutSeconds, 0);

  // A header that took longer than the deadline to arrive is not served: a
  // client that sends it a byte at a time gets no call.
  const auto deadline = std::chrono::seconds(config_.requestDeadlineSeconds);
  s.set_pre_routing_handler([deadline](const httplib::Request&, httplib::Response& response) {
    if (std::chrono::steady_clock::now() - ConnectionThreads::RequestWaitBegan() <= deadline) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    RefuseLate(response, "header");
    return httplib::Server::HandlerResponse::Handled;
  });

  s.Post(platform::remote::kEndpointPath, [this, deadline](const httplib::Request& request,
                                                           httplib::Response& response,
                                                           const httplib::ContentReader& content) {
    // The body must arrive within the deadline as a whole, however it trickles in.
    const auto start = std::chrono::steady_clock::now();
    std::string body;
    // Reserved up to a few megabytes only: the announced length may be a lie.
    body.reserve(std::min<size_t>(request.get_header_value<uint64_t>("Content-Length"), size_t{4} << 20));
    bool late = false;
    const bool read = content([&](const char* data, size_t length) {
      if (std::chrono::steady_clock::now() - start > deadline) {
        late = true;
        return false;
      }
      body.append(data, length);
      return true;
    });
    if (late) return RefuseLate(response, "body");
    if (!read) return;  // too large or cut off: the library has set the status

    platform::remote::DispatchReply reply;
    {
      CallAdmission::Ticket ticket = admission_->Enter(body.size());
      if (!ticket) {
        reply = Busy();
      } else {
        const std::string authorization = request.get_header_value(platform::remote::kWriteTokenHeader);
        reply = dispatcher_.Handle(body, authorization);
      }
    }
    response.status = reply.httpStatus;
    if (reply.code == platform::com::RPC_E_SERVERCALL_RETRYLATER) response.set_header("Retry-After", "5");
    SetAnswer(response, reply);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    LogCall(reply, took.count(), request.remote_addr);
    tCallLogged = true;
    release_->CallEnded();
  });
  auto notAllowed = [](const httplib::Request&, httplib::Response& response) {
    response.status = 405;
    response.set_header("Allow", "POST");
    response.set_content("Only POST is served here\n", "text/plain; charset=utf-8");
  };
  s.Get(platform::remote::kEndpointPath, notAllowed);
  s.Put(platform::remote::kEndpointPath, notAllowed);
  s.Delete(platform::remote::kEndpointPath, notAllowed);

  // Requests that never reached the call handler (too large, wrong path or method).
  s.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    ConnectionThreads::AnswerWritten();
    if (std::exchange(tCallLogged, false)) return;
    platform::LogLine("httpsrvr request " + request.method + " path=" +
                      (request.path.size() > 200 ? request.path.substr(0, 200) : request.path) +
                      " http=" + std::to_string(response.status) + " peer=" + request.remote_addr);
  });
  s.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    if (response.status == 413) {
      response.set_content("Request body too large\n", "text/plain; charset=utf-8");
    } else if (response.status == 404) {
      response.set_content("Not found\n", "text/plain; charset=utf-8");
    }
  });
}

HttpEndpoint::~HttpEndpoint() = default;

int HttpEndpoint::Bind() {
  int port = config_.port;
  if (port == 0) {
    port = server_->bind_to_any_port(config_.listenAddress);
  } else if (!server_->bind_to_port(config_.listenAddress, port)) {
    port = -1;
  }
  if (port < 0) {
    throw std::runtime_error("cannot listen on " + config_.listenAddress + ":" + std::to_string(config_.port));
  }
  // The library listens with a queue of five; a burst of clients connecting
  // at once would wait for their connection to be retried a second later.
  if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
  return port;
}

bool HttpEndpoint::Run() {
  bool served = true;
  if (!stopRequested_) served = server_->listen_after_bind();
  finished_ = true;
  return served;
}

void HttpEndpoint::Stop() {
  stopRequested_ = true;
  // The server can only be stopped once it runs; a stop that comes before
  // Run has begun to listen waits for it.
  while (!server_->is_running() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server_->stop();
}

}  // namespace server
