// The UK and Australian views of the load section: their ids and kinds, the
// low-byte reads, the conversion of older integer values, the reset on
// leaving the country and the validity rule.

#include <gtest/gtest.h>

#include "objectstore/PropertyShort.h"
#include "objectstore/UniList.h"
#include "statics/model/LastParameterListAU.h"
#include "statics/model/LastParameterListUK.h"
#include "statics/model/LastParameterList_Const.h"

namespace statics {
namespace {

namespace uk = LastParameterListUK;
namespace au = LastParameterListAU;

// The two helpers test kind and value together: a number stored as the other kind makes them fail.
// Exact comparison of doubles works because the values are stored and read without arithmetic.
class LastParameterUKAU : public ::testing::Test {
 protected:
  bool HasDouble(int32_t id, double expected) const {
    double wert = 0.0;
    return lasten->GetShortDouble(id, wert) != nullptr && wert == expected;
  }
  bool HasLongInt(int32_t id, int32_t expected) const {
    int32_t wert = 0;
    return lasten->GetShortLongInt(id, wert) != nullptr && wert == expected;
  }
  TUniversalList projekt;
  TUniversalObject* lasten = projekt.Add(nullptr, lastparameter::kLastparameter, "Lastparameter");
};

TEST_F(LastParameterUKAU, UkValuesLiveUnderTheirIdsAndKinds) {
  uk::SetGelaendehoehe(lasten, 99.9);
  uk::SetSchneelastzone(lasten, 6);
  // Negative numbers are kept as given; the setter does not clamp them.
  uk::SetSchneelastBoden(lasten, -1);
  uk::SetGeschwindigkeitsdruck(lasten, 0.98);
  uk::SetSchneeformbeiwert(lasten, 0.8);
  uk::SetNeigungsfaktor(lasten, 0.5);
  uk::SetSchneelast(lasten, 0.4);
  uk::SetSchneelastUngeprueft(lasten, 0.41);
  uk::SetGelaendekategorie(lasten, 3);
  // The fraction must survive, which shows that the UK distance under 80017 is a double. Australia
  // uses the same id for an integer, the importance level.
  uk::SetAbstandZurKueste(lasten, 10000.9);
  uk::SetWindgeschwindigkeit(lasten, 22);
  uk::SetAbstandInDerStadt(lasten, 12000);
  uk::SetExponierteLage(lasten, true);
  EXPECT_TRUE(HasDouble(80002, 99.9));
  EXPECT_TRUE(HasLongInt(80004, 6));
  EXPECT_TRUE(HasDouble(80006, -1));
  EXPECT_TRUE(HasDouble(80007, 0.98));
  EXPECT_TRUE(HasDouble(80008, 0.8));
  EXPECT_TRUE(HasDouble(80009, 0.5));
  EXPECT_TRUE(HasDouble(80010, 0.4));
  EXPECT_TRUE(HasDouble(80014, 0.41));
  EXPECT_TRUE(HasLongInt(80016, 3));
  EXPECT_TRUE(HasDouble(80017, 10000.9));
  EXPECT_TRUE(HasDouble(80018, 22));
  EXPECT_TRUE(HasDouble(80019, 12000));
  // The lookup goes by id alone, so it would also find a property of an unexpected kind.
  EXPECT_EQ(lasten->FindShortProperty(80015), nullptr) << "the UK never holds an accidental snow load";
  EXPECT_EQ(uk::GetGelaendehoehe(lasten), 99.9);
  EXPECT_EQ(uk::GetAbstandZurKueste(lasten), 10000.9);
  EXPECT_EQ(uk::GetSchneelastzone(lasten), 6);
  EXPECT_EQ(uk::GetGelaendekategorie(lasten), 3);
  EXPECT_TRUE(uk::GetExponierteLage(lasten));
}

TEST_F(LastParameterUKAU, AustralianValuesLiveUnderTheirIdsAndKinds) {
  au::SetGelaendehoehe(lasten, 1500);
  au::SetSchneelastzone(lasten, 3);
  au::SetWindlastzone(lasten, 5);
  au::SetGelaendekategorie(lasten, 2);
  au::SetUmgebung(lasten, 3);
  au::SetImportanceLevel(lasten, 4);
  // Zero is stored as a real property: HasDouble fails for an absent one, so the check on 80014
  // tells a stored 0 from no value.
  au::SetSchneelastUngeprueft(lasten, 0);
  au::SetSchneelast(lasten, 1.2);
  EXPECT_TRUE(HasDouble(80002, 1500));
  EXPECT_TRUE(HasLongInt(80004, 3));
  EXPECT_TRUE(HasLongInt(80005, 5));
  // The ids are shifted against the UK, which keeps its category under 80016, where Australia
  // keeps the surroundings.
  EXPECT_TRUE(HasLongInt(80015, 2)) << "the category, not an accidental snow load";
  EXPECT_TRUE(HasLongInt(80016, 3));
  EXPECT_TRUE(HasLongInt(80017, 4));
  EXPECT_TRUE(HasDouble(80014, 0));
  EXPECT_TRUE(HasDouble(80010, 1.2));
  EXPECT_EQ(au::GetImportanceLevel(lasten), 4);
  EXPECT_EQ(au::GetUmgebung(lasten), 3);
  EXPECT_EQ(au::GetWindlastzone(lasten), 5);
}

TEST_F(LastParameterUKAU, IntegersReadAsTheirLowByte) {
  lasten->SetShortLongInt(258, 80004);
  // -1 has all bits set, so its low byte reads as 255. In the same way 258 (0x102) reads as 2 and
  // 0x105 as 5.
  lasten->SetShortLongInt(-1, 80016);
  EXPECT_EQ(uk::GetSchneelastzone(lasten), 2);
  EXPECT_EQ(uk::GetGelaendekategorie(lasten), 255);
  lasten->SetShortLongInt(0x105, 80017);
  EXPECT_EQ(au::GetImportanceLevel(lasten), 5);
  EXPECT_EQ(au::GetSchneelastzone(lasten), 2);
}

TEST_F(LastParameterUKAU, OlderUkIntegersBecomeDoublesAustraliaReadsThemAsZero) {
  lasten->SetShortLongInt(2500, 80017);
  lasten->SetShortLongInt(350, 80002);
  // Australia has to read first, because the UK getter replaces the integer with a double and
  // would leave nothing to show the difference.
  EXPECT_EQ(au::GetGelaendehoehe(lasten), 0.0) << "Australia reads the double only";
  EXPECT_TRUE(HasLongInt(80002, 350)) << "and leaves the integer alone";
  EXPECT_EQ(uk::GetAbstandZurKueste(lasten), 2500.0);
  EXPECT_EQ(uk::GetGelaendehoehe(lasten), 350.0);
  EXPECT_TRUE(HasDouble(80017, 2500.0));
  EXPECT_TRUE(HasDouble(80002, 350.0));
  int32_t alt = 0;
  EXPECT_EQ(lasten->GetShortLongInt(80017, alt), nullptr) << "the integer is gone";
  // The second read no longer finds an integer to convert and must give the same distance.
  EXPECT_EQ(uk::GetAbstandZurKueste(lasten), 2500.0) << "read again from the double";
}

TEST_F(LastParameterUKAU, ResetRemovesEveryValueAndKeepsTheChildLists) {
  for (void (*reset)(TUniversalObject*) : {&uk::ResetLastParameter, &au::ResetLastParameter}) {
    uk::SetGelaendehoehe(lasten, 100);
    uk::SetSchneelastzone(lasten, 3);
    uk::SetSchneelast(lasten, 0.9);
    // The load of 0.9 makes the snow flag true, so that the false expected after the reset is a
    // real change.
    uk::UpdateGueltigkeit(lasten);
    au::SetImportanceLevel(lasten, 2);
    // Neither view has a setter for 80003 in these tests, and the reset must still remove it: it
    // clears the whole property list, not just a table of known ids.
    lasten->SetShortText("alt", 80003);  // whatever another country left
    lasten->ProvideChildren()->Add(nullptr, 1, "Bereich");
    reset(lasten);
    EXPECT_EQ(lasten->ShortProperties() ? lasten->ShortProperties()->Count() : 0, 0);
    EXPECT_EQ(uk::GetGelaendehoehe(lasten), 0.0);
    EXPECT_EQ(uk::GetSchneelastzone(lasten), 0);
    EXPECT_FALSE(uk::GetSchneelastGueltig(lasten));
    EXPECT_EQ(au::GetImportanceLevel(lasten), 0);
    EXPECT_EQ(lasten->Children()->Count(), 1) << "the child lists stay";
    // Since the reset keeps children, they are cleared by hand; otherwise the second pass would
    // count two.
    lasten->Children()->Clear();
  }
  TUniversalObject* leer = projekt.Add(nullptr, 80001, "leer");
  // An object without properties and a null object are both accepted, so a caller may reset
  // without checking first.
  uk::ResetLastParameter(leer);  // nothing to remove
  au::ResetLastParameter(nullptr);
  EXPECT_EQ(uk::GetSchneelast(leer), 0.0);
}

TEST_F(LastParameterUKAU, ValidityIsStrictlyPositiveLoads) {
  const struct {
    double s, q;
    bool schnee, wind;
  } faelle[] = {{0.0, 0.0, false, false}, {-0.36, 0.01, false, true}, {0.5, -1, true, false}, {1e-9, 2.0, true, true}};
  for (const auto& f : faelle) {
    uk::SetSchneelast(lasten, f.s);
    uk::SetGeschwindigkeitsdruck(lasten, f.q);
    uk::UpdateGueltigkeit(lasten);
    EXPECT_EQ(uk::GetSchneelastGueltig(lasten), f.schnee) << f.s;
    EXPECT_EQ(uk::GetWindlastGueltig(lasten), f.wind) << f.q;
    // The flag is first set to the wrong value, so a result left by the UK update cannot pass and
    // the Australian update has to write it itself.
    au::SetSchneelastGueltig(lasten, !f.schnee);
    au::UpdateGueltigkeit(lasten);
    EXPECT_EQ(au::GetSchneelastGueltig(lasten), f.schnee) << f.s;
    EXPECT_EQ(au::GetWindlastGueltig(lasten), f.wind) << f.q;
  }
}

}  // namespace
}  // namespace statics
