/*
 * Drives the parts list page through StuecklistePresenter without a window. Tests fill a
 * configuration and a price list in memory, call Init and then read rows, cell texts, editors,
 * images and hints. Line prices, extra counts and the discount are written back into the
 * configuration's objects, so many checks look at both the displayed text and the stored value.
 * Items and prices have to be in place before Init, because that is when rows and sums are
 * computed; later changes go through EndEdit, HeaderClick or a refresh.
 */
#include "planner/core/results/StuecklistePresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "planner/core/results/tests/ResultFixtures.h"

namespace planner {
namespace {

using namespace results_test;
using statics::ReadShortDouble;
using statics::ReadShortLongInt;

class StuecklisteTest : public ::testing::Test {
 protected:
  StuecklisteTest() {
    chosen_ = list_.AddKonfiguration();
    // The page shows the configuration that carries this flag; without it there are no rows at
    // all.
    WriteShortBoolean(chosen_, statics::kKonfigurationAusgewaehlt, true);
  }
  void Init() {
    StueckPageSetup setup;
    setup.konfigurationen = &list_;
    setup.preise = &prices_;
    page_.Initialize(setup);
  }
  const StueckRow& Row(int32_t kind) {
    for (const StueckRow& row : page_.Rows()) {
      if (row.kind == kind) return row;
    }
    // Throwing fails the test at once; there is no row to return a reference to.
    throw std::runtime_error("no such row");
  }
  // Children() is used unchecked and the node is created by the first AddItem, so call this after
  // an item was added.
  TUniversalObject* Liste() { return chosen_->Children()->FindByKey(11000, true); }

