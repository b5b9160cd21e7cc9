// SetupCenter: the setup center's in-process server library. It serves the
// setup control SetupCenterX, which a host creates once its Qt application
// runs, and the registration module "RegCOMServer", which it enters in the
// setup-module category when the library is registered.

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/com/ServerModule.h"
#include "setupcenter/core/DLCSMRegCOMServerImpl.h"
#include "setupcenter/ui/DLCSetupImpl.h"

namespace {

using namespace platform::com;

[[maybe_unused]] const bool kRegistered = ThisServerModule().AddClass(ComClassInfo{
    setupcenter::CLASS_VXSMRegCOMServer,
    setupcenter::kVXSMRegCOMServerProgId,
    "SetupCenter: registration of COM server libraries",
    [] { return setupcenter::TDLCSMRegCOMServer::Create().As<IUnknown>(); },
    {}});

[[maybe_unused]] const bool kControlRegistered = ThisServerModule().AddClass(ComClassInfo{
    setupcenter::CLASS_SetupCenterX,
    setupcenter::kSetupCenterXProgId,
    "SetupCenter: the setup control",
    [] { return setupcenter::SetupCenterXObject::Create().As<IUnknown>(); },
    {}});

HRESULT CategoryStep(bool doRegister) {
  try {
    platform::Registry registry = platform::Registry::ForThisProcess();
    setupcenter::RegisterModuleCategory(registry, setupcenter::CLASS_VXSMRegCOMServer, doRegister);
    return S_OK;
  } catch (const std::exception& e) {
    platform::LogLine(std::string("setup-module category: ") + e.what());
    return SELFREG_E_CLASS;
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(const CLSID* clsid, const IID* iid,
                                                                             void** out) {
  if (!clsid || !iid || !out) return E_POINTER;
  return ThisServerModule().GetClassObject(*clsid, *iid, out);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return ThisServerModule().CanUnloadNow();
}

// The classes first, then the category; a failing category step fails the registration.
extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  const HRESULT hr = ThisServerModule().RegisterServer();
  if (Failed(hr)) return hr;
  return CategoryStep(true);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  const HRESULT category = CategoryStep(false);
  const HRESULT hr = ThisServerModule().UnregisterServer();
  return Failed(hr) ? hr : category;
}
