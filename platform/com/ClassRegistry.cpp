/*
 * Turns a class id into a live object. The registry gives the path of the server library,
 * EntryPointOf loads it and caches its DllGetClassObject, that function supplies the class
 * factory, and the factory makes the object. Most failures along the way go through FailWith,
 * which stores a text as error info and returns the code. The free functions check their COM-style
 * arguments and then forward to a ClassRegistry over the process's registry.
 */
#include "platform/com/ClassRegistry.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/com/ComRegistration.h"
#include "platform/com/ServerModule.h"

namespace platform::com {

namespace {

HRESULT FailWith(HRESULT code, std::string text) {
  SetErrorInfo(ErrorInfo{std::move(text), {}});
  return code;
}

// DllGetClassObject of a server library, loading it on first use.
HRESULT EntryPointOf(const std::filesystem::path& library, DllGetClassObjectFunction& entry) {
  static std::mutex mutex;
  static std::map<std::string, DllGetClassObjectFunction> loaded;

  // Held across lookup and loading, so two threads asking for one library load it once. The mutex
  // is not recursive: a library's load-time initialisers must not come back here to create
  // classes.
  std::lock_guard<std::mutex> lock(mutex);
  const std::string key = library.string();
  if (auto it = loaded.find(key); it != loaded.end()) {
    entry = it->second;
    return S_OK;
  }
  // The error_code overload reports a missing file without throwing, which keeps "not found" apart
  // from "found but not loadable" below.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(library, ec)) {
    return FailWith(CO_E_DLLNOTFOUND, "Server library not found: " + key);
  }
  // RTLD_NOW makes unresolved symbols fail here, where they can be reported, instead of at some
  // later call. RTLD_LOCAL keeps the symbols of one server from being used to resolve those of
  // another.
  void* handle = dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* why = dlerror();
    return FailWith(CO_E_ERRORINDLL, "Cannot load server library " + key + ": " + (why ? why : "unknown error"));
  }
  void* symbol = dlsym(handle, "DllGetClassObject");
  if (!symbol) {
    dlclose(handle);
    return FailWith(CO_E_ERRORINDLL, "Server library " + key + " does not export DllGetClassObject");
  }
  entry = reinterpret_cast<DllGetClassObjectFunction>(symbol);
  // Successes alone are cached; after a failure the next call tries the library again. The handle
  // is dropped without dlclose because the cached pointer needs the library to stay loaded.
  loaded.emplace(key, entry);
  return S_OK;
}

}  // namespace

ClassRegistry ClassRegistry::ForThisProcess() { return ClassRegistry(Registry::ForThisProcess()); }

bool ClassRegistry::IsRegistered(const CLSID& clsid) const { return InprocServerPath(registry_, clsid).has_value(); }

std::optional<std::string> ClassRegistry::ClassValue(const CLSID& clsid, std::string_view name) const {
  return ReadClassValue(registry_, clsid, name);
}

HRESULT ClassRegistry::GetClassObject(const CLSID& clsid, const IID& iid, void** out) const {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::optional<std::filesystem::path> library;
  // Reading the registry may throw, but callers of this function expect an HRESULT, so the
  // exception becomes a code with its text.
  try {
    library = InprocServerPath(registry_, clsid);
  } catch (const std::exception& e) {
    return FailWith(REGDB_E_CLASSNOTREG, std::string("Cannot read the class registration: ") + e.what());
  }
  if (!library) return FailWith(REGDB_E_CLASSNOTREG, "Class not registered: " + GuidToString(clsid));

  DllGetClassObjectFunction entry = nullptr;
  if (const HRESULT hr = EntryPointOf(*library, entry); Failed(hr)) return hr;
  // The loader's lock is already released, so a server may create objects from other libraries
  // while it answers.
  const HRESULT hr = entry(&clsid, &iid, out);
  if (Failed(hr)) {
    return FailWith(hr, "Server library " + library->string() + " has no class " + GuidToString(clsid) + " (" +
                            HResultName(hr) + ")");
  }
  return hr;
}

HRESULT ClassRegistry::CreateInstance(const CLSID& clsid, const IID& iid, void** out) const {
  if (!out) return E_POINTER;
  *out = nullptr;
  ComPtr<IClassFactory> factory;
  if (const HRESULT hr = GetClassObject(clsid, IClassFactory::Iid, factory.Receive()); Failed(hr)) return hr;
  const HRESULT hr = factory->CreateInstance(nullptr, iid, out);
  if (Failed(hr)) {
    // The factory's module holds the text of a failed construction.
    ErrorInfo info;
    ComPtr<IErrorInfoSource> errors = factory.As<IErrorInfoSource>();
    // The comparison is with S_OK because S_FALSE, meaning no text is held, would also pass a test
    // for failure. Without a text the code falls back to a message naming the interface, or to the
    // default one.
    if (errors && errors->TakeErrorInfo(info) == S_OK) return FailWith(hr, info.description);
    if (hr == E_NOINTERFACE) {
      return FailWith(hr, "Class " + GuidToString(clsid) + " does not implement interface " + GuidToString(iid));
    }
    return FailWith(hr, DefaultErrorText(hr));
  }
  return hr;
}

HRESULT CoGetClassObject(const CLSID& clsid, uint32_t context, const IID& iid, void** out) {
  // Other bits may be set as well: a context of 5 contains bit 1 and passes, 4 does not.
  if (!(context & CLSCTX_INPROC_SERVER)) return FailWith(REGDB_E_CLASSNOTREG, "Only in-process servers exist");
  return ClassRegistry::ForThisProcess().GetClassObject(clsid, iid, out);
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, uint32_t context, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  if (!(context & CLSCTX_INPROC_SERVER)) return FailWith(REGDB_E_CLASSNOTREG, "Only in-process servers exist");
  return ClassRegistry::ForThisProcess().CreateInstance(clsid, iid, out);
}

}  // namespace platform::com
