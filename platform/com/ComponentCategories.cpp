/*
 * Keeps component categories as plain keys and values under HKEY_CLASSES_ROOT. One side writes a
 * category's description and, separately, a subkey per category below a class's key; the other
 * side answers queries by testing whether those keys exist. Both build their paths with the same
 * two helpers, so what is written is also what is searched.
 */
#include "platform/com/ComponentCategories.h"

#include <cstdio>

#include "platform/com/ComRegistration.h"

namespace platform::com {

namespace {

std::string CategoryKey(const CATID& catid) { return "Component Categories\\" + GuidToString(catid); }
std::string ImplementedKey(const CLSID& clsid) { return ClassKeyPath(clsid) + "\\Implemented Categories"; }

}  // namespace

void RegisterCategories(Registry& registry, const std::vector<CategoryInfo>& categories) {
  for (const auto& c : categories) {
    char locale[16];
    // The value name is bare hex without prefix or padding: the default locale 0x800 gives "800".
    std::snprintf(locale, sizeof locale, "%x", c.locale);
    registry.WriteString(RegistryHive::ClassesRoot, CategoryKey(c.catid), locale, c.description);
  }
}

void RegisterClassImplCategories(Registry& registry, const CLSID& clsid, const std::vector<CATID>& categories) {
  for (const auto& catid : categories)
    registry.CreateKey(RegistryHive::ClassesRoot, ImplementedKey(clsid) + "\\" + GuidToString(catid));
}

void UnRegisterClassImplCategories(Registry& registry, const CLSID& clsid, const std::vector<CATID>& categories) {
  for (const auto& catid : categories)
    registry.DeleteKey(RegistryHive::ClassesRoot, ImplementedKey(clsid) + "\\" + GuidToString(catid));
  registry.DeleteKey(RegistryHive::ClassesRoot, ImplementedKey(clsid));  // refused while subkeys remain
}

bool CategoryExists(const Registry& registry, const CATID& catid) {
  return registry.KeyExists(RegistryHive::ClassesRoot, CategoryKey(catid));
}

std::vector<CLSID> EnumClassesOfCategories(const Registry& registry, const std::vector<CATID>& implemented) {
  std::vector<CLSID> result;
  for (const auto& name : registry.SubkeyNames(RegistryHive::ClassesRoot, "CLSID")) {
    const auto clsid = TryParseGuid(name);
    // Subkeys whose names are not GUIDs in braces are skipped, not treated as errors.
    if (!clsid) continue;
    // Starts true, so an empty category list matches each class key whose name parses.
    bool all = true;
    for (const auto& catid : implemented)
      all = all && registry.KeyExists(RegistryHive::ClassesRoot, ImplementedKey(*clsid) + "\\" + GuidToString(catid));
    if (all) result.push_back(*clsid);
  }
  return result;
}

}  // namespace platform::com
