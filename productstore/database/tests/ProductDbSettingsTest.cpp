// The server's connection settings: the private settings file, the
// environment over it, the connection string they make, and credentials that
// never show in an error text.

#include "productstore/database/ProductDbSettings.h"

#include <gtest/gtest.h>

#include <map>

#include "productstore/DBWlzSlz_.h"
#include "productstore/tests/ArticleTestSupport.h"
#include "testing/productstore/ProductStoreTestSupport.h"

namespace producttest {
namespace {

using platform::Variant;
using productstore::ConnectionStringOf;
using productstore::LoadProductDbSettings;
using productstore::ProductDbSettings;
using productstore::ProductDbSettingsError;
using productstore::RedactCredentials;

// An environment of the given variables only.
productstore::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  // The lambda owns the map, so the lookup stays valid after this function returns. An absent name
  // yields nullopt, which keeps "not set" apart from "set to an empty string".
  return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

// The MariaDB driver library where it is installed, else its odbcinst name.
std::string MariaDbDriver() {
  // The first path that exists wins.
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libmaodbc.so"}) {
    if (fs::exists(path)) return path;
  }
  return "MariaDB Unicode";
}

// GoogleTest builds a new fixture object for each test, so every test writes its settings file
// into a temporary folder of its own.
class ProductDbSettingsTest : public ::testing::Test {
 protected:
  // The path is the same on each call, so within one test a later call stands for the earlier
  // file. The default mode, read and write for the owner, is one the loader accepts.
  fs::path File(const std::string& text, fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
    return WriteSettingsFile(temp.Path() / "productstore.conf", text, mode);
  }
  // Turns a thrown std::exception into its text. The placeholder for a body that does not throw
  // contains none of the expected fragments, so the positive searches fail and show it. A search
  // for an absent secret would pass on it, which is why each such check is paired with a positive
  // one.
  std::string ErrorOf(const std::function<void()>& body) {
    try {
      body();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(no error)";
  }

  platform::test::TempFolder temp;
};

TEST_F(ProductDbSettingsTest, DefaultsAreRootAndTrelmarWithoutPassword) {
  testsupport::HermeticRoot root;  // no settings file in its configuration folder
  const ProductDbSettings settings = LoadProductDbSettings(Environment({}));
  EXPECT_EQ("root", settings.user);
  EXPECT_EQ("trelmar", settings.catalogue);
  EXPECT_EQ("", settings.password);
  EXPECT_EQ("", settings.connection);
  EXPECT_EQ("", settings.dataSource);
}

TEST_F(ProductDbSettingsTest, TheFileIsReadAndTheEnvironmentWinsOverIt) {
  // One text covers a comment, a blank line, indentation, "=" with and without spaces, a
  // capitalised key and an empty value.
  const fs::path file = File(
      "# Produktdatenbank\n\n  dsn = MySql\nuser=planer\npassword = ge;heim}1\nCatalogue = produkte\n"
      "connection =\n");
  ProductDbSettings settings = LoadProductDbSettings(Environment({{"ROOFPLAN_PRODUCTDB_SETTINGS", file.string()}}));
  EXPECT_EQ("MySql", settings.dataSource);
  EXPECT_EQ("planer", settings.user);
  EXPECT_EQ("ge;heim}1", settings.password);
  EXPECT_EQ("produkte", settings.catalogue);
  // The password ge;heim}1 is wrapped in braces because of its semicolon, and its own closing
  // brace is doubled, giving {ge;heim}}1}.
  EXPECT_EQ("DSN=MySql;DATABASE=produkte;UID=planer;PWD={ge;heim}}1}", ConnectionStringOf(settings))
      << "a value with separators is braced and cannot add an attribute";

  // The environment replaces single settings, not the file as a whole: user and password change,
  // while the data source still comes from the file.
  settings = LoadProductDbSettings(Environment({{"ROOFPLAN_PRODUCTDB_SETTINGS", file.string()},
                                                {"ROOFPLAN_PRODUCTDB_USER", "admin"},
                                                {"ROOFPLAN_PRODUCTDB_PASSWORD", "x7"}}));
  EXPECT_EQ("admin", settings.user);
  EXPECT_EQ("x7", settings.password);
  EXPECT_EQ("MySql", settings.dataSource);
}

// The given connection text stays unchanged at the front; only missing attributes are appended, in
// the order DATABASE, UID, PWD.
TEST_F(ProductDbSettingsTest, AConnectionStringGetsWhatItDoesNotNameItself) {
  struct Case {
    std::string connection;
    std::string password;
    std::string expected;
  };
  // The first case names none of the three and gets them all. In the second, Database and User
  // count as DATABASE and UID, and an empty password adds no PWD. In the third, DB counts as well,
  // the semicolon inside {a;b} does not end the value, and "zz" is ignored because PWD is already
  // there. The fourth has a braced driver name with a space and gets only catalogue and user.
  const Case cases[] = {
      {"Driver=maodbc;Socket=/run/db.sock", "pw", "Driver=maodbc;Socket=/run/db.sock;DATABASE=trelmar;UID=root;PWD=pw"},
      {"Driver=maodbc;Database=other;User=me;", "", "Driver=maodbc;Database=other;User=me;"},
      {"DSN=MySql;DB=x;UID=u;PWD={a;b}", "zz", "DSN=MySql;DB=x;UID=u;PWD={a;b}"},
      {"Driver={My Driver};Server=h", "", "Driver={My Driver};Server=h;DATABASE=trelmar;UID=root"},
  };
  for (const Case& c : cases) {
    // Only connection and password are set, so trelmar and root in the expected strings are the
    // defaults of the type.
    ProductDbSettings settings;
    settings.connection = c.connection;
    settings.password = c.password;
    EXPECT_EQ(c.expected, ConnectionStringOf(settings));
  }
}

TEST_F(ProductDbSettingsTest, AFileOthersMayReadIsRefused) {
  using P = fs::perms;
  // In octal these are 0440, 0404, 0620 and 0710. The last two give group and others no right to
  // read, yet they are refused too.
  const P refused[] = {P::owner_read | P::group_read, P::owner_read | P::others_read,
                       P::owner_read | P::owner_write | P::group_write, P::owner_all | P::group_exec};
  for (const P mode : refused) {
    const fs::path file = File("password = geheim\n", mode);
    const std::string message = ErrorOf([&] {
      LoadProductDbSettings(Environment({{"ROOFPLAN_PRODUCTDB_SETTINGS", file.string()}}));
    });
    // The message has to state the rule and the path of the file, but must not quote the password
    // in it.
    EXPECT_NE(std::string::npos, message.find("owner only")) << message;
    EXPECT_NE(std::string::npos, message.find(file.string())) << message;
    EXPECT_EQ(std::string::npos, message.find("geheim"));
  }
  // Write permission is not required: 0400 loads.
  const fs::path file = File("password = geheim\n", P::owner_read);
  EXPECT_EQ("geheim", LoadProductDbSettings(Environment({{"ROOFPLAN_PRODUCTDB_SETTINGS", file.string()}})).password);
}

TEST_F(ProductDbSettingsTest, BrokenFilesFailWithTheLineAndNeverTheValue) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"user = a\npasswort = streng-geheim\n", ":2: unknown key \"passwort\""},
      {"\n\nstreng-geheim\n", ":3: expected \"key = value\""},
  };
  for (const Case& c : cases) {
    const fs::path file = File(c.text);
    const std::string message = ErrorOf([&] {
      LoadProductDbSettings(Environment({{"ROOFPLAN_PRODUCTDB_SETTINGS", file.string()}}));
    });
    EXPECT_NE(std::string::npos, message.find(c.expected)) << message;
    EXPECT_EQ(std::string::npos, message.find("streng-geheim")) << message;
  }
  // A file named by the variable must exist, whereas a missing file in the configuration folder
  // just leaves the defaults.
  const std::string missing = ErrorOf([&] {
    LoadProductDbSettings(Environment({{"ROOFPLAN_PRODUCTDB_SETTINGS", (temp.Path() / "fehlt.conf").string()}}));
  });
  EXPECT_NE(std::string::npos, missing.find("fehlt.conf")) << missing;
}

