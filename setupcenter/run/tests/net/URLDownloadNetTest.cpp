// The download component against a file server on loopback: headers as sent,
// whole and partial files, client errors, silence, dropped connections, the
// size cap and the blocking mode.

#include <gtest/gtest.h>

#include <string>

#include "setupcenter/core/tests/SetupTestSupport.h"
#include "setupcenter/run/URLDownload.h"
#include "setupcenter/run/tests/net/NetTestSupport.h"
#include "setupcenter/tools/StaticFileServer.h"

namespace setupcenter {
namespace {

using test::RunUntil;
using tools::StaticFileServer;

// Within a block of 251 bytes the letters repeat every 26 places, and i / 251 shifts the pattern
// by one letter from block to block, so bytes lost, doubled or moved show up in a comparison.
// Index 0 gives 'a', index 1 'h', index 250 'i' and index 251 'q', since (1757 + 1) % 26 is 16.
std::string Payload(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = char('a' + (i * 7 + i / 251) % 26);
  return s;
}

// Each test gets its own folder, server and downloader. The members are destroyed in reverse
// order, so the server stops before the folder it serves goes away.
class URLDownloadNet : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureEventLoop();
    test::WriteBytes(dir.Path() / "file.bin", payload);
    server = std::make_unique<StaticFileServer>(dir.Path());
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // server.
    ASSERT_TRUE(server->Start());
    download.TimeOut = 90000;
    download.TimerIntervall = 5000;
    download.Options |= BINDF_No_UI | BINDF_Pragma_No_Cache;
    download.OnDataAvailable = [this](TURLManager&, const std::uint8_t* b, std::size_t n, HRESULT&) {
      received.append(reinterpret_cast<const char*>(b), n);
    };
    download.OnResponse = [this](TURLManager&, int code, const std::string&, HRESULT&) { responses.push_back(code); };
    // Copies what the tests check out of the manager while it is at hand. RunUntil waits for
    // completed, so it is set last.
    download.OnComplete = [this](TURLManager& t, HRESULT& r) {
      result = r;
      response = t.ResponseCode;
      rangeAccepted = t.RangeAccepted;
      completed = true;
    };
  }

  std::string Url(const std::string& path) { return server->BaseURL() + path; }

  test::TempFolder dir;
  std::string payload = Payload(300000);
  std::unique_ptr<StaticFileServer> server;
  TURLDownload download;
  std::string received;
  std::vector<int> responses;
  // Starts at 1, which no test expects, so a 0 can only have come from OnComplete.
  HRESULT result = 1;
  int response = 0;
  bool rangeAccepted = false;
  bool completed = false;
};

