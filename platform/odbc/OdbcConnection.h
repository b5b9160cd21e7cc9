#pragma once
// A small layer over unixODBC: a connection made from a connection string,
// prepared statements whose values are always bound parameters, rows read by
// column name, and transactions.
//
//   odbc::Connection db("Driver=SQLite3;Database=/tmp/products.db");
//   odbc::Statement insert = db.Prepare("INSERT INTO Rail (Name, Length) VALUES (?, ?)");
//   insert.Execute({std::string("R 40"), 4200.0});
//   odbc::Statement query = db.Prepare("SELECT * FROM Rail");
//   query.Execute();
//   while (query.Fetch()) use(query.GetText("name"), query.GetDouble("LENGTH"));
//
// A connection and its statements belong to one thread at a time; a statement
// must not outlive its connection.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/odbc/OdbcError.h"

namespace platform::odbc {

// A parameter or column value: NULL (monostate), integer, double, text, boolean.
using SqlValue = std::variant<std::monostate, int64_t, double, std::string, bool>;

inline bool IsNull(const SqlValue& v) { return std::holds_alternative<std::monostate>(v); }

class Statement;

class Connection {
 public:
  // Connects without any prompt; raises OdbcError with the driver's text.
  explicit Connection(const std::string& connectionString);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Statement Prepare(std::string_view sql);
  // Prepares, binds and runs a statement that returns no rows; the number of
  // rows it changed (-1 when the driver does not tell).
  int64_t Execute(std::string_view sql, const std::vector<SqlValue>& params = {});

  // Explicit transactions: between Begin and Commit or Rollback nothing is
  // committed on its own.
  void BeginTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const { return inTransaction_; }

  // The database product as the driver names it ("SQLite", "MariaDB", "MySQL").
  std::string DbmsName() const;

  // For statements: raises OdbcError for a failed call on `handle`.
  void Check(short result, short handleType, void* handle, std::string_view what) const;
  void* Handle() const { return dbc_; }

  // Whether result columns may be bound to buffers once per run and a value
  // too long for its buffer read again in full afterwards (the driver lets a
  // bound column be read with SQLGetData in any order). Asked once.
  bool BindsResultColumns() const;

 private:
  void* dbc_ = nullptr;
  mutable int bindsColumns_ = -1;  // -1 not asked yet
  std::vector<std::string> secrets_;
  bool inTransaction_ = false;
};

// Rolls back on destruction unless committed.
class Transaction {
 public:
  explicit Transaction(Connection& connection) : connection_(connection) { connection_.BeginTransaction(); }
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Connection& connection_;
  bool done_ = false;
};

class Statement {
 public:
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  ~Statement();

  // Runs with the given values bound to the '?' markers in order. Closes the
  // rows of an earlier run first.
  void Execute(const std::vector<SqlValue>& params = {});
  // Moves to the next row; false after the last.
  bool Fetch();
  // Rows changed by the last Execute (-1 when the driver does not tell).
  int64_t AffectedRows() const;

  size_t ColumnCount() const { return columns_.size(); }
  const std::string& ColumnName(size_t index) const { return columns_.at(index).name; }
  // Case-insensitive; nullopt when the result has no such column.
  std::optional<size_t> FindColumn(std::string_view name) const;

  // Values of the current row. An unknown column raises OdbcError naming it;
  // the typed reads raise OdbcError for NULL or a value that does not convert.
  const SqlValue& Value(std::string_view column) const;
  // The value of a column by its 0-based position (FindColumn); for loops
  // over many rows that look each column up once.
  const SqlValue& ValueAt(size_t index) const;
  bool IsNull(std::string_view column) const { return odbc::IsNull(Value(column)); }
  int64_t GetInt64(std::string_view column) const;
  double GetDouble(std::string_view column) const;
  std::string GetText(std::string_view column) const;
  bool GetBool(std::string_view column) const;

 private:
  friend class Connection;
  Statement(const Connection& connection, void* handle) : connection_(&connection), stmt_(handle) {}
  void DescribeColumns();
  void BindColumns();
  void ReadBoundRow();
  SqlValue ReadColumn(size_t index) const;

  // How a column's value comes: as a 64-bit integer, a double or a text.
  enum class Kind : unsigned char { Integer, Boolean, Real, Text };
  struct Column {
    std::string name;
    Kind kind = Kind::Text;
  };
  // One result column's bound place: where the driver puts the value of each
  // fetched row and its length or NULL mark. Texts longer than the slot are
  // read again in full.
  static constexpr size_t kTextSlot = 128;
  struct Slot {
    long indicator = 0;  // SQLLEN
    union {
      int64_t integer;
      double real;
      char text[kTextSlot];
    };
  };
  const Connection* connection_;
  void* stmt_;
  std::vector<Column> columns_;
  std::unique_ptr<Slot[]> slots_;  // stays in place when the statement moves
  std::vector<SqlValue> row_;
  bool hasRow_ = false;
};

}  // namespace platform::odbc
