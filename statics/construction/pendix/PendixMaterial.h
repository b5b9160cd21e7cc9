#pragma once
// The parts-list lines of a planned Pendix configuration for its cross-rail
// connectors (Pavrocks), roof fasteners (roof hooks or hanger bolts with their
// wood screws, brackets and rail fasteners), module end clamps and module
// clamps. Rails, caps, splices and slip protections are added by other steps.

#include <cstdint>

class TUniversalList;
class TUniversalObject;

namespace statics {

// Counts the positions on the strands of the configuration and covers them by
// packs and single articles of the lists; explains every choice in the
// calculation log. A missing article adds a placeholder line instead; the
// step never fails. The roof pitch is not used.
void BestimmeMaterialPendix(TUniversalObject* konfiguration, const TUniversalList* endklemmen,
                            const TUniversalList* klemmen, uint8_t sprache, const TUniversalList* schienenbefestiger,
                            const TUniversalList* pavrocks, double neigungGrad, const TUniversalList* winkel,
                            const TUniversalList* holzschrauben, const TUniversalList* dachhaken,
                            const TUniversalList* stockschrauben);

}  // namespace statics
