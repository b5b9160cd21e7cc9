/*
 * Moves rows between a database table and an article list, steered by the table's TableDef. A read
 * builds a SELECT, creates one item per fetched row and sends the key and each column through a
 * conversion that fills a field or throws ProductTableError. A replacement runs the other way: it
 * checks the kind of the items, turns the list into rows of SqlValue, and only then lets the
 * SQLite or the MySQL routine change the database. InsertSql and RowValues both walk table.columns
 * in order, and only that shared order ties a value to its parameter marker.
 */
#include "productstore/database/ProductTableIO.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "platform/Log.h"
#include "platform/com/Guid.h"
#include "productstore/ArticleFields.h"
#include "productstore/DBCustom_.h"
#include "productstore/DBModulList.h"
#include "productstore/DBWlzSlz_.h"

namespace productstore {

using platform::odbc::Connection;
using platform::odbc::SqlValue;
using platform::odbc::Statement;

namespace {

// Backticks are MySQL's identifier quotes and SQLite accepts them too, so one quoting serves both
// dialects.
std::string Quoted(std::string_view identifier) { return "`" + std::string(identifier) + "`"; }

// Takes the whole column, not just its type as MySqlTypeName does, because the length check for
// Char5 must name the column.
std::string SqliteTypeName(const ColumnDef& column) {
  switch (column.type) {
    case SqlType::Text: return "TEXT";
    case SqlType::TextNotNull: return "TEXT NOT NULL";
    // SQLite does not hold a CHAR(5) to its length; the check makes it refuse
    // a longer text as MySQL does.
    case SqlType::Char5: return "CHAR(5) CHECK (length(" + Quoted(column.name) + ") <= 5)";
    case SqlType::Float: return "REAL";
    // SQLite has no storage class for bits or booleans, so these four types become one; how they
    // differ lives on only in the column's conversion.
    case SqlType::Int:
    case SqlType::Bit:
    case SqlType::TinyInt1:
    case SqlType::Boolean: return "INTEGER";
  }
  // Reached only by a value outside the enumeration; without a default label the compiler can warn
  // when a new SqlType is not handled above.
  return "TEXT";
}

// What a value looks like in an error text: short, and never more than a
// glimpse of a long text.
std::string Shown(const SqlValue& value) {
  if (platform::odbc::IsNull(value)) return "NULL";
  // A text of 41 bytes shows its first 40 and "..."; one of 40 is shown whole.
  if (const auto* s = std::get_if<std::string>(&value)) {
    return "'" + (s->size() > 40 ? s->substr(0, 40) + "..." : *s) + "'";
  }
  if (const auto* n = std::get_if<int64_t>(&value)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "1" : "0";
  // The double is what remains after the tests above; std::get would throw on a further
  // alternative. to_chars writes the shortest text that reads back as the same double, which fits
  // in 64 characters.
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(value));
  return std::string(buffer, end);
}

// Being noreturn, it may stand as the last statement of a conversion that has to return a value.
[[noreturn]] void BadValue(const TableDef& table, std::string_view column, const SqlValue& value,
                           std::string_view wanted) {
  throw ProductTableError("table " + table.name + ", column " + std::string(column) + ": " + Shown(value) +
                          " is not " + std::string(wanted));
}

// Accepts a text only if all of it is one number, whatever the locale: "1.5" passes, while "1,5"
// and "12 mm" give nothing because parsing stops before the end.
std::optional<double> ParseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars does not take a leading plus, so it is skipped here. A lone "+" leaves an empty
  // range, which then fails to parse.
  if (*first == '+') ++first;
  double value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

// NULL becomes the empty text, so the list no longer tells the two apart. A floating-point value
// is refused.
std::string TextOf(const TableDef& table, const ColumnDef& column, const SqlValue& value) {
  if (platform::odbc::IsNull(value)) return std::string();
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* n = std::get_if<int64_t>(&value)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "1" : "0";
  BadValue(table, column.name, value, "a text");
}

// Brings each form to a double first, so that one check serves them all; a double holds every
// 32-bit integer exactly. NULL gives 0, the text "7.0" gives 7, and "7.5" is refused.
int32_t LongIntOf(const TableDef& table, std::string_view column, const SqlValue& value) {
  if (platform::odbc::IsNull(value)) return 0;
  std::optional<double> number;
  if (const auto* n = std::get_if<int64_t>(&value)) number = static_cast<double>(*n);
  if (const auto* b = std::get_if<bool>(&value)) number = *b ? 1.0 : 0.0;
  if (const auto* d = std::get_if<double>(&value)) number = *d;
  if (const auto* s = std::get_if<std::string>(&value)) number = ParseNumber(*s);
  // NaN fails the comparison with its truncated value and infinity fails the range, so the cast
  // below only sees numbers an int32_t can hold.
  if (!number || std::trunc(*number) != *number || *number < std::numeric_limits<int32_t>::min() ||
      *number > std::numeric_limits<int32_t>::max()) {
    BadValue(table, column, value, "an integer of 32 bits");
  }
  return static_cast<int32_t>(*number);
}

double DoubleOf(const TableDef& table, const ColumnDef& column, const SqlValue& value) {
  if (platform::odbc::IsNull(value)) return 0.0;
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* n = std::get_if<int64_t>(&value)) return static_cast<double>(*n);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
  // On SQLite this is the usual path, since SelectSql fetches Double columns as the text that
  // quote() makes. A word stored in such a column arrives in quotation marks and is refused.
  if (const auto* s = std::get_if<std::string>(&value)) {
    if (std::optional<double> number = ParseNumber(*s)) return *number;
  }
  BadValue(table, column.name, value, "a number");
}

// A value through the boolean words; numbers as numbers.
std::optional<bool> BooleanOf(const SqlValue& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b;
  if (const auto* n = std::get_if<int64_t>(&value)) return *n != 0;
  if (const auto* d = std::get_if<double>(&value)) return *d != 0.0;
  // An unknown word gives no result, and neither does NULL, so a caller that wants NULL to mean
  // false has to decide that first.
  if (const auto* s = std::get_if<std::string>(&value)) return BooleanFromWord(*s);
  return std::nullopt;
}

// The counterpart of RowValues: a conversion added to one needs its case in the other, or a get
// followed by a set does not give back what was read.
void ReadColumn(const TableDef& table, const ColumnDef& column, const SqlValue& value, TUniversalObject* item) {
  const bool isNull = platform::odbc::IsNull(value);
  switch (column.conversion) {
    case FieldConversion::Text:
    case FieldConversion::Regions:
      article::WriteText(item, column.field, TextOf(table, column, value));
      return;
    case FieldConversion::LongInt:
      article::WriteLongInt(item, column.field, LongIntOf(table, column.name, value));
      return;
    // The integer is passed on whole; RowValues is where it is cut to seven bits.
    case FieldConversion::Enum7:
      article::WriteEnum(item, column.field, LongIntOf(table, column.name, value));
      return;
    case FieldConversion::Double:
      article::WriteDouble(item, column.field, DoubleOf(table, column, value));
      return;
    // NULL counts as false here. Any number but 0 is true, so the two conversions read alike and
    // differ only in what RowValues writes, 1 or -1.
    case FieldConversion::Boolean:
    case FieldConversion::BooleanMinus1: {
      const std::optional<bool> flag = isNull ? std::optional<bool>(false) : BooleanOf(value);
      if (!flag) BadValue(table, column.name, value, "a boolean");
      article::WriteBoolean(item, column.field, *flag);
      return;
    }
    // NULL is an error here, unlike in the case above, and one such row makes the whole read fail.
    case FieldConversion::BooleanWords: {
      const std::optional<bool> flag = isNull ? std::nullopt : BooleanOf(value);
      if (!flag) BadValue(table, column.name, value, "a boolean word (True, Wahr, False, Falsch or a number)");
      article::WriteBoolean(item, column.field, *flag);
      return;
    }
    // Goes through the integer conversion, so NULL is false, but words such as "True" and
    // fractions such as 0.5 are refused.
    case FieldConversion::BooleanNumber:
      article::WriteBoolean(item, column.field, LongIntOf(table, column.name, value) != 0);
      return;
    // The text is parsed into a set and written out again, so the field holds the form
    // AttachmentSystemText gives, not necessarily the column's own spelling.
    case FieldConversion::Systems:
      article::WriteText(item, column.field,
                         article::AttachmentSystemText(article::ParseAttachmentSystemSet(TextOf(table, column, value))));
      return;
    case FieldConversion::Guid: {
      const std::optional<platform::com::Guid> guid = platform::com::TryParseGuid(TextOf(table, column, value));
      if (!guid) BadValue(table, column.name, value, "a GUID");
      article::WriteText(item, column.field, platform::com::GuidToString(*guid));
      return;
    }
  }
}

// The key column is not part of table.columns, so it is read separately, into the field its kind
// uses. Modules keep it as text: key 12 becomes "12". InsertSql leaves the key out, so these
// numbers do not survive a replacement.
void ReadKey(const TableDef& table, const SqlValue& value, TUniversalObject* item) {
  const int32_t key = LongIntOf(table, table.keyColumn, value);
  switch (table.keyField) {
    case KeyField::RowKey: article::WriteLongInt(item, ArticleId::RowKey, key); return;
    case KeyField::PostcodeId: article::WriteLongInt(item, TPLZList::IdPLZID, key); return;
    case KeyField::ModuleIdText: article::WriteText(item, TModulListe::IdModuleID, std::to_string(key)); return;
  }
}

// Takes twelve hex digits from the low 48 bits of one draw, lowest digit first: bits ending in
// 0x2f give "f2...". One generator per thread needs no lock.
std::string RandomSuffix() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string suffix;
  uint64_t bits = generator();
  for (int i = 0; i < 12; ++i, bits >>= 4) suffix.push_back(kHex[bits & 0xF]);
  return suffix;
}

