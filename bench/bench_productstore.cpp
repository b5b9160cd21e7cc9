// The product database server's two busiest gets, getPLZListe (a postcode
// table of about the size of Germany's, 8,200 rows) and getRails (the demo
// catalogue's rails), on the embedded SQLite database: in-process through the
// registered library and online through httpsrvr on loopback, each call
// including the client's reading of the Variant into its list.
//
// The transport on its own: a small calculation call (calcWlDEU) online and
// in-process, and getRails online from 1 and 8 client threads at once.
//
// Besides calls per second, every benchmark reports where a call's time goes:
// the share in SQL (running the query and fetching the rows), in the object
// store (building the items, writing the Variant, the client reading it) and,
// online, in the transport (the difference to the in-process call). The server
// keeps a get's answer until the database changes, so these calls are repeated
// ones; the shares are of reading the table afresh.
//
// getPLZListe on the server alone, without a client reading the answer: cold
// (another connection has just committed a change, so the kept answer is of
// no use) and repeated (the table unchanged).

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "objectstore/UniList.h"
#include "platform/com/ClassRegistry.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/remote/WebConnection.h"
#include "platform/tests/TestSupport.h"
#include "productstore/DBWlzSlz_.h"
#include "productstore/database/IDBConn_Impl.h"
#include "productstore/database/ProductDbSettings.h"
#include "productstore/database/ProductTableIO.h"
#include "productstore/database/ProductTables.h"
#include "productstore/database/SqliteEngine.h"
#include "statics/service/ICalculation.h"
#include "statics/service/ICalculation_Impl.h"
#include "testing/net/HttpsrvrProcess.h"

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
    SwitchOffSqliteMemoryStatistics();  // as the server does before its first connection
    ::setenv("ROOFPLAN_PRODUCTDB_SETTINGS", settingsFile_.c_str(), 1);
    fs::copy_file(fs::path(ROOFPLAN_DEMO_DATA_DIR) / kEmbeddedDatabaseFile, database_);
    {
      std::ofstream out(settingsFile_);
      out << "connection = " << SqliteConnectionString(database_) << "\n";
    }
    fs::permissions(settingsFile_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    if (Run({ROOFPLAN_REGSVR_PATH, ROOFPLAN_PRODUCTSTORE_PATH}) != 0 ||
        Run({ROOFPLAN_REGSVR_PATH, ROOFPLAN_STATICSENGINE_PATH}) != 0) {
      throw std::runtime_error("regsvr failed");
    }
    FillPostcodes();
    httpsrvr_ = std::make_unique<nettest::HttpsrvrProcess>(
        root_.Path(), std::vector<std::string>{"--threads", "8"},
        std::vector<std::string>{"ROOFPLAN_PRODUCTDB_SETTINGS=" + settingsFile_.string()});
  }
  ~Stage() { httpsrvr_->Stop(); }

  std::string ConnectionString() const { return SqliteConnectionString(database_); }
  std::string Url() const { return httpsrvr_->Url(); }
  pid_t ServerPid() const { return httpsrvr_->Pid(); }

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

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// One get taken apart, the way the server and its client run it: opening the
// connection (where the call does), the query with fetching every row, the
// items built from the rows (reading the table minus the query), writing the
// Variant and the client reading it. Seconds.
struct Parts {
  double connect = 0;
  double sql = 0;
  double items = 0;
  double save = 0;
  double load = 0;

  double Sql() const { return connect + sql; }
  double Store() const { return items + save + load; }
  double Sum() const { return Sql() + Store(); }
  void Add(const Parts& p) {
    connect += p.connect;
    sql += p.sql;
    items += p.items;
    save += p.save;
    load += p.load;
  }
};

