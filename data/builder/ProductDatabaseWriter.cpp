/*
 * Fills a fresh SQLite file with the product tables and then renames it to its final name. The
 * tables served by the product store set the pace: each is matched by name to a source kind, whose
 * built list is checked for its key order and written, while a table without a match is written
 * empty. The lists must therefore have been built before the writer is called.
 */
#include "data/builder/ProductDatabaseWriter.h"

#include <stdexcept>

#include "objectstore/UniObject.h"
#include "platform/odbc/OdbcConnection.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "productstore/DBModulList.h"
#include "productstore/database/ProductDbSettings.h"
#include "productstore/database/ProductTableIO.h"
#include "productstore/database/ProductTables.h"

namespace productdata {

namespace fs = std::filesystem;

namespace {

// The key an item carries in its source, as the table's key column holds it.
std::string SourceKey(const productstore::TableDef& table, const TUniversalObject* item) {
  // Modules keep their key as text, other kinds as a number; returning text for both gives one
  // comparison.
  if (table.keyField == productstore::KeyField::ModuleIdText) return article::ReadText(item, TModulListe::IdModuleID);
  return std::to_string(article::ReadLongInt(item, ArticleId::RowKey));
}

// The row at index i must carry the key i + 1: with keys 1, 2, 4 the third row is refused, since
// "4" is not "3". Gaps, swapped rows and duplicates all fail this way.
void CheckKeysInOrder(const std::string& kind, const productstore::TableDef& table, const TUniversalList& list) {
  if (table.keyField == productstore::KeyField::PostcodeId) return;
  for (int32_t i = 0; i < list.Count(); ++i) {
    if (SourceKey(table, list.At(i)) != std::to_string(i + 1)) {
      throw std::runtime_error("the rows of " + kind + " must carry the keys 1 to n in their order (row " +
                               std::to_string(i + 1) + " has " + table.keyColumn + " " +
                               SourceKey(table, list.At(i)) + "), as the product database numbers them");
    }
  }
}

}  // namespace

const std::vector<KindTable>& ProductDatabaseTables() {
  static const std::vector<KindTable> tables = {
      {"bracket", "Brackets"},          {"woodscrew", "WoodScrew"},
      {"hangerbolt", "Hangerbolts"},    {"moduleclamp", "ModuleClamp"},
      {"moduleendclamp", "ModuleEndClamp"}, {"rail", "Rail"},
      {"railfastener", "RailFastener"}, {"railsplice", "RailSplice"},
      {"roofhook", "Roofhook"},         {"slippingprotection", "SlippingProtection"},
      {"telescoperail", "TelescopeRail"}, {"baserail", "BaseRail"},
      {"postcode", "SlzWlz"},           {"pavrock", "Pavrock"},
      {"module", "Module"},             {"quarnblech", "QuarnBleche"},
      {"nut", "Nuts"},                  {"adapter", "Adapter"},
      {"railcap", "RailCap"},           {"sogsicherung", "Sogsicherungen"},
  };
  return tables;
}

void WriteProductDatabase(const CatalogueBuilder& builder, const fs::path& databaseFile) {
  // A sibling of the target, so the final rename stays within one folder.
  fs::path building = databaseFile;
  building += ".building";
  std::error_code ec;
  // Clears what an interrupted run may have left; the error code is ignored because usually no
  // such file exists.
  fs::remove(building, ec);
  try {
    // The connection lives inside the try block, so it is destroyed before the file is renamed or,
    // after an error, removed.
    platform::odbc::Connection db(productstore::SqliteConnectionString(building));
    const productstore::SqlDialect dialect = productstore::DialectOf(db);
    for (const productstore::TableDef& table : productstore::ProductTables()) {
      const KindTable* source = nullptr;
      for (const KindTable& k : ProductDatabaseTables()) {
        if (k.table == table.name) source = &k;
      }
      if (!source) {
        // A kind without source: its table exists and is empty.
        std::unique_ptr<TUniversalList> empty = table.makeList();
        productstore::ReplaceProductTable(db, dialect, table, *empty);
        continue;
      }
      const TUniversalList* list = builder.List(source->kind);
      if (!list) throw std::runtime_error("no list was built for " + source->kind);
      CheckKeysInOrder(source->kind, table, *list);
      productstore::ReplaceProductTable(db, dialect, table, *list);
    }
  } catch (...) {
    // The overload with an error code does not throw, so the original exception is the one passed
    // on.
    fs::remove(building, ec);
    throw;
  }
  fs::rename(building, databaseFile, ec);
  if (ec) throw std::runtime_error("cannot write " + databaseFile.string() + ": " + ec.message());
}

}  // namespace productdata
