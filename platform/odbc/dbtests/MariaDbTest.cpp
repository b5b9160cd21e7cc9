// The database layer against a throwaway MariaDB server, started for this
// test program by scripts/start-test-mariadb and stopped afterwards.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/odbc/OdbcConnection.h"

namespace platform::odbc {
namespace {

// Filled once from the start script's output and shared by all tests of the suite; an empty string
// means the script did not report that value.
std::string gFolder;
std::string gConnection;

// One server serves the whole suite, while each test gets its own connection and a newly created
// Rail table.
class MariaDbTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    FILE* out = popen(ROOFPLAN_SOURCE_DIR "/scripts/start-test-mariadb", "r");
    ASSERT_NE(out, nullptr);
    char line[2048];
    while (std::fgets(line, sizeof line, out)) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      // 26 and 22 are the lengths of the two prefixes including '='. The '=' also keeps them
      // apart: the shorter prefix does not match the DIR line, which has '_' in that place.
      if (text.starts_with("ROOFPLAN_TEST_MARIADB_DIR=")) gFolder = text.substr(26);
      if (text.starts_with("ROOFPLAN_TEST_MARIADB=")) gConnection = text.substr(22);
    }
    // pclose waits for the script and returns its exit status. The loop above has read the output
    // to its end by then, so the script cannot block on a full pipe.
    ASSERT_EQ(pclose(out), 0) << "the MariaDB server did not start";
  }
  static void TearDownTestSuite() {
    // Without a reported folder there is nothing to stop.
    if (!gFolder.empty()) {
      const std::string command = ROOFPLAN_SOURCE_DIR "/scripts/stop-test-mariadb '" + gFolder + "'";
      EXPECT_EQ(std::system(command.c_str()), 0);
    }
  }
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so no test runs with db still null.
    ASSERT_FALSE(gConnection.empty());
    db = std::make_unique<Connection>(gConnection);
    // The server outlives each test, so the table of the previous one may still be there. Creating
    // it anew also starts the IDs at 1 again.
    db->Execute("DROP TABLE IF EXISTS Rail");
    db->Execute(
        "CREATE TABLE Rail (ID INT AUTO_INCREMENT PRIMARY KEY, Bezeichnung VARCHAR(255), Laenge DOUBLE, "
        "Stueck BIGINT, Aktiv VARCHAR(10), Preis DECIMAL(10,2))");
  }

  std::unique_ptr<Connection> db;
};

TEST_F(MariaDbTest, BoundValuesComeBackExactly) {
  const std::string text = "Schiene 40'er; DROP TABLE Rail; -- \"Süd\" ≥ 5";
  db->Execute("INSERT INTO Rail (Bezeichnung, Laenge, Stueck, Aktiv, Preis) VALUES (?, ?, ?, ?, ?)",
              {text, 0.1 + 0.2, int64_t{-9'000'000'000'000}, std::string("Wahr"), std::string("19.90")});
  db->Execute("INSERT INTO Rail (Bezeichnung, Laenge, Stueck, Aktiv, Preis) VALUES (?, ?, ?, ?, ?)",
              {std::string(""), SqlValue{}, SqlValue{}, false, SqlValue{}});
  Statement q = db->Prepare("SELECT * FROM Rail ORDER BY id");
  q.Execute();
  ASSERT_TRUE(q.Fetch());
  EXPECT_EQ(q.GetInt64("ID"), 1);
  EXPECT_EQ(q.GetText("bezeichnung"), text);
  // The sum is 0.30000000000000004; a value rounded to 15 digits would come back as 0.3 and fail
  // this exact comparison.
  EXPECT_EQ(q.GetDouble("LAENGE"), 0.1 + 0.2);
  EXPECT_EQ(q.GetInt64("Stueck"), -9'000'000'000'000);
  EXPECT_EQ(q.GetText("Aktiv"), "Wahr");
  // DECIMAL(10,2) keeps two decimals, and reading it as text must not shorten them to "19.9".
  EXPECT_EQ(q.GetText("Preis"), "19.90");
  ASSERT_TRUE(q.Fetch());
  EXPECT_EQ(q.GetText("Bezeichnung"), "") << "an empty text is not NULL";
  EXPECT_TRUE(q.IsNull("Laenge"));
  // A bound false lands in the VARCHAR column as the digit 0.
  EXPECT_EQ(q.GetText("Aktiv"), "0");
  EXPECT_FALSE(q.Fetch());
  EXPECT_EQ(db->DbmsName(), "MariaDB");
}

// Texts around the length of a column's bound place, one with a character
// of two bytes and one of three across its end, long ones, empty and NULL,
// each followed by a shorter one in the next row.
TEST_F(MariaDbTest, TextsOfAnyLengthComeBackWhole) {
  db->Execute("DROP TABLE IF EXISTS Notiz");
  db->Execute("CREATE TABLE Notiz (ID INT AUTO_INCREMENT PRIMARY KEY, Text MEDIUMTEXT) CHARACTER SET utf8mb4");
  // A slot of 128 bytes holds 127 bytes of text and the closing zero, so 127 fits and 128 does
  // not. After 126 or 125 single bytes, the cut at 127 falls inside the two-byte "ü" or the
  // three-byte "€".
  const std::vector<SqlValue> texts = {std::string(10000, 'x'), std::string(127, 'a'), std::string(128, 'b'),
                                       std::string(126, 'c') + "üx", std::string(125, 'd') + "€" + std::string(4100, 'e'),
                                       std::string(""), SqlValue{}, std::string("Süd")};
  for (const SqlValue& text : texts) db->Execute("INSERT INTO Notiz (Text) VALUES (?)", {text});
  Statement q = db->Prepare("SELECT Text FROM Notiz ORDER BY ID");
  q.Execute();
  for (const SqlValue& text : texts) {
    ASSERT_TRUE(q.Fetch());
    // Compares whole variants, so NULL and an empty text count as different.
    EXPECT_EQ(q.Value("Text"), text);
  }
  EXPECT_FALSE(q.Fetch());
}

TEST_F(MariaDbTest, RollbackLeavesTheTableAsItWas) {
  db->Execute("INSERT INTO Rail (Bezeichnung) VALUES (?)", {std::string("alt")});
  {
    // Only row changes stand in this block: MariaDB commits implicitly on statements such as
    // CREATE TABLE, which would leave nothing to roll back.
    Transaction t(*db);
    db->Execute("DELETE FROM Rail");
    db->Execute("INSERT INTO Rail (Bezeichnung) VALUES (?)", {std::string("neu")});
  }
  Statement q = db->Prepare("SELECT Bezeichnung FROM Rail");
  q.Execute();
  ASSERT_TRUE(q.Fetch());
  EXPECT_EQ(q.GetText("Bezeichnung"), "alt");
  EXPECT_FALSE(q.Fetch());
}

TEST_F(MariaDbTest, AWrongPasswordIsNotInTheErrorText) {
  const std::string wrong = "Falsch-9x7";
  // Cuts off everything from the password on, so settings written after it are lost too.
  std::string connection = gConnection.substr(0, gConnection.find(";Password=")) + ";Password=" + wrong;
  try {
    Connection c(connection);
    FAIL();
  } catch (const OdbcError& e) {
    const std::string text = e.what();
    // Shows that the server itself refused the login, and that the attempt did not fail earlier
    // for another reason.
    EXPECT_NE(text.find("Access denied"), std::string::npos) << text;
    EXPECT_EQ(text.find(wrong), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace platform::odbc
