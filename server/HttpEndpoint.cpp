#include "server/HttpEndpoint.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "platform/Log.h"
#include "platform/com/HResult.h"
#include "platform/remote/WebConnection.h"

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

}  // namespace

HttpEndpoint::HttpEndpoint(HttpServerConfig config, platform::remote::CallDispatcher dispatcher)
    : config_(std::move(config)), dispatcher_(std::move(dispatcher)), server_(std::make_unique<httplib::Server>()) {
  httplib::Server& s = *server_;
  const size_t threads = config_.threads;
  s.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  s.set_payload_max_length(config_.maxBodyBytes);
  // A client that sends a header and then nothing holds a worker only this
  // long, and an idle kept-alive connection (also one whose request failed)
  // only a second.
  s.set_read_timeout(config_.readTimeoutSeconds, 0);
  s.set_keep_alive_timeout(1);
  // Clients keep their connection for many calls (a kept connection holds a
  // worker, so after 100 calls it is closed and queued clients get their
  // turn); an answer goes out at once
  // instead of waiting for the client's delayed acknowledgement.
  s.set_keep_alive_max_count(100);
  s.set_tcp_nodelay(true);
  s.set_write_timeout(config_.timeoutSeconds, 0);

  s.Post(platform::remote::kEndpointPath, [this](const httplib::Request& request, httplib::Response& response) {
    const auto start = std::chrono::steady_clock::now();
    const std::string authorization = request.get_header_value(platform::remote::kWriteTokenHeader);
    const platform::remote::DispatchReply reply = dispatcher_.Handle(request.body, authorization);
    response.status = reply.httpStatus;
    response.set_content(reply.body, reply.contentType.c_str());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    LogCall(reply, took.count(), request.remote_addr);
    tCallLogged = true;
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
