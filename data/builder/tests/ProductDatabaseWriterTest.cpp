// The embedded product database written by the build: every table of the
// server, each with the rows of its source numbered as the sources number
// them, and no database at all when a source's keys would not survive.

#include "data/builder/ProductDatabaseWriter.h"

#include <gtest/gtest.h>

#include "platform/odbc/OdbcConnection.h"
#include "platform/tests/TestSupport.h"
#include "productstore/database/ProductDbSettings.h"
#include "productstore/database/ProductTables.h"

namespace productdata {
namespace {

namespace fs = std::filesystem;

// The table name is pasted into the statement because SQL parameters cannot stand for identifiers;
// callers pass names from the table definitions. COUNT(*) yields one row even for an empty table,
// so a failing Fetch is an error.
int64_t CountRows(platform::odbc::Connection& db, const std::string& table) {
  platform::odbc::Statement q = db.Prepare("SELECT COUNT(*) AS n FROM `" + table + "`");
  q.Execute();
  EXPECT_TRUE(q.Fetch());
  return q.GetInt64("n");
}

TEST(ProductDatabaseWriterTest, EveryTableOfTheServerHoldsTheRowsOfItsSource) {
  CatalogueBuilder builder;
  ASSERT_TRUE(builder.Build(ROOFPLAN_DATA_SOURCE_DIR).empty());
  platform::test::TempFolder temp;
  const fs::path file = temp.Path() / "trelmar.sqlite";
  WriteProductDatabase(builder, file);
  // The ".building" file beside the target must be gone once the writer has returned.
  EXPECT_FALSE(fs::exists(temp.Path() / "trelmar.sqlite.building"));

  platform::odbc::Connection db(productstore::SqliteConnectionString(file));
  for (const productstore::TableDef& table : productstore::ProductTables()) {
    // The loop runs over the server's tables and not over the sources, so a table without a source
    // is checked too: it must exist, or the query would fail, and be empty.
    const KindTable* source = nullptr;
    for (const KindTable& k : ProductDatabaseTables()) {
      if (k.table == table.name) source = &k;
    }
    if (!source) {
      EXPECT_EQ(0, CountRows(db, table.name)) << table.name;
      continue;
    }
    EXPECT_EQ(builder.List(source->kind)->Count(), CountRows(db, table.name)) << table.name;
  }
  // A fixed count catches a source that is dropped by mistake; adding a kind means raising it.
  EXPECT_EQ(20u, ProductDatabaseTables().size()) << "all but the two laminate clamp kinds have a source";

  platform::odbc::Statement q = db.Prepare("SELECT NutItemNo FROM WoodScrew WHERE NutItemNo <> '' ORDER BY WoodScrewID");
  q.Execute();
  EXPECT_TRUE(q.Fetch()) << "the nut by article number survives for the calculation engine's reader";
}

TEST(ProductDatabaseWriterTest, RowKeysOutOfOrderAreRefusedAndNoDatabaseIsWritten) {
  platform::test::TempFolder temp;
  const fs::path sources = temp.Path() / "data";
  fs::copy(ROOFPLAN_DATA_SOURCE_DIR, sources, fs::copy_options::recursive);
  const fs::path nuts = sources / "articles" / "nut.csv";
  std::string text = platform::test::ReadFile(nuts);
  // The leading newline ties the match to the start of a line, so a 3 further along in a row
  // cannot be hit. The replacement then swaps just the key, 3 for 9.
  const size_t row = text.find("\n3;MU-M10;");
  ASSERT_NE(std::string::npos, row);
  text.replace(row, 3, "\n9;");
  platform::test::WriteFile(nuts, text);

  CatalogueBuilder builder;
  // The build has to accept the changed key, otherwise the refusal below would not be the writer's
  // own.
  ASSERT_TRUE(builder.Build(sources).empty()) << "nothing names a nut by its key";
  const fs::path file = temp.Path() / "trelmar.sqlite";
  try {
    WriteProductDatabase(builder, file);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // Only the kind and the offending key are looked for, which leaves the wording of the message
    // free to change.
    EXPECT_NE(std::string::npos, std::string(e.what()).find("nut")) << e.what();
    EXPECT_NE(std::string::npos, std::string(e.what()).find("NutID 9")) << e.what();
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(temp.Path() / "trelmar.sqlite.building"));
}

}  // namespace
}  // namespace productdata
