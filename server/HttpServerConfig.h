#pragma once
// Settings of the online endpoint, from the command line and the environment
// (the command line wins):
//
//   --listen ADDRESS           ROOFPLAN_HTTPSRVR_LISTEN       default 127.0.0.1
//   --port N                   ROOFPLAN_HTTPSRVR_PORT         default 8080 (0: any free port)
//   --threads N                ROOFPLAN_HTTPSRVR_THREADS      calls that run at once (connections are read
//                                                             each on a thread of their own); default: the
//                                                             processor count, at least 4
//   --max-body BYTES           ROOFPLAN_HTTPSRVR_MAX_BODY     default 64 MiB
//   --timeout SECONDS          ROOFPLAN_HTTPSRVR_TIMEOUT      write timeout of an answer, default 60
//   --read-timeout SECONDS     ROOFPLAN_HTTPSRVR_READ_TIMEOUT the longest wait for the next bytes of a
//                                                             request's header or body; default 5 (an idle
//                                                             kept-alive connection is closed after 1 s)
//   --request-deadline SECONDS ROOFPLAN_HTTPSRVR_REQUEST_DEADLINE
//                                                             the longest a request's header, and then its
//                                                             body, may take to arrive as a whole; default 60
//   --stop-grace SECONDS       ROOFPLAN_HTTPSRVR_STOP_GRACE   after SIGTERM or SIGINT, how long running calls
//                                                             may still finish before the process ends
//                                                             regardless; default 5
//   --write-token-file PATH    ROOFPLAN_HTTPSRVR_WRITE_TOKEN_FILE
//                              ROOFPLAN_HTTPSRVR_WRITE_TOKEN
//
// The write token, which calls that change data must carry, is never taken
// from the command line (other users could read it there); its file must be
// readable by its owner only.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

struct HttpServerConfig {
  std::string listenAddress = "127.0.0.1";
  int port = 8080;
  size_t threads = 4;
  size_t maxBodyBytes = size_t{64} << 20;
  int timeoutSeconds = 60;
  int readTimeoutSeconds = 5;
  int requestDeadlineSeconds = 60;
  int stopGraceSeconds = 5;
  std::string writeToken;  // empty: no call that changes data runs
};

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment.
std::optional<std::string> ProcessEnvironment(const std::string& name);

// Raises ConfigError with a message fit for the user.
HttpServerConfig ParseHttpServerConfig(const std::vector<std::string>& args, const EnvironmentLookup& environment);

// Reads a token file: refused when others may read it or it is empty; one
// line, surrounding white space removed.
std::string ReadWriteTokenFile(const std::string& path);

std::string HttpServerUsage();

}  // namespace server
