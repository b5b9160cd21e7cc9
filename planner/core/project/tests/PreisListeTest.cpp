// The user's price list: lookups by article number and its file.

#include <gtest/gtest.h>

#include <filesystem>

#include "planner/core/common/tests/UserListTestSupport.h"
#include "planner/core/project/DBPrices_.h"

namespace planner {
namespace {

namespace fs = std::filesystem;

// Price items are added through free functions and looked up by article number, then saved and
// loaded through one file in the user's folder. The base fixture supplies that folder and collects
// the messages. The load tests tell two failures apart: a missing file leaves the list alone,
// while a damaged one empties it and is moved aside.
class PreisListeTest : public ::testing::Test, protected test::UserListFixture {
 protected:
  static void AddPrice(TUniversalList& list, const std::string& number, double price) {
    TUniversalObject* item = AddPreis(list);
    SetPreisArtikelNr(item, number);
    SetPreis(item, price);
  }
};

TEST_F(PreisListeTest, FindPreisTakesTheFirstExactMatch) {
  TPreisListe list;
  AddPrice(list, "PX-1001", 12.5);
  AddPrice(list, "PX-1002", 7.25);
  AddPrice(list, "PX-1001", 99.0);
  struct Case {
    const char* number;
    bool found;
    double price;
  };
  const Case cases[] = {
      {"PX-1001", true, 12.5},   // a duplicate: the first item's price
      {"PX-1002", true, 7.25},
      {"px-1002", false, 0.0},   // case-sensitive
      {"PX-100", false, 0.0},    // no prefix match
      {"PX-1002 ", false, 0.0},  // no trimming
      {"PX-9999", false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Starts at a value no case expects, so a price of 0.0 after a miss shows that FindPreis
    // itself wrote the zero.
    double price = -1.0;
    EXPECT_EQ(FindPreis(list, c.number, price), c.found);
    EXPECT_EQ(price, c.price);
  }
}

// The getters answer with an empty text and zero although nothing is stored: reading a fresh item
// must not create properties.
TEST_F(PreisListeTest, NewItemHasKeyNameAndNoFields) {
  TPreisListe list;
  const TUniversalObject* item = AddPreis(list);
  EXPECT_EQ(item->Key, 20024);
  EXPECT_EQ(item->Name, "Preis");
  EXPECT_FALSE(item->HasShortProperties());
  EXPECT_EQ(GetPreisArtikelNr(item), "");
  EXPECT_EQ(GetPreis(item), 0.0);
}

// A missing file is an ordinary state: the load returns false without a message and without
// creating the file.
TEST_F(PreisListeTest, MissingFileLeavesAFilledListAsItWas) {
  TPreisListe list;
  EXPECT_EQ(list.FilePath(), (TrelmarFolder() / "cprices.cdb").string());
  AddPrice(list, "PX-1001", 12.5);
  EXPECT_FALSE(LoadPreisListe(list));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(fs::exists(list.FilePath()));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PreisListeTest, LoadingReplacesTheContentWithTheSavedPrices) {
  {
    TPreisListe list;
    AddPrice(list, "PX-1001", 12.5);
    AddPrice(list, "QN-2040", 0.1234);
    // The inner list ends with this block, so the second one can get its prices only from the
    // file.
    ASSERT_TRUE(SavePreisListe(list));
  }
  TPreisListe list;
  // This entry must be gone after loading, because the file's content replaces the list and is not
  // merged into it.
  AddPrice(list, "ALT", 1.0);
  ASSERT_TRUE(LoadPreisListe(list));
  ASSERT_EQ(list.Count(), 2);
  double price = 0.0;
  EXPECT_FALSE(FindPreis(list, "ALT", price));
  EXPECT_TRUE(FindPreis(list, "QN-2040", price));
  // Compared exactly: the price must survive the file without rounding.
  EXPECT_EQ(price, 0.1234);
}

TEST_F(PreisListeTest, DamagedFileIsSetAsideAndTheListIsEmpty) {
  fs::create_directories(TrelmarFolder());
  // The length of 11 counts four leading bytes plus the seven characters of " kaputt". The space
  // also ends the last hex escape.
  platform::test::WriteFile(TrelmarFolder() / "cprices.cdb", std::string("\x45\xAD\xF4\x4E kaputt", 11));
  TPreisListe list;
  AddPrice(list, "PX-1001", 12.5);
  EXPECT_FALSE(LoadPreisListe(list));
  // Unlike with a missing file, the old price does not survive a failed load of a damaged one.
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(fs::exists(TrelmarFolder() / "cprices.cdb.damaged"));
  EXPECT_FALSE(fs::exists(TrelmarFolder() / "cprices.cdb"));
  EXPECT_FALSE(Messages().empty());
}

}  // namespace
}  // namespace planner
