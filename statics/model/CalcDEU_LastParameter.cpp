/*
 * Turns a postcode into load zones, and zones with altitude, height and roof shape into snow and
 * wind loads. The Find functions look up the postcode item and pass its code text to the VonCode
 * functions, whose zone number then selects a formula or a table row. Ground load, shape
 * coefficient and pitch factor are computed apart and multiplied in GetSchneelast. No state is
 * kept between calls; an unknown zone is 0, which the zone-based load functions answer with -1.
 */
#include "statics/model/CalcDEU_LastParameter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "objectstore/UniList.h"
#include "productstore/DBWlzSlz_.h"
#include "statics/model/HausDachpunkte.h"

namespace statics::CalcDEU_LastParameter {

namespace {

constexpr double kUnbestimmt = -1.0;


// Linear search, so the first of several items with the same postcode wins. Null when nothing
// matches or the list is empty, so callers test the result before reading it.
const TUniversalObject* FindPlz(const std::string& plz, const TUniversalList& plzListe) {
  for (int32_t i = 0; i < plzListe.Count(); ++i) {
    const TUniversalObject* item = plzListe.At(i);
    if (TPLZList::GetPLZ(item) == plz) return item;
  }
  return nullptr;
}

}  // namespace

// Zones 2 and 4 are 1.25 times the curves of zones 1 and 3, with minimums of their own. Zone 1 at
// 400 m: b = (540 / 760)² = 0.505 and 0.19 + 0.91 b = 0.649, raised to 0.65.
double GetSchneelastBoden(uint8_t schneelastzone, int32_t gelaendehoehe) {
  const double c = (static_cast<double>(gelaendehoehe) + 140.0) / 760.0;
  const double b = c * c;
  switch (schneelastzone) {
    case 1: return std::max(0.19 + 0.91 * b, 0.65);
    case 2: return std::max(1.25 * (0.19 + 0.91 * b), 0.81);
    case 3: return std::max(0.25 + 1.91 * b, 0.85);
    case 4: return std::max(1.25 * (0.25 + 1.91 * b), 1.06);
    case 5: return std::max(0.31 + 2.91 * b, 1.10);
    default: return kUnbestimmt;
  }
}

double GetSchneeformbeiwert(uint8_t dachform, double traufwinkel, double giebelwinkel) {
  double alpha = 0.0;
  switch (dachform) {
    case 2: return 1.6;
    case 1:
    case 3:
    case 4: alpha = traufwinkel; break;
    case 5: alpha = giebelwinkel; break;
    default: return kUnbestimmt;
  }
  if (alpha <= 30.0) return 0.8;
  // 45 degrees gives 0.8 * 15 / 30 = 0.4. The line meets 0.8 at 30 and 0 at 60, so the coefficient
  // has no jump.
  if (alpha <= 60.0) return 0.8 * (60.0 - alpha) / 30.0;
  return 0.0;
}

double GetNeigungsfaktor(uint8_t dachform, double traufwinkel, double giebelwinkel) {
  if (dachform >= 1 && dachform <= 4) return std::cos(Bogenmass(traufwinkel));
  if (dachform == 5) return std::cos(Bogenmass(giebelwinkel));
  return kUnbestimmt;
}

double GetGeschwindigkeitsdruck(uint8_t windlastzone, double gebaeudehoehe) {
  // Bands h <= 10, 10 < h <= 18, 18 < h <= 25 (m); -1 where the table has no value.
  static constexpr double kTabelle[8][3] = {
      {0.50, 0.65, 0.75}, {0.65, 0.80, 0.90}, {0.85, 1.00, 1.10}, {0.80, 0.95, 1.10},
      {1.05, 1.20, 1.30}, {0.95, 1.15, 1.30}, {1.25, 1.40, 1.55}, {1.40, -1.0, -1.0},
  };
  // Has to precede the lookup, since the zone less one is the row index. Zone 3 at 12 m reads row
  // 2, band 1: 1.00.
  if (windlastzone < 1 || windlastzone > 8) return kUnbestimmt;
  int band = 0;
  if (gebaeudehoehe <= 10.0) band = 0;
  else if (gebaeudehoehe <= 18.0) band = 1;
  else if (gebaeudehoehe <= 25.0) band = 2;
  else return kUnbestimmt;
  return kTabelle[windlastzone - 1][band];
}

double GetSchneelast(double schneelastBoden, double schneeformbeiwert, double neigungsfaktor) {
  // Without this test two undetermined factors would cancel their signs: -1 * 0.8 * -1 would pass
  // as a load of 0.8.
  if (schneelastBoden == kUnbestimmt || schneeformbeiwert == kUnbestimmt || neigungsfaktor == kUnbestimmt) {
    return kUnbestimmt;
  }
  return schneeformbeiwert * schneelastBoden * neigungsfaktor;
}

double GetSchneelastAussergewoehnlich(double schneelastBoden, double schneeformbeiwert, double neigungsfaktor,
                                      bool norddeutschesTiefland) {
  const double faktor = norddeutschesTiefland ? 2.3 : 1.0;
  return schneelastBoden * faktor * schneeformbeiwert * neigungsfaktor;
}

// The position in kCodes plus one is the zone number, so the order must match the cases of
// GetSchneelastBoden: "2a" at index 3 gives zone 4.
uint8_t SchneelastzoneVonCode(const std::string& code) {
  static const char* const kCodes[] = {"1", "1a", "2", "2a", "3"};
  for (uint8_t i = 0; i < 5; ++i) {
    if (code == kCodes[i]) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

// The order must match the rows of kTabelle in GetGeschwindigkeitsdruck: "3a" at index 4 gives
// zone 5, which reads the fifth row.
uint8_t WindlastzoneVonCode(const std::string& code) {
  static const char* const kCodes[] = {"1", "2", "2a", "3", "3a", "4", "4a", "4b"};
  for (uint8_t i = 0; i < 8; ++i) {
    if (code == kCodes[i]) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

uint8_t FindSchneelastzone(const std::string& plz, const TUniversalList& plzListe, bool& norddeutschesTiefland) {
  // Reset first, so that the early return for an unknown postcode does not leave the caller's old
  // value in place.
  norddeutschesTiefland = false;
  const TUniversalObject* item = FindPlz(plz, plzListe);
  if (!item) return 0;
  norddeutschesTiefland = TPLZList::GetFussnote3(item);
  return SchneelastzoneVonCode(TPLZList::GetSLZ(item));
}

uint8_t FindWindlastzone(const std::string& plz, const TUniversalList& plzListe) {
  const TUniversalObject* item = FindPlz(plz, plzListe);
  return item ? WindlastzoneVonCode(TPLZList::GetWLZ(item)) : 0;
}

}  // namespace statics::CalcDEU_LastParameter
