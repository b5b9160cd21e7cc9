// The substructure filter, the search by article number, the description by
// language and the choice of a rubber part, on small hand-made lists.

#include <gtest/gtest.h>

#include "ArticleTestSupport.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBGummi_.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBRoofHook_.h"

namespace {

// Exercises the filters and lookups on small lists built in memory. Fill writes a table of flags
// into a list of either kind, the filter shortens that same list in place, and ItemNos reads the
// remaining numbers back, so one comparison checks both which items stay and their order. The
// lookup and rubber part tests compare returned pointers with the items of the list, because equal
// values alone could not tell two like entries apart. Each test builds its own lists, and only the
// constant tables are shared.
struct Suitability {
  const char* itemNo;
  bool timber, concrete, hollowBlocks;
};

// Hooks and adapters share the flags; the filter treats them alike.
template <class TList>
void Fill(TList& list, const std::vector<Suitability>& rows) {
  // Items are added in row order, and the expected lists in kFilterCases rely on that order.
  for (const Suitability& row : rows) {
    TUniversalObject* item = TList::NewItem(list);
    TList::SetItemNo(item, row.itemNo);
    TList::SetForHolzUnterkonstruktion(item, row.timber);
    TList::SetForBetonUnterkonstruktion(item, row.concrete);
    TList::SetForPignatteUnterkonstruktion(item, row.hollowBlocks);
  }
}

// Reads through the common base accessor, so hooks, adapters and sheets can all be passed. The
// result keeps the list order and is empty for an empty list.
std::vector<std::string> ItemNos(const TUniversalList& list) {
  std::vector<std::string> numbers;
  for (int32_t i = 0; i < list.Count(); ++i) numbers.push_back(TCustomArtikelList::GetItemNo(list.At(i)));
  return numbers;
}

// "none" survives only when nothing is filtered, and "all" survives every choice, so the two tell
// an idle filter from one that removes too much.
const std::vector<Suitability> kMixed{
    {"H", true, false, false}, {"B", false, true, false}, {"P", false, false, true},
    {"HB", true, true, false}, {"none", false, false, false}, {"all", true, true, true}};

struct FilterCase {
  int substructure;
  std::vector<std::string> kept;
};

// Code 2 tests the timber flag, 1 concrete and 3 hollow blocks. Code 1, for example, keeps B, HB
// and all. Codes 0 and 4 lie just outside the range on either side and must leave the list whole.
const std::vector<FilterCase> kFilterCases{
    {2, {"H", "HB", "all"}},
    {1, {"B", "HB", "all"}},
    {3, {"P", "all"}},
    {0, {"H", "B", "P", "HB", "none", "all"}},
    {4, {"H", "B", "P", "HB", "none", "all"}},
};

TEST(SubstructureFilterTest, RoofHooksKeepExactlyThoseThatSuitInTheirOrder) {
  for (const FilterCase& c : kFilterCases) {
    // A new list for each case, since the filter removes items and the next case would otherwise
    // start from the leftovers.
    TRoofHooks hooks;
    Fill(hooks, kMixed);
    FilterBySubstructure(hooks, c.substructure);
    EXPECT_EQ(ItemNos(hooks), c.kept) << "substructure " << c.substructure;
  }
}

TEST(SubstructureFilterTest, AdaptersFollowTheSameRule) {
  for (const FilterCase& c : kFilterCases) {
    TLumoraHooks adapters;
    Fill(adapters, kMixed);
    FilterBySubstructure(adapters, c.substructure);
    EXPECT_EQ(ItemNos(adapters), c.kept) << "substructure " << c.substructure;
  }
}

TEST(SubstructureFilterTest, SheetsAreTestedOnlyWhenTheyAreFieldSheets) {
  for (int substructure = 0; substructure <= 4; ++substructure) {
    TQuarnBleche sheets;
    for (const TBlechTyp type : {btOben, btFeld, btNone, btFeld}) {
      TUniversalObject* sheet = TQuarnBleche::NewItem(sheets);
      // Count is read after the item was added, so the numbers run from 1: the four sheets become
      // 2-1, 1-2, 0-3 and 1-4.
      TQuarnBleche::SetItemNo(sheet, std::to_string(static_cast<int>(type)) + "-" + std::to_string(sheets.Count()));
      TQuarnBleche::SetBlechTyp(sheet, type);
      // No sheet suits any substructure.
    }
    FilterBySubstructure(sheets, substructure);
    // With a code from 1 to 3 the two field sheets go, as their flags are unset. The other two
    // have no flags either but stay.
    const bool filtering = substructure >= 1 && substructure <= 3;
    const std::vector<std::string> kept = filtering ? std::vector<std::string>{"2-1", "0-3"}
                                                    : std::vector<std::string>{"2-1", "1-2", "0-3", "1-4"};
    EXPECT_EQ(ItemNos(sheets), kept)
        << "substructure " << substructure;
  }
}

TEST(FindByItemNoTest, FirstExactMatchFromTheStart) {
  TRoofHooks hooks;
  // Index 1 differs from index 2 by letter case alone, so a search that ignored case would return
  // the wrong item for "DH-2".
  Fill(hooks, {{"DH-1", true, false, false}, {"dh-2", true, false, false}, {"DH-2", false, true, false},
               {"DH-2", false, false, true}});
  EXPECT_EQ(FindByItemNo(&hooks, "DH-2"), hooks.At(2)) << "the lower index of two equal numbers";
  EXPECT_EQ(FindByItemNo(&hooks, "DH-1"), hooks.At(0));
  EXPECT_EQ(FindByItemNo(&hooks, "dh-1"), nullptr) << "letter case counts";
  // A shared prefix is no match; the whole number must agree.
  EXPECT_EQ(FindByItemNo(&hooks, "DH-"), nullptr);
  EXPECT_EQ(FindByItemNo(nullptr, "DH-1"), nullptr);
  TRoofHooks empty;
  EXPECT_EQ(FindByItemNo(&empty, ""), nullptr);
}

TEST(DescriptionByLanguageTest, LanguagesZeroToFourReadTheirFieldOthersLeaveTheText) {
  articletest::ScratchItem scratch;
  // The texts stand in the order of the language codes, so the code serves as index for the
  // expected text.
  const std::vector<std::string> texts{"Dachhaken", "Roof hook", "Crochet", "Gancho", "Gancio"};
  TCustomArtikelList::SetDescription_DEU(scratch.item, texts[0]);
  TCustomArtikelList::SetDescription_ENG(scratch.item, texts[1]);
  TCustomArtikelList::SetDescription_FRA(scratch.item, texts[2]);
  TCustomArtikelList::SetDescription_ESP(scratch.item, texts[3]);
  TCustomArtikelList::SetDescription_ITA(scratch.item, texts[4]);
  for (int language = 0; language < 5; ++language) {
    // The preset word shows whether the output was written at all: an unknown code leaves it, a
    // known code replaces it even with an empty text.
    std::string text = "vorher";
    GetDescriptionByLanguage(scratch.item, language, text);
    EXPECT_EQ(text, texts[static_cast<size_t>(language)]) << language;
  }
  for (const int language : {-1, 5, 7}) {
    std::string text = "vorher";
    GetDescriptionByLanguage(scratch.item, language, text);
    EXPECT_EQ(text, "vorher") << language;
  }
  articletest::ScratchItem bare;
  std::string text = "vorher";
  GetDescriptionByLanguage(bare.item, 2, text);
  EXPECT_EQ(text, "") << "a missing description reads empty";
}

// Returns the new item so that a test can check which of several parts with equal limits was
// chosen.
TUniversalObject* AddGummi(TGummis& list, int type, double maxHeight) {
  TUniversalObject* part = TGummis::NewItem(list);
  TGummis::SetGummiType(part, type);
  TGummis::SetMaxModuleHeight(part, maxHeight);
  return part;
}

TEST(SelectGummiTest, SmallestHighestModuleOfTheTypeWithZeroAsNoLimit) {
  TGummis parts;
  TUniversalObject* first = AddGummi(parts, 1, 40);
  AddGummi(parts, 2, 20);
  AddGummi(parts, 1, 0);
  EXPECT_EQ(SelectGummi(&parts, 1), first) << "0 counts as no limit, the type 2 part is not eligible";

  TGummis unlimited;
  TUniversalObject* a = AddGummi(unlimited, 1, 0);
  AddGummi(unlimited, 1, 0);
  EXPECT_EQ(SelectGummi(&unlimited, 1), a) << "equal limits: the first wins";

  TGummis later;
  // The unlimited part comes first and must give way to 30, then to 12.5. The second 12.5 must not
  // replace the first, so only a strictly smaller limit wins.
  AddGummi(later, 1, 0);
  AddGummi(later, 1, 30);
  TUniversalObject* smallest = AddGummi(later, 1, 12.5);
  AddGummi(later, 1, 12.5);
  AddGummi(later, 1, 1e-13);  // within rounding of zero: no limit
  EXPECT_EQ(SelectGummi(&later, 1), smallest);
}

TEST(SelectGummiTest, NothingForAnAbsentEmptyOrForeignList) {
  TGummis parts;
  EXPECT_EQ(SelectGummi(nullptr, 1), nullptr);
  EXPECT_EQ(SelectGummi(&parts, 1), nullptr);
  // The list now has a part, but of type 2 only, so there is still nothing to return for type 1.
  AddGummi(parts, 2, 10);
  EXPECT_EQ(SelectGummi(&parts, 1), nullptr);
}

}  // namespace
