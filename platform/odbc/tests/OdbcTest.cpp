// The database layer against SQLite through the SQLite ODBC driver.

#include "platform/odbc/OdbcConnection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace platform::odbc {
namespace {

// The driver library itself, so the tests do not depend on odbcinst.ini.
std::string SqliteDriver() {
  // The first path that exists wins. The fallback is a driver name, not a file, and works only
  // where that name is registered with unixODBC.
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
                           "/usr/lib/odbc/libsqlite3odbc.so"}) {
    if (std::filesystem::exists(path)) return path;
  }
  return "SQLite3";
}

// Each test has its own folder and database file, so IDs start at 1 and no rows carry over between
// tests.
class OdbcTest : public ::testing::Test {
 protected:
  OdbcTest() {
    char pattern[] = "/tmp/roofplan-odbc-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array and
    // not a string literal.
    folder = mkdtemp(pattern);
    // The folder must be set by now, because ConnectionString() builds the database path from it.
    db = std::make_unique<Connection>(ConnectionString());
    db->Execute(
        "CREATE TABLE Rail (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung VARCHAR(255), Laenge DOUBLE, "
        "Stueck INTEGER, Aktiv VARCHAR(10), Preis DECIMAL(10,2))");
  }
  ~OdbcTest() override {
    // Members are destroyed only after this body, so the connection is closed by hand before its
    // database file is removed.
    db.reset();
    std::filesystem::remove_all(folder);
  }
  std::string ConnectionString() const {
    return "Driver=" + SqliteDriver() + ";Database=" + (folder / "products.db").string();
  }
  int64_t CountRails() {
    Statement q = db->Prepare("SELECT COUNT(*) AS n FROM Rail");
    q.Execute();
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // hence EXPECT.
    EXPECT_TRUE(q.Fetch());
    return q.GetInt64("N");
  }

  std::filesystem::path folder;
  std::unique_ptr<Connection> db;
};

TEST_F(OdbcTest, BoundValuesComeBackUnchangedByColumnNameInAnyCase) {
  // The values stand in the order of the insert's markers. ID is left out and numbered by SQLite,
  // so rows[i] gets ID i + 1.
  const std::vector<std::vector<SqlValue>> rows = {
      {std::string("Schiene 40'er; DROP TABLE Rail; --"), 4200.5, int64_t{12}, std::string("Wahr"), std::string("19.90")},
      {std::string("Dachhaken \"Süd\" ≥ 5"), 0.1, int64_t{-9'000'000'000'000}, std::string("0"), SqlValue{}},
      {std::string(""), SqlValue{}, SqlValue{}, SqlValue{}, std::string("0")},
      {std::string(10000, 'x'), -1e300, int64_t{0}, std::string("false"), std::string("123456.78")},
      // Texts about the length of the first piece a text is read in, one
      // with a character of two bytes and one of three across its end.
      {std::string(127, 'a'), SqlValue{}, SqlValue{}, SqlValue{}, SqlValue{}},
      {std::string(128, 'b'), SqlValue{}, SqlValue{}, SqlValue{}, SqlValue{}},
      {std::string(126, 'c') + "üx", SqlValue{}, SqlValue{}, SqlValue{}, SqlValue{}},
      {std::string(125, 'd') + "€" + std::string(4100, 'e'), SqlValue{}, SqlValue{}, SqlValue{}, SqlValue{}},
  };
  Statement insert = db->Prepare("INSERT INTO Rail (Bezeichnung, Laenge, Stueck, Aktiv, Preis) VALUES (?, ?, ?, ?, ?)");
  for (const auto& row : rows) {
    // One prepared statement serves all rows, so a NULL often follows a real value at the same
    // marker and must not pick up what was bound before.
    insert.Execute(row);
    EXPECT_EQ(insert.AffectedRows(), 1);
  }

  Statement q = db->Prepare("SELECT * FROM Rail ORDER BY ID");
  q.Execute();
  EXPECT_EQ(q.ColumnCount(), 6u);
  // Positions count from 0: ID is 0, Bezeichnung 1, Laenge 2.
  EXPECT_EQ(q.FindColumn("laenge"), 2u);
  EXPECT_FALSE(q.FindColumn("Length"));
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_TRUE(q.Fetch());
    EXPECT_EQ(q.GetInt64("id"), static_cast<int64_t>(i + 1));
    EXPECT_EQ(q.GetText("BEZEICHNUNG"), std::get<std::string>(rows[i][0]));
    EXPECT_EQ(q.IsNull("Laenge"), IsNull(rows[i][1]));
    if (!IsNull(rows[i][1])) {
      // An exact comparison holds here because 4200.5, 0.1 and -1e300 all survive the driver's
      // rounding to 15 digits.
      EXPECT_EQ(q.GetDouble("Laenge"), std::get<double>(rows[i][1]));
    }
    if (!IsNull(rows[i][2])) {
      EXPECT_EQ(q.GetInt64("stueck"), std::get<int64_t>(rows[i][2]));
    }
  }
  EXPECT_FALSE(q.Fetch());
  EXPECT_EQ(CountRails(), static_cast<int64_t>(rows.size())) << "the text with SQL in it stayed a value";
}

