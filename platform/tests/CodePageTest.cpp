#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CodePageTest, Utf16CarriesAllPlanesWithSurrogatePairs) {
  const std::string utf8 = "a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E";  // a ä € 𝄞 (U+1D11E)
  const std::u16string utf16 = {u'a', 0x00E4, 0x20AC, 0xD834, 0xDD1E};
  EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
  EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
  // The highest code point.
  EXPECT_EQ(Utf8ToUtf16("\xF4\x8F\xBF\xBF"), (std::u16string{0xDBFF, 0xDFFF}));
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF");
  EXPECT_EQ(Utf8ToUtf16(""), u"");
}

TEST(CodePageTest, UnpairedSurrogatesBecomeReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  const std::vector<std::pair<std::u16string, std::string>> cases{
      {{0xD834}, replacement},                             // high surrogate at the end
      {{0xD834, u'x'}, replacement + "x"},                 // high surrogate before a plain character
      {{0xDD1E, 0xD834}, replacement + replacement},       // low before high
      {{u'a', 0xDD1E, u'b'}, "a" + replacement + "b"},     // lone low surrogate
      {{0xD834, 0xD834, 0xDD1E}, replacement + "\xF0\x9D\x84\x9E"},
  };
  for (const auto& [utf16, utf8] : cases) EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
}

TEST(CodePageTest, InvalidUtf8BecomesReplacementCharacters) {
  const char16_t r = 0xFFFD;
  const std::vector<std::pair<std::string, std::u16string>> cases{
      {"\xFF", {r}},                              // never a lead byte
      {"a\x80" "b", {u'a', r, u'b'}},             // stray continuation byte
      {"\xC3", {r}},                              // truncated at the end
      {"\xE2\x82", {r}},                          // truncated three-byte sequence
      {"\xE2\x82" "A", {r, u'A'}},                // sequence broken by a plain character
      {"\xC0\xAF", {r}},                          // overlong '/'
      {"\xE0\x80\xAF", {r}},                      // overlong '/' in three bytes
      {"\xED\xA0\x80", {r}},                      // encoded surrogate
      {"\xF4\x90\x80\x80", {r}},                  // beyond U+10FFFF
  };
  for (const auto& [utf8, utf16] : cases) {
    SCOPED_TRACE(::testing::PrintToString(utf8));
    EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
  }
}

TEST(CodePageTest, Windows1252RoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(CodePageTest, Windows1252MapsItsSpecialRow) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"\x80", "\xE2\x82\xAC"},  // €
      {"\xE4", "\xC3\xA4"},      // ä
      {"\xC4", "\xC3\x84"},      // Ä
      {"\xDF", "\xC3\x9F"},      // ß
      {"\x8A", "\xC5\xA0"},      // Š
      {"\x9F", "\xC5\xB8"},      // Ÿ
      {"\x85", "\xE2\x80\xA6"},  // …
      {"\x81", "\xC2\x81"},      // undefined byte: the C1 control of the same value
      {"\xA0", "\xC2\xA0"},      // no-break space
  };
  for (const auto& [ansi, utf8] : cases) {
    EXPECT_EQ(AnsiToUtf8(ansi), utf8);
    EXPECT_EQ(Utf8ToAnsi(utf8), ansi);
  }
  EXPECT_EQ(AnsiToUtf8("Gr\xF6\xDF" "e 5\x80"), "Gr\xC3\xB6\xC3\x9F" "e 5\xE2\x82\xAC");
}

TEST(CodePageTest, CharactersOutsideWindows1252BecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("\xCE\xA9"), "?");                       // Ω
  EXPECT_EQ(Utf8ToAnsi("a\xF0\x9D\x84\x9E" "b"), "a?b");        // 𝄞: one '?' for the whole character
  EXPECT_EQ(Utf8ToAnsi("\xE2\x82\xAC\xE4\xB8\xAD"), "\x80?");  // € then 中
  EXPECT_EQ(Utf8ToAnsi("\xC2\x80"), "?");                       // U+0080 has no byte: 0x80 is €
  EXPECT_EQ(Utf8ToAnsi("\xFF"), "?");                           // invalid UTF-8
}

}  // namespace
}  // namespace platform