// A table whose itemKey is 0 skips the check. The message counts items from 1, the loop from 0.
void CheckItemsOfKind(const TableDef& table, const TUniversalList& list) {
  if (table.itemKey == 0) return;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TUniversalObject* item = list.At(i);
    if (item->Key != table.itemKey) {
      throw ProductTableError("table " + table.name + ": item " + std::to_string(i + 1) + " (\"" + item->Name +
                              "\", key " + std::to_string(item->Key) + ") is no " + table.itemName +
                              "; the list is not of this table");
    }
  }
}

// Prepares once and executes per row. Each row must hold its values in column order, as RowValues
// builds them, and the caller owns the transaction. No rows means nothing is inserted.
void InsertRows(Connection& db, const TableDef& table, std::string_view tableName,
                const std::vector<std::vector<SqlValue>>& rows) {
  Statement insert = db.Prepare(InsertSql(table, tableName));
  for (const std::vector<SqlValue>& row : rows) insert.Execute(row);
}

// SQLite: schema changes are transactional, so dropping, creating and
// filling the table in one transaction replaces it atomically.
void ReplaceSqlite(Connection& db, const TableDef& table, const std::vector<std::vector<SqlValue>>& rows) {
  platform::odbc::Transaction transaction(db);
  // Dropping the table also discards its AUTOINCREMENT counter, so the new rows are numbered from
  // 1 again; deleting the rows would keep the counter.
  db.Execute("DROP TABLE IF EXISTS " + Quoted(table.name));
  db.Execute(CreateTableSql(table, SqlDialect::Sqlite, table.name));
  InsertRows(db, table, table.name, rows);
  transaction.Commit();
}

