// The dispatcher of the online endpoint, in-process, with the test server library.

#include "platform/remote/CallDispatcher.h"

#include <gtest/gtest.h>

#include "platform/com/tests/testserver/TestCalc.h"
#include "platform/remote/CallEnvelope.h"
#include "testing/com/ComTestSupport.h"

namespace platform::remote {
namespace {

using testserver::kCalcClsid;

// Gives each test one dispatcher without a write token and one with it. The members are built
// before SetUp registers the test server, so the dispatchers have to find classes registered after
// their construction. root is declared first and so outlives both.
class CallDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(comtest::RegisterTestServer()); }

  // Sends real envelope bytes through Handle, so the tests cover reading the request too. The kind
  // is always Method; property calls build their request themselves.
  DispatchReply Call(const CallDispatcher& dispatcher, com::CLSID clsid, std::string member,
                     std::vector<Variant> args = {}, std::string_view authorization = {}) {
    return dispatcher.Handle(WriteRequest({clsid, std::move(member), com::InvokeKind::Method, std::move(args)}),
                             authorization);
  }
  // Fits only replies that carry an envelope, which includes refusals with status 403. ReadAnswer
  // throws on the plain text of a 400.
  CallAnswer AnswerOf(const DispatchReply& reply) {
    EXPECT_EQ(reply.contentType, kEnvelopeContentType);
    return ReadAnswer(JoinPieces(reply.body));
  }

  testsupport::HermeticRoot root;
  CallDispatcher readOnly{com::ClassRegistry::ForThisProcess(), ""};
  CallDispatcher writable{com::ClassRegistry::ForThisProcess(), "s3cr3t-token"};
};

TEST_F(CallDispatcherTest, RunsAMemberAndSendsBackResultAndOutArguments) {
  DispatchReply reply = Call(readOnly, kCalcClsid, "add", {Variant(40), Variant(2)});
  EXPECT_EQ(reply.httpStatus, 200);
  EXPECT_EQ(reply.clsid, "{2A8F4ACB-4854-4987-8405-217521FC5DAA}");
  EXPECT_EQ(reply.member, "add");
  const CallAnswer answer = AnswerOf(reply);
  ASSERT_TRUE(answer.Succeeded());
  ASSERT_EQ(answer.outArgs.size(), 1u);
  // Positions count from 0: the call sent two arguments, and the sum 40 + 2 comes back in the
  // third, which the caller left out.
  EXPECT_EQ(answer.outArgs[0].first, 2u);
  EXPECT_EQ(answer.outArgs[0].second, Variant(42));

  // Every call has an object of its own: the counter starts afresh.
  readOnly.Handle(WriteRequest({kCalcClsid, "Counter", com::InvokeKind::PropertyPut, {Variant(9)}}), "");
  const CallAnswer counter =
      AnswerOf(readOnly.Handle(WriteRequest({kCalcClsid, "Counter", com::InvokeKind::PropertyGet, {}}), ""));
  // An object kept from the put would still show the 9.
  EXPECT_EQ(counter.result, Variant(1));
}

// A call that was read but failed still gets HTTP 200; the failure is in the envelope, and
// reply.code repeats it for the log. The cases cover an unregistered class, one not offered
// online, an unknown member, an error raised by the member, an argument that does not convert and
// a wrong argument count. Messages number arguments from 1, unlike outArgs.
TEST_F(CallDispatcherTest, FailuresTravelAsCodeAndText) {
  struct Case {
    com::CLSID clsid;
    std::string member;
    std::vector<Variant> args;
    com::HRESULT code;
    std::string message;
  };
  const com::CLSID unknown = com::ParseGuid("{00000000-0000-0000-0000-00000000ABCD}");
  const Case cases[] = {
      {unknown, "Echo", {}, com::REGDB_E_CLASSNOTREG, "Class not registered: {00000000-0000-0000-0000-00000000ABCD}"},
      {testserver::kLocalClsid, "Ping", {}, com::CLASS_E_CLASSNOTAVAILABLE,
       "Class {33C63560-BA54-4287-9A93-76E7AA39BF32} is not available online"},
      {kCalcClsid, "NoSuchMember", {}, com::DISP_E_UNKNOWNNAME, "Unknown name: NoSuchMember"},
      {kCalcClsid, "Fail", {Variant("Dachhaken nicht gefunden")}, com::E_UNEXPECTED, "Dachhaken nicht gefunden"},
      {kCalcClsid, "Add", {Variant("zwei"), Variant(2)}, com::DISP_E_TYPEMISMATCH,
       "Type mismatch: argument 1 (A) of Add cannot become Integer"},
      {kCalcClsid, "Echo", {}, com::DISP_E_BADPARAMCOUNT, "Echo takes 1 arguments, not 0"},
  };
  for (const Case& c : cases) {
    const DispatchReply reply = Call(readOnly, c.clsid, c.member, c.args);
    EXPECT_EQ(reply.httpStatus, 200);
    EXPECT_EQ(reply.code, c.code);
    const CallAnswer answer = AnswerOf(reply);
    EXPECT_EQ(answer.code, c.code) << c.member;
    EXPECT_EQ(answer.message, c.message);
  }
}

