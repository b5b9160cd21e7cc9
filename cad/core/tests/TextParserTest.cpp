// The formatted-text parser: what lines and runs each family of codes gives,
// malformed input, the height numbers, line spacing, and the description's
// binary stream cut at every byte.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cad/core/GLZorTextParser.h"
#include "cad/scene/ACADColors.h"

namespace cad {
namespace {

// "text@height" per run, runs joined by "|", lines by " / ".
std::string Describe(const TGLTextLines& lines) {
  std::string out;
  for (std::int32_t l = 0; l < lines.Count(); ++l) {
    if (l > 0) out += " / ";
    // A line without runs adds nothing between its separators, so an empty middle line shows as
    // two slashes with two blanks between them.
    const TGLTextItemList* line = lines.GetLine(l);
    for (std::int32_t r = 0; r < line->Count(); ++r) {
      if (r > 0) out += "|";
      char height[32];
      std::snprintf(height, sizeof height, "%g", line->GetItem(r)->TextDescription().TextHeight());
      out += line->GetItem(r)->Text() + "@" + height;
    }
  }
  return out;
}

// A default height of 0 leaves the parser's own height of 8 in force, which is why most
// expectations end in "@8".
std::string Parsed(const std::string& text, double defaultHeight = 0.0) {
  TGLTextLines lines(nullptr);
  TGLTextACTextParser parser(nullptr);
  parser.ParseText(text, &lines, defaultHeight);
  return Describe(lines);
}

// The description of the first run of the last line.
TGLTextDescription LastRunFormat(const std::string& text) {
  TGLTextLines lines(nullptr);
  TGLTextACTextParser(nullptr).ParseText(text, &lines, 0.0);
  TGLTextDescription d;
  const TGLTextItemList* line = lines.GetLine(lines.Count() - 1);
  // CopyFrom is used because it brings the colour along, which Assign leaves out. The last line
  // must have at least one run, or GetItem gives null.
  d.CopyFrom(line->GetItem(line->Count() - 1)->TextDescription());
  return d;
}

struct RunCase {
  const char* text;
  const char* runs;
};

// A run ends after a blank and wherever a code or an escaped character comes in, so "two words"
// gives two runs and the first keeps its blank. A closing brace brings back the format from before
// its opening one: in "{\H2x;big} small" the height goes from 8 to 16 and back to 8. Surplus and
// unclosed braces are dropped. A height that cannot be read, or is negative, leaves the current
// one, and an unknown %% code vanishes together with its letter.
TEST(TextParser, RunsAndLinesOfEachCodeFamily) {
  const RunCase cases[] = {
      {"AB\\PCD", "AB@8 / CD@8"},
      {"{\\H2x;big} small", "big@16| @8|small@8"},
      {"\\{x\\}", "{@8|x}@8"},
      {"a\\\\b", "a\\@8|b@8"},
      {"%%d", "\u00B0@8"},
      {"50%", "50%@8"},
      {"%%%", "%@8"},
      {"%%c%%p", "\u00D8@8|\u00B1@8"},
      {"5%x", "5%@8|x@8"},
      {"%%zA", "A@8"},
      {"\\T1.5;Text", "Text@8"},
      {"\\A1;\\W0.8;\\Q15;x", "x@8"},
      {"a\\~b", "a@8| @8|b@8"},
      {"two words", "two @8|words@8"},
      {"\\H12;a\\H0.5x;b", "a@12|b@6"},
      {"\\Hx;a", "a@8"},
      {"\\Habc;a", "a@8"},
      {"\\H2,5;a", "a@2.5"},
      {"\\H2.5;a", "a@2.5"},
      {"\\H-5;a", "a@8"},
      {"{{\\H4;a}b}c", "a@4|b@8|c@8"},
      {"a}}b", "a@8|b@8"},
      {"{{{a", "a@8"},
      {"a\\P\\Pb", "a@8 /  / b@8"},
      {"", ""},
  };
  for (const RunCase& c : cases) EXPECT_EQ(c.runs, Parsed(c.text)) << c.text;
}

TEST(TextParser, CodesAtTheVeryEndEndTheParse) {
  // A code cut off by the end of the text is dropped, but the text collected before it must still
  // come out as a run. "\H3" without its semicolon therefore changes no height.
  const RunCase cases[] = {
      {"ab\\", "ab@8"}, {"ab%%", "ab@8"}, {"ab\\H", "ab@8"}, {"ab\\H3", "ab@8"}, {"ab\\F", "ab@8"},
  };
  for (const RunCase& c : cases) EXPECT_EQ(c.runs, Parsed(c.text)) << c.text;
}

TEST(TextParser, DefaultHeightStartsEveryLineButZeroKeepsEight) {
  EXPECT_EQ("a@2.5 / b@2.5", Parsed("a\\Pb", 2.5));
  EXPECT_EQ("a@8", Parsed("a", 0.0));
  // A relative height multiplies the default in force: 2 x 2.5 = 5.
  EXPECT_EQ("a@5", Parsed("\\H2x;a", 2.5));
}

TEST(TextParser, ColourCodesTakeTheColourIndexTable) {
  // Values from 0 to 255 pick the table entry of that number. Everything else ends at entry 255:
  // too large, negative, empty, no number, or too long for an integer.
  const struct {
    const char* value;
    std::size_t entry;
  } cases[] = {{"1", 1}, {"7", 7}, {"0", 0}, {"255", 255}, {"256", 255}, {"300", 255},
               {"x", 255}, {"", 255}, {"-1", 255}, {"99999999999999999999", 255}};
  for (const auto& c : cases) {
    const TGLTextDescription d = LastRunFormat(std::string("\\C") + c.value + ";a");
    EXPECT_EQ(AcadColorTable()[c.entry], d.FontColor()) << c.value;
  }
  // Red sits in the lowest byte of a colour value, so pure red is 0x0000FF.
  EXPECT_EQ(0x0000FFu, LastRunFormat("\\C1;a").FontColor());  // red
}

TEST(TextParser, FontAndStyleCodes) {
  // An empty font name keeps Arial, and a "b" without a digit is not bold. Each font code sets
  // bold anew, so "\fB|b0" ends the bold of the font before it. The capital codes L and O switch a
  // line on and the small ones off, while %%u and %%o toggle, so a second %%u takes the underline
  // away. Underline and strike-out are separate bits and can be set together.
  const struct {
    const char* text;
    const char* font;
    std::uint8_t style;
  } cases[] = {
      {"\\fTimes New Roman|b1|i0;a", "Times New Roman", kFontBold},
      {"\\fTahoma|b0|i0|c0|p34;a", "Tahoma", 0},
      {"\\Fx|i1;a", "x", kFontItalic},
      {"\\f|b1;a", "Arial", kFontBold},
      {"\\fCourier|b;a", "Courier", 0},
      {"\\fA|b1;\\fB|b0;a", "B", 0},
      {"\\La", "Arial", kFontUnderline},
      {"\\L\\la", "Arial", 0},
      {"\\Oa", "Arial", kFontStrikeOut},
      {"\\O\\L\\oa", "Arial", kFontUnderline},
      {"%%ua", "Arial", kFontUnderline},
      {"%%u%%ua", "Arial", 0},
      {"%%o%%ua", "Arial", kFontStrikeOut | kFontUnderline},
      {"{\\fCourier|b1;x}a", "Arial", 0},
  };
  for (const auto& c : cases) {
    const TGLTextDescription d = LastRunFormat(c.text);
    EXPECT_EQ(c.font, d.Fontname()) << c.text;
    EXPECT_EQ(c.style, d.TextStyle()) << c.text;
  }
}

TEST(TextParser, HeightNumbersReadAlikeUnderEveryLocale) {
  // The number must start with a digit and may hold one separator. A dot, a comma, a blank or a
  // minus between digits all count as the decimal point, so "1 5" and "1-5" both read as 1.5. A
  // second separator or a letter makes the whole value fail, while a trailing dot is allowed.
  const struct {
    const char* value;
    bool ok;
    double number;
  } cases[] = {{"2.5", true, 2.5}, {"2,5", true, 2.5}, {"12", true, 12}, {"1 5", true, 1.5},
               {"1-5", true, 1.5}, {"-5", false, 0},  {"abc", false, 0}, {"", false, 0},
               {"2.5.1", false, 0}, {"2,5a", false, 0}, {".5", false, 0}, {"3.", true, 3}};
  for (const auto& c : cases) {
    std::u16string value;
    // Widening each char on its own is enough here because the values are plain ASCII.
    for (const char* p = c.value; *p; ++p) value.push_back(static_cast<char16_t>(*p));
    double number = -1;
    EXPECT_EQ(c.ok, ReadTextHeightNumber(value, number)) << c.value;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(c.number, number) << c.value;
    }
  }
}

TEST(TextParser, RunsCarryCopiesOfTheFormatAndChangesBubbleUp) {
  TGLTextLines lines(nullptr);
  TGLTextACTextParser(nullptr).ParseText("\\C1;ab cd", &lines, 0);
  ASSERT_EQ(1, lines.Count());
  ASSERT_EQ(2, lines.GetLine(0)->Count());
  // An index out of range, negative ones included, gives null instead of failing.
  EXPECT_EQ(nullptr, lines.GetLine(1));
  EXPECT_EQ(nullptr, lines.GetLine(0)->GetItem(2));
  EXPECT_EQ(nullptr, lines.GetLine(-1));
  TGLTextItem* run = lines.GetLine(0)->GetItem(1);
  TPersistent* seen = nullptr;
  int fired = 0;
  // The sender that arrives at the lines is the run whose description changed, not the line or the
  // list that passed the event on.
  lines.OnChange = [&](TPersistent* sender) {
    seen = sender;
    ++fired;
  };
  run->TextDescription().SetTextHeight(3.0);
  EXPECT_EQ(run, seen);
  run->SetText("cd");  // the same: nothing
  EXPECT_EQ(1, fired);
  // The first run still has height 8, although both runs came out of one format: each owns its
  // description, so changing one leaves its neighbours alone.
  EXPECT_EQ(8.0, lines.GetLine(0)->GetItem(0)->TextDescription().TextHeight());
  EXPECT_EQ(AcadColorTable()[1], lines.GetLine(0)->GetItem(0)->TextDescription().FontColor());
}

TEST(TextParser, MalformedTextsFinishWithoutCrashOrHang) {
  // In this text each backslash escapes the brace after it, so it opens one group, holds 1999
  // escaped braces and ends in a lone backslash.
  std::string worst;
  for (int i = 0; i < 2000; ++i) worst += "{\\";
  // The length is given for the text with a zero byte, since the string would otherwise end at
  // that byte. The three bytes that follow it are not valid UTF-8.
  const std::string texts[] = {worst, std::string(5000, '{') + "x", std::string(5000, '}'), std::string(3000, '%'),
                               std::string(3000, '\\'), "\\C;\\H;\\F;\\P\\~", std::string("a\0b", 3),
                               "\xff\xfe\xc3", "\\H1e308;\\H1e308x;big", "\\H0;zero"};
  for (const std::string& t : texts) {
    TGLTextLines lines(nullptr);
    TGLTextACTextParser(nullptr).ParseText(t, &lines, 0);
    // Even a text that leaves no runs has one line, which callers that ask for the last line can
    // build on.
    EXPECT_GE(lines.Count(), 1);
  }
}

TEST(TextLineSpace, PresetsAndFactorsFollowEachOther) {
  TGLTextLineSpace space;
  int fired = 0;
  space.OnChange = [&](TPersistent*) { ++fired; };
  // The factor 1.5 has a preset of its own, 1, while 1.25 has none and falls to 3. Choosing preset
  // 2 sets the factor to 2.0, but going to 3 afterwards keeps that factor.
  space.SetFactor(1.5);
  EXPECT_EQ(1, space.Preset());
  space.SetFactor(1.25);
  EXPECT_EQ(3, space.Preset());
  space.SetPreset(3);  // the same preset: no change
  EXPECT_EQ(1.25, space.Factor());
  space.SetPreset(2);
  EXPECT_EQ(2.0, space.Factor());
  space.SetPreset(3);
  EXPECT_EQ(2.0, space.Factor());
  // Four of the five calls changed something; choosing the preset already in force fires nothing.
  EXPECT_EQ(4, fired);
  TGLTextLineSpace copy;
  copy.SetSpacingStyle(1);
  copy.Assign(&space);
  EXPECT_EQ(2.0, copy.Factor());
  EXPECT_EQ(3, copy.Preset());
  // Assign leaves the copy the spacing style it was given beforehand.
  EXPECT_EQ(1, copy.SpacingStyle());
}

// ---- the stream ---------------------------------------------------------------------------------

TEST(TextDescriptionStream, FieldsLieAtTheirOffsetsAndReadBack) {
  TGLTextDescription d;
  d.SetFontname("Tahoma");
  d.SetTextStyle(kFontBold | kFontItalic);
  d.SetTextHeight(2.5);
  d.SetVertAdjust(vaCenter);
  d.SetFontColor(0x00123456);
  const std::string bytes = d.WriteData();
  // The fixed part is 22 bytes: version 4, style 1, name length 4, height 8, vertical adjustment
  // 1, colour 4. The name lies between its length and the height, and six characters in UTF-16
  // take 12 bytes, so the height starts at 9 + 12 = 21.
  ASSERT_EQ(22u + 12u, bytes.size());
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  EXPECT_EQ(1, at(0));
  EXPECT_EQ(0, at(1) | at(2) | at(3));
  EXPECT_EQ(3, at(4));
  EXPECT_EQ(12, at(5));
  EXPECT_EQ(std::string("T\0a\0h\0o\0m\0a\0", 12), bytes.substr(9, 12));
  double height = 0;
  // The height starts at an odd offset, so it is copied out rather than read through a double
  // pointer.
  std::memcpy(&height, bytes.data() + 21, 8);
  EXPECT_EQ(2.5, height);
  EXPECT_EQ(1, at(29));
  // The colour is stored lowest byte first: 0x56 comes at 30 and the top byte, 0x00, at 33.
  EXPECT_EQ(0x56, at(30));
  EXPECT_EQ(0x00, at(33));

  TGLTextDescription back;
  ASSERT_EQ(TGLTextDescription::TReadResult::Read, back.ReadData(bytes));
  EXPECT_EQ(bytes, back.WriteData());
  EXPECT_EQ("Tahoma", back.Fontname());
  EXPECT_EQ(0x00123456u, back.FontColor());
}

TEST(TextDescriptionStream, NonAsciiNamesTravelAsUtf16) {
  TGLTextDescription d;
  d.SetFontname("Schrift \u00C4\u20AC");
  TGLTextDescription back;
  ASSERT_EQ(TGLTextDescription::TReadResult::Read, back.ReadData(d.WriteData()));
  EXPECT_EQ(d.Fontname(), back.Fontname());
}

TEST(TextDescriptionStream, EveryCutAndEveryBadLengthChangesNothing) {
  TGLTextDescription source;
  source.SetFontname("Arial Narrow");
  source.SetTextHeight(3.5);
  const std::string bytes = source.WriteData();
  // The stream of a fresh description stands for "nothing changed": after a failed read the target
  // must still write exactly these bytes, so no field may be set before the whole stream has been
  // checked.
  const std::string untouched = TGLTextDescription().WriteData();
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    TGLTextDescription d;
    EXPECT_EQ(TGLTextDescription::TReadResult::Malformed, d.ReadData(std::string_view(bytes).substr(0, cut))) << cut;
    EXPECT_EQ(untouched, d.WriteData()) << cut;
  }
  // Negative lengths, an odd one that would split a UTF-16 unit, and two that reach past the end.
  // The last is even and close to the 32-bit limit, so adding the 9 bytes in front of it would
  // overflow an int32.
  for (std::int32_t length : {-2, -1, 3, 1 << 30, 2147483646}) {
    std::string bad = bytes;
    std::memcpy(bad.data() + 5, &length, 4);
    TGLTextDescription d;
    EXPECT_EQ(TGLTextDescription::TReadResult::Malformed, d.ReadData(bad)) << length;
    EXPECT_EQ(untouched, d.WriteData()) << length;
  }
  // An unknown version is reported apart from damaged data, even though the rest of the stream is
  // intact.
  for (std::int32_t version : {0, 2, -1}) {
    std::string other = bytes;
    std::memcpy(other.data(), &version, 4);
    TGLTextDescription d;
    EXPECT_EQ(TGLTextDescription::TReadResult::OtherVersion, d.ReadData(other)) << version;
    EXPECT_EQ(untouched, d.WriteData()) << version;
  }
}

TEST(TextDescription, AssignCopiesAllButTheColourAndFires) {
  TGLTextDescription a, b;
  a.SetFontname("Tahoma");
  a.SetTextHeight(3);
  a.SetFontColor(5);
  int fired = 0;
  b.OnChanged = [&](TPersistent* sender) {
    EXPECT_EQ(&b, sender);
    ++fired;
  };
  // Two fields differ, yet one Assign fires a single event. The colour stays at its default of 0
  // instead of becoming 5.
  b.Assign(&a);
  EXPECT_EQ("Tahoma", b.Fontname());
  EXPECT_EQ(3.0, b.TextHeight());
  EXPECT_EQ(0u, b.FontColor());
  EXPECT_EQ(1, fired);
  b.SetTextHeight(3);
  EXPECT_EQ(1, fired);
}

}  // namespace
}  // namespace cad
