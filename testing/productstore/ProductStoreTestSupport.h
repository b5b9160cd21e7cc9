#pragma once
// Helpers of the product database server tests: a scratch SQLite product
// database, a server object on it that counts the connections it opens, and
// a private settings file.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/odbc/OdbcConnection.h"
#include "platform/tests/TestSupport.h"
#include "productstore/database/IDBConn_Impl.h"
#include "productstore/database/ProductDbSettings.h"

namespace producttest {

namespace fs = std::filesystem;

// An empty SQLite database file in a temporary folder.
class ScratchDatabase {
 public:
  ScratchDatabase() : path_(temp_.Path() / "products.sqlite") {}

  const fs::path& Path() const { return path_; }
  std::string ConnectionString() const { return productstore::SqliteConnectionString(path_); }
  std::unique_ptr<platform::odbc::Connection> Open() const {
    return std::make_unique<platform::odbc::Connection>(ConnectionString());
  }
  // A copy of the embedded demo database of the build.
  void CopyDemoDatabase() const {
    fs::copy_file(fs::path(ROOFPLAN_DEMO_DATA_DIR) / productstore::kEmbeddedDatabaseFile, path_,
                  fs::copy_options::overwrite_existing);
  }
  const fs::path& Folder() const { return temp_.Path(); }

 private:
  platform::test::TempFolder temp_;
  fs::path path_;
};

// A server object on a database, counting the connections it opens.
struct CountingServer {
  explicit CountingServer(std::string connectionString)
      : server(productstore::TDBConn::Create(productstore::TDBConn::ConnectionFactory([this, connectionString] {
          ++connections;
          return std::make_unique<platform::odbc::Connection>(connectionString);
        }))) {}
  int connections = 0;
  platform::com::ComPtr<productstore::TDBConn> server;
};

inline int64_t CountRows(platform::odbc::Connection& db, const std::string& table) {
  platform::odbc::Statement q = db.Prepare("SELECT COUNT(*) AS n FROM `" + table + "`");
  q.Execute();
  if (!q.Fetch()) return -1;
  return q.GetInt64("n");
}

// Writes a settings file readable by its owner only (or with `mode`).
inline fs::path WriteSettingsFile(const fs::path& path, const std::string& text, fs::perms mode = fs::perms::owner_read |
                                                                                               fs::perms::owner_write) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  fs::permissions(path, mode, fs::perm_options::replace);
  return path;
}

}  // namespace producttest
