// The ProductStore library the way a host uses it: registered with regsvr,
// created through the class registry, every table written and read through
// the loaded library, and removed again by unregistration in its order.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComRegistration.h"
#include "productstore/IDBConn.h"
#include "testing/com/ComTestSupport.h"
#include "testing/productstore/ProductStoreTestSupport.h"
#include "testing/productstore/ProductTableSamples.h"

namespace producttest {
namespace {

using platform::RegistryHive;
using platform::Variant;
using productstore::CLASS_DBConn;
using productstore::CoDBConn;
using productstore::IDBConn;
using productstore::ProductTables;
using namespace platform::com;

// Runs regsvr as a program on the built library, with -u before the path for unregistration. An
// exit code of zero counts as success. Otherwise the EXPECT reports what the program printed and
// the caller gets false, which is why callers wrap the call in ASSERT_TRUE: the steps after it
// depend on the registration.
bool RunRegsvr(bool unregister, std::string* output = nullptr) {
  std::vector<std::string> argv{ROOFPLAN_REGSVR_PATH};
  if (unregister) argv.push_back("-u");
  argv.push_back(ROOFPLAN_PRODUCTSTORE_PATH);
  std::string text;
  const bool ok = comtest::RunProgram(argv, &text) == 0;
  EXPECT_TRUE(ok) << text;
  if (output) *output = text;
  return ok;
}

// The order of the members matters. settingsFile is built from database.Folder() and settings from
// settingsFile, so database has to come first; destruction runs in reverse, so the environment
// override goes before the database it leads to.
class ProductStoreLibraryTest : public ::testing::Test {
 protected:
  // The environment variable has named this path since construction; the file itself must be
  // written before a test body loads the library.
  void SetUp() override {
    WriteSettingsFile(settingsFile, "# the test's product database\nconnection = " + database.ConnectionString() + "\n");
  }

