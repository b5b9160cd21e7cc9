#pragma once
// Slip protections of the Pendix line: two positions under the lower edge of
// every module that has no module directly below it.

class TUniversalObject;

namespace statics {

// Gap to the module below within which a module counts as supported, mm.
inline constexpr double kRutschsicherungAbstand = 19.0;

// Rebuilds the plan's slip-protection positions for portrait modules, or
// landscape modules clamped on the short side; any other layout is left
// untouched.
void ErstelleRutschsicherungen(TUniversalObject* plan, TUniversalObject* haus);

}  // namespace statics
