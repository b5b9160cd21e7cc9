/*
 * Gathers the settings of the product database and turns them into an ODBC connection string.
 * LoadProductDbSettings reads a private settings file, lets environment variables override it and
 * then fills in the default user and catalogue. ConnectionStringOf picks the target from the
 * result: a given connection string first, then a data source name, then the embedded SQLite file.
 * RedactCredentials takes the same settings to scrub error texts. Nothing is cached, so each load
 * sees the current file and environment.
 */
#include "productstore/database/ProductDbSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <vector>

#include "platform/FileLocations.h"
#include "platform/com/Dispatch.h"
#include "productstore/ProductDataFolder.h"

namespace productstore {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettingsVariable = "ROOFPLAN_PRODUCTDB_SETTINGS";

// Text of nothing but white space gives an empty string: the first loop runs to the end and the
// second then has nothing left. The carriage return of a Windows line end is trimmed as well. The
// casts are needed because isspace is undefined for negative values.
std::string Trim(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return std::string(text.substr(first, last - first));
}

// Reads the whole file, refusing one that its group or others may access.
std::string ReadPrivateFile(const fs::path& path) {
  // The checks below use the open descriptor instead of the path, so they apply to the very file
  // that is read, even if the path is exchanged meanwhile. O_CLOEXEC keeps the descriptor from
  // programs this process starts.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ProductDbSettingsError("cannot read the product database settings file " + path.string());
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    throw ProductDbSettingsError("the product database settings file " + path.string() + " is no regular file");
  }
  // Any permission bit of group or others is enough to refuse: mode 0640 fails on the group's read
  // bit, while 0600 and 0400 pass.
  if (info.st_mode & (S_IRWXG | S_IRWXO)) {
    close(fd);
    throw ProductDbSettingsError("the product database settings file " + path.string() +
                                 " must be readable by its owner only (chmod 600)");
  }
  constexpr off_t kMaxSize = 64 * 1024;
  if (info.st_size > kMaxSize) {
    close(fd);
    throw ProductDbSettingsError("the product database settings file " + path.string() + " is too large");
  }
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
    // The size was measured before reading; if the file grows meanwhile, the loop ends with the
    // first block that passes 65,536 bytes.
    if (text.size() > static_cast<size_t>(kMaxSize)) break;
  }
  close(fd);
  return text;
}

// A value of a connection string: braced when it holds a character that
// would end it or start another attribute.
std::string ConnectionValue(std::string_view value) {
  // An empty value is braced too, and the test for it comes first because front and back need a
  // character. A closing brace inside is doubled: a}b;c becomes {a}}b;c}.
  const bool plain = !value.empty() && value.find_first_of(";{}=") == std::string_view::npos &&
                     !std::isspace(static_cast<unsigned char>(value.front())) &&
                     !std::isspace(static_cast<unsigned char>(value.back()));
  if (plain) return std::string(value);
  std::string braced = "{";
  for (const char c : value) {
    braced.push_back(c);
    if (c == '}') braced.push_back('}');
  }
  return braced + "}";
}

