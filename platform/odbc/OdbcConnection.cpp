/*
 * Runs SQL through the ODBC driver manager and hands results over as SqlValue variants. A
 * Connection prepares a Statement; Execute binds the parameters, runs it and describes the
 * columns, and each Fetch then fills one row that the getters convert by column name. Rows arrive
 * either through buffers bound in advance or through one read per column, depending on what the
 * driver supports. Driver failures mostly pass through Connection::Check, which removes the
 * connection's secrets from the message before throwing. A Transaction rolls back unless it was
 * committed.
 */
#include "platform/odbc/OdbcConnection.h"

#include <sql.h>
#include <sqlext.h>

#include <charconv>
#include <cmath>
#include <deque>
#include <mutex>
#include <type_traits>
#include <utility>

namespace platform::odbc {

namespace {

// One environment serves all connections of the process and is kept until it ends. The static
// makes the first use safe between threads; if creation throws, the next call tries again.
SQLHENV Environment() {
  static SQLHENV env = [] {
    SQLHENV h = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h))) {
      throw OdbcError("ODBC: cannot create the environment");
    }
    // The version has to be declared before a connection handle is allocated, or the driver
    // manager refuses the allocation.
    SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    return h;
  }();
  return env;
}

// All diagnostic records of a handle: "[SQLSTATE] text; ...". The first state goes to `state`.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle, std::string& state) {
  std::string text;
  // Records are numbered from 1, and the driver answers with no data after the last one. The limit
  // of 10 keeps a message bounded.
  for (SQLSMALLINT record = 1; record <= 10; ++record) {
    SQLCHAR sqlState[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetDiagRec(type, handle, record, sqlState, &native, message, sizeof message, &length);
    if (!SQL_SUCCEEDED(rc)) break;
    if (state.empty()) state = reinterpret_cast<char*>(sqlState);
    if (!text.empty()) text += "; ";
    text += "[" + std::string(reinterpret_cast<char*>(sqlState)) + "] " + reinterpret_cast<char*>(message);
  }
  return text.empty() ? std::string("no diagnostic from the driver") : text;
}

// Changes ASCII letters only and ignores the locale, so the bytes of UTF-8 characters stay intact.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// DECIMAL and NUMERIC are in neither this group nor the next, so DescribeColumns treats them as
// text and their digits stay exact.
bool IsIntegerType(SQLSMALLINT t) {
  return t == SQL_TINYINT || t == SQL_SMALLINT || t == SQL_INTEGER || t == SQL_BIGINT;
}
bool IsFloatType(SQLSMALLINT t) { return t == SQL_REAL || t == SQL_FLOAT || t == SQL_DOUBLE; }

// The length or NULL mark of a bound column is written by the driver as SQLLEN.
static_assert(std::is_same_v<SQLLEN, long>);

// Each getter ends here when no conversion fits; `wanted` completes the sentence, as in "column X
// does not hold an integer".
[[noreturn]] void ConversionFailed(std::string_view column, const char* wanted) {
  throw OdbcError("column " + std::string(column) + " does not hold " + wanted);
}

}  // namespace

// --- Connection ---------------------------------------------------------------

Connection::Connection(const std::string& connectionString) : secrets_(ConnectionSecrets(connectionString)) {
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, Environment(), &dbc))) {
    throw OdbcError("ODBC: cannot create a connection handle");
  }
  dbc_ = dbc;
  // The login timeout, in seconds, takes effect only if it is set before connecting.
  SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(15)), 0);
  SQLCHAR out[1024];
  SQLSMALLINT outLength = 0;
  const SQLRETURN rc =
      SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectionString.c_str())),
                       SQL_NTS, out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    std::string state;
    // Diagnostics belong to the handle, so they are read before it is freed. Drivers may repeat
    // parts of the connection string in them, hence the redaction.
    const std::string text = RedactSecrets(Diagnostics(SQL_HANDLE_DBC, dbc, state), secrets_);
    // The destructor does not run for a constructor that throws, so the handle must be freed here.
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    dbc_ = nullptr;
    throw OdbcError("Database connection failed: " + text, state);
  }
}

Connection::~Connection() {
  if (!dbc_) return;
  // An open transaction has to be ended first, because SQLDisconnect fails while one is pending.
  // Results are ignored, as a destructor has nobody to report them to.
  if (inTransaction_) SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
  SQLDisconnect(dbc_);
  SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
}

