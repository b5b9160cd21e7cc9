/*
 * Checks the range builder through its free functions: the dead load per area, the copying of
 * inputs into the roof geometry, and BuildRanges as a whole. The expected figures come from the
 * shared roof form examples, which pair one input record with its ranges, loads and one corner
 * height. The other tests change single fields of such an input to reach the refusals and the
 * unknown roof forms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "siteloads/SiteLoadsRanges.h"
#include "siteloads/tests/RoofFormExamples.h"

namespace siteloads {
namespace {

using statics::TBereich;
using statics::TBereichList;
using testing::AllRoofFormExamples;
using testing::RoofFormExample;

TEST(DeadLoadPerArea, ModuleWeightOverModuleArea) {
  // The weight is divided by 100 and the sides are turned from millimetres into metres before the
  // division.
  EXPECT_DOUBLE_EQ(DeadLoadPerArea(17, 1700, 1000), 0.1);         // 0.17 / 1.7
  EXPECT_NEAR(DeadLoadPerArea(19.602, 1650, 990), 0.12, 1e-15);   // 0.19602 / 1.6335
  EXPECT_NEAR(DeadLoadPerArea(22, 1000, 1000), 0.22, 1e-15);      // one square metre
  EXPECT_EQ(DeadLoadPerArea(0, 1700, 1000), 0.0);
}

TEST(DeadLoadPerArea, ModuleWithoutAreaIsRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Two negative sides give a positive area of 1.7, so a check of the product alone would accept
  // them. NaN fails every ordered comparison, so a plain "<= 0" test would let it pass.
  const double sizes[][2] = {{0, 1000}, {1700, 0}, {-1700, 1000}, {1700, -1000}, {-1700, -1000}, {nan, 1000}};
  for (const auto& s : sizes) {
    try {
      DeadLoadPerArea(17, s[0], s[1]);
      // A non-fatal failure, so the remaining sizes are still tried.
      ADD_FAILURE() << s[0] << " x " << s[1] << ": accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Die Modullänge und die Modulbreite müssen größer als 0 mm sein.");
    }
  }
}

// Every roof form through its builder: the worked examples in full.
TEST(BuildRanges, WorkedExampleOfEveryRoofForm) {
  for (const RoofFormExample& ex : AllRoofFormExamples()) {
    SCOPED_TRACE(ex.what);
    TBereichList ranges;
    BuildRanges(ex.input, ranges);
    // Fatal on purpose: the loop below indexes the expected ranges by the built count and would
    // run past their end if the counts differed.
    ASSERT_EQ(ranges.Count(), static_cast<int>(ex.ranges.size()));
    for (int i = 0; i < ranges.Count(); ++i) {
      const TBereich& r = ranges.GetItem(i);
      const testing::ExampleRange& e = ex.ranges[static_cast<std::size_t>(i)];
      SCOPED_TRACE("range " + std::to_string(i) + " " + e.name);
      EXPECT_EQ(r.Name, e.name);
      EXPECT_NEAR(r.CpeMin, e.cpeMin, 1e-12);
      EXPECT_NEAR(r.CpeMax, e.cpeMax, 1e-12);
      ASSERT_EQ(r.PunktList->Count(), static_cast<int>(e.corners.size()));
      for (int k = 0; k < r.PunktList->Count(); ++k) {
        EXPECT_NEAR(r.PunktList->GetItem(k).X, e.corners[static_cast<std::size_t>(k)].first, 1e-9) << k;
        EXPECT_NEAR(r.PunktList->GetItem(k).Y, e.corners[static_cast<std::size_t>(k)].second, 1e-9) << k;
      }
    }
    const testing::ExampleLoads& l = ex.loads;
    // Loads are compared for one range per form, the one the example picks by its index.
    const TBereich& r = ranges.GetItem(l.range);
    EXPECT_NEAR(r.WindDruck, l.windDruck, 1e-9);
    EXPECT_NEAR(r.WindSog, l.windSog, 1e-9);
    EXPECT_NEAR(r.DruckD, l.druckD, 1e-9);
    EXPECT_NEAR(r.SchubD, l.schubD, 1e-9);
    EXPECT_NEAR(r.SogD, l.sogD, 1e-9);
    EXPECT_NEAR(r.SogSchubD, l.sogSchubD, 1e-9);
    EXPECT_NEAR(r.DruckK, l.druckK, 1e-9);
    EXPECT_NEAR(r.SchubK, l.schubK, 1e-9);
    EXPECT_NEAR(r.SogK, l.sogK, 1e-9);
    EXPECT_NEAR(r.SogSchubK, l.sogSchubK, 1e-9);
    // The height is checked at a single corner, with a wider tolerance than X and Y.
    EXPECT_NEAR(ranges.GetItem(ex.height.range).PunktList->GetItem(ex.height.corner).Z, ex.height.z, 1e-6);
  }
}

// The server counts its roof forms from 0; any other number builds nothing and
// is no error, not even with a module size that the builders would refuse.
TEST(BuildRanges, RoofFormsOutsideZeroToFourBuildNothing) {
  // Besides the neighbours of the valid numbers, the extremes of the 32-bit type catch a form
  // number that is narrowed or shifted before it is tested.
  for (int form : {5, 6, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
    TSiteLoadsInput in = testing::HippedExample().input;
    in.DachForm = form;
    TBereichList ranges;
    EXPECT_NO_THROW(BuildRanges(in, ranges)) << form;
    EXPECT_EQ(ranges.Count(), 0) << form;
    in.Modulbreite = 0;
    EXPECT_NO_THROW(BuildRanges(in, ranges)) << form;
    EXPECT_EQ(ranges.Count(), 0) << form;
  }
}

TEST(BuildRanges, ModuleWithoutAreaIsRefusedForEveryRoofForm) {
  for (const RoofFormExample& ex : AllRoofFormExamples()) {
    TSiteLoadsInput in = ex.input;
    in.Modullaenge = 0;
    TBereichList ranges;
    EXPECT_THROW(BuildRanges(in, ranges), std::invalid_argument) << ex.what;
    // The refusal has to come before the first range is added, so the caller's list stays empty.
    EXPECT_EQ(ranges.Count(), 0) << ex.what;
  }
}

TEST(RoofGeometry, InputsGoToTheirFields) {
  // The eight lengths and angles all differ, so two of them swapped on the way would show.
  TSiteLoadsInput in;
  in.DachForm = 4;
  in.Gebaeudehoehe = 1;
  in.Gebaeudebreite = 2;
  in.Gebaeudelaenge = 3;
  in.Dachwinkel = 4;
  in.Giebelwinkel = 5;
  in.UeberhangTraufe = 6;
  in.UeberhangOrt = 7;
  in.UeberhangFirst = 8;
  const statics::TDachGeometrie g = RoofGeometry(in);
  EXPECT_EQ(g.Dachtyp, 4);
  EXPECT_EQ(g.Gebaeudehoehe, 1);
  EXPECT_EQ(g.Gebaeudebreite, 2);
  EXPECT_EQ(g.Gebaeudelaenge, 3);
  // Dachwinkel arrives under another name, as the pitch at the eaves.
  EXPECT_EQ(g.Traufwinkel, 4);
  EXPECT_EQ(g.Giebelwinkel, 5);
  EXPECT_EQ(g.UeberhangTraufe, 6);
  EXPECT_EQ(g.UeberhangOrt, 7);
  EXPECT_EQ(g.UeberhangFirst, 8);
}

}  // namespace
}  // namespace siteloads
