#pragma once
// The client side of class creation: finds a class's in-process server through
// the registry (HKCR\CLSID\{clsid}\InprocServer32), loads the library once per
// process and asks its DllGetClassObject for the class factory.
//
// Libraries stay loaded until the process ends: objects, factories and
// threads of a server may outlive any one client's references.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Registry.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Guid.h"

namespace platform::com {

inline constexpr uint32_t CLSCTX_INPROC_SERVER = 0x1;

class ClassRegistry {
 public:
  explicit ClassRegistry(Registry registry) : registry_(std::move(registry)) {}
  static ClassRegistry ForThisProcess();

  const Registry& GetRegistry() const { return registry_; }

  // The class has an in-process server registered.
  bool IsRegistered(const CLSID& clsid) const;
  // A value under the class key ("Web"), if the class and the value exist.
  std::optional<std::string> ClassValue(const CLSID& clsid, std::string_view name) const;

  // REGDB_E_CLASSNOTREG when the class has no InprocServer32; CO_E_DLLNOTFOUND
  // or CO_E_ERRORINDLL when its library does not load or lacks the entry point;
  // the library's own code otherwise. Failures leave their text as error info.
  HRESULT GetClassObject(const CLSID& clsid, const IID& iid, void** out) const;
  HRESULT CreateInstance(const CLSID& clsid, const IID& iid, void** out) const;

  // As CreateInstance; raises ComError with the failure's text.
  template <class I>
  ComPtr<I> Create(const CLSID& clsid) const {
    ComPtr<I> object;
    CheckResult(CreateInstance(clsid, I::Iid, object.Receive()));
    return object;
  }

 private:
  Registry registry_;
};

// Through the process's registry (Registry::ForThisProcess). Only in-process
// servers exist; `context` must include CLSCTX_INPROC_SERVER.
HRESULT CoGetClassObject(const CLSID& clsid, uint32_t context, const IID& iid, void** out);
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, uint32_t context, const IID& iid, void** out);

template <class I>
ComPtr<I> CreateComObject(const CLSID& clsid) {
  return ClassRegistry::ForThisProcess().Create<I>(clsid);
}

}  // namespace platform::com
