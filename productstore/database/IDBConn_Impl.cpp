/*
 * Serves the product tables over COM: a get turns a table into an object-store byte array, a set
 * turns such an array back into table rows. The named operations and the dispatch entries of the
 * tables end in Get or Set, which run their database work inside Run. Run drops the connection
 * after a failure and scrubs the credentials from the error text. Connect supplies the connection,
 * taking one through the factory when none fits the calling thread. On SQLite, connection and
 * answer cache sit in a slot of the thread, so objects of one thread can share both.
 */
#include "productstore/database/IDBConn_Impl.h"

#include <optional>
#include <stdexcept>

#include "objectstore/UniList.h"
#include "platform/com/ErrorInfo.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBBrackets_.h"
#include "productstore/DBGummi_.h"
#include "productstore/DBHangerBolt_.h"
#include "productstore/DBLaminatClamps_.h"
#include "productstore/DBLaminatEndClamps_.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBModulClamps_.h"
#include "productstore/DBModulEndClamps_.h"
#include "productstore/DBModulList.h"
#include "productstore/DBNuts_.h"
#include "productstore/DBPavrock_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBRailCap_.h"
#include "productstore/DBRailFastener_.h"
#include "productstore/DBRailSplice_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBRoofHook_.h"
#include "productstore/DBSlippingProtection_.h"
#include "productstore/DBSogsicherung_.h"
#include "productstore/DBTelescopeRail_.h"
#include "productstore/DBWlzSlz_.h"
#include "productstore/DBWoodScrew_.h"
#include "productstore/database/SqliteEngine.h"

