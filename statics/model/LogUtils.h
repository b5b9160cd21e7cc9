#pragma once
// The calculation log: plain text lines in which the calculation explains its
// steps. Each thread has its own log file, "CalcLog_" + the thread's id (as
// the operating system numbers it) + ".txt" in the user's application-data
// folder, and a line is written only while that file exists: creating the
// file switches tracing on for the thread, deleting it switches it off.
// The thread remembers the log it created, so the folder is resolved once per
// log rather than once per line.
//
// Nothing is shared between threads and no handle stays open between lines,
// so several worker threads may trace at the same time and a viewer may read
// a log at any moment. Lines are written in the Windows-1252 code page, each
// ended by carriage return and line feed.

#include <string>

// The log file of the calling thread, recomputed on every call.
std::string GetCalcLogFileName();

// With `enabled`, creates the calling thread's log file empty (an existing one
// is emptied); otherwise nothing. Raises std::system_error when the file
// cannot be written.
void CreateCalcLog(bool enabled);

// Appends the line and a line break to the calling thread's log file when the
// thread created it (CreateCalcLog) and it still exists; otherwise does
// nothing, without touching the file system. An empty text writes an empty
// line. Raises std::system_error when an existing log cannot be appended to.
void WriteCalcLog(const std::string& line);

// With `enabled`, deletes the calling thread's log file when it exists; a
// failed deletion is ignored.
void DeleteCalcLog(bool enabled);
