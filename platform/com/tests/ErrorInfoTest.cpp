/*
 * Checks the round trip of an error between exceptions and result codes. SafeCall catches what a
 * body throws, returns a code and leaves the text and source in a per-thread slot; CheckResult
 * goes the other way and throws a ComError built from that slot or from the code itself.
 * GetErrorInfo empties the slot as it reads, so the order of calls within each test matters.
 */
#include "platform/com/ErrorInfo.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform::com {
namespace {

TEST(ErrorInfo, SafeCallTurnsExceptionsIntoCodesWithTheirText) {
  struct Case {
    std::function<void()> body;
    HRESULT code;
    std::string text;
  };
  const Case cases[] = {
      {[] {}, S_OK, ""},
      {[] { throw std::runtime_error("Tabelle Rail fehlt"); }, E_UNEXPECTED, "Tabelle Rail fehlt"},
      {[] { throw ComError(DISP_E_TYPEMISMATCH, "Typkonflikt"); }, DISP_E_TYPEMISMATCH, "Typkonflikt"},
      // A "failure" carrying a success code must not read as success.
      {[] { throw ComError(S_FALSE, "odd"); }, E_UNEXPECTED, "odd"},
      {[] { throw 42; }, E_UNEXPECTED, "Unknown exception"},
  };
  for (const Case& c : cases) {
    // Without this reset, the S_OK case could find an entry left over on this thread and fail for
    // the wrong reason.
    SetErrorInfo(std::nullopt);
    EXPECT_EQ(SafeCall(c.body, "Test.Source"), c.code);
    std::optional<ErrorInfo> info = GetErrorInfo();
    if (c.code == S_OK) {
      EXPECT_FALSE(info);
      continue;
    }
    ASSERT_TRUE(info);
    EXPECT_EQ(info->description, c.text);
    EXPECT_EQ(info->source, "Test.Source");
    EXPECT_FALSE(GetErrorInfo()) << "reading takes the error info away";
  }
}

TEST(ErrorInfo, CheckResultRaisesTheStoredDescriptionOrTheCodesText) {
  EXPECT_NO_THROW(CheckResult(S_FALSE));
  SetErrorInfo(ErrorInfo{"Verbindung abgelehnt", {}});
  try {
    CheckResult(E_FAIL);
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Code(), E_FAIL);
    EXPECT_STREQ(e.what(), "Verbindung abgelehnt");
  }
  try {
    // The expected text comes from the code alone, which also proves that the first CheckResult
    // used up "Verbindung abgelehnt".
    CheckResult(REGDB_E_CLASSNOTREG);
    FAIL();
  } catch (const ComError& e) {
    EXPECT_STREQ(e.what(), "Class not registered (0x80040154)");
  }
}

TEST(ErrorInfo, IsKeptPerThread) {
  SetErrorInfo(ErrorInfo{"main", {}});
  // The worker must start with an empty slot although the main thread has filled its own. Joining
  // first ensures that the worker's write has happened before the main slot is checked.
  std::thread([] {
    EXPECT_FALSE(GetErrorInfo());
    SetErrorInfo(ErrorInfo{"worker", {}});
  }).join();
  ASSERT_TRUE(GetErrorInfo());
}

TEST(HResult, NamesAndFormats) {
  EXPECT_EQ(FormatHResult(E_UNEXPECTED), "0x8000FFFF");
  EXPECT_EQ(HResultName(DISP_E_UNKNOWNNAME), "DISP_E_UNKNOWNNAME");
  // A code without a known name falls back to its hexadecimal form.
  EXPECT_EQ(HResultName(MakeHResult(0x80001234)), "0x80001234");
  EXPECT_TRUE(Failed(E_FAIL));
  EXPECT_TRUE(Succeeded(S_FALSE));
}

}  // namespace
}  // namespace platform::com