namespace productstore {

using platform::Variant;
using platform::odbc::Connection;
using namespace platform::com;

namespace {

// Takes anything but a byte array as a failure even when the writer reports success, because
// LoadList at the receiving end accepts bytes only.
Variant StoreList(TUniversalList& list, const std::string& what) {
  Variant result;
  // Compressed, without password, in the format the writer writes by default.
  if (!list.WriteToVariant(result, /*compress=*/true, /*password=*/"", /*version=*/0) || !result.IsBytes()) {
    throw ProductTableError("the list of " + what + " could not be stored into a Variant");
  }
  return result;
}

// Tells two failures apart: a Variant of the wrong type is refused before the loader sees it, and
// bytes the loader rejects are reported with its result code. Both texts begin with the set
// operation's name.
void LoadList(TUniversalList& list, const Variant& value, const TableDef& table) {
  if (!value.IsBytes()) {
    throw ProductTableError(table.setName + ": the Variant holds no list (an object-store byte array is expected)");
  }
  const int32_t result = list.LoadFromVariant(value, /*password=*/"");
  if (result != kLoadOk) {
    throw ProductTableError(table.setName + ": the Variant holds no readable list (load result " +
                            std::to_string(result) + ")");
  }
}

// A missing name is an error in the program, not in the data, hence logic_error. Callers need the
// reference rather than a copy: AnswerCache files its answers under the address of the TableDef,
// so a copy would never find them.
const TableDef& Table(const char* name) {
  const TableDef* table = FindProductTable(name);
  if (!table) throw std::logic_error(std::string("no product table ") + name);
  return *table;
}

template <class TList>
const TableDef& Table() {
  // The list class carries the name of its table, so a get and a set written with the same class
  // reach the same TableDef.
  return Table(TList::TableName);
}

// The calling thread's open connection, kept for one connection string, and
// the answers kept with it.
struct ThreadConnection {
  // Compared as a whole text, so a change of any part, such as the user alone, leads to a new
  // connection.
  std::string connectionString;
  std::shared_ptr<Connection> db;
  // Null until AnswersOf first needs it. It is replaced together with db, because its answers hold
  // only for the connection they were read on.
  std::shared_ptr<AnswerCache> answers;
};

// Being thread_local, the slot needs no lock, and it releases its share of the connection when the
// thread ends. An object that outlives the thread still holds the connection through its own
// shared_ptr.
ThreadConnection& ThisThreadsConnection() {
  thread_local ThreadConnection kept;
  return kept;
}

// Only the embedded database's connections are kept: opening one reads the
// whole schema. A database server's connection is cheap to open, and a kept
// one answered "table does not exist" right after another process had
// exchanged that table.
std::shared_ptr<Connection> TakeThreadConnection(const std::string& connectionString) {
  ThreadConnection& kept = ThisThreadsConnection();
  if (kept.db && kept.connectionString == connectionString) return kept.db;
  // The slot is emptied before the new connection is opened, so if opening throws, the next call
  // finds no leftover entry and tries again.
  kept = ThreadConnection{};  // the settings changed: the old connection goes
  auto db = std::make_shared<Connection>(connectionString);
  if (DialectOf(*db) == SqlDialect::Sqlite) kept = ThreadConnection{connectionString, db};
  return db;
}

// The pointer is compared because an object can still hold an older connection after the slot has
// moved on to another connection string. Closing that one must leave the newer entry alone.
void CloseThreadConnection(const Connection* db) {
  ThreadConnection& kept = ThisThreadsConnection();
  if (kept.db.get() == db) kept = ThreadConnection{};
}

// The answers kept with an SQLite connection: the thread's, shared by every
// object of the thread, or the object's own for a connection of its own.
std::shared_ptr<AnswerCache> AnswersOf(Connection& db) {
  ThreadConnection& kept = ThisThreadsConnection();
  // A connection from a caller's factory is not in the slot; its answers then live only as long as
  // the object uses it.
  if (kept.db.get() != &db) return std::make_shared<AnswerCache>(db);
  if (!kept.answers) kept.answers = std::make_shared<AnswerCache>(db);
  return kept.answers;
}

// Counts a set as a write from before it starts until after it ended.
class WriteNote {
 public:
  // Noting both ends matters for an answer built while the set runs. If the count goes from 4 to 5
  // at the start and to 6 at the end, an answer kept under 5 no longer matches afterwards, nor
  // does one kept under 4.
  WriteNote() { NoteProductTableWrite(); }
  ~WriteNote() { NoteProductTableWrite(); }
  WriteNote(const WriteNote&) = delete;
  WriteNote& operator=(const WriteNote&) = delete;
};

}  // namespace

// Accepts the name of the get or of the set and ignores ASCII case, so both operations of a table
// lead to the same entry.
const TableDef& TableOfOperation(const std::string& operationName) {
  const std::string wanted = LowerAscii(operationName);
  for (const TableDef& t : ProductTables()) {
    if (LowerAscii(t.getName) == wanted || LowerAscii(t.setName) == wanted) return t;
  }
  throw std::out_of_range("IDBConn has no operation " + operationName);
}

TDBConn::TDBConn()
    : connect_([this] {
        // The settings are stored before the connection is opened, so that Run can scrub the new
        // credentials from the text if opening fails.
        settings_ = LoadProductDbSettings();
        return TakeThreadConnection(ConnectionStringOf(settings_));
      }) {}

// The factory is called whenever Connect has no connection to use, so again after each Disconnect;
// it may hand out the same connection repeatedly.
TDBConn::TDBConn(ConnectionFactory connect) : connect_(std::move(connect)) {}

TDBConn::~TDBConn() = default;

// Only this object's shares are released. The connection itself closes with its last owner, which
// may be the thread's slot or another object. dialect_ and dbThread_ keep their old values and
// mean something only while db_ is set.
void TDBConn::Disconnect() {
  db_.reset();
  answers_.reset();
}

Connection& TDBConn::Connect() {
  // A connection is used only on the thread it was taken on.
  if (db_ && dbThread_ != std::this_thread::get_id()) Disconnect();
  // A connection to a file that another file has replaced reads and writes
  // the old one.
  if (db_ && answers_ && answers_->FileReplaced()) {
    // The slot has to be cleared first: the connection string has not changed, so the default
    // factory would otherwise return the very connection being given up.
    CloseThreadConnection(db_.get());
    Disconnect();
  }
  if (!db_) {
    SwitchOffSqliteMemoryStatistics();
    std::shared_ptr<Connection> db = connect_();
    // A caller's factory may return null; it is caught here, before DialectOf dereferences it.
    if (!db) throw std::runtime_error("no database connection");
    dialect_ = DialectOf(*db);
    dbThread_ = std::this_thread::get_id();
    // For other databases answers_ stays null, which makes Get read the table on every call.
    answers_ = dialect_ == SqlDialect::Sqlite ? AnswersOf(*db) : nullptr;
    // Assigned last, so a failure in the steps above leaves the object unconnected and the next
    // call starts over.
    db_ = std::move(db);
  }
  return *db_;
}

// Wraps the body in Safe, which yields the HRESULT. Any exception costs the object its connection,
// even one that has nothing to do with the database, such as an unreadable Variant in Set.
template <class Body>
HRESULT TDBConn::Run(Body&& body) {
  return Safe([&] {
    try {
      body();
    } catch (...) {
      // The connection may be broken or left inside a transaction: the
      // next call starts on a new one.
      if (db_) {
        // The body can fail before Connect has run, so db_ may still stem from another thread. The
        // slot reached here is the calling thread's, which then has nothing to do with that
        // connection.
        if (dbThread_ == std::this_thread::get_id()) CloseThreadConnection(db_.get());
        Disconnect();
      }
      // Rethrown to sort it by type: a ComError keeps its code, while other standard exceptions
      // become a runtime_error with the scrubbed text.
      try {
        throw;
      } catch (const ComError& e) {
        throw ComError(e.Code(), RedactCredentials(e.what(), settings_));
      } catch (const std::exception& e) {
        throw std::runtime_error(RedactCredentials(e.what(), settings_));
      }
    }
  });
}

// A null pointer is answered before Run, so it leaves the connection alone. A table whose get does
// not read the database yields S_OK with an empty Variant and never connects.
HRESULT TDBConn::Get(const TableDef& table, Variant* Value) {
  if (!Value) return E_POINTER;
  *Value = Variant();
  // The laminate clamp kinds have no item factory: nothing to read rows into.
  if (!table.getReadsDatabase) return S_OK;
  return Run([&] {
    Connection& db = Connect();
    // Holds a share of the cache for the whole body, since `kept` below points into it.
    const std::shared_ptr<AnswerCache> answers = answers_;
    std::optional<DatabaseState> state;
    // The state is taken before the rows are read. If another process commits in between, the
    // answer is kept under the older state, the next get finds no match, and the table is read
    // again. Taken afterwards, the state could vouch for rows it does not describe.
    if (answers) state = AnswerCache::StateOf(db);
    const Variant* kept = state ? answers->Find(table, *state) : nullptr;
    Variant result;
    if (kept) {
      result = *kept;
    } else {
      std::unique_ptr<TUniversalList> list = ReadProductTable(db, dialect_, table);
      result = StoreList(*list, "table " + table.name);
      // Frees the items before the cache stores the answer; from here on only the bytes are
      // needed.
      list.reset();
      if (state) answers->Keep(table, *state, result);
    }
    // For a kept SQLite connection this ends only the object's share: the slot retains connection
    // and answers, and the next get can still be served from them. `db` must not be used after
    // this line.
    if (table.getClosesConnection) Disconnect();
    *Value = std::move(result);
  });
}

// Loading comes first, so a Variant that cannot be read neither changes the table nor counts as a
// write, and the kept answers remain valid.
HRESULT TDBConn::Set(const TableDef& table, const Variant& Value) {
  return Run([&] {
    // The Variant is read before the database is touched.
    std::unique_ptr<TUniversalList> list = table.makeList();
    LoadList(*list, Value, table);
    Connection& db = Connect();
    // Lives until the body is left, by return or by exception, so the second note is made even
    // when the replacement fails halfway.
    const WriteNote writing;
    ReplaceProductTable(db, dialect_, table, *list);
  });
}

// The product database has no rubber-part table (the calculation engine reads
// its own). Online clients load that list like every other: they get a list
// without items rather than a failure.
HRESULT TDBConn::getGummi(Variant* Value) {
  if (!Value) return E_POINTER;
  *Value = Variant();
  // Nothing in this body connects, so the empty list is delivered even when no database can be
  // reached.
  return Run([&] {
    TGummis empty;
    *Value = StoreList(empty, "rubber parts");
  });
}

// The argument is not looked at. Thrown inside Run, the error reaches the caller as E_NOTIMPL with
// its text, and an open connection is given up as after any other failure.
HRESULT TDBConn::setGummi(const Variant&) {
  return Run([] {
    throw ComError(E_NOTIMPL, "setGummi: the product database has no table of rubber parts");
  });
}

// The getters from here on differ only in the list class that selects the table. Whether a get
// closes the connection or reads at all is decided by the TableDef, not here.
HRESULT TDBConn::getBrackets(Variant* Brackets) { return Get(Table<TBrackets>(), Brackets); }
HRESULT TDBConn::getWoodscrews(Variant* Woodscrews) { return Get(Table<TWoodScrews>(), Woodscrews); }
HRESULT TDBConn::getHangerbolts(Variant* HangerBolts) { return Get(Table<THangerBolts>(), HangerBolts); }
HRESULT TDBConn::getLaminateClamps(Variant* LaminateClamps) { return Get(Table<TLaminateClamps>(), LaminateClamps); }
HRESULT TDBConn::getLaminateEndClamps(Variant* LaminateEndClamps) {
  return Get(Table<TLaminateEndClamps>(), LaminateEndClamps);
}
HRESULT TDBConn::getModuleClamps(Variant* ModuleClamps) { return Get(Table<TModuleClamps>(), ModuleClamps); }
HRESULT TDBConn::getModuleEndClamps(Variant* ModuleEndClamps) {
  return Get(Table<TModuleEndClamps>(), ModuleEndClamps);
}
HRESULT TDBConn::getRails(Variant* Rails) { return Get(Table<TRails>(), Rails); }
HRESULT TDBConn::getRailFasteners(Variant* RailFasteners) { return Get(Table<TRailFasteners>(), RailFasteners); }
HRESULT TDBConn::getRailSplices(Variant* RailSplices) { return Get(Table<TRailSplices>(), RailSplices); }
HRESULT TDBConn::getRoofHooks(Variant* RoofHooks) { return Get(Table<TRoofHooks>(), RoofHooks); }
HRESULT TDBConn::getSlippingProtections(Variant* SlippingProtections) {
  return Get(Table<TSlippingProtections>(), SlippingProtections);
}
HRESULT TDBConn::getTelescopeRails(Variant* TelescopeRails) { return Get(Table<TTelescopeRails>(), TelescopeRails); }
HRESULT TDBConn::getBaseRails(Variant* Value) { return Get(Table<TBaseRails>(), Value); }
HRESULT TDBConn::getPLZListe(Variant* Value) { return Get(Table<TPLZList>(), Value); }
HRESULT TDBConn::getPavrocks(Variant* Value) { return Get(Table<TPavrocks>(), Value); }
HRESULT TDBConn::getModule(Variant* Value) { return Get(Table<TModulListe>(), Value); }
HRESULT TDBConn::getQuarnBleche(Variant* Value) { return Get(Table<TQuarnBleche>(), Value); }
HRESULT TDBConn::getNuts(Variant* Value) { return Get(Table<TNuts>(), Value); }
// The operation's name and its list class differ here; setAdapter has to name the same class, or a
// get would not return what was set.
HRESULT TDBConn::getAdapter(Variant* Value) { return Get(Table<TLumoraHooks>(), Value); }
HRESULT TDBConn::getRailCaps(Variant* Value) { return Get(Table<TRailCaps>(), Value); }
HRESULT TDBConn::getSogsicherung(Variant* Value) { return Get(Table<TSogsicherungen>(), Value); }

// Each setter names the list class of its getter. The class also decides, through makeList, which
// items the incoming bytes are loaded into.
HRESULT TDBConn::setBaseRails(const Variant& Value) { return Set(Table<TBaseRails>(), Value); }
HRESULT TDBConn::setBrackets(const Variant& Value) { return Set(Table<TBrackets>(), Value); }
HRESULT TDBConn::setWoodscrews(const Variant& Value) { return Set(Table<TWoodScrews>(), Value); }
HRESULT TDBConn::setHangerbolts(const Variant& Value) { return Set(Table<THangerBolts>(), Value); }
HRESULT TDBConn::setLaminateClamps(const Variant& Value) { return Set(Table<TLaminateClamps>(), Value); }
HRESULT TDBConn::setLaminateEndClamps(const Variant& Value) { return Set(Table<TLaminateEndClamps>(), Value); }
HRESULT TDBConn::setModuleClamps(const Variant& Value) { return Set(Table<TModuleClamps>(), Value); }
HRESULT TDBConn::setModuleEndClamps(const Variant& Value) { return Set(Table<TModuleEndClamps>(), Value); }
HRESULT TDBConn::setRails(const Variant& Value) { return Set(Table<TRails>(), Value); }
HRESULT TDBConn::setRailFasteners(const Variant& Value) { return Set(Table<TRailFasteners>(), Value); }
HRESULT TDBConn::setRailSplices(const Variant& Value) { return Set(Table<TRailSplices>(), Value); }
// Spelled with a small h, unlike getRoofHooks; the name has to match the interface, since it is an
// override.
HRESULT TDBConn::setRoofhooks(const Variant& Value) { return Set(Table<TRoofHooks>(), Value); }
HRESULT TDBConn::setSlippingProtections(const Variant& Value) { return Set(Table<TSlippingProtections>(), Value); }
HRESULT TDBConn::setTelescopeRails(const Variant& Value) { return Set(Table<TTelescopeRails>(), Value); }
HRESULT TDBConn::setPLZListe(const Variant& Value) { return Set(Table<TPLZList>(), Value); }
HRESULT TDBConn::setPavrocks(const Variant& Value) { return Set(Table<TPavrocks>(), Value); }
HRESULT TDBConn::setModule(const Variant& Value) { return Set(Table<TModulListe>(), Value); }
HRESULT TDBConn::setQuarnBleche(const Variant& Value) { return Set(Table<TQuarnBleche>(), Value); }
HRESULT TDBConn::setNuts(const Variant& Value) { return Set(Table<TNuts>(), Value); }
HRESULT TDBConn::setAdapter(const Variant& Value) { return Set(Table<TLumoraHooks>(), Value); }
HRESULT TDBConn::setRailCaps(const Variant& Value) { return Set(Table<TRailCaps>(), Value); }
HRESULT TDBConn::setSogsicherung(const Variant& Value) { return Set(Table<TSogsicherungen>(), Value); }

// Built once, on the first call, and shared by all objects; C++ makes the initialisation of the
// local static thread-safe.
const DispatchTable<TDBConn>& TDBConn::Dispatch() {
  static const DispatchTable<TDBConn> dispatch = [] {
    DispatchTable<TDBConn> t;
    // The handlers capture a reference to the table entry, so the entries of ProductTables must
    // live as long as this static table and must not move.
    for (const TableDef& table : ProductTables()) {
      t.Method(table.getName, table.getId, {{table.getParamName, ParamType::Variant, ParamDirection::Out}},
               [&table](TDBConn& self, DispatchCall& call) {
                 Variant value;
                 CheckResult(self.Get(table, &value));
                 call.Out(0) = std::move(value);
               });
      t.Method(
          table.setName, table.setId, {{"Value", ParamType::Variant, ParamDirection::In}},
          [&table](TDBConn& self, DispatchCall& call) { CheckResult(self.Set(table, call.Arg(0))); },
          DispatchTable<TDBConn>::ChangesData);
    }
    // The rubber-part operations have no TableDef for the loop to find, so they are entered by
    // hand. Their numbers must differ from every getId and setId, and clients that bind by number
    // rely on them staying as they are.
    t.Method("setGummi", 319, {{"Value", ParamType::Variant, ParamDirection::In}},
             [](TDBConn& self, DispatchCall& call) { CheckResult(self.setGummi(call.Arg(0))); },
             DispatchTable<TDBConn>::ChangesData);
    t.Method("getGummi", 320, {{"Value", ParamType::Variant, ParamDirection::Out}},
             [](TDBConn& self, DispatchCall& call) {
               Variant value;
               CheckResult(self.getGummi(&value));
               call.Out(0) = std::move(value);
             });
    return t;
  }();
  return dispatch;
}

}  // namespace productstore
