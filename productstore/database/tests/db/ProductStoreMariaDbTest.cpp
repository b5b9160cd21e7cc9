// The product database server against a throwaway MariaDB server, started
// for this program by scripts/start-test-mariadb and stopped afterwards: every
// table in-process and online, the column types MySQL gets, the atomic
// replacement under concurrent calls and a killed writer, and credentials
// kept out of errors.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "productstore/database/ProductTableIO.h"
#include "testing/productstore/OnlineProductStore.h"
#include "testing/productstore/ProductTableSamples.h"

namespace producttest {
namespace {

using platform::Variant;
using platform::odbc::SqlValue;
using productstore::FindProductTable;
using productstore::ProductTables;
using productstore::TDBConn;
namespace com = platform::com;

// The server's connection string without its credentials, and those.
struct MariaDb {
  std::string folder;
  // What is left of full once TakeAttribute has cut out the user and the password.
  std::string connection;
  std::string user;
  std::string password;
  // The string as the start script printed it, credentials included; the tests' own connections
  // use it.
  std::string full;
};
// Filled by MariaDbServer::SetUp before the first test. The fixture's members read it when a test
// object is constructed, so it must be complete by then.
MariaDb gDb;

// Takes "Key=value" out of a connection string.
std::string TakeAttribute(std::string& connection, const std::string& key) {
  // The search is case-sensitive and takes the first match.
  const std::string marker = key + "=";
  const size_t start = connection.find(marker);
  if (start == std::string::npos) return {};
  size_t end = connection.find(';', start);
  // The last attribute may have no closing semicolon; its value then runs to the end of the
  // string.
  if (end == std::string::npos) end = connection.size();
  // For "Server=h;User=u;Port=1" and the key User, start is 9 and end is 15. The value has 15 - 9
  // - 5 = 1 character, "u", and the erase below removes 7 characters with the semicolon, leaving
  // "Server=h;Port=1".
  std::string value = connection.substr(start + marker.size(), end - start - marker.size());
  connection.erase(start, end - start + (end < connection.size() ? 1 : 0));
  return value;
}

// Starts one server for the whole program and stops it after the last test. The script reports its
// results as lines of the form NAME=value, which SetUp reads into gDb.
class MariaDbServer : public ::testing::Environment {
 public:
  void SetUp() override {
    FILE* out = popen(ROOFPLAN_SOURCE_DIR "/scripts/start-test-mariadb", "r");
    ASSERT_NE(out, nullptr);
    char line[2048];
    while (std::fgets(line, sizeof line, out)) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      // 26 and 22 are the lengths of the two prefixes. Both end in the equals sign, so the line
      // with the folder does not match the shorter name below.
      if (text.starts_with("ROOFPLAN_TEST_MARIADB_DIR=")) gDb.folder = text.substr(26);
      if (text.starts_with("ROOFPLAN_TEST_MARIADB=")) gDb.full = text.substr(22);
    }
    // pclose waits for the script and returns its status. It comes after the output has been read
    // to its end, so the script is not cut off while writing.
    ASSERT_EQ(pclose(out), 0) << "the MariaDB server did not start";
    // TakeAttribute edits its argument, so it works on a copy and full keeps the credentials.
    gDb.connection = gDb.full;
    gDb.user = TakeAttribute(gDb.connection, "User");
    gDb.password = TakeAttribute(gDb.connection, "Password");
    // Later checks search a log for the password, and a search for an empty text would match at
    // once.
    ASSERT_FALSE(gDb.password.empty());
  }
  void TearDown() override {
    // Without a folder no server was reported, so there is nothing to stop.
    if (gDb.folder.empty()) return;
    const std::string command = ROOFPLAN_SOURCE_DIR "/scripts/stop-test-mariadb '" + gDb.folder + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
};

// Registered during static initialization, before main runs the tests. GoogleTest takes ownership
// of the object and deletes it; the pointer exists just to make the call happen.
[[maybe_unused]] ::testing::Environment* const kServer = ::testing::AddGlobalTestEnvironment(new MariaDbServer);

class ProductStoreMariaDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(gDb.connection.empty());
    // Each test starts from an empty catalogue.
    auto db = Open();
    platform::odbc::Statement q =
        db->Prepare("SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE()");
    q.Execute();
    // The names are collected first, so no table is dropped while the query that lists them is
    // still being read.
    std::vector<std::string> tables;
    while (q.Fetch()) tables.push_back(q.GetText("table_name"));
    for (const std::string& t : tables) db->Execute("DROP TABLE `" + t + "`");
  }

