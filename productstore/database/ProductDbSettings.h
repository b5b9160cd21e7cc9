#pragma once
// The product database server's connection settings: which database it opens
// and as whom.
//
// They come from a settings file and from the environment; a value in the
// environment wins over the file's:
//
//   file key     environment                      meaning
//   connection   ROOFPLAN_PRODUCTDB_CONNECTION    an ODBC connection string
//   dsn          ROOFPLAN_PRODUCTDB_DSN           an ODBC data source name
//   user         ROOFPLAN_PRODUCTDB_USER          default "root"
//   password     ROOFPLAN_PRODUCTDB_PASSWORD      no built-in value
//   catalogue    ROOFPLAN_PRODUCTDB_CATALOGUE     default "trelmar"
//
// The settings file is ROOFPLAN_PRODUCTDB_SETTINGS when set (it must then
// exist), otherwise "productstore.conf" in the configuration folder
// ($ROOFPLAN_ROOT/config, or $XDG_CONFIG_HOME/roofplan) when it exists. It
// holds "key = value" lines and "#" comments, and must be readable by its
// owner only: a file that its group or others may access is refused.
//
// Without a connection string and a data source, the server opens the
// embedded product database: the SQLite file "trelmar.sqlite" of the shared
// data folder, through the SQLite ODBC driver; user and password do not
// apply to it.
//
// Neither the password nor the user name ever appears in a log line or an
// error text.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace productstore {

inline constexpr const char* kDefaultUser = "root";
inline constexpr const char* kDefaultCatalogue = "trelmar";
inline constexpr const char* kEmbeddedDatabaseFile = "trelmar.sqlite";

struct ProductDbSettings {
  std::string connection;  // an ODBC connection string, or empty
  std::string dataSource;  // an ODBC data source name, or empty
  std::string user = kDefaultUser;
  std::string password;
  std::string catalogue = kDefaultCatalogue;
};

// Settings that cannot be read or make no sense; the text names the file and
// the line, never a value.
class ProductDbSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> ProcessEnvironmentValue(const std::string& name);

// The settings file, then the environment over it.
ProductDbSettings LoadProductDbSettings(const EnvironmentLookup& environment = ProcessEnvironmentValue);
// Reads one settings file over `settings`.
void ReadProductDbSettingsFile(const std::filesystem::path& path, ProductDbSettings& settings);
// Where the settings file is looked for when ROOFPLAN_PRODUCTDB_SETTINGS is unset.
std::filesystem::path DefaultProductDbSettingsPath();

// The embedded product database file in the shared data folder.
std::filesystem::path EmbeddedProductDatabasePath();
// The SQLite ODBC driver: the driver library where it is installed, else the
// driver name "SQLite3" of odbcinst.ini.
std::string SqliteOdbcDriver();
// The connection string of an SQLite database file.
std::string SqliteConnectionString(const std::filesystem::path& databaseFile);

// The ODBC connection string the settings describe. Values that hold
// separators are braced, so no setting can add attributes of its own. Raises
// ProductDbSettingsError when the embedded database file is missing.
std::string ConnectionStringOf(const ProductDbSettings& settings);

// `text` with the password and the user name (as a whole word) replaced by
// "***".
std::string RedactCredentials(std::string text, const ProductDbSettings& settings);

}  // namespace productstore
