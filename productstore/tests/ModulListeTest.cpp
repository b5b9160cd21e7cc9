// The module catalogue's list operations: laying flags that default to true,
// the area, the searches by manufacturer and type and by GUID, deletion by
// GUID, the merge of the user's modules by GUID and the export copy.

#include <gtest/gtest.h>

#include "ArticleTestSupport.h"
#include "objectstore/UniObject.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBModulList.h"

namespace {

using platform::com::Guid;
using platform::com::ParseGuid;

// Checks the catalogue through its static accessors, on single scratch items and on in-memory
// lists filled by a small helper. The helper appends one item, sets maker and type, and writes a
// GUID when it is given a text that is not empty; it returns the item so that a test can set
// further properties on it. The list tests depend on the order of these calls, because the first
// of two equal entries has to win and merged items are read back by index. The merge tests build
// their two lists in a shared fixture, since a merge changes the maker's list.
TUniversalObject* AddModule(TModulListe& list, const std::string& hersteller, const std::string& modell,
                            const std::string& guid = "") {
  TUniversalObject* module = TModulListe::NewItem(list);
  TModulListe::SetHersteller(module, hersteller);
  TModulListe::SetModell(module, modell);
  if (!guid.empty()) TModulListe::SetGUID(module, ParseGuid(guid));
  return module;
}

// B holds letters, so it can also be searched for in lower case. C is the unknown GUID in the
// delete test and the duplicated one in the merge fixture.
constexpr const char* kGuidA = "{11111111-2222-4333-8444-555555555555}";
constexpr const char* kGuidB = "{AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE}";
constexpr const char* kGuidC = "{0F0F0F0F-0000-4000-8000-000000000001}";

TEST(ModulListeTest, LayingFlagsReadTrueWhenMissingAndOtherwiseAsStored) {
  articletest::ScratchItem scratch;
  EXPECT_TRUE(TModulListe::GetHorizontalAusrichtbar(scratch.item));
  EXPECT_TRUE(TModulListe::GetVertikalAusrichtbar(scratch.item));
  EXPECT_FALSE(TModulListe::GetFirstSolar(scratch.item)) << "2022 keeps the store's default";
  // No item at all reads like a missing property, so the default of true also holds for null.
  EXPECT_TRUE(TModulListe::GetHorizontalAusrichtbar(nullptr));

  // One flag is written and the other must still read true, so the two are stored apart from each
  // other.
  TModulListe::SetHorizontalAusrichtbar(scratch.item, false);
  EXPECT_FALSE(TModulListe::GetHorizontalAusrichtbar(scratch.item));
  EXPECT_TRUE(TModulListe::GetVertikalAusrichtbar(scratch.item));
  TModulListe::SetVertikalAusrichtbar(scratch.item, false);
  EXPECT_FALSE(TModulListe::GetVertikalAusrichtbar(scratch.item));
  // Storing true after false shows that the getter reads the value and does not take a present
  // property for false.
  TModulListe::SetVertikalAusrichtbar(scratch.item, true);
  EXPECT_TRUE(TModulListe::GetVertikalAusrichtbar(scratch.item));

  // A new module does not carry them either.
  TModulListe list;
  TUniversalObject* fresh = TModulListe::NewItem(list);
  // The property itself is looked up here, because the getter answers true both for a missing flag
  // and for a stored true.
  EXPECT_EQ(fresh->FindShortProperty(TModulListe::IdHorizontalAusrichtbar), nullptr);
  EXPECT_TRUE(TModulListe::GetHorizontalAusrichtbar(fresh));
}

TEST(ModulListeTest, AreaInSquareMetresFromMillimetres) {
  articletest::ScratchItem scratch;
  TModulListe::SetLength(scratch.item, 1650);
  TModulListe::SetWidth(scratch.item, 990);
  // 1650 mm x 990 mm = 1633500 square millimetres, divided by 1000000 gives 1.6335. The comparison
  // leaves room for rounding in the last digits.
  EXPECT_DOUBLE_EQ(TModulListe::GetFlaeche(scratch.item), 1.6335);
  TModulListe::SetWidth(scratch.item, 0);
  EXPECT_EQ(TModulListe::GetFlaeche(scratch.item), 0.0);
}

TEST(ModulListeTest, FindByManufacturerAndTypeIsExactAndFirstWins) {
  TModulListe list;
  AddModule(list, "Sonnwerk", "SW-300");
  // This item and the next carry the same maker and type, so a hit has to be told apart by its
  // pointer and not by its texts.
  TUniversalObject* second = AddModule(list, "Sonnwerk", "SW-320");
  AddModule(list, "Sonnwerk", "SW-320");
  EXPECT_EQ(TModulListe::FindByHerstellerModell(&list, "Sonnwerk", "SW-320"), second);
  EXPECT_EQ(TModulListe::FindByHerstellerModell(&list, "Sonnwerk", "sw-320"), nullptr) << "type in another case";
  EXPECT_EQ(TModulListe::FindByHerstellerModell(&list, "sonnwerk", "SW-320"), nullptr) << "maker in another case";
  // "SW-32" is the beginning of "SW-320"; a search by prefix would find it.
  EXPECT_EQ(TModulListe::FindByHerstellerModell(&list, "Sonnwerk", "SW-32"), nullptr);
  EXPECT_EQ(TModulListe::FindByHerstellerModell(nullptr, "Sonnwerk", "SW-320"), nullptr);
}

TEST(ModulListeTest, FindAndDeleteByGuidTakeTheFirstOfTwo) {
  TModulListe list;
  AddModule(list, "A", "1", kGuidA);
  TUniversalObject* first = AddModule(list, "B", "1", kGuidB);
  // The malformed entry stands between the two modules with GUID B. A search that has to go past
  // it must not fail on it.
  TUniversalObject* broken = AddModule(list, "X", "x");
  article::WriteText(broken, TModulListe::IdGUID, "keine GUID");
  AddModule(list, "B", "2", kGuidB);

  // Lower-case text of the same GUID is the same module.
  EXPECT_EQ(TModulListe::FindByGUID(&list, ParseGuid("{aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee}")), first);
  // No entry matches, and the malformed one must count as no match: the answer is null and not an
  // exception.
  EXPECT_EQ(TModulListe::FindByGUID(&list, ParseGuid(kGuidC)), nullptr);
  // Reading the GUID straight from the item does throw, so code that calls the getter itself has
  // to expect this.
  EXPECT_THROW(TModulListe::GetGUID(broken), std::invalid_argument);

  TModulListe::DeleteByGUID(list, ParseGuid(kGuidB));
  ASSERT_EQ(list.Count(), 3);
  // The list is now A, the malformed entry, then the second B. Finding type "2" shows that the
  // first B was removed and that the search gets past the malformed text.
  EXPECT_EQ(TModulListe::GetModell(TModulListe::FindByGUID(&list, ParseGuid(kGuidB))), "2");
  TModulListe::DeleteByGUID(list, ParseGuid(kGuidC));
  EXPECT_EQ(list.Count(), 3) << "an unknown GUID removes nothing";
}

// One maker module against four user modules: one whose GUID the maker already has, one new, and
// two that share a third GUID. A merge therefore adds 4 - 1 - 1 = 2 items, in the user's order.
struct MergeFixture {
  TModulListe maker;
  TModulListe user;
  MergeFixture() {
    AddModule(maker, "Hersteller", "Katalog", kGuidA);
    TModulListe::SetPower(maker.At(0), 300);
    // The same GUID in the user's file: the maker's record wins.
    TUniversalObject* shadowed = AddModule(user, "Benutzer", "Kopie", kGuidA);
    // 999 differs from the maker's 300, so the power shows whose record survived.
    TModulListe::SetPower(shadowed, 999);
    TUniversalObject* own = AddModule(user, "Benutzer", "Eigen", kGuidB);
    // Stored as false so that the two merge modes give different results for this module.
    TModulListe::SetIsEditable(own, false);
    TModulListe::SetLength(own, 1650);
    // False is the value that differs from the default; if the merge lost the property, the getter
    // would answer true.
    TModulListe::SetHorizontalAusrichtbar(own, false);
    own->ProvideChildren()->Add(nullptr, 5, "Kind");
    // Twice in the user's file: only the first comes over.
    AddModule(user, "Benutzer", "Doppelt", kGuidC);
    AddModule(user, "Benutzer", "Doppelt 2", kGuidC);
  }
};

TEST(ModulListeTest, MergeKeepsTheMakersRecordAndAddsUserModulesInOrder) {
  for (const bool markAsUser : {true, false}) {
    // Built anew in each pass, because the first merge has already added its items to the maker's
    // list.
    MergeFixture f;
    EXPECT_EQ(TModulListe::MergeUserModules(f.maker, f.user, markAsUser), 2);
    // Stops the test here if the count is wrong, since the lines below read the items at index 1
    // and 2.
    ASSERT_EQ(f.maker.Count(), 3);
    EXPECT_EQ(TModulListe::GetModell(f.maker.At(0)), "Katalog");
    EXPECT_EQ(TModulListe::GetPower(f.maker.At(0)), 300);
    EXPECT_FALSE(TModulListe::GetIsEditable(f.maker.At(0))) << "the maker's module is not touched";

    const TUniversalObject* own = f.maker.At(1);
    EXPECT_EQ(TModulListe::GetModell(own), "Eigen");
    EXPECT_EQ(TModulListe::GetGUID(own), ParseGuid(kGuidB));
    EXPECT_EQ(TModulListe::GetLength(own), 1650);
    EXPECT_FALSE(TModulListe::GetHorizontalAusrichtbar(own));
    EXPECT_EQ(TModulListe::GetIsEditable(own), markAsUser) << "local mode marks, online keeps the stored flag";
    EXPECT_FALSE(own->HasChildren()) << "no children come over";
    EXPECT_EQ(TModulListe::GetModell(f.maker.At(2)), "Doppelt");
    // The added items need ids of their own within the maker's list, different from each other and
    // from the item before them.
    EXPECT_NE(f.maker.At(1)->Id, f.maker.At(2)->Id);
    EXPECT_NE(f.maker.At(0)->Id, f.maker.At(1)->Id);
    EXPECT_EQ(f.user.Count(), 4) << "the user's list is only read";
  }
}

TEST(ModulListeTest, MergeTakesAUserModuleWithAMalformedGuidAsItIs) {
  TModulListe maker;
  AddModule(maker, "M", "1", kGuidA);
  TModulListe user;
  TUniversalObject* odd = AddModule(user, "U", "kaputt");
  article::WriteText(odd, TModulListe::IdGUID, "{kaputt}");
  // A text that is no GUID cannot equal one of the maker's, so the module counts as new and the
  // merge returns 1.
  EXPECT_EQ(TModulListe::MergeUserModules(maker, user, true), 1);
  // Compared as raw text, because GetGUID throws on a text it cannot parse.
  EXPECT_EQ(article::ReadText(maker.At(1), TModulListe::IdGUID), "{kaputt}");
}

TEST(ModulListeTest, ExportCopyCarriesTheExportedFieldsOnly) {
  TModulListe source;
  TUniversalObject* module = AddModule(source, "Hersteller", "Typ", kGuidA);
  TModulListe::SetLength(module, 1700);
  TModulListe::SetMaxPressure(module, 5.4);
  TModulListe::SetShortSide(module, true);
  // Set in the source so that the empty text in the copy proves the field was left out, not that
  // it was never there.
  TModulListe::SetModuleID(module, "17");
  TModulListe::SetKlemmDeltaLang(module, 120);
  // Only the vertical flag is stored. The horizontal one stays missing, to see that the copy does
  // not write its default.
  TModulListe::SetVertikalAusrichtbar(module, false);
  TModulListe::SetIsEditable(module, true);

  TModulListe target;
  // The copy goes into an item that the caller has already added to the target list.
  TUniversalObject* copy = TModulListe::NewItem(target);
  TModulListe::CopyExportFields(module, copy);
  EXPECT_EQ(TModulListe::GetGUID(copy), ParseGuid(kGuidA));
  EXPECT_EQ(TModulListe::GetHersteller(copy), "Hersteller");
  EXPECT_EQ(TModulListe::GetLength(copy), 1700);
  EXPECT_EQ(TModulListe::GetMaxPressure(copy), 5.4);
  EXPECT_TRUE(TModulListe::GetShortSide(copy));
  EXPECT_EQ(TModulListe::GetKlemmDeltaLang(copy), 120);
  EXPECT_FALSE(TModulListe::GetVertikalAusrichtbar(copy));
  EXPECT_TRUE(TModulListe::GetHorizontalAusrichtbar(copy));
  EXPECT_EQ(copy->FindShortProperty(TModulListe::IdHorizontalAusrichtbar), nullptr) << "missing stays missing";
  // An item without this flag reads false, as the maker's module in the merge test does, so true
  // must have come from the source.
  EXPECT_TRUE(TModulListe::GetIsEditable(copy));
  EXPECT_EQ(TModulListe::GetModuleID(copy), "") << "the database row is not exported";
}

TEST(AttachmentSystemSetTest, AnyArticleByItsCommaText) {
  struct Case {
    const char* text;
    TAttachmentSystemSet expected;
  };
  // The expected digits count from the right: "1, 2" sets bits 1 and 2, which is "110". Blanks
  // separate entries as commas do, and their order does not matter. "01" is not taken for 1, and 3
  // and 4 lie outside the set. The quoted "0,1" is a single entry that matches nothing, which
  // leaves only bit 2.
  for (const Case& c : {Case{"0,2", TAttachmentSystemSet("101")}, Case{"1, 2", TAttachmentSystemSet("110")},
                        Case{"01", TAttachmentSystemSet()}, Case{"3,4", TAttachmentSystemSet()},
                        Case{"\"0,1\",2", TAttachmentSystemSet("100")}, Case{"2 0", TAttachmentSystemSet("101")}}) {
    articletest::ScratchItem scratch;
    article::WriteText(scratch.item, ArticleId::AttachmentSystem, c.text);
    EXPECT_EQ(GetAttachmentSystemSet(scratch.item), c.expected) << c.text;
  }
  // An item without the property gives the empty set, the same as a text with no known entry.
  articletest::ScratchItem bare;
  EXPECT_TRUE(GetAttachmentSystemSet(bare.item).none());
}

}  // namespace
