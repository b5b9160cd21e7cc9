#pragma once
// External pressure coefficients of the troughed roof (one face of a roof with
// two faces meeting at a valley): zones "V1" to "V4". Cells, zones, grid,
// checks and table B are those of the duopitch roof; table A is its own.

#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"

namespace statics {

class TADBWTrogdach : public TAussendruckbeiwerteAllgemein {
 public:
  explicit TADBWTrogdach(const TDachGeometrie& geometrie);
};

}  // namespace statics
