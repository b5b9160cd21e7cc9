/*
 * Passes log lines to one process-wide sink, or to standard error while none is installed, with
 * one mutex guarding both use and replacement.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
}  // namespace

void LogLine(const std::string& line) {
  try {
    std::lock_guard<std::mutex> lock(SinkMutex());
    if (Sink()) {
      // Runs with the mutex held, so a sink must not call LogLine or SetLogSink: the mutex is not
      // recursive.
      Sink()(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  } catch (...) {
  }
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  LogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace platform
