// updateserve: serves an update tree on loopback until it is stopped.
//
//   updateserve <folder> [port] [--announce]
//
// Prints the server's address on its first line. With --announce it also
// enters itself as the machine's update server (value "UpdateServer" of
// "Software\Trelmar Calc"), as the demo does.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>
#include <thread>

#include "platform/Registry.h"
#include "setupcenter/tools/StaticFileServer.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
  bool announce = false;
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--announce")
      announce = true;
    else
      arguments.emplace_back(argv[i]);
  }
  if (arguments.empty() || arguments.size() > 2) {
    std::fprintf(stderr, "usage: updateserve <folder> [port] [--announce]\n");
    return 2;
  }
  const int port = arguments.size() == 2 ? std::atoi(arguments[1].c_str()) : 0;
  setupcenter::tools::StaticFileServer server(arguments[0]);
  if (!server.Start(port)) {
    std::fprintf(stderr, "updateserve: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  if (announce) {
    try {
      platform::Registry::ForThisProcess().WriteString(platform::RegistryHive::LocalMachine, "Software\\Trelmar Calc",
                                                       "UpdateServer", server.BaseURL());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "updateserve: the update server setting cannot be written: %s\n", e.what());
      return 1;
    }
  }
  std::printf("%s\n", server.BaseURL().c_str());
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