// SQL_NO_DATA passes as well: an UPDATE or DELETE that matches no row returns it from SQLExecute.
// The handle must be the one that holds the diagnostics, so a failed statement allocation is
// looked up on the connection, not on the statement that never came to be.
void Connection::Check(short result, short handleType, void* handle, std::string_view what) const {
  if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA) return;
  std::string state;
  const std::string text = RedactSecrets(Diagnostics(handleType, handle, state), secrets_);
  throw OdbcError(std::string(what) + " failed: " + text, state);
}

Statement Connection::Prepare(std::string_view sql) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  Check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt), SQL_HANDLE_DBC, dbc_, "Creating a statement");
  // Takes ownership before SQLPrepare, so the handle is freed if preparing throws.
  Statement statement(*this, stmt);
  // SQLPrepare wants a non-const pointer, hence the copy. The length is passed along, so the SQL
  // needs no terminator.
  std::string text(sql);
  Check(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size())),
        SQL_HANDLE_STMT, stmt, "Preparing a statement");
  return statement;
}

// For statements whose rows nobody reads: the statement is gone on return, and only the row count
// is left, or -1 if the driver gives none.
int64_t Connection::Execute(std::string_view sql, const std::vector<SqlValue>& params) {
  Statement statement = Prepare(sql);
  statement.Execute(params);
  return statement.AffectedRows();
}

// ODBC has no call to begin a transaction: with autocommit off, the next statement starts one.
// Transactions do not nest. The flag is set only after the switch worked, so a failure leaves the
// connection usable as before.
void Connection::BeginTransaction() {
  if (inTransaction_) throw OdbcError("a transaction is already open");
  Check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
        SQL_HANDLE_DBC, dbc_, "Starting a transaction");
  inTransaction_ = true;
}

void Connection::Commit() {
  if (!inTransaction_) throw OdbcError("no transaction to commit");
  // If the commit throws, inTransaction_ stays true and a rollback is still possible. Once it
  // succeeded the flag is cleared before autocommit is restored, so an error in that last step
  // cannot lead to a rollback of committed work.
  Check(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT), SQL_HANDLE_DBC, dbc_, "Committing");
  inTransaction_ = false;
  Check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
        SQL_HANDLE_DBC, dbc_, "Ending a transaction");
}

void Connection::Rollback() {
  if (!inTransaction_) throw OdbcError("no transaction to roll back");
  // Cleared whatever the outcome, so a failed rollback is not attempted a second time. For the
  // same reason autocommit is restored before the result is checked.
  inTransaction_ = false;
  const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
  SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  Check(rc, SQL_HANDLE_DBC, dbc_, "Rolling back");
}

// Asks the driver once and remembers the answer; a negative bindsColumns_ means not asked yet.
// Binding is used only if SQLGetData may also read bound columns, at any position and in any
// order, because ReadBoundRow reads an overlong text again that way.
bool Connection::BindsResultColumns() const {
  if (bindsColumns_ < 0) {
    SQLUINTEGER extensions = 0;
    const SQLRETURN rc = SQLGetInfo(dbc_, SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr);
    const SQLUINTEGER needed = SQL_GD_BOUND | SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER;
    bindsColumns_ = SQL_SUCCEEDED(rc) && (extensions & needed) == needed ? 1 : 0;
  }
  return bindsColumns_ == 1;
}

std::string Connection::DbmsName() const {
  SQLCHAR name[256] = {};
  SQLSMALLINT length = 0;
  Check(SQLGetInfo(dbc_, SQL_DBMS_NAME, name, sizeof name, &length), SQL_HANDLE_DBC, dbc_, "Asking the DBMS name");
  return reinterpret_cast<char*>(name);
}

// Leaving the scope without a successful Commit undoes the work. An exception must not escape,
// since the destructor may be running because of another one.
Transaction::~Transaction() {
  if (done_) return;
  try {
    connection_.Rollback();
  } catch (...) {
    // Nothing more can be done while unwinding; the connection rolls back when it closes.
  }
}

void Transaction::Commit() {
  connection_.Commit();
  // Reached only if the commit did not throw; otherwise the destructor still tries to roll back.
  done_ = true;
}

// --- Statement ----------------------------------------------------------------