// The lower-case attribute names of a connection string.
std::set<std::string> AttributeNames(std::string_view connection) {
  // Values are skipped, not searched, so "Driver={a;b=c};UID=x" yields driver and uid but not b.
  std::set<std::string> names;
  size_t pos = 0;
  while (pos < connection.size()) {
    const size_t equals = connection.find('=', pos);
    const size_t semicolon = connection.find(';', pos);
    // A piece without an equals sign names no attribute; the scan goes on behind its semicolon, or
    // ends if there is none.
    if (equals == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < equals)) {
      if (semicolon == std::string_view::npos) break;
      pos = semicolon + 1;
      continue;
    }
    names.insert(platform::com::LowerAscii(Trim(connection.substr(pos, equals - pos))));
    pos = equals + 1;
    if (pos < connection.size() && connection[pos] == '{') {
      // A braced value ends at a single closing brace.
      ++pos;
      while (pos < connection.size()) {
        // A doubled brace stands for one brace within the value, so the scan steps over both
        // characters and stays inside.
        if (connection[pos] == '}') {
          if (pos + 1 < connection.size() && connection[pos + 1] == '}') {
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        ++pos;
      }
    }
    const size_t end = connection.find(';', pos);
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return names;
}

// The wanted names must be given in lower case, as AttributeNames stores them.
bool HasAny(const std::set<std::string>& names, std::initializer_list<const char*> wanted) {
  for (const char* name : wanted) {
    if (names.count(name)) return true;
  }
  return false;
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

void ReplaceAll(std::string& text, const std::string& secret, bool wholeWord) {
  // An empty secret would match at every position and the replacing would never end.
  if (secret.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(secret, pos)) != std::string::npos) {
    const size_t end = pos + secret.size();
    // A match counts as a whole word if no letter, digit or underscore touches it: "sa" is bounded
    // in 'sa' but not in sage.
    const bool bounded = (pos == 0 || !IsWordCharacter(text[pos - 1])) &&
                         (end == text.size() || !IsWordCharacter(text[end]));
    if (wholeWord && !bounded) {
      pos = end;
      continue;
    }
    text.replace(pos, secret.size(), "***");
    // Continues behind the asterisks, otherwise a secret that is itself an asterisk would be found
    // again in its own replacement.
    pos += 3;
  }
}

}  // namespace

// Keeps an unset variable apart from one set to nothing, a difference LoadProductDbSettings relies
// on. The value is copied because later changes to the environment may invalidate getenv's
// pointer.
std::optional<std::string> ProcessEnvironmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

fs::path DefaultProductDbSettingsPath() {
  if (const std::optional<fs::path> root = platform::HermeticRoot()) return *root / "config" / "productstore.conf";
  return platform::XdgConfigHome() / "roofplan" / "productstore.conf";
}

// Changes only the settings whose keys occur in the file; when a key is repeated, the last line
// wins.
void ReadProductDbSettingsFile(const fs::path& path, ProductDbSettings& settings) {
  const std::string text = ReadPrivateFile(path);
  size_t lineNumber = 0;
  size_t pos = 0;
  // The bound includes the end of the text: an empty file or a final line break gives one more
  // empty line, which is skipped, and then pos lies beyond the size.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(std::string_view(text).substr(pos, end - pos));
    pos = end + 1;
    ++lineNumber;
    // A # starts a comment only at the beginning of a line; further on it belongs to the value, so
    // a password may contain one.
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path.string() + ":" + std::to_string(lineNumber) + ": ";
    // Only the first equals sign separates. "connection = DSN=shop;UID=x" therefore gives the key
    // connection and the value DSN=shop;UID=x.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) throw ProductDbSettingsError(where + "expected \"key = value\"");
    const std::string key = platform::com::LowerAscii(Trim(std::string_view(line).substr(0, equals)));
    std::string value = Trim(std::string_view(line).substr(equals + 1));
    if (key == "connection") {
      settings.connection = std::move(value);
    } else if (key == "dsn") {
      settings.dataSource = std::move(value);
    } else if (key == "user") {
      settings.user = std::move(value);
    } else if (key == "password") {
      settings.password = std::move(value);
    } else if (key == "catalogue") {
      settings.catalogue = std::move(value);
    } else {
      // The text quotes the key but not the value, which might be a password under a misspelt key.
      throw ProductDbSettingsError(where + "unknown key \"" + key +
                                   "\" (known: connection, dsn, user, password, catalogue)");
    }
  }
}

