// The configuration list: slices for the worker threads and their way back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "statics/model/Konfigurationen.h"

namespace statics {
namespace {

constexpr int32_t kNummer = 5001;  // a property that tells the items apart

// Numbers the items by position from 0 and gives each one child, so the tests can check both the
// order of copies and whether children came along.
std::unique_ptr<TKonfigurationen> NumberedList(int count) {
  auto list = std::make_unique<TKonfigurationen>();
  for (int i = 0; i < count; ++i) {
    TUniversalObject* item = list->AddKonfiguration();
    item->SetShortLongInt(i, kNummer);
    item->ProvideChildren()->Add(nullptr, 1, "Schienenstrang");
  }
  return list;
}

int32_t Nummer(const TUniversalObject* item) {
  // Starts at -1, a number that NumberedList does not give out.
  int32_t value = -1;
  item->GetShortLongInt(kNummer, value);
  return value;
}

std::vector<int32_t> Numbers(const TUniversalList& list) {
  std::vector<int32_t> numbers;
  for (int32_t i = 0; i < list.Count(); ++i) numbers.push_back(Nummer(list.At(i)));
  return numbers;
}

TEST(KonfigurationenTest, NewItemsAreEmptyWithKeyAndName) {
  TKonfigurationen list;
  const TUniversalObject* item = list.AddKonfiguration();
  EXPECT_EQ(item->Key, 20013);
  EXPECT_EQ(item->Name, "Konfiguration");
  EXPECT_FALSE(item->HasShortProperties());
  EXPECT_EQ(GetKonfiguration(&list, 0), item);
  // Index 1 is just past the single item; like a negative index or a null list, it yields null.
  EXPECT_EQ(GetKonfiguration(&list, 1), nullptr);
  EXPECT_EQ(GetKonfiguration(&list, -1), nullptr);
  EXPECT_EQ(GetKonfiguration(nullptr, 0), nullptr);
}

// Both bounds are inclusive. The results are those of sorting the bounds and then limiting each to
// 0 .. count - 1: with ten items, 7 to 42 becomes 7 to 9, and 12 to 20 becomes 9 to 9. A range
// that misses a filled list therefore still yields one item.
TEST(KonfigurationenTest, ExtractFollowsTheRangeRule) {
  struct Case {
    int count;
    int32_t first, last;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {10, 2, 5, {2, 3, 4, 5}},
      {10, 5, 2, {2, 3, 4, 5}},       // exchanged
      {10, 7, 42, {7, 8, 9}},         // last beyond the end stops at the last item
      {10, -3, 1, {0, 1}},            // first below 0 starts at 0
      {10, 4, 4, {4}},
      {10, 12, 20, {9}},              // wholly beyond the end: the last item, nothing past it
      {10, -5, -3, {0}},              // wholly before the start: the first item
      {1, 0, 0, {0}},
      {0, 0, 5, {}},                  // an empty list copies nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count) + ", " + std::to_string(c.first) + " to " + std::to_string(c.last));
    const auto list = NumberedList(c.count);
    const auto slice = ExtractKonfigurationen(*list, c.first, c.last);
    // Holds for the empty list too: the caller gets a slice without items, not null.
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(Numbers(*slice), c.expected);
  }
}

TEST(KonfigurationenTest, CopiesCarryFieldsAndPropertiesButNoChildren) {
  const auto list = NumberedList(3);
  list->At(1)->Tag = 77;
  // Without a copy mode, the slice takes the item's fields and short properties only.
  const auto slice = ExtractKonfigurationen(*list, 1, 1);
  ASSERT_EQ(slice->Count(), 1);
  const TUniversalObject* copy = slice->At(0);
  EXPECT_EQ(copy->Key, 20013);
  EXPECT_EQ(copy->Name, "Konfiguration");
  EXPECT_EQ(copy->Tag, 77);
  EXPECT_EQ(Nummer(copy), 1);
  // Accepts either no child list or an empty one.
  EXPECT_FALSE(copy->Children() && copy->Children()->Count() > 0);
  EXPECT_NE(copy, list->At(1));
}

// The objects in the list stay the same and only their contents change, so pointers taken before
// the copy still refer to the right items.
TEST(KonfigurationenTest, CopyBackOverwritesTheRangeInPlace) {
  const auto list = NumberedList(6);
  std::vector<const TUniversalObject*> before;
  for (int32_t i = 0; i < list->Count(); ++i) before.push_back(list->At(i));

  auto slice = ExtractKonfigurationen(*list, 4, 2);  // items 2 to 4
  for (int32_t i = 0; i < slice->Count(); ++i) slice->At(i)->SetShortLongInt(100 + i, kNummer);
  // The bounds are passed exchanged, exactly as for the extraction, so slice item 0 lands on list
  // item 2 and items 2 to 4 receive 100 to 102. The return value is the number of items copied.
  EXPECT_EQ(CopyKonfigurationen(*list, *slice, 4, 2), 3);

  EXPECT_EQ(Numbers(*list), (std::vector<int32_t>{0, 1, 100, 101, 102, 5}));
  for (int32_t i = 0; i < list->Count(); ++i) EXPECT_EQ(list->At(i), before[static_cast<size_t>(i)]);
}

// Whole copies take the children along both ways and replace the target's
// own children; the list keeps its objects.
TEST(KonfigurationenTest, WholeCopiesCarryTheChildrenThereAndBack) {
  const auto list = NumberedList(4);
  // List item 2 is slice item 1, where the grandchild is looked for below.
  list->At(2)->Children()->At(0)->ProvideChildren()->Add(nullptr, 2, "Modul");
  auto slice = ExtractKonfigurationen(*list, 1, 2, KonfigurationCopy::Whole);
  ASSERT_EQ(slice->Count(), 2);
  ASSERT_NE(slice->At(1)->Children(), nullptr);
  ASSERT_EQ(slice->At(1)->Children()->Count(), 1);
  EXPECT_EQ(slice->At(1)->Children()->At(0)->Children()->At(0)->Name, "Modul");  // two levels down

  // One child is replaced by two with other names, so the count after the way back tells replacing
  // from appending: 2 against 3.
  TUniversalList* rows = slice->At(0)->Children();
  rows->Clear();
  rows->Add(nullptr, 1, "Stueckliste");
  rows->Add(nullptr, 1, "Bereiche");
  const TUniversalObject* target = list->At(1);
  EXPECT_EQ(CopyKonfigurationen(*list, *slice, 1, 2, KonfigurationCopy::Whole), 2);
  EXPECT_EQ(list->At(1), target);
  ASSERT_EQ(list->At(1)->Children()->Count(), 2);
  EXPECT_EQ(list->At(1)->Children()->At(0)->Name, "Stueckliste");
  EXPECT_EQ(list->At(1)->Children()->At(1)->Name, "Bereiche");
  EXPECT_EQ(list->At(0)->Children()->At(0)->Name, "Schienenstrang");  // outside the range: untouched
}

// A slice shorter than the range is copied as far as it goes.
TEST(KonfigurationenTest, CopyBackStopsAtTheEndOfAShortSlice) {
  const auto list = NumberedList(5);
  TKonfigurationen slice;
  slice.AddKonfiguration()->SetShortLongInt(100, kNummer);
  // The range asks for three items but the slice has one, so only item 1 is overwritten and items
  // 2 and 3 keep their numbers.
  EXPECT_EQ(CopyKonfigurationen(*list, slice, 1, 3), 1);
  EXPECT_EQ(Numbers(*list), (std::vector<int32_t>{0, 100, 2, 3, 4}));

  TKonfigurationen empty;
  // An empty list in either role copies nothing and returns 0.
  EXPECT_EQ(CopyKonfigurationen(*list, empty, 0, 4), 0);
  EXPECT_EQ(CopyKonfigurationen(empty, slice, 0, 4), 0);
}

TEST(KonfigurationenTest, FindAusgewaehlteTakesTheFirstMarked) {
  const auto list = NumberedList(4);
  EXPECT_EQ(FindAusgewaehlteKonfiguration(*list), nullptr);
  // Marked from back to front, so the result shows that list position decides, not the order of
  // marking. Item 0 has the property with the value false, which does not count as a mark.
  list->At(3)->SetShortBoolean(true, kKonfigurationAusgewaehlt);
  list->At(1)->SetShortBoolean(true, kKonfigurationAusgewaehlt);
  list->At(0)->SetShortBoolean(false, kKonfigurationAusgewaehlt);
  EXPECT_EQ(FindAusgewaehlteKonfiguration(*list), list->At(1));
}

}  // namespace
}  // namespace statics
