#pragma once
// Checks of the fastener and the cross rail of a Pendix configuration, zone
// by zone: fastener spacing, cross-rail bending stress and cross-rail
// deflection. Each routine first lets every check find its largest
// admissible span count, then evaluates all three at the smallest of these
// counts (at least 1), so the stored utilisations belong to one common span
// count. Counts go to the zone (10059, 10060, 10062), utilisations to the zone
// (10058, 10065, 10083) and to the caller's running maxima.
//
// The fastener is a roof hook or a hanger bolt; both give their capacities
// 10031 (parallel), 10032 (pressure) and 10033 (suction, negative) in kN. The
// cross rail is a base rail with Iz, Iy (cm⁴) and Wz, Wy (cm³). Missing values
// read as 0 and the zone checks decide what they mean.
//
// Units: fastener spacing and lengths mm; the load factor is the share of the
// zone load that one cross rail carries (dimensionless).

#include <cstdint>

class TUniversalObject;

namespace statics {

// Largest utilisations over the zones of one configuration.
struct TKreuzschienenMaxima {
  double Befestiger = 0.0;                // 10058
  double SpannungKreuzschiene = 0.0;      // 10065
  double DurchbiegungKreuzschiene = 0.0;  // 10083
};

// The share of the zone load on one cross rail when n + 1 cross rails carry a
// field of length feldlaengeMM up the slope, for modules of length
// modullaengeMM: 2 · X / (L · (n + 1)). Infinite when L · (n + 1) is not
// positive: nothing can then be proved.
double KreuzschienenLastfaktor(double feldlaengeMM, double modullaengeMM, int32_t n);

// Rails along the slope, fastened with roof hooks: the load factor from the
// field length, the module length and n (cross rails minus one); the
// deflection limit is the configuration's 5060. `felder` gets the common span
// count. A zone index outside the configuration's zones changes nothing.
void CheckCrossRails(TUniversalObject* konfiguration, int32_t bereichIndex, const TUniversalObject* roofHook,
                     const TUniversalObject* kreuzschiene, double abstandMM, uint8_t schienenausrichtung,
                     double feldlaengeMM, double modullaengeMM, int32_t n, TKreuzschienenMaxima& maxima,
                     int32_t& felder);

// The same with a hanger bolt as fastener.
void CheckCrossRailsHangerBolt(TUniversalObject* konfiguration, int32_t bereichIndex,
                               const TUniversalObject* hangerBolt, const TUniversalObject* kreuzschiene,
                               double abstandMM, uint8_t schienenausrichtung, double feldlaengeMM,
                               double modullaengeMM, int32_t n, TKreuzschienenMaxima& maxima, int32_t& felder);

// Rails along the eaves with roof hooks: the zone itself, a given load factor
// and deflection limit. The counts stored are those of the common span count;
// only the second pass writes utilisations. A nil zone changes nothing.
void CheckCrossRailsEaves(TUniversalObject* zone, const TUniversalObject* roofHook,
                          const TUniversalObject* kreuzschiene, double abstandMM, uint8_t schienenausrichtung,
                          double lastfaktor, double durchbiegungsgrenze, TKreuzschienenMaxima& maxima);

// Rails along the eaves with hanger bolts: zone by index, a given load factor,
// the configuration's deflection limit; `felder` gets the common span count.
void CheckCrossRailsEavesHangerBolt(TUniversalObject* konfiguration, int32_t bereichIndex,
                                    const TUniversalObject* hangerBolt, const TUniversalObject* kreuzschiene,
                                    double abstandMM, uint8_t schienenausrichtung, double lastfaktor,
                                    TKreuzschienenMaxima& maxima, int32_t& felder);

}  // namespace statics
