/*
 * Covers the values and articles stored on a plan. Plain values are short properties with a
 * default when missing, and some are narrowed to a small range on the way in or out. Articles and
 * zones are child objects: a setter stores its own copy below the plan, so the source may change
 * or go away afterwards. Articles are replaced when set again, while zones are appended and the
 * first copy stays in force.
 */
#include "statics/model/PlanungsParameter.h"

#include <gtest/gtest.h>

#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsListen.h"

namespace statics {
namespace {

// The list takes ownership of the plan and hands back a plain pointer, so projekt_ has to be
// declared first and outlive it.
class Plan : public ::testing::Test {
 protected:
  TUniversalList projekt_;
  TUniversalObject* plan_ = projekt_.InsertItem(std::make_unique<TPlanungsParameterList>(
      -1, 0, 100000, 0, 0, "Planung", &projekt_));
};

TEST_F(Plan, DefaultsOfMissingProperties) {
  EXPECT_EQ(GetDurchbiegungsgrenze(plan_), 300.0);
  // This flag defaults to true, unlike the others here, so false has to be written explicitly to
  // switch it off.
  EXPECT_TRUE(GetAuswahlJeBasisschiene(plan_));
  EXPECT_FALSE(GetProperty10122(plan_));
  EXPECT_EQ(GetNachgewiesen(plan_), 0);
  EXPECT_EQ(GetSchienenabstand(plan_), 0);
  EXPECT_FALSE(GetKlemmungKurzeSeite(plan_));
  SetDurchbiegungsgrenze(plan_, 360);
  SetAuswahlJeBasisschiene(plan_, false);
  SetFlag10122(plan_, true);
  EXPECT_EQ(GetDurchbiegungsgrenze(plan_), 360.0);
  EXPECT_FALSE(GetAuswahlJeBasisschiene(plan_));
  EXPECT_TRUE(GetProperty10122(plan_));
}

// The rail direction 2 reads back as 0. For the state only 1 and 2 survive; 5, -1 and 3 become 0.
TEST_F(Plan, SettersThatNarrowTheirValue) {
  SetSchienenausrichtung(plan_, 2);
  EXPECT_EQ(GetSchienenausrichtung(plan_), 0);
  SetSchienenausrichtung(plan_, 1);
  EXPECT_EQ(GetSchienenausrichtung(plan_), 1);
  for (int zustand : {5, -1, 3, 0}) {
    SetNachgewiesen(plan_, zustand);
    EXPECT_EQ(GetNachgewiesen(plan_), 0) << zustand;
  }
  SetNachgewiesen(plan_, 2);
  EXPECT_EQ(GetNachgewiesen(plan_), 2);
  SetNachgewiesen(plan_, 1);
  EXPECT_EQ(GetNachgewiesen(plan_), 1);
}

// Only the lowest byte is read: 0x101 gives 1, 0x0203 gives 3, 0x200 gives 0 and 0x202 gives 2. A
// stored value other than 0 can therefore still read as 0.
TEST_F(Plan, LowByteReads) {
  plan_->SetShortLongInt(0x101, plan::kModulausrichtung);
  EXPECT_EQ(GetModulausrichtung(plan_), 1);
  plan_->SetShortSmallInt(0x0203, plan::kBefestigungssystem);
  EXPECT_EQ(GetBefestigungssystem(plan_), 3);
  plan_->SetShortLongInt(0x200, plan::kBefestigungsvariante);
  EXPECT_EQ(GetProperty10120(plan_), 0);
  plan_->SetShortLongInt(0x202, plan::kBefestigungsvariante);
  EXPECT_EQ(GetProperty10120(plan_), 2);
}

// The number 5014 is used twice, as the property for the module direction and as the key of the
// cross rails child. Writing the property must not make the child appear, and creating the child
// must leave the property at 1.
TEST_F(Plan, PropertiesAndChildKeysAreSeparateIdSpaces) {
  SetModulausrichtung(plan_, 1);  // property 5014
  EXPECT_EQ(GetModulausrichtung(plan_), 1);
  EXPECT_EQ(FindKind(plan_, plan::kKindKreuzschienen), nullptr);  // child 5014
  TUniversalObject* kreuz = GetKreuzschienen(plan_);
  ASSERT_NE(kreuz, nullptr);
  EXPECT_EQ(kreuz->Key, 5014);
  EXPECT_EQ(GetModulausrichtung(plan_), 1);
}

// A rail article as an article list holds it: its own key, name and a child.
std::unique_ptr<TUniversalObject> Schiene(const std::string& nummer, int32_t key = 20011,
                                          const std::string& name = "Rail") {
  // The key and name differ from those the plan uses, and the child is there to show that copies
  // leave children out.
  auto artikel = std::make_unique<TUniversalObject>(-5, 0, key, 0, 0, name, nullptr);
  artikel->SetShortText(nummer, 10000);
  artikel->SetShortDouble(4200, 10008);
  artikel->ProvideChildren()->Add(nullptr, 1, "Kind");
  return artikel;
}

TEST_F(Plan, SettingTheRailTwiceKeepsOneChildWithTheSecondRail) {
  auto erste = Schiene("R-1");
  auto zweite = Schiene("R-2");
  SetSchienenTyp(plan_, erste.get());
  SetSchienenTyp(plan_, zweite.get());
  // The second call replaces the first rail instead of adding to it.
  ASSERT_EQ(plan_->Children()->Count(), 1);
  TUniversalObject* kind = GetSchienenTyp(plan_);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->Key, 2001);
  EXPECT_EQ(kind->Name, "SchienenTyp");
  std::string nummer;
  kind->GetShortText(10000, nummer);
  EXPECT_EQ(nummer, "R-2");
  EXPECT_FALSE(kind->HasChildren());  // copied without children
}

// A rail article used as a cross rail is filed under 2002, so the rail itself under 2001 stays
// unset.
TEST_F(Plan, TheCrossRailIsARailUnderItsOwnKeyAndName) {
  auto schiene = Schiene("R-1");
  SetKreuzschienenTyp(plan_, schiene.get());
  TUniversalObject* kind = GetKreuzschienenTyp(plan_);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->Key, 2002);
  EXPECT_EQ(kind->Name, "KreuzschienenTyp");
  EXPECT_EQ(GetSchienenTyp(plan_), nullptr);
}

