/*
 * Checks the number lists: plain integers, doubles, integer-double pairs and the two-dimensional
 * lists whose rows are lists themselves. The tests cover order, duplicates, index errors, events
 * and the stream format, where Saved and LoadSaved carry a list to bytes and back. Messages end up
 * in the fixture's `shown`, so a test reads from there whether an error was displayed. Global
 * switches decide whether an error is shown or only thrown or returned, and tests clear `shown`
 * before they count again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "objectstore/NumberLists.h"
#include "objectstore/tests/PropertyTestSupport.h"

using proptest::Bytes;

namespace {

class NumberListsTest : public proptest::StoreFixture {};

std::vector<int32_t> Values(const TIntegerList& list) { return list.Items(); }

// The result starts with the type marker, which SaveToStream writes but LoadFromStream does not
// expect.
std::vector<uint8_t> Saved(const TCustomNumberList& list) {
  TMemoryStream s;
  list.SaveToStream(s);
  return s.Bytes();
}

// Reads a record written by SaveToStream: the marker is consumed first, as holders do.
template <class L>
void LoadSaved(L& list, const std::vector<uint8_t>& bytes) {
  // The marker is skipped without being compared, so the caller has to pass a record of the
  // matching list type.
  TMemoryStream s(bytes);
  s.ReadU8();
  list.LoadFromStream(s);
}

// The new value goes behind existing equal ones. With keys 2, 1, 2 the pair (2, 1.0) stays ahead
// of (2, 2.0) because it came first.
TEST_F(NumberListsTest, SortedAddPlacesBeforeFirstGreaterAndKeepsArrivalOfEquals) {
  TIntegerList list;
  list.SetSorted(true);
  for (int v : {5, 3, 4}) list.Add(v);
  EXPECT_EQ(Values(list), (std::vector<int32_t>{3, 4, 5}));

  // Equal keys keep their order of arrival: the pair values tell them apart.
  TIntegerDoubleList pairs;
  pairs.SetSorted(true);
  pairs.Add(2, 1.0);
  pairs.Add(1, 9.0);
  pairs.Add(2, 2.0);
  ASSERT_EQ(pairs.Count(), 3);
  EXPECT_EQ(pairs.GetItem(0), (TIntDbl{1, 9.0}));
  EXPECT_EQ(pairs.GetItem(1), (TIntDbl{2, 1.0}));
  EXPECT_EQ(pairs.GetItem(2), (TIntDbl{2, 2.0}));
}

// Switching duplicates off also cleans what is already in the list: 1, 2, 1, 3, 2 becomes 1, 2, 3,
// keeping first occurrences. From then on Add returns false for a value that exists.
TEST_F(NumberListsTest, DuplicatesRefusedOrRemoved) {
  TIntegerList list;
  for (int v : {1, 2, 1, 3, 2}) list.Add(v);
  list.SetAllowDuplicates(false);
  EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(list.Add(2));
  EXPECT_TRUE(list.Add(4));

  // Pairs count as duplicates by key alone; the different double does not make the second one new.
  TIntegerDoubleList pairs;
  pairs.SetAllowDuplicates(false);
  EXPECT_TRUE(pairs.Add(7, 1.0));
  EXPECT_FALSE(pairs.Add(7, 2.0));  // equal key
  EXPECT_EQ(pairs.IndexOfKey(7), 0);
  EXPECT_EQ(pairs.IndexOfKey(8), -1);
}

// The lengths 0 to 39 include the empty list and the single element. Values from 0 to 9 make equal
// ones frequent, and std::sort supplies the expected order.
TEST_F(NumberListsTest, ShellSortEndsSortedForAnyLength) {
  EXPECT_TRUE(shown.empty());
  std::mt19937 rng(7);
  for (int n = 0; n < 40; ++n) {
    TDoubleList list;
    std::vector<double> expected;
    for (int i = 0; i < n; ++i) {
      const double v = static_cast<double>(rng() % 10);
      list.Add(v);
      expected.push_back(v);
    }
    list.Sort();
    std::sort(expected.begin(), expected.end());
    // Exact comparison of doubles is right here, as sorting only moves whole numbers and
    // calculates nothing.
    EXPECT_EQ(list.Items(), expected) << "n=" << n;
  }
  TIntegerList two;
  two.Add(2);
  two.Add(1);
  two.Sort();
  EXPECT_EQ(Values(two), (std::vector<int32_t>{1, 2}));
}

TEST_F(NumberListsTest, SortWithUsesTheExchangeRule) {
  TIntegerList list;
  for (int v : {1, 4, 2, 3}) list.Add(v);
  // The function answers whether two elements in their present order must be exchanged, not
  // whether the first belongs in front. So a < b, which would sort upwards with std::sort, sorts
  // downwards here.
  list.SortWith([](int32_t a, int32_t b) { return a < b; });  // descending
  EXPECT_EQ(Values(list), (std::vector<int32_t>{4, 3, 2, 1}));
}

TEST_F(NumberListsTest, DeleteMoveAndIndexChecks) {
  TIntegerList list;
  for (int v : {10, 20, 30, 40, 50}) list.Add(v);
  // Five elements have the indexes 0 to 4, so 5 is the first invalid one. The call reports it,
  // returns false and leaves the list unchanged.
  EXPECT_FALSE(list.Delete(5));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 5, Maximal möglicher Wert: 4");
  EXPECT_EQ(list.Count(), 5);

  // The target is the index the element has afterwards: 10 is taken out and ends up at 3, while
  // 20, 30 and 40 move forward by one.
  list.Move(0, 3);
  EXPECT_EQ(Values(list), (std::vector<int32_t>{20, 30, 40, 10, 50}));
  list.Move(4, 0);
  EXPECT_EQ(Values(list), (std::vector<int32_t>{50, 20, 30, 40, 10}));
  EXPECT_TRUE(list.Delete(1));
  EXPECT_EQ(Values(list), (std::vector<int32_t>{50, 30, 40, 10}));

  // With messages on, a read at a bad index shows the error and returns 0 instead of throwing.
  EXPECT_EQ(list.GetItem(9), 0);
  TIntegerList empty;
  EXPECT_EQ(empty.GetItem(0), 0);  // an empty list has no valid index
  // One message each from the refused Delete, the read at 9 and the read from the empty list.
  EXPECT_EQ(shown.size(), 3u);

  // With the switch off the same kind of error is raised as an exception, so callers must be ready
  // for either outcome.
  ShowIndexErrors = false;
  EXPECT_THROW(list.GetItem(-1), EKellsetIndexError);
}

TEST_F(NumberListsTest, CapacityFollowsTheGrowthSteps) {
  TIntegerList list;
  list.Add(1);
  EXPECT_EQ(list.Capacity(), 4);
  // Fifteen more values fill the list to 16, so count and capacity are equal and the next Add has
  // to grow it.
  for (int i = 1; i < 16; ++i) list.Add(i);
  EXPECT_EQ(list.Count(), 16);
  EXPECT_EQ(list.Capacity(), 16);
  list.Add(99);  // 16 items: grows by 8
  EXPECT_EQ(list.Capacity(), 24);
  list.Clear();
  // Clear brings the integer list back to its first step of 4, whereas the pair list below gives
  // up its storage entirely.
  EXPECT_EQ(list.Capacity(), 4);

  TIntegerDoubleList pairs;
  for (int i = 0; i < 10; ++i) pairs.Add(i, 0.0);
  pairs.Clear();
  EXPECT_EQ(pairs.Capacity(), 0);

  // A request for 0 is refused. For 10 only a lower bound is checked, as the list may round up to
  // a growth step.
  EXPECT_FALSE(list.Reserve(0));
  EXPECT_TRUE(list.Reserve(10));
  EXPECT_GE(list.Capacity(), 10);
}

TEST_F(NumberListsTest, IntegerListEvents) {
  int changes = 0;
  std::vector<int32_t> countsAtChange;
  std::vector<int32_t> added;
  std::vector<int32_t> deleteAsked;
  bool allowDelete = true;
  TIntegerList list;  // after the counters: its destructor still asks OnDelete
  // The handler records the count at the moment of the call, which shows that OnChange runs while
  // the new value is not yet counted. A handler that reads the list must allow for that.
  list.OnChange = [&](TIntegerList& l) {
    ++changes;
    countsAtChange.push_back(l.Count());
  };
  list.OnAdd = [&](TIntegerList&, int32_t index) { added.push_back(index); };
  list.OnDelete = [&](TIntegerList&, int32_t index, bool& allow) {
    deleteAsked.push_back(index);
    allow = allowDelete;
  };

  list.SetSorted(true);
  list.Add(5);
  list.Add(3);
  // The change fires before the new value is counted; OnAdd gets its final index.
  EXPECT_EQ(countsAtChange, (std::vector<int32_t>{0, 1}));
  // Both indexes are 0: the 5 enters an empty list, and the 3 is sorted in before it.
  EXPECT_EQ(added, (std::vector<int32_t>{0, 0}));

  list.SetItem(0, 3);  // same value: no change
  EXPECT_EQ(changes, 2);
  list.SetItem(0, 4);
  list.Move(0, 1);
  // The changed value and the move add one event each to the two from Add.
  EXPECT_EQ(changes, 4);

  // A refusal from OnDelete makes Delete return false, keeps the element and fires no change.
  allowDelete = false;
  EXPECT_FALSE(list.Delete(0));
  EXPECT_EQ(list.Count(), 2);
  allowDelete = true;
  EXPECT_TRUE(list.Delete(0));
  EXPECT_EQ(changes, 5);

  // Assign and loading stay silent for OnChange but announce every element.
  TIntegerList source;
  for (int v : {7, 8, 9}) source.Add(v);
  added.clear();
  deleteAsked.clear();
  allowDelete = false;  // Clear ignores the answer
  list.Assign(source);
  EXPECT_EQ(changes, 5);
  // The list still held one element, so OnDelete was asked once, for index 0. The three new
  // elements are then announced through OnAdd.
  EXPECT_EQ(deleteAsked, (std::vector<int32_t>{0}));
  EXPECT_EQ(added.size(), 3u);
  EXPECT_EQ(Values(list), (std::vector<int32_t>{7, 8, 9}));
  EXPECT_EQ(list.State(), TIntegerList::kStateNormal);

  added.clear();
  LoadSaved(list, Saved(source));
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(added.size(), 3u);
  EXPECT_EQ(list.State(), TIntegerList::kStateNormal);

  deleteAsked.clear();
  {
    TIntegerList dying;
    dying.Add(1);
    dying.Add(2);
    // The handler is attached after the adding. The destructor then asks for each element in
    // ascending order, even though the answer is still no, so whatever the handler refers to must
    // outlive the list.
    dying.OnDelete = list.OnDelete;
  }
  EXPECT_EQ(deleteAsked, (std::vector<int32_t>{0, 1}));
}

// The same values in another order are not equal; after sorting they are.
TEST_F(NumberListsTest, EqualsComparesValuesInOrder) {
  TIntegerList a, b;
  for (int v : {1, 2}) a.Add(v);
  for (int v : {2, 1}) b.Add(v);
  EXPECT_FALSE(a.Equals(b));
  b.Sort();
  EXPECT_TRUE(a.Equals(b));
}

// ---------------------------------------------------------------------------
// Records

TEST_F(NumberListsTest, RecordsAreByteExact) {
  // The plain record is the marker, a 32-bit count and the values. The expected bytes are spelled
  // out because stored data depends on them, which a round trip would not protect.
  TIntegerList ints;
  ints.Add(1);
  ints.Add(-2);
  EXPECT_EQ(Saved(ints), Bytes().U8(21).I32(2).I32(1).I32(-2).Data());

  TDoubleList doubles;
  doubles.Add(0.5);
  EXPECT_EQ(Saved(doubles), Bytes().U8(24).I32(1).F64(0.5).Data());

  // A pair list of two pairs is 37 bytes: marker, count and two 16-byte pairs.
  TIntegerDoubleList pairs;
  pairs.Add(3, 1.25);
  pairs.Add(-1, 2.0);
  const auto pairBytes = Saved(pairs);
  EXPECT_EQ(pairBytes.size(), 37u);
  // Each pair takes 16 bytes: the key, four bytes written as zero, then the double. With marker
  // and count that is 1 + 4 + 2 * 16 = 37.
  EXPECT_EQ(pairBytes, Bytes().U8(23).I32(2).I32(3).I32(0).F64(1.25).I32(-1).I32(0).F64(2.0).Data());

  TIntegerList2D table(2);
  // A new row already has all its columns, so the values are set by index; adding would make it
  // longer.
  TIntegerList* row = table.AddRow();
  row->SetItem(0, 5);
  row->SetItem(1, 6);
  table.SetAllowDuplicates(false);
  // After the marker come the number of columns, the sorted flag, the flag for allowed duplicates
  // and the row count. Each row follows as a full record with its own marker.
  EXPECT_EQ(Saved(table),
            Bytes().U8(22).I32(2).U8(0).U8(0).I32(1).U8(21).I32(2).I32(5).I32(6).Data());

  TDoubleList2D dtable(1);
  TDoubleList drow;
  drow.Add(1.5);
  dtable.Add(&drow);
  dtable.SetSorted(true);
  EXPECT_EQ(Saved(dtable), Bytes().U8(25).I32(1).U8(1).U8(1).I32(1).U8(24).I32(1).F64(1.5).Data());
}

TEST_F(NumberListsTest, RecordsReadBack) {
  TIntegerDoubleList pairs;
  pairs.Add(3, 1.25);
  pairs.Add(-1, 2.0);
  TIntegerDoubleList pairsBack;
  // The 4 bytes behind each key have no meaning; a reader ignores them.
  auto bytes = Saved(pairs);
  // Byte 0 is the marker, 1 to 4 are the count and 5 to 8 the first key, so 9 is the first byte of
  // the filler.
  bytes[9] = 0xAB;
  LoadSaved(pairsBack, bytes);
  ASSERT_EQ(pairsBack.Count(), 2);
  EXPECT_EQ(pairsBack.GetItem(0), (TIntDbl{3, 1.25}));
  EXPECT_EQ(pairsBack.GetItem(1), (TIntDbl{-1, 2.0}));

  TDoubleList2D table(3);
  TDoubleList row;
  for (double v : {9.0, 8.0, 7.0}) row.Add(v);
  table.Add(&row);
  row.Sort();
  table.Add(&row);
  // The rows went in as 9, 8, 7 and 7, 8, 9. Turning sorting on reorders rows already present, so
  // the second comes first in the record.
  table.SetSorted(true);
  table.SetAllowDuplicates(false);
  // Starts with one column on purpose: the width and both flags have to come from the record.
  TDoubleList2D back(1);
  LoadSaved(back, Saved(table));
  EXPECT_EQ(back.Columns(), 3);
  EXPECT_TRUE(back.Sorted());
  EXPECT_FALSE(back.AllowDuplicates());
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetRow(0)->Items(), (std::vector<double>{7.0, 8.0, 9.0}));
  EXPECT_EQ(back.GetRow(1)->Items(), (std::vector<double>{9.0, 8.0, 7.0}));
}

// A one-dimensional record holds no flags. The values pass through the rules of the list that
// reads them, so the same bytes can give different contents.
TEST_F(NumberListsTest, ReadingAppliesTheReadingListsOwnFlags) {
  TIntegerList stored;
  stored.SetSorted(true);
  for (int v : {3, 1, 2, 2}) stored.Add(v);
  const auto bytes = Saved(stored);  // 1, 2, 2, 3

  TIntegerList plain;
  LoadSaved(plain, bytes);
  EXPECT_EQ(Values(plain), (std::vector<int32_t>{1, 2, 2, 3}));

  // A hand-written record out of order keeps its order in an unsorted list.
  TIntegerList unsorted;
  LoadSaved(unsorted, Bytes().U8(21).I32(3).I32(5).I32(4).I32(5).Data());
  EXPECT_EQ(Values(unsorted), (std::vector<int32_t>{5, 4, 5}));

  TIntegerList strict;
  strict.SetSorted(true);
  strict.SetAllowDuplicates(false);
  LoadSaved(strict, Bytes().U8(21).I32(3).I32(5).I32(4).I32(5).Data());
  // 5 is taken, 4 is sorted in before it, and the second 5 is refused.
  EXPECT_EQ(Values(strict), (std::vector<int32_t>{4, 5}));
}

struct DamagedRecord {
  const char* name;
  std::vector<uint8_t> body;  // without the marker
  const char* text;
};

TEST_F(NumberListsTest, DamagedRecordsEmptyTheListAndReport) {
  // The pairs own their lists through unique_ptr and cannot be copied out of an initializer list,
  // so a function called on the spot adds them one by one.
  const std::vector<std::pair<std::unique_ptr<TCustomNumberList>, DamagedRecord>> cases = [] {
    std::vector<std::pair<std::unique_ptr<TCustomNumberList>, DamagedRecord>> v;
    v.emplace_back(std::make_unique<TIntegerList>(),
                   DamagedRecord{"int truncated", Bytes().I32(3).I32(1).I32(2).Data(),
                                 "Beim Laden des Memory-Streams der IntegerListe ist ein Fehler aufgetreten."});
    v.emplace_back(std::make_unique<TIntegerList>(),
                   DamagedRecord{"int huge count", Bytes().I32(0x7FFFFFFF).I32(1).Data(),
                                 "Beim Laden des Memory-Streams der IntegerListe ist ein Fehler aufgetreten."});
    v.emplace_back(std::make_unique<TIntegerList>(),
                   DamagedRecord{"int negative count", Bytes().I32(-1).Data(),
                                 "Beim Laden des Memory-Streams der IntegerListe ist ein Fehler aufgetreten."});
    v.emplace_back(std::make_unique<TDoubleList>(),
                   DamagedRecord{"double truncated", Bytes().I32(2).F64(1.0).I32(0).Data(),
                                 "Beim Laden des Memory-Streams der DoubleListe ist ein Fehler aufgetreten."});
    v.emplace_back(std::make_unique<TIntegerDoubleList>(),
                   DamagedRecord{"pairs truncated", Bytes().I32(1).I32(4).I32(0).I32(0).Data(),
                                 "Beim Laden des Memory-Streams der IntegerDoubleListe ist ein Fehler aufgetreten."});
    // The first row is complete and the second claims five values that do not follow. The good row
    // must be dropped as well, and only the text of the outer list may appear.
    v.emplace_back(std::make_unique<TIntegerList2D>(1),
                   DamagedRecord{"2d row truncated",
                                 Bytes().I32(1).U8(0).U8(1).I32(2).U8(21).I32(1).I32(4).U8(21).I32(5).Data(),
                                 "Beim Laden des Memory-Streams der IntegerListe2D ist ein Fehler aufgetreten."});
    v.emplace_back(std::make_unique<TIntegerList2D>(1),
                   DamagedRecord{"2d huge row count", Bytes().I32(1).U8(0).U8(1).I32(100000000).Data(),
                                 "Beim Laden des Memory-Streams der IntegerListe2D ist ein Fehler aufgetreten."});
    v.emplace_back(std::make_unique<TDoubleList2D>(1),
                   DamagedRecord{"2d negative columns", Bytes().I32(-4).U8(0).U8(1).I32(0).Data(),
                                 "Beim Laden des Memory-Streams der DoubleListe2D ist ein Fehler aufgetreten."});
    return v;
  }();

  for (const auto& [list, record] : cases) {
    SCOPED_TRACE(record.name);
    shown.clear();
    ShowStoreErrors = true;
    TMemoryStream s(record.body);
    // When the error has been shown, the exception type says so, and a caller need not show it
    // again. The list must be empty and exactly one message recorded.
    EXPECT_THROW(list->LoadFromStream(s), EKellsetReported);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{record.text}));
    EXPECT_EQ(shown[0].type, platform::DialogType::Error);

    // With the switch off the same text is raised, nothing is shown.
    shown.clear();
    ShowStoreErrors = false;
    // A fresh stream is needed because the first attempt has already moved the position of the
    // other one.
    TMemoryStream again(record.body);
    try {
      list->LoadFromStream(again);
      ADD_FAILURE() << "no exception";
    } catch (const EKellsetReadError& e) {
      EXPECT_EQ(std::string(e.what()), record.text);
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(list->Count(), 0);
  }
}

// Loading suppresses OnChange through the state. If a failed read did not reset it, later changes
// would go unnoticed; the single event shows that the load was silent and Add is not.
TEST_F(NumberListsTest, IntegerListStateReturnsToNormalAfterAFailedRead) {
  TIntegerList list;
  int changes = 0;
  list.OnChange = [&](TIntegerList&) { ++changes; };
  TMemoryStream s(Bytes().I32(2).I32(1).Data());
  EXPECT_THROW(list.LoadFromStream(s), EKellsetReported);
  EXPECT_EQ(list.State(), TIntegerList::kStateNormal);
  list.Add(1);
  EXPECT_EQ(changes, 1);
}

// ---------------------------------------------------------------------------
// Two-dimensional lists

TEST_F(NumberListsTest, RowsOfTheWrongLengthAreRefused) {
  TIntegerList2D table(3);
  TIntegerList shortRow;
  shortRow.Add(1);
  shortRow.Add(2);
  EXPECT_EQ(table.Add(&shortRow), nullptr);
  EXPECT_EQ(table.Add(nullptr), nullptr);
  EXPECT_EQ(table.IndexOf(&shortRow), -1);
  // A row that is too short, a null row and a search with a short row each give the same message
  // with the required column count.
  EXPECT_EQ(Texts(), std::vector<std::string>(
                         3, "Das gegebene Listenelement hat nicht die richtige Länge! ( 3 Spalten sind erforderlich)"));
  EXPECT_EQ(table.Count(), 0);

  shown.clear();
  ShowRangeMessages = false;
  // The switch silences only the message; the row is still refused with a null result.
  EXPECT_EQ(table.Add(&shortRow), nullptr);
  EXPECT_TRUE(shown.empty());
}

TEST_F(NumberListsTest, TwoDimensionalAddCopiesSortsAndRefusesDuplicates) {
  TIntegerList2D table(2);
  table.SetSorted(true);
  table.SetAllowDuplicates(false);
  TIntegerList row;
  row.Add(5);
  row.Add(1);
  TIntegerList* added = table.Add(&row);
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added, &row);  // the list keeps its own copy
  // Changing the source row after it was added must not reach the table: its copy stays 5, 1,
  // while the source becomes 3, 1 and is added as a second row ahead of it.
  row.SetItem(0, 3);
  table.Add(&row);
  EXPECT_EQ(table.GetRow(0)->Items(), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(table.GetRow(1)->Items(), (std::vector<int32_t>{5, 1}));
  EXPECT_EQ(table.Add(&row), nullptr);  // equal in every column
  EXPECT_EQ(table.IndexOf(&row), 0);
  row.SetItem(1, 2);
  EXPECT_EQ(table.IndexOf(&row), -1);

  // The arguments are the value and the column. The first matching row is returned, and a column
  // that does not exist gives -1.
  EXPECT_EQ(table.IndexOfValue(1, 1), 0);
  EXPECT_EQ(table.IndexOfValue(5, 0), 1);
  EXPECT_EQ(table.IndexOfValue(5, 2), -1);

  table.SortByColumn(7);  // outside: nothing
  table.SetSorted(false);
  // GetRow returns the table's own row, so this edit changes the table to 3, 9 and 5, 1. Sorting
  // by column 1 then puts 5, 1 first.
  table.GetRow(0)->SetItem(1, 9);
  table.SortByColumn(1);
  EXPECT_EQ(table.GetRow(0)->Items(), (std::vector<int32_t>{5, 1}));

  std::unique_ptr<TIntegerList> released;
  TIntegerList* second = table.GetRow(1);
  // With false and a place to put it, the row is taken out and handed to the caller, who owns it
  // from then on. It is the same object, not a copy.
  EXPECT_TRUE(table.Delete(1, false, &released));
  EXPECT_EQ(released.get(), second);
  EXPECT_EQ(table.Count(), 1);
  EXPECT_FALSE(table.Delete(1));
}

// The target gives up its own width and rows. The rows are copied, so both tables can be changed
// and destroyed independently.
TEST_F(NumberListsTest, TwoDimensionalAssignTakesTheSourceColumns) {
  TIntegerList2D source(3);
  source.AddRow()->SetItem(2, 4);
  TIntegerList2D target(1);
  target.AddRow();
  target.Assign(source);
  EXPECT_EQ(target.Columns(), 3);
  ASSERT_EQ(target.Count(), 1);
  EXPECT_EQ(target.GetRow(0)->Items(), (std::vector<int32_t>{0, 0, 4}));
  EXPECT_NE(target.GetRow(0), source.GetRow(0));
}

// The table is not sorted, so equal rows lie apart: 2, 1, 2, 1, 3 becomes 2, 1, 3 without
// reordering.
TEST_F(NumberListsTest, RemoveDuplicatesKeepsFirstOccurrences) {
  TDoubleList2D table(1);
  for (double v : {2.0, 1.0, 2.0, 1.0, 3.0}) {
    TDoubleList row;
    row.Add(v);
    table.Add(&row);
  }
  table.SetAllowDuplicates(false);
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(table.GetRow(0)->GetItem(0), 2.0);
  EXPECT_EQ(table.GetRow(1)->GetItem(0), 1.0);
  EXPECT_EQ(table.GetRow(2)->GetItem(0), 3.0);
}

// For a plain list the figure matches the record: 4 bytes plus 5 for marker and count. For a table
// of two rows with three columns it is 2 * 17 + 8 = 42. That is an estimate, since the record has
// 11 bytes ahead of its rows.
TEST_F(NumberListsTest, StreamSizeEstimates) {
  TIntegerList ints;
  ints.Add(1);
  EXPECT_EQ(ints.GetStreamSize(), 9);
  TIntegerList2D table(3);
  table.AddRow();
  table.AddRow();
  EXPECT_EQ(table.GetStreamSize(), 2 * (3 * 4 + 5) + 8);
  TDoubleList2D dtable(2);
  TDoubleList row;
  row.Add(0);
  row.Add(0);
  dtable.Add(&row);
  EXPECT_EQ(dtable.GetStreamSize(), 1 * (2 * 8 + 5) + 8);
}

}  // namespace
