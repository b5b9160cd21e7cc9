#pragma once
// The server side of a COM-style library: the classes it serves, its live
// objects and locks, and its self-registration.
//
// Each server library declares its classes at load time and exports the four
// entry points with ROOFPLAN_COM_SERVER_ENTRY_POINTS():
//
//   static const bool registered = platform::com::ThisServerModule().AddClass({...});
//   ROOFPLAN_COM_SERVER_ENTRY_POINTS()
//
// The platform itself is shared by every library of a process; only the module
// is each library's own: ThisServerModule() is hidden, so every library (and
// the program) that calls it has its own instance.

#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/ClassFactory.h"
#include "platform/com/Guid.h"

namespace platform::com {

struct ComClassInfo {
  CLSID clsid;
  std::string progId;       // "Library.Coclass"
  std::string description;  // default value of the class key
  ObjectCreator create;
  // Values written under HKCR\CLSID\{clsid} after the class is registered and
  // deleted, in this order, before it is unregistered: the transports that may
  // create the class for remote clients ({"Sockets", "1"}, {"Web", "1"}).
  std::vector<std::pair<std::string, std::string>> transportValues;
};

class ServerModule {
 public:
  // Returns true, so that a static initializer can call it.
  bool AddClass(ComClassInfo info);
  const std::vector<ComClassInfo>& Classes() const { return classes_; }

  HRESULT GetClassObject(const CLSID& clsid, const IID& iid, void** out);
  // S_OK when no object of this library lives and no client holds a lock.
  HRESULT CanUnloadNow() const;
  // Write or remove every class of the library in the process's registry.
  // On failure the message goes to the process log.
  HRESULT RegisterServer();
  HRESULT UnregisterServer();

  void ObjectCreated() { ++objects_; }
  void ObjectDestroyed() { --objects_; }
  void Lock(bool lock) { lock ? ++locks_ : --locks_; }
  long LiveObjects() const { return objects_; }

 private:
  std::vector<ComClassInfo> classes_;
  std::atomic<long> objects_{0};
  std::atomic<long> locks_{0};
};

// The module of the library (or program) this code is linked into.
[[gnu::visibility("hidden")]] inline ServerModule& ThisServerModule() {
  static ServerModule module;
  return module;
}

using DllGetClassObjectFunction = HRESULT (*)(const CLSID* clsid, const IID* iid, void** out);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

}  // namespace platform::com

// The four exports of an in-process server library.
#define ROOFPLAN_COM_SERVER_ENTRY_POINTS()                                                                    \
  extern "C" __attribute__((visibility("default"))) platform::com::HRESULT DllGetClassObject(               \
      const platform::com::CLSID* clsid, const platform::com::IID* iid, void** out) {                        \
    if (!clsid || !iid || !out) return platform::com::E_POINTER;                                             \
    return platform::com::ThisServerModule().GetClassObject(*clsid, *iid, out);                              \
  }                                                                                                          \
  extern "C" __attribute__((visibility("default"))) platform::com::HRESULT DllCanUnloadNow() {               \
    return platform::com::ThisServerModule().CanUnloadNow();                                                 \
  }                                                                                                          \
  extern "C" __attribute__((visibility("default"))) platform::com::HRESULT DllRegisterServer() {             \
    return platform::com::ThisServerModule().RegisterServer();                                               \
  }                                                                                                          \
  extern "C" __attribute__((visibility("default"))) platform::com::HRESULT DllUnregisterServer() {           \
    return platform::com::ThisServerModule().UnregisterServer();                                             \
  }
