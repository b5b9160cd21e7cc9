// The calculation server online: httpsrvr on loopback serves the registered
// StaticsEngine library; the answers match those of the library in-process.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "platform/com/ClassRegistry.h"
#include "platform/remote/WebConnection.h"
#include "statics/service/ICalculation.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/tests/CalculationTestSupport.h"
#include "testing/net/HttpsrvrProcess.h"

namespace statics {
namespace {

using platform::Variant;
using platform::remote::RemoteCallError;
using platform::remote::WebConnection;
namespace com = platform::com;

class CalculationOnline : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calctest::RunRegsvr(false));
    server = std::make_unique<nettest::HttpsrvrProcess>(root.Root(), std::vector<std::string>{"--threads", "4"});
  }
  void TearDown() override {
    if (server) {
      EXPECT_EQ(0, server->Stop()) << server->Log();
    }
  }
  WebConnection Connection() const { return WebConnection(server->Url(), CLASS_Calculation); }

  testsupport::HermeticRoot root;
  std::unique_ptr<nettest::HttpsrvrProcess> server;
};

TEST_F(CalculationOnline, SameAnswersAsInProcess) {
  const WebConnection online = Connection();
  com::ComPtr<ICalculation> local = CoCalculation::Create();

  const com::CallResult snow = online.Call("calcSlDEU", {3, 3, 500, 45.0});
  ASSERT_EQ(5u, snow.args.size());
  double expected = 0.0;
  ASSERT_EQ(com::S_OK, local->calcSlDEU(3, 3, 500, 45.0, &expected));
  EXPECT_EQ(expected, snow.args[4].AsDouble());
  EXPECT_NEAR(0.45380977144715806, snow.args[4].AsDouble(), 1e-12);

  EXPECT_EQ(-1.0, online.Call("calcWlDEU", {1, 25001}).args[2].AsDouble());
  EXPECT_EQ(0.65, online.Call("calcWlDEU", {1, 10001}).args[2].AsDouble());

  // No road for product line 3: success and an empty answer.
  const com::CallResult none = online.Call("calcAllPosibilities", {calctest::RequestVariant(), 0, 0, 3, 0, 0});
  ASSERT_EQ(7u, none.args.size());
  EXPECT_TRUE(none.args[6].IsEmpty());

  // Configurations of another line come back as they went.
  const com::CallResult single = online.Call(
      "CalcSingleConfiguration", {calctest::RequestVariant(), calctest::ConfigurationsVariant(2), 1, 0, 0, 0});
  Variant inProcess;
  ASSERT_EQ(com::S_OK, local->CalcSingleConfiguration(calctest::RequestVariant(), calctest::ConfigurationsVariant(2),
                                                      1, 0, 0, 0, &inProcess));
  EXPECT_EQ(inProcess, single.args[6]);
  EXPECT_EQ(2, LoadObjectList(single.args[6])->Count());
}

TEST_F(CalculationOnline, FailuresReachTheClientWithTheirText) {
  const WebConnection online = Connection();
  try {
    online.Call("createAllPendixPosibilities", {calctest::MalformedVariant(), 0, 0, 0, 0, 0});
    FAIL() << "no error";
  } catch (const RemoteCallError& e) {
    EXPECT_NE(std::string(e.what()).find("UniversalListe"), std::string::npos) << e.what();
  }
  for (const int line : {1, 2}) {
    try {
      online.Call("calcAllPosibilities", {calctest::MalformedVariant(), 1, 0, line, 0, 0});
      FAIL() << "no error";
    } catch (const RemoteCallError& e) {
      EXPECT_NE(std::string(e.what()).find("UniversalListe"), std::string::npos) << e.what();
    }
  }
  // A product listing for a position without sheets is an empty document, not a failure.
  EXPECT_NE(online.Call("getQBleche", {7}).args[1].AsString().find("<Products/>"), std::string::npos);
}

TEST_F(CalculationOnline, TwoClientsAtOnce) {
  std::atomic<int> wrong{0};
  auto client = [&](int zone) {
    const WebConnection online = Connection();
    for (int i = 0; i < 20; ++i) {
      const double q = online.Call("calcWlDEU", {zone, 9000}).args[2].AsDouble();
      if (q != (zone == 1 ? 0.50 : 1.40)) ++wrong;
      const com::CallResult single = online.Call(
          "CalcSingleConfiguration", {calctest::RequestVariant(), calctest::ConfigurationsVariant(zone), 1, 0, 0, 0});
      if (LoadObjectList(single.args[6])->Count() != zone) ++wrong;
    }
  };
  std::thread a(client, 1);
  std::thread b(client, 8);
  a.join();
  b.join();
  EXPECT_EQ(0, wrong.load());
}

}  // namespace
}  // namespace statics
