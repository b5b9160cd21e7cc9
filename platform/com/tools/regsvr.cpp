// regsvr [-u] LIBRARY
//
// Registers (or with -u unregisters) an in-process server library by calling
// its DllRegisterServer (DllUnregisterServer). The registry is the process's
// (ROOFPLAN_ROOT moves it). Exit code 0 on success, 1 on failure, 2 on wrong use.

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/com/HResult.h"
#include "platform/com/ServerModule.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: regsvr [-u] LIBRARY\n");
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "regsvr: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool unregister = false;
  std::string library;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-u" || arg == "/u") {
      unregister = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else if (library.empty()) {
      library = arg;
    } else {
      return Usage();
    }
  }
  if (library.empty()) return Usage();

  std::error_code ec;
  const std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(library), ec);
  if (ec || !std::filesystem::is_regular_file(path, ec)) return Fail("no such library: " + library);

  // The library records the path it was loaded from, so load it by its full path.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return Fail("cannot load " + path.string() + ": " + (why ? why : "unknown error"));
  }
  const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  void* symbol = dlsym(handle, entryName);
  if (!symbol) return Fail(path.string() + " is not a server library: it does not export " + entryName);

  const auto entry = reinterpret_cast<platform::com::DllRegisterServerFunction>(symbol);
  const platform::com::HRESULT hr = entry();
  if (platform::com::Failed(hr)) {
    const std::string name = platform::com::HResultName(hr);
    const std::string hex = platform::com::FormatHResult(hr);
    return Fail(std::string(entryName) + " in " + path.string() + " failed with " +
                (name == hex ? hex : name + " (" + hex + ")"));
  }
  std::printf("%s succeeded in %s\n", entryName, path.c_str());
  return 0;
}
