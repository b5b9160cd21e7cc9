#pragma once
// The one place where engine code asks the user something.
//
// Engine libraries (object store, servers, calculation) never open a window.
// They call ShowUserMessage; a GUI host installs a handler that shows a real
// dialog on its user-interface thread, while a headless process (tests, the
// HTTP endpoint) keeps the default handler, which writes the text to the log
// and answers the default button at once.

#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class DialogType { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

// Button bits as the message dialogs know them.
enum DialogButton : unsigned {
  ButtonYes = 1u << 0,
  ButtonNo = 1u << 1,
  ButtonOK = 1u << 2,
  ButtonCancel = 1u << 3,
  ButtonAbort = 1u << 4,
  ButtonRetry = 1u << 5,
  ButtonIgnore = 1u << 6,
};

// Modal results.
enum ModalResult : int {
  ResultNone = 0,
  ResultOK = 1,
  ResultCancel = 2,
  ResultAbort = 3,
  ResultRetry = 4,
  ResultIgnore = 5,
  ResultYes = 6,
  ResultNo = 7,
};

using MessageHandler =
    std::function<int(const std::string& text, DialogType type, unsigned buttons, int helpContext)>;

// Shows (or logs) a message and returns the modal result. Never throws.
int ShowUserMessage(const std::string& text, DialogType type, unsigned buttons, int helpContext = 0);

// Installs a handler; an empty handler restores the headless default.
// Returns the handler that was installed before.
MessageHandler SetMessageHandler(MessageHandler handler);

// The default button of a button set: OK, else Yes, else the first button present.
int DefaultResultFor(unsigned buttons);

// A progress window of a long calculation, shown (not modal) while the object
// lives: releasing it closes the window. A GUI host installs a factory that
// makes a real window; a headless process gets one that shows nothing and
// never waits. Methods never throw.
class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  virtual void SetCaption(const std::string& text) = 0;
  virtual void SetLabel(const std::string& text) = 0;
  virtual void SetRange(int minimum, int maximum) = 0;
  virtual void SetPosition(int position) = 0;
  virtual int Position() const = 0;
  // Lets the host process its pending window messages.
  virtual void ProcessMessages() = 0;
  // Redraws and keeps the window visible for the time (a headless window returns at once).
  virtual void Pause(int milliseconds) = 0;
};

using ProgressFactory = std::function<std::unique_ptr<ProgressWindow>()>;

// A window from the installed factory, or the headless one.
std::unique_ptr<ProgressWindow> OpenProgressWindow();

// Installs a factory; an empty one restores the headless default. Returns the previous factory.
ProgressFactory SetProgressFactory(ProgressFactory factory);

}  // namespace platform
