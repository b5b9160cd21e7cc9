#pragma once
// The construction driver: turns the module layout of a plan or configuration
// into the mounting construction of one product line (rail strands, cross
// rails, clamps, fasteners, connectors, adapters, slip protections) and
// computes the proof state at the end. It fixes which steps run and in which
// order; the steps own the geometry.

#include <cstdint>

class TUniversalObject;

namespace statics {

// Text ids of the Quarn warning about module fields that are not rectangular.
inline constexpr int32_t kTextRechteckigeFelder = 112276;
inline constexpr int32_t kTextNurRechteckigeFelder = 112277;

// Rebuilds the construction of the plan for the product line (kLiniePendix,
// kLinieQuarn, kLinieVorn); any other line plans nothing. Every list the
// construction fills is emptied first, so a second run yields the same tree.
void ErstelleDachkonstruktion(TUniversalObject* plan, TUniversalObject* haus, uint8_t linie);

// The rail orientation the construction plans with: 0 (rails across the
// rafters) on rafters, 1 (rails across the purlins) on purlins, the planned
// one on any other fastening base. The proof of a configuration must use the
// same, or it proves another layout than the one built.
uint8_t SchienenausrichtungDerBefestigung(const TUniversalObject* haus, uint8_t geplant);

}  // namespace statics
