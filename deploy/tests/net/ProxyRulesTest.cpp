// The proxy rules of deploy/nginx/httpsrvr-proxy.conf with nginx in front of
// httpsrvr on loopback: which calls go to another process when the first one
// fails before answering, and slow clients that never reach a worker.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "deploy/tests/net/DeployTestSupport.h"
#include "deploy/tests/net/NginxProcess.h"
#include "platform/remote/CallEnvelope.h"
#include "platform/remote/WebConnection.h"
#include "platform/remote/tests/ScriptedEndpoint.h"
#include "productstore/IDBConn.h"
#include "statics/service/ICalculation.h"
#include "testing/net/HttpsrvrProcess.h"
#include "testing/productstore/ProductTableSamples.h"

namespace deploytest {
namespace {

using platform::remote::RemoteTransportError;
using platform::remote::WebConnection;
using platform::remote::WebConnectionOptions;

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

std::string Upstream(int port, const std::string& parameters = "") {
  return "server 127.0.0.1:" + std::to_string(port) + (parameters.empty() ? "" : " " + parameters) + ";";
}

class ProxyRules : public ::testing::Test {
 protected:
  RegisteredRoot root{{ROOFPLAN_STATICSENGINE_PATH}};
};

TEST_F(ProxyRules, OnlyAReadingCallGoesToAnotherProcessWhenTheFirstDroppedIt) {
  nettest::HttpsrvrProcess httpsrvr(root.Path(), {"--threads", "2"});
  DroppingUpstream dropping;
  // Every call reaches the dropping process first; httpsrvr stands behind it.
  NginxProcess nginx({Upstream(dropping.Port(), "max_fails=0"), Upstream(httpsrvr.Port(), "backup")});

  const WebConnection reader(nginx.Url(), statics::CLASS_Calculation);
  EXPECT_EQ(0.65, reader.Call("calcWlDEU", {1, 10001}).args[2].AsDouble()) << nginx.ErrorLog();
  EXPECT_EQ(1, dropping.Calls());
  EXPECT_EQ(1u, Occurrences(httpsrvr.Log(), "member=calcWlDEU"));

  // A call with the write token may have been applied by the process that
  // dropped it: it goes nowhere else, and its client learns that it failed.
  WebConnectionOptions options;
  options.writeToken = "Schreib-7d1e";
  const WebConnection writer(nginx.Url(), productstore::CLASS_DBConn, options);
  const productstore::TableDef& nuts = *productstore::FindProductTable("Nuts");
  try {
    writer.Call(nuts.setName, {producttest::VariantOf(*producttest::SampleList(nuts, 2))});
    ADD_FAILURE() << "the write was answered";
  } catch (const RemoteTransportError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("HTTP 502")) << e.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the write went on to httpsrvr: " << e.what();
  }
  EXPECT_EQ(2, dropping.Calls());
  EXPECT_EQ(std::string::npos, httpsrvr.Log().find(nuts.setName)) << httpsrvr.Log();
}

TEST_F(ProxyRules, AWriteThatCouldNotBeSentGoesToTheNextProcess) {
  nettest::HttpsrvrProcess httpsrvr(root.Path(), {"--threads", "2"});
  // Nothing listens on the first address: the call never left nginx.
  const RefusingPort refusing;
  NginxProcess nginx({Upstream(refusing.Port(), "max_fails=0"), Upstream(httpsrvr.Port(), "backup")});
  WebConnectionOptions options;
  options.writeToken = "Schreib-7d1e";
  const WebConnection writer(nginx.Url(), productstore::CLASS_DBConn, options);
  // httpsrvr answers (ProductStore is not registered there): the call reached it once.
  EXPECT_THROW(writer.Call("setNuts", {platform::Variant()}), platform::remote::RemoteCallError);
  EXPECT_EQ(1u, Occurrences(httpsrvr.Log(), "httpsrvr call")) << httpsrvr.Log();
}

// A process that dies after the head of its answer left but before its body:
// nginx has begun to pass the answer on and cannot send the call elsewhere,
// so its client sees the answer cut. The client sends a reading call again
// and never a writing one.
TEST_F(ProxyRules, AnAnswerCutAfterItsHeadIsRepeatedByTheClientOnlyForAReadingCall) {
  platform::remote::CallAnswer answer;
  answer.result = platform::Variant(4711);
  const std::string answerBytes = platform::remote::WriteAnswer(answer);
  using remotetest::Step;
  {
    remotetest::ScriptedEndpoint cutting({Step::CutAfterHead, Step::Answer}, answerBytes);
    NginxProcess nginx({Upstream(cutting.Port())});
    const WebConnection reader(nginx.Url(), statics::CLASS_Calculation);
    EXPECT_EQ(4711, reader.Call("calcWlDEU", {1, 10001}).result.AsInteger()) << nginx.ErrorLog();
    EXPECT_EQ(2, cutting.Calls());
    EXPECT_NE(std::string::npos, nginx.ErrorLog().find("upstream prematurely closed")) << nginx.ErrorLog();
  }
  {
    remotetest::ScriptedEndpoint cutting({Step::CutAfterHead, Step::Answer}, answerBytes);
    NginxProcess nginx({Upstream(cutting.Port())});
    WebConnectionOptions options;
    options.writeToken = "Schreib-7d1e";
    const WebConnection writer(nginx.Url(), productstore::CLASS_DBConn, options);
    try {
      writer.Call("setNuts", {platform::Variant()});
      ADD_FAILURE() << "a cut answer was taken";
    } catch (const RemoteTransportError& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find("transfer closed with " +
                                                               std::to_string(answerBytes.size()) + " bytes remaining"))
          << e.what();
    }
    EXPECT_EQ(1, cutting.Calls());
  }
}

TEST_F(ProxyRules, ClientsThatSendTheirBodiesSlowlyHoldNoWorker) {
  nettest::HttpsrvrProcess httpsrvr(root.Path(), {"--threads", "2", "--timeout", "120"});
  NginxProcess nginx({Upstream(httpsrvr.Port())});

  // More clients than httpsrvr has workers send their headers and a little of
  // the body they announce, then nothing.
  std::vector<int> slow;
  const std::string start =
      "POST /Scripts/httpsrvr.dll HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
      "Content-Length: 100000\r\n\r\n0123456789";
  for (int i = 0; i < 6; ++i) {
    const int fd = ConnectLoopback(nginx.Port());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(static_cast<ssize_t>(start.size()), send(fd, start.data(), start.size(), MSG_NOSIGNAL));
    slow.push_back(fd);
  }

  // A call meanwhile is answered before nginx drops those clients (after its
  // body timeout of 20 s) and long before httpsrvr's own timeout would free a
  // worker that waited for one of their bodies.
  WebConnectionOptions options;
  options.callTimeout = std::chrono::seconds(10);
  const WebConnection reader(nginx.Url(), statics::CLASS_Calculation, options);
  EXPECT_EQ(0.65, reader.Call("calcWlDEU", {1, 10001}).args[2].AsDouble()) << nginx.ErrorLog();
  for (const int fd : slow) close(fd);
  EXPECT_EQ(1u, Occurrences(httpsrvr.Log(), "httpsrvr call")) << httpsrvr.Log();
}

}  // namespace
}  // namespace deploytest
