/*
 * Checks the page that compares configurations, without widgets: its prices, filters, utilisation
 * ratios, marks, choice and sort order. A test builds configurations by writing numbered fields
 * into list_, lets Init hand the list and the prices to the page, and then reads rows back through
 * Text and Image. Focusing a top row chooses its configuration and fills a second tree, DachRows,
 * with the zones of that choice. Captions come from IdText, so an expected text such as "#1000061"
 * names a caption id instead of a translated word.
 */
#include "planner/core/results/KonfigurationenPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "planner/core/results/tests/ResultFixtures.h"
#include "testing/ScriptedMessageSink.h"

namespace planner {
namespace {

using namespace results_test;

// The page works on list_, prices_ and messages_ through pointers and references, so these are
// declared before page_ and outlive it. Tests that change the list call Init again before they
// read the rows.
class KonfigurationenTest : public ::testing::Test {
 protected:
  // A product-line-0 configuration: roof hook, rail, optional cross rail, one zone "V1".
  TUniversalObject* Add(const std::string& rail, const std::string& hook, int32_t status,
                        const std::string& cross = {}) {
    // The rail goes in as an article's third argument, the hook as the fourth. Without a cross
    // rail no 2002 article is written, and the row then has two groups, fastener and rail, instead
    // of three.
    TUniversalObject* k = list_.AddKonfiguration();
    WriteShortLongInt(k, 5021, status);
    AddArticle(k, 2001, rail);
    AddArticle(k, 20008, "", hook);
    if (!cross.empty()) AddArticle(k, 2002, cross);
    AddZone(k, "V1");
    return k;
  }
  void Init(uint8_t productLine = 0) {
    KonfigPageSetup setup;
    setup.konfigurationen = &list_;
    setup.preise = &prices_;
    setup.productLine = productLine;
    setup.roofForm = 3;
    page_.Initialize(setup);
  }
  // Walks down from a top row by child positions: {1, 2} is the third row of the second group. A
  // missing child throws through at() and so fails the test, but the top row's index is not
  // checked.
  const KonfigNode& Child(int row, std::initializer_list<size_t> path) {
    const KonfigNode* node = &page_.Rows()[row];
    for (size_t i : path) node = &node->children.at(i);
    return *node;
  }
  std::vector<std::string> RailEntries() {
    std::vector<std::string> names;
    for (const FilterEntry& e : page_.Rails()) names.push_back(e.text);
    return names;
  }

