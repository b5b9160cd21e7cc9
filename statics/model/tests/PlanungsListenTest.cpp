/*
 * Covers the child lists below a plan: rail strands with their position lists, module rows,
 * connectors, adapters, sheets, labels, suction guards and the accessors that find such lists
 * under the plan. The data is a tree of generic objects told apart by key; the add functions
 * create an object with its key, name and parts, and the getters and setters read and write its
 * short properties or coordinates. Reading a missing list or an index out of range mostly gives
 * null, zero or a start value instead of an error, so callers have to check. Some accessors create
 * what they do not find, which makes reading change the plan.
 */
#include "statics/model/PlanungsListen.h"

#include <gtest/gtest.h>

#include <vector>

#include "statics/model/PlanungsParameter.h"

namespace statics {
namespace {

using cad::TPoint3D;

// The plan starts without children, and each test adds just the lists it needs.
class Listen : public ::testing::Test {
 protected:
  TUniversalList projekt_;
  TUniversalObject* plan_ = projekt_.Add(nullptr, 100000, "Planung");
  // Appends without looking for an existing child of that key, and gives the new object no child
  // list; a test that needs an empty list asks for it with ProvideChildren.
  TUniversalObject* Holder(int32_t key, const char* name) {
    return plan_->ProvideChildren()->Add(nullptr, key, name);
  }
};

// A holder without a child list and one with an empty list behave alike here: no strand is found
// at index 0.
TEST_F(Listen, AHolderWithoutStrands) {
  TUniversalObject* schienen = Holder(plan::kKindSchienen, "Schienen");
  EXPECT_EQ(GetAnzahlStraenge(schienen), 0);
  EXPECT_EQ(GetStrang(schienen, 0), nullptr);
  schienen->ProvideChildren();
  EXPECT_EQ(GetStrang(schienen, 0), nullptr);
  // With no strand to compare, the extents return the start values of their search, 1.7e308 for a
  // minimum and -1.7e308 for a maximum. Check the number of strands before calculating with them.
  // A null holder gives the same value.
  EXPECT_EQ(GetStraengeMinX(schienen), 1.7e308);
  EXPECT_EQ(GetStraengeMaxY(schienen), -1.7e308);
  EXPECT_EQ(GetStraengeMaxZ(nullptr), -1.7e308);
}

TEST_F(Listen, AddStrangBuildsTheFourParts) {
  TUniversalObject* schienen = Holder(plan::kKindSchienen, "Schienen");
  TUniversalObject* strang = AddStrang(schienen, {-1000, 500, 10}, {2000, 500, 10});
  ASSERT_NE(strang, nullptr);
  EXPECT_EQ(GetAnzahlStraenge(schienen), 1);
  EXPECT_EQ(GetStrang(schienen, 0), strang);
  EXPECT_EQ(strang->Key, 5013);
  EXPECT_EQ(strang->Name, "Schiene");
  const TUniversalList* teile = strang->Children();
  ASSERT_NE(teile, nullptr);
  // Asserted because the loop below indexes the parts up to 3, in the fixed order of the expected
  // pairs.
  ASSERT_EQ(teile->Count(), 4);
  const std::vector<std::pair<int32_t, std::string>> erwartet{
      {5004, "Schienenkoords"}, {5002, "Hakenkoords"}, {5009, "ClampKoords"}, {5010, "EndClampKoords"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(teile->At(i)->Key, erwartet[i].first);
    EXPECT_EQ(teile->At(i)->Name, erwartet[i].second);
  }
  EXPECT_EQ(GetKoordP1(GetSchienenKoords(strang)), (TPoint3D{-1000, 500, 10}));
  EXPECT_EQ(GetStrangEnde(strang), (TPoint3D{2000, 500, 10}));
  ASSERT_NE(GetHakenKoords(strang), nullptr);
  // The hook list is created together with the strand but starts empty; the positions are added
  // later.
  EXPECT_EQ(GetHakenKoords(strang)->Count(), 0);
  EXPECT_NE(GetClampKoords(strang), nullptr);
  EXPECT_NE(GetEndClampKoords(strang), nullptr);
  // Both ends have y = 500, so the strand runs across the roof; its length is 2000 - (-1000) =
  // 3000.
  EXPECT_TRUE(IstStrangWaagerecht(strang));
  EXPECT_FALSE(IstStrangSenkrecht(strang));
  EXPECT_EQ(GetStranglaenge(strang), 3000.0);
}

TEST_F(Listen, StrandValuesAndTheirDefaults) {
  TUniversalObject* strang = AddStrang(Holder(plan::kKindSchienen, "Schienen"), {0, 0, 0}, {0, -3, 4});
  // The length is taken in space: sqrt(0 + 3 * 3 + 4 * 4) = 5.
  EXPECT_EQ(GetStranglaenge(strang), 5.0);
  // Values never written read as 0 or false, so a missing overhang cannot be told from one of zero
  // through the getter.
  EXPECT_EQ(GetUeberstandAnfang(strang), 0.0);
  EXPECT_FALSE(GetMarkeUnterkante(strang));
  SetUeberstandAnfang(strang, 250);
  SetUeberstandEnde(strang, 410);
  SetTeleskoplaenge(strang, 1200);
  // The quotation marks belong to the text and come back unchanged.
  SetSchnitttext(strang, "\"Schiene 4,20m\"");
  SetMarkeUnterkante(strang, true);
  SetMarkeOberkante(strang, true);
  EXPECT_EQ(GetUeberstandAnfang(strang), 250.0);
  EXPECT_EQ(GetUeberstandEnde(strang), 410.0);
  EXPECT_EQ(GetTeleskoplaenge(strang), 1200.0);
  EXPECT_EQ(GetSchnitttext(strang), "\"Schiene 4,20m\"");
  EXPECT_TRUE(GetMarkeUnterkante(strang));
  EXPECT_TRUE(GetMarkeOberkante(strang));
  // Starts as false, so the true expected below has to come from the stored property 5071 itself,
  // past the getters.
  bool wert = false;
  strang->GetShortBoolean(5071, wert);
  EXPECT_TRUE(wert);
}

// The ends may differ in x by 5e-11 and still count as vertical, which absorbs rounding; a
// difference of 0.001 is too much.
TEST_F(Listen, DirectionUsesTheDefaultFloatTolerance) {
  TUniversalObject* schienen = Holder(plan::kKindSchienen, "Schienen");
  TUniversalObject* fast = AddStrang(schienen, {100, 2000, 0}, {100 + 5e-11, 0, 0});
  EXPECT_TRUE(IstStrangSenkrecht(fast));
  TUniversalObject* schraeg = AddStrang(schienen, {100, 2000, 0}, {100.001, 0, 0});
  EXPECT_FALSE(IstStrangSenkrecht(schraeg));
  // A strand can be neither horizontal nor vertical, so one test being false does not imply the
  // other.
  EXPECT_FALSE(IstStrangWaagerecht(schraeg));
}

// The extremes are spread over starts and ends: -1500 is the end x of the second strand, 3000 and
// -700 belong to its start, 900 is its end y, and z = 30 comes from the end of the first. Looking
// at one end only would miss some of them.
TEST_F(Listen, ExtentsOverBothEndsOfEveryStrand) {
  TUniversalObject* schienen = Holder(plan::kKindSchienen, "Schienen");
  AddStrang(schienen, {-1000, 500, 10}, {2000, 400, 30});
  AddStrang(schienen, {3000, -700, 5}, {-1500, 900, 20});
  EXPECT_EQ(GetStraengeMinX(schienen), -1500.0);
  EXPECT_EQ(GetStraengeMaxX(schienen), 3000.0);
  EXPECT_EQ(GetStraengeMinY(schienen), -700.0);
  EXPECT_EQ(GetStraengeMaxY(schienen), 900.0);
  EXPECT_EQ(GetStraengeMaxZ(schienen), 30.0);
  // Removes the strands but leaves the holder, which can still be asked for its count.
  LoescheStraenge(schienen);
  EXPECT_EQ(GetAnzahlStraenge(schienen), 0);
}

TEST_F(Listen, PositionListsOfAStrandAndOwnerlessOnes) {
  TUniversalObject* strang = AddStrang(Holder(plan::kKindSchienen, "Schienen"), {0, 0, 0}, {1, 0, 0});
  // Takes an existing list by reference, here the one AddStrang created with the strand.
  TUniversalObject* haken = THakenKoords::AddHakenKoord(*GetHakenKoords(strang), {10, 20, 30});
  EXPECT_EQ(haken->Key, 5003);
  EXPECT_EQ(haken->Name, "HakenKoord");
  EXPECT_EQ(GetKoordP1(haken), (TPoint3D{10, 20, 30}));
  EXPECT_EQ(THakenKoords::GetItem(GetHakenKoords(strang), 0), haken);

  // The overload for a list that belongs to no strand: the first add creates the list in the empty
  // pointer, the second reuses it, which gives a count of 2. The items point to that list as their
  // owner, so they must not be used after the pointer has released it.
  std::unique_ptr<TModuleClampKoords> klemmen;
  TUniversalObject* klemme = TModuleClampKoords::AddClampKoord(klemmen, {1, 2, 3});
  ASSERT_NE(klemmen, nullptr);
  EXPECT_EQ(klemme->Owner, klemmen.get());
  EXPECT_EQ(klemme->Name, "ModuleClampKoord");
  TModuleClampKoords::AddClampKoord(klemmen, {4, 5, 6});
  EXPECT_EQ(klemmen->Count(), 2);

  std::unique_ptr<TModuleEndClampKoords> ende;
  TUniversalObject* e2 = TModuleEndClampKoords::AddEndClampKoord(ende, {7, 8, 9}, 2);
  // Type 2 is read back as written, but type 4 comes back as 0, so not every value passed in
  // survives.
  TUniversalObject* e4 = TModuleEndClampKoords::AddEndClampKoord(ende, {7, 8, 9}, 4);
  EXPECT_EQ(e2->Key, 5008);
  EXPECT_EQ(GetModuleEndClampTyp(e2), 2);
  EXPECT_EQ(GetModuleEndClampTyp(e4), 0);
  // The position can be replaced after the item has been added.
  SetModuleEndClampKoord(e4, {-1, -2, -3});
  EXPECT_EQ(GetModuleEndClampKoord(e4), (TPoint3D{-1, -2, -3}));
}

TEST_F(Listen, ModuleRowsAndTheFieldExtents) {
  TUniversalList reihen;
  // As with the strands, no module means that the start value of the search is returned.
  EXPECT_EQ(GetModulfeldMinX(&reihen), 1.7e308);
  EXPECT_EQ(GetModulfeldMaxZ1(&reihen), -1.7e308);
  // Returns the child list of the new row and not the row object, so modules can be added to it
  // directly; the row itself is reihen.At(0).
  TUniversalList* reihe1 = AddModulStrang(reihen);
  TUniversalList* reihe2 = AddModulStrang(reihen);
  EXPECT_EQ(reihen.At(0)->Key, 5000);
  EXPECT_EQ(reihen.At(0)->Name, "Modulkoords");
  // P1 the upper corner at the smaller x, P2 the lower corner at the larger x.
  TUniversalObject* m = TModulKoords::AddModulKoord(*reihe1, {-2000, 1000, 6000}, {-1000, -700, 5000});
  TModulKoords::AddModulKoord(*reihe1, {-1000, 1000, 6000}, {0, -700, 5000});
  TModulKoords::AddModulKoord(*reihe2, {-2000, -750, 4900}, {-1000, -2450, 3900});
  EXPECT_EQ(m->Key, 5001);
  EXPECT_EQ(m->Name, "ModulKoord");
  EXPECT_FALSE(GetProperty5066(m));
  // The mark is written as false when the module is added, so the property exists from the start
  // and does not merely read as its default.
  EXPECT_TRUE(m->FindShortProperty(5066) != nullptr);
  SetProperty5066(m, true);
  EXPECT_TRUE(GetProperty5066(m));
  EXPECT_EQ(GetModulKoord(reihe1, 1)->Name, "ModulKoord");
  // Counts the modules over both rows, 2 + 1 = 3, not the rows themselves.
  EXPECT_EQ(CountChildItems(&reihen), 3);
  EXPECT_EQ(GetItemChildList(&reihen, 1), reihe2);
  // Only the indices 0 and 1 are in use; the next one gives null.
  EXPECT_EQ(GetItemChildList(&reihen, 2), nullptr);
  EXPECT_EQ(GetModulfeldMinX(&reihen), -2000.0);
  EXPECT_EQ(GetModulfeldMaxX(&reihen), 0.0);
  EXPECT_EQ(GetModulfeldMaxY(&reihen), 1000.0);
  // The second corners have y = -700, -700 and -2450. Because only one corner per module is read
  // here, a module entered with its corners swapped would distort the extent.
  EXPECT_EQ(GetModulfeldMinY(&reihen), -2450.0);  // from the second corners
  EXPECT_EQ(GetModulfeldMinZ(&reihen), 3900.0);
  EXPECT_EQ(GetModulfeldMaxZ1(&reihen), 6000.0);  // from the first corners

  // Works like the clamp lists above: an empty pointer is filled by the first add.
  std::unique_ptr<TModulKoords> ohneOwner;
  TModulKoords::AddModulKoord(ohneOwner, {0, 0, 0}, {1, -1, 0});
  ASSERT_NE(ohneOwner, nullptr);
  EXPECT_EQ(ohneOwner->Count(), 1);
}

TEST_F(Listen, KindsAndLayersKeepSevenBits) {
  TUniversalList liste;
  TUniversalObject* verbinder = AddSchienenverbinder(liste);
  // 200 is 128 + 72; the top bit of the byte is dropped on reading, which leaves 72.
  SetSchienenverbinderLage(verbinder, 200);
  EXPECT_EQ(GetSchienenverbinderLage(verbinder), 72);
  SetSchienenverbinderKoord(verbinder, {1, 2, 3});
  EXPECT_EQ(GetSchienenverbinderKoord(verbinder), (TPoint3D{1, 2, 3}));
  EXPECT_EQ(verbinder->Name, "Schienenverbinderstueck");
  // Index 1 is just past the single entry and -1 lies before it; both give null.
  EXPECT_EQ(GetSchienenverbinderItem(&liste, 1), nullptr);
  EXPECT_EQ(GetSchienenverbinderItem(&liste, -1), nullptr);

  TUniversalList adapterListe;
  TUniversalObject* adapter = AddAdapter(adapterListe);
  // The adapter type follows the same rule as the layer of the connector: 200 is read back as 72.
  SetAdapterTyp(adapter, 200);
  EXPECT_EQ(GetAdapterTyp(adapter), 72);
  SetAdapterKoord(adapter, {4, 5, 6});
  EXPECT_EQ(GetAdapterKoord(adapter), (TPoint3D{4, 5, 6}));
  EXPECT_EQ(GetAdapterItem(&adapterListe, 0), adapter);
}

TEST_F(Listen, SlipProtectionsAndSheets) {
  // Another list created by its first add.
  std::unique_ptr<TRutschsicherungen> rutsch;
  TUniversalObject* r = TRutschsicherungen::AddRutschsicherung(rutsch, {1, 1, 1});
  EXPECT_EQ(r->Key, 5016);
  EXPECT_EQ(r->Name, "Rutschsicherung");
  EXPECT_EQ(TRutschsicherungen::GetItem(rutsch.get(), 0), r);

  TBlechList bleche;
  TUniversalObject* blech = AddBlech(bleche);
  EXPECT_EQ(blech->Key, 5028);
  SetBlechKoord(blech, {3, 2, 1});
  EXPECT_EQ(GetBlechKoord(blech), (TPoint3D{3, 2, 1}));
  // A new sheet has no article yet.
  EXPECT_EQ(GetBlechTyp(blech), nullptr);
  // The article gets a key, a name and a child of its own, so the checks below can tell which of
  // them reach the copy.
  TUniversalObject artikel(-9, 0, 20031, 0, 0, "Quarn Blech", nullptr);
  artikel.SetShortText("QB-1", 10000);
  artikel.ProvideChildren()->Add(nullptr, 1, "Kind");
  SetBlechTyp(blech, &artikel);
  // Setting the article again replaces the copy, so the sheet still has a single child.
  SetBlechTyp(blech, &artikel);
  ASSERT_EQ(blech->Children()->Count(), 1);
  TUniversalObject* typ = GetBlechTyp(blech);
  ASSERT_NE(typ, nullptr);
  // The copy takes the key 5029 and the name BlechTyp in place of the article's 20031 and its
  // name; short properties such as the number in 10000 are kept, children are left out.
  EXPECT_EQ(typ->Key, 5029);
  EXPECT_EQ(typ->Name, "BlechTyp");
  EXPECT_FALSE(typ->HasChildren());
  std::string nummer;
  typ->GetShortText(10000, nummer);
  EXPECT_EQ(nummer, "QB-1");
}

TEST_F(Listen, Labels) {
  TUniversalList liste;
  TUniversalObject* a = AddBeschriftung(liste);
  EXPECT_EQ(a->ShortProperties(), nullptr);  // no short property list until a value is written
  EXPECT_EQ(a->Key, 5023);
  TUniversalObject* b = AddBeschriftung(liste);
  SetProperty5034(a, "S1");
  SetProperty5034(b, "S2");
  SetProperty5049(b, "Schiene 2");
  SetProperty5056(b, 3);
  // The search compares property 5034 exactly, upper and lower case included, and returns the
  // label object.
  EXPECT_EQ(FindBeschriftung(&liste, "S2"), b);
  EXPECT_EQ(FindBeschriftung(&liste, "s2"), nullptr);
  EXPECT_EQ(GetProperty5034(a), "S1");
  // Two labels occupy the indices 0 and 1, so 2 gives null.
  EXPECT_EQ(GetBeschriftungItem(&liste, 2), nullptr);
  TUniversalList* koords = GetBeschriftungKoords(b);
  ASSERT_NE(koords, nullptr);
  TUniversalObject* k = AddBeschriftungKoord(*koords);
  EXPECT_EQ(k->Key, 5026);
  EXPECT_EQ(k->Name, "Beschriftungskoord");
  SetBeschriftungKoordPos(k, {5, 6, 7});
  SetBeschriftungKoordCode(k, 9);
  uint8_t code = 0;
  // The returned pointer tells whether the property exists; the value arrives through the second
  // argument.
  EXPECT_NE(k->GetShortByte(5045, code), nullptr);
  EXPECT_EQ(code, 9);
}

TEST_F(Listen, SuctionGuards) {
  // Clearing a null holder does nothing and counting one gives 0, so plans without these lists
  // need no check beforehand.
  LoescheSeitenSogsicherungen(nullptr);
  EXPECT_EQ(GetAnzahlMittenSogsicherungen(nullptr), 0);
  TUniversalObject* seite = Holder(plan::kKindSeitenSogsicherung, "SeitenSogsicherung");
  TUniversalObject* item = AddSeitenSogsicherung(seite, {1, 2, 3}, {4, 5, 6});
  ASSERT_NE(item, nullptr);
  // The item has the same key as the list that holds it in an initialised plan, so a key alone
  // does not tell which level of the tree an object belongs to.
  EXPECT_EQ(item->Key, 5037);
  EXPECT_EQ(GetKoordP2(item), (TPoint3D{4, 5, 6}));
  // The item is created with a child list of its own.
  ASSERT_NE(item->Children(), nullptr);
  EXPECT_EQ(GetAnzahlSeitenSogsicherungen(seite), 1);
  EXPECT_EQ(GetSeitenSogsicherungItem(seite, 0), item);
  LoescheSeitenSogsicherungen(seite);
  EXPECT_EQ(GetAnzahlSeitenSogsicherungen(seite), 0);
  TUniversalObject* mitte = Holder(plan::kKindMittenSogsicherung, "MittenSogsicherung");
  EXPECT_EQ(AddMittenSogsicherung(mitte, {}, {})->Name, "MittenSogsicherung");
}

TEST_F(Listen, ChildAccessorsOfThePlan) {
  // These three accessors return null for a missing child and do not create it.
  EXPECT_EQ(GetToteBereiche(plan_), nullptr);
  EXPECT_EQ(GetModulStraenge(plan_), nullptr);
  EXPECT_EQ(GetStueckliste(plan_), nullptr);
  TUniversalObject* tote = Holder(plan::kKindToteBereiche, "ToteBereiche");
  TUniversalList* liste = GetToteBereiche(plan_);
  ASSERT_NE(liste, nullptr);  // the child list is created on the way
  EXPECT_EQ(liste, tote->Children());
  TUniversalObject* stueckliste = Holder(plan::kKindStueckliste, "Stueckliste");
  // The parts list is returned as the object itself, whereas the dead zones above are returned as
  // their child list.
  EXPECT_EQ(GetStueckliste(plan_), stueckliste);
  EXPECT_NE(stueckliste->Children(), nullptr);
  // The cross rails are appended when missing, with a child list.
  TUniversalObject* kreuz = GetKreuzschienen(plan_);
  ASSERT_NE(kreuz, nullptr);
  EXPECT_EQ(kreuz->Name, "Kreuzschienen");
  EXPECT_NE(kreuz->Children(), nullptr);
  // The second call finds the child appended by the first, so repeated reading adds it only once.
  EXPECT_EQ(GetKreuzschienen(plan_), kreuz);
}

}  // namespace
}  // namespace statics