// MySQL: schema changes commit on their own, so the rows go into a staging
// table of a name no other set uses, which one RENAME TABLE (atomic over all
// its pairs) exchanges with the table.
void ReplaceMySql(Connection& db, const TableDef& table, const std::vector<std::vector<SqlValue>>& rows) {
  // Both names share one suffix, so leftovers of one replacement can be matched. They add 18
  // characters to the table name, and MySQL allows 64 in all, which leaves 46 for the name itself.
  const std::string suffix = RandomSuffix();
  const std::string staging = table.name + "__new_" + suffix;
  const std::string old = table.name + "__old_" + suffix;
  // Stands before the try block because there is no staging table to drop when this fails.
  db.Execute(CreateTableSql(table, SqlDialect::MySql, staging));
  try {
    {
      // The inner block ends the transaction before the next schema statement, which MySQL would
      // otherwise let commit it implicitly.
      platform::odbc::Transaction transaction(db);
      InsertRows(db, table, staging, rows);
      transaction.Commit();
    }
    // A table that does not exist yet is created empty, so that the one
    // exchange below serves both cases.
    const std::string create = CreateTableSql(table, SqlDialect::MySql, table.name);
    // Depends on CreateTableSql beginning with exactly "CREATE TABLE"; the rest of the text is
    // kept and put behind the longer opening.
    db.Execute("CREATE TABLE IF NOT EXISTS" + create.substr(std::string_view("CREATE TABLE").size()));
    // MySQL works through the pairs from left to right, so the table has to give up its name
    // before the staging table can take it.
    db.Execute("RENAME TABLE " + Quoted(table.name) + " TO " + Quoted(old) + ", " + Quoted(staging) + " TO " +
               Quoted(table.name));
  } catch (...) {
    // A failed cleanup is only logged, so that the rethrow below still reports the error that
    // stopped the replacement.
    try {
      db.Execute("DROP TABLE IF EXISTS " + Quoted(staging));
    } catch (const std::exception& e) {
      platform::LogLine("ProductStore: staging table " + staging + " left behind: " + e.what());
    }
    throw;
  }
  // The exchange has already succeeded, so a failure from here on is logged and not thrown; the
  // caller would otherwise take the replacement for failed.
  try {
    db.Execute("DROP TABLE " + Quoted(old));
  } catch (const std::exception& e) {
    // The table holds the new rows; only the old copy is left over.
    platform::LogLine("ProductStore: old copy " + old + " of table " + table.name + " left behind: " + e.what());
  }
}

}  // namespace

