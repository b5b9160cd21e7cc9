// The registration module, the setup-module category and the server library
// that registers both.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComRegistration.h"
#include "platform/com/ComponentCategories.h"
#include "setupcenter/core/DLCSMRegCOMServerImpl.h"
#include "setupcenter/core/SetupLang.h"
#include "setupcenter/core/tests/SetupTestSupport.h"

namespace setupcenter {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Gives each test its own root folder through ROOFPLAN_ROOT and an empty record of verified
// installs. That record is reached through free functions and outlives the fixture, so it is
// cleared both before and after a test.
class RegistrationModule : public ::testing::Test {
 protected:
  void SetUp() override {
    hermetic_ = std::make_unique<platform::test::ScopedEnvironment>("ROOFPLAN_ROOT", (dir_.Path() / "root").string());
    // The expected error texts and descriptions below are the English ones, so the language is
    // fixed here.
    SetupLanguage().SetLanguage(1);
    ForgetVerifiedInstalls();
  }
  void TearDown() override { ForgetVerifiedInstalls(); }

  // A library copied into the install folder as if an update run had installed it.
  std::string Installed(const char* library, bool verified = true) {
    const fs::path target = dir_.Path() / "install" / fs::path(library).filename();
    fs::create_directories(target.parent_path());
    fs::copy_file(library, target, fs::copy_options::overwrite_existing);
    // The record is made for the path of the copy, not for the library it was copied from.
    if (verified) RecordVerifiedInstall(target.string());
    return target.string();
  }

  // Keeps the module's own result apart from the return value of Execute, which is S_OK even when
  // the registration failed.
  struct Outcome {
    std::int32_t result;
    std::string errorText;
  };
  // Creates a new module for each call, so no error text is carried over from an earlier run. The
  // trailing separator of targetPath is the caller's duty, because the module joins both strings
  // as they are.
  Outcome Run(const std::string& targetPath, const std::string& fileName, bool refreshAfter = false) {
    auto module = TDLCSMRegCOMServer::Create();
    module->put_TargetPath(targetPath);
    module->put_FileName(fileName);
    module->put_RefreshAfter(refreshAfter);
    Outcome o{};
    EXPECT_EQ(module->Execute(&o.result), platform::com::S_OK);
    module->get_ErrorText(&o.errorText);
    return o;
  }

