// Three httpsrvr processes behind nginx with the proxy rules of deploy/nginx,
// sharing one throwaway MariaDB product database: a few hundred concurrent
// calculation and product calls while one process is killed midway. Every
// reading call is answered right; every write is applied at most once, and
// exactly once when its client was told it succeeded.
//
// A product write replaces a whole table, so applying it twice leaves the
// same rows; MariaDB's statement log tells instead. Each write of this test
// fills its table with a row count of its own, and each applied write is one
// committed transaction that inserted that many rows into the table.

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "deploy/tests/net/DeployTestSupport.h"
#include "deploy/tests/net/NginxProcess.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/remote/WebConnection.h"
#include "productstore/IDBConn.h"
#include "statics/service/ICalculation.h"
#include "testing/net/HttpsrvrProcess.h"
#include "testing/productstore/ProductTableSamples.h"

namespace deploytest {
namespace {

using platform::Variant;
using platform::remote::RemoteTransportError;
using platform::remote::WebConnection;
using platform::remote::WebConnectionOptions;
using productstore::TableDef;

constexpr const char* kWriteToken = "Schreib-5be0a4";

// A MariaDB server of its own for this test (scripts/start-test-mariadb).
class ThrowawayMariaDb {
 public:
  ThrowawayMariaDb() {
    FILE* out = popen(ROOFPLAN_SOURCE_DIR "/scripts/start-test-mariadb", "r");
    if (!out) throw std::runtime_error("cannot run start-test-mariadb");
    char line[2048];
    while (std::fgets(line, sizeof line, out)) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (text.starts_with("ROOFPLAN_TEST_MARIADB_DIR=")) folder_ = text.substr(26);
      if (text.starts_with("ROOFPLAN_TEST_MARIADB=")) full_ = text.substr(22);
    }
    if (pclose(out) != 0 || full_.empty()) throw std::runtime_error("the MariaDB server did not start");
  }
  ~ThrowawayMariaDb() {
    if (!folder_.empty()) std::system((ROOFPLAN_SOURCE_DIR "/scripts/stop-test-mariadb '" + folder_ + "'").c_str());
  }

  // The connection string with its root credentials.
  const std::string& Connection() const { return full_; }
  // The product server's settings file text: credentials on lines of their own.
  std::string SettingsText() const {
    std::string connection, user, password;
    size_t start = 0;
    while (start < full_.size()) {
      size_t end = full_.find(';', start);
      if (end == std::string::npos) end = full_.size();
      const std::string attribute = full_.substr(start, end - start);
      if (attribute.starts_with("User=")) {
        user = attribute.substr(5);
      } else if (attribute.starts_with("Password=")) {
        password = attribute.substr(9);
      } else if (!attribute.empty()) {
        connection += attribute + ";";
      }
      start = end + 1;
    }
    return "connection = " + connection + "\nuser = " + user + "\npassword = " + password + "\n";
  }

