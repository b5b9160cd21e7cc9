#pragma once
// The zone builders of the US rules. They lay out the patches of the European
// builders with US zone lengths, take one net pressure coefficient for pressure
// and one for suction per zone class (1 field, 2 edge, 3 corner) from a small
// table by roof form and pitch, turn the basic wind speed into zone pressures
// with the exposure-and-height factor Kz and the importance factor, and combine
// dead load, snow, wind and ice in eight combinations. The characteristic loads
// equal the design loads; CpeMin and CpeMax stay 0.
//
// Units: mm, degrees, m/s, kN/m2, kN/m. The builders refuse, with
// EZoneInputError and before appending anything, what the tables do not
// cover: an exposure category other than 1 to 3, a building height outside
// 0 to below 18 m, a pitch without coefficients, an importance level other
// than 1 to 4, and (hipped faces) an end-face pitch of 0 degrees or less.

#include <cstdint>

#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"
#include "statics/Lasten/BereichsTypen.h"
#include "statics/Lasten/ZoneLayout.h"

namespace statics {

// Gelaendekategorie: 1 = B, 2 = C, 3 = D. Windgeschwindigkeit: basic wind speed
// in m/s. Gelaendehoehe is accepted and not used. Eislast: ice, kN/m2.
// ImportanceLevel: occupancy category 1 to 4.
void CreateBereichePultdachUSA(const TDachGeometrie& Geometrie, TBereichList& Bereiche,
                               std::uint8_t Gelaendekategorie, double Windgeschwindigkeit,
                               double Gelaendehoehe, double Modullaenge, double Eigenlast, double Schneelast,
                               double Eislast, std::uint8_t ImportanceLevel, bool HurricaneProne);
void CreateBereicheTrogdachUSA(const TDachGeometrie& Geometrie, TBereichList& Bereiche,
                               std::uint8_t Gelaendekategorie, double Windgeschwindigkeit,
                               double Gelaendehoehe, double Modullaenge, double Eigenlast, double Schneelast,
                               double Eislast, std::uint8_t ImportanceLevel, bool HurricaneProne);
void CreateBereicheSatteldachUSA(const TDachGeometrie& Geometrie, TBereichList& Bereiche,
                                 std::uint8_t Gelaendekategorie, double Windgeschwindigkeit,
                                 double Gelaendehoehe, double Modullaenge, double Eigenlast,
                                 double Schneelast, double Eislast, std::uint8_t ImportanceLevel,
                                 bool HurricaneProne);
void CreateBereicheWalmdachUSA(const TDachGeometrie& Geometrie, TBereichList& Bereiche,
                               std::uint8_t Gelaendekategorie, double Windgeschwindigkeit,
                               double Gelaendehoehe, double Modullaenge, double Eigenlast, double Schneelast,
                               double Eislast, std::uint8_t ImportanceLevel, bool HurricaneProne);
void CreateBereicheWalmflaecheUSA(const TDachGeometrie& Geometrie, TBereichList& Bereiche,
                                  std::uint8_t Gelaendekategorie, double Windgeschwindigkeit,
                                  double Gelaendehoehe, double Modullaenge, double Eigenlast,
                                  double Schneelast, double Eislast, std::uint8_t ImportanceLevel,
                                  bool HurricaneProne);

// Exposure-and-height factor Kz for the height z in m. Each height band
// carries the value of its upper bound; the first band includes 4.6 m, the
// others exclude their upper bound. Refuses (EZoneInputError) a category other
// than 1 to 3 and a height below 0 or from 18 m on.
double Hoehenbeiwert(std::uint8_t Gelaendekategorie, double z);

// Net pressure coefficients of the zone classes 1, 2 and 3 for the coefficient
// form (roof form number 1 to 5) and the pitch in degrees. Writes all six and
// returns true, or writes none and returns false where the table has no row
// (mono-pitch above 30 degrees, other forms above 45, other form numbers).
bool DruckbeiwerteUSA(std::uint8_t form, double neigung, double& druck1, double& sog1, double& druck2,
                      double& sog2, double& druck3, double& sog3);

// Importance factor; -1.0 for a level other than 1 to 4 (callers check).
double Bedeutungsbeiwert(std::uint8_t ImportanceLevel, bool HurricaneProne);

// The largest of the eight combinations of dead load D, snow S and wind W
// (line loads, kN/m); with ice Di the ice set.
double Lastkombinationen(double D, double S, double W);
double LastkombinationenEis(double D, double S, double W, double Di);

// The zone loads of the US rules (G, S, Di line loads, W wind line load, all
// kN/m; Neigung in degrees). Ice counts when |Di| > 1e-12.
double LastUSASenkrecht(double G, double S, double W, double Neigung, double Di);
double LastUSAParallel(double G, double S, double W, double Neigung, double Di);
double SogUSASenkrecht(double G, double S, double W, double Neigung, double Di);
double SogUSAParallel(double G, double S, double W, double Neigung, double Di);

// Velocity pressure in kN/m2 from the basic wind speed in m/s (evaluated in
// miles per hour and pounds per square foot).
double GeschwindigkeitsdruckUSA(double Windgeschwindigkeit);

// Zone lengths of the US rules: e = max(min(0.4 h, Lx), 9000) and likewise e90
// with Ly; without the 9000 mm floor for the hip end face.
ZoneDimensions ZoneDimensionsUSA(const TDachGeometrie& Geometrie, bool monoPitch, bool withFloor);

}  // namespace statics