  TempFolder dir_;
  // Declared after dir_ and therefore destroyed first, so the environment variable is reset before
  // the folder it names goes.
  std::unique_ptr<platform::test::ScopedEnvironment> hermetic_;
};

// Runs one case for each way to fail and one that succeeds. A library without the entry point, one
// whose registration fails and one that was never recorded all give the same text; only a file
// that is not found or not named has its own.
TEST_F(RegistrationModule, RegistersOnlyVerifiedLibrariesWhoseRegistrationSucceeds) {
  const std::string server = Installed(ROOFPLAN_TEST_SERVER_PATH);
  const std::string failing = Installed(ROOFPLAN_FAILING_SERVER_PATH);
  const std::string noEntry = Installed(ROOFPLAN_NO_ENTRY_LIBRARY_PATH);
  const std::string unverified = (dir_.Path() / "elsewhere.so").string();
  // Copied directly instead of through Installed, so the file is a working server that has no
  // record.
  fs::copy_file(ROOFPLAN_TEST_SERVER_PATH, unverified);
  const std::string folder = (dir_.Path() / "install").string() + "/";

  struct Case {
    const char* what;
    std::string targetPath, fileName;
    std::int32_t result;
    std::string errorText;
  };
  const auto name = [](const std::string& p) { return fs::path(p).filename().string(); };
  // In the second case ".../install" and the file name run together into ".../install<name>", a
  // path that does not exist, which is why "not found" is expected.
  const Case cases[] = {
      {"no file name", folder, "", 1, "RegCOMServer: File name missing!"},
      {"folder without closing separator", folder.substr(0, folder.size() - 1), name(server), 1,
       "RegCOMServer: File " + folder.substr(0, folder.size() - 1) + name(server) + " not found!"},
      {"library without the entry point", folder, name(noEntry), 1,
       "RegCOMServer: File " + noEntry + " could not be registered!"},
      {"library whose registration fails", folder, name(failing), 1,
       "RegCOMServer: File " + failing + " could not be registered!"},
      {"library this run did not install", (dir_.Path()).string() + "/", "elsewhere.so", 1,
       "RegCOMServer: File " + unverified + " could not be registered!"},
      {"verified library", folder, name(server), 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = Run(c.targetPath, c.fileName);
    EXPECT_EQ(o.result, c.result);
    EXPECT_EQ(o.errorText, c.errorText);
  }
  // The verified library registered its classes in this process's registry.
  EXPECT_FALSE(platform::Registry::ForThisProcess().SubkeyNames(platform::RegistryHive::ClassesRoot, "CLSID").empty());
}

TEST_F(RegistrationModule, RefreshWithoutOwnerFailsWithTheModuleText) {
  // The library is verified and would register, so the failure comes from asking for a refresh
  // while no owner is set. The result is E_FAIL, which reads as -2147467259 in the signed 32-bit
  // result.
  const std::string server = Installed(ROOFPLAN_TEST_SERVER_PATH);
  const Outcome o = Run(fs::path(server).parent_path().string() + "/", fs::path(server).filename().string(), true);
  EXPECT_EQ(o.result, std::int32_t(0x80004005u));
  EXPECT_EQ(o.errorText, "RegCOMServer: Error during execution of the module!");

  auto module = TDLCSMRegCOMServer::Create();
  std::string text;
  module->get_Name(&text);
  EXPECT_EQ(text, "RegCOMServer");
  module->get_Description(&text);
  EXPECT_EQ(text, "Registration of COM objects");
  // An owner that is no setup control is refused.
  EXPECT_NE(module->put_Owner(module.Get()), platform::com::S_OK);
}

// Runs the registration tool in a child process, which inherits ROOFPLAN_ROOT and so works on the
// same root as the test. The arguments reach the shell as written. The return value is the raw
// status of std::system, so callers compare it with 0 only.
int Regsvr(const std::string& arguments) {
  const std::string command = std::string(ROOFPLAN_REGSVR_PATH) + " " + arguments + " >/dev/null 2>&1";
  return std::system(command.c_str());
}

// Registers the server library, reads the module back through its category, then unregisters it.
// Unregistering removes the module but leaves the category itself in place.
TEST_F(RegistrationModule, ServerLibraryEntersTheModuleInTheCategory) {
  ASSERT_EQ(Regsvr(ROOFPLAN_SETUPCENTER_PATH), 0);
  const auto registry = platform::Registry::ForThisProcess();
  EXPECT_TRUE(platform::com::CategoryExists(registry, CATID_SetupModules));
  EXPECT_EQ(registry.ReadString(platform::RegistryHive::ClassesRoot,
                                "Component Categories\\{0F77AB7A-2EA3-4305-B610-3A2DF062FE09}", "800"),
            "Download Client Setup Modules");
  TCatInfoCollection modules;
  ASSERT_EQ(ReadModuleClasses(&modules), 1);
  EXPECT_EQ(modules[0].Name, "RegCOMServer");
  EXPECT_EQ(modules[0].ClassID, CLASS_VXSMRegCOMServer);

  ASSERT_EQ(Regsvr(std::string("-u ") + ROOFPLAN_SETUPCENTER_PATH), 0);
  EXPECT_TRUE(platform::com::CategoryExists(registry, CATID_SetupModules));
  // The list still holds the entry of the first reading; clearing it makes the later check depend
  // on the second reading alone.
  modules.clear();
  // An empty category also returns 0, so this value alone does not tell it from a failed reading.
  EXPECT_EQ(ReadModuleClasses(&modules), 0);
  EXPECT_TRUE(modules.empty());
}

TEST_F(RegistrationModule, AClassThatCannotBeCreatedEndsTheReading) {
  platform::Registry registry = platform::Registry::ForThisProcess();
  ASSERT_EQ(Regsvr(ROOFPLAN_SETUPCENTER_PATH), 0);
  // A class entered in the category whose library is gone; its key sorts after the module's.
  const platform::com::CLSID broken{0xFFFFFFFF, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
  RegisterModuleCategory(registry, broken, true);
  // The class key names a library file that was never created, so the class is listed in the
  // category but cannot be instantiated.
  registry.WriteString(platform::RegistryHive::ClassesRoot, platform::com::ClassKeyPath(broken) + "\\InprocServer32", "",
                       (dir_.Path() / "missing.so").string());
  TCatInfoCollection modules;
  // The return value is not a count: it is 0 here although one module is in the list. Entries read
  // before the failure stay there, so a caller has to look at both.
  EXPECT_EQ(ReadModuleClasses(&modules), 0);
  EXPECT_EQ(modules.size(), 1u);  // read before the failure
  EXPECT_EQ(ReadModuleClasses(nullptr), 0);
}

}  // namespace
}  // namespace setupcenter