Parts MeasureParts(const TableDef& table, bool connects) {
  static std::unique_ptr<platform::odbc::Connection> open;
  Parts parts;
  const auto t0 = Clock::now();
  if (connects || !open) open = std::make_unique<platform::odbc::Connection>(TheStage().ConnectionString());
  const auto t1 = Clock::now();
  const SqlDialect dialect = DialectOf(*open);
  {
    platform::odbc::Statement query = open->Prepare(SelectSql(table, dialect));
    query.Execute();
    while (query.Fetch()) benchmark::DoNotOptimize(query.ValueAt(0));
  }
  const auto t2 = Clock::now();
  std::unique_ptr<TUniversalList> list = ReadProductTable(*open, dialect, table);
  const auto t3 = Clock::now();
  const Variant value = list->SaveToVariant(true, "", 0);
  list.reset();
  const auto t4 = Clock::now();
  {
    std::unique_ptr<TUniversalList> client = table.makeList();
    client->LoadFromVariant(value, "");
  }
  const auto t5 = Clock::now();
  if (connects) parts.connect = Seconds(t0, t1);
  parts.sql = Seconds(t1, t2);
  parts.items = std::max(0.0, Seconds(t2, t3) - Seconds(t1, t2));
  parts.save = Seconds(t3, t4);
  parts.load = Seconds(t4, t5);
  return parts;
}

int32_t LoadAnswer(const TableDef& table, const Variant& value) {
  std::unique_ptr<TUniversalList> list = table.makeList();
  list->LoadFromVariant(value, "");
  return list->Count();
}

// Every iteration times one real call, and then takes the same get apart;
// both run under the same conditions, so the shares hold even on a busy
// machine. `connects`: the call opens its own connection (every call online;
// getRails also in-process, as it closes its connection).
template <class Call>
void Measure(benchmark::State& state, const TableDef& table, bool connects, bool online, Call&& call) {
  call();  // warm: the library is loaded
  double calls = 0;
  Parts parts;
  int32_t rows = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    rows = call();
    const double seconds = Seconds(start, Clock::now());
    state.SetIterationTime(seconds);
    calls += seconds;
    parts.Add(MeasureParts(table, connects));
  }
  const double n = static_cast<double>(state.iterations());
  const double perCall = calls / n;
  state.counters["calls/s"] = 1.0 / perCall;
  state.counters["rows"] = rows;
  state.counters["sql_%"] = 100.0 * parts.Sql() / n / perCall;
  state.counters["store_%"] = 100.0 * parts.Store() / n / perCall;
  // Online, what the call takes beyond the server's and the client's work.
  state.counters["transport_%"] = online ? 100.0 * std::max(0.0, perCall - parts.Sum() / n) / perCall : 0.0;
  // The object store's part in detail, in milliseconds per call.
  state.counters["items_ms"] = 1e3 * parts.items / n;
  state.counters["save_ms"] = 1e3 * parts.save / n;
  state.counters["load_ms"] = 1e3 * parts.load / n;
}

void BM_GetInProcess(benchmark::State& state, const char* tableName) {
  const TableDef& table = *FindProductTable(tableName);
  TheStage();
  platform::com::ComPtr<IDBConn> server = CoDBConn::Create();
  Measure(state, table, table.getClosesConnection, false, [&] {
    const platform::com::CallResult answer = platform::com::InvokeByName(*server, table.getName);
    return LoadAnswer(table, answer.args[0]);
  });
}

void BM_GetOnline(benchmark::State& state, const char* tableName) {
  const TableDef& table = *FindProductTable(tableName);
  const platform::remote::WebConnection connection(TheStage().Url(), CLASS_DBConn);
  Measure(state, table, true, true, [&] { return LoadAnswer(table, connection.Call(table.getName).args[0]); });
}

