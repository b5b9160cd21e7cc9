// The whole in-process road: regsvr -> registry -> CoCreateInstance -> calls by
// name and DISPID -> error info -> unregistration, with the test server library.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComRegistration.h"
#include "platform/com/Dispatch.h"
#include "platform/com/tests/testserver/TestCalc.h"
#include "testing/com/ComTestSupport.h"

namespace platform::com {
namespace {

using testserver::kCalcClsid;
using testserver::kLocalClsid;

constexpr auto kRoot = RegistryHive::ClassesRoot;

// Each test starts with the test server freshly registered. The members are built before SetUp
// runs, so the registration already goes to the registry that root opens.
class ComServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(comtest::RegisterTestServer()); }

  testsupport::HermeticRoot root;
  // Links and dot segments are resolved, since the tests compare this path as text with the one
  // found in the registry.
  const std::filesystem::path library = std::filesystem::canonical(ROOFPLAN_TEST_SERVER_PATH);
};

TEST_F(ComServerTest, RegistrationWritesClassProgIdAndTransportValues) {
  Registry reg = root.Registry();
  const std::string key = "CLSID\\{2A8F4ACB-4854-4987-8405-217521FC5DAA}";
  EXPECT_EQ(reg.ReadString(kRoot, key, ""), "RoofPlan test calculator");
  EXPECT_EQ(reg.ReadString(kRoot, key + "\\InprocServer32", ""), library.string());
  EXPECT_EQ(reg.ReadString(kRoot, key + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(reg.ReadString(kRoot, key + "\\ProgID", ""), "RoofPlanTest.Calc");
  EXPECT_EQ(reg.ReadString(kRoot, key, "Sockets"), "1");
  EXPECT_EQ(reg.ReadString(kRoot, key, "Web"), "1");
  EXPECT_EQ(reg.ReadString(kRoot, "RoofPlanTest.Calc\\CLSID", ""), "{2A8F4ACB-4854-4987-8405-217521FC5DAA}");
  // The ProgID is written with capitals and looked up without them, so the lookup must ignore
  // case.
  EXPECT_EQ(ClassOfProgId(reg, "roofplantest.calc"), kCalcClsid);
  // The local class has no transport values.
  EXPECT_EQ(InprocServerPath(reg, kLocalClsid), library);
  EXPECT_FALSE(ReadClassValue(reg, kLocalClsid, "Web"));
}

TEST_F(ComServerTest, CreatesThroughTheRegistryAndCallsByNameAndDispId) {
  ComPtr<IDispatch> calc;
  ASSERT_EQ(CoCreateInstance(kCalcClsid, nullptr, CLSCTX_INPROC_SERVER, IDispatch::Iid, calc.Receive()), S_OK);

  // Only the two inputs are passed; the sum comes back in a third slot that the call adds, at
  // index 2.
  CallResult byName = InvokeByName(*calc, "ADD", {Variant(2), Variant(40)});
  EXPECT_EQ(byName.args.at(2), Variant(42));

  // Through Invoke the caller supplies each slot, with an empty one last for the sum. The text "5"
  // has to be converted for 7 + 5 to give 12.
  std::vector<Variant> args{Variant(int64_t{7}), Variant("5"), Variant()};
  Variant result;
  ExcepInfo excep;
  ASSERT_EQ(calc->Invoke(301, InvokeKind::Method, args, result, excep), S_OK);
  EXPECT_EQ(args[2], Variant(12));

  CallResult swapped = InvokeByName(*calc, "swap", {Variant("links"), Variant(1.5)});
  EXPECT_EQ(swapped.args[0], Variant(1.5));
  EXPECT_EQ(swapped.args[1], Variant("links"));
}

TEST_F(ComServerTest, TypedInterfaceCallsCarryTheServersErrorText) {
  ComPtr<testserver::ITestCalc> calc = CreateComObject<testserver::ITestCalc>(kCalcClsid);
  int32_t sum = 0;
  ASSERT_EQ(calc->Add(20, 22, &sum), S_OK);
  EXPECT_EQ(sum, 42);

  // Clears what an earlier call may have left, so that the text found below can come only from
  // Fail.
  SetErrorInfo(std::nullopt);
  const HRESULT hr = calc->Fail("Dachhaken nicht gefunden");
  EXPECT_EQ(hr, E_UNEXPECTED);
  // Read through the object, as for a server in another process.
  try {
    CheckResult(hr, calc.Get());
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Code(), E_UNEXPECTED);
    EXPECT_STREQ(e.what(), "Dachhaken nicht gefunden");
  }

  try {
    // The code travels as a 64-bit integer with its sign kept: 0x80020005 is sent as -2147352571
    // and must come back as the same HRESULT.
    InvokeByName(*calc, "FailWithCode", {Variant(static_cast<int64_t>(DISP_E_TYPEMISMATCH)), Variant("Typ")});
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Code(), DISP_E_TYPEMISMATCH);
    EXPECT_STREQ(e.what(), "Typ");
  }
}

TEST_F(ComServerTest, LibraryCanUnloadOnlyWithoutLiveObjects) {
  ComPtr<IDispatch> calc = CreateComObject<IDispatch>(kCalcClsid);
  // RTLD_NOLOAD yields a handle only if the library is already in the process, so this proves the
  // creation loaded it. The handle counts as a further reference, which dlclose gives back at the
  // end.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr) << "CoCreateInstance loaded the library";
  // The export is looked up in the library because its module is separate from the test program's;
  // ThisServerModule() called here would not count calc.
  auto canUnload = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
  ASSERT_NE(canUnload, nullptr);
  EXPECT_EQ(canUnload(), S_FALSE);
  EXPECT_EQ(GetProperty(*calc, "LiveObjects"), Variant(1));
  calc.Reset();
  EXPECT_EQ(canUnload(), S_OK);
  dlclose(handle);
}

