#pragma once
// Process log of headless programs: one line per call, to standard error by
// default, or to a sink that a program or test installs.

#include <functional>
#include <string>

namespace platform {

using LogSink = std::function<void(const std::string& line)>;

// Writes one line. Thread-safe; never throws.
void LogLine(const std::string& line);

// Installs a sink (empty: standard error). Returns the previous sink.
LogSink SetLogSink(LogSink sink);

}  // namespace platform
