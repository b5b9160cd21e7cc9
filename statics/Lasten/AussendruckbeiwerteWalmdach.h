#pragma once
// External pressure coefficients of the hipped roof, for the main faces and the
// hip end faces: zones "V1" to "V6", one table for all wind directions. Wind
// across the eaves (directions 0 and 2) reads the table at the pitch of the
// main faces, wind along the eaves (1 and 3) at the pitch of the end faces.

#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"

namespace statics {

class TADBWWalmdach : public TAussendruckbeiwerteAllgemein {
 public:
  explicit TADBWWalmdach(const TDachGeometrie& geometrie);

 protected:
  double NeigungFuerRichtung(std::uint8_t richtung) const override;
};

}  // namespace statics