// The SQLite driver stores a bound double exactly but hands REAL columns out
// rounded to 15 significant digits; SQLite's quote() gives all of them.
TEST_F(OdbcTest, SqliteDriverRoundsRealsOnReadingQuoteKeepsThem) {
  const double exact = 0.1 + 0.2;  // 0.30000000000000004
  db->Execute("INSERT INTO Rail (Laenge) VALUES (?)", {exact});
  // The comparison with '?' runs inside SQLite on the stored value, so the rounding on the way out
  // cannot affect it.
  Statement q = db->Prepare("SELECT Laenge, quote(Laenge) AS LaengeExakt, Laenge = ? AS Gleich FROM Rail");
  q.Execute({exact});
  ASSERT_TRUE(q.Fetch());
  EXPECT_TRUE(q.GetBool("Gleich")) << "stored exactly";
  EXPECT_EQ(q.GetDouble("Laenge"), 0.3);
  // quote() returns text, which GetDouble converts back with all its digits.
  EXPECT_EQ(q.GetDouble("LaengeExakt"), exact);
}

TEST_F(OdbcTest, TypedReadsConvertOrFailClearly) {
  // The row mixes kinds on purpose: digits in a text column, a fraction, an integer, a boolean
  // bound to a VARCHAR and a decimal given as text.
  db->Execute("INSERT INTO Rail (Bezeichnung, Laenge, Stueck, Aktiv, Preis) VALUES (?, ?, ?, ?, ?)",
              {std::string("42"), 2.5, int64_t{1}, true, std::string("7.25")});
  Statement q = db->Prepare("SELECT * FROM Rail");
  q.Execute();
  ASSERT_TRUE(q.Fetch());
  EXPECT_EQ(q.GetInt64("Bezeichnung"), 42);   // text of digits
  EXPECT_EQ(q.GetText("Laenge"), "2.5");      // number as text, '.' always
  EXPECT_EQ(q.GetText("Stueck"), "1");
  EXPECT_TRUE(q.GetBool("Stueck"));
  EXPECT_TRUE(q.GetBool("Aktiv"));            // true was bound as 1
  EXPECT_DOUBLE_EQ(q.GetDouble("Preis"), 7.25);
  try {
    // 2.5 has a fraction, so the read must raise an error and not cut it to 2. FAIL() is reached
    // only if nothing is thrown.
    q.GetInt64("Laenge");
    FAIL();
  } catch (const OdbcError& e) {
    EXPECT_STREQ(e.what(), "column Laenge does not hold an integer");
  }
  try {
    // A name that is not in the result is an error of its own, not a NULL.
    q.Value("Breite");
    FAIL();
  } catch (const OdbcError& e) {
    EXPECT_STREQ(e.what(), "the result has no column Breite");
  }
  db->Execute("UPDATE Rail SET Laenge = ?", {SqlValue{}});
  // Running q again closes the rows of its first run and reads the changed table, where Laenge is
  // now NULL.
  q.Execute();
  ASSERT_TRUE(q.Fetch());
  EXPECT_THROW(q.GetDouble("Laenge"), OdbcError);
  EXPECT_THROW(q.GetText("Laenge"), OdbcError);
}

// Result columns are bound once per run: running a query again with other
// values, or moving it between rows, reads the right rows from then on.
TEST_F(OdbcTest, AQueryRunsAgainAndMovesWithoutMixingUpRows) {
  Statement insert = db->Prepare("INSERT INTO Rail (Bezeichnung, Stueck, Laenge) VALUES (?, ?, ?)");
  // 300 characters do not fit the 128-byte slot, so this text takes the path that reads a value
  // again in full. The next two rows, a short text and a NULL, would show anything left over from
  // it.
  insert.Execute({std::string(300, 'L'), int64_t{1}, 1.5});
  insert.Execute({std::string("kurz"), int64_t{2}, SqlValue{}});
  insert.Execute({SqlValue{}, int64_t{3}, 3.5});

  Statement q = db->Prepare("SELECT Bezeichnung, Stueck, Laenge FROM Rail WHERE Stueck >= ? ORDER BY Stueck");
  // Starts at the second row, so the long text is not read until the later run.
  q.Execute({int64_t{2}});
  ASSERT_TRUE(q.Fetch());
  EXPECT_EQ(q.GetText("Bezeichnung"), "kurz");
  EXPECT_TRUE(q.IsNull("Laenge"));
  // The move happens with one row still to fetch. The driver keeps writing to the slot addresses
  // it was given; these stay valid because the slots are a separate heap array and only the
  // pointer to it changes hands.
  Statement moved(std::move(q));
  ASSERT_TRUE(moved.Fetch());
  EXPECT_TRUE(moved.IsNull("Bezeichnung"));
  EXPECT_EQ(moved.GetDouble("Laenge"), 3.5);
  EXPECT_FALSE(moved.Fetch());

  // The second run uses another value on the moved statement and must give all three rows,
  // starting with the long text.
  moved.Execute({int64_t{1}});
  std::vector<std::string> texts;
  while (moved.Fetch()) texts.push_back(moved.IsNull("Bezeichnung") ? "NULL" : moved.GetText("Bezeichnung"));
  // "NULL" is only this test's mark for a missing text, put in by the loop above.
  EXPECT_EQ(texts, (std::vector<std::string>{std::string(300, 'L'), "kurz", "NULL"}));
}

