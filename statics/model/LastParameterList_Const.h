#pragma once
// Property ids of the load section (key 80000, request object "Lasten") and of
// the exposed-site section (key 70000, request object "Exponiert").
//
// The load section is one object for every country; each country gives the
// ids its own meaning and kind. Every reader goes through the table of its
// country below, never through a bare number.

#include <cstdint>

namespace statics::lastparameter {

inline constexpr int32_t kLastparameter = 80000;  // section key

// Germany.
namespace deu {
inline constexpr int32_t kGelaendehoehe = 80002;                // double, m
inline constexpr int32_t kPLZ = 80003;                          // text
inline constexpr int32_t kSchneelastzone = 80004;               // integer 1..5, 0 none
inline constexpr int32_t kWindlastzone = 80005;                 // integer 1..8, 0 none
inline constexpr int32_t kSchneelastBoden = 80006;              // double, kN/m2, -1 undetermined
inline constexpr int32_t kGeschwindigkeitsdruck = 80007;        // double, kN/m2
inline constexpr int32_t kSchneeformbeiwert = 80008;            // double, -1 undetermined
inline constexpr int32_t kNeigungsfaktor = 80009;               // double, -1 undetermined
inline constexpr int32_t kSchneelast = 80010;                   // double, kN/m2
inline constexpr int32_t kExponierteLage = 80011;               // boolean
inline constexpr int32_t kSchneelastGueltig = 80012;            // boolean
inline constexpr int32_t kWindlastGueltig = 80013;              // boolean
inline constexpr int32_t kNorddeutschesTiefland = 80014;        // boolean
inline constexpr int32_t kSchneelastAussergewoehnlich = 80015;  // double, kN/m2
}  // namespace deu

// France (country code 1). 80002 to 80013 as in Germany; snow regions and
// wind regions numbered as the French rules count them.
namespace fra {
inline constexpr int32_t kGelaendehoehe = 80002;                // double, m
inline constexpr int32_t kPLZ = 80003;                          // text, unused (emptied by the reset)
inline constexpr int32_t kSchneelastzone = 80004;               // integer: 1 A1, 2 A2, 3 B1, 4 B2, 5 C1, 6 C2, 7 D, 8 E
inline constexpr int32_t kWindlastzone = 80005;                 // integer: 1..4 mainland, 5 Guadeloupe, 6 Guyane,
                                                                //          7 Martinique, 8 Reunion
inline constexpr int32_t kSchneelastBoden = 80006;              // double, kN/m2, -1 undetermined
inline constexpr int32_t kGeschwindigkeitsdruck = 80007;        // double, peak velocity pressure, kN/m2
inline constexpr int32_t kSchneeformbeiwert = 80008;            // double
inline constexpr int32_t kNeigungsfaktor = 80009;               // double
inline constexpr int32_t kSchneelast = 80010;                   // double, kN/m2 (valid from 0 upwards)
inline constexpr int32_t kExponierteLage = 80011;               // boolean
inline constexpr int32_t kSchneelastGueltig = 80012;            // boolean
inline constexpr int32_t kWindlastGueltig = 80013;              // boolean
inline constexpr int32_t kAussergewoehnlicherFall = 80014;      // boolean: the region has an accidental load
inline constexpr int32_t kSchneelastAussergewoehnlich = 80015;  // double, accidental GROUND snow load sAd, kN/m2
inline constexpr int32_t kGelaendekategorie = 80016;            // integer 1..5, 0 none
}  // namespace fra

// Spain (country code 2). 80002 to 80015 as in Germany (80014 never set).
namespace esp {
inline constexpr int32_t kGelaendehoehe = 80002;                // double, m
inline constexpr int32_t kPLZ = 80003;                          // text, unused
inline constexpr int32_t kSchneelastzone = 80004;               // integer 1..7, 0 none
inline constexpr int32_t kWindlastzone = 80005;                 // integer: 1 A, 2 B, 3 C, 0 none
inline constexpr int32_t kSchneelastBoden = 80006;              // double, kN/m2, -1 undetermined
inline constexpr int32_t kGeschwindigkeitsdruck = 80007;        // double, kN/m2
inline constexpr int32_t kSchneeformbeiwert = 80008;            // double, -1 undetermined
inline constexpr int32_t kNeigungsfaktor = 80009;               // double, -1 undetermined
inline constexpr int32_t kSchneelast = 80010;                   // double, kN/m2
inline constexpr int32_t kExponierteLage = 80011;               // boolean
inline constexpr int32_t kSchneelastGueltig = 80012;            // boolean
inline constexpr int32_t kWindlastGueltig = 80013;              // boolean
inline constexpr int32_t kNorddeutschesTiefland = 80014;        // boolean, never set (accidental factor 1)
inline constexpr int32_t kSchneelastAussergewoehnlich = 80015;  // double, accidental roof snow load, kN/m2
inline constexpr int32_t kGelaendekategorie = 80016;            // integer 1..5 = I..V, 0 none
}  // namespace esp

// Italy (country code 3). 80002 to 80016 as in Spain, and two of its own.
namespace ita {
inline constexpr int32_t kGelaendehoehe = 80002;                // double, m
inline constexpr int32_t kPLZ = 80003;                          // text, unused
inline constexpr int32_t kSchneelastzone = 80004;               // integer: 1 "1a", 2 "1b", 3 "2", 4 "3", 0 none
inline constexpr int32_t kWindlastzone = 80005;                 // integer 1..9, 0 none
inline constexpr int32_t kSchneelastBoden = 80006;              // double, kN/m2, -1 undetermined
inline constexpr int32_t kGeschwindigkeitsdruck = 80007;        // double, kN/m2
inline constexpr int32_t kSchneeformbeiwert = 80008;            // double
inline constexpr int32_t kNeigungsfaktor = 80009;               // double
inline constexpr int32_t kSchneelast = 80010;                   // double, kN/m2
inline constexpr int32_t kExponierteLage = 80011;               // boolean
inline constexpr int32_t kSchneelastGueltig = 80012;            // boolean
inline constexpr int32_t kWindlastGueltig = 80013;              // boolean
inline constexpr int32_t kNorddeutschesTiefland = 80014;        // boolean, never set (accidental factor 1)
inline constexpr int32_t kSchneelastAussergewoehnlich = 80015;  // double, accidental roof snow load, kN/m2
inline constexpr int32_t kGelaendekategorie = 80016;            // integer: roughness class 1 A .. 4 D, 0 none
inline constexpr int32_t kAbstandZurKueste = 80017;             // integer, m, may be negative
inline constexpr int32_t kUmgebung = 80018;                     // integer: 1 open, 2 normal, 3 sheltered, 0 none
}  // namespace ita

// United Kingdom (country code 4). 80002 and 80006 to 80013 in the German
// roles; 80003, 80005 and 80015 are unused (no accidental roof snow load).
namespace uk {
inline constexpr int32_t kGelaendehoehe = 80002;          // double, m (an older integer is converted on reading)
inline constexpr int32_t kSchneelastzone = 80004;         // integer 1..6, 0 none
inline constexpr int32_t kSchneelastBoden = 80006;        // double, sk, kN/m2, -1 undetermined
inline constexpr int32_t kGeschwindigkeitsdruck = 80007;  // double, peak velocity pressure, kN/m2
inline constexpr int32_t kSchneeformbeiwert = 80008;      // double, -1 undetermined
inline constexpr int32_t kNeigungsfaktor = 80009;         // double, cosine of the pitch, -1 undetermined
inline constexpr int32_t kSchneelast = 80010;             // double, roof snow load, kN/m2
inline constexpr int32_t kExponierteLage = 80011;         // boolean
inline constexpr int32_t kSchneelastGueltig = 80012;      // boolean
inline constexpr int32_t kWindlastGueltig = 80013;        // boolean
inline constexpr int32_t kSchneelastUngeprueft = 80014;   // double, sk × mu × cos without the test, kN/m2
inline constexpr int32_t kGelaendekategorie = 80016;      // integer: 1 sea or lakeside, 2 country, 3 town, 0 none
inline constexpr int32_t kAbstandZurKueste = 80017;       // double, m (an older integer is converted on reading)
inline constexpr int32_t kWindgeschwindigkeit = 80018;    // double, basic wind speed of the map, m/s
inline constexpr int32_t kAbstandInDerStadt = 80019;      // double, distance from the town edge, m
}  // namespace uk

// Australia (country code 5). 80002 and 80004 to 80013 in the German roles;
// 80015 holds the terrain category, not an accidental snow load; 80003, 80018
// and 80019 are unused.
namespace au {
inline constexpr int32_t kGelaendehoehe = 80002;          // double, m (an integer reads as 0)
inline constexpr int32_t kSchneelastzone = 80004;         // integer: 1 AN, 2 AC, 3 AS, 4 AT, 0 none
inline constexpr int32_t kWindlastzone = 80005;           // integer: 1 A, 2 W, 3 B, 4 C, 5 D, 0 none
inline constexpr int32_t kSchneelastBoden = 80006;        // double, sg, kN/m2, -1 undetermined
inline constexpr int32_t kGeschwindigkeitsdruck = 80007;  // double, site wind pressure, kN/m2
inline constexpr int32_t kSchneeformbeiwert = 80008;      // double
inline constexpr int32_t kNeigungsfaktor = 80009;         // double, cosine of the pitch, -1 undetermined
inline constexpr int32_t kSchneelast = 80010;             // double, roof snow load, kN/m2
inline constexpr int32_t kExponierteLage = 80011;         // boolean
inline constexpr int32_t kSchneelastGueltig = 80012;      // boolean
inline constexpr int32_t kWindlastGueltig = 80013;        // boolean
inline constexpr int32_t kSchneelastUngeprueft = 80014;   // double, always 0
inline constexpr int32_t kGelaendekategorie = 80015;      // integer 1..4, 0 none
inline constexpr int32_t kUmgebung = 80016;               // integer: 1 sheltered, 2 semi-sheltered, 3 windswept
inline constexpr int32_t kImportanceLevel = 80017;        // integer 1..4, 0 none
}  // namespace au

// Austria (country code 6). Snow zones and wind by municipality; 80005 holds
// a velocity and 80015 a category, unlike Germany.
namespace aut {
inline constexpr int32_t kGelaendehoehe = 80002;          // double, m
inline constexpr int32_t kStadtname = 80003;              // text, town of the town list
inline constexpr int32_t kSchneelastzone = 80004;         // integer: 1 "2*", 2 "2", 3 "3", 4 "4", 0 none
inline constexpr int32_t kVb0 = 80005;                    // double, basic wind velocity vb,0, m/s
inline constexpr int32_t kSchneelastBoden = 80006;        // double, kN/m2, -1 undetermined
inline constexpr int32_t kGeschwindigkeitsdruck = 80007;  // double, peak velocity pressure qp, kN/m2
inline constexpr int32_t kSchneeformbeiwert = 80008;      // double, -1 undetermined
inline constexpr int32_t kNeigungsfaktor = 80009;         // double, -1 undetermined
inline constexpr int32_t kSchneelast = 80010;             // double, kN/m2 (valid from 0 upwards)
inline constexpr int32_t kExponierteLage = 80011;         // boolean
inline constexpr int32_t kSchneelastGueltig = 80012;      // boolean
inline constexpr int32_t kWindlastGueltig = 80013;        // boolean
inline constexpr int32_t kNorddeutschesTiefland = 80014;  // double, always written as 0.0
inline constexpr int32_t kGelaendekategorie = 80015;      // integer: 1 II, 2 III, 3 IV, 0 none
}  // namespace aut

// United States (country codes 7 and 8): a scheme of its own, all SI.
namespace usa {
inline constexpr int32_t kGelaendehoehe = 80002;          // double, m (no formula uses it)
inline constexpr int32_t kGrundschneelast = 80003;        // double, ground snow load pg, kN/m2
inline constexpr int32_t kWindgeschwindigkeit = 80004;    // double, basic wind speed, m/s
inline constexpr int32_t kSchneelast = 80005;             // double, design roof snow load, kN/m2
inline constexpr int32_t kEislast = 80006;                // double, ice-dam load on the eaves, kN/m2
inline constexpr int32_t kSchneelastGueltig = 80007;      // boolean
inline constexpr int32_t kWindlastGueltig = 80008;        // boolean
inline constexpr int32_t kGelaendekategorie = 80009;      // integer: 1 B, 2 C, 3 D, 4 windswept mountains,
                                                          //          5 Alaska without trees, 0 none
inline constexpr int32_t kUmgebung = 80010;               // integer: 1 fully, 2 partially exposed, 3 sheltered
inline constexpr int32_t kImportanceLevel = 80011;        // integer: risk category 1..4 (I..IV), 0 none
inline constexpr int32_t kThermalCondition = 80012;       // integer 1..4, 0 none
inline constexpr int32_t kSurface = 80013;                // integer: 1 slippery, 2 other, 0 none
inline constexpr int32_t kHurricaneProne = 80014;         // boolean
inline constexpr int32_t kRValue = 80015;                 // double, thermal resistance R, m2 K/W
inline constexpr int32_t kIsVentilated = 80016;           // boolean
}  // namespace usa

}  // namespace statics::lastparameter

namespace statics::exponiertelage {
inline constexpr int32_t kExponierteLage = 70000;       // section key
inline constexpr int32_t kHorizontalerAbstand = 70001;  // integer, m, negative on the windward side
inline constexpr int32_t kLaengeLee = 70003;            // integer, m
inline constexpr int32_t kLaengeLuv = 70004;            // integer, m
inline constexpr int32_t kExponierteLageArt = 70005;    // integer: 0 hills and ridges, 1 cliffs and escarpments
inline constexpr int32_t kTopographieBeiwert = 70006;   // double
inline constexpr int32_t kEffektiveHoehe = 70007;       // integer, m
inline constexpr int32_t kExponiert = 70008;            // boolean: the coefficient raises the wind
}  // namespace statics::exponiertelage
