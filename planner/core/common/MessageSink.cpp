/*
 * Routes the planner's messages to the installed sink and answers them without a screen when there
 * is none. The Show functions go through ExecuteMessageDialog, which packs a Message for
 * CurrentMessageSink; the logging fallback lets DefaultAnswer choose the result.
 */
#include "planner/core/common/MessageSink.h"

#include <atomic>

#include "platform/Log.h"

namespace planner {

namespace {

class LoggingSink final : public MessageSink {
 public:
  int ShowMessage(const Message& message) override {
    std::string line = "message";
    if (!message.Instruction.empty()) line += " [" + message.Instruction + "]";
    platform::LogLine(line + ": " + message.Text);
    return DefaultAnswer(static_cast<uint16_t>(message.Buttons));
  }
};

LoggingSink& DefaultSink() {
  static LoggingSink sink;
  return sink;
}

// Holds a plain pointer without ownership: an installed sink must outlive its installation.
std::atomic<MessageSink*>& Installed() {
  static std::atomic<MessageSink*> sink{nullptr};
  return sink;
}

}  // namespace

MessageSink& CurrentMessageSink() {
  MessageSink* sink = Installed().load();
  return sink ? *sink : DefaultSink();
}

// The returned pointer lets a caller restore the previous sink; null means the logging default was
// active.
MessageSink* SetMessageSink(MessageSink* sink) { return Installed().exchange(sink); }

int ButtonResult(unsigned bit) {
  // Indexed by bit number, not mask, so the order must follow the button bits: OK is mask 4, bit
  // 2, result 1.
  static constexpr int kResults[] = {kResultYes,   kResultNo,      kResultOK,      kResultCancel,
                                     kResultAbort, kResultRetry,   kResultIgnore,  kResultAll,
                                     kResultNoToAll, kResultYesToAll, kResultHelp};
  return bit < std::size(kResults) ? kResults[bit] : static_cast<int>(bit);
}

int DefaultAnswer(uint16_t buttons) {
  if (buttons & kButtonOK) return kResultOK;
  if (buttons & kButtonYes) return kResultYes;
  // No and Cancel (mask 10) answer No, as bit 1 is the lowest set.
  for (unsigned bit = 0; bit < 16; ++bit) {
    if (buttons & (1u << bit)) return ButtonResult(bit);
  }
  return kResultCancel;
}

int ExecuteMessageDialog(const std::string& caption, const std::string& instruction, const std::string& text,
                         uint8_t kind, uint16_t buttons) {
  return CurrentMessageSink().ShowMessage(Message{KindOf(kind), buttons, instruction, text, caption});
}

int ShowMessageDialog(const std::string& text, uint8_t kind, uint16_t buttons) {
  return ExecuteMessageDialog("", "", text, kind, buttons);
}

int ShowMessageDialogEx(const std::string& instruction, const std::string& text, uint8_t kind, uint16_t buttons) {
  return ExecuteMessageDialog("", instruction, text, kind, buttons);
}

}  // namespace planner
