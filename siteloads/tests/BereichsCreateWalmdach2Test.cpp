/*
 * Tests the builder for the hipped roof face in plan by calling it directly, without the server
 * and its range checks. The main yardstick is the builder of the hipped main face: for the same
 * inputs both must give the same loads and the same corners in X and Y, while heights and some
 * names differ. Further tests fix the corner counts, the case of a short face, the appending to a
 * filled list and the refusals. The helpers at the top keep the long argument list of the two
 * builders in one place each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "siteloads/BereichsCreateWalmdach2.h"
#include "statics/Lasten/BereichsCreate.h"
#include "statics/Lasten/ZoneErrors.h"

namespace siteloads {
namespace {

using statics::TBereich;
using statics::TBereichList;
using statics::TDachGeometrie;
using statics::TPunktList;

// Lengths in mm and pitches in degrees. The overhangs are left as TDachGeometrie sets them; a test
// that needs them assigns them afterwards.
TDachGeometrie Hipped(double laenge, double breite, double hoehe, double trauf, double giebel) {
  TDachGeometrie g;
  g.Dachtyp = 4;
  g.Gebaeudelaenge = laenge;
  g.Gebaeudebreite = breite;
  g.Gebaeudehoehe = hoehe;
  g.Traufwinkel = trauf;
  g.Giebelwinkel = giebel;
  return g;
}

// The members stand in the order of the builder's arguments so that a case can be written as one
// brace list: {500, 0.5, 1.2, 1700, 0.1, 0.8, 0} is 500 m altitude, 0.5 kN/m2 pressure, factor
// 1.2, 1700 mm module length, 0.1 dead load, 0.8 snow and no exceptional load.
struct Site {
  double gelaendehoehe, q, topo, modullaenge, g, schnee, aussergew;
};

void BuildInPlan(const TDachGeometrie& g, const Site& s, TBereichList& out) {
  CreateBereicheWalmdach2(g, out, s.gelaendehoehe, s.q, s.topo, s.modullaenge, s.g, s.schnee, s.aussergew);
}

// Takes the same Site as BuildInPlan, so the two results differ by the builder and the roof form
// number alone.
void BuildHippedMainFace(const TDachGeometrie& g, const Site& s, TBereichList& out) {
  statics::CreateBereicheWalmdach(g, out, s.gelaendehoehe, s.q, s.topo, s.modullaenge, s.g, s.schnee, s.aussergew);
}

// The face in plan against the hipped main face of the same inputs: the same
// corners in X and Y, the same twelve values, Z = 0 and the three far-end
// ranges renamed.
TEST(CreateBereicheWalmdach2, HippedMainFaceInPlanWithItsOwnFarEndNames) {
  struct Case {
    const char* what;
    TDachGeometrie g;
    Site site;
  };
  // Three different overhangs, so that a mix-up between them would move corners and be noticed.
  TDachGeometrie overhangs = Hipped(14000, 9000, 6500, 35, 50);
  overhangs.UeberhangOrt = 400;
  overhangs.UeberhangTraufe = 350;
  overhangs.UeberhangFirst = 150;
  const Case cases[] = {
      {"worked example", Hipped(12000, 8000, 7000, 30, 45), {500, 0.5, 1.2, 1700, 0.1, 0.8, 0}},
      {"overhangs, pitches between grid rows", overhangs, {1100, 0.8, 1.0, 1650, 0.12, 2.1, 0.4}},
      {"short face", Hipped(6000, 8000, 7000, 30, 45), {200, 0.39, 1.0, 1000, 0.15, 0.65, 0}},
  };
  // The order is the order in the list, since the loop compares by index.
  const char* const expectedNames[] = {"V1", "V2", "V3", "V4", "V5", "V6", "V10", "V11", "V13"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBereichList plan, main;
    BuildInPlan(c.g, c.site, plan);
    // A copy, because the cases are const and the main face needs its own form number, 3 instead
    // of 4.
    TDachGeometrie mainGeometry = c.g;
    mainGeometry.Dachtyp = 3;
    BuildHippedMainFace(mainGeometry, c.site, main);
    // ASSERT and not EXPECT: the loop below reads nine items from both lists and must not run on a
    // shorter one.
    ASSERT_EQ(plan.Count(), 9);
    ASSERT_EQ(main.Count(), 9);
    for (int i = 0; i < 9; ++i) {
      const TBereich& p = plan.GetItem(i);
      const TBereich& m = main.GetItem(i);
      SCOPED_TRACE("range " + std::to_string(i));
      EXPECT_EQ(p.Name, expectedNames[i]);
      // Exact equality of doubles is meant here and below. A tolerance would let the two builders
      // drift apart by small amounts.
      EXPECT_EQ(p.CpeMin, m.CpeMin);
      EXPECT_EQ(p.CpeMax, m.CpeMax);
      EXPECT_EQ(p.WindDruck, m.WindDruck);
      EXPECT_EQ(p.WindSog, m.WindSog);
      EXPECT_EQ(p.DruckD, m.DruckD);
      EXPECT_EQ(p.SchubD, m.SchubD);
      EXPECT_EQ(p.SogD, m.SogD);
      EXPECT_EQ(p.SogSchubD, m.SogSchubD);
      EXPECT_EQ(p.DruckK, m.DruckK);
      EXPECT_EQ(p.SchubK, m.SchubK);
      EXPECT_EQ(p.SogK, m.SogK);
      EXPECT_EQ(p.SogSchubK, m.SogSchubK);
      // Guards the corner loop, which uses the count of one polygon to index both.
      ASSERT_EQ(p.PunktList->Count(), m.PunktList->Count());
      for (int k = 0; k < p.PunktList->Count(); ++k) {
        EXPECT_EQ(p.PunktList->GetItem(k).X, m.PunktList->GetItem(k).X);
        EXPECT_EQ(p.PunktList->GetItem(k).Y, m.PunktList->GetItem(k).Y);
        EXPECT_EQ(p.PunktList->GetItem(k).Z, 0.0);
        EXPECT_GT(m.PunktList->GetItem(k).Z, 0.0);  // the main face lifts every corner
      }
    }
  }
}

TEST(CreateBereicheWalmdach2, CornerCountsOfTheNineRanges) {
  TBereichList out;
  BuildInPlan(Hipped(12000, 8000, 7000, 30, 45), {500, 0.5, 1.0, 1700, 0.1, 0.8, 0}, out);
  // In list order V1, V2, V3, V4, V5, V6, V10, V11, V13: the six-cornered ones are V3, V5, V10 and
  // V11.
  const int corners[] = {4, 4, 6, 4, 6, 4, 6, 6, 4};
  ASSERT_EQ(out.Count(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(out.GetItem(i).PunktList->Count(), corners[i]) << out.GetItem(i).Name;
}

// Lr / 2 = 3000 is less than R(max(c, dW)) = 4000: m = 3000, a = 0. The middle
// ranges V1 and V2 shrink to no length at X = 0 and the end ranges start there.
TEST(CreateBereicheWalmdach2, ShortFaceLeavesTheMiddleRangesWithoutLength) {
  TBereichList out;
  BuildInPlan(Hipped(6000, 8000, 7000, 30, 45), {500, 0.5, 1.0, 1700, 0.1, 0.8, 0}, out);
  ASSERT_EQ(out.Count(), 9);
  // Indexes 0 and 1 are V1 and V2. They stay in the list although they have no length, so the
  // indexes of the later ranges do not shift.
  for (int i : {0, 1}) {
    const TPunktList& p = *out.GetItem(i).PunktList;
    for (int k = 0; k < p.Count(); ++k) EXPECT_EQ(p.GetItem(k).X, 0.0) << out.GetItem(i).Name;
  }
  // V5 (+X) begins with (a, y1) = (0, -4000 + eL/10), eL = min(6000, 14000);
  // V11 (-X) ends with (-a, -Br/2).
  EXPECT_EQ(out.GetItem(4).PunktList->GetItem(0).X, 0.0);
  // Half the depth of 8000 is 4000, and a tenth of eL = 6000 is 600, hence -4000 + 600 = -3400.
  EXPECT_EQ(out.GetItem(4).PunktList->GetItem(0).Y, -3400.0);
  EXPECT_EQ(out.GetItem(7).PunktList->GetItem(5).X, 0.0);
  EXPECT_EQ(out.GetItem(7).PunktList->GetItem(5).Y, -4000.0);
}

// One range put in beforehand moves the nine new ones to indexes 1 to 9, which would fail if the
// builder cleared the list.
TEST(CreateBereicheWalmdach2, AppendsAfterRangesAlreadyInTheList) {
  TBereichList out;
  out.Add().Name = "kept";
  BuildInPlan(Hipped(12000, 8000, 7000, 30, 45), {500, 0.5, 1.0, 1700, 0.1, 0.8, 0}, out);
  ASSERT_EQ(out.Count(), 10);
  EXPECT_EQ(out.GetItem(0).Name, "kept");
  EXPECT_EQ(out.GetItem(1).Name, "V1");
  EXPECT_EQ(out.GetItem(9).Name, "V13");
}

// Inputs outside what the tables and the hip geometry cover are refused before
// any range is appended.
TEST(CreateBereicheWalmdach2, RefusedInputsAppendNothing) {
  // The expected exception type is part of each case, because the builder refuses in two ways:
  // EZoneInputError with a text for the user, and EAssertionFailed for pitches the tables do not
  // cover.
  struct Case {
    const char* what;
    TDachGeometrie g;
    const char* meldung;  // the message of the refusal
    bool assertion;       // EAssertionFailed, else EZoneInputError
  };
  const Case cases[] = {
      {"hip end pitch 0", Hipped(12000, 8000, 7000, 30, 0),
       "Die Neigung der Walmfläche (Giebelwinkel) muss größer als 0° sein.", false},
      {"no roof depth", Hipped(12000, 0, 7000, 30, 45), "Die Dachbreite eines Walmdachs muss größer als 0 mm sein.",
       false},
      {"face pitch above the tables", Hipped(12000, 8000, 7000, 80, 45), "Assertion fehlgeschlagen", true},
      {"face pitch below the tables", Hipped(12000, 8000, 7000, 4, 45), "Assertion fehlgeschlagen", true},
      {"hip end pitch above the tables", Hipped(12000, 8000, 7000, 30, 76), "Assertion fehlgeschlagen", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBereichList out;
    // The entry shows that a refusal neither appends to the list nor empties it.
    out.Add().Name = "kept";
    try {
      BuildInPlan(c.g, {500, 0.5, 1.0, 1700, 0.1, 0.8, 0}, out);
      // ADD_FAILURE records the failure without leaving the test, so the list is still examined
      // below.
      ADD_FAILURE() << "nothing raised";
    } catch (const statics::EAssertionFailed& e) {
      EXPECT_TRUE(c.assertion);
      // The general assertion text is read through Meldung, while the other exception type is
      // compared by what().
      EXPECT_EQ(e.Meldung(), c.meldung);
    } catch (const statics::EZoneInputError& e) {
      EXPECT_FALSE(c.assertion);
      EXPECT_STREQ(e.what(), c.meldung);
    }
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.GetItem(0).Name, "kept");
  }
}

}  // namespace
}  // namespace siteloads
