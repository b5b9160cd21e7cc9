/*
 * Pins down the text form, the byte layout and the value semantics of Guid against one constant,
 * kDbConn. Parsing accepts either letter case but only the braced, hyphenated form, while
 * formatting gives upper case. TryParseGuid reports a bad text as an empty optional and ParseGuid
 * as std::invalid_argument, so both are run on the same inputs.
 */
#include "platform/com/Guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace platform::com {
namespace {

constexpr Guid kDbConn{0xC93F6B79, 0xC2DC, 0x4430, {0xB6, 0x30, 0x3E, 0x0B, 0xE5, 0xDA, 0x9F, 0xA6}};

TEST(Guid, ParsesEitherCaseAndFormatsBracedUpperCase) {
  for (const char* text : {"{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6}", "{c93f6b79-c2dc-4430-b630-3e0be5da9fa6}",
                           "{c93F6b79-C2dc-4430-b630-3E0BE5da9fa6}"}) {
    SCOPED_TRACE(text);
    const std::optional<Guid> g = TryParseGuid(text);
    ASSERT_TRUE(g);
    EXPECT_EQ(*g, kDbConn);
    EXPECT_EQ(GuidToString(*g), "{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6}");
  }
  EXPECT_EQ(GuidToString(Guid{}), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_TRUE(Guid{}.IsNull());
  EXPECT_FALSE(kDbConn.IsNull());
}

TEST(Guid, RefusesEveryOtherForm) {
  // Several entries keep the right length of 38 characters, such as the one whose first hyphen has
  // moved to the end, so a length check alone cannot pass this test.
  for (const char* text : {"", "C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6", "{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6",
                           "{C93F6B79C2DC-4430-B630-3E0BE5DA9FA6-}", "{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA}",
                           "{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6 }", "{G93F6B79-C2DC-4430-B630-3E0BE5DA9FA6}",
                           "{C93F6B79-C2DC-4430-B630+3E0BE5DA9FA6}", "(C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6)",
                           "{ 93F6B79-C2DC-4430-B630-3E0BE5DA9FA6}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(TryParseGuid(text));
    EXPECT_THROW(ParseGuid(text), std::invalid_argument);
  }
}

TEST(Guid, BinaryFormIsLittleEndianFieldsThenBytes) {
  // The first three fields are byte-swapped, 0xC93F6B79 becoming 79 6B 3F C9, while the last eight
  // bytes keep their order.
  const std::array<uint8_t, 16> expected{0x79, 0x6B, 0x3F, 0xC9, 0xDC, 0xC2, 0x30, 0x44,
                                         0xB6, 0x30, 0x3E, 0x0B, 0xE5, 0xDA, 0x9F, 0xA6};
  EXPECT_EQ(GuidToBytes(kDbConn), expected);
  EXPECT_EQ(GuidFromBytes(expected.data()), kDbConn);
}

TEST(Guid, OrdersAndHashesByValue) {
  // Differs from kDbConn only in the last byte, A7 against A6, so a comparison that stops early
  // would call them equal.
  const Guid other = ParseGuid("{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA7}");
  EXPECT_LT(kDbConn, other);
  std::unordered_set<Guid, GuidHash> set{kDbConn, other, kDbConn};
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace platform::com
