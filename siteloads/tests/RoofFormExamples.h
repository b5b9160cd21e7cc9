#pragma once
// One worked example per roof form of the site-loads server, written out by
// hand: the ranges in order with their names, corners (X, Y) in mm and
// coefficients, and the twelve values of one range worked out from the load
// formulas.

#include <string>
#include <utility>
#include <vector>

#include "siteloads/SiteLoadsRanges.h"

namespace siteloads::testing {

struct ExampleRange {
  std::string name;
  double cpeMin;
  double cpeMax;
  std::vector<std::pair<double, double>> corners;
};

// The values of one range besides its coefficients, kN/m.
struct ExampleLoads {
  int range;
  double windDruck, windSog;
  double druckD, schubD, sogD, sogSchubD;
  double druckK, schubK, sogK, sogSchubK;
};

// The height of one corner, mm.
struct ExampleHeight {
  int range;
  int corner;
  double z;
};

struct RoofFormExample {
  const char* what;
  TSiteLoadsInput input;
  std::vector<ExampleRange> ranges;
  ExampleLoads loads;
  ExampleHeight height;
};

inline TSiteLoadsInput Building(int dachForm, double laenge, double breite, double hoehe, double dachwinkel,
                                double giebelwinkel = 0) {
  TSiteLoadsInput in;
  in.DachForm = dachForm;
  in.Gebaeudelaenge = laenge;
  in.Gebaeudebreite = breite;
  in.Gebaeudehoehe = hoehe;
  in.Dachwinkel = dachwinkel;
  in.Giebelwinkel = giebelwinkel;
  return in;
}

// Site A: q 0.5 kN/m2, c_t 1.2, module 1700 x 1000 mm of 17 kg (G = 0.17 / 1.7
// = 0.1 kN/m2), snow 0.8, no exceptional load, 500 m (psi0 0.5).
// Line loads on one rail: SL(v) = v / 2 * 1.7 = 0.85 v: w = 0.425, G' = 0.085,
// S' = 0.68.
inline TSiteLoadsInput SiteA(TSiteLoadsInput in) {
  in.BoeengeschwDruck = 0.5;
  in.TopoBeiwert = 1.2;
  in.Modullaenge = 1700;
  in.Modulbreite = 1000;
  in.Modulgewicht = 17;
  in.Schneelast = 0.8;
  in.aussergewoehlicheLast = 0;
  in.Gelaendehoehe = 500;
  return in;
}

// Mono-pitch roof, 30 deg, overhangs verge 500, eaves 300, ridge side 200:
// Lx = 10000 + 2 * 500 = 11000, Ly = 8000 + 300 + 200 = 8500, e = min(11000,
// 12000) = 11000, e90 = 8500: e/10 = 1100, e/4 = 2750, e90/10 = 850, e90/4 = 2125.
// Coefficients at 30 deg (cpe,1 over the four directions): V1 -1.3 / 0.4,
// V2 -1.5 / 0.7, V3 -2.0 / 0.7, V4 -2.0 / 0.4, V5 -2.9 / 0.4, V6 -1.5 / 0.4.
// V5: WindDruck = 0.425 * 0.4 * 1.2 = 0.204, WindSog = 0.425 * -2.9 * 1.2 =
// -1.479; DruckD = k4 = 1.35 G'c + 1.5 (S'c + 0.6 W) = 0.099376 + 1.5 * 0.711297
// = 1.166322; SchubD = k1 = 1.35 G's + 1.5 S's = 0.057375 + 0.51; SogD = G'c
// + 1.5 WindSog = 0.073612 - 2.2185; DruckK = G'c + S'c + 0.6 W = 0.784909.
// Z = 6000 - |Y - (4000 + 200)| tan 30 deg: at Y = -3150, 1756.476.
inline RoofFormExample MonoPitchExample() {
  TSiteLoadsInput in = SiteA(Building(kPultdach, 10000, 8000, 6000, 30));
  in.UeberhangOrt = 500;
  in.UeberhangTraufe = 300;
  in.UeberhangFirst = 200;
  return {"mono-pitch roof",
          in,
          {
              {"V1", -1.3, 0.4, {{-4650, -3150}, {-4650, 3150}, {4650, 3150}, {4650, -3150}}},
              {"V2", -1.5, 0.7, {{-2750, -4250}, {-2750, -3150}, {2750, -3150}, {2750, -4250}}},
              {"V3", -2.0, 0.7, {{2750, -4250}, {2750, -3150}, {4650, -3150}, {4650, -2125}, {5500, -2125}, {5500, -4250}}},
              {"V4", -2.0, 0.4, {{4650, -2125}, {4650, 2125}, {5500, 2125}, {5500, -2125}}},
              {"V5", -2.9, 0.4, {{4650, 2125}, {4650, 3150}, {2750, 3150}, {2750, 4250}, {5500, 4250}, {5500, 2125}}},
              {"V6", -1.5, 0.4, {{-2750, 3150}, {-2750, 4250}, {2750, 4250}, {2750, 3150}}},
              {"V3", -2.0, 0.7, {{-5500, -4250}, {-5500, -2125}, {-4650, -2125}, {-4650, -3150}, {-2750, -3150}, {-2750, -4250}}},
              {"V4", -2.0, 0.4, {{-5500, -2125}, {-5500, 2125}, {-4650, 2125}, {-4650, -2125}}},
              {"V5", -2.9, 0.4, {{-5500, 2125}, {-5500, 4250}, {-2750, 4250}, {-2750, 3150}, {-4650, 3150}, {-4650, 2125}}},
          },
          {4, 0.204, -1.479, 1.1663223269, 0.567375, -2.1448878407, 0.0425, 0.7849094339, 0.3825, -1.4053878407, 0.0425},
          {0, 0, 1756.4755214563}};
}

// Trough roof, 10 deg. Site: q 0.65, c_t 1.0, module 1650 x 990 mm of 19.602 kg
// (G = 0.19602 / 1.6335 = 0.12 kN/m2), snow 0.1, 1200 m (psi0 0.7).
// L 12000, B 8000, h 5000: Lx 12000, Ly 8000, e = min(12000, 10000) = 10000,
// e90 = 8000. Coefficients at 10 deg: V1 -1.2 / 0.2, V2 -1.7 / 0.2,
// V3 -2.2 / 0.2, V4 -2.0 / 0.2.
// SL(v) = 0.825 v: w = 0.53625, G' = 0.099, S' = 0.0825. V3: WindDruck = 0.10725,
// WindSog = -1.17975; with the small snow load wind leads: DruckD = k3 = 1.35 G'c
// + 1.5 (W + 0.7 S'c) = 0.131620 + 1.5 * 0.164123 = 0.377804; DruckK = G'c + W
// + 0.7 S'c = 0.261619; SchubD = k1 = 1.35 G's + 1.5 S's = 0.044697.
// Z = 5000 - |Y - 4000| tan 10 deg: at the valley (Y = 0), 4294.692.
inline RoofFormExample TroughExample() {
  TSiteLoadsInput in = Building(kTrogdach, 12000, 8000, 5000, 10);
  in.BoeengeschwDruck = 0.65;
  in.TopoBeiwert = 1.0;
  in.Modullaenge = 1650;
  in.Modulbreite = 990;
  in.Modulgewicht = 19.602;
  in.Schneelast = 0.1;
  in.Gelaendehoehe = 1200;
  return {"trough roof",
          in,
          {
              {"V1", -1.2, 0.2, {{-5200, 0}, {-5200, 3000}, {5200, 3000}, {5200, 0}}},
              {"V4", -2.0, 0.2, {{5200, 0}, {5200, 2000}, {6000, 2000}, {6000, 0}}},
              {"V3", -2.2, 0.2, {{5200, 2000}, {5200, 3000}, {3500, 3000}, {3500, 4000}, {6000, 4000}, {6000, 2000}}},
              {"V2", -1.7, 0.2, {{-3500, 3000}, {-3500, 4000}, {3500, 4000}, {3500, 3000}}},
              {"V4", -2.0, 0.2, {{-6000, 0}, {-6000, 2000}, {-5200, 2000}, {-5200, 0}}},
              {"V3", -2.2, 0.2, {{-6000, 2000}, {-6000, 4000}, {-3500, 4000}, {-3500, 3000}, {-5200, 3000}, {-5200, 2000}}},
          },
          {2, 0.10725, -1.17975, 0.3778035278, 0.0446970409, -1.6721290325, 0.0171911696, 0.2616186153, 0.0315171442,
           -1.0822540325, 0.0171911696},
          {0, 0, 4294.6920771661}};
}

// Duopitch roof, 30 deg, with an exceptional load of 3.0 kN/m2 (A' = 2.55); site
// otherwise A with c_t 1.0. L 12000, B 8000, h 5000: e = 10000, e90 = 8000.
// Coefficients at 30 deg: V1 -1.2 / 0.4, V2 -1.5 / 0.7, V3 -1.5 / 0.7,
// V4 -2.0 / 0.4. V4: WindDruck = 0.425 * 0.4 = 0.17, WindSog = -0.85; the
// exceptional combination decides, unfactored: k5 = G'c + A'c + 0.5 W = 0.073612
// + 2.208365 + 0.085 = 2.366977 (design and characteristic), parallel G's + A's
// = 0.0425 + 1.275.
// Z = 5000 - |Y| tan 30 deg: at the eaves, 2690.599.
inline RoofFormExample DuopitchExample() {
  TSiteLoadsInput in = SiteA(Building(kSatteldach, 12000, 8000, 5000, 30));
  in.TopoBeiwert = 1.0;
  in.aussergewoehlicheLast = 3.0;
  return {"duopitch roof",
          in,
          {
              {"V1", -1.2, 0.4, {{-5200, -3000}, {5200, -3000}, {5200, 0}, {-5200, 0}}},
              {"V4", -2.0, 0.4, {{-6000, -2000}, {-5200, -2000}, {-5200, 0}, {-6000, 0}}},
              {"V4", -2.0, 0.4, {{5200, -2000}, {6000, -2000}, {6000, 0}, {5200, 0}}},
              {"V3", -1.5, 0.7, {{-6000, -4000}, {-3500, -4000}, {-3500, -3000}, {-5200, -3000}, {-5200, -2000}, {-6000, -2000}}},
              {"V2", -1.5, 0.7, {{-3500, -4000}, {3500, -4000}, {3500, -3000}, {-3500, -3000}}},
              {"V3", -1.5, 0.7, {{3500, -4000}, {6000, -4000}, {6000, -2000}, {5200, -2000}, {5200, -3000}, {3500, -3000}}},
          },
          {1, 0.17, -0.85, 2.366976939, 1.3175, -1.2013878407, 0.0425, 2.366976939, 1.3175, -0.7763878407, 0.0425},
          {4, 0, 2690.5989232415}};
}

// Hipped roof, 30 deg faces, 45 deg hip ends, site A. L 12000, B 8000, h 7000:
// Lr 12000, Br 8000, eL = 12000, eB = 8000; dW = 4000 tan 30 / tan 45 = 2309.4;
// w = R(1200) = 1200, c = R(max(3000, 4000)) = 4000, m = min(6000, 4000), a =
// 6000 - 4000 = 2000, t = R(max(2000, 1200)) = 2000, k = R(0.57735 * (4000 -
// 600)) = 1963, y1 = -4000 + 1200 = -2800, s = 800.
// Coefficients (wind across the eaves at 30 deg, along them at 45 deg):
// V1 -0.4 / 0.4, V2 -1.5 / 0.7, V3 -2.0 / 0.7, V4 -1.2 / 0.7, V5 -2.0 / 0.6,
// V6 -1.2 / 0.4.
// V3: WindDruck = 0.425 * 0.7 * 1.2 = 0.357, WindSog = 0.425 * -2.0 * 1.2 = -1.02;
// DruckD = k4 = 0.099376 + 1.5 (0.588897 + 0.2142) = 1.304022; SogD = 0.073612
// - 1.53; DruckK = 0.662509 + 0.2142 = 0.876709; SogK = 0.073612 - 1.02.
// Z on the ridge line = h = 7000.
inline RoofFormExample HippedExample() {
  return {"hipped roof",
          SiteA(Building(kWalmdach, 12000, 8000, 7000, 30, 45)),
          {
              {"V1", -0.4, 0.4, {{-2000, -2800}, {-2000, -600}, {2000, -600}, {2000, -2800}}},
              {"V2", -1.5, 0.7, {{-2000, -4000}, {-2000, -2800}, {2000, -2800}, {2000, -4000}}},
              {"V3", -2.0, 0.7, {{2000, -4000}, {2000, -2800}, {5200, -2800}, {5200, -2000}, {6000, -2000}, {6000, -4000}}},
              {"V4", -1.2, 0.7, {{5200, -2000}, {5200, 0}, {6000, 0}, {6000, -2000}}},
              {"V5", -2.0, 0.6, {{2000, -2800}, {2000, -600}, {4037, -600}, {4800, 0}, {5200, 0}, {5200, -2800}}},
              {"V6", -1.2, 0.4, {{-4037, -600}, {-4800, 0}, {4800, 0}, {4037, -600}}},
              {"V5", -2.0, 0.6, {{-5200, -2800}, {-5200, 0}, {-4800, 0}, {-4037, -600}, {-2000, -600}, {-2000, -2800}}},
              {"V3", -2.0, 0.7, {{-6000, -4000}, {-6000, -2000}, {-5200, -2000}, {-5200, -2800}, {-2000, -2800}, {-2000, -4000}}},
              {"V4", -1.2, 0.7, {{-6000, -2000}, {-6000, 0}, {-5200, 0}, {-5200, -2000}}},
          },
          {2, 0.357, -1.02, 1.3040223269, 0.567375, -1.4563878407, 0.0425, 0.8767094339, 0.3825, -0.9463878407, 0.0425},
          {5, 1, 7000}};
}

// The same hipped face in plan (roof form 4): the same corners and values, the
// far-end ranges named "V10", "V11", "V13", every Z 0.
inline RoofFormExample HippedInPlanExample() {
  RoofFormExample ex = HippedExample();
  ex.what = "hipped roof face in plan";
  ex.input.DachForm = kWalmdachGrundriss;
  ex.ranges[6].name = "V10";
  ex.ranges[7].name = "V11";
  ex.ranges[8].name = "V13";
  ex.loads.range = 7;  // V11, the mirror of V3
  ex.height = {5, 1, 0};
  return ex;
}

inline std::vector<RoofFormExample> AllRoofFormExamples() {
  return {MonoPitchExample(), TroughExample(), DuopitchExample(), HippedExample(), HippedInPlanExample()};
}

}  // namespace siteloads::testing
