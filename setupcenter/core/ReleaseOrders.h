#pragma once
// The highest release order of each program set that this user has received
// in a verified catalogue, kept in the registry (HKEY_CURRENT_USER
// "Software\Trelmar Calc\Releases", one value per set), so that an older
// catalogue served later, however validly signed, is refused.

#include <cstdint>
#include <string>

#include "platform/Registry.h"

namespace setupcenter {

// 0 when none was received (or the stored value is unreadable).
std::int64_t KnownReleaseOrder(const platform::Registry& registry, const std::string& programSet);
// Stores `order` unless a higher one is stored already.
void RememberReleaseOrder(platform::Registry& registry, const std::string& programSet, std::int64_t order);

}  // namespace setupcenter
