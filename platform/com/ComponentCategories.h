#pragma once
// Component categories: named groups of classes under HKEY_CLASSES_ROOT, so a
// program finds the classes of a kind without knowing them in advance.
//
//   Component Categories\{catid}            value "<locale in hex>" = description
//   CLSID\{clsid}\Implemented Categories\{catid}

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/com/Guid.h"

namespace platform::com {

using CATID = Guid;

struct CategoryInfo {
  CATID catid;
  uint32_t locale = 0x800;
  std::string description;
};

// Raise ERegistryError (or std::exception) when the registry cannot be written.
void RegisterCategories(Registry& registry, const std::vector<CategoryInfo>& categories);
void RegisterClassImplCategories(Registry& registry, const CLSID& clsid, const std::vector<CATID>& categories);
// Removes the class's entries of the categories; the "Implemented Categories"
// key itself is removed once it has no subkeys left.
void UnRegisterClassImplCategories(Registry& registry, const CLSID& clsid, const std::vector<CATID>& categories);

bool CategoryExists(const Registry& registry, const CATID& catid);
// The classes entered as implementing every one of the categories, in the
// order of their class keys.
std::vector<CLSID> EnumClassesOfCategories(const Registry& registry, const std::vector<CATID>& implemented);

}  // namespace platform::com
