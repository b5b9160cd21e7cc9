/*
 * Looks up snow load and wind pressure in step tables and writes the determined results to the
 * calculation log. Snow goes from zone and altitude through the first band that reaches the
 * altitude; wind multiplies a zone pressure by an exposure coefficient found the same way by
 * height. The lookups themselves are silent, and the public functions log after checking for -1,
 * so an undetermined value leaves no log entry. LogZahl gives the logged numbers one common
 * format.
 */
#include "statics/model/CalcESP_LastParameter.h"

#include <array>

#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "statics/model/LogUtils.h"

namespace statics::CalcESP_LastParameter {

namespace {

constexpr double kUnbestimmt = -1.0;

// Bands must stay in ascending order of bis, because the search stops at the first one that
// reaches the altitude.
struct HoehenBand {
  int32_t bis;  // upper altitude of the band, m
  std::array<double, 6> sk;  // zones 1..6
};

// Each band holds the value of its upper altitude; -1 where the zone ends.
constexpr HoehenBand kSchnee[] = {
    {0, {0.3, 0.4, 0.2, 0.2, 0.2, 0.2}},        {200, {0.5, 0.5, 0.2, 0.2, 0.3, 0.2}},
    {400, {0.6, 0.6, 0.2, 0.3, 0.4, 0.2}},      {500, {0.7, 0.7, 0.3, 0.4, 0.4, 0.3}},
    {600, {0.9, 0.9, 0.3, 0.5, 0.5, 0.4}},      {700, {1.0, 1.0, 0.4, 0.6, 0.6, 0.5}},
    {800, {1.2, 1.1, 0.5, 0.8, 0.7, 0.7}},      {900, {1.4, 1.3, 0.6, 1.0, 0.8, 0.9}},
    {1000, {1.7, 1.5, 0.7, 1.2, 0.9, 1.2}},     {1200, {2.3, 2.0, 1.1, 1.9, 1.3, 2.0}},
    {1400, {3.2, 2.6, 1.7, 3.0, 1.8, 3.3}},     {1600, {4.3, 3.5, 2.6, 4.6, 2.5, 5.5}},
    {1800, {-1, 4.6, 4.0, -1, -1, 9.3}},        {2200, {-1, 8.0, -1, -1, -1, -1}},
};

double SchneeAusTabelle(uint8_t zone, int32_t a) {
  // Zone 7 has one value for every altitude, so it is answered before the altitude check and has
  // no column in kSchnee.
  if (zone == 7) return 0.2;
  if (zone < 1 || zone > 6 || a < 0) return kUnbestimmt;
  for (const HoehenBand& band : kSchnee) {
    // There is no interpolation: zone 2 at 450 m falls in the band up to 500 m and gives 0.7. Zone
    // 1 at 1700 m finds the band up to 1800 m, whose entry is -1.
    if (a <= band.bis) return band.sk[zone - 1];
  }
  return kUnbestimmt;
}

// Exposure coefficient by category (rows I..V) and height band.
constexpr double kBandBis[8] = {3, 6, 9, 12, 15, 18, 24, 30};
// Columns run parallel to kBandBis; a new height band needs an entry in both and a new loop limit
// in Ce.
constexpr double kCe[5][8] = {
    {2.2, 2.5, 2.7, 2.9, 3.0, 3.1, 3.3, 3.5}, {2.1, 2.5, 2.7, 2.9, 3.0, 3.1, 3.3, 3.5},
    {1.6, 2.0, 2.3, 2.5, 2.6, 2.7, 2.9, 3.1}, {1.3, 1.4, 1.7, 1.9, 2.1, 2.2, 2.4, 2.6},
    {1.2, 1.2, 1.2, 1.4, 1.5, 1.6, 1.9, 2.0},
};

double Ce(uint8_t kategorie, double h) {
  // No category chosen: no exposure at any height, so a page never keeps a
  // pressure of an earlier category.
  if (kategorie == 0) return 0.0;
  if (kategorie > 5 || h < 0.0 || h > 30.0) return kUnbestimmt;
  for (int band = 0; band < 8; ++band) {
    // A height on a boundary stays in the lower band: category 1 gives 2.5 at 6 m and 2.7 at 7 m.
    if (h <= kBandBis[band]) return kCe[kategorie - 1][band];
  }
  return kUnbestimmt;
}

double Qb(uint8_t zone) {
  switch (zone) {
    case 1: return 0.42;
    case 2: return 0.45;
    case 3: return 0.52;
    default: return kUnbestimmt;
  }
}

}  // namespace

std::string LogZahl(double wert) {
  return platform::FloatToStrFixed(wert, platform::CurrentLocale().decimalSeparator, 6, 3);
}

double GetSchneelastBoden(uint8_t zone, int32_t gelaendehoehe) {
  const double sk = SchneeAusTabelle(zone, gelaendehoehe);
  if (sk > kUnbestimmt) {
    WriteCalcLog("Berechnung Schneelast auf dem Boden");
    WriteCalcLog("");
    WriteCalcLog("q(Zone, Gelaendehoehe)=" + LogZahl(sk));
    WriteCalcLog("");
  }
  return sk;
}

double GetSchneeformbeiwert(uint8_t /*dachform*/, double traufwinkel, double /*giebelwinkel*/) {
  // Stays -1 for a negative pitch, which none of the branches below accepts.
  double mu = kUnbestimmt;
  if (traufwinkel >= 0.0 && traufwinkel <= 30.0) {
    mu = 1.0;
  } else if (traufwinkel > 30.0 && traufwinkel < 60.0) {
    // Falls from 1.0 at 30 degrees to 0 at 60; 45 degrees gives 15 / 30 = 0.5.
    mu = (60.0 - traufwinkel) / 30.0;
  } else if (traufwinkel >= 60.0) {
    mu = 0.0;
  }
  if (mu > kUnbestimmt) {
    WriteCalcLog("Berechnung Schneeformbeiwert");
    WriteCalcLog("");
    WriteCalcLog("m=" + LogZahl(mu));
    WriteCalcLog("");
  }
  return mu;
}

double GetGeschwindigkeitsdruck(uint8_t windlastzone, uint8_t kategorie, double hoehe) {
  const double qb = Qb(windlastzone);
  const double ce = Ce(kategorie, hoehe);
  // Either factor undetermined: the pressure is undetermined (never a product of -1).
  if (qb == kUnbestimmt || ce == kUnbestimmt) return kUnbestimmt;
  // Zone 2, category 1 at 7 m: 0.45 * 2.7 = 1.215. With category 0 and a valid zone this is 0, and
  // it is logged like any other result.
  const double q = qb * ce;
  WriteCalcLog("Berechnung Boeengeschwindigkeitsdruck");
  WriteCalcLog("");
  WriteCalcLog("qb=" + LogZahl(qb));
  WriteCalcLog("cr=" + LogZahl(ce));
  WriteCalcLog("q=" + LogZahl(q));
  WriteCalcLog("");
  return q;
}

}  // namespace statics::CalcESP_LastParameter
