#pragma once
// The shell's "open": hands a file, folder or URL to the desktop's preferred
// application through xdg-open.

#include <string>

namespace platform {

// Starts xdg-open (found on PATH) with `target` as its one argument, passed in
// an argument vector and never through a shell, so blanks, quotes and ';' reach
// it unchanged. A target beginning with '-' is passed as "./" + target so that
// xdg-open cannot take it for an option. Does not wait for xdg-open; returns
// whether it could be started (false for an empty target, a target holding a
// NUL character, or no xdg-open on PATH).
bool ShellOpen(const std::string& target);

}  // namespace platform
