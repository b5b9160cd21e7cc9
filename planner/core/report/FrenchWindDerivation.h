#pragma once
// The worked derivation of the peak velocity pressure that the long printout
// of a French project shows: from the wind region, the terrain category and
// the building height to q_p, step by step. Unlike the load calculation
// itself it takes no minimum height (z_min = 0), so it shows the plain
// formulas at the building's own height.

#include <cstdint>
#include <string>

namespace planner::report {

inline constexpr double kZ0Kategorie2 = 0.05;  // m, roughness length of terrain category II

// NaN marks a value that does not exist for the inputs: at or below the
// roughness length (z <= z_0) the logarithmic profile has no meaning, and an
// unknown terrain category has no roughness length to divide by.
struct FrenchWindDerivation {
  double cDir = 1, cSeason = 1;
  double vb0 = -1;  // m/s; -1 for an unknown wind region
  double vb = -1;
  double c0 = 1;
  double z0 = -1;   // m; -1 for an unknown terrain category
  double z0II = kZ0Kategorie2;
  double z = 0;     // m, the building height
  double kr, cr, vm;
  double kl = 1;
  double lv, qp;    // kN/m²
};

FrenchWindDerivation DeriveFrenchWind(uint8_t windRegion, uint8_t terrainCategory, double buildingHeightMm);

// A value of the derivation as printed: three significant digits at most,
// one decimal (more below 1, so that small values such as z_0 = 0.005 m and
// k_r = 0.19 do not print as 0,0 and 0,2), exponent notation from 1000 on; a
// missing value is the empty text.
std::string FormatFrenchWindValue(double value);

// The k_r step with its numbers, in the formula markup:
// "0,19 * (0,2/0,05)\\{0,07|}".
std::string FrenchKrFormula(const FrenchWindDerivation& d);

}  // namespace planner::report