  // A direct connection, independent of the server object under test, for preparing and checking
  // what the database holds.
  static std::unique_ptr<platform::odbc::Connection> Open() {
    return std::make_unique<platform::odbc::Connection>(gDb.full);
  }
  // A server object configured through the environment, as a host runs it.
  static com::ComPtr<TDBConn> Server() { return TDBConn::Create(); }
  // Returns the description the server left for its failed call, or an empty text if there is
  // none. The tests use it both as failure output and to check the wording.
  static std::string ErrorOf(TDBConn& server) {
    com::ErrorInfo info;
    return server.TakeErrorInfo(info) == com::S_OK ? info.description : std::string();
  }
  // Counts the tables a replacement may leave behind, whose names contain __new_ or __old_. Tests
  // expect zero after a successful set and after a failed one.
  static int64_t LeftoverTables() {
    auto db = Open();
    platform::odbc::Statement q = db->Prepare(
        "SELECT COUNT(*) AS n FROM information_schema.tables WHERE table_schema = DATABASE() AND "
        "(table_name LIKE ? OR table_name LIKE ?)");
    // In LIKE a bare underscore matches any one character. The backslash makes it literal, so a
    // name such as Nuts__new_1 is counted but one that merely contains "new" is not.
    q.Execute({std::string("%\\_\\_new\\_%"), std::string("%\\_\\_old\\_%")});
    q.Fetch();
    return q.GetInt64("n");
  }

  // Leaves the settings file unnamed, so that the settings come from the three variables below.
  platform::test::ScopedEnvironment noFile{"ROOFPLAN_PRODUCTDB_SETTINGS", std::nullopt};
  // Holds no credentials; the server has to join them from the user and password variables.
  platform::test::ScopedEnvironment connection{"ROOFPLAN_PRODUCTDB_CONNECTION", gDb.connection};
  platform::test::ScopedEnvironment user{"ROOFPLAN_PRODUCTDB_USER", gDb.user};
  platform::test::ScopedEnvironment password{"ROOFPLAN_PRODUCTDB_PASSWORD", gDb.password};
};

TEST_F(ProductStoreMariaDbTest, EveryTableRoundTripsInProcess) {
  {
    const auto server = Server();
    for (const TableDef& table : ProductTables()) {
      SCOPED_TRACE(table.name);
      std::unique_ptr<TUniversalList> samples = SampleList(table);
      ASSERT_EQ(com::S_OK, server->Set(table, VariantOf(*samples))) << ErrorOf(*server);
      // The second set is deliberate: the first creates the table, this one replaces an existing
      // table. Rows added instead of replaced would show in the counts below.
      ASSERT_EQ(com::S_OK, server->Set(table, VariantOf(*samples))) << ErrorOf(*server);
      Variant value;
      ASSERT_EQ(com::S_OK, server->Get(table, &value)) << ErrorOf(*server);
      if (!table.getReadsDatabase) {
        EXPECT_TRUE(value.IsEmpty());
        EXPECT_EQ(kSampleRows, CountRows(*Open(), table.name));
        continue;
      }
      ExpectSampleRows(table, *ListOf(table, value));
    }
    EXPECT_EQ(0, LeftoverTables());
  }
  // A settings file that is named but missing fails, even when the
  // environment holds every setting.
  platform::test::ScopedEnvironment missing{"ROOFPLAN_PRODUCTDB_SETTINGS", std::string("/nonexistent/productstore.conf")};
  // A new server object, made after the variable has changed, so that it starts with the missing
  // file.
  const auto server = Server();
  Variant value;
  EXPECT_TRUE(com::Failed(server->getRails(&value)));
  EXPECT_NE(std::string::npos, ErrorOf(*server).find("/nonexistent/productstore.conf"));
}

TEST_F(ProductStoreMariaDbTest, EveryTableRoundTripsOnline) {
  // Here the credentials travel in the settings text instead of the environment.
  OnlineProductStore online("connection = " + gDb.connection + "\nuser = " + gDb.user +
                            "\npassword = " + gDb.password + "\n");
  for (const TableDef& table : ProductTables()) {
    SCOPED_TRACE(table.name);
    ASSERT_NO_THROW(online.Writer().Call(table.setName, {VariantOf(*SampleList(table))}));
    const com::CallResult answer = online.Reader().Call(UpperAscii(table.getName));
    ASSERT_EQ(1u, answer.args.size());
    if (!table.getReadsDatabase) {
      EXPECT_TRUE(answer.args[0].IsEmpty());
      continue;
    }
    ExpectSampleRows(table, *ListOf(table, answer.args[0]));
  }
  // The server is stopped before its log is searched for the password, so output from shutting
  // down counts too.
  EXPECT_EQ(0, online.Stop()) << online.Log();
  EXPECT_EQ(std::string::npos, online.Log().find(gDb.password));
}