Statement::Statement(Statement&& other) noexcept
    : connection_(other.connection_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      columns_(std::move(other.columns_)),
      slots_(std::move(other.slots_)),
      row_(std::move(other.row_)),
      hasRow_(other.hasRow_) {}

// A moved-from statement holds null and frees nothing. Statements must be destroyed before their
// connection, because disconnecting also drops the statement handles.
Statement::~Statement() {
  if (stmt_) SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

void Statement::Execute(const std::vector<SqlValue>& params) {
  // Lets one prepared statement run many times: the old cursor is closed and the old bindings are
  // dropped. Unbinding has to come before slots_ is released, since the driver still holds
  // addresses into it.
  SQLFreeStmt(stmt_, SQL_CLOSE);
  SQLFreeStmt(stmt_, SQL_UNBIND);
  SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
  columns_.clear();
  slots_.reset();
  row_.clear();
  hasRow_ = false;

  // Buffers stay in place until SQLExecute returns.
  struct Buffer {
    int64_t integer = 0;
    double real = 0;
    std::string text;
    SQLLEN indicator = 0;
  };
  // The driver keeps the addresses given to SQLBindParameter and reads them during SQLExecute. A
  // deque leaves its elements in place as it grows; a vector would move them.
  std::deque<Buffer> buffers;
  for (size_t i = 0; i < params.size(); ++i) {
    Buffer& b = buffers.emplace_back();
    const auto position = static_cast<SQLUSMALLINT>(i + 1);
    SQLRETURN rc = SQL_SUCCESS;
    if (std::holds_alternative<std::monostate>(params[i])) {
      // NULL is conveyed by the indicator alone. There is no data pointer, and the VARCHAR type is
      // a mere placeholder.
      b.indicator = SQL_NULL_DATA;
      rc = SQLBindParameter(stmt_, position, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                            &b.indicator);
    } else if (const auto* n = std::get_if<int64_t>(&params[i])) {
      b.integer = *n;
      rc = SQLBindParameter(stmt_, position, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.integer, 0,
                            nullptr);
    } else if (const auto* flag = std::get_if<bool>(&params[i])) {
      b.integer = *flag ? 1 : 0;
      rc = SQLBindParameter(stmt_, position, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.integer, 0,
                            nullptr);
    } else if (const auto* d = std::get_if<double>(&params[i])) {
      b.real = *d;
      rc = SQLBindParameter(stmt_, position, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &b.real, 0,
                            nullptr);
    } else {
      b.text = std::get<std::string>(params[i]);
      b.indicator = static_cast<SQLLEN>(b.text.size());
      // A column size of 0 is invalid for many drivers, so an empty text is declared with size 1
      // while its indicator still says 0 bytes.
      const SQLULEN size = b.text.empty() ? 1 : b.text.size();
      rc = SQLBindParameter(stmt_, position, SQL_PARAM_INPUT, SQL_C_CHAR,
                            size > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR, size, 0, b.text.data(),
                            static_cast<SQLLEN>(b.text.size()), &b.indicator);
    }
    connection_->Check(rc, SQL_HANDLE_STMT, stmt_, "Binding parameter " + std::to_string(i + 1));
  }
  connection_->Check(SQLExecute(stmt_), SQL_HANDLE_STMT, stmt_, "Executing a statement");
  DescribeColumns();
  // Binding waits until the statement has run, because the columns are known only then, and must
  // precede the first fetch. Statements without a result set have no columns and skip it.
  if (!columns_.empty() && connection_->BindsResultColumns()) BindColumns();
}

void Statement::DescribeColumns() {
  SQLSMALLINT count = 0;
  connection_->Check(SQLNumResultCols(stmt_, &count), SQL_HANDLE_STMT, stmt_, "Reading the result columns");
  for (SQLSMALLINT i = 1; i <= count; ++i) {
    SQLCHAR name[256] = {};
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    connection_->Check(SQLDescribeCol(stmt_, static_cast<SQLUSMALLINT>(i), name, sizeof name, &nameLength, &type,
                                      &size, &digits, &nullable),
                       SQL_HANDLE_STMT, stmt_, "Describing a result column");
    // The kind decides both the C type used for reading and the alternative stored in SqlValue.
    // Anything not listed, such as dates and exact decimals, is read as text.
    const Kind kind = type == SQL_BIT            ? Kind::Boolean
                      : IsIntegerType(type)      ? Kind::Integer
                      : IsFloatType(type)        ? Kind::Real
                                                 : Kind::Text;
    columns_.push_back(Column{reinterpret_cast<char*>(name), kind});
  }
}

// Each column is bound once per run, so a fetch hands over the whole row in
// one driver call instead of one call (and one lock) per value.
void Statement::BindColumns() {
  // The driver writes to these addresses at every fetch, so the array must not be resized. Being
  // on the heap, it also stays put when the Statement is moved.
  slots_ = std::make_unique<Slot[]>(columns_.size());
  for (size_t i = 0; i < columns_.size(); ++i) {
    Slot& slot = slots_[i];
    const auto column = static_cast<SQLUSMALLINT>(i + 1);
    SQLRETURN rc = SQL_SUCCESS;
    switch (columns_[i].kind) {
      case Kind::Integer:
      case Kind::Boolean:
        rc = SQLBindCol(stmt_, column, SQL_C_SBIGINT, &slot.integer, 0, &slot.indicator);
        break;
      case Kind::Real:
        rc = SQLBindCol(stmt_, column, SQL_C_DOUBLE, &slot.real, 0, &slot.indicator);
        break;
      case Kind::Text:
        rc = SQLBindCol(stmt_, column, SQL_C_CHAR, slot.text, sizeof slot.text, &slot.indicator);
        break;
    }
    connection_->Check(rc, SQL_HANDLE_STMT, stmt_, "Binding column " + columns_[i].name);
  }
}

// The row from the bound places. A text that did not fit is read again in
// full; the values of the previous row give their room to this one.
void Statement::ReadBoundRow() {
  // Resizing instead of clearing keeps the strings of the previous row and their allocated memory.
  row_.resize(columns_.size());
  for (size_t i = 0; i < columns_.size(); ++i) {
    const Slot& slot = slots_[i];
    SqlValue& value = row_[i];
    if (slot.indicator == SQL_NULL_DATA) {
      value = SqlValue{};
      continue;
    }
    switch (columns_[i].kind) {
      case Kind::Integer: value = slot.integer; break;
      case Kind::Boolean: value = slot.integer != 0; break;
      case Kind::Real: value = slot.real; break;
      case Kind::Text: {
        // The indicator holds the full length, while the slot keeps one byte for the terminator. A
        // length equal to the slot's size has therefore already lost its last byte. SQL_NO_TOTAL
        // means that the driver does not know the length.
        if (slot.indicator == SQL_NO_TOTAL || slot.indicator < 0 ||
            static_cast<size_t>(slot.indicator) >= sizeof slot.text) {
          value = ReadColumn(i);
          break;
        }
        const auto length = static_cast<size_t>(slot.indicator);
        if (auto* text = std::get_if<std::string>(&value)) {
          text->assign(slot.text, length);
        } else {
          value = std::string(slot.text, length);
        }
        break;
      }
    }
  }
}

// Returns -1 if the count cannot be had; drivers may also report -1 themselves, typically for a
// SELECT.
int64_t Statement::AffectedRows() const {
  SQLLEN rows = -1;
  if (!SQL_SUCCEEDED(SQLRowCount(stmt_, &rows))) return -1;
  return rows;
}

bool Statement::Fetch() {
  // Cleared first, so after the end of the rows or a failed fetch the getters refuse to read
  // instead of returning the previous row.
  hasRow_ = false;
  // Fetching without a result set would be a driver error; here it simply counts as no rows.
  if (columns_.empty()) return false;
  const SQLRETURN rc = SQLFetch(stmt_);
  if (rc == SQL_NO_DATA) return false;
  connection_->Check(rc, SQL_HANDLE_STMT, stmt_, "Fetching a row");
  if (slots_) {
    ReadBoundRow();
  } else {
    row_.clear();
    // Strictly from left to right and each column once, the only order that every driver has to
    // support for SQLGetData.
    for (size_t i = 0; i < columns_.size(); ++i) row_.push_back(ReadColumn(i));
  }
  hasRow_ = true;
  return true;
}

SqlValue Statement::ReadColumn(size_t index) const {
  const auto column = static_cast<SQLUSMALLINT>(index + 1);
  const Kind kind = columns_[index].kind;
  // The message is built only for a failure: a table of thousands of rows
  // reads every column of every row here.
  auto check = [&](SQLRETURN rc) {
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
      connection_->Check(rc, SQL_HANDLE_STMT, stmt_, "Reading column " + columns_[index].name);
    }
  };
  SQLLEN indicator = 0;
  if (kind == Kind::Integer || kind == Kind::Boolean) {
    int64_t value = 0;
    check(SQLGetData(stmt_, column, SQL_C_SBIGINT, &value, 0, &indicator));
    // NULL shows only in the indicator, so it is tested before the value is used.
    if (indicator == SQL_NULL_DATA) return SqlValue{};
    if (kind == Kind::Boolean) return SqlValue{value != 0};
    return SqlValue{value};
  }
  if (kind == Kind::Real) {
    double value = 0;
    check(SQLGetData(stmt_, column, SQL_C_DOUBLE, &value, 0, &indicator));
    if (indicator == SQL_NULL_DATA) return SqlValue{};
    return SqlValue{value};
  }
  // Text, and the exact decimals, which keep their digits as text. Drivers
  // may fill the whole buffer they are given, so the first piece goes into a
  // small one that fits nearly every value; longer texts follow in large
  // pieces.
  std::string text;
  char small[128];
  char large[4096];
  char* buffer = small;
  SQLLEN size = sizeof small;
  for (;;) {
    // Repeated calls for the same column continue where the last one stopped.
    const SQLRETURN rc = SQLGetData(stmt_, column, SQL_C_CHAR, buffer, size, &indicator);
    if (rc == SQL_NO_DATA) break;
    check(rc);
    if (indicator == SQL_NULL_DATA) return SqlValue{};
    // The indicator tells how much was left before this call, and each full piece gives one byte
    // to the terminator. A text of 300 bytes reports 300 and yields 127 from the small buffer,
    // then reports 173 and yields all of them.
    const size_t chunk = (indicator == SQL_NO_TOTAL || indicator >= size) ? static_cast<size_t>(size) - 1
                                                                          : static_cast<size_t>(indicator);
    text.append(buffer, chunk);
    // SQL_SUCCESS marks the last piece; a cut one comes with SQL_SUCCESS_WITH_INFO.
    if (rc == SQL_SUCCESS) break;
    buffer = large;
    size = sizeof large;
  }
  return SqlValue{std::move(text)};
}

// Ignores ASCII case. If several columns share a name, the first wins; the others can be reached
// through ValueAt.
std::optional<size_t> Statement::FindColumn(std::string_view name) const {
  const std::string wanted = Lower(name);
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (Lower(columns_[i].name) == wanted) return i;
  }
  return std::nullopt;
}

