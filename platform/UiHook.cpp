/*
 * Routes messages and progress windows from engine code to whatever the host process has
 * installed, with a built-in fallback for each. Two replaceable callbacks, a message handler and a
 * progress factory, sit behind one mutex. Callers copy the callback under the lock and run the
 * copy after releasing it, while the setters swap in a new callback and hand back the old one. A
 * host can thus install its callback, keep the returned one and put it back later.
 */
#include "platform/UiHook.h"

#include <mutex>

#include "platform/Log.h"

namespace platform {

namespace {

std::mutex& HandlerMutex() {
  static std::mutex m;
  return m;
}

MessageHandler& CurrentHandler() {
  static MessageHandler handler;
  return handler;
}

const char* TypeName(DialogType type) {
  switch (type) {
    case DialogType::Warning: return "warning";
    case DialogType::Error: return "error";
    case DialogType::Information: return "information";
    case DialogType::Confirmation: return "question";
    case DialogType::Custom: return "message";
  }
  return "message";
}

}  // namespace

int DefaultResultFor(unsigned buttons) {
  // OK wins over the rest, and an empty set also answers OK. Yes, No and Cancel together are 1 + 2
  // + 8 = 11: the OK bit (4) is clear and the Yes bit is set, so the answer is ResultYes.
  if (buttons == 0 || (buttons & ButtonOK)) return ResultOK;
  if (buttons & ButtonYes) return ResultYes;
  if (buttons & ButtonNo) return ResultNo;
  if (buttons & ButtonCancel) return ResultCancel;
  if (buttons & ButtonAbort) return ResultAbort;
  if (buttons & ButtonRetry) return ResultRetry;
  if (buttons & ButtonIgnore) return ResultIgnore;
  return ResultOK;
}

int ShowUserMessage(const std::string& text, DialogType type, unsigned buttons, int helpContext) {
  try {
    MessageHandler handler;
    {
      // The lock covers just the copy. A handler that shows another message or installs a handler
      // would otherwise lock this non-recursive mutex twice on one thread.
      std::lock_guard<std::mutex> lock(HandlerMutex());
      handler = CurrentHandler();
    }
    if (handler) return handler(text, type, buttons, helpContext);
    LogLine(std::string("[") + TypeName(type) + "] " + text);
    return DefaultResultFor(buttons);
  } catch (...) {
    // An exception from the handler or from logging ends here, so callers must expect ResultNone
    // even when it matches no button they offered.
    return ResultNone;
  }
}

namespace {

ProgressFactory& CurrentProgressFactory() {
  static ProgressFactory factory;
  return factory;
}

// Keeps the state a caller may read back and shows nothing.
class HeadlessProgressWindow final : public ProgressWindow {
 public:
  void SetCaption(const std::string&) override {}
  void SetLabel(const std::string&) override {}
  void SetRange(int, int) override {}
  void SetPosition(int position) override { position_ = position; }
  int Position() const override { return position_; }
  void ProcessMessages() override {}
  void Pause(int) override {}

 private:
  int position_ = 0;
};

}  // namespace

std::unique_ptr<ProgressWindow> OpenProgressWindow() {
  ProgressFactory factory;
  {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    factory = CurrentProgressFactory();
  }
  if (factory) {
    try {
      // A factory that returns null is treated like one that throws: both fall through to the
      // headless window, so callers need no null check.
      if (std::unique_ptr<ProgressWindow> window = factory()) return window;
    } catch (...) {
      // A host that cannot show its window leaves the calculation running without one.
    }
  }
  return std::make_unique<HeadlessProgressWindow>();
}

ProgressFactory SetProgressFactory(ProgressFactory factory) {
  std::lock_guard<std::mutex> lock(HandlerMutex());
  ProgressFactory previous = std::move(CurrentProgressFactory());
  CurrentProgressFactory() = std::move(factory);
  return previous;
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  std::lock_guard<std::mutex> lock(HandlerMutex());
  MessageHandler previous = std::move(CurrentHandler());
  CurrentHandler() = std::move(handler);
  return previous;
}

}  // namespace platform
