#pragma once
// The values of a calculation request checked against sound ranges before
// anything is calculated: building dimensions, pitches, overhangs, member and
// batten spacings, module sizes and weight, the loads of the country, the
// module positions and their number. A value outside its range (or not a
// number) refuses the request with a German sentence that names the value,
// what was sent and the range; nothing is calculated.
//
// The ranges are wide enough for every real building and narrow enough that
// no request makes the construction generate without bound: the smallest
// member spacing (100 mm) over the longest building (500 m) gives at most
// 5000 members per line.
//
// Units: mm, degrees, kg, m (altitude), kN/m² (loads), m/s (US wind speed).

#include <cstdint>

#include "statics/model/ValueRanges.h"

class TUniversalObject;
class TUniversalList;

namespace statics {

// The country codes of the calculation service: 0 to 8.
inline constexpr int32_t kMaxLand = 8;

// The house section: roof form, dimensions, pitches, overhangs, members,
// battens. The member spacing is the fastener grid of the Pendix line (product
// line 0) only; the other lines do not read it.
void CheckRequestHouse(TUniversalObject* haus, int32_t produktlinie);
// The loads and the exposure of country `land` (0 to kMaxLand).
void CheckRequestLoads(const TUniversalObject* lasten, const TUniversalObject* exponiert, int32_t land);
// The module type and module positions of the planning section.
void CheckRequestModules(TUniversalObject* planung);
// Every module of the plan with its four corners on the house's roof face
// (1 mm tolerance); a module beyond it is refused, named by its number in its
// row and its row (both from 1).
void CheckModulesOnRoofFace(const TUniversalObject* haus, TUniversalObject* planung);
// The request list (Haus, Lasten, Planung, Exponiert) as a whole; a list
// with fewer than four sections is left to the caller's own refusal.
void CheckRequest(TUniversalList& request, int32_t land, int32_t produktlinie);

}  // namespace statics
