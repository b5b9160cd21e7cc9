// updateserve: serves an update tree on loopback until it is stopped.
//
//   updateserve <folder> [port]
//
// Prints the server's address on its first line.

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "setupcenter/tools/StaticFileServer.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: updateserve <folder> [port]\n");
    return 2;
  }
  const int port = argc == 3 ? std::atoi(argv[2]) : 0;
  setupcenter::tools::StaticFileServer server(argv[1]);
  if (!server.Start(port)) {
    std::fprintf(stderr, "updateserve: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("%s\n", server.BaseURL().c_str());
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