// Whatever does not name itself SQLite is treated as MySQL, which is how MariaDB gets the right
// statements.
SqlDialect DialectOf(const Connection& db) {
  return platform::com::LowerAscii(db.DbmsName()).find("sqlite") != std::string::npos ? SqlDialect::Sqlite
                                                                                      : SqlDialect::MySql;
}

// Numbers are tried before words: "0" and "0.0" are false, "1" and "-1" true.
std::optional<bool> BooleanFromWord(std::string_view text) {
  if (std::optional<double> number = ParseNumber(text)) return *number != 0.0;
  const std::string word = platform::com::LowerAscii(text);
  if (word == "true" || word == "wahr") return true;
  if (word == "false" || word == "falsch") return false;
  return std::nullopt;
}

std::string CreateTableSql(const TableDef& table, SqlDialect dialect, std::string_view tableName) {
  std::string sql = "CREATE TABLE " + Quoted(tableName) + " (" + Quoted(table.keyColumn);
  // SQLite allows AUTOINCREMENT only directly on an INTEGER PRIMARY KEY column, while MySQL gets
  // its primary key as a separate clause at the end.
  sql += dialect == SqlDialect::MySql ? " INTEGER NOT NULL AUTO_INCREMENT" : " INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL";
  for (const ColumnDef& column : table.columns) {
    sql += ", " + Quoted(column.name) + " " +
           (dialect == SqlDialect::MySql ? MySqlTypeName(column.type) : SqliteTypeName(column));
  }
  // InnoDB is named because the staging rows are filled inside a transaction, which needs an
  // engine that supports one.
  if (dialect == SqlDialect::MySql) {
    sql += ", PRIMARY KEY (" + Quoted(table.keyColumn) + ")) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4";
  } else {
    sql += ")";
  }
  return sql;
}

std::string SelectSql(const TableDef& table, SqlDialect dialect) {
  std::string sql = "SELECT " + Quoted(table.keyColumn);
  for (const ColumnDef& column : table.columns) {
    const std::string name = Quoted(column.name);
    sql += ", ";
    // quote() turns NULL into the text NULL, which nullif turns back so that DoubleOf sees a real
    // NULL. The alias keeps the plain column name, by which ReadProductTable looks the column up.
    if (dialect == SqlDialect::Sqlite && column.conversion == FieldConversion::Double) {
      // The driver hands REAL values out rounded to 15 digits; quote() writes
      // every digit the double needs.
      sql += "nullif(quote(" + name + "), 'NULL') AS " + name;
    } else if (dialect == SqlDialect::Sqlite && column.conversion == FieldConversion::BooleanWords) {
      // A word in a column of integer affinity stays text; read it as such.
      sql += "CAST(" + name + " AS TEXT) AS " + name;
    } else {
      sql += name;
    }
  }
  return sql + " FROM " + Quoted(table.name);
}

// Leaves the key column out so that the database numbers the rows. Columns A and B of table T give
// INSERT INTO `T` (`A`, `B`) VALUES (?, ?).
std::string InsertSql(const TableDef& table, std::string_view tableName) {
  std::string columns;
  std::string markers;
  for (const ColumnDef& column : table.columns) {
    if (!columns.empty()) {
      columns += ", ";
      markers += ", ";
    }
    columns += Quoted(column.name);
    markers += "?";
  }
  return "INSERT INTO " + Quoted(tableName) + " (" + columns + ") VALUES (" + markers + ")";
}