 private:
  std::string folder_;
  std::string full_;
};

// The backquoted names of a statement, in order.
std::vector<std::string> QuotedNames(const std::string& sql) {
  std::vector<std::string> names;
  for (size_t open = sql.find('`'); open != std::string::npos; open = sql.find('`', open)) {
    const size_t close = sql.find('`', open + 1);
    if (close == std::string::npos) break;
    names.push_back(sql.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return names;
}

// How often MariaDB applied each write: (table, rows) -> count, from the
// statement log. A connection's INSERTs since its last COMMIT or ROLLBACK
// belong to its open transaction; a connection that dies never commits them.
std::map<std::pair<std::string, int>, int> AppliedWrites(platform::odbc::Connection& db) {
  platform::odbc::Statement log = db.Prepare(
      "SELECT thread_id, CONVERT(argument USING utf8mb4) AS statement FROM mysql.general_log "
      "WHERE command_type IN ('Query', 'Execute') AND (argument LIKE 'INSERT INTO %' OR argument LIKE 'COMMIT%' "
      "OR argument LIKE 'ROLLBACK%')");
  log.Execute();
  // Per connection: the table its open transaction inserts into, and how often.
  std::map<int64_t, std::pair<std::string, int>> open;
  std::map<std::pair<std::string, int>, int> applied;
  while (log.Fetch()) {
    const int64_t connection = log.GetInt64("thread_id");
    const std::string statement = log.GetText("statement");
    const std::string word = producttest::UpperAscii(statement.substr(0, statement.find_first_of(" ;")));
    std::pair<std::string, int>& inserts = open[connection];
    if (word == "INSERT") {
      const std::vector<std::string> names = QuotedNames(statement);
      if (names.empty()) continue;
      if (inserts.first != names[0]) inserts = {names[0], 0};
      ++inserts.second;
    } else {
      if (word == "COMMIT" && inserts.second > 0) ++applied[inserts];
      inserts = {};
    }
  }
  return applied;
}

class ScaleOut : public ::testing::Test {
 protected:
  void SetUp() override {
    // The product server's settings, readable by their owner only.
    settingsFile = settingsFolder.Path() / "productstore.conf";
    std::ofstream(settingsFile) << database.SettingsText();
    std::filesystem::permissions(settingsFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    for (int i = 0; i < 3; ++i) {
      roots.push_back(std::make_unique<RegisteredRoot>(
          std::vector<std::string>{ROOFPLAN_STATICSENGINE_PATH, ROOFPLAN_PRODUCTSTORE_PATH}));
      processes.push_back(std::make_unique<nettest::HttpsrvrProcess>(
          roots.back()->Path(), std::vector<std::string>{"--threads", "4"},
          std::vector<std::string>{"ROOFPLAN_PRODUCTDB_SETTINGS=" + settingsFile.string(),
                                   std::string("ROOFPLAN_HTTPSRVR_WRITE_TOKEN=") + kWriteToken}));
    }
    std::vector<std::string> upstream;
    for (const auto& process : processes) {
      upstream.push_back("server 127.0.0.1:" + std::to_string(process->Port()) + " max_fails=1 fail_timeout=10s;");
    }
    nginx = std::make_unique<NginxProcess>(upstream);
  }

  WebConnection Connection(const platform::com::CLSID& server, bool withToken = false) const {
    WebConnectionOptions options;
    options.callTimeout = std::chrono::seconds(60);
    if (withToken) options.writeToken = kWriteToken;
    return WebConnection(nginx->Url(), server, options);
  }

  ThrowawayMariaDb database;
  platform::test::TempFolder settingsFolder;
  std::filesystem::path settingsFile;
  std::vector<std::unique_ptr<RegisteredRoot>> roots;
  std::vector<std::unique_ptr<nettest::HttpsrvrProcess>> processes;
  std::unique_ptr<NginxProcess> nginx;
};

// A tally the client threads share.
struct Outcomes {
  void Failed(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex);
    if (failures.size() < 20) failures.push_back(what);
    ++failureCount;
  }
  std::mutex mutex;
  std::vector<std::string> failures;
  int failureCount = 0;
  std::atomic<int> calls{0};
  std::atomic<int> reads{0};
};

TEST_F(ScaleOut, EveryReadIsAnsweredAndNoWriteIsLostOrAppliedTwiceWhileAProcessDies) {
  // Tables that only the readers read, and tables that one writer each
  // replaces again and again.
  std::vector<const TableDef*> readTables, writeTables;
  for (const char* name : {"Rail", "BaseRail", "Brackets"}) readTables.push_back(productstore::FindProductTable(name));
  for (const char* name : {"Nuts", "Roofhook", "WoodScrew", "Hangerbolts"}) {
    writeTables.push_back(productstore::FindProductTable(name));
  }
  for (const TableDef* table : readTables) ASSERT_NE(nullptr, table);
  for (const TableDef* table : writeTables) ASSERT_NE(nullptr, table);

  const WebConnection products = Connection(productstore::CLASS_DBConn);
  const WebConnection productWriter = Connection(productstore::CLASS_DBConn, true);
  std::map<std::string, Variant> expectedReads;
  for (const TableDef* table : readTables) {
    productWriter.Call(table->setName, {producttest::VariantOf(*producttest::SampleList(*table))});
    expectedReads[table->name] = products.Call(table->getName).args.at(0);
    ASSERT_EQ(producttest::kSampleRows, producttest::ListOf(*table, expectedReads[table->name])->Count());
  }

  platform::odbc::Connection root(database.Connection());
  root.Execute("SET GLOBAL log_output = 'TABLE'");
  root.Execute("SET GLOBAL general_log = 'ON'");

  constexpr int kWritesPerTable = 10;  // each followed by a read of its table
  constexpr int kReaders = 4;
  constexpr int kCallsPerReader = 60;
  const int totalCalls = static_cast<int>(writeTables.size()) * kWritesPerTable * 2 + kReaders * kCallsPerReader;
  Outcomes outcomes;
  // Per write table: which row counts were answered as written.
  std::vector<std::vector<bool>> answered(writeTables.size(), std::vector<bool>(kWritesPerTable + 1, false));

  auto reader = [&](int index) {
    const WebConnection calculation = Connection(statics::CLASS_Calculation);
    const WebConnection productReader = Connection(productstore::CLASS_DBConn);
    for (int i = 0; i < kCallsPerReader; ++i, ++outcomes.calls, ++outcomes.reads) {
      try {
        switch ((index + i) % 3) {
          case 0: {
            const double snow = calculation.Call("calcSlDEU", {3, 3, 500, 45.0}).args.at(4).AsDouble();
            if (std::abs(snow - 0.45380977144715806) > 1e-12) outcomes.Failed("calcSlDEU: " + std::to_string(snow));
            break;
          }
          case 1: {
            const double wind = calculation.Call("calcWlDEU", {1, 10001}).args.at(2).AsDouble();
            if (wind != 0.65) outcomes.Failed("calcWlDEU: " + std::to_string(wind));
            break;
          }
          default: {
            const TableDef& table = *readTables[static_cast<size_t>(i) % readTables.size()];
            if (productReader.Call(table.getName).args.at(0) != expectedReads.at(table.name)) {
              outcomes.Failed(table.getName + ": other rows");
            }
          }
        }
      } catch (const std::exception& e) {
        outcomes.Failed(std::string("read: ") + e.what());
      }
    }
  };

  auto writer = [&](size_t index) {
    const TableDef& table = *writeTables[index];
    const WebConnection productWriter = Connection(productstore::CLASS_DBConn, true);
    const WebConnection productReader = Connection(productstore::CLASS_DBConn);
    int lastAnswered = 0;
    for (int rows = 1; rows <= kWritesPerTable; ++rows) {
      try {
        productWriter.Call(table.setName, {producttest::VariantOf(*producttest::SampleList(table, rows))});
        answered[index][static_cast<size_t>(rows)] = true;
        lastAnswered = rows;
      } catch (const RemoteTransportError&) {
        // Taken by the process that died: it may or may not have been applied.
      } catch (const std::exception& e) {
        outcomes.Failed(table.setName + ": " + e.what());
      }
      ++outcomes.calls;
      // The table holds the last write answered, or a later one whose answer was lost.
      try {
        const int32_t count = producttest::ListOf(table, productReader.Call(table.getName).args.at(0))->Count();
        if (count < lastAnswered || count > rows) {
          outcomes.Failed(table.getName + " after write " + std::to_string(rows) + ": " + std::to_string(count) +
                          " rows");
        }
      } catch (const std::exception& e) {
        outcomes.Failed(std::string("read back: ") + e.what());
      }
      ++outcomes.calls;
      ++outcomes.reads;
    }
  };

  std::vector<std::thread> clients;
  for (int i = 0; i < kReaders; ++i) clients.emplace_back(reader, i);
  for (size_t i = 0; i < writeTables.size(); ++i) clients.emplace_back(writer, i);

  // Midway one process dies.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (outcomes.calls < totalCalls / 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const int callsBeforeKill = outcomes.calls;
  processes[1]->Kill();
  for (std::thread& client : clients) client.join();

  root.Execute("SET GLOBAL general_log = 'OFF'");
  EXPECT_EQ(totalCalls, outcomes.calls.load());
  EXPECT_EQ(0, outcomes.failureCount) << [&] {
    std::string text;
    for (const std::string& f : outcomes.failures) text += f + "\n";
    return text + nginx->ErrorLog();
  }();

  const std::map<std::pair<std::string, int>, int> applied = AppliedWrites(root);
  int writesAnswered = 0, writesUnanswered = 0;
  for (size_t index = 0; index < writeTables.size(); ++index) {
    const TableDef& table = *writeTables[index];
    int lastApplied = 0;
    for (int rows = 1; rows <= kWritesPerTable; ++rows) {
      const auto found = applied.find({table.name, rows});
      const int times = found == applied.end() ? 0 : found->second;
      SCOPED_TRACE(table.name + " with " + std::to_string(rows) + " rows");
      if (answered[index][static_cast<size_t>(rows)]) {
        EXPECT_EQ(1, times) << "a write answered as done";
        ++writesAnswered;
      } else {
        EXPECT_LE(times, 1) << "a write whose answer was lost";
        ++writesUnanswered;
      }
      if (times > 0) lastApplied = rows;
    }
    // The table ends with the last write applied.
    EXPECT_EQ(lastApplied, producttest::ListOf(table, products.Call(table.getName).args.at(0))->Count()) << table.name;
  }
  // Nothing else was written.
  for (const auto& [write, times] : applied) {
    EXPECT_TRUE(write.second >= 1 && write.second <= kWritesPerTable) << write.first << " " << write.second;
  }

  std::printf("scale-out: %d calls (%d reads), process 2 killed after %d; %d writes answered, %d unanswered\n",
              totalCalls, outcomes.reads.load(), callsBeforeKill, writesAnswered, writesUnanswered);
  for (size_t i = 0; i < processes.size(); ++i) {
    if (i != 1) {
      EXPECT_EQ(0, processes[i]->Stop()) << processes[i]->Log();
    }
  }
}

}  // namespace
}  // namespace deploytest
