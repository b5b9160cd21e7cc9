/*
 * Connects to the product database over ODBC and reads a table, looked up by name, into an object
 * list; article sources get this as a callback.
 */
#include "statics/service/ProductDatabase.h"

#include <stdexcept>

#include "productstore/database/ProductTables.h"

namespace statics {

namespace {

// A std::exception from body leaves as a plain runtime_error with credentials cut from its text,
// so callers cannot catch the original type.
template <class Body>
auto Redacted(const productstore::ProductDbSettings& settings, Body&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    throw std::runtime_error(productstore::RedactCredentials(e.what(), settings));
  }
}

}  // namespace

ProductDatabase::ProductDatabase() {
  settings_ = productstore::LoadProductDbSettings();
  db_ = Redacted(settings_, [&] {
    return std::make_unique<platform::odbc::Connection>(productstore::ConnectionStringOf(settings_));
  });
  dialect_ = productstore::DialectOf(*db_);
}

// Needs db_ declared before dialect_, since members initialise in declaration order and the
// dialect is read from the connection.
ProductDatabase::ProductDatabase(const std::string& connectionString)
    : db_(std::make_unique<platform::odbc::Connection>(connectionString)), dialect_(productstore::DialectOf(*db_)) {}

std::unique_ptr<TUniversalList> ProductDatabase::ReadTable(const std::string& table) {
  const productstore::TableDef* definition = productstore::FindProductTable(table);
  if (!definition) throw std::invalid_argument("unknown product table " + table);
  return Redacted(settings_, [&] { return productstore::ReadProductTable(*db_, dialect_, *definition); });
}

// The callback holds a bare this, so it must not be called after this object is gone.
DatabaseArticleSource::TableReader ProductDatabase::Reader() {
  return [this](const std::string& table) { return ReadTable(table); };
}

}  // namespace statics
