/*
 * Keeps a list of classes, filled by AddClass, and works through it for creation, registration and
 * unregistration. A creation request finds its entry by CLSID and gets a factory bound to this
 * module, whose object and lock counts decide whether the library may unload. Standard exceptions
 * raised during registration stop here and become a result code, because the callers sit across a
 * library boundary.
 */
#include "platform/com/ServerModule.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/com/ComRegistration.h"
#include "platform/com/ErrorInfo.h"

namespace platform::com {

namespace {

// Leaves the same text in the log and in the error info, as the returned code alone does not tell
// the cause.
HRESULT RegistrationFailed(const char* what, const std::exception& e) {
  const std::string message = std::string(what) + " failed: " + e.what();
  LogLine(message);
  SetErrorInfo(ErrorInfo{message, {}});
  return SELFREG_E_CLASS;
}

}  // namespace

bool ServerModule::AddClass(ComClassInfo info) {
  classes_.push_back(std::move(info));
  return true;
}

HRESULT ServerModule::GetClassObject(const CLSID& clsid, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (const ComClassInfo& c : classes_) {
    if (c.clsid == clsid) {
      // The local pointer drops its reference on return; the one QueryInterface handed to the
      // caller keeps the factory alive.
      ComPtr<IClassFactory> factory = MakeClassFactory(c.create, c.progId, *this);
      return factory->QueryInterface(iid, out);
    }
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerModule::CanUnloadNow() const { return objects_ == 0 && locks_ == 0 ? S_OK : S_FALSE; }

HRESULT ServerModule::RegisterServer() {
  try {
    Registry registry = Registry::ForThisProcess();
    // The module object lives in the server library's own data.
    const std::filesystem::path library = ModulePathOf(this);
    for (const ComClassInfo& c : classes_) {
      RegisterInprocServer(registry, InprocServerRegistration{c.clsid, c.progId, c.description, library});
      for (const auto& [name, value] : c.transportValues) WriteClassValue(registry, c.clsid, name, value);
    }
    return S_OK;
  } catch (const std::exception& e) {
    return RegistrationFailed("DllRegisterServer", e);
  }
}

HRESULT ServerModule::UnregisterServer() {
  try {
    Registry registry = Registry::ForThisProcess();
    for (const ComClassInfo& c : classes_) {
      for (const auto& [name, value] : c.transportValues) DeleteClassValue(registry, c.clsid, name);
      UnregisterInprocServer(registry, c.clsid, c.progId);
    }
    return S_OK;
  } catch (const std::exception& e) {
    return RegistrationFailed("DllUnregisterServer", e);
  }
}

}  // namespace platform::com
