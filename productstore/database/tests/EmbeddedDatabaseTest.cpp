// The embedded product database of the build holds what the product data
// files hold: every table the server serves, every row of the demo catalogue
// with the same values under the same keys.

#include <gtest/gtest.h>

#include <map>

#include "productstore/DBCustom_.h"
#include "productstore/ProductDataFolder.h"
#include "testing/productstore/ProductStoreTestSupport.h"
#include "testing/productstore/ProductTableSamples.h"

namespace producttest {
namespace {

using platform::Variant;
using productstore::ProductTables;

// The product data file of each table that the demo catalogue fills.
const std::map<std::string, std::string>& DataFiles() {
  // Built once on the first call and handed out by reference. The keys must equal the table names
  // of ProductTables, because the test looks them up by name; the file name often cannot be
  // derived from the table name, as with "SlzWlz" and "cplz.cdb".
  static const std::map<std::string, std::string> files = {
      {"Brackets", "cbracket.cdb"},       {"WoodScrew", "cwoodscrew.cdb"},   {"Hangerbolts", "changerbolt.cdb"},
      {"ModuleClamp", "cmoduleclamp.cdb"}, {"ModuleEndClamp", "cmoduleendclamp.cdb"}, {"Rail", "crail.cdb"},
      {"RailFastener", "crailfastener.cdb"}, {"RailSplice", "crailsplice.cdb"}, {"Roofhook", "croofhook.cdb"},
      {"SlippingProtection", "cslippingprotection.cdb"}, {"TelescopeRail", "ctelescoperail.cdb"},
      {"BaseRail", "cbaserail.cdb"},      {"SlzWlz", "cplz.cdb"},            {"Pavrock", "cpavrock.cdb"},
      {"Module", "Module.db"},            {"QuarnBleche", "cquarnblech.cdb"}, {"Nuts", "cnut.cdb"},
      {"Adapter", "clmhook.cdb"},         {"RailCap", "crailcap.cdb"},       {"Sogsicherungen", "csogsicherung.db"},
  };
  return files;
}

// Loads each table twice, once from its product data file and once through the server, then
// compares the two lists row by row and column by column.
TEST(EmbeddedDatabaseTest, EveryTableHoldsTheRowsOfItsProductDataFile) {
  ScratchDatabase database;
  database.CopyDemoDatabase();
  CountingServer counted(database.ConnectionString());
  auto db = database.Open();
  for (const TableDef& table : ProductTables()) {
    SCOPED_TRACE(table.name);
    const auto file = DataFiles().find(table.name);
    // A table missing from the map must be empty in the database, so a newly filled table fails
    // here until its file is entered above.
    if (file == DataFiles().end()) {
      EXPECT_EQ(0, CountRows(*db, table.name)) << "a kind without source has an empty table";
      continue;
    }
    std::unique_ptr<TUniversalList> expected = table.makeList();
    LoadProductDataFile(*expected, fs::path(ROOFPLAN_DEMO_DATA_DIR) / file->second, table.itemKey);
    Variant value;
    ASSERT_EQ(platform::com::S_OK, counted.server->Get(table, &value));
    std::unique_ptr<TUniversalList> read = ListOf(table, value);
    // Must stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(expected->Count(), read->Count());
    // Two empty lists would have equal counts and skip the loop, so a table with a data file must
    // yield at least one row.
    ASSERT_GT(read->Count(), 0);
    // Rows are paired by position, so the server also has to return them in the order of the data
    // file.
    for (int32_t i = 0; i < read->Count(); ++i) {
      const TUniversalObject* want = expected->At(i);
      const TUniversalObject* got = read->At(i);
      // The row key is checked on its own, for the tables that use it as key, in addition to the
      // columns walked below.
      if (table.keyField == KeyField::RowKey) {
        EXPECT_EQ(article::ReadLongInt(want, ArticleId::RowKey), article::ReadLongInt(got, ArticleId::RowKey));
      }
      for (const productstore::ColumnDef& column : table.columns) {
        SCOPED_TRACE(column.name + " of row " + std::to_string(i + 1));
        // The conversion selects the typed reader. The four boolean conversions share one, so they
        // are compared as truth values and not by their stored form.
        switch (column.conversion) {
          case FieldConversion::LongInt:
          case FieldConversion::Enum7:
            EXPECT_EQ(article::ReadLongInt(want, column.field), article::ReadLongInt(got, column.field));
            break;
          case FieldConversion::Double:
            // Compared exactly, without a tolerance: a number that loses digits on its way through
            // the database fails.
            EXPECT_EQ(article::ReadDouble(want, column.field), article::ReadDouble(got, column.field));
            break;
          case FieldConversion::Boolean:
          case FieldConversion::BooleanWords:
          case FieldConversion::BooleanMinus1:
          case FieldConversion::BooleanNumber:
            EXPECT_EQ(article::ReadBoolean(want, column.field), article::ReadBoolean(got, column.field));
            break;
          case FieldConversion::Regions:
            // The expected text is computed from the loaded article, while the other side is read
            // from the column's field.
            EXPECT_EQ(TCustomArtikelList::GetArtikelregionen(want), article::ReadText(got, column.field));
            break;
          // Any conversion without a case of its own is compared as text.
          default: EXPECT_EQ(article::ReadText(want, column.field), article::ReadText(got, column.field)); break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace producttest
