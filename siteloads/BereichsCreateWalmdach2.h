#pragma once
// The zone builder of the site-loads server's fifth roof form: one main face of
// a hipped roof laid out in plan. Its nine patches, coefficients and loads are
// those of the hipped main face; every corner lies at Z = 0 and the three
// patches at the -X end carry names of their own ("V10", "V11", "V13") instead
// of repeating "V5", "V3" and "V4".
//
// Inputs as for the European builders: lengths in mm, pitches in degrees, the
// site altitude in m, area loads in kN/m2, the module length in mm. A request
// the coefficient class or the hip geometry refuses (EAssertionFailed,
// EZoneInputError) appends nothing.

#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"
#include "statics/Lasten/BereichsTypen.h"

namespace siteloads {

void CreateBereicheWalmdach2(const statics::TDachGeometrie& Geometrie, statics::TBereichList& Bereiche,
                             double Gelaendehoehe, double BoeengeschwDruck, double TopoBeiwert, double Modullaenge,
                             double G, double Schneelast, double aussergewoehlicheLast);

}  // namespace siteloads
