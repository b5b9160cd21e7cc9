#pragma once
// The second way of choosing the stock rails of a Pendix configuration: the
// two rails of each module row are cut alike, every strand is rounded up to
// whole stock lengths (no telescope rails), and both rails get a splice at
// every joint that lies inside the strand.

#include <cstdint>

class TUniversalList;
class TUniversalObject;

namespace statics {

// Same arguments as BestimmeSchienenlaengen; the telescope lists are not used.
// Rail strands are taken in pairs (0, 1), (2, 3), ...; a pair counts as single
// when its first strand carries the lower-edge mark and the module type is
// FirstSolar, or when the last strand has no partner.
void BestimmeSchienenverbinder(TUniversalObject* konfiguration, const TUniversalList* schienen,
                               const TUniversalList* kreuzschienen, const TUniversalList* endkappen, uint8_t sprache,
                               double neigungGrad, const TUniversalList* kreuzVerbinder,
                               const TUniversalList* kreuzTeleskope, const TUniversalList* verbinder,
                               const TUniversalList* teleskope);

}  // namespace statics
