#pragma once
// Waiting without blocking the named messages: handlers of other messages run
// inside these calls.

namespace setupcenter {

// Dispatches every event waiting for the calling thread.
void PumpMessages();
// Waits `milliseconds` while dispatching events.
void DelayWithMessages(int milliseconds);

}  // namespace setupcenter
