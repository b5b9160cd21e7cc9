// httpsrvr on loopback, called through the online client, with the test server library.

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <httplib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/tests/testserver/TestCalc.h"
#include "platform/remote/CallEnvelope.h"
#include "platform/remote/WebConnection.h"
#include "testing/com/ComTestSupport.h"
#include "testing/net/HttpsrvrProcess.h"

namespace {

using platform::ByteArray;
using platform::Variant;
using platform::VariantArray;
using platform::remote::RemoteCallError;
using platform::remote::RemoteTransportError;
using platform::remote::WebConnection;
using platform::remote::WebConnectionOptions;
namespace com = platform::com;

// Reaches the server through its environment and a client through WebConnectionOptions; the log
// test also searches for it.
constexpr const char* kToken = "Tk-9f2c1e7a5b";

// Gives each test a server process of its own, reached through Calc for calls by way of the client
// and through Post for requests the client would not send. Tests that need other limits start a
// second server beside it.
class HttpsrvrTest : public ::testing::Test {
 protected:
  // The body limit of 65536 bytes is small enough to exceed with a 70000 byte argument, and four
  // threads let a test fill the call slots with four calls.
  void SetUp() override {
    ASSERT_TRUE(comtest::RegisterTestServer());
    server = std::make_unique<nettest::HttpsrvrProcess>(
        root.Root(), std::vector<std::string>{"--max-body", "65536", "--threads", "4"},
        std::vector<std::string>{std::string("ROOFPLAN_HTTPSRVR_WRITE_TOKEN=") + kToken});
  }
  // A test that stops the server itself resets the pointer afterwards, so the server is not
  // stopped a second time here. For the others a clean exit with code 0 is part of the test.
  void TearDown() override {
    if (server) {
      EXPECT_EQ(server->Stop(), 0) << server->Log();
    }
  }

  // Without options the connection is given no write token, so calls that change data are refused.
  WebConnection Calc(WebConnectionOptions options = {}) const {
    return WebConnection(server->Url(), testserver::kCalcClsid, std::move(options));
  }

  // A raw POST: the status and the body.
  std::pair<long, std::string> Post(const std::string& path, const std::string& body) const {
    // A transfer that fails, for example by running into the 10 s timeout, leaves the status at 0,
    // which no HTTP answer has.
    CURL* h = curl_easy_init();
    std::string answer;
    const std::string url = "http://127.0.0.1:" + std::to_string(server->Port()) + path;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // curl does not copy these bytes, so body must live until the transfer is over. The size is
    // set separately because curl would otherwise measure the text up to its first zero byte.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 10L);
    // The plus sign turns the lambda into a plain function pointer, which a variadic function such
    // as curl_easy_setopt needs. Returning fewer bytes than were handed over would make curl abort
    // the transfer.
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
      static_cast<std::string*>(u)->append(d, s * n);
      return s * n;
    });
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
    long status = 0;
    if (curl_easy_perform(h) == CURLE_OK) {
      curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    }
    curl_easy_cleanup(h);
    return {status, answer};
  }

  // Declared before the server, so it is destroyed after it and the root folder outlives the
  // process that was started with it.
  testsupport::HermeticRoot root;
  std::unique_ptr<nettest::HttpsrvrProcess> server;
};