TEST_F(ProductDbSettingsTest, TheFileInTheConfigurationFolderIsFoundWithoutTheVariable) {
  testsupport::HermeticRoot root;
  // The folder has to exist before the file can be written into it.
  fs::create_directories(root.Root() / "config");
  WriteSettingsFile(root.Root() / "config" / "productstore.conf", "dsn = Produkte\n");
  EXPECT_EQ(root.Root() / "config" / "productstore.conf", productstore::DefaultProductDbSettingsPath());
  EXPECT_EQ("Produkte", LoadProductDbSettings(Environment({})).dataSource);
}

TEST_F(ProductDbSettingsTest, WithoutConnectionTheEmbeddedDatabaseOfTheSharedDataFolderIsOpened) {
  testsupport::HermeticRoot root;
  const ProductDbSettings settings;
  // Runs before the demo data is linked, so the database file is still missing and the error must
  // name it.
  const std::string missing = ErrorOf([&] { ConnectionStringOf(settings); });
  EXPECT_NE(std::string::npos, missing.find("trelmar.sqlite")) << missing;

  root.LinkDemoData();
  // The same settings object now succeeds, so the file is looked for when the string is made, not
  // when the settings are created. The default user root is left out here.
  const std::string connection = ConnectionStringOf(settings);
  EXPECT_NE(std::string::npos, connection.find("Database=" + (root.DataFolder() / "trelmar.sqlite").string()))
      << connection;
  EXPECT_EQ(std::string::npos, connection.find("UID")) << "no user for the embedded database";

  // The server opens it when nothing else is configured.
  platform::test::ScopedEnvironment noFile{"ROOFPLAN_PRODUCTDB_SETTINGS", std::nullopt};
  // Create takes no settings, so the process environment counts here and not an Environment map.
  // Without clearing these variables the test could open whatever database the machine is
  // configured for.
  platform::test::ScopedEnvironment noConnection{"ROOFPLAN_PRODUCTDB_CONNECTION", std::nullopt};
  platform::test::ScopedEnvironment noDsn{"ROOFPLAN_PRODUCTDB_DSN", std::nullopt};
  const auto server = productstore::TDBConn::Create();
  Variant value;
  ASSERT_EQ(platform::com::S_OK, server->getPLZListe(&value));
  TPLZList postcodes;
  ASSERT_EQ(kLoadOk, postcodes.LoadFromVariant(value, ""));
  EXPECT_GT(postcodes.Count(), 100);
}