  // The expected texts use a decimal point, as in "30.00 €", so this stands before the page and
  // lives as long as the tests run.
  PointLocale locale_;
  statics::TKonfigurationen list_;
  TPreisListe prices_{"/nonexistent/cprices.cdb"};
  testing_support::ScriptedMessageSink messages_;
  KonfigurationenPresenter page_{messages_, IdText};
};

// The line price is the unit price times count plus additional count: (10 + 2) * 2.5 = 30 for A-1.
// C-3 has a price, but 4 - 4 leaves no pieces and a line of 0. B-2 is not in the list, so its old
// 7.0 is overwritten with 0 instead of being carried into the sum in 5019.
TEST_F(KonfigurationenTest, PricesEveryLineFromThePriceListAndMissingArticlesAtZero) {
  TUniversalObject* k = Add("Rail 40/40", "Hook", 2);
  TUniversalObject* known = AddItem(k, "A-1", 10, 2);
  TUniversalObject* unknown = AddItem(k, "B-2", 5);
  WriteShortDouble(unknown, 11006, 7.0);  // a stale price from an earlier list
  TUniversalObject* extraOnly = AddItem(k, "C-3", 4, -4);
  AddPrice(prices_, "A-1", 2.5);
  AddPrice(prices_, "A-1", 99.0);  // first entry wins
  AddPrice(prices_, "C-3", 3.0);
  Init();
  struct Case {
    TUniversalObject* item;
    double unit, line;
  } cases[] = {{known, 2.5, 30.0}, {unknown, 0.0, 0.0}, {extraOnly, 3.0, 0.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(statics::ReadShortDouble(c.item, 11006), c.unit);
    EXPECT_DOUBLE_EQ(statics::ReadShortDouble(c.item, 11004), c.line);
  }
  EXPECT_DOUBLE_EQ(statics::ReadShortDouble(k, 5019), 30.0);
  EXPECT_TRUE(page_.PriceColumnVisible());
  EXPECT_EQ(page_.Text(page_.Rows()[0], 3), "30.00 €");
}

// An empty list differs from a list that lacks one article: there the price becomes 0, here the
// stored 12.0 stays.
TEST_F(KonfigurationenTest, EmptyPriceListHidesThePriceColumnAndChangesNoPrice) {
  TUniversalObject* k = Add("Rail 40/40", "Hook", 2);
  TUniversalObject* item = AddItem(k, "A-1", 10);
  WriteShortDouble(item, 11004, 12.0);
  Init();
  EXPECT_FALSE(page_.PriceColumnVisible());
  EXPECT_DOUBLE_EQ(statics::ReadShortDouble(item, 11004), 12.0);
  EXPECT_EQ(page_.Text(page_.Rows()[0], 3), "");
}

// The numbers are compared as numbers: 40 comes before 100, while a comparison as text would put
// "100/45" first. In the third case "B 40/40" occurs twice but gives one entry, and "A 40/60"
// stays behind it because both have 40.
TEST_F(KonfigurationenTest, RailFilterIsOrderedByTheNumberBetweenBlankAndSlash) {
  struct Case {
    std::vector<std::string> rails;
    std::vector<std::string> expected;
  } cases[] = {
      {{"Profil 100/45", "Profil 40/40"}, {"Profil 40/40", "Profil 100/45"}},
      {{"Profil 40/40", "Profil 100/45"}, {"Profil 40/40", "Profil 100/45"}},
      // equal numbers keep their order; a name without a number goes last
      {{"Nameless", "B 40/40", "A 40/60", "B 40/40"}, {"B 40/40", "A 40/60", "Nameless"}},
  };
  for (const Case& c : cases) {
    list_.Clear();
    for (const std::string& rail : c.rails) Add(rail, "Hook", 2);
    Init();
    EXPECT_EQ(RailEntries(), c.expected);
  }
  // The first name has its slash before the blank and the second has no digits between them, so
  // both report failure. The number is read only after a success.
  int32_t number = 0;
  EXPECT_FALSE(RailSortNumber("Rail/40 x", number));
  EXPECT_FALSE(RailSortNumber("Rail x/40", number));
  EXPECT_TRUE(RailSortNumber("Rail 12/40", number));
  EXPECT_EQ(number, 12);
}

// The rail's cantilever ratio is 5047 over 10075, the cross rail's 5048 over 10086. Both divisors
// are 0 here, so the ratio is set to 9.99 instead of being divided, which shows as 999 % and
// decides the maximum over the ordinary 0.5 in 10061. The rail row in the configuration tree
// prints one decimal, the other places none.
TEST_F(KonfigurationenTest, ZoneWithoutPermissibleCantileverShows999PercentWithRedCross) {
  TUniversalObject* k = Add("Rail 40/40", "Hook", 0, "Cross 30/30");
  TUniversalObject* zone = AddZone(k, "V2");
  WriteShortDouble(zone, 10075, 0.0);
  WriteShortDouble(zone, 5047, 0.3);
  WriteShortDouble(zone, 10086, 0.0);
  WriteShortDouble(zone, 5048, 0.1);
  WriteShortDouble(k, 10061, 0.5);
  Init();
  page_.FocusRow(0, false);
  // configuration tree: rail group 1, cantilever row 2; cross-rail group 2, cantilever row 2
  const KonfigNode& kragarm = Child(0, {1, 2});
  ASSERT_EQ(kragarm.kind, kRowKragarm);
  EXPECT_EQ(page_.Text(kragarm, 2), "999.0 %");
  EXPECT_EQ(page_.Image(kragarm, 2), kImageKreuz);
  const KonfigNode& kreuzKragarm = Child(0, {2, 2});
  ASSERT_EQ(kreuzKragarm.kind, kRowKKragarm);
  EXPECT_EQ(page_.Text(kreuzKragarm, 2), "999 %");
  EXPECT_EQ(page_.Image(kreuzKragarm, 2), kImageKreuz);
  EXPECT_EQ(page_.Text(page_.Rows()[0], 2), "999 %");
  EXPECT_GE(page_.MaxAuslastung(k), 9.99);
  // detail tree: zone V2 (second after sorting by name), rail group, cantilever row
  ASSERT_EQ(page_.DachRows().size(), 2u);
  const KonfigNode& v2 = page_.DachRows()[1];
  const KonfigNode& dachKragarm = v2.children.at(1).children.at(4);
  ASSERT_EQ(dachKragarm.kind, kRowKragarm);
  EXPECT_EQ(page_.DachText(dachKragarm, 1), "999 %");
  EXPECT_EQ(page_.DachImage(dachKragarm, 1), kImageKreuz);
  const KonfigNode& dachKreuz = v2.children.at(2).children.at(4);
  EXPECT_EQ(page_.DachText(dachKreuz, 1), "999 %");
  EXPECT_EQ(page_.DachImage(dachKreuz, 1), kImageKreuz);
  // zone V1 keeps its ordinary ratio 0 / 1
  EXPECT_EQ(page_.DachText(page_.DachRows()[0].children.at(1).children.at(4), 1), "0 %");
}

// The maximum is the larger of 0.42 from 10061 and the cantilever ratio 0.25 / 0.5 = 0.5. If the 0
// in 10086 were read without a cross rail, it would give 9.99 and the row would show 999 %.
TEST_F(KonfigurationenTest, NoCrossRailMeansNoCrossRailCantileverInTheMaximum) {
  TUniversalObject* k = Add("Rail 40/40", "Hook", 2);
  WriteShortDouble(k, 10061, 0.42);
  for (int32_t i = 0; i < 1; ++i) {
    TUniversalObject* zone = AddZone(k, "V3");
    WriteShortDouble(zone, 10086, 0.0);  // no cross rail: never read
    WriteShortDouble(zone, 5047, 0.25);
    WriteShortDouble(zone, 10075, 0.5);
  }
  Init();
  EXPECT_DOUBLE_EQ(page_.MaxAuslastung(k), 0.5);
  EXPECT_EQ(page_.Text(page_.Rows()[0], 2), "50 %");
  EXPECT_EQ(page_.Rows()[0].children.size(), 2u);  // fastener and rail groups only
}

// The second argument of FocusRow says whether a detail row was hit. Such a hit returns the row
// passed in but leaves the chosen flag, the event count and Focused() alone. A new choice clears
// the flag of the old one, collapses its row and expands the new one.
TEST_F(KonfigurationenTest, ChoosingSetsTheFlagOnceAndDetailRowsKeepTheChoice) {
  TUniversalObject* first = Add("Rail 40/40", "Hook", 2);
  TUniversalObject* second = Add("Rail 40/40", "Hook", 2);
  Init();
  int events = 0;
  page_.onKonfigurationChanged = [&] { ++events; };
  EXPECT_EQ(page_.FocusRow(0, false), 0);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(statics::FindAusgewaehlteKonfiguration(list_), first);
  EXPECT_TRUE(page_.Rows()[0].expanded);
  EXPECT_FALSE(page_.DachRows().empty());

  page_.FocusRow(0, false);  // the same again
  EXPECT_EQ(events, 1);

  EXPECT_EQ(page_.FocusRow(1, true), 1);  // a detail row of the other configuration
  EXPECT_EQ(events, 1);
  EXPECT_EQ(statics::FindAusgewaehlteKonfiguration(list_), first);
  EXPECT_EQ(page_.Focused(), 0);

  page_.FocusRow(1, false);
  EXPECT_EQ(events, 2);
  EXPECT_EQ(statics::FindAusgewaehlteKonfiguration(list_), second);
  EXPECT_FALSE(statics::ReadShortBoolean(first, statics::kKonfigurationAusgewaehlt));
  EXPECT_FALSE(page_.Rows()[0].expanded);
  EXPECT_TRUE(page_.Rows()[1].children[1].expanded);

  page_.KeyDown(1);  // the last row: only collapses
  EXPECT_FALSE(page_.Rows()[1].expanded);
}

TEST_F(KonfigurationenTest, FiltersHideByRailHolderCrossRailAndValidity) {
  Add("Rail 40/40", "Hook A", 2);
  Add("Rail 100/40", "Hook B", 0);
  Add("Rail 40/40", "Hook B", 1, "Rail 100/40");
  Add("Rail 40/40", "Hook A", 2, "Strut 8");  // cross-rail name is no filter entry
  Init();
  auto visible = [&] {
    std::vector<bool> v;
    for (const KonfigNode& row : page_.Rows()) v.push_back(row.visible);
    return v;
  };
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, true, true}));
  // Entry 1 is "Rail 100/40", since 40 sorts before 100. Unchecking it hides row 1, which has it
  // as its rail, and also row 2, which has it as its cross rail. Row 3 stays, as its cross rail
  // "Strut 8" has no entry that could be unchecked.
  page_.SetRailChecked(1, false);  // "Rail 100/40"
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, true}));
  page_.SetAllRails(true);
  page_.SetHolderChecked(0, false);  // "Hook A"
  EXPECT_EQ(visible(), (std::vector<bool>{false, true, true, false}));
  page_.SetAllHolders(true);
  // Valid-only hides status 0, here row 1; status 1 stays visible along with status 2.
  page_.SetValidOnly(true);
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, true, true}));
  page_.SetAllRails(false);
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, false, false}));
  // a refresh shows every configuration again; valid-only keeps its state
  page_.RefreshKonfigurationen();
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(page_.ValidOnly());
}

