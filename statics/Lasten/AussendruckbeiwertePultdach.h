#pragma once
// External pressure coefficients of the mono-pitch roof (one face from the low
// eaves to the high edge): zones "V1" to "V6", three tables (wind onto the low
// eaves, onto the high edge, along the eaves).

#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"

namespace statics {

class TADBWPultdach : public TAussendruckbeiwerteAllgemein {
 public:
  explicit TADBWPultdach(const TDachGeometrie& geometrie);
  // The roof has one eaves and one high edge: width + eaves + ridge overhang.
  double GetDachbreite() const override;
};

}  // namespace statics