// Sends values through Echo and expects them back equal, which checks the writing and the reading
// of both sides at once. The list includes empty, null and nested values, a number beyond 32 bits
// and text outside ASCII.
TEST_F(HttpsrvrTest, EveryVariantTypeTravelsBothWays) {
  // One flat array of 1000 elements, number and text in turn for 500 rows.
  VariantArray textTable;
  for (int id = 0; id < 500; ++id) {
    textTable.push_back(Variant(std::to_string(101000 + id)));
    textTable.push_back(Variant("Text " + std::to_string(id) + " für l'Aile; \"ok\""));
  }
  const Variant values[] = {
      Variant(),
      Variant::Null(),
      Variant(int64_t{-1} << 62),
      Variant(-2.5e-300),
      Variant(platform::CurrencyValue{-123456789}),
      Variant(platform::DateValue{45291.5}),
      Variant(true),
      Variant("Schneelast ≥ 0,85 kN/m²"),
      Variant(ByteArray(40000, 0xA5)),
      Variant(std::move(textTable)),
      Variant(VariantArray{Variant(VariantArray{Variant(ByteArray{}), Variant::Null()}), Variant(false)}),
  };
  const WebConnection calc = Calc();
  for (const Variant& v : values) {
    EXPECT_EQ(calc.Call("Echo", {v}).result, v);
  }
  // NaN is unequal to itself, so it cannot go through the comparison above. The lower-case "echo"
  // also expects member names to be found whatever their case.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(calc.Call("echo", {Variant(nan)}).result.AsDouble()));
}

TEST_F(HttpsrvrTest, OutArgumentsComeBack) {
  const WebConnection calc = Calc();
  com::CallResult sum = calc.Call("Add", {Variant(40), Variant(2)});
  // Two arguments go in and three come back; the sum is in the third, which the caller did not
  // pass.
  ASSERT_EQ(sum.args.size(), 3u);
  EXPECT_EQ(sum.args[2], Variant(42));
  com::CallResult swapped = calc.Call("SWAP", {Variant("a"), Variant(ByteArray{1})});
  EXPECT_EQ(swapped.args[0], Variant(ByteArray{1}));
  EXPECT_EQ(swapped.args[1], Variant("a"));
  // Properties by name; every call has a fresh object.
  calc.Call("Counter", {Variant(5)}, com::InvokeKind::PropertyPut);
  // The value is 1 and not the 5 just put, because the put went to an object that this call does
  // not see.
  EXPECT_EQ(calc.Call("Counter", {}, com::InvokeKind::PropertyGet).result, Variant(1));
}

// Long texts of an answer are written onto the connection piece by piece:
// the bytes, their length and the headers are those of the answer as one
// buffer, and the client reads the values back whole.
TEST_F(HttpsrvrTest, LongTextAnswersArriveByteForByte) {
  // The fixture's server would refuse this body of about 4 MiB with its 64 KiB limit; this one
  // runs with the default of 64 MiB.
  nettest::HttpsrvrProcess srv(root.Root(), {"--threads", "2"});
  std::string first(size_t{3} << 20, 'a');
  // Puts a changing letter at each 997th position, so that a piece lost, repeated or moved shows
  // up in the comparison: position 0 gets b, position 997 gets j (997 % 23 is 8).
  for (size_t i = 0; i < first.size(); i += 997) first[i] = static_cast<char>('b' + i % 23);
  const std::string second = "<Ergebnisliste>" + std::string(size_t{1} << 20, 'z') + "</Ergebnisliste>";
  const platform::remote::CallRequest call{
      testserver::kCalcClsid, "SWAP", com::InvokeKind::Method, {Variant(first), Variant(second)}};
  platform::remote::CallAnswer expected;
  // SWAP exchanges its arguments, so index 0 carries the second text. WriteAnswer then gives the
  // whole answer as one buffer, the measure for what arrives over the connection.
  expected.outArgs = {{0, Variant(second)}, {1, Variant(first)}};
  const std::string expectedBytes = platform::remote::WriteAnswer(expected);

  CURL* h = curl_easy_init();
  const std::string body = platform::remote::WriteRequest(call);
  std::string answer;
  std::string headers;
  // Serves for the body and the headers alike; the user pointer decides which string grows.
  const auto collect = +[](char* d, size_t s, size_t n, void* u) {
    static_cast<std::string*>(u)->append(d, s * n);
    return s * n;
  };
  curl_easy_setopt(h, CURLOPT_URL, srv.Url().c_str());
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, collect);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &headers);
  ASSERT_EQ(curl_easy_perform(h), CURLE_OK);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(h);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(answer.size(), expectedBytes.size());
  // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of text; the size check
  // above gives the first hint.
  EXPECT_TRUE(answer == expectedBytes);
  EXPECT_NE(headers.find("Content-Length: " + std::to_string(expectedBytes.size()) + "\r\n"), std::string::npos)
      << headers;
  const std::string type = std::string("Content-Type: ") + platform::remote::kEnvelopeContentType + "\r\n";
  EXPECT_NE(headers.find(type), std::string::npos) << headers;
  // The first and the last match are the same place exactly when the header appears once.
  EXPECT_EQ(headers.find(type), headers.rfind(type)) << "one content type: " << headers;

  // The same call again through the client, which has to read the long texts back into values.
  const com::CallResult back = WebConnection(srv.Url(), testserver::kCalcClsid).Call("SWAP", call.args);
  EXPECT_TRUE(back.args[0] == Variant(second));
  EXPECT_TRUE(back.args[1] == Variant(first));
  EXPECT_EQ(srv.Stop(), 0) << srv.Log();
}

