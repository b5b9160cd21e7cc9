#include <gtest/gtest.h>

#include "report/FormulaLayout.h"

namespace roofplan::report {
namespace {

// Every character half as wide as the point size: positions follow by hand.
double halfSizeWidth(const QString& text, int pointSize) { return text.size() * pointSize / 2.0; }

struct Case {
  const char* markup;
  std::vector<FormulaRun> runs;
};

// At 12 pt: plain text at y 3 (12/4), index size 7 (12 * 7/12), lower index
// at y 11 (2/3 of 12, plus 3).
const Case kCases[] = {
    {"q =", {{"q =", 0, 3, 12}}},
    {R"(M\\{|1m} * l\\{2|} * q)",
     {{"M", 0, 3, 12}, {"1m", 6, 11, 7}, {" * l", 13, 3, 12}, {"2", 37, 0, 7}, {" * q", 40.5, 3, 12}}},
    {R"(\#m\\{|i} =)", {{"μ", 0, 3, 12}, {"i", 6, 11, 7}, {" =", 9.5, 3, 12}}},
    // A group right after a group starts where the last drawn text ended.
    {R"(a\\{|bc}\\{d|})", {{"a", 0, 3, 12}, {"bc", 6, 11, 7}, {"d", 13, 0, 7}}},
    // A trailing Greek marker draws nothing.
    {R"(x\#)", {{"x", 0, 3, 12}}},
    // Braces and bars outside a group are plain text.
    {R"(Max{F\\{|Druck,parallel}, F\\{|Sog,parallel}})",
     {{"Max{F", 0, 3, 12},
      {"Druck,parallel", 30, 11, 7},
      {", F", 79, 3, 12},
      {"Sog,parallel", 97, 11, 7},
      {"}", 139, 3, 12}}},
    // Without its own "|" a group's upper index runs to the next "|" beyond its "}".
    {R"(a\\{b}c|d}e)", {{"a", 0, 3, 12}, {"b}c", 6, 0, 7}, {"d", 6, 11, 7}, {"e", 16.5, 3, 12}}},
    // Greek letters inside an index follow the text before them.
    {R"(\#s\\{|v,\#g})", {{"σ", 0, 3, 12}, {"v,", 6, 11, 7}, {"γ", 13, 11, 7}}},
};

TEST(FormulaLayout, PlacesPlainTextIndicesAndGreekLetters) {
  for (const Case& c : kCases) {
    const auto runs = layoutFormula(QString::fromUtf8(c.markup), 12, 7.0 / 12.0, halfSizeWidth);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup << " run " << i;
      EXPECT_DOUBLE_EQ(runs[i].x, c.runs[i].x) << c.markup << " run " << i;
      EXPECT_DOUBLE_EQ(runs[i].y, c.runs[i].y) << c.markup << " run " << i;
      EXPECT_EQ(runs[i].pointSize, c.runs[i].pointSize) << c.markup << " run " << i;
    }
  }
}

TEST(FormulaLayout, TripledFontScalesOffsetsAndIndexSize) {
  // 36 pt: offset 9, index 21, lower index at 24 + 9.
  const auto runs = layoutFormula(R"(s\\{|k})", 36, 7.0 / 12.0, halfSizeWidth);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_DOUBLE_EQ(runs[0].y, 9);
  EXPECT_EQ(runs[1].pointSize, 21);
  EXPECT_DOUBLE_EQ(runs[1].y, 33);
  EXPECT_DOUBLE_EQ(runs[1].x, 18);
  EXPECT_TRUE(layoutFormula("", 12, 7.0 / 12.0, halfSizeWidth).empty());
}

TEST(FormulaLayout, SymbolKeysBecomeGreekLetters) {
  const std::pair<char, const char*> keys[] = {{'m', "μ"}, {'g', "γ"}, {'y', "ψ"}, {'s', "σ"},
                                                {'W', "Ω"}, {'D', "Δ"}, {'1', "1"}, {',', ","}};
  for (const auto& [key, greek] : keys) {
    EXPECT_EQ(QString(symbolToGreek(QChar(key))), QString::fromUtf8(greek)) << key;
  }
}

}  // namespace
}  // namespace roofplan::report
