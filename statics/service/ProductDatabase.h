#pragma once
// The product database of an online installation as the calculation service
// reads it: opened with the product store's connection settings at the start
// of a request that reads it, closed with the object at the request's end.
// Tables are read whole through the product store's table definitions.
//
// Errors name the table and never carry the user name or the password.

#include <memory>
#include <string>

#include "objectstore/UniList.h"
#include "platform/odbc/OdbcConnection.h"
#include "productstore/database/ProductDbSettings.h"
#include "productstore/database/ProductTableIO.h"
#include "statics/construction/ArticleSource.h"

namespace statics {

class ProductDatabase {
 public:
  // Connects with the installation's settings; raises with the reason.
  ProductDatabase();
  // Connects with a connection string (tests, tools).
  explicit ProductDatabase(const std::string& connectionString);

  // Every row of the table as a list of its kind.
  std::unique_ptr<TUniversalList> ReadTable(const std::string& table);

  // A table reader for DatabaseArticleSource; the database must outlive it.
  DatabaseArticleSource::TableReader Reader();

 private:
  productstore::ProductDbSettings settings_;
  std::unique_ptr<platform::odbc::Connection> db_;
  productstore::SqlDialect dialect_ = productstore::SqlDialect::Sqlite;
};

}  // namespace statics