  PointLocale locale_;
  statics::TKonfigurationen list_;
  TUniversalObject* chosen_;
  TPreisListe prices_{"/nonexistent/cprices.cdb"};
  StuecklistePresenter page_{IdText};
};

TEST_F(StuecklisteTest, LinePricesSumsAndWeights) {
  TUniversalObject* a = AddItem(chosen_, "A-1", 10, 2, 500.0);
  TUniversalObject* b = AddItem(chosen_, "B-2", 3, 0, 1000.0);
  AddPrice(prices_, "A-1", 2.5);
  Init();
  EXPECT_DOUBLE_EQ(ReadShortDouble(a, 11004), 30.0);  // (10 + 2) x 2.5
  // An article without a price costs 0 instead of blocking the sum; AllPricesKnown reports the gap
  // separately.
  EXPECT_DOUBLE_EQ(ReadShortDouble(b, 11004), 0.0);
  EXPECT_DOUBLE_EQ(ReadShortDouble(chosen_, 5019), 30.0);
  ASSERT_EQ(page_.Rows().size(), 5u);  // two articles, subtotal, discount, total
  const std::vector<std::string> article = {"A-1", "Artikel A-1", "2.50 €", "0.500 kg", "10", "2", "12", "30.00 €"};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(page_.Text(page_.Rows()[0], c), article[c]) << c;
  // The weight is 12 x 0.5 kg + 3 x 1 kg, so additional pieces weigh in too. The three count
  // columns hold a single blank, not an empty text.
  const std::vector<std::string> total = {"#112143", "", "", "9.000 kg", " ", " ", " ", "30.00 €"};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(page_.Text(Row(kStueckSumme), c), total[c]) << c;
  EXPECT_EQ(page_.Text(Row(kStueckRabatt), 7), "0.00 %");
  EXPECT_EQ(page_.Text(Row(kStueckZwischensumme), 0), "#112284");
  EXPECT_EQ(page_.Background(Row(kStueckSumme)), 0x9CB8E4u);
  EXPECT_FALSE(page_.Background(page_.Rows()[0]).has_value());
  EXPECT_FALSE(page_.AllPricesKnown());
  EXPECT_TRUE(page_.TabVisible());
}

TEST_F(StuecklisteTest, EmptyPriceListLeavesOnlyTheTotalRowAtZero) {
  AddItem(chosen_, "A-1", 10);
  Init();
  EXPECT_FALSE(page_.PriceColumnsVisible());
  // Without any price the subtotal and the discount have nothing to show, so one article and the
  // total remain.
  ASSERT_EQ(page_.Rows().size(), 2u);
  EXPECT_EQ(page_.Rows()[1].kind, kStueckSumme);
  EXPECT_EQ(page_.Text(page_.Rows()[1], 7), "0.00 €");
}

TEST_F(StuecklisteTest, DiscountOfTenPercentOnAThousandGivesNineHundredAndIsKept) {
  AddItem(chosen_, "A-1", 100);
  AddPrice(prices_, "A-1", 10.0);
  Init();
  const StueckRow rabatt = Row(kStueckRabatt);
  ASSERT_TRUE(page_.Editable(rabatt, 7));
  EXPECT_TRUE(page_.EndEdit(rabatt, 7, 10.0));
  EXPECT_DOUBLE_EQ(ReadShortDouble(Row(kStueckSumme).item, 11004), 900.0);
  // The percentage is stored on the parts list node, not on the discount row, so it survives when
  // the rows are built anew.
  EXPECT_DOUBLE_EQ(ReadShortDouble(Liste(), 5040), 10.0);
  page_.RefreshStueckliste();  // the next fill applies the stored discount again
  EXPECT_EQ(page_.Text(Row(kStueckSumme), 7), "900.00 €");
  EXPECT_EQ(page_.Text(Row(kStueckRabatt), 7), "10.00 %");
}

TEST_F(StuecklisteTest, AdditionalCountDownToMinusCountZeroesLineAndWeight) {
  TUniversalObject* a = AddItem(chosen_, "A-1", 7, 0, 250.0);
  AddItem(chosen_, "B-2", 1, 0, 1000.0);
  AddPrice(prices_, "A-1", 4.0);
  AddPrice(prices_, "B-2", 1.0);
  Init();
  const StueckRow row = page_.Rows()[0];
  // 7 - 7 leaves no pieces, so the 28.00 of A-1 drops out and the single B-2 gives both the sum of
  // 1.0 and the weight of 1 kg.
  EXPECT_TRUE(page_.EndEdit(row, 5, -7));
  // The row was copied before the edit and still shows the new count, so the text comes from the
  // item behind it and not from the copy.
  EXPECT_EQ(page_.Text(row, 6), "0");
  EXPECT_EQ(page_.Text(row, 7), "0.00 €");
  EXPECT_DOUBLE_EQ(ReadShortDouble(chosen_, 5019), 1.0);
  EXPECT_EQ(page_.Text(Row(kStueckSumme), 3), "1.000 kg");
  EXPECT_EQ(ReadShortLongInt(a, 11009), -7);
}

TEST_F(StuecklisteTest, EditorLimitsAndUnchangedValuesStoreNothing) {
  TUniversalObject* a = AddItem(chosen_, "A-1", 7, 3);
  AddPrice(prices_, "A-1", 4.0);
  Init();
  const StueckRow row = page_.Rows()[0];
  const std::optional<StueckEditor> count = page_.Editor(row, 5);
  ASSERT_TRUE(count);
  // The lower limit is minus the planned count, which keeps the number of pieces from falling
  // below zero.
  EXPECT_EQ(count->minimum, -7.0);
  EXPECT_EQ(count->maximum, 5000.0);
  EXPECT_EQ(count->value, 3.0);
  EXPECT_EQ(count->decimals, 0);
  const std::optional<StueckEditor> discount = page_.Editor(Row(kStueckRabatt), 7);
  ASSERT_TRUE(discount);
  EXPECT_EQ(discount->minimum, 0.0);
  EXPECT_EQ(discount->maximum, 100.0);
  EXPECT_EQ(discount->suffix, " %");
  EXPECT_EQ(discount->decimals, 2);
  for (int column : {0, 1, 2, 3, 4, 6, 7}) EXPECT_FALSE(page_.Editable(row, column)) << column;
  EXPECT_FALSE(page_.Editable(Row(kStueckSumme), 7));
  // the same value: nothing stored, nothing recomputed
  WriteShortDouble(a, 11004, 123.0);
  EXPECT_FALSE(page_.EndEdit(row, 5, 3));
  EXPECT_DOUBLE_EQ(ReadShortDouble(a, 11004), 123.0);
  EXPECT_FALSE(page_.EndEdit(Row(kStueckRabatt), 7, 0.0));
  // A discount that was never set reads as 0, so entering 0 is no change and must not create the
  // field.
  EXPECT_FALSE(statics::HasShortValue(Liste(), 5040));
  // outside the range the value stops at the limit
  EXPECT_TRUE(page_.EndEdit(row, 5, -20));
  // -20 lies below the minimum of -7 for seven pieces and is stored as -7, not refused.
  EXPECT_EQ(ReadShortLongInt(a, 11009), -7);
}

TEST_F(StuecklisteTest, ImperialWeightsInPoundsForce) {
  AddItem(chosen_, "A-1", 1, 0, 1000.0);
  Init();
  page_.SetUnitSystem(1);
  // The expected figure is 10 N in pounds force (10 / 4.448), so the page counts one kilogram as
  // 10 N.
  EXPECT_EQ(page_.Text(Row(kStueckSumme), 3), "2.248 lbf");
}

TEST_F(StuecklisteTest, NoChosenConfiguration) {
  WriteShortBoolean(chosen_, statics::kKonfigurationAusgewaehlt, false);
  AddItem(chosen_, "A-1", 1);
  Init();
  EXPECT_TRUE(page_.Rows().empty());
  EXPECT_FALSE(page_.TabVisible());
  EXPECT_FALSE(page_.IsStuecklisteOK());
  // With no rows there is no article lacking a price, so this holds, whereas IsStuecklisteOK needs
  // a list and is false.
  EXPECT_TRUE(page_.AllPricesKnown());
}

TEST_F(StuecklisteTest, MissingMaterialMarksTheRowAndTheList) {
  AddItem(chosen_, "A-1", 1);
  // AddItem sets flag 5020 to true; clearing it on one item must be enough to clear it on the
  // whole list, which is checked below.
  WriteShortBoolean(AddItem(chosen_, "B-2", 1), 5020, false);
  Init();
  EXPECT_FALSE(page_.IsStuecklisteOK());
  EXPECT_FALSE(statics::ReadShortBoolean(Liste(), 5020));
  EXPECT_EQ(page_.Image(page_.Rows()[0], 0), -1);
  EXPECT_EQ(page_.Image(page_.Rows()[1], 0), 0);
  EXPECT_EQ(page_.Image(page_.Rows()[1], 1), -1);
  const std::optional<StueckHint> hint = page_.Hint(page_.Rows()[1], 0);
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->title, "#1100000");
  EXPECT_EQ(hint->image, 0);
  EXPECT_EQ(hint->hideAfterMs, 2000);
  EXPECT_FALSE(page_.Hint(page_.Rows()[0], 0));
}

TEST_F(StuecklisteTest, PicturesComeFromTheLoaderAndShowAsHint) {
  statics::WriteShortText(AddItem(chosen_, "A-1", 1), 10072, "a1.png");
  AddItem(chosen_, "B-2", 1);
  std::vector<std::string> asked;
  // Set before Init, because pictures are requested while the rows are filled. An item without a
  // picture name must not cause a request and keeps -1.
  page_.SetPictureLoader([&](const std::string& name) {
    asked.push_back(name);
    return 4;
  });
  Init();
  EXPECT_EQ(asked, std::vector<std::string>{"a1.png"});
  EXPECT_EQ(page_.Rows()[0].picture, 4);
  EXPECT_EQ(page_.Rows()[1].picture, -1);
  const std::optional<StueckHint> hint = page_.Hint(page_.Rows()[0], 1);
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->title, "A-1");
  EXPECT_EQ(hint->text, "Artikel A-1");
  EXPECT_EQ(hint->picture, 4);
  EXPECT_EQ(hint->hideAfterMs, 5000);
}

