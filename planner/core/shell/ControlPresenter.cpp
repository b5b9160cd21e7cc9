/*
 * Collects what the host hands over and turns it into one modal run of a fresh main window. The
 * host's values have to be set before Start, which passes them on before ApplyHostParameters and
 * loads the project file before StartUp. During the run the window's presenter can be reached
 * through CurrentMainWindow. Errors are logged and shown, and the clean-up after the catch block
 * runs in either case.
 */
#include "planner/core/shell/ControlPresenter.h"

#include <algorithm>

#include "planner/core/shell/ShellTables.h"
#include "platform/Log.h"

namespace planner {

namespace {
MainPresenter*& Current() {
  static MainPresenter* current = nullptr;
  return current;
}
}  // namespace

MainPresenter* CurrentMainWindow() { return Current(); }

bool HasProjectExtension(const std::string& argument, const std::string& ext) {
  // For "plan.vxp" the search starts at index 3 and finds ".vxp" at 4. One trailing character,
  // such as a closing quote, is still accepted, but two are not.
  const size_t from = argument.size() >= 5 ? argument.size() - 5 : 0;
  return argument.find(ext, from) != std::string::npos;
}

ControlPresenter::ControlPresenter(ControlView& view, MessageSink& messages, SessionFactory createMainWindow)
    : view_(view), messages_(messages), createMainWindow_(std::move(createMainWindow)) {}

void ControlPresenter::setParamFile(const std::string& path) {
  projectFile_ = path;
  // The path is only kept here; loading waits for the next Start. The buttons return at the end of
  // ParamFileTimer.
  view_.SetStartButtonsVisible(false);
  view_.StartParamFileTimer();
}

void ControlPresenter::Start(uint8_t productLine) {
  if (running_) return;  // one planning run at a time
  running_ = true;
  // Stays false when an error comes before the host window is hidden, so that it isn't shown
  // needlessly.
  bool hostHidden = false;
  std::unique_ptr<MainWindowSession> session;
  try {
    session = createMainWindow_();
    MainPresenter& main = session->Presenter();
    Current() = &main;
    // Values other than 0 and 1 leave the main window's own mode as it is.
    if (local_ == 0) main.SetLocalMode(false);
    if (local_ == 1) main.SetLocalMode(true);
    main.Params().AddParam("FixingSystem", static_cast<int32_t>(productLine));
    if (productLine != 1) {
      for (const TParam& param : params_) main.Params().AddParam(param.Name, param.Value);
    }
    if (language_ >= 0) {
      // The upper limit is tested on the full number: 260 would be cut to 4 by the cast and is
      // still refused.
      if (const LanguageRow* row = FindLanguage(static_cast<uint8_t>(language_)); row && language_ <= 4) {
        main.Params().AddParam("Language", std::string(row->code));
      }
    }
    main.ApplyHostParameters();
    if (!projectFile_.empty()) {
      main.LoadProjectFile(projectFile_);
      // Cleared after loading so that the next start doesn't open the same file again.
      projectFile_.clear();
    }
    main.StartUp();
    view_.HideHostWindow();
    hostHidden = true;
    session->RunModal();
  } catch (const std::exception& error) {
    platform::LogLine(std::string("the planning run ended with an error: ") + error.what());
    ShowMessageDialogEx(messages_, "", error.what(), platform::DialogType::Error, kButtonsOK);
  }
  // Cleared before the session is destroyed, so CurrentMainWindow never returns a presenter that
  // is gone.
  Current() = nullptr;
  session.reset();
  if (hostHidden) view_.ShowHostWindow();
  running_ = false;
}

void ControlPresenter::ParamFileTimer(const std::string& hostArgument) {
  if (HasProjectExtension(hostArgument, ".vxp")) {
    Start(0);
  } else if (HasProjectExtension(hostArgument, ".vxq")) {
    Start(1);
  } else if (HasProjectExtension(hostArgument, ".vxv")) {
    Start(2);
  }
  // Reached only after a started run has closed, or at once when no extension matched.
  view_.SetStartButtonsVisible(true);
}

}  // namespace planner
