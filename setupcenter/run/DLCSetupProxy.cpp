/*
 * Puts a setup run behind a model without widgets. The model listens to the run's named messages
 * on a switch of its own and turns them into status texts and bar values, passed on through
 * optional callbacks. Control goes the other way through TDLCSetupProxy, which owns the manager
 * and starts its runs. Starting a run only posts its first message, so the later texts arrive as
 * the event loop dispatches.
 */
#include "setupcenter/run/DLCSetupProxy.h"

#include "setupcenter/core/SetupLang.h"

namespace setupcenter {

TDLCSetupProxy::TDLCSetupProxy(ISetupRunHost& host, UpdatePublicKey trustedKey)
    : manager_(std::make_unique<TDLSetupManager>(host, trustedKey)) {
  manager_->ProgressPhases.Recalc();
}

std::string StatusCodeText(int code) {
  switch (code) {
    case 100: return SetupText(7);
    case 101: return SetupText(8);
    case 200: return SetupText(9);
    case 300: return SetupText(10);
    case 301: return SetupText(11);
    case 302: return SetupText(12);
    case 303: return SetupText(13);
    case 304: return SetupText(14);
    case 305: return SetupText(15);
    default: return {};
  }
}

std::string OverallBarText(int percent) {
  return percent == 0 ? SetupText(2) : SetupText(2) + std::to_string(percent) + "%";
}

// The switch is loaded before the proxy creates the manager, so the model is listening before a
// run can start. proxy_ stays null until the last line.
TSetupControlModel::TSetupControlModel(ISetupRunHost& host, UpdatePublicKey trustedKey) {
  using Item = TMsgSwitchItem;
  MsgSwitch.AddMessage("VURE_PROOF_CONNECTION", [this](Item&, auto, auto, auto&) { FireStatusText(SetupText(3)); });
  MsgSwitch.AddMessage("VURE_PROOF_CONNECTION_END",
                       [this](Item&, auto w, auto, auto&) { FireStatusText(SetupText(w < 0 ? 5 : 4)); });
  MsgSwitch.AddMessage("VURE_SETALLCOUNT", [this](Item&, auto w, auto, auto&) {
    if (OnBarMax) OnBarMax(w);
  });
  MsgSwitch.AddMessage("VURE_SETALLPOSITION", [this](Item&, auto w, auto, auto&) {
    if (OnBarPosition) OnBarPosition(w);
  });
  MsgSwitch.AddMessage("VURE_LICENSETEXT", [this](Item&, auto, auto, auto&) { FireStatusText(SetupText(6)); });
  MsgSwitch.AddMessage("VURE_STATUSTEXT", [this](Item&, auto w, auto, auto&) { FireStatusText(StatusCodeText(w)); });
  MsgSwitch.AddMessage("VURE_IEPROGINFO_DOWNLOAD", [this](Item&, auto, auto, auto&) { FireStatusText(SetupText(16)); });
  MsgSwitch.Loaded();
  proxy_ = std::make_unique<TDLCSetupProxy>(host, trustedKey);
}

bool TSetupControlModel::Execute() {
  FireStatusText(SetupText(1));
  return proxy_->Execute();
}

// The old value is not checked: setting true again starts another run, and setting false clears
// the flag without stopping one.
void TSetupControlModel::SetExecuted(bool value) {
  executed_ = value;
  if (value) Execute();
}

HRESULT TSetupControlModel::RefreshModuleClasses() {
  if (!proxy_) return platform::com::E_FAIL;
  return proxy_->Manager().RefreshModuleClasses();
}

int TSetupControlModel::Lang() const { return SetupLanguage().Language(); }
void TSetupControlModel::SetLang(int language) { SetupLanguage().SetLanguage(language); }

}  // namespace setupcenter
