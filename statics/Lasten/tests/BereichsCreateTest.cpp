/*
 * Checks the European roof-zone builders for five roof forms, from the patch corners to the
 * combined loads. Small wrappers fix the site values, so that the layout and refusal tests vary
 * the geometry alone, while the load tests call the builders directly with site values chosen to
 * make a certain combination decide. ComputeHipDimensions, the source of the lengths in the hip
 * layouts, is also tested by itself for rounding and for undefined hip lines. Builders append to
 * the list they are given and leave it as it was when they throw; the tests pick records by index,
 * so patch order is fixed here too.
 */
#include <gtest/gtest.h>

#include "statics/Lasten/AussendruckbeiwertePultdach.h"
#include "statics/Lasten/AussendruckbeiwerteWalmdach.h"
#include "statics/Lasten/BereichsCreate.h"
#include "statics/Lasten/ZoneErrors.h"
#include "statics/Lasten/ZoneLayout.h"
#include "statics/Lasten/tests/ZoneTestSupport.h"

namespace statics {
namespace {

using testing::Building;
using testing::ExpectedPatch;
using testing::ExpectPatches;
using testing::ExpectSameValuesPerName;

// Default site: q 0.5 kN/m2, c_t 1.0, module 1700 mm, G 0.12, S 0.8, A 0 kN/m2, 500 m.
void Pultdach(const TDachGeometrie& g, TBereichList& out) {
  // The altitude of 500 m comes first among the site values, ahead of q. With c_t = 1.0 the wind
  // load of a patch is simply 0.425 times its coefficient.
  CreateBereichePultdach(g, out, 500, 0.5, 1.0, 1700, 0.12, 0.8, 0.0);
}
void Trogdach(const TDachGeometrie& g, TBereichList& out) {
  CreateBereicheTrogdach(g, out, 500, 0.5, 1.0, 1700, 0.12, 0.8, 0.0);
}
void Satteldach(const TDachGeometrie& g, TBereichList& out) {
  CreateBereicheSatteldach(g, out, 500, 0.5, 1.0, 1700, 0.12, 0.8, 0.0);
}
void Walmdach(const TDachGeometrie& g, TBereichList& out) {
  CreateBereicheWalmdach(g, out, 500, 0.5, 1.0, 1700, 0.12, 0.8, 0.0);
}
void Walmflaeche(const TDachGeometrie& g, TBereichList& out) {
  CreateBereicheWalmflaeche(g, out, 500, 0.5, 1.0, 1700, 0.12, 0.8, 0.0);
}

// ---- Patch layouts ---------------------------------------------------------------

// Lx 10000, Ly 8000, e = min(10000, 12000) = 10000, e90 = 8000:
// e/10 = 1000, e/4 = 2500, e90/10 = 800, e90/4 = 2000.
TEST(CreateBereichePultdach, PatchesOfTheFace) {
  // Across the slope the strips use e, along it e90: V1 starts at X = -5000 + 800 = -4200 and Y =
  // -4000 + 1000 = -3000. The corner patches reach e/4 = 2500 along X, to 5000 - 2500 = 2500, and
  // e90/4 = 2000 along Y, to 4000 - 2000 = 2000.
  TBereichList out;
  Pultdach(Building(0, 10000, 8000, 6000, 10), out);
  // The patches at +X come before their mirror images at -X, so V3, V4 and V5 occur twice. Later
  // tests rely on these positions, for instance index 8 for the second V5.
  ExpectPatches(
      out, {
               {"V1", {{-4200, -3000}, {-4200, 3000}, {4200, 3000}, {4200, -3000}}},
               {"V2", {{-2500, -4000}, {-2500, -3000}, {2500, -3000}, {2500, -4000}}},
               {"V3", {{2500, -4000}, {2500, -3000}, {4200, -3000}, {4200, -2000}, {5000, -2000}, {5000, -4000}}},
               {"V4", {{4200, -2000}, {4200, 2000}, {5000, 2000}, {5000, -2000}}},
               {"V5", {{4200, 2000}, {4200, 3000}, {2500, 3000}, {2500, 4000}, {5000, 4000}, {5000, 2000}}},
               {"V6", {{-2500, 3000}, {-2500, 4000}, {2500, 4000}, {2500, 3000}}},
               {"V3", {{-5000, -4000}, {-5000, -2000}, {-4200, -2000}, {-4200, -3000}, {-2500, -3000}, {-2500, -4000}}},
               {"V4", {{-5000, -2000}, {-5000, 2000}, {-4200, 2000}, {-4200, -2000}}},
               {"V5", {{-5000, 2000}, {-5000, 4000}, {-2500, 4000}, {-2500, 3000}, {-4200, 3000}, {-4200, 2000}}},
           });
  // Z = 6000 - |Y - 4000| tan 10 deg: the eaves edge 6000 - 8000 * 0.176327 = 4589.384,
  // the high edge 6000.
  const TPunktList& v2 = *out.GetItem(1).PunktList;
  // The first two corners of V2 lie at Y = -4000 and -3000, which is 8000 and 7000 mm from the
  // high edge: 6000 - 7000 * 0.176327 = 4765.711.
  EXPECT_NEAR(v2.GetItem(0).Z, 4589.384, 1e-3);
  EXPECT_NEAR(v2.GetItem(1).Z, 4765.711, 1e-3);
  EXPECT_DOUBLE_EQ(out.GetItem(5).PunktList->GetItem(1).Z, 6000);
  ExpectSameValuesPerName(out);
}

// L 12000, B 8000, h 5000: Lx 12000, Ly 8000, e = min(12000, 10000) = 10000,
// e90 = 8000: e/10 = 1000, e/4 = 2500, e90/10 = 800, e90/4 = 2000.
TEST(CreateBereicheTrogdach, PatchesFromTheValleyToTheEaves) {
  // The outlines cover one half of the roof, from the valley at Y = 0 to the eaves at Y = 4000,
  // yet e90 is taken from the full width of 8000. The eaves strip is e/10 = 1000 deep, so V1 ends
  // at Y = 3000, and V2 ends at X = 6000 - 2500 = 3500.
  TBereichList out;
  Trogdach(Building(1, 12000, 8000, 5000, 20), out);
  ExpectPatches(out,
                {
                    {"V1", {{-5200, 0}, {-5200, 3000}, {5200, 3000}, {5200, 0}}},
                    {"V4", {{5200, 0}, {5200, 2000}, {6000, 2000}, {6000, 0}}},
                    {"V3", {{5200, 2000}, {5200, 3000}, {3500, 3000}, {3500, 4000}, {6000, 4000}, {6000, 2000}}},
                    {"V2", {{-3500, 3000}, {-3500, 4000}, {3500, 4000}, {3500, 3000}}},
                    {"V4", {{-6000, 0}, {-6000, 2000}, {-5200, 2000}, {-5200, 0}}},
                    {"V3", {{-6000, 2000}, {-6000, 4000}, {-3500, 4000}, {-3500, 3000}, {-5200, 3000}, {-5200, 2000}}},
                });
  // The eaves (Y = 4000 = B/2) is the high edge; the valley lies 4000 tan 20 deg lower.
  EXPECT_DOUBLE_EQ(out.GetItem(3).PunktList->GetItem(1).Z, 5000);
  EXPECT_NEAR(out.GetItem(0).PunktList->GetItem(0).Z, 5000 - 4000 * 0.36397023, 1e-3);
  ExpectSameValuesPerName(out);
}

TEST(CreateBereicheSatteldach, PatchesFromTheEavesToTheRidge) {
  // This half runs from the eaves at Y = -4000 up to the ridge at Y = 0, the reverse of the
  // troughed face. Both V4 patches directly follow V1, which puts V2 at index 4, where the load
  // tests look for it.
  TBereichList out;
  Satteldach(Building(2, 12000, 8000, 5000, 30), out);
  ExpectPatches(
      out, {
               {"V1", {{-5200, -3000}, {5200, -3000}, {5200, 0}, {-5200, 0}}},
               {"V4", {{-6000, -2000}, {-5200, -2000}, {-5200, 0}, {-6000, 0}}},
               {"V4", {{5200, -2000}, {6000, -2000}, {6000, 0}, {5200, 0}}},
               {"V3", {{-6000, -4000}, {-3500, -4000}, {-3500, -3000}, {-5200, -3000}, {-5200, -2000}, {-6000, -2000}}},
               {"V2", {{-3500, -4000}, {3500, -4000}, {3500, -3000}, {-3500, -3000}}},
               {"V3", {{3500, -4000}, {6000, -4000}, {6000, -2000}, {5200, -2000}, {5200, -3000}, {3500, -3000}}},
           });
  // Z = 5000 - |Y| tan 30 deg: the ridge at 5000, the eaves 5000 - 4000 * 0.57735 = 2690.599.
  EXPECT_DOUBLE_EQ(out.GetItem(0).PunktList->GetItem(2).Z, 5000);
  EXPECT_NEAR(out.GetItem(4).PunktList->GetItem(0).Z, 2690.599, 1e-3);
  // Corner 2 of V2 is on its upper side at Y = -3000: 5000 - 3000 * 0.57735 = 3267.949.
  EXPECT_NEAR(out.GetItem(4).PunktList->GetItem(2).Z, 3267.949, 1e-3);
  ExpectSameValuesPerName(out);
}

// L 12000, B 8000, h 7000, 30 / 45 deg: e = 12000, e90 = 8000, d = 4000 tan 30 /
// tan 45 = 2309.4, a1 = 1200, a5 = 2000, a6 = 6000 - 4000 = 2000, R = Round(0.57735
// * (4000 - 600)) = 1963; e/10 = 1200, e90/10 = 800.
TEST(CreateBereicheWalmdach, PatchesOfTheMainFace) {
  // How the lengths reach the corners: the slanted edge of V6 runs from X = 6000 - R = 4037 at Y =
  // -a1/2 = -600 to X = 6000 - a1 = 4800 on the ridge line. The eaves strip ends at Y = -4000 +
  // 1200 = -2800, the verge strip starts at X = 6000 - 800 = 5200.
  TBereichList out;
  Walmdach(Building(3, 12000, 8000, 7000, 30, 45), out);
  ExpectPatches(
      out, {
               {"V1", {{-2000, -2800}, {-2000, -600}, {2000, -600}, {2000, -2800}}},
               {"V2", {{-2000, -4000}, {-2000, -2800}, {2000, -2800}, {2000, -4000}}},
               {"V3", {{2000, -4000}, {2000, -2800}, {5200, -2800}, {5200, -2000}, {6000, -2000}, {6000, -4000}}},
               {"V4", {{5200, -2000}, {5200, 0}, {6000, 0}, {6000, -2000}}},
               {"V5", {{2000, -2800}, {2000, -600}, {4037, -600}, {4800, 0}, {5200, 0}, {5200, -2800}}},
               {"V6", {{-4037, -600}, {-4800, 0}, {4800, 0}, {4037, -600}}},
               {"V5", {{-5200, -2800}, {-5200, 0}, {-4800, 0}, {-4037, -600}, {-2000, -600}, {-2000, -2800}}},
               {"V3", {{-6000, -4000}, {-6000, -2000}, {-5200, -2000}, {-5200, -2800}, {-2000, -2800}, {-2000, -4000}}},
               {"V4", {{-6000, -2000}, {-6000, 0}, {-5200, 0}, {-5200, -2000}}},
           });
  EXPECT_DOUBLE_EQ(out.GetItem(5).PunktList->GetItem(1).Z, 7000);  // on the ridge line
  // Eaves corner at Y = -4000: 7000 - 2309.401 = 4690.599. The height follows the eaves pitch of
  // 30 deg, not the 45 deg of the hip end.
  EXPECT_NEAR(out.GetItem(1).PunktList->GetItem(0).Z, 7000 - 4000 * 0.57735027, 1e-3);
  ExpectSameValuesPerName(out);
}

TEST(CreateBereicheWalmflaeche, PatchesOfTheHipEndInPlan) {
  // The axes keep their meaning from the main face, so this face has the 8000 width along X and
  // its eaves at Y = -6000. The lengths are the same as there: R = 1963 gives Y = -4037, a1 = 1200
  // gives -4800, and a1/2 = 600 is the half width of the strip beside the hip line.
  TBereichList out;
  Walmflaeche(Building(4, 12000, 8000, 7000, 30, 45), out);
  ExpectPatches(
      out, {
               {"V6", {{-600, -4037}, {0, -4800}, {600, -4037}, {600, 4037}, {0, 4037}, {-600, 4037}}},
               {"V5",
                {{-2800, -5200},
                 {2800, -5200},
                 {2800, -2000},
                 {600, -2000},
                 {600, -4037},
                 {0, -4800},
                 {-600, -4037},
                 {-600, -2000},
                 {-2800, -2000}}},
               {"V3", {{-4000, -6000}, {-2000, -6000}, {-2000, -5200}, {-2800, -5200}, {-2800, -2000}, {-4000, -2000}}},
               {"V3", {{2000, -6000}, {4000, -6000}, {4000, -2000}, {2800, -2000}, {2800, -5200}, {2000, -5200}}},
               {"V4", {{-2000, -6000}, {2000, -6000}, {2000, -5200}, {-2000, -5200}}},
           });
  // Plan layout: the corners carry no height, unlike those of the main face, whose Z comes from
  // the eaves pitch.
  for (int i = 0; i < out.Count(); ++i) {
    const TPunktList& p = *out.GetItem(i).PunktList;
    for (int c = 0; c < p.Count(); ++c) EXPECT_EQ(p.GetItem(c).Z, 0.0);
  }
  ExpectSameValuesPerName(out);
}

// ---- Dimensions and rounding -------------------------------------------------------

TEST(ComputeHipDimensions, WorkedExampleAndHalvesToEven) {
  TDachGeometrie g = Building(3, 12000, 8000, 7000, 30, 45);
  // The braces hold Lx, Ly, e and e90 in this order. Half the width and both pitches give d = 4000
  // * 0.57735 / 1 = 2309.401.
  HipDimensions w = ComputeHipDimensions(g, {12000, 8000, 12000, 8000});
  EXPECT_NEAR(w.d, 2309.401, 1e-3);
  EXPECT_EQ(w.a1, 1200);
  EXPECT_EQ(w.a2, 4000);
  EXPECT_EQ(w.a3, 4000);
  EXPECT_EQ(w.a4, 4000);
  EXPECT_EQ(w.a5, 2000);
  EXPECT_EQ(w.a6, 2000);
  EXPECT_EQ(w.R, 1963);  // 0.57735 * 3400 = 1962.99
  // e = 12345: a1 = Round(1234.5) = 1234; a6 = Round(6172.5 - 4000) = 2172;
  // R = Round(0.57735 * (4000 - 617)) = Round(1953.18) = 1953.
  w = ComputeHipDimensions(g, {12345, 8000, 12345, 8000});
  // Exact halves go to the even neighbour: 1234.5 becomes 1234 and 2172.5 becomes 2172. Rounding
  // halves upwards would give 1235 and 2173.
  EXPECT_EQ(w.a1, 1234);
  EXPECT_EQ(w.a6, 2172);
  EXPECT_EQ(w.R, 1953);
  // Lx = 12347: a6 = Round(2173.5) = 2174; a1 = Round(1234.7) = 1235.
  w = ComputeHipDimensions(g, {12347, 8000, 12347, 8000});
  // The counterpart to 2172.5: here the even neighbour lies above, so cutting off the fraction
  // would give 2173 and fail.
  EXPECT_EQ(w.a6, 2174);
  EXPECT_EQ(w.a1, 1235);
  // a2 = Round(max(e/4, e90/2)) = Round(max(2500.25, 1500)) = 2500 (2500.25, no half).
  w = ComputeHipDimensions(g, {12000, 8000, 10001, 3000});
  EXPECT_EQ(w.a2, 2500);
  // a5 = Round(max(e90/4, a1)) = Round(max(2000.5, 1200)) = 2000; 2001.5 -> 2002.
  EXPECT_EQ(ComputeHipDimensions(g, {12000, 8000, 12000, 8002}).a5, 2000);
  // 8006 / 4 = 2001.5 rounds up to 2002, while 8002 / 4 = 2000.5 above rounds down to 2000; the
  // pair pins down the rule for a5.
  EXPECT_EQ(ComputeHipDimensions(g, {12000, 8000, 12000, 8006}).a5, 2002);
}

TEST(ComputeHipDimensions, UndefinedHipLinesAreRefused) {
  TDachGeometrie g = Building(3, 12000, 8000, 7000, 30, 0);
  // The length d divides by the tangent of the hip end pitch. At 0 deg it has no finite value, and
  // at -10 deg it would turn negative, so both are refused before a layout is made.
  EXPECT_THROW(ComputeHipDimensions(g, {12000, 8000, 12000, 8000}), EZoneInputError);
  g.Giebelwinkel = -10;
  EXPECT_THROW(ComputeHipDimensions(g, {12000, 8000, 12000, 8000}), EZoneInputError);
  g.Giebelwinkel = 45;
  EXPECT_THROW(ComputeHipDimensions(g, {12000, 0, 12000, 0}), EZoneInputError);  // 0 / 0 for the hip slope
}

TEST(CreateBereicheWalmdach, ShortBuildingLeavesInnerZonesWithoutLength) {
  // Lx 6000: a4 = min(3000, 4000) = 3000 = Lx/2, a6 = 0.
  TBereichList out;
  // Here e = min(6000, 14000) = 6000. V1 and V2 reach from -a6 to a6, so with a6 = 0 they shrink
  // to a line at X = 0.
  Walmdach(Building(3, 6000, 8000, 7000, 30, 45), out);
  // The records stay in the list without any width, which keeps the indexes of the later patches
  // the same as for a long building.
  for (int i : {0, 1}) {  // V1, V2
    const TPunktList& p = *out.GetItem(i).PunktList;
    for (int c = 0; c < p.Count(); ++c) EXPECT_EQ(p.GetItem(c).X, 0.0);
  }
}

TEST(CreateBereicheSatteldach, DimensionsAreWholeMillimetresHalvesToEven) {
  // h 20000, so e = Lx. Lx = 10000.5 -> 10000: the verge at 5000; 10001.5 -> 10002: 5001.
  TBereichList out;
  Satteldach(Building(2, 10000.5, 8000, 20000, 30), out);
  EXPECT_EQ(out.GetItem(2).PunktList->GetItem(1).X, 5000);  // V4 at +X, outer corner
  // The builders append, so without Clear index 2 would still be the V4 of the first run.
  out.Clear();
  // The second length needs the upward step: 10001.5 lies between 10001 and the even 10002.
  // Together the two lengths rule out cutting off as well as rounding halves upwards.
  Satteldach(Building(2, 10001.5, 8000, 20000, 30), out);
  EXPECT_EQ(out.GetItem(2).PunktList->GetItem(1).X, 5001);
  // e = 10002 rounded: the eaves strip stops e/4 = 2500.5 from the verge.
  EXPECT_EQ(out.GetItem(4).PunktList->GetItem(0).X, -5001 + 2500.5);
  // The mono-pitch and troughed faces keep the fraction.
  out.Clear();
  Pultdach(Building(0, 10000.5, 8000, 20000, 30), out);
  EXPECT_EQ(out.GetItem(3).PunktList->GetItem(2).X, 5000.25);  // V4 at +X
  out.Clear();
  Trogdach(Building(1, 10000.5, 8000, 20000, 30), out);
  EXPECT_EQ(out.GetItem(1).PunktList->GetItem(2).X, 5000.25);
}

TEST(CreateBereichePultdach, OverhangsWidenTheFace) {
  // Lx = 10000 + 2 * 500 = 11000, Ly = 8000 + 300 + 200 = 8500; e = min(11000,
  // 12000), e90 = 8500. V1 starts at -5500 + 850 = -4650 and -4250 + 1100 = -3150.
  TDachGeometrie g = Building(0, 10000, 8000, 6000, 10);
  // The verge overhang counts at both ends of Lx, while the eaves and ridge overhangs each enter
  // Ly once.
  g.UeberhangOrt = 500;
  g.UeberhangTraufe = 300;
  g.UeberhangFirst = 200;
  TBereichList out;
  Pultdach(g, out);
  // The X inset is e90/10 = 850 and the Y inset e/10 = 1100. A swap of the two would give -4400
  // and -3400.
  EXPECT_EQ(out.GetItem(0).PunktList->GetItem(0).X, -4650);
  EXPECT_EQ(out.GetItem(0).PunktList->GetItem(0).Y, -3150);
  // Z = 6000 - |Y - (4000 + 200)| tan 10 deg: the high edge Y = 4250 is 50 mm past the peak.
  EXPECT_NEAR(out.GetItem(5).PunktList->GetItem(1).Z, 6000 - 50 * 0.17632698, 1e-6);
}

TEST(CreateBereicheSatteldach, TallBuildingTakesTheWholeLength) {
  // 2h = 16000 > Lx = 10000: e = Lx, so the eaves strip spans the middle half.
  TBereichList out;
  Satteldach(Building(2, 10000, 8000, 8000, 30), out);
  // V2 ends e/4 = 2500 from each verge: 5000 - 2500 = 2500. With e taken as 2h = 16000 it would
  // end at 1000.
  EXPECT_EQ(out.GetItem(4).PunktList->GetItem(0).X, -2500);
  EXPECT_EQ(out.GetItem(4).PunktList->GetItem(1).X, 2500);
}

// ---- Coefficients and loads --------------------------------------------------------

TEST(CreateBereicheSatteldach, CoefficientsAndCombinedLoads) {
  // 30 deg: V2 -1.5 / +0.7, V1 -1.2 / +0.4. Site: q 0.5, c_t 1.2, module 1700,
  // G 0.12, S 0.8, A 0.3, 1200 m (psi0 0.7).
  // w = 0.5 / 2 * 1.7 = 0.425; V2: WindDruck = 0.425 * 0.7 * 1.2 = 0.357,
  // WindSog = 0.425 * -1.5 * 1.2 = -0.765. G' = 0.102, S' = 0.68, A' = 0.255.
  // DruckD: k4 = 1.35 G'c + 1.5 (S'c + 0.6 W) = 0.11925 + 1.5 (0.58890 + 0.2142) = 1.32390.
  // SchubD: k1 = 1.35 * 0.051 + 1.5 * 0.34 = 0.57885. SogD = G'c + 1.5 W = 0.08833 - 1.1475.
  TBereichList out;
  // A factor c_t other than 1 shows that it enters the wind loads. The exceptional load of 0.3
  // stays too small to matter: 0.08833 + 0.22084 + 0.5 * 0.357 = 0.48767, well below the 1.32390
  // of k4.
  CreateBereicheSatteldach(Building(2, 12000, 8000, 5000, 30), out, 1200, 0.5, 1.2, 1700, 0.12, 0.8, 0.3);
  const TBereich& v2 = out.GetItem(4);
  ASSERT_EQ(v2.Name, "V2");
  EXPECT_DOUBLE_EQ(v2.CpeMin, -1.5);
  EXPECT_DOUBLE_EQ(v2.CpeMax, 0.7);
  EXPECT_NEAR(v2.WindDruck, 0.357, 1e-12);
  EXPECT_NEAR(v2.WindSog, -0.765, 1e-12);
  EXPECT_NEAR(v2.DruckD, 1.3238976, 1e-6);
  EXPECT_NEAR(v2.SchubD, 0.57885, 1e-9);
  // In suction the dead load relieves, so it keeps factor 1 even in the design value, while the
  // wind takes 1.5: 0.08833 - 1.1475 = -1.05917.
  EXPECT_NEAR(v2.SogD, -1.0591654, 1e-6);
  EXPECT_NEAR(v2.SogSchubD, 0.051, 1e-9);
  EXPECT_NEAR(v2.DruckK, 0.8914319, 1e-6);  // k4 = G'c + S'c + 0.6 W
  EXPECT_NEAR(v2.SchubK, 0.391, 1e-9);      // Gp + Sp
  EXPECT_NEAR(v2.SogK, -0.6766654, 1e-6);
  EXPECT_NEAR(v2.SogSchubK, 0.051, 1e-9);
  const TBereich& v1 = out.GetItem(0);
  EXPECT_DOUBLE_EQ(v1.CpeMin, -1.2);
  EXPECT_DOUBLE_EQ(v1.CpeMax, 0.4);
  // V1 differs from V2 in its coefficients alone: 0.425 * 0.4 * 1.2 = 0.204, then 0.11925 + 1.5
  // (0.58890 + 0.6 * 0.204) = 1.18620. Its characteristic suction is 0.08833 - 0.612 = -0.52367.
  EXPECT_NEAR(v1.WindDruck, 0.204, 1e-12);
  EXPECT_NEAR(v1.DruckD, 1.1861976, 1e-6);
  EXPECT_NEAR(v1.SogK, -0.5236654, 1e-6);
}

TEST(CreateBereicheWalmflaeche, LoadsUseTheEavesPitch) {
  // Hip end face V4 (cell 15) at 30 / 45 deg: M -1.2 at 30, G +0.7 at 45. The
  // loads are taken at 30 deg, the eaves pitch. With A 3.0 kN/m2 (A' = 2.55) the
  // exceptional combination decides: k5 = G'c + A'c + 0.5 W = 0.08833 + 2.20836
  // + 0.14875 = 2.44545 (design and characteristic alike); parallel Gp + Ap = 1.326.
  TBereichList out;
  // The two pitches differ so that a mix-up shows: splitting the loads at 45 deg would give about
  // 2.024 perpendicular to the roof in place of 2.44545.
  CreateBereicheWalmflaeche(Building(4, 12000, 8000, 7000, 30, 45), out, 500, 0.5, 1.0, 1700, 0.12, 0.8, 3.0);
  const TBereich& v4 = out.GetItem(4);
  ASSERT_EQ(v4.Name, "V4");
  EXPECT_DOUBLE_EQ(v4.CpeMin, -1.2);
  EXPECT_DOUBLE_EQ(v4.CpeMax, 0.7);
  EXPECT_NEAR(v4.WindDruck, 0.2975, 1e-12);
  EXPECT_NEAR(v4.WindSog, -0.51, 1e-12);
  // Design and characteristic values agree because k5 carries no partial factors and exceeds the
  // others; k4 reaches just 0.11925 + 1.5 (0.58890 + 0.1785) = 1.27035.
  EXPECT_NEAR(v4.DruckD, 2.4454494, 1e-6);
  EXPECT_NEAR(v4.DruckK, 2.4454494, 1e-6);
  EXPECT_NEAR(v4.SchubD, 1.326, 1e-9);
  EXPECT_NEAR(v4.SchubK, 1.326, 1e-9);
  EXPECT_NEAR(v4.SogD, -0.6766654, 1e-6);
  EXPECT_NEAR(v4.SogSchubK, 0.051, 1e-9);
}

TEST(ZoneBuilders, CoefficientsComeFromTheRoofFormsClass) {
  const TDachGeometrie g = Building(0, 10000, 8000, 6000, 20);
  TBereichList out;
  Pultdach(g, out);
  // The expected coefficients are looked up by the name of each record, so a patch whose values
  // belong to another zone fails even if its outline is right.
  const TADBWPultdach k(g);
  for (int i = 0; i < out.Count(); ++i) {
    const TBereich& b = out.GetItem(i);
    EXPECT_EQ(b.CpeMin, k.GetCpeMin(ZoneCode(b.Name))) << b.Name;
    EXPECT_EQ(b.CpeMax, k.GetCpeMax(ZoneCode(b.Name))) << b.Name;
  }
  // Mono-pitch at 20 deg: V5 -2.9 / 0.2667 (patches 5 and 9).
  EXPECT_DOUBLE_EQ(out.GetItem(8).CpeMin, -2.9);
}

// ---- Refused requests ----------------------------------------------------------------

TEST(ZoneBuilders, RefusedRequestsLeaveTheListUntouched) {
  struct Case {
    const char* what;
    // Takes the wrappers defined at the top, whose common signature lets one table cover several
    // roof forms.
    void (*build)(const TDachGeometrie&, TBereichList&);
    TDachGeometrie g;
    const char* assertion;  // nullptr: EZoneInputError
  };
  // The limits are probed 0.01 deg outside. An angle outside the tables raises EAssertionFailed,
  // whereas a hip end pitch of 0 raises EZoneInputError.
  const Case cases[] = {
      {"mono-pitch below 5 deg", Pultdach, Building(0, 10000, 8000, 6000, 4.99), "Assertion fehlgeschlagen"},
      {"mono-pitch above 75 deg", Pultdach, Building(0, 10000, 8000, 6000, 75.01), "Assertion fehlgeschlagen"},
      {"duopitch above 75 deg", Satteldach, Building(2, 10000, 8000, 6000, 75.01), "Assertion fehlgeschlagen"},
      {"troughed below -45 deg", Trogdach, Building(1, 10000, 8000, 6000, -45.01), "Assertion fehlgeschlagen"},
      {"hipped end pitch 0", Walmdach, Building(3, 10000, 8000, 6000, 30, 0), nullptr},
      {"hip end face end pitch 0", Walmflaeche, Building(4, 10000, 8000, 6000, 30, 0), nullptr},
      {"hipped eaves pitch 76", Walmdach, Building(3, 10000, 8000, 6000, 76, 30), "Assertion fehlgeschlagen"},
  };
  for (const Case& c : cases) {
    TBereichList out;
    // A record put in beforehand makes visible whether a refused request clears, changes or
    // extends the list.
    out.Add().Name = "kept";
    try {
      c.build(c.g, out);
      ADD_FAILURE() << c.what << ": nothing raised";
    } catch (const EAssertionFailed& e) {
      // Each handler checks that its exception type is the one the row asks for, so a refusal of
      // the wrong kind fails as well.
      EXPECT_NE(c.assertion, nullptr) << c.what;
      // Keeps a null pointer out of the text comparison when an assertion arrives where an input
      // error was expected.
      if (c.assertion != nullptr) {
        EXPECT_EQ(e.Meldung(), c.assertion) << c.what;
      }
    } catch (const EZoneInputError& e) {
      EXPECT_EQ(c.assertion, nullptr) << c.what;
      EXPECT_STREQ(e.what(), "Die Neigung der Walmfläche (Giebelwinkel) muss größer als 0° sein.");
    }
    // ASSERT protects the read of record 0 that follows. A count of 1 means that the refusal came
    // without any patch left in the list.
    ASSERT_EQ(out.Count(), 1) << c.what;
    EXPECT_EQ(out.GetItem(0).Name, "kept");
  }
  // Exactly 75 deg is inside the tables.
  TBereichList out;
  EXPECT_NO_THROW(Pultdach(Building(0, 10000, 8000, 6000, 75), out));
  EXPECT_EQ(out.Count(), 9);
}

TEST(ZoneBuilders, AppendAfterExistingRecords) {
  TBereichList out;
  Satteldach(Building(2, 12000, 8000, 5000, 30), out);
  Walmflaeche(Building(4, 12000, 8000, 7000, 30, 45), out);
  // Six duopitch patches plus five of the hip end: index 5 is the last record of the first call,
  // index 6 the first of the second.
  ASSERT_EQ(out.Count(), 11);
  EXPECT_EQ(out.GetItem(5).Name, "V3");
  EXPECT_EQ(out.GetItem(6).Name, "V6");
}

}  // namespace
}  // namespace statics
