#pragma once
// Reading a product database table into its article list and replacing a
// table with a list's items, for both database dialects: MySQL (MariaDB, the
// server database) and SQLite (the embedded default). Every value passes as a
// bound parameter; no value is ever written into a statement's text.
//
// A replacement is atomic: the rows go into a staging table first, which then
// takes the table's place (RENAME TABLE on MySQL; on SQLite the whole
// replacement runs in one transaction). A replacement that fails leaves the
// table as it was.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "objectstore/UniList.h"
#include "platform/odbc/OdbcConnection.h"
#include "productstore/database/ProductTables.h"

namespace productstore {

enum class SqlDialect { MySql, Sqlite };

// By the database product the driver names.
SqlDialect DialectOf(const platform::odbc::Connection& db);

// A row, a value or a list that cannot pass between table and list; the text
// names the table, the column and what was wrong.
class ProductTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The boolean words: a number is false when 0 and true otherwise; otherwise
// "True" and "Wahr" are true and "False" and "Falsch" false, compared without
// regard to case. Anything else, the empty text included, is none.
std::optional<bool> BooleanFromWord(std::string_view text);

// The statements of a table. `tableName` lets a set create and fill a
// staging table of the same definition.
std::string CreateTableSql(const TableDef& table, SqlDialect dialect, std::string_view tableName);
std::string SelectSql(const TableDef& table, SqlDialect dialect);
std::string InsertSql(const TableDef& table, std::string_view tableName);

// Reads every row of the table, in the order the database returns them, into
// a new list of the kind: one item per row from the kind's item factory, then
// every column into its field. Raises ProductTableError or OdbcError.
std::unique_ptr<TUniversalList> ReadProductTable(platform::odbc::Connection& db, SqlDialect dialect,
                                                 const TableDef& table);

// The column values of one item, in column order, as the set writes them.
// Raises ProductTableError for a module GUID text that is no GUID.
std::vector<platform::odbc::SqlValue> RowValues(const TableDef& table, const TUniversalObject* item);

// Replaces the table with one row per item of the list, in list order; the
// database numbers the rows 1 to n. Every item must be of the kind (raises
// ProductTableError before anything is touched otherwise), as must every
// value. Raises ProductTableError or OdbcError; the table is then unchanged.
void ReplaceProductTable(platform::odbc::Connection& db, SqlDialect dialect, const TableDef& table,
                         const TUniversalList& list);

}  // namespace productstore
