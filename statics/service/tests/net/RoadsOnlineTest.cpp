// The Quarn and Vorn roads through httpsrvr on loopback: one request per line
// for the demo roof answers the same configuration as the library in-process.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/remote/WebConnection.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/ICalculation.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/tests/CalculationTestSupport.h"
#include "testing/net/HttpsrvrProcess.h"
#include "testing/statics/VornRequestSupport.h"

namespace statics {
namespace {

using platform::Variant;
using platform::remote::WebConnection;
namespace com = platform::com;

// Data and request are the same for the whole fixture, so the server can already start in SetUp,
// once the demo data is linked.
class RoadsOnline : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calctest::RunRegsvr(false));
    root.LinkDemoData();
    // Set once on the shared request, so the remote and the local call both calculate with it.
    SetUnterkonstruktion(request.Haus(), 2);
    server = std::make_unique<nettest::HttpsrvrProcess>(root.Root(), std::vector<std::string>{"--threads", "2"});
  }
  void TearDown() override {
    if (server) {
      EXPECT_EQ(0, server->Stop()) << server->Log();
    }
  }
  // Number of parts list rows of a configuration. A missing parts list or missing children count
  // as 0, so the test reports a failed expectation instead of following a null pointer.
  static int32_t Zeilen(TUniversalObject* k) {
    const TUniversalObject* stueckliste = GetStueckliste(k);
    return stueckliste && stueckliste->Children() ? stueckliste->Children()->Count() : 0;
  }

  // Outlives the server, because members are destroyed in reverse order of declaration.
  testsupport::HermeticRoot root;
  testing::VornRequest request;
  std::unique_ptr<nettest::HttpsrvrProcess> server;
};

TEST_F(RoadsOnline, OneRequestPerLineAnswersAsInProcess) {
  const WebConnection online(server->Url(), CLASS_Calculation);
  com::ComPtr<ICalculation> local = CoCalculation::Create();
  // The line is the fourth argument of both calls. Each pass loads fresh lists, and the streamed
  // line tells which pass failed.
  for (const int32_t line : {1, 2}) {
    const com::CallResult result = online.Call("calcAllPosibilities", {request.Variant(), 1, 0, line, 0, 0});
    ASSERT_EQ(7u, result.args.size());
    std::unique_ptr<TUniversalList> fern = LoadObjectList(result.args[6]);
    Variant value;
    ASSERT_EQ(com::S_OK, local->calcAllPosibilities(request.Variant(), 1, 0, line, 0, 0, &value));
    std::unique_ptr<TUniversalList> hier = LoadObjectList(value);
    // Both counts must be exactly 1 before At(0) is used on either list.
    ASSERT_EQ(1, fern->Count()) << line;
    ASSERT_EQ(1, hier->Count()) << line;
    TUniversalObject* a = hier->At(0);
    TUniversalObject* b = fern->At(0);
    // Together with the equality below this also proves that the local list has rows; equality
    // alone would accept 0 and 0.
    EXPECT_GT(Zeilen(b), 0) << line;
    EXPECT_EQ(Zeilen(a), Zeilen(b)) << line;
    EXPECT_GT(GetAuslastungBefestiger(b), 0.0) << line;
    // Exact comparison of the utilisation, with no tolerance for the transport.
    EXPECT_EQ(GetAuslastungBefestiger(a), GetAuslastungBefestiger(b)) << line;
    EXPECT_EQ(GetAuslastungDurchbiegungSchiene(a), GetAuslastungDurchbiegungSchiene(b)) << line;
    EXPECT_EQ(GetNachgewiesen(a), GetNachgewiesen(b)) << line;
  }
}

}  // namespace
}  // namespace statics