TEST_F(KonfigurationenTest, EmptyListHidesTheTabAndHasNoUsableConfiguration) {
  Init();
  EXPECT_FALSE(page_.TabVisible());
  EXPECT_TRUE(page_.NoKonfigurationUsable());
  // One configuration with status 1 or 2 is enough to count as usable. The bit 0x100 does not
  // change the answer: 0x100 counts like 0, and 0x102 like 2.
  struct Case {
    int32_t status;
    bool none;
  } cases[] = {{0, true}, {1, false}, {2, false}, {0x100, true}, {0x102, false}};
  for (const Case& c : cases) {
    list_.Clear();
    Add("Rail 40/40", "Hook", c.status);
    Init();
    EXPECT_TRUE(page_.TabVisible());
    EXPECT_EQ(page_.NoKonfigurationUsable(), c.none) << c.status;
  }
}

// The mark belongs to column 2; column 0 has none. The name is put together as holder, rail in
// parentheses and cross rail in brackets, each followed by a blank, so the text ends with one.
TEST_F(KonfigurationenTest, StatusMarksAndConfigurationTexts) {
  struct Case {
    int32_t status;
    int image;
  } cases[] = {{2, kImageHaken}, {1, kImageWarnung}, {0, kImageKreuz}};
  for (const Case& c : cases) Add("Rail 40/40", "Hook", c.status, "Cross 1/2");
  Init();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(page_.Image(page_.Rows()[i], 2), cases[i].image);
    EXPECT_EQ(page_.Image(page_.Rows()[i], 0), kImageNone);
  }
  EXPECT_EQ(page_.Text(page_.Rows()[0], 0), "Hook (Rail 40/40) [Cross 1/2] ");
  EXPECT_EQ(page_.Text(Child(0, {0, 0}), 0), "#1000061");
  EXPECT_EQ(page_.Text(Child(0, {0, 0}), 1), "Hook");
  EXPECT_EQ(page_.Text(Child(0, {0, 1}), 0), "#1000084");
}

