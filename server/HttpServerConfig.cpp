/*
 * Turns command line arguments and environment variables into one settings struct for the HTTP
 * server. The raw texts are gathered first, the environment's and then the command line's over
 * them, and just the text that wins is parsed, so a bad variable goes unnoticed when an option
 * replaces it. Numbers pass one range check; the write token comes from a checked file or from a
 * variable. Bad input ends in a ConfigError meant for the user. Settings that are not given keep
 * the struct's defaults, except the thread count, which follows the processor.
 */
#include "server/HttpServerConfig.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace server {

namespace {

// Takes the whole text or refuses it: from_chars skips no white space, accepts no plus sign and
// stops at the first character that does not fit. For "80x" it reads 80 and leaves end at the x,
// which fails the end test. A number too large for long long is reported through ec and refused as
// well.
long long ParseNumber(const std::string& text, const std::string& what, long long min, long long max) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    throw ConfigError(what + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                      ", not \"" + text + "\"");
  }
  return value;
}

// White space inside the text stays; a text of nothing but white space becomes empty.
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

std::string ReadWriteTokenFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) throw ConfigError("cannot read the write token file " + path);
  // Any right for the group or others refuses the file, write and execute included, so mode 0640
  // fails just as 0644 does.
  if (info.st_mode & (S_IRWXG | S_IRWXO)) {
    throw ConfigError("the write token file " + path + " must be readable by its owner only (chmod 600)");
  }
  std::ifstream in(path);
  std::string line;
  // A file of zero bytes already fails here because getline finds no line; a blank first line gets
  // as far as the empty token test below.
  if (!in || !std::getline(in, line)) throw ConfigError("cannot read the write token file " + path);
  const std::string token = Trim(line);
  if (token.empty()) throw ConfigError("the write token file " + path + " is empty");
  return token;
}

HttpServerConfig ParseHttpServerConfig(const std::vector<std::string>& args, const EnvironmentLookup& environment) {
  HttpServerConfig config;
  // hardware_concurrency may return 0 when the count is unknown; the maximum then gives 4. A
  // thread count set by the user may be lower than 4.
  config.threads = std::max<size_t>(4, std::thread::hardware_concurrency());

  std::optional<std::string> listen = environment("ROOFPLAN_HTTPSRVR_LISTEN");
  std::optional<std::string> port = environment("ROOFPLAN_HTTPSRVR_PORT");
  std::optional<std::string> threads = environment("ROOFPLAN_HTTPSRVR_THREADS");
  std::optional<std::string> maxBody = environment("ROOFPLAN_HTTPSRVR_MAX_BODY");
  std::optional<std::string> timeout = environment("ROOFPLAN_HTTPSRVR_TIMEOUT");
  std::optional<std::string> readTimeout = environment("ROOFPLAN_HTTPSRVR_READ_TIMEOUT");
  std::optional<std::string> requestDeadline = environment("ROOFPLAN_HTTPSRVR_REQUEST_DEADLINE");
  std::optional<std::string> stopGrace = environment("ROOFPLAN_HTTPSRVR_STOP_GRACE");
  std::optional<std::string> tokenFile = environment("ROOFPLAN_HTTPSRVR_WRITE_TOKEN_FILE");

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // Moves i onto the value, so the loop goes on behind it; the text is taken as the value even
    // if it looks like an option. An option given twice keeps its last value.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw ConfigError(option + " needs a value");
      return args[++i];
    };
    if (option == "--listen") listen = value();
    else if (option == "--port") port = value();
    else if (option == "--threads") threads = value();
    else if (option == "--max-body") maxBody = value();
    else if (option == "--timeout") timeout = value();
    else if (option == "--read-timeout") readTimeout = value();
    else if (option == "--request-deadline") requestDeadline = value();
    else if (option == "--stop-grace") stopGrace = value();
    else if (option == "--write-token-file") tokenFile = value();
    else throw ConfigError("unknown option " + option);
  }

  if (listen) {
    if (listen->empty()) throw ConfigError("the listen address is empty");
    config.listenAddress = *listen;
  }
  if (port) config.port = static_cast<int>(ParseNumber(*port, "the port", 0, 65535));
  if (threads) config.threads = static_cast<size_t>(ParseNumber(*threads, "the thread count", 1, 1024));
  if (maxBody) config.maxBodyBytes = static_cast<size_t>(ParseNumber(*maxBody, "the body limit", 1024, 1ll << 32));
  if (timeout) config.timeoutSeconds = static_cast<int>(ParseNumber(*timeout, "the timeout", 1, 3600));
  if (readTimeout) {
    config.readTimeoutSeconds = static_cast<int>(ParseNumber(*readTimeout, "the read timeout", 1, 600));
  }
  if (requestDeadline) {
    config.requestDeadlineSeconds =
        static_cast<int>(ParseNumber(*requestDeadline, "the request deadline", 1, 3600));
  }
  if (stopGrace) config.stopGraceSeconds = static_cast<int>(ParseNumber(*stopGrace, "the stop grace", 0, 600));

  if (tokenFile) {
    // A named token file wins: the token variable is then not looked up, and a file that is
    // refused ends the parsing instead of falling back to it.
    config.writeToken = ReadWriteTokenFile(*tokenFile);
  } else if (std::optional<std::string> token = environment("ROOFPLAN_HTTPSRVR_WRITE_TOKEN")) {
    // An empty or blank variable is no error here; it leaves the token empty, and calls that
    // change data stay disabled.
    config.writeToken = Trim(*token);
  }
  return config;
}

std::string HttpServerUsage() {
  return "usage: httpsrvr [--listen ADDRESS] [--port N] [--threads N] [--max-body BYTES] [--timeout SECONDS]\n"
         "                [--read-timeout SECONDS] [--request-deadline SECONDS] [--stop-grace SECONDS]\n"
         "                [--write-token-file PATH]\n"
         "Serves the registered server classes whose value \"Web\" is \"1\" at POST /Scripts/httpsrvr.dll.\n"
         "The write token may also come from ROOFPLAN_HTTPSRVR_WRITE_TOKEN.\n";
}

}  // namespace server
