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
      std::lock_guard<std::mutex> lock(HandlerMutex());
      handler = CurrentHandler();
    }
    if (handler) return handler(text, type, buttons, helpContext);
    LogLine(std::string("[") + TypeName(type) + "] " + text);
    return DefaultResultFor(buttons);
  } catch (...) {
    return ResultNone;
  }
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  std::lock_guard<std::mutex> lock(HandlerMutex());
  MessageHandler previous = std::move(CurrentHandler());
  CurrentHandler() = std::move(handler);
  return previous;
}

}  // namespace platform