// One failing zone is enough: V1 passes in both configurations, and the false 5027 on V2 alone
// brings the button. The click goes to the scripted sink, which records the message so that the
// test can read it without a dialog.
TEST_F(KonfigurationenTest, CantileverButtonOnlyWhenAZoneFailsItsCantileverProof) {
  TUniversalObject* ok = Add("Rail 40/40", "Hook", 2);
  TUniversalObject* failing = Add("Rail 40/40", "Hook", 2);
  WriteShortBoolean(AddZone(failing, "V2"), 5027, false);
  (void)ok;
  Init();
  EXPECT_FALSE(Child(0, {1, 2}).button);
  EXPECT_TRUE(Child(1, {1, 2}).button);
  page_.CantileverButtonClicked();
  ASSERT_EQ(messages_.Shown().size(), 1u);
  EXPECT_EQ(messages_.Shown()[0].Instruction, "#112105");
  EXPECT_EQ(messages_.Shown()[0].Text, "#112306");
  EXPECT_EQ(messages_.Shown()[0].Kind, platform::DialogType::Information);
}

TEST_F(KonfigurationenTest, DetailTreeShowsTheFirstZoneOfEachNameSortedByName) {
  TUniversalObject* k = Add("Rail 40/40", "Hook", 2);  // V1
  WriteShortDouble(AddZone(k, "V3"), 10061, 0.25);
  WriteShortDouble(AddZone(k, "V2"), 10061, 0.5);
  WriteShortDouble(AddZone(k, "V3"), 10061, 0.75);  // second V3: not shown
  Init();
  page_.FocusRow(0, false);
  ASSERT_EQ(page_.DachRows().size(), 3u);
  // The row's zone field is the position in the configuration's zone list, not in the sorted tree.
  // The zones were added as V1, V3, V2, V3, so the rows V1, V2, V3 carry 0, 2, 1, and position 3,
  // the second V3, must not appear. Row V3 therefore shows 25 %, not 75 %.
  std::vector<int32_t> zones;
  for (size_t i = 0; i < 3; ++i) {
    zones.push_back(page_.DachRows()[i].zone);
    if (i > 0) EXPECT_LT(page_.DachText(page_.DachRows()[i - 1], 0), page_.DachText(page_.DachRows()[i], 0));
  }
  std::sort(zones.begin(), zones.end());
  EXPECT_EQ(zones, (std::vector<int32_t>{0, 1, 2}));
  for (const KonfigNode& row : page_.DachRows()) {
    if (row.zone == 1) EXPECT_EQ(page_.DachText(row.children[1].children[0], 1), "25 %");
  }
}

