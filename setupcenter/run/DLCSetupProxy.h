#pragma once
// The setup control without its widgets: its properties, Execute, the status
// texts it reports for the workflow's messages and the text of its overall
// bar; and TDLCSetupProxy, which creates the workflow and starts its runs.
// The control (setupcenter/ui) shows this model and implements the run host.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "setupcenter/run/DLCSetupManagement.h"
#include "setupcenter/run/MsgSwitch.h"

namespace setupcenter {

class TDLCSetupProxy {
 public:
  TDLCSetupProxy(ISetupRunHost& host, UpdatePublicKey trustedKey = TrustedUpdateKey());
  TDLSetupManager& Manager() { return *manager_; }
  // Posts VURE_PROOF_CONNECTION (0, 0); always false.
  bool Execute() { return manager_->Execute(); }

 private:
  std::unique_ptr<TDLSetupManager> manager_;
};

class TSetupControlModel {
 public:
  TSetupControlModel(ISetupRunHost& host, UpdatePublicKey trustedKey = TrustedUpdateKey());

  std::string IPAddress, Programs, Details;

  // Fires text 1, lets the proxy start a run and answers false.
  bool Execute();
  bool Executed() const { return executed_; }
  // True also starts a run.
  void SetExecuted(bool value);
  // S_OK with classes, S_FALSE without, E_FAIL when the refresh failed.
  HRESULT RefreshModuleClasses();
  int Lang() const;
  void SetLang(int language);

  void FireStatusText(const std::string& text) {
    if (OnStatusText) OnStatusText(text);
  }
  std::function<void(const std::string&)> OnStatusText;
  std::function<void(int)> OnBarMax, OnBarPosition;

  TDLCSetupProxy& Proxy() { return *proxy_; }
  TMsgSwitch MsgSwitch;

 private:
  std::unique_ptr<TDLCSetupProxy> proxy_;
  bool executed_ = false;
};

// The text of a status code of VURE_STATUSTEXT; empty for unknown codes.
std::string StatusCodeText(int code);
// The overall bar's text: text 2 alone at 0 %, else text 2, the digits and "%".
std::string OverallBarText(int percent);

}  // namespace setupcenter
