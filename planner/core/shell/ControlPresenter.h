#pragma once
// The planner control's logic (TCoXForm): the values a host hands over
// (language, local or online mode, project file, free start parameters), the
// start page's three start buttons and the start from the host's command
// line. A start creates a fresh main window, hands it the start parameters,
// builds the project, hides the host's window while the main window runs
// modally and shows it again afterwards.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "planner/core/common/MessageSink.h"
#include "planner/core/shell/MainPresenter.h"
#include "planner/core/shell/ParameterList.h"

namespace planner {

// One run of the main window.
class MainWindowSession {
 public:
  virtual ~MainWindowSession() = default;
  virtual MainPresenter& Presenter() = 0;
  // Shows the window modally; returns when it has closed.
  virtual void RunModal() = 0;
};

// The control's start page and host window.
class ControlView {
 public:
  virtual ~ControlView() = default;
  virtual void SetStartButtonsVisible(bool pendixAndQuarn) = 0;  // the Vorn button always stays
  virtual void StartParamFileTimer() = 0;                          // fires once, after 1000 ms
  virtual void HideHostWindow() = 0;
  virtual void ShowHostWindow() = 0;
};

// The main window of the run in progress, for the parts that reach it
// (quick-edit boxes); null between runs.
MainPresenter* CurrentMainWindow();

// True when `ext` occurs in `argument` at its fifth-last character or later
// (case-sensitive), the way the host and the control recognise a project file.
bool HasProjectExtension(const std::string& argument, const std::string& ext);

class ControlPresenter {
 public:
  using SessionFactory = std::function<std::unique_ptr<MainWindowSession>()>;

  ControlPresenter(ControlView& view, MessageSink& messages, SessionFactory createMainWindow);

  // ---- ICoXForm members ----------------------------------------------------------------
  void setParam(const std::string& name, const platform::Variant& value) { params_.AddParam(name, value); }
  void setBelocal(int32_t value) { local_ = value; }
  int32_t getBelocal() const { return local_; }
  void setLanguage(int32_t language) { language_ = language; }
  void setParamFile(const std::string& path);
  void SetParentHandle(int32_t handle) { parentHandle_ = handle; }
  int32_t ParentHandle() const { return parentHandle_; }

  // ---- start page ------------------------------------------------------------------------
  // btnPendixStart (0), btnLumoraStart (1, ignores the setParam pairs), btnVorn (2).
  void Start(uint8_t productLine);
  // timerParamFile: the host's first command-line argument decides the button.
  void ParamFileTimer(const std::string& hostArgument);

  const std::string& ProjectFile() const { return projectFile_; }
  const TParameterList& Params() const { return params_; }
  bool Running() const { return running_; }

 private:
  ControlView& view_;
  MessageSink& messages_;
  SessionFactory createMainWindow_;
  TParameterList params_;
  int32_t local_ = 1;
  int32_t parentHandle_ = 0;
  int32_t language_ = 0;
  std::string projectFile_;
  bool running_ = false;
};

}  // namespace planner
