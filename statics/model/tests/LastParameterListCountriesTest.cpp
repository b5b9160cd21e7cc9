// The French, Spanish and Italian views of the load section: their ids, the
// zones stored as given, the values of their own, the reset and the validity
// rule of each country.

#include <gtest/gtest.h>

#include "objectstore/PropertyShort.h"
#include "objectstore/UniList.h"
#include "statics/model/LastParameterListFRA.h"
#include "statics/model/LastParameterListITA.h"
#include "statics/model/LastParameterList_Const.h"

namespace statics {
namespace {

namespace fra = LastParameterListFRA;
namespace esp = LastParameterListESP;
namespace ita = LastParameterListITA;

// The fixture gives each test a fresh section in its own project. LongInt reads the raw property
// by id, past the country getters, and records a failure if the id holds no integer.
class LastParameterLaender : public ::testing::Test {
 protected:
  int32_t LongInt(int32_t id) const {
    int32_t wert = 0;
    EXPECT_NE(lasten->GetShortLongInt(id, wert), nullptr) << id;
    return wert;
  }
  TUniversalList projekt;
  // Must stay below projekt, since members are initialised in declaration order and this one is
  // created inside that list.
  TUniversalObject* lasten = projekt.Add(nullptr, lastparameter::kLastparameter, "Lastparameter");
};

TEST_F(LastParameterLaender, ZonesAndCategoriesAreStoredAsGivenAndReadAsTheLowByte) {
  fra::SetSchneelastzone(lasten, 8);
  fra::SetWindlastzone(lasten, 7);
  fra::SetGelaendekategorie(lasten, 5);
  EXPECT_EQ(LongInt(80004), 8) << "the German setter would have stored 0";
  EXPECT_EQ(LongInt(80005), 7);
  EXPECT_EQ(LongInt(80016), 5);
  EXPECT_EQ(fra::GetSchneelastzone(lasten), 8);
  esp::SetSchneelastzone(lasten, 7);
  // 258 is 0x102: the setter stores it whole, and only the getter cuts it down to the low byte, 2.
  esp::SetGelaendekategorie(lasten, 258);
  EXPECT_EQ(esp::GetSchneelastzone(lasten), 7);
  EXPECT_EQ(esp::GetGelaendekategorie(lasten), 2) << "low byte of 258";
  ita::SetWindlastzone(lasten, 9);
  EXPECT_EQ(ita::GetWindlastzone(lasten), 9);
}

TEST_F(LastParameterLaender, ItalyKeepsTheCoastDistanceAndTheSurroundings) {
  // A negative distance of this size would not survive a low-byte read, so it proves that the
  // getter returns the full integer.
  ita::SetAbstandZurKueste(lasten, -12500);
  ita::SetUmgebung(lasten, 3);
  EXPECT_EQ(LongInt(80017), -12500);
  EXPECT_EQ(LongInt(80018), 3);
  EXPECT_EQ(ita::GetAbstandZurKueste(lasten), -12500);
  EXPECT_EQ(ita::GetUmgebung(lasten), 3);
}

TEST_F(LastParameterLaender, FranceKeepsTheAccidentalCaseAndItsGroundLoad) {
  // In the French view this setter writes the boolean 80014, which GetAussergewoehnlicherFall
  // reads back as the accidental case.
  fra::SetNorddeutschesTiefland(lasten, true);
  fra::SetSchneelastAussergewoehnlich(lasten, 1.35);
  bool faellt = false;
  double sAd = 0.0;
  ASSERT_NE(lasten->GetShortBoolean(80014, faellt), nullptr);
  ASSERT_NE(lasten->GetShortDouble(80015, sAd), nullptr);
  EXPECT_TRUE(faellt);
  EXPECT_EQ(sAd, 1.35);
  EXPECT_TRUE(fra::GetAussergewoehnlicherFall(lasten));
}

TEST_F(LastParameterLaender, FranceCountsASnowLoadOfZeroAsValidSpainAndItalyDoNot) {
  const struct {
    double s, q;
    bool fraSchnee, andereSchnee, wind;
  } faelle[] = {
      {0.0, 0.0, true, false, false}, {-0.36, 0.01, false, false, true}, {0.5, 0.7, true, true, true},
  };
  // France accepts s >= 0, the other two need s > 0, and wind needs q > 0 where it is checked. The
  // negative load -0.36 is invalid for all three.
  for (const auto& f : faelle) {
    fra::SetSchneelast(lasten, f.s);
    fra::SetGeschwindigkeitsdruck(lasten, f.q);
    // The setters alone do not settle validity, so each country's update runs after them and
    // directly before its own flags are read.
    fra::UpdateGueltigkeit(lasten);
    EXPECT_EQ(fra::GetSchneelastGueltig(lasten), f.fraSchnee) << f.s;
    EXPECT_EQ(fra::GetWindlastGueltig(lasten), f.wind) << f.q;
    esp::UpdateGueltigkeit(lasten);
    EXPECT_EQ(esp::GetSchneelastGueltig(lasten), f.andereSchnee) << f.s;
    ita::UpdateGueltigkeit(lasten);
    EXPECT_EQ(ita::GetSchneelastGueltig(lasten), f.andereSchnee) << f.s;
    EXPECT_EQ(ita::GetWindlastGueltig(lasten), f.wind) << f.q;
  }
}

TEST_F(LastParameterLaender, TheResetOfEachCountryLeavesNoValueAndNoArea) {
  for (auto reset : {&fra::ResetLastParameter, &esp::ResetLastParameter, &ita::ResetLastParameter}) {
    // The section is refilled on every pass; otherwise the second and third reset would start from
    // an empty one and prove nothing.
    ita::SetGelaendehoehe(lasten, 812.0);
    ita::SetAbstandZurKueste(lasten, 5000);
    ita::SetUmgebung(lasten, 2);
    fra::SetGelaendekategorie(lasten, 3);
    lasten->ProvideChildren()->Add(nullptr, 1, "Bereich");
    reset(lasten);
    // A reset may leave the property list empty or absent, and both count as zero. The child list
    // must still exist, but without entries.
    EXPECT_EQ(lasten->ShortProperties() ? lasten->ShortProperties()->Count() : 0, 0);
    EXPECT_EQ(lasten->Children()->Count(), 0);
    EXPECT_EQ(ita::GetAbstandZurKueste(lasten), 0);
    EXPECT_EQ(ita::GetGelaendehoehe(lasten), 0.0);
  }
}

TEST_F(LastParameterLaender, AnOlderIntegerAltitudeReadsAsADouble) {
  lasten->SetShortLongInt(350, 80002);
  // This read does the conversion, so it has to come before the check that 80002 now holds a
  // double.
  EXPECT_EQ(esp::GetGelaendehoehe(lasten), 350.0);
  double meter = 0.0;
  EXPECT_NE(lasten->GetShortDouble(80002, meter), nullptr);
}

}  // namespace
}  // namespace statics