TEST_F(CallDispatcherTest, AMalformedBodyGetsAClearError) {
  // The bodies fail at different points: no bytes for the signature, a wrong signature, and a
  // valid 8-byte header with no GUID after it. The last needs its explicit length, because the
  // view would otherwise stop at the first zero byte, after 5.
  for (std::string_view body : {std::string_view(""), std::string_view("GET / HTTP/1.1"),
                                std::string_view("RPCQ\x01\x00\x00\x00", 8)}) {
    const DispatchReply reply = readOnly.Handle(body, "");
    EXPECT_EQ(reply.httpStatus, 400);
    const std::string text = JoinPieces(reply.body);
    EXPECT_TRUE(text.starts_with("Malformed call: ")) << text;
    // No request could be read, so the member keeps its default.
    EXPECT_EQ(reply.member, "-");
  }
}

// The refused headers include a token one character short, one a character too long, and the right
// token without its "Bearer " prefix. A refusal still carries an envelope, so the client gets a
// code and a message and not just the status.
TEST_F(CallDispatcherTest, CallsThatChangeDataNeedTheWriteToken) {
  struct Case {
    const CallDispatcher* dispatcher;
    std::string authorization;
    int status;
  };
  const Case cases[] = {
      {&readOnly, "", 403},
      {&readOnly, "Bearer ", 403},  // no token configured: nothing opens the door
      {&writable, "", 403},
      {&writable, "Bearer s3cr3t-toke", 403},
      {&writable, "Bearer s3cr3t-token2", 403},
      {&writable, "s3cr3t-token", 403},
      {&writable, "Bearer s3cr3t-token", 200},
  };
  for (const Case& c : cases) {
    const DispatchReply reply = Call(*c.dispatcher, kCalcClsid, "Store", {Variant(1)}, c.authorization);
    EXPECT_EQ(reply.httpStatus, c.status) << c.authorization;
    const CallAnswer answer = AnswerOf(reply);
    if (c.status == 200) {
      EXPECT_EQ(answer.result, Variant("stored"));
    } else {
      EXPECT_EQ(answer.code, com::E_ACCESSDENIED);
      EXPECT_EQ(answer.message, "Store changes data and needs write access to this endpoint");
    }
  }
  // Reading calls need no token.
  EXPECT_EQ(Call(writable, kCalcClsid, "Echo", {Variant(1)}).httpStatus, 200);
}

// The four-byte "abc\0" guards against treating a position past the end as zero, which would make
// it equal to "abc". Two empty strings are equal here, so refusing an unset token is left to the
// dispatcher, as the bare "Bearer " case above checks.
TEST(ConstantTimeEquals, ComparesWholeTokens) {
  EXPECT_TRUE(ConstantTimeEquals("abc", "abc"));
  EXPECT_FALSE(ConstantTimeEquals("abc", "abd"));
  EXPECT_FALSE(ConstantTimeEquals("abc", "ab"));
  EXPECT_FALSE(ConstantTimeEquals("abc", "abcd"));
  EXPECT_FALSE(ConstantTimeEquals("abc", std::string_view("abc\0", 4)));
  EXPECT_FALSE(ConstantTimeEquals("abc", ""));
  EXPECT_TRUE(ConstantTimeEquals("", ""));
}

}  // namespace
}  // namespace platform::remote
