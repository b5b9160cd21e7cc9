#pragma once
// The zone builders of the European rules: one per roof form, each cutting one
// roof face into its wind-load patches and filling one zone record per patch
// with the coefficients of the roof form's coefficient class and the combined
// line loads on one rail.
//
// Inputs: the roof geometry; the zone list to append to; the site altitude (m);
// the peak velocity pressure (kN/m2); the topography factor; the module
// dimension the rails share (mm); the dead load of the modules, the snow load
// and the exceptional snow load (kN/m2).
//
// A builder appends all patches of its form or, when the coefficient class or
// the geometry refuses the request, none (EAssertionFailed, EZoneInputError).

#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"
#include "statics/Lasten/BereichsTypen.h"
#include "statics/Lasten/ZoneLayout.h"

namespace statics {

void CreateBereichePultdach(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                            double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double Eigenlast,
                            double Schneelast, double aussergewLast);
void CreateBereicheTrogdach(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                            double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double Eigenlast,
                            double Schneelast, double aussergewLast);
void CreateBereicheSatteldach(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                              double BoeengeschwDruck, double TopoBeiwert, double Modullaenge,
                              double Eigenlast, double Schneelast, double aussergewLast);
// Hipped roof, main face.
void CreateBereicheWalmdach(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                            double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double Eigenlast,
                            double Schneelast, double aussergewLast);
// Hipped roof, hip end face (corners in plan, Z = 0).
void CreateBereicheWalmflaeche(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                               double BoeengeschwDruck, double TopoBeiwert, double Modullaenge,
                               double Eigenlast, double Schneelast, double aussergewLast);

// The site inputs of the European and Australian builders.
struct SiteLoads {
  double Gelaendehoehe = 0.0;     // m
  double BoeengeschwDruck = 0.0;  // kN/m2
  double TopoBeiwert = 0.0;
  double Modullaenge = 0.0;    // mm
  double Eigenlast = 0.0;      // kN/m2
  double Schneelast = 0.0;     // kN/m2
  double aussergewLast = 0.0;  // kN/m2
};

// The values of one patch: its coefficients, the wind line loads from them
// (times the zone factor, 1 under the European rules) and the eight combined
// line loads at the pitch `neigung` (degrees).
ZoneValues CombinedZoneValues(double cpeMin, double cpeMax, double zonenfaktor, double neigung,
                              const SiteLoads& site);

}  // namespace statics
