// Breaking the load pages' hints and picker captions into lines.

#include <gtest/gtest.h>

#include <string>

#include "planner/core/siteloads/PageTextWrap.h"
#include "planner/core/siteloads/SiteLoadPageBase.h"

namespace planner {
namespace {

const std::string k49(49, 'a');  // 49 characters without a blank

std::string Umlaute(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\u00e4";
  return s;
}

TEST(UmbrechenHinweis, CutsAtTheFirstBlankFromThe50thCharacterAndEndsWithAnEmptyLine) {
  const struct {
    std::string text, wrapped;
  } cases[] = {
      {"kurz", "kurz\r\n\r\n"},
      {"", "\r\n\r\n"},
      {std::string(50, 'x'), std::string(50, 'x') + "\r\n\r\n"},  // not longer than 50: no cut
      // The 50th character is a blank: the line ends with it.
      {k49 + " bbbb", k49 + " \r\nbbbb\r\n\r\n"},
      // A blank before the 50th character does not count; the next one does.
      {"aaa " + std::string(50, 'c') + " dd", "aaa " + std::string(50, 'c') + " \r\ndd\r\n\r\n"},
      // Without a blank from the 50th character on, the whole rest is one line.
      {std::string(60, 'z'), std::string(60, 'z') + "\r\n\r\n\r\n"},
      // Umlauts count as one character each: 41 characters in 71 bytes stay whole.
      {Umlaute(30) + " b", Umlaute(30) + " b\r\n\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(UmbrechenHinweis(c.text), c.wrapped) << c.text;
}

TEST(UmbrechenHinweis, TheExposedSiteHintBreaksIntoTwoLines) {
  // Its 50th character is the blank after "Bergketten".
  const std::string hint = "Exponierte Lagen sind isolierte Berge, Bergketten oder Felsen und B\u00f6schungen.";
  EXPECT_EQ(UmbrechenHinweis(hint),
            "Exponierte Lagen sind isolierte Berge, Bergketten \r\noder Felsen und B\u00f6schungen.\r\n\r\n");
  // The German page joins the same lines with LF and adds no empty line.
  EXPECT_EQ(SiteLoadPageBase::WrapHintText(hint),
            "Exponierte Lagen sind isolierte Berge, Bergketten \noder Felsen und B\u00f6schungen.\n");
}

TEST(ButtonZeilen, WrapsAt40CharactersAfterBlanksTabsAndHyphens) {
  const struct {
    std::string caption;
    int lines;
  } cases[] = {
      {"", 1},
      {"Meer oder Seeufer", 1},
      {std::string(40, 'a'), 1},
      {std::string(60, 'a'), 1},  // no break character: one long line
      {std::string(30, 'a') + " " + std::string(15, 'b'), 2},
      {std::string(30, 'a') + "-" + std::string(15, 'b'), 2},
      {std::string(30, 'a') + "\t" + std::string(15, 'b'), 2},
      {std::string(39, 'a') + " ", 1},  // a break at the very end opens no line
      // Three lines: every new line starts after the break it was cut at.
      {"open terrain with scattered obstructions having heights generally from 1.5 to 10 m", 3},
      {"st\u00e4dtisches Gebiet", 1},
      // 40 umlauts are 40 characters (80 bytes): one line.
      {Umlaute(20) + " " + std::string(19, 'a'), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ButtonZeilen(c.caption), c.lines) << c.caption;
}

}  // namespace
}  // namespace planner
