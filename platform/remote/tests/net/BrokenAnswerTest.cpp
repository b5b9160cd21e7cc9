// Calls whose connection breaks before the whole answer came, as when the
// server process dies mid-call: a call without the write token changes
// nothing and is sent again; a call with the token is sent once, because the
// server may have applied it before the answer was lost.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/remote/CallEnvelope.h"
#include "platform/remote/WebConnection.h"
#include "platform/remote/tests/ScriptedEndpoint.h"

namespace platform::remote {
namespace {

using remotetest::ScriptedEndpoint;
using remotetest::Step;

const com::CLSID kServer = com::ParseGuid("{5A0C2E61-7F3B-4D8E-9B21-3C6D7E8F9A10}");

std::string AnswerOf(int64_t value) {
  CallAnswer answer;
  answer.result = Variant(value);
  return WriteAnswer(answer);
}

WebConnection Client(const ScriptedEndpoint& endpoint, const std::string& writeToken = {}) {
  WebConnectionOptions options;
  options.callTimeout = std::chrono::seconds(10);
  options.writeToken = writeToken;
  return WebConnection(endpoint.Url(), kServer, options);
}

struct Break {
  Step step;
  const char* name;
};

const Break kBreaks[] = {
    {Step::CutAfterHead, "answer cut after its head"},
    {Step::CutInBody, "answer cut within its body"},
    {Step::Close, "connection closed without an answer"},
    {Step::Reset, "connection reset without an answer"},
};

TEST(BrokenAnswer, AReadingCallIsSentAgainAndAnswered) {
  for (const Break& broken : kBreaks) {
    SCOPED_TRACE(broken.name);
    ScriptedEndpoint endpoint({broken.step, Step::Answer}, AnswerOf(4711));
    EXPECT_EQ(4711, Client(endpoint).Call("calcWlDEU", {1, 10001}).result.AsInteger());
    EXPECT_EQ(2, endpoint.Calls());
  }
}

TEST(BrokenAnswer, AWritingCallIsSentOnceAndReportedAsFailed) {
  for (const Break& broken : kBreaks) {
    SCOPED_TRACE(broken.name);
    ScriptedEndpoint endpoint({broken.step, Step::Answer}, AnswerOf(1));
    EXPECT_THROW(Client(endpoint, "Schreib-31c9").Call("setNuts", {Variant()}), RemoteTransportError);
    EXPECT_EQ(1, endpoint.Calls());
  }
}

TEST(BrokenAnswer, AReadingCallGivesUpAfterItsRepeats) {
  ScriptedEndpoint endpoint({Step::CutAfterHead}, AnswerOf(4711));
  try {
    Client(endpoint).Call("calcWlDEU", {1, 10001});
    ADD_FAILURE() << "a cut answer was taken";
  } catch (const RemoteTransportError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("calcWlDEU")) << e.what();
  }
  EXPECT_EQ(1 + kReadingCallRepeats, endpoint.Calls());
}

}  // namespace
}  // namespace platform::remote
