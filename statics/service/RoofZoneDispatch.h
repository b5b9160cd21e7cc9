#pragma once
// The roof zone dispatch of the calculation service: it chooses the zone
// builder by country rules and roof form, lets it cut the roof face into its
// wind-load zones and turns the zone records into a roof load area list
// (TUDachLasten), returned as an object-store Variant.
//
// Country codes 0 to 4 and 6 take the European builders, 5 the Australian;
// the US rules (7 and 8) have a dispatcher of their own. Roof-form index:
// house roof form minus 1 (0 mono-pitch ... 4 hip end face). A country or
// form without builder gives an empty list. A builder that refuses the
// request raises its error (EZoneInputError, EAssertionFailed).
//
// Units: mm, degrees, m, kN/m2; module weight in kg.

#include <cstdint>

#include "platform/Variant.h"
#include "statics/Lasten/BereichsTypen.h"
#include "statics/model/LastenList.h"
#include "statics/service/RequestSections.h"

namespace statics {

platform::Variant CreateRoofZones(uint8_t Dachform, double Gelaendehoehe, double Gebaeudelaenge,
                                  double Gebaeudebreite, double Gebaeudehoehe, double Traufwinkel,
                                  double Giebelwinkel, double UeberhangTraufe, double UeberhangOrt,
                                  double UeberhangFirst, double TopoBeiwert, double Geschwindigkeitsdruck,
                                  double Schneelast, double SchneelastAussergewoehnlich, double Modulgewicht,
                                  double Modulbreite, double Modullaenge, int32_t Land);

platform::Variant CreateRoofZonesUSA(uint8_t Dachform, uint8_t Gelaendekategorie, double Gebaeudelaenge,
                                     double Gebaeudebreite, double Gebaeudehoehe, double Traufwinkel,
                                     double Giebelwinkel, double UeberhangTraufe, double UeberhangOrt,
                                     double UeberhangFirst, double Eislast, double Windgeschwindigkeit,
                                     double Schneelast, double Gelaendehoehe, double Modulgewicht,
                                     double Modulbreite, double Modullaenge, uint8_t OccupancyCategory,
                                     bool HurricaneProne);

// One roof load area per record, in record order, each with its corners in
// polygon order; the records give up their polygons.
void BereicheToDachLasten(TBereichList& Bereiche, TUDachLasten& Lasten);

// Dead load of the modules in kN/m2 from the weight (kg) and size (mm); 0 for
// a module without area.
double ModulEigenlast(double Modulgewicht, double Modulbreite, double Modullaenge);

// Builds the zones of the request and stores them as the child list of the
// loads object (replacing earlier zones). With useUsRules, country codes 7
// and 8 take the US dispatcher; otherwise every code goes to CreateRoofZones.
// Returns whether the US dispatcher ran.
bool BuildRequestRoofZones(const RequestSections& request, int32_t Land, bool useUsRules);

}  // namespace statics
