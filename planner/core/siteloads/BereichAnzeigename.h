#pragma once
// The display name of a roof load area ("V1" to "V6") for the roof form of
// the house, in the current language: what the configuration list and the
// report show for an area.

#include <cstdint>
#include <string>

#include "planner/core/project/Captions.h"

class TUniversalObject;

namespace planner {

// The name of the area's short name (compared exactly) on a roof of the form
// (1 mono-pitch, 2 trough, 3 duopitch, 4 hipped main face, 5 hipped end
// face, else 0); empty for a short name or form without a name. Texts from
// `texts`, the planner's dictionary unless given.
std::string GetBereichAnzeigename(const TUniversalObject* bereich, int32_t dachform, const TextSource& texts = {});
std::string BereichAnzeigenameVon(const std::string& kurzname, int32_t dachform, const TextSource& texts = {});

}  // namespace planner
