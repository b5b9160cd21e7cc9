#pragma once
// The planner's message sink: where planner logic (the planning chain, the
// presenters of the pages) shows a message and learns which button the user
// pressed. The planner shell's message dialog implements it; tests answer from
// a script (testing/ScriptedMessageSink.h). No widget is named here.
//
// Kinds, button bits and results are those of the planner's message dialog:
// kind 0 warning, 1 error, 2 information, 3 confirmation, 4 and above plain;
// buttons as a bit set (1 yes, 2 no, 4 OK, 8 cancel, ...); results 6 yes,
// 7 no, 1 OK, 2 cancel (also for Escape and the window's close button).

#include <cstdint>
#include <string>
#include <utility>

#include "platform/UiHook.h"

namespace planner {

struct Message {
  // Warning, error, information or question (platform::DialogType 0 to 3);
  // Custom (4) is a plain message without icon.
  platform::DialogType Kind = platform::DialogType::Information;
  // A set of platform::DialogButton bits: 3 Yes and No, 4 OK, ...
  unsigned Buttons = platform::ButtonOK;
  // The main instruction shown above the text; may be empty.
  std::string Instruction;
  std::string Text;
  // The window caption; empty: the kind's default caption.
  std::string Caption;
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

// The kinds as the dialog numbers them.
enum MessageKind : uint8_t {
  kMessageWarning = 0,
  kMessageError = 1,
  kMessageInformation = 2,
  kMessageConfirmation = 3,
  kMessagePlain = 4,
};

// The dialog's buttons beyond the platform's (platform::DialogButton).
enum MessageButton : uint16_t {
  kButtonYes = platform::ButtonYes,
  kButtonNo = platform::ButtonNo,
  kButtonOK = platform::ButtonOK,
  kButtonCancel = platform::ButtonCancel,
  kButtonAbort = platform::ButtonAbort,
  kButtonRetry = platform::ButtonRetry,
  kButtonIgnore = platform::ButtonIgnore,
  kButtonAll = 1u << 7,
  kButtonNoToAll = 1u << 8,
  kButtonYesToAll = 1u << 9,
  kButtonHelp = 1u << 10,
};

// The button sets in use.
inline constexpr uint16_t kButtonsOK = kButtonOK;
inline constexpr uint16_t kButtonsYesNo = kButtonYes | kButtonNo;
inline constexpr uint16_t kButtonsYesNoCancel = kButtonYes | kButtonNo | kButtonCancel;

enum MessageResult : int {
  kResultOK = 1,
  kResultCancel = 2,
  kResultAbort = 3,
  kResultRetry = 4,
  kResultIgnore = 5,
  kResultYes = 6,
  kResultNo = 7,
  kResultAll = 8,
  kResultNoToAll = 9,
  kResultYesToAll = 10,
  kResultHelp = -1,
};

inline platform::DialogType KindOf(uint8_t kind) {
  return kind < kMessagePlain ? static_cast<platform::DialogType>(kind) : platform::DialogType::Custom;
}

// The sink of the process: the installed one, else one that writes the text to
// the process log and answers the default button (OK, else yes, else the
// first button's result), as a process without a screen must.
MessageSink& CurrentMessageSink();
// Installs a sink (null: the logging default); returns the one before.
MessageSink* SetMessageSink(MessageSink* sink);

// The dialog's three entry points, through the current sink.
int ShowMessageDialog(const std::string& text, uint8_t kind, uint16_t buttons);
int ShowMessageDialogEx(const std::string& instruction, const std::string& text, uint8_t kind, uint16_t buttons);
int ExecuteMessageDialog(const std::string& caption, const std::string& instruction, const std::string& text,
                         uint8_t kind, uint16_t buttons);

// The result a button bit gives (bit 11 and above: the bit's number).
int ButtonResult(unsigned bit);
// The answer of a dialog nobody can see: OK, else yes, else the lowest button.
int DefaultAnswer(uint16_t buttons);

}  // namespace planner
