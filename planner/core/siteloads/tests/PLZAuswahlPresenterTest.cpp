// The postcode search window without widgets: waiting for the table, the
// filter, the sorting and the choice.

#include "planner/core/siteloads/PLZAuswahlPresenter.h"

#include <gtest/gtest.h>

#include "SiteLoadsTestSupport.h"

namespace planner::test {
namespace {

// Follows the postcode search from the wait for its table through filtering and sorting to the
// choice. A loaded table gives its lines at once; otherwise SetPLZList shows a wait line and
// starts a timer, whose ticks check the table until it is loaded. This helper lists the postcodes
// still visible, in display order. Filtering only hides lines, so the line numbers used in choices
// count hidden ones too.
std::vector<std::string> VisiblePostcodes(const PLZAuswahlPresenter& search) {
  std::vector<std::string> shown;
  for (const auto& zeile : search.Zeilen()) {
    if (zeile.sichtbar) shown.push_back(zeile.plz);
  }
  return shown;
}

TEST(PLZAuswahl, TypingNarrowsToPostcodesStartingWithItAndTownsHoldingIt) {
  TPLZList table;
  FillPostcodes(table);
  table.SetLoaded(true);
  PLZAuswahlPresenter search;
  search.SetPLZList(&table);
  ASSERT_TRUE(search.Ready());
  EXPECT_EQ(VisiblePostcodes(search),
            (std::vector<std::string>{"04109", "10115", "18055", "26486", "34117", "34117", "80331", "81929", "83471"}))
      << "sorted by postcode at first";
  // Digits match a postcode only at its start: 18055 and 26486 contain an 8 but are hidden, while
  // 04109 stays because of its town name.
  search.SuchtextGeaendert("8");
  EXPECT_EQ(VisiblePostcodes(search), (std::vector<std::string>{"04109", "80331", "81929", "83471"}))
      << "the postcodes beginning with 8 and the town \"Leipzig 8\"";
  search.SuchtextGeaendert("341");
  EXPECT_EQ(VisiblePostcodes(search), (std::vector<std::string>{"34117", "34117"}));
  search.SuchtextGeaendert("");
  EXPECT_EQ(VisiblePostcodes(search).size(), SamplePostcodes().size());
  EXPECT_TRUE(PLZAuswahlPresenter::SuchtextErlaubt("0815"));
  EXPECT_TRUE(PLZAuswahlPresenter::SuchtextErlaubt(""));
  EXPECT_FALSE(PLZAuswahlPresenter::SuchtextErlaubt("8a"));
  EXPECT_FALSE(PLZAuswahlPresenter::SuchtextErlaubt("Kassel"));
  EXPECT_FALSE(PLZAuswahlPresenter::SuchtextErlaubt("-8"));
}

TEST(PLZAuswahl, WhileTheTableLoadsOnlyTheWaitLineShowsAndNothingIsChosen) {
  TPLZList table;
  PLZAuswahlPresenter search;
  search.SetPLZList(&table);
  EXPECT_FALSE(search.Ready());
  EXPECT_TRUE(search.TimerAktiv());
  ASSERT_EQ(search.Zeilen().size(), 1u);
  EXPECT_EQ(search.Zeilen()[0].plz, "");
  EXPECT_EQ(search.Zeilen()[0].stadt, "Bitte warten Sie bis die Datenbank vollständig geladen ist.");
  EXPECT_FALSE(search.EnterImSuchfeld());
  EXPECT_FALSE(search.EnterInListe(0));
  EXPECT_FALSE(search.OkGeklickt(std::nullopt));
  search.TimerTick();
  EXPECT_TRUE(search.TimerAktiv()) << "still loading";
  FillPostcodes(table);
  // The tick goes by this flag, so it is set only once the rows are in.
  table.SetLoaded(true);
  search.TimerTick();
  EXPECT_FALSE(search.TimerAktiv());
  EXPECT_TRUE(search.Ready());
  EXPECT_EQ(search.Zeilen().size(), SamplePostcodes().size());
  EXPECT_EQ(search.Zeilen()[0].plz, "04109");
  PLZAuswahlPresenter ohneListe;
  ohneListe.SetPLZList(nullptr);
  // Without a list there is nothing to wait for, and the timer is off after the tick.
  ohneListe.TimerTick();
  EXPECT_FALSE(ohneListe.TimerAktiv());
}

TEST(PLZAuswahl, HeaderClicksSortAscendingThenDescending) {
  TPLZList table;
  FillPostcodes(table);
  table.SetLoaded(true);
  PLZAuswahlPresenter search;
  search.SetPLZList(&table);
  search.SpalteGeklickt(1);
  EXPECT_EQ(search.Zeilen().front().stadt, "Berchtesgaden");
  // A second click on the same column reverses the order.
  search.SpalteGeklickt(1);
  EXPECT_FALSE(search.Aufsteigend());
  EXPECT_EQ(search.Zeilen().front().stadt, "Wangerooge");
  EXPECT_EQ(search.Zeilen().back().stadt, "Berchtesgaden");
  // Changing the column starts ascending again, although the town column was last sorted
  // descending.
  search.SpalteGeklickt(0);
  EXPECT_TRUE(search.Aufsteigend());
  EXPECT_EQ(search.Zeilen().front().plz, "04109");
  EXPECT_EQ(search.Zeilen().back().plz, "83471");
}

TEST(PLZAuswahl, TheChoicesTakeTheSelectedOrTheFirstVisibleLine) {
  TPLZList table;
  FillPostcodes(table);
  table.SetLoaded(true);
  PLZAuswahlPresenter search;
  search.SetPLZList(&table);
  search.SuchtextGeaendert("8");
  EXPECT_EQ(search.OkGeklickt(std::nullopt), "04109") << "OK without a selection takes the first visible line";
  // The current filter hides 10115, yet the selected line still wins over the first visible one.
  EXPECT_EQ(search.OkGeklickt(1), "10115");
  EXPECT_EQ(search.EnterImSuchfeld(), "04109");
  EXPECT_EQ(search.EnterInListe(8), "83471");
  // The presenter remembers the last choice, here the one made by Enter in the list.
  EXPECT_EQ(search.SelectedPLZ(), "83471");
  EXPECT_EQ(search.PfeilRunter(), 0);
  search.SuchtextGeaendert("777");
  EXPECT_FALSE(search.EnterImSuchfeld()) << "an empty result chooses nothing";
  // Here OK returns nothing when no line is visible, whereas the Austrian search returns an empty
  // town.
  EXPECT_FALSE(search.OkGeklickt(std::nullopt));
  EXPECT_FALSE(search.PfeilRunter());
}

}  // namespace
}  // namespace planner::test
