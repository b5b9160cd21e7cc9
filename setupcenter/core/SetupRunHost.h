#pragma once
// What a setup run needs of the control that hosts it: the control's
// properties, its questions, its step forms, the overall bar and the status
// texts. The setup control implements it with widgets; tests answer from a
// script.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/com/Unknown.h"
#include "setupcenter/core/DialogCaptions.h"

namespace setupcenter {

class TDLProgramCollection;

// The step forms a run shows, one at a time.
enum class TSetupStep { None, Connection, InstallType, Download, Install, Final };

class ISetupRunHost {
 public:
  virtual ~ISetupRunHost() = default;

  virtual std::string IPAddress() = 0;
  virtual std::string Programs() = 0;
  virtual std::string Details() = 0;

  // A question of the run (the message dialogs); the modal result of the answer.
  virtual int Ask(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
  virtual void ShowStepForm(TSetupStep step) = 0;
  // Frees a step form (the installation-type form once the download starts).
  virtual void FreeStepForm(TSetupStep) {}
  // The connection form learns how many program sets are fetched.
  virtual void SetProgramCount(int) {}
  // The download form reads the transfer counters of this collection.
  virtual void BindCollection(TDLProgramCollection*) {}
  // The final form's look: success or abort.
  virtual void SetSuccess(bool success) = 0;
  // The licence text changed: shows the file's text; true when accepted.
  virtual bool AskLicence(const std::string& file) = 0;
  // The folder dialog: the chosen folder, none when cancelled.
  virtual std::optional<std::string> ChooseFolder(const std::string& description, const std::string& proposal) = 0;
  // The overall bar of the control.
  virtual void SetOverallProgress(int percent) = 0;
  // A status text for the host program.
  virtual void StatusText(const std::string& text) = 0;
  // What setup modules are given as their owner and parent window.
  virtual platform::com::IUnknown* ModuleOwner() { return nullptr; }
  virtual std::int32_t WindowHandle() { return 0; }
};

// The URL of a file on the update server. An address without a scheme is
// reached over https (certificates checked); "http://" only when it says so.
std::string UpdateServerURL(const std::string& address, const std::string& file);

}  // namespace setupcenter