  testsupport::HermeticRoot root;
  ScratchDatabase database;
  fs::path settingsFile = database.Folder() / "productstore.conf";
  platform::test::ScopedEnvironment settings{"ROOFPLAN_PRODUCTDB_SETTINGS", settingsFile.string()};
  // Key path below the classes hive, to which the tests append subkeys such as InprocServer32.
  const std::string classKey = "CLSID\\{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6}";
};

TEST_F(ProductStoreLibraryTest, RegistrationWritesTheClassWithItsTransportsAndUnregistrationRemovesIt) {
  ASSERT_TRUE(RunRegsvr(false));
  platform::Registry reg = root.Registry();
  // The registered path is compared in canonical form, so registration has to store a resolved
  // absolute path even if the build macro holds a symlink.
  EXPECT_EQ(fs::canonical(ROOFPLAN_PRODUCTSTORE_PATH).string(),
            reg.ReadString(RegistryHive::ClassesRoot, classKey + "\\InprocServer32", ""));
  EXPECT_EQ("Apartment", reg.ReadString(RegistryHive::ClassesRoot, classKey + "\\InprocServer32", "ThreadingModel"));
  EXPECT_EQ("DBConn Objekt", reg.ReadString(RegistryHive::ClassesRoot, classKey, ""));
  EXPECT_EQ("ProductStore.DBConn", reg.ReadString(RegistryHive::ClassesRoot, classKey + "\\ProgID", ""));
  // Sockets and Web are values on the class key itself, while ProgID above is a subkey.
  EXPECT_EQ("1", reg.ReadString(RegistryHive::ClassesRoot, classKey, "Sockets"));
  EXPECT_EQ("1", reg.ReadString(RegistryHive::ClassesRoot, classKey, "Web"));
  EXPECT_EQ(CLASS_DBConn, ClassOfProgId(reg, "ProductStore.DBConn"));

  ASSERT_TRUE(RunRegsvr(true));
  // reg was opened before the second regsvr run, so it must see what another process wrote. The
  // ProgID key lies outside the class key and needs a check of its own.
  EXPECT_FALSE(reg.KeyExists(RegistryHive::ClassesRoot, classKey));
  EXPECT_FALSE(reg.KeyExists(RegistryHive::ClassesRoot, "ProductStore.DBConn"));
}

// Each replacement of the classes hive is kept by the recorder preloaded into
// regsvr; the snapshots show Sockets, then Web, going before the class.
TEST_F(ProductStoreLibraryTest, UnregistrationRemovesSocketsAndWebBeforeTheClass) {
  ASSERT_TRUE(RunRegsvr(false));
  const fs::path record = database.Folder() / "steps";
  fs::create_directories(record);
  {
    // The scope limits the preload to unregistration; the registration above ran without it and
    // leaves no snapshots.
    platform::test::ScopedEnvironment preload{"LD_PRELOAD", std::string(ROOFPLAN_REGISTRY_RECORDER_PATH)};
    platform::test::ScopedEnvironment folder{"ROOFPLAN_TEST_HIVE_RECORD_DIR", record.string()};
    ASSERT_TRUE(RunRegsvr(true));
  }
  std::vector<fs::path> steps;
  for (const auto& entry : fs::directory_iterator(record)) steps.push_back(entry.path());
  // A directory iterator gives no fixed order, so the file names supply the order of the steps.
  std::sort(steps.begin(), steps.end());
  // Stops here because states[0] and states[1] are read below. More than three steps are accepted.
  ASSERT_GE(steps.size(), 3u);

  // What each snapshot holds: 'S' Sockets, 'W' Web, 'C' the class key.
  std::vector<std::string> states;
  for (const fs::path& step : steps) {
    // InFolder opens a folder, not a file, so each snapshot is copied under the hive's file name
    // into a folder of its own.
    const fs::path view = database.Folder() / ("view-" + step.stem().string());
    fs::create_directories(view);
    fs::copy_file(step, view / "HKCR.json");
    const platform::Registry reg = platform::Registry::InFolder(view);
    std::string state;
    // A fully registered class would read "SWC"; removing Sockets leaves "WC", then removing Web
    // leaves "C".
    if (reg.ReadString(RegistryHive::ClassesRoot, classKey, "Sockets")) state += 'S';
    if (reg.ReadString(RegistryHive::ClassesRoot, classKey, "Web")) state += 'W';
    if (reg.KeyExists(RegistryHive::ClassesRoot, classKey)) state += 'C';
    states.push_back(state);
  }
  ASSERT_EQ("WC", states[0]) << "Sockets goes first";
  ASSERT_EQ("C", states[1]) << "then Web, while the class is still registered";
  // The last state is taken instead of states[2], since further replacements may follow the first
  // two.
  EXPECT_EQ("", states.back()) << "and then the class";
}

TEST_F(ProductStoreLibraryTest, EveryTableThroughTheLoadedLibraryByName) {
  ASSERT_TRUE(RunRegsvr(false));
  ComPtr<IDBConn> server = CoDBConn::Create();
  ASSERT_TRUE(server);
  for (const TableDef& table : ProductTables()) {
    SCOPED_TRACE(table.name);
    std::unique_ptr<TUniversalList> samples = SampleList(table);
    ASSERT_NO_THROW(InvokeByName(*server, table.setName, {VariantOf(*samples)}));
    // The setter is called by its name as defined and the getter in upper case, so lookup by name
    // must ignore case.
    const CallResult answer = InvokeByName(*server, UpperAscii(table.getName));
    ASSERT_EQ(1u, answer.args.size());
    // For a table whose getter does not read the database the answer stays empty, so the written
    // rows are counted over a separate connection.
    if (!table.getReadsDatabase) {
      EXPECT_TRUE(answer.args[0].IsEmpty());
      EXPECT_EQ(kSampleRows, CountRows(*database.Open(), table.name));
      continue;
    }
    ExpectSampleRows(table, *ListOf(table, answer.args[0]));
  }
}

TEST_F(ProductStoreLibraryTest, TypedCallsThroughTheLoadedLibraryAndTheStoreRaisesInside) {
  ASSERT_TRUE(RunRegsvr(false));
  ComPtr<IDBConn> server = CoDBConn::Create();
  const TableDef& table = *productstore::FindProductTable("SlzWlz");
  ASSERT_EQ(S_OK, server->setPLZListe(VariantOf(*SampleList(table))));
  Variant value;
  ASSERT_EQ(S_OK, server->getPLZListe(&value));
  ExpectSampleRows(table, *ListOf(table, value));

  // Bytes the object store refuses: the store's own message becomes the
  // operation's error, no dialog waits for an answer.
  const HRESULT hr = server->setPLZListe(Variant(std::vector<uint8_t>(32, 0x11)));
  EXPECT_TRUE(Failed(hr));
  try {
    // Turns the failed result and the server's error information into a ComError, whose text can
    // then be examined.
    CheckResult(hr, server.Get());
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("UniversalListe")) << e.what();
  }
  // The refused set must leave the rows of the first set in place.
  ASSERT_EQ(S_OK, server->getPLZListe(&value));
  ExpectSampleRows(table, *ListOf(table, value));
}

// Nothing is registered here, and creation must throw the class-not-registered code instead of
// returning a null pointer.
TEST_F(ProductStoreLibraryTest, AnUnregisteredClassCannotBeCreated) {
  try {
    CoDBConn::Create();
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_EQ(REGDB_E_CLASSNOTREG, e.Code());
  }
}

}  // namespace
}  // namespace producttest