// A call that fails on the server must reach the caller as a RemoteCallError with the server's
// code and text. The cases go from a class that is not registered, over one not offered online and
// a member that does not exist, to errors raised by the called object itself.
TEST_F(HttpsrvrTest, FailuresArriveWithTheServersMessage) {
  struct Case {
    com::CLSID clsid;
    std::string member;
    std::vector<Variant> args;
    com::HRESULT code;
    std::string message;
  };
  const Case cases[] = {
      {com::ParseGuid("{00000000-0000-0000-0000-00000000ABCD}"), "getRails", {}, com::REGDB_E_CLASSNOTREG,
       "Class not registered: {00000000-0000-0000-0000-00000000ABCD}"},
      {testserver::kLocalClsid, "Ping", {}, com::CLASS_E_CLASSNOTAVAILABLE,
       "Class {33C63560-BA54-4287-9A93-76E7AA39BF32} is not available online"},
      {testserver::kCalcClsid, "getGummi", {}, com::DISP_E_UNKNOWNNAME, "Unknown name: getGummi"},
      {testserver::kCalcClsid, "Fail", {Variant("Die Tabelle Rail fehlt")}, com::E_UNEXPECTED,
       "Die Tabelle Rail fehlt"},
      {testserver::kCalcClsid, "FailWithCode", {Variant(static_cast<int64_t>(com::E_FAIL)), Variant("kaputt")},
       com::E_FAIL, "kaputt"},
  };
  for (const Case& c : cases) {
    try {
      WebConnection(server->Url(), c.clsid).Call(c.member, c.args);
      // Reached when the call went through without an error. An exception of another type leaves
      // the loop and fails the test.
      ADD_FAILURE() << c.member;
    } catch (const RemoteCallError& e) {
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// These refusals concern the request itself and not the called object, so the client reports the
// first one as a RemoteTransportError with the HTTP status.
TEST_F(HttpsrvrTest, OversizedAndMalformedBodiesAreRefused) {
  try {
    // 70000 bytes of argument alone exceed the limit of 65536, whatever the envelope adds.
    Calc().Call("Echo", {Variant(ByteArray(70000, 1))});
    FAIL();
  } catch (const RemoteTransportError& e) {
    EXPECT_NE(std::string(e.what()).find("HTTP 413"), std::string::npos) << e.what();
  }
  auto [status, body] = Post("/Scripts/httpsrvr.dll", "RPCQ garbage");
  EXPECT_EQ(status, 400);
  // The version named is what the two bytes after RPCQ give, low byte first: a space (0x20) and g
  // (0x67) make 0x6720, which is 26400.
  EXPECT_EQ(body, "Malformed call: unsupported envelope version 26400\n");
  EXPECT_EQ(Post("/Scripts/other.dll", "x").first, 404);
  // The server still serves after refusing.
  EXPECT_EQ(Calc().Call("Echo", {Variant(1)}).result, Variant(1));
}

TEST_F(HttpsrvrTest, CallsThatChangeDataNeedTheToken) {
  // No token, the right one without its last character, and a different one. The second case would
  // pass if the server compared just the beginning.
  for (const char* token : {"", "Tk-9f2c1e7a5", "wrong"}) {
    WebConnectionOptions options;
    options.writeToken = token;
    try {
      Calc(options).Call("Store", {Variant(1)});
      ADD_FAILURE() << token;
    } catch (const RemoteCallError& e) {
      // The refusal is an ordinary call failure with a code and a text, not an HTTP error.
      EXPECT_EQ(e.Code(), com::E_ACCESSDENIED);
      EXPECT_STREQ(e.what(), "Store changes data and needs write access to this endpoint");
    }
  }
  WebConnectionOptions options;
  options.writeToken = kToken;
  EXPECT_EQ(Calc(options).Call("Store", {Variant(1)}).result, Variant("stored"));
}

TEST_F(HttpsrvrTest, ServesCallsAtTheSameTime) {
  // While one call sleeps in its object, another call sees two live objects.
  std::atomic<bool> sleeping{true};
  // Holds one object alive for 3 s; the flag tells the loop below when there is nothing left to
  // observe.
  std::thread slow([&] {
    Calc().Call("Sleep", {Variant(3000)});
    sleeping = false;
  });
  bool sawTwo = false;
  for (int i = 0; i < 200 && sleeping && !sawTwo; ++i) {
    // The count includes the object made for this very call, so 2 means that the sleeping call's
    // object exists at the same time.
    sawTwo = Calc().Call("LiveObjects", {}).result == Variant(2);
    if (!sawTwo) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Joined before the check, since the thread uses the fixture and the local flag.
  slow.join();
  EXPECT_TRUE(sawTwo);

  // Eight clients with ten calls each share four call slots. Each call checks its own sum, so an
  // answer handed to the wrong client would normally be missing from the 80.
  std::vector<std::thread> threads;
  std::atomic<int> right{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        if (Calc().Call("Add", {Variant(t), Variant(i)}).args[2] == Variant(t + i)) ++right;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(right, 80);
}

TEST_F(HttpsrvrTest, LogsOneLinePerCallWithoutValuesOrTokens) {
  WebConnectionOptions options;
  options.writeToken = kToken;
  Calc(options).Call("Store", {Variant("GeheimerWert")});
  // The text of the error is an argument too, so it must not appear in the log either.
  EXPECT_THROW(Calc().Call("Fail", {Variant("Fehlertext")}), RemoteCallError);
  Post("/Scripts/nothing", "");
  // The log is read after the stop because the line "httpsrvr stopped" is written at the very end.
  ASSERT_EQ(server->Stop(), 0);
  const std::string log = server->Log();
  EXPECT_NE(log.find("httpsrvr call clsid={2A8F4ACB-4854-4987-8405-217521FC5DAA} member=Store status=S_OK http=200 ms="),
            std::string::npos)
      << log;
  // A failed call still has HTTP status 200: the failure travels inside the answer, and the log
  // shows it as the call's own status.
  EXPECT_NE(log.find("member=Fail status=E_UNEXPECTED http=200"), std::string::npos) << log;
  // A request that is no call has neither class nor member, so its line shows the method and the
  // path.
  EXPECT_NE(log.find("httpsrvr request POST path=/Scripts/nothing http=404"), std::string::npos) << log;
  EXPECT_NE(log.find("httpsrvr stopped"), std::string::npos) << log;
  EXPECT_EQ(log.find("GeheimerWert"), std::string::npos);
  EXPECT_EQ(log.find("Fehlertext"), std::string::npos);
  EXPECT_EQ(log.find(kToken), std::string::npos);
  // Tells TearDown that the server is already stopped.
  server.reset();
}

// Connections that send a header announcing a body and then nothing hold a
// worker only for the read timeout (2 s here) and the second after it: a call
// behind eight of them on four workers is answered long before its own 20 s
// timeout.
TEST_F(HttpsrvrTest, StalledConnectionsDoNotBlockOtherCalls) {
  // Eight stalled connections against four threads: if each of them held a thread for good, the
  // call below would find none free.
  nettest::HttpsrvrProcess kurz(root.Root(), {"--threads", "4", "--read-timeout", "2"});
  std::vector<int> stalled;
  for (int i = 0; i < 8; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(kurz.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
    // The announced 100000 bytes are far below the default body limit, so the server waits for
    // them instead of refusing the request at once.
    const std::string header = "POST /Scripts/httpsrvr.dll HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                               "Content-Length: 100000\r\n\r\n";
    // With MSG_NOSIGNAL a connection closed by the server gives an error here instead of a
    // SIGPIPE, which would end the test process.
    ASSERT_EQ(static_cast<ssize_t>(header.size()), send(fd, header.data(), header.size(), MSG_NOSIGNAL));
    stalled.push_back(fd);
  }
  WebConnectionOptions options;
  options.callTimeout = std::chrono::seconds(20);
  EXPECT_EQ(WebConnection(kurz.Url(), testserver::kCalcClsid, options).Call("Add", {Variant(2), Variant(3)}).args[2],
            Variant(5));
  // Closed after the call, so that the connections are still open while it is served.
  for (const int fd : stalled) close(fd);
  EXPECT_EQ(kurz.Stop(), 0) << kurz.Log();
}

// A loopback connection to the server's port.
int Connect(int port) {
  // The caller closes the returned descriptor; -1 means that no connection was made and nothing is
  // left open.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Fifty clients that send their header, or their body, a byte at a time and
// never finish hold no call slot: calls of other clients are answered as ever,
// each within a 3 s call timeout (with only four slots they would wait behind
// the slow clients for as long as those keep sending).
TEST_F(HttpsrvrTest, FiftySlowClientsLeaveOtherCallsAnswering) {
  // A byte a second stays well within the read timeout of 5 s, so that timeout does not remove the
  // slow clients.
  nettest::HttpsrvrProcess srv(root.Root(), {"--threads", "4", "--read-timeout", "5"});
  // Ends without the blank line that closes a header. These are 78 bytes, so at one byte a second
  // a client that starts with one byte needs 77 s, longer than ten calls of at most 3 s take.
  const std::string header = "POST /Scripts/httpsrvr.dll HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n";
  // The count of bytes sent is also the index of the next header byte.
  struct Slow {
    int fd;
    size_t sent;
  };
  std::vector<Slow> slow;
  for (int i = 0; i < 50; ++i) {
    const int fd = Connect(srv.Port());
    ASSERT_GE(fd, 0);
    // Every other client has sent its whole header and trickles its body.
    const size_t first = i % 2 == 0 ? 1 : header.size() + 2;
    const std::string start = (header + "\r\n").substr(0, first);
    ASSERT_EQ(static_cast<ssize_t>(start.size()), send(fd, start.data(), start.size(), MSG_NOSIGNAL));
    slow.push_back({fd, first});
  }
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done) {
      for (Slow& c : slow) {
        // Clients past their header send x as body. A send that fails does not move the count.
        const char byte = c.sent < header.size() ? header[c.sent] : 'x';
        if (send(c.fd, &byte, 1, MSG_NOSIGNAL) == 1) ++c.sent;
      }
      // The second between two rounds is slept in ten steps, so the thread ends soon after done is
      // set.
      for (int i = 0; i < 10 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  WebConnectionOptions options;
  options.callTimeout = std::chrono::seconds(3);
  const WebConnection calc(srv.Url(), testserver::kCalcClsid, options);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(calc.Call("Add", {Variant(i), Variant(3)}).args[2], Variant(i + 3));
  }
  // The thread must have ended before the descriptors are closed; otherwise it could send on a
  // closed one, or on one that has been given out again.
  done = true;
  trickle.join();
  for (const Slow& c : slow) close(c.fd);
  EXPECT_EQ(srv.Stop(), 0) << srv.Log();
}

// A header or a body that trickles in for longer than the request deadline is
// answered 408 and its connection closed, however regularly its bytes come.
TEST_F(HttpsrvrTest, RequestsThatArriveTooSlowlyAreRefused) {
  // The deadline is 1 s while the read timeout keeps its default of 5 s, so with a byte about
  // every 100 ms just the deadline can end these requests.
  nettest::HttpsrvrProcess srv(root.Root(), {"--threads", "4", "--request-deadline", "1"});
  const std::string header = "POST /Scripts/httpsrvr.dll HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000\r\n\r\n";
  struct Case {
    const char* part;
    size_t sentAtOnce;  // then one byte every 100 ms
  };
  // The header case holds back 20 bytes, about 2 s at this pace and so past the deadline. The body
  // case sends the header whole and would need about 100 s for its 1000 bytes.
  for (const Case c : {Case{"header", header.size() - 20}, Case{"body", header.size()}}) {
    const int fd = Connect(srv.Port());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(static_cast<ssize_t>(c.sentAtOnce), send(fd, header.data(), c.sentAtOnce, MSG_NOSIGNAL));
    size_t sent = c.sentAtOnce;
    std::string answer;
    char buffer[4096];
    // At most 150 steps of up to 100 ms, so the test gives up after about 15 s if the server does
    // not answer.
    for (int step = 0; step < 150; ++step) {
      const char byte = sent < header.size() ? header[sent] : 'x';
      if (send(fd, &byte, 1, MSG_NOSIGNAL) == 1) ++sent;
      pollfd p{fd, POLLIN, 0};
      // The wait for an answer is also the pause between two bytes; with nothing to read the next
      // byte is sent.
      if (poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;  // closed by the server
      answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    // The text names the part that was late, which shows that header and body are timed
    // separately.
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 408")) << c.part << ": " << answer;
    EXPECT_NE(answer.find(std::string("The request ") + c.part + " did not arrive in time"), std::string::npos)
        << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
  }
  // Ordinary calls are served as before.
  EXPECT_EQ(WebConnection(srv.Url(), testserver::kCalcClsid).Call("Add", {Variant(1), Variant(2)}).args[2],
            Variant(3));
  EXPECT_EQ(srv.Stop(), 0) << srv.Log();
}

// One slot serves calls. While a small call holds it, a large call waits for
// it and holds the one place for large calls, so a further large call is
// answered "busy, retry" at once (the call failure RPC_E_SERVERCALL_RETRYLATER
// with its message); once the slot is free, large calls are served again.
TEST_F(HttpsrvrTest, LargeCallsBeyondTheirShareAreAnsweredBusy) {
  // Runs with the default body limit, since the 307200 bytes of the large argument would not get
  // past the fixture's.
  nettest::HttpsrvrProcess srv(root.Root(), {"--threads", "1"});
  const WebConnection calc(srv.Url(), testserver::kCalcClsid);
  const Variant large(ByteArray(300 << 10, 0x5A));
  std::atomic<bool> sleeping{true};
  std::atomic<bool> refused{false};
  // Keeps the one slot busy for 2 s and then ends both flood loops through the flag.
  std::thread slot([&] {
    calc.Call("Sleep", {Variant(2000)});
    sleeping = false;
  });
  // Run by two threads, because one client with one call at a time would not exceed the share. A
  // call that is served is simply repeated, so it does not matter which thread is refused or when
  // the small call gets its slot.
  auto flood = [&] {
    while (sleeping && !refused) {
      try {
        EXPECT_EQ(calc.Call("Echo", {large}).result, large);
      } catch (const RemoteCallError& e) {
        EXPECT_EQ(e.Code(), com::RPC_E_SERVERCALL_RETRYLATER);
        EXPECT_STREQ(e.what(),
                     "Der Server ist mit großen Berechnungen ausgelastet; bitte die Anfrage später erneut senden.");
        refused = true;
      } catch (const std::exception& e) {
        // Reports other errors from within the thread; an exception that left it would end the
        // whole test process.
        ADD_FAILURE() << e.what();
        return;
      }
    }
  };
  std::thread first(flood);
  std::thread second(flood);
  slot.join();
  first.join();
  second.join();
  // Stays false if the slot came free before any large call was turned away.
  EXPECT_TRUE(refused);
  EXPECT_EQ(calc.Call("Echo", {large}).result, large) << "a large call is served again once the place is free";
  EXPECT_EQ(srv.Stop(), 0) << srv.Log();
}

// SIGTERM ends the server within its stop grace even while every worker is
// busy with a call that would run for minutes.
TEST_F(HttpsrvrTest, SigtermStopsTheServerWhateverItsWorkersDo) {
  // Four calls of ten minutes each fill the four slots of the fixture's server.
  std::vector<std::thread> calls;
  std::atomic<int> started{0};
  for (int i = 0; i < 4; ++i) {
    calls.emplace_back([&] {
      // Counted before the call is made, so a count of 4 shows just that the threads are running;
      // the pause below gives the calls time to arrive.
      ++started;
      try {
        Calc().Call("Sleep", {Variant(600000)});
      } catch (const std::exception&) {
        // The server went away under the call: that is the point.
      }
    });
  }
  while (started < 4) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // A moment for the calls to reach their workers.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // Stopped before the threads are joined: they come back when the server's end breaks their
  // connections, not after ten minutes.
  ASSERT_EQ(server->Stop(), 0) << "not stopped within ten seconds";
  for (std::thread& t : calls) t.join();
  const std::string log = server->Log();
  // This line is written just when the grace runs out with calls still running, so it proves that
  // the server did not wait for them.
  EXPECT_NE(log.find("httpsrvr stopped with calls still running"), std::string::npos) << log;
  server.reset();
}

TEST_F(HttpsrvrTest, AStoppedServerIsATransportError) {
  // Copied first, because the process object is gone when the call is made.
  const std::string url = server->Url();
  ASSERT_EQ(server->Stop(), 0);
  server.reset();
  // With nobody listening there is no answer from the server, so the error must not look like a
  // failed call.
  EXPECT_THROW(WebConnection(url, testserver::kCalcClsid).Call("Echo", {Variant(1)}), RemoteTransportError);
}

}  // namespace

namespace {

// A small local server answers the call with a redirect, and the client has to report that answer
// as an error instead of sending the call on to the new address.
TEST(WebConnectionRedirect, IsNotFollowed) {
  httplib::Server redirector;
  redirector.Post("/Scripts/httpsrvr.dll", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("http://127.0.0.1:1/Scripts/httpsrvr.dll", 302);
  });
  // Binding before the thread starts makes the port known here; port 0 or less means that the bind
  // failed.
  const int port = redirector.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  // listen_after_bind blocks until stop, hence the thread; the loop below waits until the server
  // is running before the call is made.
  std::thread serving([&] { redirector.listen_after_bind(); });
  while (!redirector.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  try {
    WebConnection("http://127.0.0.1:" + std::to_string(port) + "/Scripts/httpsrvr.dll", testserver::kCalcClsid)
        .Call("Echo", {Variant(1)});
    ADD_FAILURE();
  } catch (const RemoteTransportError& e) {
    // The status 302 in the message shows that the redirect itself was reported; a client that
    // followed it would have ended with the result of a second request.
    EXPECT_NE(std::string(e.what()).find("failed: HTTP 302"), std::string::npos) << e.what();
  }
  // Ends listen_after_bind, without which the join would wait forever.
  redirector.stop();
  serving.join();
}

}  // namespace
