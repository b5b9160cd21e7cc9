// The request header lines and the mapping of transfer failures onto the
// result codes the setup texts explain.

#include <gtest/gtest.h>

#include <curl/curl.h>

#include "setupcenter/core/StatusTexts.h"
#include "setupcenter/run/URLDownload.h"

namespace setupcenter {
namespace {

TEST(RequestHeaderLines, RangeAndUserAgentLines) {
  struct Case {
    std::string agent;
    std::int64_t begin, end;
    std::vector<std::string> lines;
  };
  // A zero end means an open range, so 1000 and 0 give "bytes=1000-", while 0 and 500 still give a
  // full range. With both at zero there is no Range line, and an empty agent drops the User-agent
  // line.
  const Case cases[] = {
      {"UA", 1000, 0, {"User-agent: UA", "Range: bytes=1000-"}},
      {"UA", 0, 500, {"User-agent: UA", "Range: bytes=0-500"}},
      {"UA", 0, 0, {"User-agent: UA"}},
      {"", 0, 0, {}},
      {"", 7, 9, {"Range: bytes=7-9"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RequestHeaderLines(c.agent, c.begin, c.end, {}), c.lines) << c.begin << "-" << c.end;
  }
  // Further header lines are passed through, and an empty one is dropped rather than sent as a
  // blank line, which would end an HTTP header.
  EXPECT_EQ(RequestHeaderLines("", 0, 0, {"Content-Type: application/x-www-form-urlencoded", ""}),
            std::vector<std::string>{"Content-Type: application/x-www-form-urlencoded"});
}

TEST(TransferResultOf, CurlAndHttpFailuresBecomeTheKnownCodes) {
  struct Case {
    int curl, status;
    HRESULT result;
  };
  // With a write error the HTTP status picks the code: 404 and 401 have their own, 500 gets the
  // general download failure. A 200 does not rescue a partial file, and 206, the reply to a range
  // request, counts as success.
  const Case cases[] = {
      {CURLE_OK, 200, 0},
      {CURLE_OK, 206, 0},
      {CURLE_WRITE_ERROR, 404, INET_E_OBJECT_NOT_FOUND},
      {CURLE_WRITE_ERROR, 401, INET_E_AUTHENTICATION_REQUIRED},
      {CURLE_WRITE_ERROR, 500, INET_E_DOWNLOAD_FAILURE},
      {CURLE_COULDNT_CONNECT, 0, INET_E_CANNOT_CONNECT},
      {CURLE_COULDNT_RESOLVE_HOST, 0, INET_E_RESOURCE_NOT_FOUND},
      {CURLE_OPERATION_TIMEDOUT, 0, INET_E_CONNECTION_TIMEOUT},
      {CURLE_PEER_FAILED_VERIFICATION, 0, INET_E_SECURITY_PROBLEM},
      {CURLE_TOO_MANY_REDIRECTS, 0, INET_E_REDIRECT_FAILED},
      {CURLE_UNSUPPORTED_PROTOCOL, 0, INET_E_UNKNOWN_PROTOCOL},
      {CURLE_PARTIAL_FILE, 200, INET_E_DOWNLOAD_FAILURE},
  };
  for (const auto& c : cases) EXPECT_EQ(TransferResultOf(c.curl, c.status), c.result) << c.curl << "/" << c.status;
  // Every failure the mapping gives has a text of its own (not the "Error: " fallback).
  for (const auto& c : cases) {
    // Failure codes are negative as HRESULT, so the two rows with result 0 are passed over.
    // Searching backwards from position 0 matches only at the start of the text.
    if (c.result < 0) {
      EXPECT_EQ(URLErrorText(c.result).rfind("Error: ", 0), std::string::npos) << c.result;
    }
  }
}

}  // namespace
}  // namespace setupcenter
