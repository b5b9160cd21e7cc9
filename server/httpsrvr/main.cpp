// httpsrvr: the online endpoint of the server classes. See HttpServerConfig.h
// for the settings. On SIGTERM or SIGINT it takes no new calls, lets running
// calls finish within the stop grace and then ends, whatever a worker still
// does: a worker stuck in a call must not keep the process alive.

#include <pthread.h>
#include <signal.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/com/ClassRegistry.h"
#include "platform/remote/CallDispatcher.h"
#include "server/HttpEndpoint.h"
#include "server/HttpServerConfig.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::fputs(server::HttpServerUsage().c_str(), stdout);
      return 0;
    }
  }

  // Signals are taken by one thread with sigwait; every other thread,
  // the server's pool included, keeps them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  server::HttpServerConfig config;
  try {
    config = server::ParseHttpServerConfig(args, server::ProcessEnvironment);
  } catch (const server::ConfigError& e) {
    std::fprintf(stderr, "httpsrvr: %s\n%s", e.what(), server::HttpServerUsage().c_str());
    return 2;
  }

  try {
    server::HttpEndpoint endpoint(config, platform::remote::CallDispatcher(
                                              platform::com::ClassRegistry::ForThisProcess(), config.writeToken));
    const int port = endpoint.Bind();
    std::printf("httpsrvr listening on %s:%d\n", config.listenAddress.c_str(), port);
    std::fflush(stdout);
    platform::LogLine("httpsrvr listening on " + config.listenAddress + ":" + std::to_string(port) + " with " +
                      std::to_string(config.threads) + " threads, writes " +
                      (config.writeToken.empty() ? "disabled" : "enabled with a token"));

    std::atomic<bool> ended{false};
    std::thread signalWaiter([&] {
      int received = 0;
      sigwait(&stopSignals, &received);
      if (ended) return;
      platform::LogLine("httpsrvr stopping");
      endpoint.Stop();
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(config.stopGraceSeconds);
      while (!ended && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (ended) return;
      platform::LogLine("httpsrvr stopped with calls still running after " + std::to_string(config.stopGraceSeconds) +
                        " s; they are abandoned");
      std::fflush(nullptr);
      _exit(0);
    });
    const bool served = endpoint.Run();
    // Wakes the waiter when serving ended on its own.
    ended = true;
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    if (!served) {
      std::fprintf(stderr, "httpsrvr: serving failed\n");
      return 1;
    }
    platform::LogLine("httpsrvr stopped");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "httpsrvr: %s\n", e.what());
    return 1;
  }
}