ProductDbSettings LoadProductDbSettings(const EnvironmentLookup& environment) {
  ProductDbSettings settings;
  // A file named by the variable must be readable, or loading fails; the default file may be
  // missing, and then the environment and the defaults suffice.
  if (const std::optional<std::string> file = environment(kSettingsVariable); file && !file->empty()) {
    ReadProductDbSettingsFile(*file, settings);
  } else {
    const fs::path path = DefaultProductDbSettingsPath();
    std::error_code ec;
    if (fs::exists(path, ec)) ReadProductDbSettingsFile(path, settings);
  }
  // A variable that is set but empty still overrides the file. An empty connection thus clears the
  // file's string, and the choice falls to the data source or the embedded database.
  if (auto v = environment("ROOFPLAN_PRODUCTDB_CONNECTION")) settings.connection = *v;
  if (auto v = environment("ROOFPLAN_PRODUCTDB_DSN")) settings.dataSource = *v;
  if (auto v = environment("ROOFPLAN_PRODUCTDB_USER")) settings.user = *v;
  if (auto v = environment("ROOFPLAN_PRODUCTDB_PASSWORD")) settings.password = *v;
  if (auto v = environment("ROOFPLAN_PRODUCTDB_CATALOGUE")) settings.catalogue = *v;
  // Comes after both sources, so an empty user or catalogue, whatever its origin, ends up as the
  // default.
  if (settings.user.empty()) settings.user = kDefaultUser;
  if (settings.catalogue.empty()) settings.catalogue = kDefaultCatalogue;
  return settings;
}

fs::path EmbeddedProductDatabasePath() { return SharedDataFolder() / kEmbeddedDatabaseFile; }

// Takes the first driver library that exists. Failing that, it returns a driver name, which works
// only if the ODBC driver manager has a driver registered under it.
std::string SqliteOdbcDriver() {
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
                           "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so",
                           "/usr/local/lib/libsqlite3odbc.so"}) {
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
  }
  return "SQLite3";
}

std::string SqliteConnectionString(const fs::path& databaseFile) {
  return "Driver=" + ConnectionValue(SqliteOdbcDriver()) + ";Database=" + ConnectionValue(databaseFile.string());
}

std::string ConnectionStringOf(const ProductDbSettings& settings) {
  if (!settings.connection.empty()) {
    std::string connection = settings.connection;
    // The names are collected once, before anything is appended. With the catalogue shop,
    // "Driver=X;UID=me" becomes "Driver=X;UID=me;DATABASE=shop": the string's own user stays, and
    // only what it lacks is added.
    const std::set<std::string> names = AttributeNames(connection);
    auto append = [&](const char* name, const std::string& value) {
      if (!connection.empty() && connection.back() != ';') connection += ';';
      connection += std::string(name) + "=" + ConnectionValue(value);
    };
    if (!HasAny(names, {"database", "db"})) append("DATABASE", settings.catalogue);
    if (!HasAny(names, {"uid", "user"})) append("UID", settings.user);
    if (!settings.password.empty() && !HasAny(names, {"pwd", "password"})) append("PWD", settings.password);
    return connection;
  }
  if (!settings.dataSource.empty()) {
    std::string connection = "DSN=" + ConnectionValue(settings.dataSource) +
                             ";DATABASE=" + ConnectionValue(settings.catalogue) +
                             ";UID=" + ConnectionValue(settings.user);
    if (!settings.password.empty()) connection += ";PWD=" + ConnectionValue(settings.password);
    return connection;
  }
  const fs::path database = EmbeddedProductDatabasePath();
  std::error_code ec;
  // Checked here because SQLite by default creates a missing database when it opens one, which
  // would turn a missing file into an empty database. User, password and catalogue play no part in
  // this case.
  if (!fs::is_regular_file(database, ec)) {
    throw ProductDbSettingsError("the embedded product database " + database.string() +
                                 " does not exist; stage the demo data or configure a database connection");
  }
  return SqliteConnectionString(database);
}

std::string RedactCredentials(std::string text, const ProductDbSettings& settings) {
  // The password goes first: if it contains the user name, as sa1-sa contains sa, replacing the
  // name first would break it up and it would no longer be found. The user name needs whole words,
  // since a short one also occurs inside ordinary words.
  ReplaceAll(text, settings.password, /*wholeWord=*/false);
  ReplaceAll(text, settings.user, /*wholeWord=*/true);
  return text;
}

}  // namespace productstore