TEST_F(StuecklisteTest, HeaderClicksSortArticlesAndKeepTheSumRowsLast) {
  AddItem(chosen_, "B-2", 1);
  AddItem(chosen_, "C-3", 1);
  AddItem(chosen_, "A-1", 1);
  // One price is enough to bring up the subtotal and discount rows, so the test can see that
  // sorting leaves all three sum rows at the end.
  AddPrice(prices_, "A-1", 1.0);
  Init();
  auto order = [&] {
    std::string texts;
    for (const StueckRow& row : page_.Rows()) texts += page_.Text(row, 0) + " ";
    return texts;
  };
  EXPECT_EQ(order(), "B-2 C-3 A-1 #112284 #112285 #112143 ");  // list order until a header is clicked
  struct Step {
    int column;
    const char* rows;
  } steps[] = {
      {4, "A-1 B-2 C-3 #112284 #112285 #112143 "},  // a new column: ascending
      {4, "C-3 B-2 A-1 #112284 #112285 #112143 "},  // the same column again: descending
      {0, "A-1 B-2 C-3 #112284 #112285 #112143 "},  // every column sorts by article number
      {8, "A-1 B-2 C-3 #112284 #112285 #112143 "},  // no such column: unchanged
  };
  for (const Step& step : steps) {
    page_.HeaderClick(step.column);
    EXPECT_EQ(order(), step.rows) << step.column;
  }
  // The click on column 8 was ignored, so column 0 still counts as the last one sorted, ascending;
  // this click therefore turns the order round.
  page_.HeaderClick(0);
  page_.RefreshStueckliste();  // a refresh keeps the chosen order
  EXPECT_EQ(order(), "C-3 B-2 A-1 #112284 #112285 #112143 ");
}

// Positions count from 0. In the last case the blank at 49 comes too early, so the cut falls after
// the one at 60. Each piece ends with a break: 50 letters get one, while 60 letters without a
// blank are taken whole and followed by an empty rest, which gives two.
TEST(WrapHintText, CutsAfterTheFirstBlankFromPositionFifty) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"short", "short\n"},
      {std::string(50, 'a'), std::string(50, 'a') + "\n"},
      {std::string(55, 'a') + " tail", std::string(55, 'a') + " \ntail\n"},
      {std::string(60, 'a'), std::string(60, 'a') + "\n\n"},
      {std::string(49, 'a') + " " + std::string(10, 'b') + " c", std::string(49, 'a') + " " + std::string(10, 'b') + " \nc\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapHintText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace planner