TEST_F(ProductStoreMariaDbTest, TheDemoCatalogueReadsTheSameFromMariaDbAsFromSqlite) {
  ScratchDatabase demo;
  demo.CopyDemoDatabase();
  CountingServer sqlite(demo.ConnectionString());
  const auto maria = Server();
  for (const TableDef& table : ProductTables()) {
    // These getters answer without reading the table, so there would be nothing to compare.
    if (!table.getReadsDatabase) continue;
    SCOPED_TRACE(table.name);
    Variant fromSqlite;
    ASSERT_EQ(com::S_OK, sqlite.server->Get(table, &fromSqlite));
    ASSERT_EQ(com::S_OK, maria->Set(table, fromSqlite)) << ErrorOf(*maria);
    Variant fromMaria;
    ASSERT_EQ(com::S_OK, maria->Get(table, &fromMaria)) << ErrorOf(*maria);
    // Compares the whole packed lists, so a double changed in its last digit or a lost row would
    // show.
    EXPECT_EQ(fromSqlite, fromMaria);
  }
}

TEST_F(ProductStoreMariaDbTest, TablesGetTheirMySqlColumnTypes) {
  const auto server = Server();
  for (const char* name : {"Rail", "SlzWlz", "Module", "BaseRail"}) {
    const TableDef& table = *FindProductTable(name);
    // One row is enough, since the set creates the table.
    ASSERT_EQ(com::S_OK, server->Set(table, VariantOf(*SampleList(table, 1)))) << ErrorOf(*server);
  }
  struct Case {
    const char* table;
    const char* column;
    const char* type;
    const char* nullable;
  };
  // Both tables have an IsActive column, but Rail stores it as bit(1) and BaseRail as tinyint(1).
  // MySQL treats BOOLEAN as a synonym for TINYINT(1), which is why Fussnote3 reports that type.
  const Case cases[] = {
      {"Rail", "RailID", "int(11)", "NO"},         {"Rail", "ItemNo", "text", "NO"},
      {"Rail", "Price", "double", "YES"},          {"Rail", "IsActive", "bit(1)", "YES"},
      {"Rail", "BaseRail", "int(11)", "YES"},      {"SlzWlz", "PLZ", "char(5)", "YES"},
      {"SlzWlz", "Fussnote3", "tinyint(1)", "YES"}, {"Module", "GUID", "text", "NO"},
      {"Module", "ShortSide", "tinyint(1)", "YES"}, {"BaseRail", "IsActive", "tinyint(1)", "YES"},
  };
  auto db = Open();
  for (const Case& c : cases) {
    // information_schema covers the other databases of the server as well, hence the filter on the
    // current one.
    platform::odbc::Statement q = db->Prepare(
        "SELECT column_type, is_nullable, extra FROM information_schema.columns WHERE table_schema = DATABASE() "
        "AND table_name = ? AND column_name = ?");
    q.Execute({std::string(c.table), std::string(c.column)});
    ASSERT_TRUE(q.Fetch()) << c.table << "." << c.column;
    EXPECT_EQ(c.type, q.GetText("column_type")) << c.table << "." << c.column;
    EXPECT_EQ(c.nullable, q.GetText("is_nullable")) << c.table << "." << c.column;
  }
  // The atomic replacement needs an engine with transactions; the killed-writer test relies on its
  // rollback.
  platform::odbc::Statement engine = db->Prepare(
      "SELECT engine FROM information_schema.tables WHERE table_schema = DATABASE() AND table_name = 'Rail'");
  engine.Execute();
  ASSERT_TRUE(engine.Fetch());
  EXPECT_EQ("InnoDB", engine.GetText("engine"));
}

TEST_F(ProductStoreMariaDbTest, FlagsReadAsTextFromTinyIntColumns) {
  const TableDef& table = *FindProductTable("BaseRail");
  const auto server = Server();
  ASSERT_EQ(com::S_OK, server->Set(table, VariantOf(*SampleList(table, 1))));
  auto db = Open();
  // The values are written past the server object, as another program might store them. A number
  // other than zero is true, negative ones included.
  for (const auto& [stored, expected] : std::vector<std::pair<int64_t, bool>>{{-1, true}, {0, false}, {2, true}}) {
    db->Execute("UPDATE BaseRail SET IsActive = ?", {stored});
    Variant value;
    ASSERT_EQ(com::S_OK, server->Get(table, &value));
    EXPECT_EQ(expected, article::ReadBoolean(ListOf(table, value)->At(0), ArticleId::IsActive)) << stored;
  }
  // NULL is not taken for false: the get fails and its message names the column.
  db->Execute("UPDATE BaseRail SET IsActive = NULL");
  Variant value;
  EXPECT_EQ(com::E_UNEXPECTED, server->Get(table, &value));
  EXPECT_NE(std::string::npos, ErrorOf(*server).find("IsActive"));
}