TEST_F(KonfigurationenTest, DistancesInMetresExceptOnWood) {
  TUniversalObject* k = Add("Rail 40/40", "Hook", 2);
  // This is the zone V1 that Add created, the first child of the node with key 1.
  TUniversalObject* zone = k->Children()->FindByKey(1, true)->Children()->GetItem(0);
  WriteShortLongInt(zone, 10059, 125);
  // Init does not set the substructure, so the setup is written out here. The stored 125 is
  // printed as it is for 2 and divided by 100 for 1, giving "1.25 m".
  for (int32_t substructure : {2, 1}) {
    KonfigPageSetup setup;
    setup.konfigurationen = &list_;
    setup.preise = &prices_;
    setup.substructure = substructure;
    page_.Initialize(setup);
    page_.FocusRow(0, false);
    const KonfigNode& abstand = page_.DachRows()[0].children[0].children[1];
    ASSERT_EQ(abstand.kind, kRowBefestigerAbstand);
    EXPECT_EQ(page_.DachText(abstand, 1), substructure == 2 ? "125" : "1.25 m");
  }
}

TEST_F(KonfigurationenTest, QuarnDetailsShowUsedZonesWithTheirAdapterGroups) {
  TUniversalObject* k = list_.AddKonfiguration();
  WriteShortLongInt(k, 5021, 2);
  statics::WriteShortLongInt(AddArticle(k, 20015, "", "Middle"), 10092, 1);
  statics::WriteShortLongInt(AddArticle(k, 20019, "", "Top"), 10092, 3);
  statics::WriteShortLongInt(AddArticle(k, 20020, "", "Bottom"), 10092, 3);
  TUniversalObject* used = AddZone(k, "V1");
  WriteShortDouble(used, 5068, 1.2);
  AddZone(k, "V2", false);
  Init(1);
  EXPECT_EQ(page_.Text(page_.Rows()[0], 0), "Middle ");
  EXPECT_TRUE(page_.Rows()[0].children.empty());
  page_.FocusRow(0, false);
  ASSERT_EQ(page_.DachRows().size(), 1u);
  const KonfigNode& zone = page_.DachRows()[0];
  ASSERT_EQ(zone.children.size(), 3u);  // wood screws, portrait, landscape short
  EXPECT_EQ(zone.children[0].kind, kRowHolzschraube);
  EXPECT_EQ(zone.children[1].kind, kRowAdapterHochkant);
  EXPECT_EQ(zone.children[2].kind, kRowAdapterQuerKurz);
  EXPECT_EQ(page_.DachText(zone.children[2], 0), "#112298, #112078, #1000262");
  EXPECT_EQ(page_.DachImage(zone.children[2], 1), kImageKreuz);
  EXPECT_EQ(page_.DachImage(zone.children[1], 1), kImageHaken);
  EXPECT_EQ(page_.DachText(zone.children[2].children[0], 1), "120 %");
}

