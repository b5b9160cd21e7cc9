// The product database server's two busiest gets, getPLZListe (a postcode
// table of about the size of Germany's, 8,200 rows) and getRails (the demo
// catalogue's rails), on the embedded SQLite database: in-process through the
// registered library and online through httpsrvr on loopback, each call
// including the client's reading of the Variant into its list.
//
// Besides calls per second, every benchmark reports where a call's time goes:
// the share in SQL (running the query and fetching the rows), in the object
// store (building the items, writing the Variant, the client reading it) and,
// online, in the transport (the difference to the in-process call).

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "objectstore/UniList.h"
#include "platform/com/ClassRegistry.h"
#include "platform/tests/TestSupport.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/remote/WebConnection.h"
#include "productstore/DBWlzSlz_.h"
#include "productstore/IDBConn_Impl.h"
#include "productstore/ProductDbSettings.h"
#include "productstore/ProductTableIO.h"
#include "productstore/ProductTables.h"
#include "server/tests/net/HttpsrvrProcess.h"

namespace {

namespace fs = std::filesystem;
using platform::Variant;
using namespace productstore;
using Clock = std::chrono::steady_clock;

constexpr int kPostcodes = 8200;

// Runs a program without a shell; its exit status.
int Run(std::vector<std::string> argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The registered library, the database and httpsrvr, for the whole run, all
// inside a temporary root.
class Stage {
 public:
  Stage() {
    ::setenv("ROOFPLAN_PRODUCTDB_SETTINGS", settingsFile_.c_str(), 1);
    fs::copy_file(fs::path(ROOFPLAN_DEMO_DATA_DIR) / kEmbeddedDatabaseFile, database_);
    {
      std::ofstream out(settingsFile_);
      out << "connection = " << SqliteConnectionString(database_) << "\n";
    }
    fs::permissions(settingsFile_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    if (Run({ROOFPLAN_REGSVR_PATH, ROOFPLAN_PRODUCTSTORE_PATH}) != 0) {
      throw std::runtime_error("regsvr failed");
    }
    FillPostcodes();
    httpsrvr_ = std::make_unique<nettest::HttpsrvrProcess>(
        root_.Path(), std::vector<std::string>{"--threads", "4"},
        std::vector<std::string>{"ROOFPLAN_PRODUCTDB_SETTINGS=" + settingsFile_.string()});
  }
  ~Stage() { httpsrvr_->Stop(); }

  std::string ConnectionString() const { return SqliteConnectionString(database_); }
  std::string Url() const { return httpsrvr_->Url(); }

 private:
  void FillPostcodes() {
    static const char* const kStates[] = {"Bayern", "Sachsen", "Hessen", "Niedersachsen", "Baden-Württemberg"};
    static const char* const kSnow[] = {"1", "1a", "2", "2a", "3"};
    static const char* const kWind[] = {"1", "2", "2a", "3", "4"};
    TPLZList postcodes;
    for (int i = 0; i < kPostcodes; ++i) {
      TUniversalObject* row = TPLZList::NewItem(postcodes);
      char code[8];
      std::snprintf(code, sizeof code, "%05d", 1067 + i * 11);
      TPLZList::SetPLZ(row, code);
      TPLZList::SetStadt(row, "Musterstadt " + std::to_string(i));
      TPLZList::SetBL(row, kStates[i % 5]);
      TPLZList::SetLandkreis(row, "Landkreis Beispiel " + std::to_string(i / 40));
      TPLZList::SetSLZ(row, kSnow[i % 5]);
      TPLZList::SetWLZ(row, kWind[(i / 7) % 5]);
      TPLZList::SetFussnote3(row, i % 9 == 0);
    }
    platform::odbc::Connection db(ConnectionString());
    ReplaceProductTable(db, DialectOf(db), *FindProductTable("SlzWlz"), postcodes);
  }

  platform::test::TempFolder root_;
  platform::test::ScopedEnvironment hermetic_{"ROOFPLAN_ROOT", root_.Path().string()};
  fs::path database_ = root_.Path() / "trelmar.sqlite";
  fs::path settingsFile_ = root_.Path() / "productstore.conf";
  std::unique_ptr<nettest::HttpsrvrProcess> httpsrvr_;
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

// Mean seconds of `body` over `reps` runs.
template <class Body>
double MeanSeconds(int reps, Body&& body) {
  const auto start = Clock::now();
  for (int i = 0; i < reps; ++i) body();
  return std::chrono::duration<double>(Clock::now() - start).count() / reps;
}

// The parts of one get, measured apart on an open connection.
struct Parts {
  double connect = 0;  // opening the database connection
  double sql = 0;      // query and fetching every row
  double items = 0;  // building the items from the rows (reading the table minus SQL)
  double save = 0;   // writing the list into the Variant
  double load = 0;   // the client reading the Variant into its list
  double Store() const { return items + save + load; }
};

const Parts& PartsOf(const TableDef& table) {
  static std::map<std::string, Parts> measured;
  if (auto it = measured.find(table.name); it != measured.end()) return it->second;
  platform::odbc::Connection db(TheStage().ConnectionString());
  const SqlDialect dialect = DialectOf(db);
  const int reps = 20;
  Parts parts;
  parts.connect = MeanSeconds(reps, [&] { platform::odbc::Connection fresh(TheStage().ConnectionString()); });
  parts.sql = MeanSeconds(reps, [&] {
    platform::odbc::Statement query = db.Prepare(SelectSql(table, dialect));
    query.Execute();
    while (query.Fetch()) benchmark::DoNotOptimize(query.ValueAt(0));
  });
  const double read = MeanSeconds(reps, [&] { benchmark::DoNotOptimize(ReadProductTable(db, dialect, table)); });
  parts.items = std::max(0.0, read - parts.sql);
  std::unique_ptr<TUniversalList> list = ReadProductTable(db, dialect, table);
  Variant value;
  parts.save = MeanSeconds(reps, [&] { value = list->SaveToVariant(true, "", 0); });
  parts.load = MeanSeconds(reps, [&] {
    std::unique_ptr<TUniversalList> client = table.makeList();
    client->LoadFromVariant(value, "");
  });
  return measured.emplace(table.name, parts).first->second;
}

double InProcessCall(IDBConn& server, const TableDef& table) {
  const platform::com::CallResult answer = platform::com::InvokeByName(server, table.getName);
  std::unique_ptr<TUniversalList> list = table.makeList();
  list->LoadFromVariant(answer.args[0], "");
  return list->Count();
}

double InProcessSeconds(const TableDef& table) {
  static std::map<std::string, double> measured;
  if (auto it = measured.find(table.name); it != measured.end()) return it->second;
  platform::com::ComPtr<IDBConn> server = CoDBConn::Create();
  InProcessCall(*server, table);
  const double seconds = MeanSeconds(20, [&] { InProcessCall(*server, table); });
  return measured.emplace(table.name, seconds).first->second;
}

// `connects`: whether every call opens its own connection (every call
// online, getRails also in-process, as it closes its connection).
void Report(benchmark::State& state, const TableDef& table, double total, double transport, bool connects) {
  const Parts& parts = PartsOf(table);
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["sql_%"] = 100.0 * (parts.sql + (connects ? parts.connect : 0.0)) / total;
  state.counters["store_%"] = 100.0 * parts.Store() / total;
  state.counters["transport_%"] = 100.0 * transport / total;
  // The object store's part in detail, in milliseconds per call.
  state.counters["items_ms"] = 1e3 * parts.items;
  state.counters["save_ms"] = 1e3 * parts.save;
  state.counters["load_ms"] = 1e3 * parts.load;
}

void BM_GetInProcess(benchmark::State& state, const char* tableName) {
  const TableDef& table = *FindProductTable(tableName);
  TheStage();
  platform::com::ComPtr<IDBConn> server = CoDBConn::Create();
  const auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(InProcessCall(*server, table));
  const double total = std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
  Report(state, table, total, 0.0, table.getClosesConnection);
  state.counters["rows"] = InProcessCall(*server, table);
}

void BM_GetOnline(benchmark::State& state, const char* tableName) {
  const TableDef& table = *FindProductTable(tableName);
  const platform::remote::WebConnection connection(TheStage().Url(), CLASS_DBConn);
  auto call = [&] {
    const platform::com::CallResult answer = connection.Call(table.getName);
    std::unique_ptr<TUniversalList> list = table.makeList();
    list->LoadFromVariant(answer.args[0], "");
    return list->Count();
  };
  const auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(call());
  const double total = std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
  Report(state, table, total, std::max(0.0, total - InProcessSeconds(table)), true);
  state.counters["rows"] = call();
}

BENCHMARK_CAPTURE(BM_GetInProcess, getPLZListe, "SlzWlz")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GetOnline, getPLZListe, "SlzWlz")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GetInProcess, getRails, "Rail")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GetOnline, getRails, "Rail")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