TEST_F(ProductStoreMariaDbTest, ASetThatFailsHalfWayLeavesTheOldTableAndNoStagingTable) {
  const TableDef& table = *FindProductTable("SlzWlz");
  const auto server = Server();
  ASSERT_EQ(com::S_OK, server->Set(table, VariantOf(*SampleList(table))));
  std::unique_ptr<TUniversalList> longer = SampleList(table, 5);
  // Index 3 is the fourth of five rows, so three good rows precede it. Six characters do not fit
  // the five of the PLZ column.
  TPLZList::SetPLZ(longer->At(3), "123456");
  EXPECT_EQ(com::E_UNEXPECTED, server->Set(table, VariantOf(*longer)));
  EXPECT_NE(std::string::npos, ErrorOf(*server).find("PLZ"));
  Variant value;
  ASSERT_EQ(com::S_OK, server->Get(table, &value));
  // The old list must still be there, not the rows that came before the bad one.
  ExpectSampleRows(table, *ListOf(table, value));
  EXPECT_EQ(0, LeftoverTables());
}

TEST_F(ProductStoreMariaDbTest, AGetWhileSetsRunSeesOneWholeTableOrTheOther) {
  const TableDef& table = *FindProductTable("Nuts");
  const Variant three = VariantOf(*SampleList(table, 3));
  const Variant five = VariantOf(*SampleList(table, 5));
  // Creates the table before the threads start, so the reader does not meet a missing one.
  ASSERT_EQ(com::S_OK, Server()->Set(table, three));

  std::atomic<bool> done{false};
  std::atomic<int> setFailures{0};
  std::thread writer([&] {
    // The writer uses a server object of its own, separate from the reader's.
    const auto server = Server();
    for (int i = 0; i < 30; ++i) {
      // Starts with five rows at i = 0 and alternates, ending with three at i = 29. Successive
      // sets therefore differ in length, and a mixed state can be told by its row count.
      if (com::Failed(server->Set(table, i % 2 ? three : five))) ++setFailures;
    }
    done = true;
  });
  const auto reader = Server();
  int reads = 0;
  while (!done) {
    Variant value;
    ASSERT_EQ(com::S_OK, reader->Get(table, &value)) << ErrorOf(*reader);
    const int32_t count = ListOf(table, value)->Count();
    EXPECT_TRUE(count == 3 || count == 5) << "a get saw " << count << " rows";
    ++reads;
  }
  writer.join();
  EXPECT_EQ(0, setFailures.load());
  // Without a single read during the sets the test would have shown nothing.
  EXPECT_GT(reads, 0);
  EXPECT_EQ(0, LeftoverTables());
}