// The reference points into the current row, so the next Fetch or Execute changes or invalidates
// it.
const SqlValue& Statement::Value(std::string_view column) const {
  const std::optional<size_t> index = FindColumn(column);
  if (!index) throw OdbcError("the result has no column " + std::string(column));
  if (!hasRow_) throw OdbcError("no current row to read column " + std::string(column) + " from");
  return row_[*index];
}

const SqlValue& Statement::ValueAt(size_t index) const {
  // The index counts from 0, but the message counts from 1 as ODBC does.
  if (index >= columns_.size()) throw OdbcError("the result has no column " + std::to_string(index + 1));
  if (!hasRow_) throw OdbcError("no current row to read column " + columns_[index].name + " from");
  return row_[index];
}

int64_t Statement::GetInt64(std::string_view column) const {
  const SqlValue& v = Value(column);
  if (const auto* n = std::get_if<int64_t>(&v)) return *n;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const auto* d = std::get_if<double>(&v)) {
    // Accepts 3.0 but not 3.5. The bound lies just below 2^63, about 9.223e18, so the cast cannot
    // overflow.
    if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.2e18) return static_cast<int64_t>(*d);
    ConversionFailed(column, "an integer");
  }
  if (const auto* s = std::get_if<std::string>(&v)) {
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), n);
    // The whole text must be a number in range: "12" passes, while "12.00", " 12" and an empty
    // text fail. NULL matches no branch and fails too.
    if (ec == std::errc() && end == s->data() + s->size() && !s->empty()) return n;
  }
  ConversionFailed(column, "an integer");
}

