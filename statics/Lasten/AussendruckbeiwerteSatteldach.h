#pragma once
// External pressure coefficients of the duopitch roof (one face of a roof with
// two faces meeting at the ridge): zones "V1" to "V4".

#include <span>

#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"

namespace statics {

class TADBWSatteldach : public TAussendruckbeiwerteAllgemein {
 public:
  explicit TADBWSatteldach(const TDachGeometrie& geometrie);
};

// The cells, zones, grid, defaults and table B of the duopitch roof, with the
// given table A. The troughed roof shares all of it but its own table A.
TBeiwertKlasse SatteldachKlasse(std::span<const double> tabelleA);

}  // namespace statics
