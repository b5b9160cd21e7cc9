/*
 * Checks the US roof-zone builders step by step: the tables for height, pressure coefficient and
 * importance, the load combinations, the wind pressure from a speed in m/s, the zone lengths and
 * outlines, and then whole records worked out by hand. In a record the wind pressure is multiplied
 * by the coefficient of the zone class, the height value and the importance factor, scaled by half
 * the module length, and combined with dead load, snow and ice. Tests that compare messages
 * containing decimals switch to the German locale first and put the previous one back at the end.
 * Requests outside the tables have to throw EZoneInputError and add nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/Locale.h"
#include "statics/Lasten/BereichsCreateUSA.h"
#include "statics/Lasten/ZoneErrors.h"
#include "statics/Lasten/tests/ZoneTestSupport.h"

namespace statics {
namespace {

using testing::Building;
using testing::ExpectedPatch;
using testing::ExpectPatches;
using testing::ExpectSameValuesPerName;

// ---- Tables ------------------------------------------------------------------------

TEST(Hoehenbeiwert, EachBandCarriesTheValueOfItsUpperHeight) {
  struct Case {
    double z;
    std::array<double, 3> kz;  // B, C, D
  };
  // The first band includes its upper limit of 4.6 m, but later limits open the next band: 9.0 m
  // still gives 0.70 in category 1 and 9.1 m gives 0.76, just as 15.19 m gives 0.81 and 15.2 m
  // gives 0.85.
  const Case cases[] = {
      {0.0, {0.70, 0.85, 1.03}},   {4.6, {0.70, 0.85, 1.03}},  // the first band includes 4.6 m
      {4.61, {0.70, 0.90, 1.08}},  {6.1, {0.70, 0.94, 1.12}},  // 6.1 m takes the 7.6 m row
      {7.6, {0.70, 0.98, 1.16}},   {9.0, {0.70, 0.98, 1.16}},  {9.1, {0.76, 1.04, 1.22}},   {12.2, {0.81, 1.09, 1.27}},
      {15.19, {0.81, 1.09, 1.27}}, {15.2, {0.85, 1.13, 1.31}}, {17.99, {0.85, 1.13, 1.31}},
  };
  for (const Case& c : cases) {
    // Categories count from 1, the array from 0. The cast to int makes the message show a number,
    // since a uint8_t is streamed as a character.
    for (std::uint8_t k = 1; k <= 3; ++k) EXPECT_EQ(Hoehenbeiwert(k, c.z), c.kz[k - 1]) << c.z << " cat " << int(k);
  }
}

TEST(Hoehenbeiwert, HeightsAndCategoriesWithoutAValueAreRefused) {
  // The expected text contains "18,00" with a decimal comma, so it depends on the current locale.
  // The previous setting is kept for the last line of the test.
  const platform::LocaleSettings previous = platform::SetCurrentLocale(platform::GermanLocale());
  try {
    Hoehenbeiwert(2, 18.0);
    ADD_FAILURE();
  } catch (const EZoneInputError& e) {
    EXPECT_STREQ(e.what(),
                 "Für eine Gebäudehöhe von 18,00 m ist kein Höhenbeiwert Kz festgelegt; zulässig sind 0 m "
                 "bis unter 18 m.");
  }
  EXPECT_THROW(Hoehenbeiwert(2, 40.0), EZoneInputError);
  // The lower limit is 0 m itself, which the table test above accepts.
  EXPECT_THROW(Hoehenbeiwert(2, -0.1), EZoneInputError);
  // Covers both sides of the valid range 1 to 3 and the largest value a uint8_t can hold. The
  // height of 8.0 m is valid, so the category alone causes the refusal.
  for (std::uint8_t k : {0, 4, 5, 255}) {
    try {
      Hoehenbeiwert(k, 8.0);
      ADD_FAILURE() << int(k);
    } catch (const EZoneInputError& e) {
      EXPECT_EQ(std::string(e.what()), "Die Geländekategorie " + std::to_string(k) +
                                           " ist für die US-Windlasten nicht vorgesehen; zulässig sind 1 (B), 2 "
                                           "(C) und 3 (D).");
    }
  }
  platform::SetCurrentLocale(previous);
}

TEST(DruckbeiwerteUSA, RowsByFormAndPitch) {
  struct Case {
    // Forms 1 to 5 have rows, 0 and 6 do not. This numbering starts at 1, while the roof type
    // passed to Building in this file starts at 0 for the mono-pitch.
    std::uint8_t form;
    double pitch;
    bool defined;
    // Three pairs of pressure and suction, for zone classes 1, 2 and 3 in turn.
    std::array<double, 6> c;
  };
  const Case cases[] = {
      {1, 10, true, {0.49, -1.26, 0.49, -1.51, 0.49, -2.62}},
      {1, 30, true, {0.49, -1.26, 0.49, -1.51, 0.49, -2.62}},  // exactly 30 deg still has coefficients
      {1, 30.01, false, {}},
      {3, 20, true, {0.58, -1.00, 0.58, -1.68, 0.58, -2.53}},
      {3, 27, true, {0.58, -1.00, 0.58, -1.68, 0.58, -2.53}},  // exactly 27 deg takes the lower row
      {3, 27.5, true, {0.92, -1.00, 0.92, -1.17, 0.92, -1.17}},
      {2, 45, true, {0.92, -1.00, 0.92, -1.17, 0.92, -1.17}},
      {4, 45.01, false, {}},
      {5, 10, true, {0.58, -1.00, 0.58, -1.68, 0.58, -2.53}},
      {0, 10, false, {}},
      {6, 10, false, {}},
  };
  for (const Case& c : cases) {
    std::array<double, 6> out;
    // A value that occurs in no row, so that any write to the outputs on a refused pitch or form
    // can be seen.
    out.fill(99.0);
    EXPECT_EQ(DruckbeiwerteUSA(c.form, c.pitch, out[0], out[1], out[2], out[3], out[4], out[5]), c.defined)
        << int(c.form) << " " << c.pitch;
    if (c.defined) {
      // Exact comparison is fine here: the coefficients are table constants and go through no
      // arithmetic.
      EXPECT_EQ(out, c.c) << int(c.form) << " " << c.pitch;
    } else {
      for (double v : out) EXPECT_EQ(v, 99.0);  // nothing written
    }
  }
}

TEST(Bedeutungsbeiwert, ByLevel) {
  // The flag for a hurricane region matters at level 1: 0.77 with it, 0.87 without.
  EXPECT_EQ(Bedeutungsbeiwert(1, true), 0.77);
  EXPECT_EQ(Bedeutungsbeiwert(1, false), 0.87);
  EXPECT_EQ(Bedeutungsbeiwert(2, true), 1.0);
  EXPECT_EQ(Bedeutungsbeiwert(3, false), 1.15);
  EXPECT_EQ(Bedeutungsbeiwert(4, true), 1.15);
  // An unknown level is reported by -1.0 and not by an exception. A caller has to test for it
  // before multiplying; the builders answer levels 0 and 5 with EZoneInputError.
  EXPECT_EQ(Bedeutungsbeiwert(0, false), -1.0);
  EXPECT_EQ(Bedeutungsbeiwert(5, false), -1.0);
}

// ---- Combinations --------------------------------------------------------------------

TEST(LastkombinationenUSA, TheLargestCombinationDecides) {
  struct Case {
    double d, s, w;
    double expected;
  };
  // The largest signed sum wins. For the row (1, 2, 2), D + S and D + W both give 3, but 1 + 0.75
  // * 2 + 0.75 * 2 = 4. For a dead load of -1 the reduced value -0.6 is the larger one and
  // therefore decides.
  const Case cases[] = {
      {1, 0, 0, 1.0},      // D
      {1, 2, 0, 3.0},      // D + S
      {1, 0, 2, 3.0},      // D + W
      {1, 2, 2, 4.0},      // D + 0.75 W + 0.75 S
      {1, -1, -5, 1.0},    // negative snow and wind count as 0 in the additive sets
      {1, 0, -0.2, 1.0},   // 0.6 D + W = 0.4 stays below D
      {-1, 0, 0, -0.6},    // uplifting dead load: 0.6 D
      {-1, 0, 0.5, -0.1},  // 0.6 D + W = -0.1 beats D + W = -0.5
  };
  for (const Case& c : cases) EXPECT_NEAR(Lastkombinationen(c.d, c.s, c.w), c.expected, 1e-12) << c.d << c.s << c.w;
}

TEST(LastkombinationenUSA, IceSet) {
  // The arguments are dead load, snow, wind and ice, and ice enters with 0.7: 1 + 0.7 + 1 = 2.7.
  EXPECT_NEAR(LastkombinationenEis(1, 1, 0, 1), 2.7, 1e-12);    // D + 0.7 Di + S
  EXPECT_NEAR(LastkombinationenEis(1, -1, 0, 1), 1.7, 1e-12);   // D + 0.7 Di (S enters unclipped in #3)
  EXPECT_NEAR(LastkombinationenEis(1, 0, 2, 0.5), 3.0, 1e-12);  // D + W
  EXPECT_NEAR(LastkombinationenEis(-1, 0, 5, 1), 4.0, 1e-12);   // D + W = 4 (0.6 D + 0.7 Di has no wind)
  EXPECT_NEAR(LastkombinationenEis(-1, 0, 0, 1), 0.1, 1e-12);   // 0.6 D + 0.7 Di
}

TEST(LastkombinationenUSA, ZoneLoads) {
  // No ice up to 1e-12: D + S = 2; any larger ice switches to the ice set.
  EXPECT_EQ(LastUSASenkrecht(1, 1, 0, 0, 0.0), 2.0);
  // The arguments are dead load, snow, wind, pitch in degrees and ice. The threshold applies to
  // the amount of ice, so rounding noise of either sign does not change the set of combinations.
  EXPECT_EQ(LastUSASenkrecht(1, 1, 0, 0, 1e-13), 2.0);
  EXPECT_EQ(LastUSASenkrecht(1, 1, 0, 0, -1e-12), 2.0);
  // An ice load of 1e-11 adds 0.7e-11 to the sum of 2. That is far above the spacing of doubles
  // there, about 4.4e-16, so the strict comparison holds.
  EXPECT_GT(LastUSASenkrecht(1, 1, 0, 0, 1e-11), 2.0);
  EXPECT_NEAR(LastUSASenkrecht(1, 1, 0, 0, 1), 2.7, 1e-12);
  // cos 60 = 0.5: D = 0.5, S = 0.5, W = 1 unsplit: D + 0.75 (W + S) = 1.625.
  EXPECT_NEAR(LastUSASenkrecht(1, 1, 1, 60, 0), 1.625, 1e-12);
  // Parallel: sin 30 = 0.5, the wind is dropped: D + S = 1.0.
  EXPECT_NEAR(LastUSAParallel(1, 1, 5, 30, 0), 1.0, 1e-12);
  EXPECT_NEAR(LastUSAParallel(1, 1, 5, 30, 1), 1.35, 1e-12);  // 0.5 + 0.35 + 0.5
  // Suction: cos a G + W, sin a G; snow and ice unused.
  EXPECT_NEAR(SogUSASenkrecht(2, 9, -1, 60, 9), 0.0, 1e-12);
  // Parallel to the roof neither wind, snow nor ice counts: 2 sin 30 = 1.0, although 9 is passed
  // for both snow and ice.
  EXPECT_NEAR(SogUSAParallel(2, 9, -1, 30, 9), 1.0, 1e-12);
}

// The pressure grows with the square of the speed, which gives the value for 30 m/s used further
// down: 1.01131 * (30 / 40)^2 = 0.56886.
TEST(GeschwindigkeitsdruckUSA, FromMilesPerHour) {
  // 40 m/s = 90.9 mph; 0.00256 * 90.9^2 = 21.157 psf; * 0.0478 = 1.01131 kN/m2.
  EXPECT_NEAR(GeschwindigkeitsdruckUSA(40), 1.0113058, 1e-6);
}

// ---- Zone lengths and layouts -----------------------------------------------------------

TEST(ZoneDimensionsUSA, MinimumFirstThenTheFloor) {
  // 0.4 h = 2400 lies below both lengths; the floor lifts e and e90 to 9000, the
  // hip end face keeps 2400.
  TDachGeometrie g = Building(2, 12000, 8000, 6000, 20);
  // The last flag switches the floor of 9000 on. As the floor comes after the minimum, e90 = 9000
  // may exceed Ly = 8000.
  ZoneDimensions m = ZoneDimensionsUSA(g, false, true);
  EXPECT_EQ(m.Lx, 12000);
  EXPECT_EQ(m.Ly, 8000);
  EXPECT_EQ(m.e, 9000);
  EXPECT_EQ(m.e90, 9000);
  m = ZoneDimensionsUSA(g, false, false);
  EXPECT_EQ(m.e, 2400);
  EXPECT_EQ(m.e90, 2400);
  // h 40000: 0.4 h = 16000, e = Lx = 12400, e90 = Ly = 10600.
  g = Building(0, 12400, 10000, 40000, 20);
  g.UeberhangTraufe = 400;
  g.UeberhangFirst = 200;
  // The middle flag selects how Ly is formed. When set, the eaves and ridge overhangs are added
  // once each: 10000 + 400 + 200 = 10600.
  m = ZoneDimensionsUSA(g, true, true);
  EXPECT_EQ(m.e, 12400);
  EXPECT_EQ(m.e90, 10600);
  // Without the flag the eaves overhang counts on both sides and the ridge overhang is left out:
  // 10000 + 2 * 400 = 10800.
  EXPECT_EQ(ZoneDimensionsUSA(g, false, true).Ly, 10800);  // two eaves overhangs
}

// Lx 12400, Ly 10600, e 12400, e90 10600: e/10 = 1240, e90/10 = 1060.
const ZoneDimensions kUnequal{12400, 10600, 12400, 10600};

TEST(ZoneLayoutUSA, MonoPitchWithUnequalLengths) {
  // Unequal e and e90 keep the two insets apart: 6200 - 1060 = 5140 and 5300 - 1240 = 4060 for V1,
  // 6200 - 1240 = 4960 and 5300 - 1060 = 4240 for the corner patches. These layouts use tenths
  // where the European ones also use quarters.
  TBereichList out;
  const auto outlines = MonoPitchOutlinesUSA(kUnequal);
  // Each outline needs its own set of values. Default values are enough, since the test looks at
  // names and plan corners.
  AppendZoneRecords(out, outlines, std::vector<ZoneValues>(outlines.size()), Building(0, 12400, 10600, 6000, 10),
                    CornerHeight::Plan);
  ExpectPatches(out, {
                         {"V1", {{-5140, -4060}, {-5140, 4060}, {5140, 4060}, {5140, -4060}}},
                         {"V2", {{-4960, -5300}, {-4960, -4060}, {4960, -4060}, {4960, -5300}}},
                         {"V3", {{4960, -5300}, {5140, -4240}, {6200, -4240}, {6200, -5300}}},
                         {"V4", {{5140, -4240}, {5140, 4240}, {6200, 4240}, {6200, -4240}}},
                         {"V5", {{4960, 4060}, {4960, 5300}, {6200, 5300}, {6200, 4240}}},
                         {"V6", {{-4960, 4060}, {-4960, 5300}, {4960, 5300}, {4960, 4060}}},
                         {"V3", {{-6200, -5300}, {-6200, -4240}, {-5140, -4240}, {-4960, -5300}}},
                         {"V4", {{-6200, -4240}, {-6200, 4240}, {-5140, 4240}, {-5140, -4240}}},
                         {"V5", {{-6200, 4240}, {-6200, 5300}, {-4960, 5300}, {-4960, 4060}}},
                     });
}

TEST(ZoneLayoutUSA, TroughAndDuopitchWithUnequalLengths) {
  // Both forms describe one half of the roof: the trough from the valley at Y = 0 to 5300, the
  // duopitch from the eaves at -5300 to the ridge at 0.
  TBereichList trough, duo;
  auto outlines = TroughOutlinesUSA(kUnequal);
  // An empty geometry will do, because the corners come from the outlines and are compared in
  // plan.
  AppendZoneRecords(trough, outlines, std::vector<ZoneValues>(outlines.size()), TDachGeometrie{}, CornerHeight::Plan);
  ExpectPatches(trough, {
                            {"V1", {{-5140, 0}, {-5140, 4060}, {5140, 4060}, {5140, 0}}},
                            {"V4", {{5140, 0}, {5140, 4240}, {6200, 4240}, {6200, 0}}},
                            {"V3", {{4960, 4060}, {4960, 5300}, {6200, 5300}, {6200, 4240}}},
                            {"V2", {{-4960, 4060}, {-4960, 5300}, {4960, 5300}, {4960, 4060}}},
                            {"V4", {{-6200, 0}, {-6200, 4240}, {-5140, 4240}, {-5140, 0}}},
                            {"V3", {{-6200, 4240}, {-6200, 5300}, {-4960, 5300}, {-4960, 4060}}},
                        });
  outlines = DuopitchOutlinesUSA(kUnequal);
  AppendZoneRecords(duo, outlines, std::vector<ZoneValues>(outlines.size()), TDachGeometrie{}, CornerHeight::Plan);
  ExpectPatches(duo, {
                         {"V1", {{-5140, -4060}, {5140, -4060}, {5140, 0}, {-5140, 0}}},
                         {"V4", {{-6200, -4240}, {-5140, -4240}, {-5140, 0}, {-6200, 0}}},
                         {"V4", {{5140, -4240}, {6200, -4240}, {6200, 0}, {5140, 0}}},
                         {"V3", {{-6200, -5300}, {-4960, -5300}, {-4960, -4060}, {-6200, -4240}}},
                         {"V2", {{-4960, -5300}, {4960, -5300}, {4960, -4060}, {-4960, -4060}}},
                         {"V3", {{4960, -5300}, {6200, -5300}, {6200, -4240}, {5140, -4240}}},
                     });
}

// ---- Builders --------------------------------------------------------------------------

// Category C, 40 m/s, module 1650, G 0.15, S 0.8 kN/m2, no ice, level 2.
void Satteldach(const TDachGeometrie& g, TBereichList& out, double eis = 0.0) {
  // Category and level are both 2 here but stand in different places: terrain first, importance
  // near the end. Leaving eis at 0.0 selects the combinations without ice.
  CreateBereicheSatteldachUSA(g, out, 2, 40, 300, 1650, 0.15, 0.8, eis, 2, false);
}

TEST(CreateBereicheSatteldachUSA, WorkedExample) {
  // h 8000 mm: Kz(C, 8.0 m) = 0.98; q = 1.01131; I = 1.0; 20 deg: class 1 +0.58 / -1.00,
  // class 2 +0.58 / -1.68, class 3 +0.58 / -2.53.
  // Class 3 suction: p = 1.01131 * -2.53 * 0.98 = -2.50743, WindSog = p / 2 * 1.65 = -2.06863.
  // Class 1 pressure: WindDruck = 1.01131 * 0.58 * 0.98 / 2 * 1.65 = 0.47423.
  // G' = 0.12375, S' = 0.66: D = 0.11629, S = 0.62020 (cos 20); combination 6:
  // D + 0.75 W + 0.75 S = 0.11629 + 0.35567 + 0.46515 = 0.93711.
  TBereichList out;
  // The builder takes the height in mm and the table is read in m: 8000 mm becomes 8.0 m, which
  // falls in the band from 7.6 to below 9.1 m.
  Satteldach(Building(2, 12000, 8000, 8000, 20), out);
  ASSERT_EQ(out.Count(), 6);
  const TBereich& v1 = out.GetItem(0);
  const TBereich& v3 = out.GetItem(3);
  ASSERT_EQ(v1.Name, "V1");
  ASSERT_EQ(v3.Name, "V3");
  EXPECT_NEAR(v1.WindDruck, 0.4742316, 1e-6);
  // Class 1 suction: 1.01131 * -1.00 * 0.98 / 2 * 1.65 = -0.81764.
  EXPECT_NEAR(v1.WindSog, -0.8176407, 1e-6);
  EXPECT_NEAR(v1.DruckD, 0.9371085, 1e-6);
  EXPECT_NEAR(v1.SchubD, 0.2680583, 1e-6);  // sin 20: D + S = 0.04232 + 0.22573
  EXPECT_NEAR(v1.SogD, -0.7013538, 1e-6);   // 0.11629 - 0.81764
  EXPECT_NEAR(v1.SogSchubD, 0.0423250, 1e-6);
  EXPECT_NEAR(v3.WindSog, -2.0686310, 1e-6);
  // The pressure coefficient is 0.58 in all three classes at this pitch, so V3 has the same
  // WindDruck as V1 and differs in suction.
  EXPECT_NEAR(v3.WindDruck, 0.4742316, 1e-6);
  // Dead load and wind are added without factors: 0.11629 - 2.06863 = -1.95234.
  EXPECT_NEAR(v3.SogD, -1.9523441, 1e-6);
  for (int i = 0; i < out.Count(); ++i) {
    const TBereich& b = out.GetItem(i);
    // Records from the US builder leave both Cpe fields at 0 and hold the same sums as design and
    // characteristic values. Code that reads CpeMin or CpeMax gets no coefficient from them.
    EXPECT_EQ(b.CpeMin, 0.0);
    EXPECT_EQ(b.CpeMax, 0.0);
    EXPECT_EQ(b.DruckK, b.DruckD);
    EXPECT_EQ(b.SchubK, b.SchubD);
    EXPECT_EQ(b.SogK, b.SogD);
    EXPECT_EQ(b.SogSchubK, b.SogSchubD);
  }
  ExpectSameValuesPerName(out);
}

TEST(CreateBereicheSatteldachUSA, IceSwitchesToTheIceCombinations) {
  // Ice 0.5 kN/m2: Di = 0.4125 cos 20 = 0.38762. Class 2 (V2) pressure case,
  // combination 3: D + 0.7 Di + S = 0.11629 + 0.27133 + 0.62020 = 1.00782.
  // Parallel: sin 20 * (0.12375 + 0.7 * 0.4125 + 0.66) = 0.36682.
  TBereichList out;
  Satteldach(Building(2, 12000, 8000, 8000, 20), out, 0.5);
  const TBereich& v2 = out.GetItem(4);
  ASSERT_EQ(v2.Name, "V2");
  // The ice case exceeds the 0.93711 that decides without ice, although combination 3 contains no
  // wind.
  EXPECT_NEAR(v2.DruckD, 1.0078203, 1e-6);
  EXPECT_NEAR(v2.SchubK, 0.3668166, 1e-6);
  // Ice leaves the wind load alone: 1.01131 * -1.68 * 0.98 / 2 * 1.65 = -1.37364.
  EXPECT_NEAR(v2.WindSog, -1.3736364, 1e-6);  // class 2 suction -1.68
}

TEST(CreateBereicheSatteldachUSA, FloorMakesNineHundredMillimetreStrips) {
  // h 6000: e = e90 = 9000, every strip 900 mm; the patches tile the face.
  TBereichList out;
  // Without the floor, e would be 0.4 * 6000 = 2400 and the strips 240 mm wide. With it they start
  // at 6000 - 900 = 5100 and 4000 - 900 = 3100.
  Satteldach(Building(2, 12000, 8000, 6000, 20), out);
  ExpectPatches(out, {
                         {"V1", {{-5100, -3100}, {5100, -3100}, {5100, 0}, {-5100, 0}}},
                         {"V4", {{-6000, -3100}, {-5100, -3100}, {-5100, 0}, {-6000, 0}}},
                         {"V4", {{5100, -3100}, {6000, -3100}, {6000, 0}, {5100, 0}}},
                         {"V3", {{-6000, -4000}, {-5100, -4000}, {-5100, -3100}, {-6000, -3100}}},
                         {"V2", {{-5100, -4000}, {5100, -4000}, {5100, -3100}, {-5100, -3100}}},
                         {"V3", {{5100, -4000}, {6000, -4000}, {6000, -3100}, {5100, -3100}}},
                     });
  // Z = 6000 - |Y| tan 20 deg.
  EXPECT_DOUBLE_EQ(out.GetItem(0).PunktList->GetItem(2).Z, 6000);
  // Corner 0 of V2 lies on the eaves at Y = -4000, the lowest line of the face.
  EXPECT_NEAR(out.GetItem(4).PunktList->GetItem(0).Z, 6000 - 4000 * 0.36397023, 1e-3);
}

TEST(CreateBereicheWalmdachUSA, PatchesAndZoneClasses) {
  // h 6000, 30 / 45 deg: e = e90 = 9000, d = 2309.4, a1 = 900, a2 = Round(max(2250,
  // 4500)) = 4500, a3 = 4500, a4 = 4500, a5 = 2250, a6 = 1500, R = Round(0.57735 *
  // 3550) = Round(2049.59) = 2050.
  TBereichList out;
  // Category 1, level 3 and 30 m/s differ from the duopitch tests, so height value, importance
  // factor and speed take part with other numbers.
  CreateBereicheWalmdachUSA(Building(3, 12000, 8000, 6000, 30, 45), out, 1, 30, 0, 1700, 0.12, 0.5, 0, 3, false);
  // With e = e90 the ridge end 6000 - a1 and the edge of the verge strip 6000 - e90/10 are both
  // 5100. V5 therefore lists (5100, 0) twice and keeps its six corners, as in the layout with
  // unequal lengths.
  ExpectPatches(
      out, {
               {"V1", {{-1500, -3100}, {-1500, -450}, {1500, -450}, {1500, -3100}}},
               {"V2", {{-1500, -4000}, {-1500, -3100}, {1500, -3100}, {1500, -4000}}},
               {"V3", {{1500, -4000}, {1500, -3100}, {5100, -3100}, {5100, -1750}, {6000, -1750}, {6000, -4000}}},
               {"V4", {{5100, -1750}, {5100, 0}, {6000, 0}, {6000, -1750}}},
               {"V5", {{1500, -3100}, {1500, -450}, {3950, -450}, {5100, 0}, {5100, 0}, {5100, -3100}}},
               {"V6", {{-3950, -450}, {-5100, 0}, {5100, 0}, {3950, -450}}},
               {"V5", {{-5100, -3100}, {-5100, 0}, {-5100, 0}, {-3950, -450}, {-1500, -450}, {-1500, -3100}}},
               {"V3", {{-6000, -4000}, {-6000, -1750}, {-5100, -1750}, {-5100, -3100}, {-1500, -3100}, {-1500, -4000}}},
               {"V4", {{-6000, -1750}, {-6000, 0}, {-5100, 0}, {-5100, -1750}}},
           });
  // 30 deg > 27: one suction value per class: 1 -1.00, 2 -1.17, 3 -1.17; pressure 0.92.
  // Category B, 6.0 m: Kz 0.70; level 3: I = 1.15; q(30) = 0.56886.
  // V1 suction: 0.568860 * -1.0 * 0.7 * 1.15 / 2 * 1.7 = -0.389242.
  EXPECT_NEAR(out.GetItem(0).WindSog, -0.3892421, 1e-6);
  // Class 2 differs from V1 by the coefficient alone: -0.389242 * 1.17 = -0.455413.
  const double klasse2 = out.GetItem(1).WindSog;           // V2
  EXPECT_NEAR(klasse2, -0.4554133, 1e-6);                  // * 1.17
  // Above 27 deg, classes 2 and 3 share -1.17, so this pitch cannot tell them apart. The hip end
  // test at 20 deg does, where they are -1.68 and -2.53.
  EXPECT_EQ(out.GetItem(2).WindSog, klasse2);              // V3, class 3, same coefficient above 27 deg
  EXPECT_EQ(out.GetItem(5).WindSog, klasse2);              // V6, class 2
  EXPECT_NEAR(out.GetItem(0).WindDruck, 0.3581027, 1e-6);  // * 0.92
}

TEST(CreateBereicheWalmflaecheUSA, NoFloorAndV6IsACorner) {
  // h 6000, 20 / 45 deg: e = e90 = min(2400, ...) = 2400 (no floor), strips 240 mm;
  // d = 4000 tan 20 / tan 45 = 1455.9, a1 = 240, a2 = Round(max(600, 1200)) = 1200,
  // a3 = a4 = 1456, a5 = Round(max(600, 240)) = 600, a6 = 6000 - 1456 = 4544,
  // R = Round(0.36397 * (4000 - 120)) = Round(1412.2) = 1412.
  TBereichList out;
  // A pitch below 27 deg gives each class its own suction, which makes the class of every patch
  // visible in WindSog.
  CreateBereicheWalmflaecheUSA(Building(4, 12000, 8000, 6000, 20, 45), out, 2, 40, 0, 1650, 0.15, 0.8, 0, 2, false);
  // The corners follow from the small strips: 6000 - 240 = 5760, 4000 - 240 = 3760, a1/2 = 120,
  // 6000 - R = 4588, 4000 - a5 = 3400, and a6 = 4544 ends the side patches.
  ExpectPatches(
      out, {
               {"V6", {{-120, -4588}, {0, -5760}, {120, -4588}, {120, 4588}, {0, 4588}, {-120, 4588}}},
               {"V5",
                {{-3760, -5760},
                 {3760, -5760},
                 {3760, -4544},
                 {120, -4544},
                 {120, -4588},
                 {0, -5760},
                 {-120, -4588},
                 {-120, -4544},
                 {-3760, -4544}}},
               {"V3", {{-4000, -6000}, {-3400, -6000}, {-3400, -5760}, {-3760, -5760}, {-3760, -4544}, {-4000, -4544}}},
               {"V3", {{3400, -6000}, {4000, -6000}, {4000, -4544}, {3760, -4544}, {3760, -5760}, {3400, -5760}}},
               {"V4", {{-3400, -6000}, {3400, -6000}, {3400, -5760}, {-3400, -5760}}},
           });
  // V6 takes the class 3 suction here (-2.53 at 20 deg), V4 class 2 (-1.68). Kz(C, 6.0 m) = 0.90:
  // 1.0113058 * -2.53 * 0.90 / 2 * 1.65 = -1.8997632.
  EXPECT_NEAR(out.GetItem(0).WindSog, -1.8997632, 1e-6);
  // V6 equals V3, a class 3 patch. On the main hip face V6 counts as class 2 instead, so the class
  // depends on the face as well as on the zone name.
  EXPECT_EQ(out.GetItem(0).WindSog, out.GetItem(2).WindSog);
  // In the quotient, pressure, height value, importance and module cancel, which leaves the ratio
  // of the two coefficients.
  EXPECT_NEAR(out.GetItem(4).WindSog / out.GetItem(0).WindSog, 1.68 / 2.53, 1e-12);
  // The hip end is given in plan, as for the European builder, so Z stays 0 at each corner.
  for (int i = 0; i < out.Count(); ++i) {
    const TPunktList& p = *out.GetItem(i).PunktList;
    for (int c = 0; c < p.Count(); ++c) EXPECT_EQ(p.GetItem(c).Z, 0.0);
  }
}

TEST(CreateBereichePultdachUSA, ClassesAndHeights) {
  // Category D at 17.99 m: Kz 1.31; level 1 in a hurricane region: I = 0.77;
  // 30 m/s: q = 0.56886; 10 deg: class 3 suction -2.62.
  // V3: p = 0.56886 * -2.62 * 1.31 * 0.77 = -1.50338, WindSog = -1.27787 (module 1700).
  TBereichList out;
  // 17990 mm is just below the 18 m at which the table ends. The final true marks a hurricane
  // region and lowers the factor at level 1 from 0.87 to 0.77.
  CreateBereichePultdachUSA(Building(0, 12000, 8000, 17990, 10), out, 3, 30, 0, 1700, 0.12, 0.5, 0, 1, true);
  ASSERT_EQ(out.Count(), 9);
  const char* names[] = {"V1", "V2", "V3", "V4", "V5", "V6", "V3", "V4", "V5"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(out.GetItem(i).Name, names[i]);
  EXPECT_NEAR(out.GetItem(2).WindSog, -1.2778717, 1e-6);
  // Pressure with coefficient 0.49: 0.56886 * 0.49 * 1.31 * 0.77 / 2 * 1.7 = 0.23899.
  EXPECT_NEAR(out.GetItem(2).WindDruck, 0.2389913, 1e-6);
  // D + 0.75 W + 0.75 S at 10 deg: 0.10045 + 0.17924 + 0.31391 = 0.59360.
  EXPECT_NEAR(out.GetItem(2).DruckD, 0.5936013, 1e-6);
  EXPECT_NEAR(out.GetItem(2).SogD, -1.1774213, 1e-6);
  // Z = 17990 - |Y - 4000| tan 10 deg: the eaves edge 17990 - 8000 * 0.176327.
  EXPECT_NEAR(out.GetItem(1).PunktList->GetItem(0).Z, 17990 - 8000 * 0.17632698, 1e-3);
  ExpectSameValuesPerName(out);
}

TEST(CreateBereicheTrogdachUSA, SixPatches) {
  TBereichList out;
  CreateBereicheTrogdachUSA(Building(1, 12000, 8000, 6000, 15), out, 2, 40, 0, 1650, 0.15, 0.8, 0, 2, false);
  ASSERT_EQ(out.Count(), 6);
  // The trough lists the patches at +X, then V2, then those at -X. The duopitch has both V4
  // patches right after V1, so an index from one form does not carry over to the other.
  const char* names[] = {"V1", "V4", "V3", "V2", "V4", "V3"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out.GetItem(i).Name, names[i]);
  // The eaves at Y = 4000 is the high edge; the valley at Y = 0.
  EXPECT_DOUBLE_EQ(out.GetItem(3).PunktList->GetItem(1).Z, 6000);
}

// ---- Refused requests ------------------------------------------------------------------

TEST(BereichsCreateUSA, RequestsOutsideTheTablesAreRefused) {
  // Several expected texts contain decimal commas, such as "31,00°", so the German locale has to
  // be in place before the first request.
  const platform::LocaleSettings previous = platform::SetCurrentLocale(platform::GermanLocale());
  struct Case {
    const char* what;
    // Serves twice: as index into the table of builders and as the roof type handed to Building, 0
    // for the mono-pitch up to 4 for the hip end face.
    int dachtyp;
    double hoehe, trauf, giebel;
    std::uint8_t kategorie, level;
    const char* message;
  };
  // Each row breaks a single limit and keeps the rest valid, so the message does not depend on the
  // order in which a builder makes its checks.
  const Case cases[] = {
      {"category 4", 2, 6000, 20, 0, 4, 2,
       "Die Geländekategorie 4 ist für die US-Windlasten nicht vorgesehen; zulässig sind 1 (B), 2 (C) und 3 (D)."},
      {"category 5", 2, 6000, 20, 0, 5, 2,
       "Die Geländekategorie 5 ist für die US-Windlasten nicht vorgesehen; zulässig sind 1 (B), 2 (C) und 3 (D)."},
      {"height 18 m", 2, 18000, 20, 0, 2, 2,
       "Für eine Gebäudehöhe von 18,00 m ist kein Höhenbeiwert Kz festgelegt; zulässig sind 0 m bis unter 18 m."},
      {"mono-pitch 31 deg", 0, 6000, 31, 0, 2, 2,
       "Für ein Pultdach mit 31,00° Neigung sind keine US-Druckbeiwerte festgelegt (höchstens 30°)."},
      {"duopitch 45.5 deg", 2, 6000, 45.5, 0, 2, 2,
       "Für ein Satteldach mit 45,50° Neigung sind keine US-Druckbeiwerte festgelegt (höchstens 45°)."},
      {"hip end face 50 deg", 4, 6000, 50, 30, 2, 2,
       "Für eine Walmfläche mit 50,00° Neigung sind keine US-Druckbeiwerte festgelegt (höchstens 45°)."},
      {"importance 0", 1, 6000, 20, 0, 2, 0, "Die Bedeutungskategorie 0 ist nicht zulässig; zulässig sind 1 bis 4."},
      {"importance 5", 3, 6000, 20, 30, 2, 5, "Die Bedeutungskategorie 5 ist nicht zulässig; zulässig sind 1 bis 4."},
      {"hip end pitch 0", 3, 6000, 20, 0, 2, 2, "Die Neigung der Walmfläche (Giebelwinkel) muss größer als 0° sein."},
  };
  using Builder = void (*)(const TDachGeometrie&, TBereichList&, std::uint8_t, double, double, double, double, double,
                           double, std::uint8_t, bool);
  // The order must match the roof types 0 to 4, or a row would run the builder of another form.
  const Builder builders[] = {CreateBereichePultdachUSA, CreateBereicheTrogdachUSA, CreateBereicheSatteldachUSA,
                              CreateBereicheWalmdachUSA, CreateBereicheWalmflaecheUSA};
  for (const Case& c : cases) {
    TBereichList out;
    try {
      builders[c.dachtyp](Building(c.dachtyp, 12000, 8000, c.hoehe, c.trauf, c.giebel), out, c.kategorie, 40, 0, 1650,
                          0.15, 0.8, 0, c.level, false);
      ADD_FAILURE() << c.what << ": nothing raised";
    } catch (const EZoneInputError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.what;
    }
    // The list is new for each row, so a count of 0 shows that the refusal left no patch behind.
    EXPECT_EQ(out.Count(), 0) << c.what;
  }
  // The boundaries themselves are inside: 17.99 m, 30 deg mono-pitch, 45 deg duopitch.
  TBereichList out;
  EXPECT_NO_THROW(
      CreateBereichePultdachUSA(Building(0, 12000, 8000, 17990, 30), out, 3, 40, 0, 1650, 0.15, 0.8, 0, 4, false));
  // Also covers the lowest height: 0 mm is accepted and takes the first height band.
  EXPECT_NO_THROW(
      CreateBereicheSatteldachUSA(Building(2, 12000, 8000, 0, 45), out, 1, 40, 0, 1650, 0.15, 0.8, 0, 1, false));
  // Nine mono-pitch patches plus six of the duopitch, appended to the same list.
  EXPECT_EQ(out.Count(), 15);
  platform::SetCurrentLocale(previous);
}

}  // namespace
}  // namespace statics
