/*
 * Computes snow loads and wind pressure and logs the intermediate values that lead to them. For
 * wind, GetGeschwindigkeitsdruck takes the base speed from zone and altitude, and the exposure
 * category from zone, roughness class, coast distance and altitude; the category then selects the
 * roughness values for the height profile. Category 0 and speed -1 both end the calculation before
 * anything is logged. Zones, classes and categories count from 1 and are reduced by one to index
 * the tables.
 */
#include "statics/model/CalcITA_LastParameter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "statics/model/LogUtils.h"

namespace statics::CalcITA_LastParameter {

namespace {

using CalcESP_LastParameter::LogZahl;

constexpr double kUnbestimmt = -1.0;
// Has two uses in the tables: as a band entry it means the site has no category, as ueber500m it
// means altitude does not matter.
constexpr uint8_t kKeine = 0;  // no exposure category
enum : uint8_t { I = 1, II, III, IV, V };
enum : uint8_t { kKlasseA = 1, kKlasseB, kKlasseC, kKlasseD };

// The band of the coast distance d (m): d < -500, -500 <= d < 0, d = 0,
// 0 < d <= 10 km, 10 km < d <= 30 km, d > 30 km.
int KuestenBand(int32_t d) {
  // Negative distances have bands of their own, and exactly 0 is a band by itself. The tests rely
  // on their ascending order.
  if (d < -500) return 0;
  if (d < 0) return 1;
  if (d == 0) return 2;
  if (d <= 10000) return 3;
  if (d <= 30000) return 4;
  return 5;
}

// One table row for a roughness class; kategorie is indexed by the result of KuestenBand.
struct Zeile {
  uint8_t kategorie[6];
  uint8_t ueber500m;  // replaces the band's value above 500 m; 0: no altitude rule
};

// Rows by class A..D.
constexpr Zeile kZonen1bis5[4] = {
    {{V, V, IV, IV, IV, V}, kKeine},
    {{IV, IV, III, III, III, IV}, kKeine},
    {{kKeine, kKeine, II, II, III, III}, IV},  // zone 5: see below
    {{I, I, II, II, II, II}, III},
};
// Replaces the class C row for zone 5: category III at every coast distance, where the shared row
// has no category for negative distances.
constexpr Zeile kZone5KlasseC = {{III, III, III, III, III, III}, IV};
constexpr Zeile kZone6[4] = {
    {{III, III, III, III, IV, V}, V},
    {{II, II, II, II, III, IV}, IV},
    {{II, II, II, II, III, III}, IV},
    {{I, I, I, I, II, II}, III},
};
constexpr Zeile kZone7[4] = {
    {{IV, IV, IV, IV, IV, IV}, kKeine},
    {{IV, IV, IV, IV, IV, IV}, kKeine},
    {{III, III, III, III, III, III}, kKeine},
    {{I, II, II, III, III, III}, kKeine},
};
constexpr Zeile kZone8[4] = {
    {{IV, IV, IV, IV, IV, IV}, kKeine},
    {{IV, IV, IV, IV, IV, IV}, kKeine},
    {{III, III, III, III, III, III}, kKeine},
    {{I, II, II, II, II, II}, kKeine},
};

struct KategorieWerte {
  double kr, z0, zmin;
};
constexpr KategorieWerte kKategorien[5] = {
    {0.17, 0.01, 2}, {0.19, 0.05, 4}, {0.20, 0.10, 5}, {0.22, 0.30, 8}, {0.23, 0.70, 12},
};

// Speed vb0 holds up to the altitude a0; above it ka is added per metre.
struct WindZone {
  double vb0, a0, ka;
};
constexpr WindZone kWindZonen[9] = {
    {25, 1000, 0.010}, {25, 750, 0.015}, {27, 500, 0.020}, {28, 500, 0.020}, {28, 750, 0.015},
    {28, 500, 0.020},  {28, 1000, 0.015}, {30, 1500, 0.0},  {31, 500, 0.020},
};

void LogAbschnitt(const char* titel, const std::string& zeile) {
  WriteCalcLog(titel);
  WriteCalcLog("");
  WriteCalcLog(zeile);
  WriteCalcLog("");
}

}  // namespace

double GetSchneelastBoden(uint8_t zone, int32_t a) {
  struct Schneezone {
    double bis200m, faktor, bezug;
  };
  static constexpr Schneezone kZonen[4] = {{1.50, 1.39, 728}, {1.50, 1.35, 602}, {1.00, 0.85, 481}, {0.60, 0.51, 481}};
  if (zone < 1 || zone > 4 || a < 0 || a > 1500) return kUnbestimmt;
  const Schneezone& z = kZonen[zone - 1];
  // bezug is a double, so the integer altitude is not divided as a whole number. Zone 1 at 728 m:
  // 1.39 * (1 + 1) = 2.78.
  const double qsk = a <= 200 ? z.bis200m : z.faktor * (1.0 + (a / z.bezug) * (a / z.bezug));
  if (qsk > 0.0) LogAbschnitt("Berechnung Schneelast auf dem Boden", "q(Zone, Gelaendehoehe)=" + LogZahl(qsk));
  return qsk;
}

double GetSchneeformbeiwert(uint8_t /*dachform*/, double traufwinkel, double /*giebelwinkel*/) {
  // A negative pitch matches no branch and leaves -1, which also suppresses the log entry.
  double mu = kUnbestimmt;
  if (traufwinkel >= 0.0 && traufwinkel <= 30.0) {
    mu = 0.8;
  } else if (traufwinkel > 30.0 && traufwinkel < 60.0) {
    // 45 degrees gives 0.8 * 15 / 30 = 0.4.
    mu = 0.8 * (60.0 - traufwinkel) / 30.0;
  } else if (traufwinkel >= 60.0) {
    mu = 0.0;
  }
  if (mu > kUnbestimmt) LogAbschnitt("Berechnung Schneeformbeiwert", "m=" + LogZahl(mu));
  return mu;
}

double GetSchneeCe(uint8_t umgebung) {
  static constexpr double kCe[3] = {0.9, 1.0, 1.1};
  if (umgebung < 1 || umgebung > 3) return kUnbestimmt;
  LogAbschnitt("Berechnung SchneeCe", "ce=" + LogZahl(kCe[umgebung - 1]));
  return kCe[umgebung - 1];
}

double GetBasisWindgeschwindigkeit(uint8_t zone, int32_t a) {
  if (zone < 1 || zone > 9 || a < 0 || a > 1500) return kUnbestimmt;
  const WindZone& w = kWindZonen[zone - 1];
  // Zone 3 at 800 m: 27 + 0.020 * 300 = 33 m/s. Zone 8 stays at 30, since its ka is 0.
  return a <= w.a0 ? w.vb0 : w.vb0 + w.ka * (a - w.a0);
}

uint8_t GetExpositionskategorie(uint8_t zone, uint8_t klasse, int32_t d, int32_t a) {
  if (klasse < kKlasseA || klasse > kKlasseD || zone < 1 || zone > 9) return kKeine;
  if (zone == 9) return I;
  const Zeile* zeile = nullptr;
  if (zone <= 5) {
    zeile = zone == 5 && klasse == kKlasseC ? &kZone5KlasseC : &kZonen1bis5[klasse - 1];
  } else if (zone == 6) {
    zeile = &kZone6[klasse - 1];
  } else if (zone == 7) {
    zeile = &kZone7[klasse - 1];
  } else {
    zeile = &kZone8[klasse - 1];
  }
  // The altitude rule comes before the coast band and overrides it, even where the band has no
  // category. Zone 3, class C at 5 km from the coast is II at 300 m and IV at 600 m.
  if (zeile->ueber500m != kKeine && a > 500) {
    // The one case with a second altitude step: zone 1, class D is III at 600 m and IV at 800 m.
    if (zone == 1 && klasse == kKlasseD && a > 750) return IV;
    return zeile->ueber500m;
  }
  return zeile->kategorie[KuestenBand(d)];
}

double GetGeschwindigkeitsdruck(uint8_t zone, uint8_t klasse, int32_t a, int32_t d, double z, double traufwinkel) {
  const double vb = GetBasisWindgeschwindigkeit(zone, a);
  // Distance comes before altitude here, the reverse of this function's own parameters. Both are
  // int32_t, so the compiler would not notice a swap.
  const uint8_t kategorie = GetExpositionskategorie(zone, klasse, d, a);
  // Has to come before the lookup below, where category 0 would give index -1.
  if (vb == kUnbestimmt || kategorie == kKeine) return kUnbestimmt;
  const KategorieWerte& k = kKategorien[kategorie - 1];
  constexpr double ct = 1.0;
  // Below zmin the pressure stays constant: category II at 3 m is calculated with 4 m.
  const double ze = std::max(z, k.zmin);
  const double ln = std::log(ze / k.z0);
  const double ce = k.kr * k.kr * ct * ln * (7.0 + ct * ln);
  const double alpha = traufwinkel * std::numbers::pi / 180.0;
  // Zone 3 at sea level, category II at 3 m: vb = 27, ln(4 / 0.05) = 4.38, ce = 1.80. That gives
  // 0.98 at pitch 0; at 30 degrees the sine term raises it by half to 1.48.
  const double q = vb * vb / 1600.0 * ce * 1.2 * (1.0 + std::sin(alpha));
  if (q > 0.0) {
    const char sep = platform::CurrentLocale().decimalSeparator;
    WriteCalcLog("Berechnung Boeengeschwindigkeitsdruck");
    WriteCalcLog("");
    // The speed is logged with 2 decimals, so LogZahl with its fixed 3 is not used here.
    WriteCalcLog("vb=" + platform::FloatToStrFixed(vb, sep, 6, 2));
    WriteCalcLog("Gelaende=" + std::to_string(klasse) + " & Abstand zur Küste=" + std::to_string(d) +
                 " --> Kategorie=" + std::to_string(kategorie));
    WriteCalcLog("ct=" + LogZahl(ct));
    WriteCalcLog("kr=" + LogZahl(k.kr));
    WriteCalcLog("z0=" + LogZahl(k.z0));
    WriteCalcLog("zmin=" + LogZahl(k.zmin));
    WriteCalcLog("ce=" + LogZahl(ce));
    WriteCalcLog("q=" + LogZahl(q));
    WriteCalcLog("");
  }
  return q;
}

}  // namespace statics::CalcITA_LastParameter
