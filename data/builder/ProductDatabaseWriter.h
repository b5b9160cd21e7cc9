#pragma once
// The embedded product database: an SQLite file with every table of the
// product database server, written from the built lists through the server's
// own table code, so that the embedded database holds exactly what a set of
// the server would have written.

#include <filesystem>
#include <string>
#include <vector>

#include "data/builder/CatalogueBuilder.h"

namespace productdata {

// The product database table of each source kind that has one; the rubber
// parts have none. Every table the server serves gets a row here or is
// written empty (the laminate clamp kinds have no source).
struct KindTable {
  std::string kind;
  std::string table;
};
const std::vector<KindTable>& ProductDatabaseTables();

// Writes every table into a new SQLite file at `databaseFile`, replacing the
// file only once it is complete. The database numbers each table's rows 1 to
// n, so a kind whose rows carry other keys in the source is refused: the keys
// that other articles name would point elsewhere (the postcodes excepted,
// whose keys nothing names). Raises std::runtime_error.
void WriteProductDatabase(const CatalogueBuilder& builder, const std::filesystem::path& databaseFile);

}  // namespace productdata