std::unique_ptr<TUniversalList> ReadProductTable(Connection& db, SqlDialect dialect, const TableDef& table) {
  std::unique_ptr<TUniversalList> list = table.makeList();
  // Tables built by WriteOnlyTable set no factory, so they end here before a statement is
  // prepared.
  if (!table.newItem) throw ProductTableError("table " + table.name + " has no item factory to read rows into");
  Statement query = db.Prepare(SelectSql(table, dialect));
  query.Execute();

  // Each column is looked up once, by name without regard to case.
  auto position = [&](const std::string& name) {
    const std::optional<size_t> index = query.FindColumn(name);
    if (!index) throw ProductTableError("table " + table.name + " has no column " + name);
    return *index;
  };
  const size_t keyIndex = position(table.keyColumn);
  std::vector<size_t> indexes;
  indexes.reserve(table.columns.size());
  // indexes[i] belongs to table.columns[i]; the loop below depends on that pairing.
  for (const ColumnDef& column : table.columns) indexes.push_back(position(column.name));

  while (query.Fetch()) {
    TUniversalObject* item = table.newItem(*list);
    if (!item) throw ProductTableError("table " + table.name + ": the list refused another item");
    ReadKey(table, query.ValueAt(keyIndex), item);
    for (size_t i = 0; i < table.columns.size(); ++i) ReadColumn(table, table.columns[i], query.ValueAt(indexes[i]), item);
  }
  return list;
}

// Every case must add exactly one value; a missing or extra one would shift all later values to
// the wrong markers.
std::vector<SqlValue> RowValues(const TableDef& table, const TUniversalObject* item) {
  std::vector<SqlValue> values;
  values.reserve(table.columns.size());
  for (const ColumnDef& column : table.columns) {
    const int32_t id = column.field;
    switch (column.conversion) {
      case FieldConversion::Text:
      case FieldConversion::Systems: values.emplace_back(article::ReadText(item, id)); break;
      // The regions come from GetArtikelregionen, not from the plain field text that ReadColumn
      // stored.
      case FieldConversion::Regions: values.emplace_back(TCustomArtikelList::GetArtikelregionen(item)); break;
      case FieldConversion::LongInt: values.emplace_back(int64_t{article::ReadLongInt(item, id)}); break;
      // Only the low seven bits are written, taken from the unsigned pattern: 5 stays 5, 130
      // becomes 2 and -1 becomes 127.
      case FieldConversion::Enum7:
        values.emplace_back(int64_t{static_cast<int32_t>(static_cast<uint32_t>(article::ReadLongInt(item, id)) & 0x7Fu)});
        break;
      case FieldConversion::Double: values.emplace_back(article::ReadDouble(item, id)); break;
      case FieldConversion::Boolean:
      case FieldConversion::BooleanWords:
      case FieldConversion::BooleanNumber: values.emplace_back(int64_t{article::ReadBoolean(item, id) ? 1 : 0}); break;
      case FieldConversion::BooleanMinus1: values.emplace_back(int64_t{article::ReadBoolean(item, id) ? -1 : 0}); break;
      case FieldConversion::Guid: {
        // A module without GUID text is written with the null GUID, which is
        // what reading its GUID gives; it never borrows another module's.
        const std::string text = article::ReadText(item, id);
        platform::com::Guid guid;
        if (!text.empty()) {
          const std::optional<platform::com::Guid> parsed = platform::com::TryParseGuid(text);
          if (!parsed) BadValue(table, column.name, SqlValue{text}, "a GUID");
          guid = *parsed;
        }
        values.emplace_back(platform::com::GuidToString(guid));
        break;
      }
    }
  }
  return values;
}

void ReplaceProductTable(Connection& db, SqlDialect dialect, const TableDef& table, const TUniversalList& list) {
  // Comes first because the field ids read by RowValues belong to this table's kind of item. An
  // empty list passes and leaves the table empty.
  CheckItemsOfKind(table, list);
  // Every value is converted before the database is touched.
  std::vector<std::vector<SqlValue>> rows;
  rows.reserve(static_cast<size_t>(list.Count()));
  for (int32_t i = 0; i < list.Count(); ++i) rows.push_back(RowValues(table, list.At(i)));

  if (dialect == SqlDialect::Sqlite) {
    ReplaceSqlite(db, table, rows);
  } else {
    ReplaceMySql(db, table, rows);
  }
}

}  // namespace productstore
