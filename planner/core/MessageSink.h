#pragma once
// The planner's message sink: where planner logic (the planning chain, the
// presenters of the pages) shows a message and learns which button the user
// pressed. The planner shell's message dialog implements it; tests answer from
// a script (testing/ScriptedMessageSink.h). No widget is named here.

#include <string>
#include <utility>

#include "platform/UiHook.h"

namespace planner {

struct Message {
  // Warning, error, information or question (platform::DialogType 0 to 3).
  platform::DialogType Kind = platform::DialogType::Information;
  // A set of platform::DialogButton bits: 3 Yes and No, 4 OK, ...
  unsigned Buttons = platform::ButtonOK;
  // The main instruction shown above the text; may be empty.
  std::string Instruction;
  std::string Text;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows the message modally and returns the platform::ModalResult of the
  // pressed button (1 OK, 2 Cancel, 6 Yes, 7 No).
  virtual int ShowMessage(const Message& message) = 0;
};

// The dialog call of the planner's pages: main instruction, text, kind, buttons.
inline int ShowMessageDialogEx(MessageSink& sink, std::string instruction, std::string text,
                               platform::DialogType kind, unsigned buttons) {
  return sink.ShowMessage({kind, buttons, std::move(instruction), std::move(text)});
}

}  // namespace planner
