#pragma once
// TDBConn: the server object of the product database server. Every operation
// builds and frees its own list; the object's only lasting state is its
// database connection, opened by the first operation that needs it and kept
// for the next, except that getRails, getQuarnBleche and getRailCaps close it
// once their result is built. On the embedded database a get's answer is kept
// with the connection and handed out again until the database changes
// (AnswerCache.h).
//
// The object store raises its errors inside the server (the library switches
// ShowStoreErrors off when it loads); a failure of any kind becomes the
// operation's failing HRESULT with the message as error info.

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/com/DispatchObject.h"
#include "platform/odbc/OdbcConnection.h"
#include "productstore/IDBConn.h"
#include "productstore/database/AnswerCache.h"
#include "productstore/database/ProductDbSettings.h"
#include "productstore/database/ProductTableIO.h"
#include "productstore/database/ProductTables.h"

namespace productstore {

class TDBConn final : public platform::com::DispatchObject<TDBConn, IDBConn> {
 public:
  // Opens a connection (or hands out one that stays open); raises on failure.
  using ConnectionFactory = std::function<std::shared_ptr<platform::odbc::Connection>()>;

  // Connects with the settings of LoadProductDbSettings, read afresh for
  // every connection it takes. On the embedded database each thread keeps
  // one open connection for the current settings, which every object of the
  // thread shares: a server that creates an object per call does not open
  // the database per call. A closing get or a failed call gives the object's
  // use of it up; a failed call also closes the thread's connection.
  TDBConn();
  explicit TDBConn(ConnectionFactory connect);
  ~TDBConn() override;

  HRESULT getBrackets(platform::Variant* Brackets) override;
  HRESULT getWoodscrews(platform::Variant* Woodscrews) override;
  HRESULT getHangerbolts(platform::Variant* HangerBolts) override;
  HRESULT getLaminateClamps(platform::Variant* LaminateClamps) override;
  HRESULT getLaminateEndClamps(platform::Variant* LaminateEndClamps) override;
  HRESULT getModuleClamps(platform::Variant* ModuleClamps) override;
  HRESULT getModuleEndClamps(platform::Variant* ModuleEndClamps) override;
  HRESULT getRails(platform::Variant* Rails) override;
  HRESULT getRailFasteners(platform::Variant* RailFasteners) override;
  HRESULT getRailSplices(platform::Variant* RailSplices) override;
  HRESULT getRoofHooks(platform::Variant* RoofHooks) override;
  HRESULT getSlippingProtections(platform::Variant* SlippingProtections) override;
  HRESULT getTelescopeRails(platform::Variant* TelescopeRails) override;
  HRESULT getBaseRails(platform::Variant* Value) override;
  HRESULT setBaseRails(const platform::Variant& Value) override;
  HRESULT setBrackets(const platform::Variant& Value) override;
  HRESULT setWoodscrews(const platform::Variant& Value) override;
  HRESULT setHangerbolts(const platform::Variant& Value) override;
  HRESULT setLaminateClamps(const platform::Variant& Value) override;
  HRESULT setLaminateEndClamps(const platform::Variant& Value) override;
  HRESULT setModuleClamps(const platform::Variant& Value) override;
  HRESULT setModuleEndClamps(const platform::Variant& Value) override;
  HRESULT setRails(const platform::Variant& Value) override;
  HRESULT setRailFasteners(const platform::Variant& Value) override;
  HRESULT setRailSplices(const platform::Variant& Value) override;
  HRESULT setRoofhooks(const platform::Variant& Value) override;
  HRESULT setSlippingProtections(const platform::Variant& Value) override;
  HRESULT setTelescopeRails(const platform::Variant& Value) override;
  HRESULT getPLZListe(platform::Variant* Value) override;
  HRESULT setPLZListe(const platform::Variant& Value) override;
  HRESULT getPavrocks(platform::Variant* Value) override;
  HRESULT setPavrocks(const platform::Variant& Value) override;
  HRESULT getModule(platform::Variant* Value) override;
  HRESULT setModule(const platform::Variant& Value) override;
  HRESULT getQuarnBleche(platform::Variant* Value) override;
  HRESULT setQuarnBleche(const platform::Variant& Value) override;
  HRESULT getNuts(platform::Variant* Value) override;
  HRESULT setNuts(const platform::Variant& Value) override;
  HRESULT getAdapter(platform::Variant* Value) override;
  HRESULT setAdapter(const platform::Variant& Value) override;
  HRESULT getRailCaps(platform::Variant* Value) override;
  HRESULT setRailCaps(const platform::Variant& Value) override;
  HRESULT setSogsicherung(const platform::Variant& Value) override;
  HRESULT getSogsicherung(platform::Variant* Value) override;
  HRESULT setGummi(const platform::Variant& Value) override;
  HRESULT getGummi(platform::Variant* Value) override;

  // What every get and set runs with its table. A get empties `Value` first
  // and leaves it empty when it fails.
  HRESULT Get(const TableDef& table, platform::Variant* Value);
  HRESULT Set(const TableDef& table, const platform::Variant& Value);

  // The connection is open (for tests of its reuse).
  bool Connected() const { return db_ != nullptr; }
  const platform::odbc::Connection* CurrentConnection() const { return db_.get(); }

  static const platform::com::DispatchTable<TDBConn>& Dispatch();

 protected:
  std::string ErrorSource() const override { return kDBConnProgId; }

 private:
  platform::odbc::Connection& Connect();
  // Gives the object's use of its connection up.
  void Disconnect();
  // Runs a body that may fail with a database or settings error; the
  // credentials never leave in an error text.
  template <class Body>
  HRESULT Run(Body&& body);

  ConnectionFactory connect_;
  // The credentials of the current connection, kept to scrub error texts.
  ProductDbSettings settings_;
  std::shared_ptr<platform::odbc::Connection> db_;
  std::thread::id dbThread_;  // the thread db_ was taken on
  // The answers kept with db_ (embedded database only).
  std::shared_ptr<AnswerCache> answers_;
  SqlDialect dialect_ = SqlDialect::Sqlite;
};

// The table an operation of IDBConn serves; raises std::out_of_range for an
// unknown name.
const TableDef& TableOfOperation(const std::string& operationName);

}  // namespace productstore
