#pragma once
// Registry entries of an in-process server class under HKEY_CLASSES_ROOT:
//
//   CLSID\{clsid}                  (default) = description, plus values such as Sockets, Web
//   CLSID\{clsid}\InprocServer32   (default) = path of the library, ThreadingModel = "Apartment"
//   CLSID\{clsid}\ProgID           (default) = ProgID
//   {ProgID}                       (default) = description
//   {ProgID}\CLSID                 (default) = {clsid}

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Registry.h"
#include "platform/com/Guid.h"

namespace platform::com {

// "CLSID\{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6}"
std::string ClassKeyPath(const CLSID& clsid);

struct InprocServerRegistration {
  CLSID clsid;
  std::string progId;
  std::string description;
  std::filesystem::path libraryPath;
  std::string threadingModel = "Apartment";
};

void RegisterInprocServer(Registry& registry, const InprocServerRegistration& entry);
// Removes the class key and the ProgID key with everything below them.
void UnregisterInprocServer(Registry& registry, const CLSID& clsid, std::string_view progId);

// A value directly under the class key.
void WriteClassValue(Registry& registry, const CLSID& clsid, std::string_view name, std::string_view value);
bool DeleteClassValue(Registry& registry, const CLSID& clsid, std::string_view name);
std::optional<std::string> ReadClassValue(const Registry& registry, const CLSID& clsid, std::string_view name);

// The registered library of a class, if any.
std::optional<std::filesystem::path> InprocServerPath(const Registry& registry, const CLSID& clsid);
// The class of a ProgID, if registered.
std::optional<CLSID> ClassOfProgId(const Registry& registry, std::string_view progId);

// The absolute path of the loaded shared library or program whose code or
// data holds the address.
std::filesystem::path ModulePathOf(const void* address);

}  // namespace platform::com
