/*
 * Writes, removes and reads the registry entries that tie a class id to its server library and to
 * a readable ProgID. Registration links both ways, from the class key to the ProgID and from the
 * ProgID key back to the class id, so lookup can begin at either. The paths all lie below
 * ClassesRoot, and ClassKeyPath builds the class part for writers and readers alike. ModulePathOf
 * finds the file a piece of loaded code came from.
 */
#include "platform/com/ComRegistration.h"

#include <dlfcn.h>

#include <stdexcept>

namespace platform::com {

namespace {
constexpr auto kRoot = RegistryHive::ClassesRoot;
}  // namespace

std::string ClassKeyPath(const CLSID& clsid) { return "CLSID\\" + GuidToString(clsid); }

void RegisterInprocServer(Registry& registry, const InprocServerRegistration& entry) {
  // The ProgID becomes a key directly below the root, so a backslash would turn it into a nested
  // path and an empty one would name no key of its own. Checking before the first write leaves the
  // registry unchanged on refusal.
  if (entry.progId.empty() || entry.progId.find('\\') != std::string::npos) {
    throw std::invalid_argument("invalid ProgID \"" + entry.progId + "\"");
  }
  const std::string classKey = ClassKeyPath(entry.clsid);
  registry.WriteString(kRoot, classKey, "", entry.description);
  registry.WriteString(kRoot, classKey + "\\InprocServer32", "", entry.libraryPath.string());
  registry.WriteString(kRoot, classKey + "\\InprocServer32", "ThreadingModel", entry.threadingModel);
  registry.WriteString(kRoot, classKey + "\\ProgID", "", entry.progId);
  registry.WriteString(kRoot, entry.progId, "", entry.description);
  registry.WriteString(kRoot, entry.progId + "\\CLSID", "", GuidToString(entry.clsid));
}

void UnregisterInprocServer(Registry& registry, const CLSID& clsid, std::string_view progId) {
  registry.DeleteKeyTree(kRoot, ClassKeyPath(clsid));
  // An unusable ProgID is skipped without an error, since deleting a tree under such a name could
  // reach keys of other classes. The class key is gone by then in either case.
  if (!progId.empty() && progId.find('\\') == std::string_view::npos) registry.DeleteKeyTree(kRoot, progId);
}

void WriteClassValue(Registry& registry, const CLSID& clsid, std::string_view name, std::string_view value) {
  registry.WriteString(kRoot, ClassKeyPath(clsid), name, value);
}

bool DeleteClassValue(Registry& registry, const CLSID& clsid, std::string_view name) {
  return registry.DeleteValue(kRoot, ClassKeyPath(clsid), name);
}

std::optional<std::string> ReadClassValue(const Registry& registry, const CLSID& clsid, std::string_view name) {
  return registry.ReadString(kRoot, ClassKeyPath(clsid), name);
}

std::optional<std::filesystem::path> InprocServerPath(const Registry& registry, const CLSID& clsid) {
  // The empty value name is the key's default value, where RegisterInprocServer puts the path. An
  // empty path counts as not registered.
  auto path = registry.ReadString(kRoot, ClassKeyPath(clsid) + "\\InprocServer32", "");
  if (!path || path->empty()) return std::nullopt;
  return std::filesystem::path(*path);
}

std::optional<CLSID> ClassOfProgId(const Registry& registry, std::string_view progId) {
  if (progId.empty() || progId.find('\\') != std::string_view::npos) return std::nullopt;
  auto text = registry.ReadString(kRoot, std::string(progId) + "\\CLSID", "");
  if (!text) return std::nullopt;
  return TryParseGuid(*text);
}

std::filesystem::path ModulePathOf(const void* address) {
  Dl_info info{};
  // dladdr returns zero on failure, the reverse of many C calls. The address must belong to loaded
  // code or data, such as a function of the module in question.
  if (dladdr(address, &info) == 0) {
    throw std::runtime_error("cannot find the path of this module");
  }
  if (!info.dli_fname || !*info.dli_fname) {
    // The main program has no name of its own in the loader's list.
    return std::filesystem::read_symlink("/proc/self/exe");
  }
  // The loader may report the path as it was given, possibly relative. It is then resolved against
  // the current directory, so call this before the process changes directory.
  return std::filesystem::weakly_canonical(std::filesystem::absolute(info.dli_fname));
}

}  // namespace platform::com
