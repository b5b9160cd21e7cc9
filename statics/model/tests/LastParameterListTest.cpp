/*
 * Tests the German load section, a single object whose values are short properties under numeric
 * ids. Setters store the values, zone setters filter them first, and UpdateGueltigkeit derives the
 * two validity flags from the stored loads, so it has to run after the setters. Reading an
 * altitude saved as an integer rewrites it as a double. The US view reads the same ids with other
 * meanings, which is why a section has to be read by the rules that wrote it. A last test covers
 * the topography factor on an object of its own.
 */
#include "statics/model/LastParameterList.h"

#include <gtest/gtest.h>

#include "objectstore/PropertyShort.h"
#include "objectstore/UniList.h"
#include "statics/model/Exponiert.h"
#include "statics/model/LastParameterListUSA_CBC.h"
#include "statics/model/LastParameterList_Const.h"

namespace statics {
namespace {

namespace lp = LastParameterList;

class LastParameter : public ::testing::Test {
 protected:
  TUniversalList projekt;
  TUniversalObject* lasten = projekt.Add(nullptr, lastparameter::kLastparameter, "Lastparameter");
};

// Absent properties read as zero, false or the empty text, so callers need no prior setup. The
// area list is different: it is null until children have been provided.
TEST_F(LastParameter, NewSectionReadsEmptyAndIsInvalid) {
  EXPECT_EQ(lp::GetGelaendehoehe(lasten), 0.0);
  EXPECT_EQ(lp::GetPLZ(lasten), "");
  EXPECT_EQ(lp::GetSchneelastzone(lasten), 0);
  EXPECT_EQ(lp::GetSchneelast(lasten), 0.0);
  EXPECT_FALSE(lp::GetExponierteLage(lasten));
  EXPECT_EQ(lp::GetBereichsListe(lasten), nullptr);
  lp::UpdateGueltigkeit(lasten);
  EXPECT_FALSE(lp::GetSchneelastGueltig(lasten));
  EXPECT_FALSE(lp::GetWindlastGueltig(lasten));
}

// Values are checked through their raw ids, because a setter and a getter that shared a wrong id
// would still agree with each other.
TEST_F(LastParameter, EachValueUnderItsId) {
  lp::SetGelaendehoehe(lasten, 812.9);
  lp::SetGeschwindigkeitsdruck(lasten, 0.65);
  lp::SetSchneelast(lasten, 0.42);
  lp::SetSchneelastAussergewoehnlich(lasten, 0.97);
  lp::SetSchneelastBoden(lasten, 0.85);
  lp::SetNorddeutschesTiefland(lasten, true);
  double d = 0.0;
  bool b = false;
  ASSERT_NE(lasten->GetShortDouble(80002, d), nullptr);
  EXPECT_EQ(d, 812.9);
  // The variable is reused, but every expected value differs from the one before, so a leftover
  // value cannot pass.
  lasten->GetShortDouble(80007, d);
  EXPECT_EQ(d, 0.65);
  lasten->GetShortDouble(80010, d);
  EXPECT_EQ(d, 0.42);
  lasten->GetShortDouble(80015, d);
  EXPECT_EQ(d, 0.97);
  lasten->GetShortDouble(80006, d);
  EXPECT_EQ(d, 0.85);
  ASSERT_NE(lasten->GetShortBoolean(80014, b), nullptr);
  EXPECT_TRUE(b);
}

TEST_F(LastParameter, ZoneSettersKeepOnlyKnownZones) {
  const struct {
    // Snow zones run from 1 to 5 and wind zones from 1 to 8; anything else is stored as 0 and
    // replaces the earlier zone. The value 257 has the low byte 1, so its result of 0 shows that
    // the range is checked on the full integer.
    int wert, schnee, wind;
  } faelle[] = {{0, 0, 0}, {1, 1, 1}, {5, 5, 5}, {6, 0, 6}, {8, 0, 8}, {9, 0, 0}, {-1, 0, 0}, {257, 0, 0}};
  for (const auto& f : faelle) {
    lp::SetSchneelastzone(lasten, f.wert);
    lp::SetWindlastzone(lasten, f.wert);
    EXPECT_EQ(lp::GetSchneelastzone(lasten), f.schnee) << f.wert;
    EXPECT_EQ(lp::GetWindlastzone(lasten), f.wind) << f.wert;
  }
}

TEST_F(LastParameter, IntegerAltitudeOfOlderProjectsBecomesDouble) {
  lasten->SetShortLongInt(350, 80002);
  EXPECT_EQ(lp::GetGelaendehoehe(lasten), 350.0);
  int32_t i = 0;
  double d = 0.0;
  // After the first read the integer is gone and the double stands in its place; the count of 1
  // below rules out a second property under the same id.
  EXPECT_EQ(lasten->GetShortLongInt(80002, i), nullptr);
  ASSERT_NE(lasten->GetShortDouble(80002, d), nullptr);
  EXPECT_EQ(d, 350.0);
  EXPECT_EQ(lasten->ShortProperties()->Count(), 1);
}

TEST_F(LastParameter, ValidityIsStrictlyPositive) {
  lp::SetSchneelast(lasten, 0.0);
  lp::SetGeschwindigkeitsdruck(lasten, 0.01);
  lp::UpdateGueltigkeit(lasten);
  EXPECT_FALSE(lp::GetSchneelastGueltig(lasten));
  EXPECT_TRUE(lp::GetWindlastGueltig(lasten));
  lp::SetSchneelast(lasten, -1.0);
  // The wind flag was true after the first update, so this shows that an update also clears a flag
  // and does not only set it.
  lp::SetGeschwindigkeitsdruck(lasten, 0.0);
  lp::UpdateGueltigkeit(lasten);
  EXPECT_FALSE(lp::GetSchneelastGueltig(lasten));
  EXPECT_FALSE(lp::GetWindlastGueltig(lasten));
}

TEST_F(LastParameter, ResetLeavesNoPropertyAndNoArea) {
  lp::SetPLZ(lasten, "26123");
  lp::SetSchneelast(lasten, 1.2);
  lasten->SetShortLongInt(3, 80016);  // another country's value beyond the German table
  lasten->ProvideChildren()->Add(nullptr, 10000, "Bereich");
  lp::ResetLastParameter(lasten);
  EXPECT_EQ(lasten->ShortProperties()->Count(), 0);
  // The list object outlives the reset and is merely emptied, unlike in a new section, where it is
  // null.
  ASSERT_NE(lp::GetBereichsListe(lasten), nullptr);
  EXPECT_EQ(lp::GetBereichsListe(lasten)->Count(), 0);
  EXPECT_EQ(lp::GetPLZ(lasten), "");
}

TEST_F(LastParameter, UsRulesReadTheirOwnIds) {
  namespace us = LastParameterListUSA_CBC;
  // The values are written by raw id to fix the US layout: 80004 is a double for the wind speed
  // here, while the German rules keep the snow zone there as an integer.
  lasten->SetShortDouble(45.0, 80004);
  lasten->SetShortDouble(1.2, 80005);
  lasten->SetShortDouble(0.3, 80006);
  lasten->SetShortLongInt(2, 80009);
  lasten->SetShortLongInt(3, 80011);
  lasten->SetShortBoolean(true, 80014);
  lasten->SetShortDouble(120.0, 80002);
  EXPECT_EQ(us::GetWindgeschwindigkeit(lasten), 45.0);
  EXPECT_EQ(us::GetSchneelast(lasten), 1.2);
  EXPECT_EQ(us::GetEislast(lasten), 0.3);
  EXPECT_EQ(us::GetGelaendekategorie(lasten), 2);
  EXPECT_EQ(us::GetImportanceLevel(lasten), 3);
  EXPECT_TRUE(us::GetHurricaneProne(lasten));
  EXPECT_EQ(us::GetGelaendehoehe(lasten), 120.0);
  // The same ids mean other things to the German rules.
  EXPECT_EQ(lp::GetSchneelastBoden(lasten), 0.3);
  EXPECT_TRUE(lp::GetNorddeutschesTiefland(lasten));
}

TEST(Exponiert, TopographieBeiwert) {
  TUniversalList projekt;
  TUniversalObject* exponiert = projekt.Add(nullptr, 70000, "ExponierteLage");
  EXPECT_EQ(GetTopographieBeiwert(exponiert), 0.0);
  SetTopographieBeiwert(exponiert, 1.35);
  double d = 0.0;
  exponiert->GetShortDouble(70006, d);
  EXPECT_EQ(d, 1.35);
  // A null object gives the same 0 as a missing property, so callers may pass on a lookup that
  // found nothing.
  EXPECT_EQ(GetTopographieBeiwert(nullptr), 0.0);
}

}  // namespace
}  // namespace statics