TEST_F(OdbcTest, TransactionsCommitOrLeaveTheTableAsItWas) {
  db->Execute("INSERT INTO Rail (Bezeichnung) VALUES (?)", {std::string("alt")});
  {
    Transaction t(*db);
    db->Execute("DELETE FROM Rail");
    db->Execute("INSERT INTO Rail (Bezeichnung) VALUES (?)", {std::string("neu")});
    EXPECT_TRUE(db->InTransaction());
    // Destroyed without Commit: rolled back.
  }
  // The rollback in the destructor must also clear the connection's flag.
  EXPECT_FALSE(db->InTransaction());
  {
    Statement q = db->Prepare("SELECT Bezeichnung FROM Rail");
    q.Execute();
    ASSERT_TRUE(q.Fetch());
    EXPECT_EQ(q.GetText("Bezeichnung"), "alt");
    EXPECT_FALSE(q.Fetch());
  }
  {
    Transaction t(*db);
    // Builds a new table, drops the old one and takes over its name. SQLite includes such schema
    // changes in a transaction, so other connections see either the old table or the finished one.
    db->Execute("CREATE TABLE Rail_new (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung VARCHAR(255))");
    db->Execute("INSERT INTO Rail_new (Bezeichnung) VALUES (?)", {std::string("neu")});
    db->Execute("DROP TABLE Rail");
    db->Execute("ALTER TABLE Rail_new RENAME TO Rail");
    // Without this call the end of the block would undo all four statements.
    t.Commit();
  }
  // A second connection sees only what was really committed; db would also see its own open
  // changes.
  Connection other(ConnectionString());
  Statement q = other.Prepare("SELECT * FROM rail");
  q.Execute();
  ASSERT_TRUE(q.Fetch());
  EXPECT_EQ(q.GetText("Bezeichnung"), "neu");
  EXPECT_EQ(q.GetInt64("ID"), 1);
  EXPECT_EQ(db->DbmsName(), "SQLite");
}

TEST_F(OdbcTest, DriverErrorsCarryTheirDiagnostic) {
  try {
    // Connection::Execute both prepares and runs, so the test holds whichever of the two steps
    // reports the missing table.
    db->Execute("SELECT * FROM Dachhaken");
    FAIL();
  } catch (const OdbcError& e) {
    EXPECT_NE(std::string(e.what()).find("no such table: Dachhaken"), std::string::npos) << e.what();
    EXPECT_FALSE(e.SqlState().empty());
  }
}

TEST(OdbcConnect, FailureTextsNeverShowThePassword) {
  const std::string secret = "Xy9;secret";
  try {
    // The driver file does not exist, so connecting fails without any server. The braces keep the
    // ';' inside the password.
    Connection c("Driver=/nonexistent/libnodriver.so;Server=db;UID=root;PWD={" + secret + "};Database=trelmar");
    FAIL();
  } catch (const OdbcError& e) {
    const std::string text = e.what();
    EXPECT_TRUE(text.starts_with("Database connection failed: ")) << text;
    // Looks for the part after the ';', which would remain visible if the value were taken to end
    // there.
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
  }
}

TEST(OdbcSecrets, FindsAndRedactsPasswords) {
  EXPECT_EQ(ConnectionSecrets("DSN=MySql;UID=root;PWD=abc;Database=trelmar"), std::vector<std::string>{"abc"});
  // Covers a ';' inside braces, a doubled brace that stands for one, and spaces around both key
  // and value.
  EXPECT_EQ(ConnectionSecrets("password={a;b}}c};pwd = x"), (std::vector<std::string>{"a;b}c", "x"}));
  EXPECT_TRUE(ConnectionSecrets("DSN=MySql;UID=root").empty());
  // The password follows no key here, so only the given list can find it.
  EXPECT_EQ(RedactSecrets("Access denied for 'root' using password hunter2", {"hunter2"}),
            "Access denied for 'root' using password ***");
  // The list is empty here, so the keys alone must lead to the values. The key keeps its spelling,
  // and the ';' inside the braces does not end the value.
  EXPECT_EQ(RedactSecrets("connect DSN=x;pwd=geheim;UID=y and PASSWORD={a;b}", {}),
            "connect DSN=x;pwd=***;UID=y and PASSWORD=***");
}

}  // namespace
}  // namespace platform::odbc
