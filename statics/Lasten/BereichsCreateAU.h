#pragma once
// The zone builders of the Australian rules. They cut a roof face into the same
// patches as the European builders (duopitch dimensions not rounded) and fill
// the same records with the same combined loads, but take their coefficients
// from functions of the roof pitch, and the wind loads of every patch but "V1"
// use twice the coefficient.
//
// Only the mono-pitch roof has Australian coefficients. The other four
// builders refuse every request with EZoneInputError, before they append
// anything: the rules give no coefficients for them.
//
// Parameters as the European builders (BereichsCreate.h).

#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"
#include "statics/Lasten/BereichsTypen.h"

namespace statics {

void CreateBereichePultdachAU(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                              double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double Eigenlast,
                              double Schneelast, double aussergewLast);
void CreateBereicheTrogdachAU(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                              double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double Eigenlast,
                              double Schneelast, double aussergewLast);
void CreateBereicheSatteldachAU(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                                double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double Eigenlast,
                                double Schneelast, double aussergewLast);
void CreateBereicheWalmdachAU(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                              double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double Eigenlast,
                              double Schneelast, double aussergewLast);
void CreateBereicheWalmflaecheAU(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                                 double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double Eigenlast,
                                 double Schneelast, double aussergewLast);

// Largest external pressure coefficient of the mono-pitch roof by pitch
// (degrees); a pitch on a band limit takes the lower band, 10 degrees belongs
// to the band 10 to 15.
double CpeMaxAU(double Neigung);

// Smallest external pressure coefficient of the mono-pitch roof, every pitch.
inline constexpr double kCpeMinPultdachAU = -1.3;

}  // namespace statics
