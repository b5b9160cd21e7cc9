#pragma once
// Slip protections of the Pendix line: two positions under the lower edge of
// every module that has no module directly below it.

#include <cstdint>

class TUniversalList;
class TUniversalObject;

namespace statics {

// Gap to the module below within which a module counts as supported, mm.
inline constexpr double kRutschsicherungAbstand = 19.0;

// Rebuilds the plan's slip-protection positions for portrait modules, or
// landscape modules clamped on the short side; any other layout is left
// untouched. Modules marked as removed (5066) are passed over.
void ErstelleRutschsicherungen(TUniversalObject* plan, TUniversalObject* haus);

// Adds the slip protections of the configuration to its parts list: one per
// two positions, covered by the packs of the article list walked from its
// last entry, the rest by one piece of the first entry. With an empty article
// list nothing is added. The pitch (degrees) takes no part.
void BestimmeRutschsicherungen(TUniversalObject* konfiguration, const TUniversalList* artikel, uint8_t sprache,
                               double dachneigung);

}  // namespace statics
