// SiteLoadsDEU online: httpsrvr creates one object per call, so only getRanges,
// which takes every input and answers every range at once, is of use there.

#include <gtest/gtest.h>

#include <memory>

#include "objectstore/UniList.h"
#include "platform/remote/WebConnection.h"
#include "siteloads/tests/RoofFormExamples.h"
#include "siteloads/tests/SiteLoadsTestSupport.h"
#include "statics/model/LastenList.h"
#include "testing/net/HttpsrvrProcess.h"

namespace siteloads {
namespace {

using platform::Variant;
using platform::remote::WebConnection;
namespace com = platform::com;

class SiteLoadsOnline : public testing::SiteLoadsServerTest {
 protected:
  void SetUp() override {
    testing::SiteLoadsServerTest::SetUp();
    httpsrvr = std::make_unique<nettest::HttpsrvrProcess>(root.Root(), std::vector<std::string>{"--threads", "2"});
  }
  void TearDown() override { EXPECT_EQ(0, httpsrvr->Stop()) << httpsrvr->Log(); }
  WebConnection Online() const { return WebConnection(httpsrvr->Url(), CLASS_CoSiteLoadsDEU); }

  std::unique_ptr<nettest::HttpsrvrProcess> httpsrvr;
};

// The answers are those of the library in-process, whose worked examples
// are checked value by value in GetRangesTest.
TEST_F(SiteLoadsOnline, GetRangesAnswersEveryRoofFormAsInProcess) {
  const WebConnection online = Online();
  for (const testing::RoofFormExample& ex : testing::AllRoofFormExamples()) {
    SCOPED_TRACE(ex.what);
    const std::vector<Variant> arguments = testing::GetRangesArguments(ex.input);
    const com::CallResult answer = online.Call("getRanges", arguments);
    ASSERT_EQ(arguments.size() + 1, answer.args.size());
    const Variant& value = answer.args.back();
    statics::TUDachLasten list;
    ASSERT_EQ(kLoadOk, list.LoadFromVariant(value, ""));
    EXPECT_EQ(static_cast<int>(ex.ranges.size()), list.Count());
    EXPECT_EQ(value, com::InvokeByName(*server, "getRanges", arguments).args.back());
  }
}

// What one call writes is gone in the next: each call has an object of its own.
TEST_F(SiteLoadsOnline, ThePropertyRoadKeepsNothingBetweenCalls) {
  const WebConnection online = Online();
  online.Call("DachForm", {Variant(testing::AllRoofFormExamples().front().input.DachForm)},
              com::InvokeKind::PropertyPut);
  try {
    online.Call("RangeCount", {}, com::InvokeKind::PropertyGet);
    ADD_FAILURE() << "RangeCount answered";
  } catch (const platform::remote::RemoteCallError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("zuerst CalcRanges aufrufen")) << e.what();
  }
}

}  // namespace
}  // namespace siteloads
