#pragma once
// How the CAD tables compare names: without regard to case, folded under the
// locale's rules (so "Ä" matches "ä" as "A" matches "a").

#include <string>

#include "platform/Locale.h"

namespace cad {

inline std::string FoldName(const std::string& name) { return platform::LocaleLowerCase(name); }
inline bool SameNameIgnoringCase(const std::string& a, const std::string& b) { return FoldName(a) == FoldName(b); }

}  // namespace cad