// A writer killed halfway through its rows (its process dying) leaves the old
// rows whole; readers meanwhile always find them.
TEST_F(ProductStoreMariaDbTest, ASetKilledWhileWritingItsRowsLeavesTheOldRows) {
  const TableDef& table = *FindProductTable("SlzWlz");
  ASSERT_EQ(com::S_OK, Server()->Set(table, VariantOf(*SampleList(table))));
  // Large enough for the watcher, which looks about every 150 ms, to catch the writer partway.
  const std::unique_ptr<TUniversalList> many = SampleList(table, 20000);

  auto writer = Open();
  // The connection's id is asked for before the writing starts, because both the transaction query
  // and KILL address the writer by it, and the connection is busy afterwards.
  platform::odbc::Statement idQuery = writer->Prepare("SELECT CONNECTION_ID() AS id");
  idQuery.Execute();
  ASSERT_TRUE(idQuery.Fetch());
  const int64_t writerId = idQuery.GetInt64("id");
  std::atomic<bool> finished{false};
  std::string writerError;
  std::thread writing([&] {
    // An exception that left the thread's function would end the program, so its text is kept and
    // examined after the join.
    try {
      // Called directly instead of through a server object, so that the test knows which
      // connection to kill.
      productstore::ReplaceProductTable(*writer, productstore::SqlDialect::MySql, table, *many);
    } catch (const std::exception& e) {
      writerError = e.what();
    }
    finished = true;
  });

  // Killed once its transaction has deleted the old rows and inserted a
  // thousand new ones. InnoDB refreshes its table of transactions only after
  // 0.1 s without a read of it, so it is read less often.
  auto watcher = Open();
  platform::odbc::Statement progress = watcher->Prepare(
      "SELECT trx_rows_modified AS n FROM information_schema.innodb_trx WHERE trx_mysql_thread_id = ?");
  const auto reader = Server();
  bool killed = false;
  while (!finished && !killed) {
    progress.Execute({writerId});
    // Deleted rows count as modified too, so the old kSampleRows are added to the thousand new
    // ones. A fetch without a row means that no transaction is open yet.
    if (progress.Fetch() && progress.GetInt64("n") > kSampleRows + 1000) {
      // No ASSERT while the writer runs: the thread must be joined.
      Variant during;
      EXPECT_EQ(com::S_OK, reader->Get(table, &during)) << ErrorOf(*reader);
      // After a failed get, already reported above, there is no list to unpack.
      if (!during.IsEmpty()) ExpectSampleRows(table, *ListOf(table, during));
      // Ending the session makes InnoDB roll back its open transaction, which brings the old rows
      // back.
      watcher->Execute("KILL CONNECTION " + std::to_string(writerId));
      killed = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  writing.join();
  // A writer that finished first would have replaced the rows, and the checks below would then say
  // nothing about a kill.
  ASSERT_TRUE(killed) << "the writer finished before it could be killed";
  EXPECT_FALSE(writerError.empty());
  Variant after;
  ASSERT_EQ(com::S_OK, reader->Get(table, &after)) << ErrorOf(*reader);
  ExpectSampleRows(table, *ListOf(table, after));
}

// Writers of one table at once, the table new and empty at first: every set
// succeeds and the table ends with one of the lists, whole and keyed 1 to n.
TEST_F(ProductStoreMariaDbTest, SetsOfOneTableAtOnceAllSucceed) {
  const TableDef& table = *FindProductTable("Nuts");
  std::atomic<int> setFailures{0};
  std::string firstError;
  std::mutex errorMutex;
  std::vector<std::thread> writers;
  for (int w = 0; w < 4; ++w) {
    // w is captured by value because the loop changes it while the threads run. The rest is
    // captured by reference and outlives them, as they are joined below.
    writers.emplace_back([&, w] {
      const auto server = Server();
      // Writers 0 to 3 store 2, 3, 4 and 5 rows, so the final count tells whose list won.
      const Variant rows = VariantOf(*SampleList(table, 2 + w));
      for (int i = 0; i < 10; ++i) {
        if (com::Failed(server->Set(table, rows))) {
          std::lock_guard<std::mutex> lock(errorMutex);
          // The lock guards firstError. The increment returns the old count, so just the first
          // failure stores its text.
          if (setFailures++ == 0) firstError = ErrorOf(*server);
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(0, setFailures.load()) << firstError;
  Variant value;
  ASSERT_EQ(com::S_OK, Server()->Get(table, &value));
  const std::unique_ptr<TUniversalList> list = ListOf(table, value);
  ASSERT_TRUE(list->Count() >= 2 && list->Count() <= 5) << list->Count();
  // Which writer comes last is open, so the list is checked against the samples for its own
  // length.
  ExpectSampleRows(table, *list, list->Count());
}

TEST_F(ProductStoreMariaDbTest, AWrongPasswordNamesNeitherUserNorPassword) {
  // Built from the start of the real password but different from it, and distinctive enough to
  // search for in the message.
  const std::string wrong = "Falsch-" + gDb.password.substr(0, 4) + "-x9";
  // Replaces the fixture's password before the server object is created.
  platform::test::ScopedEnvironment badPassword{"ROOFPLAN_PRODUCTDB_PASSWORD", wrong};
  const auto server = Server();
  Variant value;
  EXPECT_TRUE(com::Failed(server->getBrackets(&value)));
  const std::string message = ErrorOf(*server);
  // The reason for the failure must survive even though the names are removed.
  EXPECT_NE(std::string::npos, message.find("Access denied")) << message;
  EXPECT_EQ(std::string::npos, message.find(wrong)) << message;
  // Searched with its quotes, the way the server's message writes a user, so that the bare name
  // inside another word does not count.
  EXPECT_EQ(std::string::npos, message.find("'" + gDb.user + "'")) << message;
}

}  // namespace
}  // namespace producttest