TEST_F(URLDownloadNet, AWholeFileArrivesOnTheEventLoopWithTheRequestHeaders) {
  std::vector<std::uint32_t> statuses;
  download.OnProgress = [&](TURLManager&, std::uint64_t, std::uint64_t, std::uint32_t status, const std::string&,
                            HRESULT&) {
    // Repeated reports of one status are folded into one entry, so the list shows the changes and
    // not the number of pieces.
    if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
  };
  ASSERT_EQ(download.Download(Url("/file.bin")), MK_S_ASYNCHRONOUS);
  EXPECT_FALSE(completed);  // nothing happens before the event loop runs
  ASSERT_TRUE(RunUntil([&] { return completed; }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(response, 200);
  EXPECT_EQ(received, payload);
  EXPECT_EQ(responses, std::vector<int>{200});
  EXPECT_EQ(statuses.front(), kBindConnecting);
  EXPECT_EQ(statuses.back(), kBindEndDownloadData);
  EXPECT_EQ(download.RunningCount(), 0);
  const auto requests = server->Requests();
  // Must be a fatal check, as the next lines index the list.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].userAgent, "Mozilla/4.0 (compatible; MSIE 6.0; Win32)");
  EXPECT_EQ(requests[0].range, "");
}

TEST_F(URLDownloadNet, AnEmptyUserAgentSendsNone) {
  download.UserAgent.clear();
  download.Download(Url("/file.bin"));
  ASSERT_TRUE(RunUntil([&] { return completed; }));
  ASSERT_EQ(server->Requests().size(), 1u);
  // An empty userAgent string would also fit a header sent without a value; only the flag proves
  // that the header was absent.
  EXPECT_FALSE(server->Requests()[0].hasUserAgent);
}

TEST_F(URLDownloadNet, NotFoundEndsTheTransferWithoutResponseEventOrData) {
  download.Download(Url("/missing.bin"));
  ASSERT_TRUE(RunUntil([&] { return completed; }));
  EXPECT_EQ(result, INET_E_OBJECT_NOT_FOUND);
  EXPECT_EQ(response, 404);
  // The server does send a short text with its 404, and it must not reach the data handler.
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(responses.empty());
}

// With the last byte at 10 ms and ticks every 200 ms, the tick at 600 sees 590 ms of silence and
// lets it pass; the tick at 800 sees 790 and aborts. The abort may therefore come up to one
// interval after the limit.
TEST_F(URLDownloadNet, ASilentServerIsAbortedBetweenTimeOutAndOneWatchTickLater) {
  server->AddFault({"/file.bin", StaticFileServer::FaultKind::Stall, 1000, -1});
  download.TimeOut = 600;
  download.TimerIntervall = 200;
  std::uint64_t lastData = 0;
  // Replaces the fixture's handler, so it has to collect the bytes itself as well as note when the
  // last piece came.
  download.OnDataAvailable = [&](TURLManager&, const std::uint8_t* b, std::size_t n, HRESULT&) {
    received.append(reinterpret_cast<const char*>(b), n);
    lastData = TickCount();
  };
  download.Download(Url("/file.bin"));
  ASSERT_TRUE(RunUntil([&] { return completed; }));
  const std::uint64_t silence = TickCount() - lastData;
  EXPECT_EQ(result, INET_E_CONNECTION_TIMEOUT);
  EXPECT_EQ(received.size(), 1000u);
  EXPECT_GT(silence, 600u);
  EXPECT_LT(silence, 600u + 200u + 150u);  // one tick plus scheduling slack
}

TEST_F(URLDownloadNet, ADroppedTransferResumesByRange) {
  // The fault is used up by the first request, so the second one is served normally.
  server->AddFault({"/file.bin", StaticFileServer::FaultKind::Drop, 120000, 1});
  download.Download(Url("/file.bin"));
  ASSERT_TRUE(RunUntil([&] { return completed; }));
  EXPECT_LT(result, 0);
  ASSERT_EQ(received.size(), 120000u);

  // Without this reset the second RunUntil would return at once with the results of the first
  // transfer.
  completed = false;
  // Bytes 0 to 119999 are there, so the count received is also the offset of the first missing
  // byte. The handler appends the other 180000 to the same string, which must then equal the
  // payload.
  download.Range.RangeBegin = std::int64_t(received.size());
  download.Download(Url("/file.bin"));
  ASSERT_TRUE(RunUntil([&] { return completed; }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(response, 206);
  EXPECT_TRUE(rangeAccepted);
  EXPECT_EQ(received, payload);
  const auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].range, "bytes=120000-");
}

TEST_F(URLDownloadNet, MoreBytesThanTheCapAbortTheTransfer) {
  download.MaxBytes = 1000;
  download.Download(Url("/file.bin"));
  ASSERT_TRUE(RunUntil([&] { return completed; }));
  EXPECT_EQ(result, INET_E_DOWNLOAD_FAILURE);
  // Leaves open how much was handed over before the cap struck, but nothing beyond it may arrive.
  EXPECT_LE(received.size(), 1000u);
}

TEST_F(URLDownloadNet, WithoutTheAsynchronousOptionDownloadReturnsWhenAllArrived) {
  // No RunUntil follows: without this bit Download itself has to wait, and its return value
  // carries the final result instead of MK_S_ASYNCHRONOUS.
  download.Options &= ~BINDF_Asynchronous;
  EXPECT_EQ(download.Download(Url("/file.bin")), 0);
  EXPECT_TRUE(completed);
  EXPECT_EQ(received, payload);
  EXPECT_EQ(download.Download(Url("/missing.bin")), INET_E_OBJECT_NOT_FOUND);
}

TEST_F(URLDownloadNet, AbortAllEndsRunningTransfersWithAbort) {
  // The stall keeps the transfer open after 1000 bytes, so the abort meets one that is still
  // running. It is called from inside that transfer's own data handler.
  server->AddFault({"/file.bin", StaticFileServer::FaultKind::Stall, 1000, -1});
  download.OnDataAvailable = [&](TURLManager& t, const std::uint8_t*, std::size_t, HRESULT&) {
    t.Owner->AbortAll();
  };
  download.Download(Url("/file.bin"));
  ASSERT_TRUE(RunUntil([&] { return completed; }, 5));
  EXPECT_EQ(result, E_ABORT);
}

// These errors come back from the call itself, so there is no completion to wait for. The ftp and
// file addresses are well formed and fail by their scheme alone.
TEST_F(URLDownloadNet, UnusableAddressesStartNoTransfer) {
  EXPECT_EQ(download.Download("http://exa mple/ x"), MK_E_SYNTAX);
  EXPECT_EQ(download.Download("ftp://127.0.0.1/file.bin"), INET_E_UNKNOWN_PROTOCOL);
  EXPECT_EQ(download.Download("file:///etc/passwd"), INET_E_UNKNOWN_PROTOCOL);
  EXPECT_EQ(download.RunningCount(), 0);
  EXPECT_EQ(download.AbortAll(), 0);
}

TEST_F(URLDownloadNet, ARefusedConnectionIsReportedAsSuch) {
  const std::string url = "http://127.0.0.1:" + std::to_string(server->Port()) + "/file.bin";
  // Closes the listening socket but leaves the port number as it was, so the address points to a
  // port where nobody listens.
  server->Stop();
  download.Download(url);
  ASSERT_TRUE(RunUntil([&] { return completed; }));
  EXPECT_EQ(result, INET_E_CANNOT_CONNECT);
}

}  // namespace
}  // namespace setupcenter