double Statement::GetDouble(std::string_view column) const {
  const SqlValue& v = Value(column);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  // Integers beyond 2^53 may be rounded to the nearest double.
  if (const auto* n = std::get_if<int64_t>(&v)) return static_cast<double>(*n);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  if (const auto* s = std::get_if<std::string>(&v)) {
    double d = 0;
    // Expects a decimal point whatever the locale, so "1.5" passes and "1,5" fails at the comma.
    const auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), d);
    if (ec == std::errc() && end == s->data() + s->size() && !s->empty()) return d;
  }
  ConversionFailed(column, "a number");
}

std::string Statement::GetText(std::string_view column) const {
  const SqlValue& v = Value(column);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
  if (const auto* d = std::get_if<double>(&v)) {
    char buffer[64];
    // Gives the shortest text that reads back as the same double, such as "0.1", for which 64
    // bytes are ample.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
    return std::string(buffer, end);
  }
  ConversionFailed(column, "a text (it is NULL)");
}

bool Statement::GetBool(std::string_view column) const {
  const SqlValue& v = Value(column);
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  if (const auto* n = std::get_if<int64_t>(&v)) return *n != 0;
  if (const auto* d = std::get_if<double>(&v)) return *d != 0.0;
  // Only the exact texts "0" and "1" count; "true" or NULL ends in the error below.
  if (const auto* s = std::get_if<std::string>(&v)) {
    if (*s == "0") return false;
    if (*s == "1") return true;
  }
  ConversionFailed(column, "a boolean");
}

}  // namespace platform::odbc
