// The article readers on the embedded product database of the demo data: the
// database road gives the articles of the product files, narrowed by the
// database's conditions.

#include "statics/service/ProductDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/tests/TestSupport.h"
#include "statics/construction/ProductTableReader.h"
#include "testing/HermeticRoot.h"

namespace statics {
namespace {

namespace fs = std::filesystem;

class ProductDatabaseTest : public ::testing::Test {
 protected:
  ProductDatabaseTest() {
    root_.LinkDemoData();
  }

  // Keeps the order of the list, so the comparisons below cover the sequence of the articles as
  // well as their numbers.
  static std::vector<std::string> ItemNos(const TUniversalList& list) {
    std::vector<std::string> numbers;
    for (int32_t i = 0; i < list.Count(); ++i) numbers.push_back(article::ReadText(list.At(i), ArticleId::ItemNo));
    return numbers;
  }

  testsupport::HermeticRoot root_;
  // The three variables are held without a value while the fixture lives, so that connection
  // settings of the machine do not lead the tests to another database.
  platform::test::ScopedEnvironment noSettings_{"ROOFPLAN_PRODUCTDB_SETTINGS", std::nullopt};
  platform::test::ScopedEnvironment noConnection_{"ROOFPLAN_PRODUCTDB_CONNECTION", std::nullopt};
  platform::test::ScopedEnvironment noDsn_{"ROOFPLAN_PRODUCTDB_DSN", std::nullopt};
};

TEST_F(ProductDatabaseTest, DatabaseAndProductFilesGiveTheSameArticles) {
  ProductDatabase db;
  DatabaseArticleSource online{db.Reader()};
  DataFolderArticleSource files;
  ProductTableReader fromDb{online};
  ProductTableReader fromFiles{files};
  EXPECT_EQ(ItemNos(*fromFiles.ReadBaseRail(0, 0)), ItemNos(*fromDb.ReadBaseRail(0, 0)));
  EXPECT_EQ(ItemNos(*fromFiles.ReadHangerbolts(1, 1)), ItemNos(*fromDb.ReadHangerbolts(1, 1)));
  EXPECT_EQ(ItemNos(*fromFiles.ReadWoodScrew(2)), ItemNos(*fromDb.ReadWoodScrew(2)));
  EXPECT_EQ(ItemNos(*fromFiles.ReadQuarnBleche(0, 0)), ItemNos(*fromDb.ReadQuarnBleche(0, 0)));
  const auto baseRails = fromDb.ReadBaseRail(0, 0);
  // Guards At(0) below, whose id selects the rails to compare.
  ASSERT_GT(baseRails->Count(), 0);
  const int32_t id = TBaseRails::GetBaseRailID(baseRails->At(0));
  EXPECT_EQ(ItemNos(*fromFiles.ReadRail(id, 0, 0)), ItemNos(*fromDb.ReadRail(id, 0, 0)));
  EXPECT_GT(fromDb.ReadRail(id, 0, 0)->Count(), 0);
}

TEST_F(ProductDatabaseTest, MissingTableFailsNamingIt) {
  const fs::path copy = root_.Root() / "broken.sqlite";
  // The table is dropped in a copy, because the data folder is linked to the demo data that other
  // tests read.
  fs::copy_file(root_.DataFolder() / "trelmar.sqlite", copy);
  ProductDatabase db(productstore::SqliteConnectionString(copy));
  // Shows that the table can be read at first. It also means that a result kept from this read
  // would let ReadNuts succeed below and fail the test.
  db.ReadTable("Nuts");  // there before
  {
    // The scope closes this second connection before the reader asks for the dropped table.
    platform::odbc::Connection raw(productstore::SqliteConnectionString(copy));
    raw.Execute("DROP TABLE Nuts");
  }
  DatabaseArticleSource online{db.Reader()};
  ProductTableReader reader{online};
  try {
    reader.ReadNuts(0);
    FAIL() << "a missing table must not read as an empty list";
  } catch (const EArticleSourceError& e) {
    EXPECT_NE(std::string(e.what()).find(">Nuts<"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace statics