void BM_ServerGetPLZListe(benchmark::State& state, bool changed) {
  TheStage();
  platform::com::ComPtr<IDBConn> server = CoDBConn::Create();
  platform::odbc::Connection other(TheStage().ConnectionString());
  other.Execute("CREATE TABLE IF NOT EXISTS BenchChange (n INTEGER)");
  Variant value;
  server->getPLZListe(&value);  // the answer kept once
  size_t bytes = 0;
  for (auto _ : state) {
    if (changed) {
      state.PauseTiming();
      other.Execute("INSERT INTO BenchChange VALUES (1)");
      state.ResumeTiming();
    }
    if (server->getPLZListe(&value) != platform::com::S_OK || !value.IsBytes()) {
      state.SkipWithError("getPLZListe failed");
      return;
    }
    bytes = value.Bytes().size();
  }
  state.counters["answer_KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK_CAPTURE(BM_ServerGetPLZListe, cold, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ServerGetPLZListe, repeated, false)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The smallest call there is: the wind pressure of a zone and a postcode.
void BM_SmallCall(benchmark::State& state, bool online) {
  TheStage();
  if (online) {
    const platform::remote::WebConnection connection(TheStage().Url(), statics::CLASS_Calculation);
    connection.Call("calcWlDEU", {1, 10001});
    for (auto _ : state) benchmark::DoNotOptimize(connection.Call("calcWlDEU", {1, 10001}).args[2].AsDouble());
  } else {
    platform::com::ComPtr<statics::ICalculation> server = statics::CoCalculation::Create();
    double q = 0;
    for (auto _ : state) {
      server->calcWlDEU(1, 10001, &q);
      benchmark::DoNotOptimize(q);
    }
  }
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_SmallCall, inProcess, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SmallCall, online, true)->Unit(benchmark::kMicrosecond)->UseRealTime();

// getRails online from several clients at once: calls/s is the sum over
// the clients.
void BM_GetRailsClients(benchmark::State& state) {
  TheStage();
  const TableDef& table = *FindProductTable("Rail");
  const platform::remote::WebConnection connection(TheStage().Url(), CLASS_DBConn);
  for (auto _ : state) benchmark::DoNotOptimize(LoadAnswer(table, connection.Call(table.getName).args[0]));
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetRailsClients)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(8)->MinTime(2.0);

// A field of the server's /proc status in MB ("VmRSS", "VmHWM").
double ServerMb(const char* field) {
  std::ifstream status("/proc/" + std::to_string(TheStage().ServerPid()) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    const size_t n = std::strlen(field);
    if (line.starts_with(field) && line.size() > n && line[n] == ':') return std::stod(line.substr(n + 1)) / 1024.0;
  }
  return 0.0;
}

// A burst of eight clients that each fetch the postcode table and the rails
// 25 times; then the server is idle: what it still holds a second later is
// what it did not give back.
void BM_ServerMemoryAfterBurst(benchmark::State& state) {
  TheStage();
  const TableDef& postcodes = *FindProductTable("SlzWlz");
  const TableDef& rails = *FindProductTable("Rail");
  const double before = ServerMb("VmRSS");
  for (auto _ : state) {
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c) {
      clients.emplace_back([&] {
        const platform::remote::WebConnection connection(TheStage().Url(), CLASS_DBConn);
        for (int i = 0; i < 25; ++i) {
          benchmark::DoNotOptimize(LoadAnswer(postcodes, connection.Call(postcodes.getName).args[0]));
          benchmark::DoNotOptimize(LoadAnswer(rails, connection.Call(rails.getName).args[0]));
        }
      });
    }
    for (std::thread& t : clients) t.join();
  }
  // The server gives memory back once it has been idle for a moment.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  state.counters["rss_before_MB"] = before;
  state.counters["rss_after_MB"] = ServerMb("VmRSS");
  state.counters["peak_MB"] = ServerMb("VmHWM");
}
BENCHMARK(BM_ServerMemoryAfterBurst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_CAPTURE(BM_GetInProcess, getPLZListe, "SlzWlz")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GetOnline, getPLZListe, "SlzWlz")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GetInProcess, getRails, "Rail")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GetOnline, getRails, "Rail")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
