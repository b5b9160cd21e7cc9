#pragma once
// The one way the planner's logic asks the user something or tells him
// something. Presenters talk to a MessageSink; the planner's window installs
// its message dialog as the sink, tests install one that answers from a
// script. Nothing here knows a widget.
//
// Kinds, button bits and results are those of the planner's message dialog:
// kind 0 warning, 1 error, 2 information, 3 confirmation, 4 and above plain;
// buttons as a bit set (1 yes, 2 no, 4 OK, 8 cancel, ...); results 6 yes,
// 7 no, 1 OK, 2 cancel (also for Escape and the window's close button).

#include <cstdint>
#include <string>

namespace planner {

enum MessageKind : uint8_t {
  kMessageWarning = 0,
  kMessageError = 1,
  kMessageInformation = 2,
  kMessageConfirmation = 3,
  kMessagePlain = 4,
};

enum MessageButton : uint16_t {
  kButtonYes = 1u << 0,
  kButtonNo = 1u << 1,
  kButtonOK = 1u << 2,
  kButtonCancel = 1u << 3,
  kButtonAbort = 1u << 4,
  kButtonRetry = 1u << 5,
  kButtonIgnore = 1u << 6,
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

struct MessageRequest {
  std::string caption;      // empty: the kind's default caption
  std::string instruction;  // empty: no main instruction
  std::string text;
  uint8_t kind = kMessageInformation;
  uint16_t buttons = kButtonsOK;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows the message modally and returns the result of the pressed button.
  virtual int Show(const MessageRequest& request) = 0;
};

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
