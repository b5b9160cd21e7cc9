#pragma once
// The tables of the product database: one per article kind, one for the
// module catalogue and one for the postcodes. Each table is described once
// here: its key column, its data columns in order with their SQL types, the
// item field each column fills, and how a value passes between column and
// field. The server's get and set operations, the data builder and the tests
// all work from these descriptions.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objectstore/UniList.h"
#include "platform/com/Dispatch.h"

namespace productstore {

// Column types as the MySQL dialect names them. INT and INTEGER are the same
// type; FLOAT columns are created as DOUBLE so that no value is rounded to
// single precision on its way through the database.
enum class SqlType { Text, TextNotNull, Char5, Int, Float, Bit, TinyInt1, Boolean };

// How a value passes between a column and its item field.
enum class FieldConversion {
  Text,           // NULL reads as the empty text; written as text, never NULL
  LongInt,        // NULL reads as 0
  Enum7,          // as LongInt; the low seven bits are kept in both directions
  Double,         // read and written exactly; NULL reads as 0.0
  Boolean,        // the column as boolean, NULL false; written 1 or 0
  BooleanWords,   // read as text through the boolean words (NULL fails); written 1 or 0
  BooleanMinus1,  // read as boolean; true written as -1
  BooleanNumber,  // read as integer: 0 false, any other number true; written 1 or 0
  Systems,        // mounting systems 0 to 2 taken from the comma text; written unchanged
  Regions,        // text; written as GetArtikelregionen gives it
  Guid,           // canonical GUID text; a text that is no GUID fails
};

struct ColumnDef {
  std::string name;
  SqlType type = SqlType::Text;
  int32_t field = 0;
  FieldConversion conversion = FieldConversion::Text;
};

// Where the key column's value goes on reading.
enum class KeyField {
  RowKey,        // the article's row key 10012
  PostcodeId,    // the postcode row's 10000
  ModuleIdText,  // the module's 2011, as decimal text
};

struct TableDef {
  std::string name;
  std::string keyColumn;
  KeyField keyField = KeyField::RowKey;
  std::vector<ColumnDef> columns;  // after the key, in table order

  // The kind's list and items. `newItem` is nil for the kinds without an
  // item factory (laminate clamps); their `itemKey` is 0.
  std::unique_ptr<TUniversalList> (*makeList)() = nullptr;
  TUniversalObject* (*newItem)(TUniversalList&) = nullptr;
  int32_t itemKey = 0;
  std::string itemName;

  // The server's operations on the table.
  std::string getName;
  platform::com::DispId getId = 0;
  std::string getParamName;
  std::string setName;
  platform::com::DispId setId = 0;
  // false: the get answers an empty Variant and touches no database.
  bool getReadsDatabase = true;
  // The get closes the server's connection once its result is built.
  bool getClosesConnection = false;
};

// Every table, in the order of the server's operation table.
const std::vector<TableDef>& ProductTables();
// A table by name, compared without regard to case; nil when unknown.
const TableDef* FindProductTable(std::string_view name);

// The MySQL type text of a column type ("TEXT NOT NULL", "CHAR(5)", ...).
std::string MySqlTypeName(SqlType type);

}  // namespace productstore