TEST_F(ProductDbSettingsTest, RedactionHidesThePasswordAnywhereAndTheUserAsAWord) {
  ProductDbSettings settings;
  settings.user = "root";
  settings.password = "S3cr;t";
  // The password is replaced even inside a longer word, so S3cr;tx becomes ***x. The user is
  // replaced only as a whole word: 'root' is hidden, while /rooted/x stays readable.
  EXPECT_EQ("Access denied for user '***'@'localhost' (pw ***, ***x); /rooted/x",
            RedactCredentials("Access denied for user 'root'@'localhost' (pw S3cr;t, S3cr;tx); /rooted/x", settings));
}

TEST_F(ProductDbSettingsTest, AFailedConnectionNamesNeitherUserNorPassword) {
  const std::string user = "planer_mueller";
  // The semicolon and braces force quoting in the connection string. The checks look for "Pa55",
  // which lies before the first special character and so would be found in the escaped form as
  // well.
  const std::string password = "Pa55-wort;{x}";
  // Nothing creates this socket in the temporary folder, so connecting fails without any database
  // server being involved.
  const fs::path file = File("connection = Driver=" + MariaDbDriver() +
                             ";Socket=" + (temp.Path() / "kein.sock").string() + "\nuser = " + user +
                             "\npassword = " + password + "\n");
  platform::test::ScopedEnvironment settingsFile{"ROOFPLAN_PRODUCTDB_SETTINGS", file.string()};
  std::vector<std::string> lines;
  // Log lines are collected too, because a credential could show up there as well as in the error
  // info.
  platform::LogSink previous = platform::SetLogSink([&](const std::string& line) { lines.push_back(line); });
  const auto server = productstore::TDBConn::Create();
  Variant value;
  // The failure shows up at the first query, as a failed result with its text in the error info.
  EXPECT_TRUE(platform::com::Failed(server->getRails(&value)));
  platform::com::ErrorInfo info;
  ASSERT_EQ(platform::com::S_OK, server->TakeErrorInfo(info));
  platform::SetLogSink(previous);
  // An empty description would pass the searches below without proving anything.
  EXPECT_FALSE(info.description.empty());
  for (const std::string& text : lines) EXPECT_EQ(std::string::npos, text.find("Pa55")) << text;
  EXPECT_EQ(std::string::npos, info.description.find("Pa55")) << info.description;
  EXPECT_EQ(std::string::npos, info.description.find(user)) << info.description;

  // A settings file others may read fails the operation with a clear text.
  fs::permissions(file, fs::perms::group_read, fs::perm_options::add);
  EXPECT_TRUE(platform::com::Failed(server->getRails(&value)));
  ASSERT_EQ(platform::com::S_OK, server->TakeErrorInfo(info));
  EXPECT_NE(std::string::npos, info.description.find("chmod 600")) << info.description;
}

}  // namespace
}  // namespace producttest
