#pragma once
// The German load rules as pure functions: ground snow load by snow zone and
// altitude (DIN 1055-5), roof snow shape coefficient and pitch factor by roof
// form, velocity pressure by wind zone and building height (the simplified
// table of DIN 1055-4 up to 25 m), the accidental roof snow load, and the
// snow and wind zone of a postcode. A value that cannot be determined is -1.
//
// Snow zones: 1 "1", 2 "1a", 3 "2", 4 "2a", 5 "3". Wind zones: 1 "1", 2 "2",
// 3 "2a", 4 "3", 5 "3a", 6 "4", 7 "4a", 8 "4b". Roof forms as the house
// (1 mono-pitch, 2 trough, 3 duopitch, 4 hipped main face, 5 hipped end face).

#include <cstdint>
#include <string>

class TUniversalList;

namespace statics::CalcDEU_LastParameter {

// Characteristic ground snow load sk in kN/m2 at the altitude in whole
// metres (callers truncate); raised to the zone's minimum.
double GetSchneelastBoden(uint8_t schneelastzone, int32_t gelaendehoehe);

// Shape coefficient mu: 1.6 for the trough; otherwise by the eave pitch
// (forms 1, 3, 4) or the gable pitch (form 5): 0.8 up to 30 degrees, falling
// linearly to 0 at 60, 0 above.
double GetSchneeformbeiwert(uint8_t dachform, double traufwinkel, double giebelwinkel);

// cos of the eave pitch (forms 1 to 4) or of the gable pitch (form 5).
double GetNeigungsfaktor(uint8_t dachform, double traufwinkel, double giebelwinkel);

// Velocity pressure q in kN/m2 at the building height in metres.
double GetGeschwindigkeitsdruck(uint8_t windlastzone, double gebaeudehoehe);

// Roof snow load mu x sk x cos; -1 when any of the three is -1.
double GetSchneelast(double schneelastBoden, double schneeformbeiwert, double neigungsfaktor);

// Accidental roof snow load sk x f x mu x cos, f = 2.3 in the North German
// lowlands and 1 elsewhere.
double GetSchneelastAussergewoehnlich(double schneelastBoden, double schneeformbeiwert, double neigungsfaktor,
                                      bool norddeutschesTiefland);

// Zone numbers of the codes; 0 for any other text (case counts).
uint8_t SchneelastzoneVonCode(const std::string& code);
uint8_t WindlastzoneVonCode(const std::string& code);

// The zones of the first postcode item whose text equals the postcode
// exactly; 0 (and lowlands false) when no item does.
uint8_t FindSchneelastzone(const std::string& plz, const TUniversalList& plzListe, bool& norddeutschesTiefland);
uint8_t FindWindlastzone(const std::string& plz, const TUniversalList& plzListe);

}  // namespace statics::CalcDEU_LastParameter