TEST_F(Plan, HooksBoltsScrewsAndAdaptersKeepTheArticlesKeyAndName) {
  // A hook under its own key and name: unlike rails it is not renamed, so its article name can
  // still be read from the plan.
  auto haken = Schiene("H-1", 20008, "Dachhaken Typ 3");
  SetRoofHook(plan_, haken.get());
  TUniversalObject* kind = GetRoofHook(plan_);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->Name, "Dachhaken Typ 3");
  auto adapter = Schiene("A-1", 20015, "Adapter");
  SetAdapter(plan_, adapter.get());
  EXPECT_NE(GetAdapter(plan_), nullptr);
  // The sheets and sealings do take the table's name.
  auto blech = Schiene("B-1", 20031, "Blech 12");
  SetBlechOben(plan_, blech.get());
  ASSERT_NE(GetBlechObenObjekt(plan_), nullptr);
  EXPECT_EQ(GetBlechObenObjekt(plan_)->Name, "BlechOben");
}

TEST_F(Plan, ANilArticleRemovesTheChild) {
  auto schiene = Schiene("R-1");
  SetSchienenTyp(plan_, schiene.get());
  SetSchienenTyp(plan_, nullptr);
  EXPECT_EQ(GetSchienenTyp(plan_), nullptr);
  // Removing an article that was never set has no effect.
  SetAbdichtungUnten(plan_, nullptr);
  EXPECT_EQ(GetAbdichtungUntenObjekt(plan_), nullptr);
}

// The copy includes the points of the zone, and renaming the source to V5 does not change it.
TEST_F(Plan, ZonesAreCopiedWholeAndTheFirstCopyCounts) {
  EXPECT_EQ(GetBereiche(plan_), nullptr);
  TUDachLasten lasten;
  TUniversalObject* zone = lasten.AddBereich();
  SetBereichName(zone, "V2");
  AddPunkt(*GetPunktliste(zone), 1, 2, 3);
  SetBereiche(plan_, &lasten);
  SetBereichName(zone, "V5");
  SetBereiche(plan_, &lasten);
  // Both calls have appended a zone list; GetBereiche returns the first, which still says V2. To
  // judge new zones, the old copy has to be removed beforehand.
  EXPECT_EQ(plan_->Children()->Count(), 2);
  TUniversalList* bereiche = GetBereiche(plan_);
  ASSERT_NE(bereiche, nullptr);
  ASSERT_EQ(bereiche->Count(), 1);
  EXPECT_EQ(GetBereichName(GetBereich(bereiche, 0)), "V2");
  EXPECT_EQ(GetPunkt(*GetPunktliste(GetBereich(bereiche, 0)), 0), (cad::TPoint3D{1, 2, 3}));
  EXPECT_EQ(GetBereich(bereiche, 1), nullptr);
}

}  // namespace
}  // namespace statics