// With 5061 set and no holder article, the holder list carries the same text as the row, the rail
// name followed by caption 1000177.
TEST_F(KonfigurationenTest, VornDisablesTheHolderFilterAndNamesItRailFilter) {
  TUniversalObject* k = list_.AddKonfiguration();
  AddArticle(k, 2001, "Batten rail");
  WriteShortBoolean(k, 5061, true);
  Init(2);
  EXPECT_FALSE(page_.HolderFilterEnabled());
  EXPECT_FALSE(page_.RailFilterVisible());
  EXPECT_EQ(page_.Captions().holderFilter, "#112118");
  EXPECT_EQ(page_.Text(page_.Rows()[0], 0), "Batten rail #1000177");
  ASSERT_EQ(page_.Holders().size(), 1u);
  EXPECT_EQ(page_.Holders()[0].text, "Batten rail #1000177");
}

// No price is added, so Init leaves the sums written to 5019 as they are. The choice follows the
// configuration and not the position: the cheap one is chosen at row 0 and is found at row 1 once
// the order is reversed.
TEST_F(KonfigurationenTest, SortingByPricePutsTheDearestFirstAndKeepsTheChoice) {
  TUniversalObject* cheap = Add("Rail 40/40", "B", 2);
  TUniversalObject* dear = Add("Rail 40/40", "A", 2);
  WriteShortDouble(cheap, 5019, 10.0);
  WriteShortDouble(dear, 5019, 20.0);
  Init();
  page_.FocusRow(0, false);
  page_.SortBy(3);  // first click: descending, the cheapest first
  EXPECT_EQ(page_.Rows()[0].konfiguration, cheap);
  page_.SortBy(3);  // ascending: the dearest first
  EXPECT_EQ(page_.Rows()[0].konfiguration, dear);
  EXPECT_EQ(page_.Focused(), 1);
  page_.SortBy(0);
  page_.SortBy(0);
  EXPECT_EQ(page_.Rows()[0].konfiguration, dear);  // "A" before "B"
}

}  // namespace
}  // namespace planner