TEST_F(ComServerTest, UnregistrationRemovesEverything) {
  ASSERT_TRUE(comtest::RegisterTestServer(/*unregister=*/true));
  Registry reg = root.Registry();
  EXPECT_FALSE(reg.KeyExists(kRoot, ClassKeyPath(kCalcClsid)));
  EXPECT_FALSE(reg.KeyExists(kRoot, ClassKeyPath(kLocalClsid)));
  EXPECT_FALSE(reg.KeyExists(kRoot, "RoofPlanTest.Calc"));
  EXPECT_FALSE(reg.KeyExists(kRoot, "RoofPlanTest.Local"));

  ComPtr<IDispatch> calc;
  // Emptied first, so the description checked below must stem from the failed creation.
  SetErrorInfo(std::nullopt);
  EXPECT_EQ(CoCreateInstance(kCalcClsid, nullptr, CLSCTX_INPROC_SERVER, IDispatch::Iid, calc.Receive()),
            REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(calc);
  std::optional<ErrorInfo> info = GetErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->description, "Class not registered: {2A8F4ACB-4854-4987-8405-217521FC5DAA}");
}

TEST_F(ComServerTest, BrokenRegistrationsFailWithClearCodes) {
  Registry reg = root.Registry();
  const std::filesystem::path text = root.Root() / "not-a-library.so";
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything tries to load it.
  std::ofstream(text) << "hello";
  const CLSID missing = ParseGuid("{11111111-2222-3333-4444-555555555555}");
  const CLSID notLibrary = ParseGuid("{11111111-2222-3333-4444-666666666666}");
  const CLSID notServed = ParseGuid("{11111111-2222-3333-4444-777777777777}");
  // Three ways to fail, one stage later each time: no file at the path, a file the loader rejects,
  // and a real library that does not know the class.
  RegisterInprocServer(reg, {missing, "Test.Missing", "", root.Root() / "gone.so"});
  RegisterInprocServer(reg, {notLibrary, "Test.Text", "", text});
  RegisterInprocServer(reg, {notServed, "Test.Other", "", library});

  struct Case {
    CLSID clsid;
    HRESULT code;
    std::string textStart;
  };
  const Case cases[] = {
      {missing, CO_E_DLLNOTFOUND, "Server library not found: "},
      {notLibrary, CO_E_ERRORINDLL, "Cannot load server library "},
      {notServed, CLASS_E_CLASSNOTAVAILABLE, "Server library "},
  };
  for (const Case& c : cases) {
    try {
      CreateComObject<IDispatch>(c.clsid);
      FAIL();
    } catch (const ComError& e) {
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_TRUE(std::string(e.what()).starts_with(c.textStart)) << e.what();
    }
  }
  // An interface the class does not implement.
  ComPtr<IClassFactory> factory;
  // Creation gets as far as a class that is served; it is the request for a factory interface that
  // is turned down.
  EXPECT_EQ(CoCreateInstance(kLocalClsid, nullptr, CLSCTX_INPROC_SERVER, IClassFactory::Iid, factory.Receive()),
            E_NOINTERFACE);
}

TEST(Regsvr, ExitsNonZeroWithAClearMessage) {
  testsupport::HermeticRoot root;
  const std::filesystem::path text = root.Root() / "plain.txt";
  std::ofstream(text) << "not a library";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  // Exit code 2 stands for wrong usage, 1 for a library that cannot be used. RunProgram gives 127
  // when the tool itself cannot be started, which matches neither. The last library loads normally
  // but lacks the export.
  const Case cases[] = {
      {{}, 2, "usage: regsvr [-u] LIBRARY"},
      {{"-x", ROOFPLAN_TEST_SERVER_PATH}, 2, "usage:"},
      {{(root.Root() / "none.so").string()}, 1, "regsvr: no such library: "},
      {{text.string()}, 1, "regsvr: cannot load "},
      {{"/lib/x86_64-linux-gnu/libm.so.6"}, 1, "does not export DllRegisterServer"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv{ROOFPLAN_REGSVR_PATH};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string output;
    EXPECT_EQ(comtest::RunProgram(argv, &output), c.exitCode) << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
  }
}

TEST(Regsvr, ReportsAFailedRegistration) {
  testsupport::HermeticRoot root;
  // A registry folder that cannot be created: a file stands in its way.
  std::ofstream(root.Root() / "registry") << "in the way";
  std::string output;
  EXPECT_EQ(comtest::RunProgram({ROOFPLAN_REGSVR_PATH, ROOFPLAN_TEST_SERVER_PATH}, &output), 1);
  // The first text is composed inside the library by RegistrationFailed, the second by the tool,
  // which also prints the name of the code it received.
  EXPECT_NE(output.find("DllRegisterServer failed: "), std::string::npos) << output;
  EXPECT_NE(output.find("regsvr: DllRegisterServer in "), std::string::npos) << output;
  EXPECT_NE(output.find("SELFREG_E_CLASS"), std::string::npos) << output;
}

}  // namespace
}  // namespace platform::com
