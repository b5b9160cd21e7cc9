// The object-store operations the drawing model relies on, with the
// behaviour it relies on: typed properties by id, records found by id without
// recursion, the number lists and their events, the index check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objectstore/NumberLists.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/ScalarProperties.h"
#include "objectstore/StoreBase.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "platform/UiHook.h"

namespace {

// Exercises typed properties, record search, number lists and small helpers, each test on objects
// of its own. Property calls report failure by returning null, and a failed read also clears the
// caller's variable. List events run while the affected item can still be read by its index. The
// index check reports through the platform's message handler, which its test swaps for a recorder
// and then puts back.
TEST(CadObjectStoreServices, TypedPropertiesById) {
  TUniversalList list(nullptr);
  TUniversalObject* o = list.AddNew(5, 0, 0, "HANDSEED");
  ASSERT_NE(nullptr, o->AddPropertyText("HANDSEED", "01", 0));
  std::string text = "stale";
  ASSERT_NE(nullptr, o->GetPropertyText(0, text));
  EXPECT_EQ("01", text);
  // A property of another kind under the id: nothing set, nil; the reader clears its output.
  EXPECT_EQ(nullptr, o->SetPropertyDouble(2.0, 0));
  // Starts at a value other than zero so that the clearing by the failed read shows.
  double value = 9;
  EXPECT_EQ(nullptr, o->GetPropertyDouble(0, value));
  EXPECT_EQ(0.0, value);
  // A missing property is created without a name.
  ASSERT_NE(nullptr, o->SetPropertySmallInt(7, 1000));
  std::int16_t small = 0;
  ASSERT_NE(nullptr, o->GetPropertySmallInt(1000, small));
  EXPECT_EQ(7, small);
  ASSERT_NE(nullptr, o->SetShortSingle(1.5f, 3));
  float single = 0;
  ASSERT_NE(nullptr, o->GetShortSingle(3, single));
  EXPECT_EQ(1.5f, single);
  // Nothing was stored under 4, so the 1.5 left from the previous read must be overwritten with 0.
  EXPECT_EQ(nullptr, o->GetShortSingle(4, single));
  EXPECT_EQ(0.0f, single);
  o->SetObjectTypes(0x7FFFFFFF);
  EXPECT_EQ(0x7FFFFFFF, o->ObjectTypes);
}

TEST(CadObjectStoreServices, FindByIdWithAndWithoutRecursion) {
  TUniversalList list(nullptr);
  TUniversalObject* parent = list.AddNew(1, 0, 0, "a");
  TUniversalObject* child = parent->ProvideChildren()->AddNew(3, 0, 0, "c");
  list.AddNew(3, 0, 0, "b");
  // False as the third argument includes children. The child of "a" is reached before the later
  // top-level record "b" with the same id; with true only "b" can match.
  EXPECT_EQ(child, list.FindById(3, 0, false));
  EXPECT_EQ("b", list.FindById(3, 0, true)->Name);
  EXPECT_EQ(nullptr, list.FindById(3, 1, true));
}

TEST(CadObjectStoreServices, NumberListsKeepOrderRepeatsAndEvents) {
  TDoubleList dashes;
  for (double d : {5.0, -5.0, 0.0, -5.0, 0.0, -5.0}) EXPECT_TRUE(dashes.Add(d));
  EXPECT_EQ((std::vector<double>{5, -5, 0, -5, 0, -5}), dashes.Items());
  TDoubleList copy;
  copy.Assign(dashes);
  EXPECT_EQ(dashes.Items(), copy.Items());
  // An index beyond the end gives 0 instead of failing, so a caller cannot tell it from a stored
  // 0.
  EXPECT_EQ(0.0, copy.GetItem(99));

  TIntegerList ids;
  std::vector<std::string> events;
  ids.OnAdd = [&events](TIntegerList& l, std::int32_t i) { events.push_back("add " + std::to_string(l.GetItem(i))); };
  // The handler reads the item by its index, so the event has to come before the removal. Leaving
  // the bool untouched lets the deletion go ahead.
  ids.OnDelete = [&events](TIntegerList& l, std::int32_t i, bool&) {
    events.push_back("delete " + std::to_string(l.GetItem(i)));
  };
  ids.Add(-102);
  ids.Add(-105);
  EXPECT_EQ(1, ids.IndexOf(-105));
  // The result -1 means not found; it only happens to equal the value searched for.
  EXPECT_EQ(-1, ids.IndexOf(-1));
  ids.Clear();
  EXPECT_EQ((std::vector<std::string>{"add -102", "add -105", "delete -102", "delete -105"}), events);
  EXPECT_EQ(0, ids.Count());
}

TEST(CadObjectStoreServices, IndexCheckAndBits) {
  std::vector<std::string> shown;
  platform::MessageHandler previous =
      platform::SetMessageHandler([&shown](const std::string& text, platform::DialogType, unsigned, int) {
        shown.push_back(text);
        return int{platform::ResultOK};
      });
  // The second argument is the highest valid index, not a count, so 0 is accepted with a limit of
  // 0.
  EXPECT_TRUE(CheckIndex(0, 0));
  EXPECT_FALSE(CheckIndex(1, 0));
  // Restore the handler before the ASSERT, which may leave the test early, because the recorder
  // refers to the local vector.
  platform::SetMessageHandler(previous);
  ASSERT_EQ(1u, shown.size());
  EXPECT_NE(std::string::npos, shown[0].find("Index: 1, Maximal möglicher Wert: 0")) << shown[0];
  std::int32_t bits = 0;
  SetBit(bits, 3, true);
  // Bits count from 0, so bit 3 has the value 8.
  EXPECT_EQ(8, bits);
  std::uint8_t small = 8;
  SetByteBit(small, 3, false);
  EXPECT_EQ(0, small);
}

}  // namespace
