/*
 * Checks how numbers, dates and times are written, and how texts are compared and lowercased. The
 * formatting functions take no locale argument but read the current one, so the tests set it
 * through a guard that puts the former settings back. Most formatting tables go through one helper
 * that runs each row first in German and then in English. The comparison and lowercase tests set
 * no locale and run under whichever is current.
 */
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/DateTime.h"

namespace platform {
namespace {

// Pins a locale for one test and restores the one before.
class ScopedLocale {
 public:
  // SetCurrentLocale hands back the settings it replaces, so one call both switches and saves. The
  // destructor restores them even when a test leaves early.
  explicit ScopedLocale(const LocaleSettings& settings) : previous_(SetCurrentLocale(settings)) {}
  ~ScopedLocale() { SetCurrentLocale(previous_); }

 private:
  // Held by value, since the current settings are overwritten while the guard lives. Guards must
  // end in reverse order of their creation, which block scope ensures.
  LocaleSettings previous_;
};

struct FormatCase {
  double value;
  const char* german;
  const char* english;
};

// Takes a plain function pointer, which fits the formatters with a single double parameter.
// FormatFixed also needs its decimals and therefore has a loop of its own.
void ExpectFormats(const std::vector<FormatCase>& cases, std::string (*format)(double)) {
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.value);
    {
      // The block ends the German guard before the English one starts, so each check begins from
      // the settings the test found.
      ScopedLocale locale(GermanLocale());
      EXPECT_EQ(format(c.value), c.german);
    }
    {
      ScopedLocale locale(EnglishLocale());
      EXPECT_EQ(format(c.value), c.english);
    }
  }
}

TEST(LocaleTest, FormatFixedUsesTheDecimalSeparator) {
  struct Case {
    double value;
    int decimals;
    const char* german;
    const char* english;
  };
  // No thousands separator is written in either language: 1e6 with one decimal is "1000000,0" or
  // "1000000.0".
  const std::vector<Case> cases{
      {1234.5, 2, "1234,50", "1234.50"}, {-0.125, 2, "-0,12", "-0.12"},  // the binary value lies below .125
      {2.5, 0, "2", "2"},                {3.5, 0, "4", "4"},            // exact halves go to even
      {0.1, 3, "0,100", "0.100"},         {1e6, 1, "1000000,0", "1000000.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ScopedLocale german(GermanLocale());
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.german);
    // Both guards are alive here. This one saved German and goes first, then the other restores
    // what was set before the loop.
    ScopedLocale english(EnglishLocale());
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.english);
  }
}

TEST(LocaleTest, ShortDateByTable) {
  // The time of day must not move the date: 1999-12-31 at 18:00 stays the 31st, and -1.25 belongs
  // to day -1, 1899-12-29.
  ExpectFormats(
      {
          {EncodeDate(2024, 3, 5), "05.03.2024", "3/5/2024"},
          {EncodeDate(1999, 12, 31) + 0.75, "31.12.1999", "12/31/1999"},
          {-1.25, "29.12.1899", "12/29/1899"},
          {EncodeDate(9999, 12, 31), "31.12.9999", "12/31/9999"},
      },
      FormatShortDate);
}

TEST(LocaleTest, LongTimeByTable) {
  // On the twelve-hour clock hour 0 is written 12 AM, hour 12 stays 12 PM and 14 becomes 2 PM.
  // Whole days are ignored, and -1.25 gives 06:00 because only the size of the fraction counts.
  ExpectFormats(
      {
          {EncodeTime(14, 5, 9), "14:05:09", "2:05:09 PM"},
          {EncodeTime(0, 0, 0), "00:00:00", "12:00:00 AM"},
          {EncodeTime(12, 30, 0), "12:30:00", "12:30:00 PM"},
          {EncodeTime(9, 0, 59), "09:00:59", "9:00:59 AM"},
          {EncodeDate(2024, 3, 5) + EncodeTime(23, 59, 59), "23:59:59", "11:59:59 PM"},
          {-1.25, "06:00:00", "6:00:00 AM"},
      },
      FormatLongTime);
}

TEST(LocaleTest, DateTimeLeavesOutMidnight) {
  // The value decides whether the time is left out, not the text it would give: one millisecond
  // after midnight still prints 00:00:00.
  ExpectFormats(
      {
          {EncodeDate(2024, 3, 5), "05.03.2024", "3/5/2024"},
          {EncodeDate(2024, 3, 5) + EncodeTime(14, 5, 9), "05.03.2024 14:05:09", "3/5/2024 2:05:09 PM"},
          {EncodeDate(2024, 3, 5) + EncodeTime(0, 0, 1), "05.03.2024 00:00:01", "3/5/2024 12:00:01 AM"},
          {EncodeDate(2024, 3, 5) + EncodeTime(0, 0, 0, 1), "05.03.2024 00:00:00", "3/5/2024 12:00:00 AM"},
          {-1.25, "29.12.1899 06:00:00", "12/29/1899 6:00:00 AM"},
          {-1.0, "29.12.1899", "12/29/1899"},
      },
      FormatDateTime);
}

TEST(LocaleTest, CustomPicturesExpand) {
  LocaleSettings settings = GermanLocale();
  // A single letter means no leading zero, so 7 March gives 7.3, while yy keeps two digits and
  // turns 2005 into 05. In the time picture below, n stands for the minutes.
  settings.shortDateFormat = "d.m.yy";
  settings.longTimeFormat = "h.n.s";
  ScopedLocale locale(settings);
  EXPECT_EQ(FormatShortDate(EncodeDate(2005, 3, 7)), "7.3.05");
  EXPECT_EQ(FormatLongTime(EncodeTime(8, 5, 3)), "8.5.3");
}

TEST(LocaleTest, CompareOrdersLettersBeforeCase) {
  // Sorting puts letters first, accents second and case last, lower before upper.
  std::vector<std::string> texts{"c", "B", "a", "ab", "Ab", "A", "b", "ä", "Ä", "äb", "b1", "10", "2", ""};
  // std::sort needs a strict order, hence < 0. It may reorder equal elements, but no two of these
  // texts compare as equal, so just one result is possible. Digits are compared as characters,
  // which puts "10" before "2".
  std::sort(texts.begin(), texts.end(),
            [](const std::string& x, const std::string& y) { return CompareLocaleText(x, y) < 0; });
  const std::vector<std::string> expected{"", "10", "2", "a", "A", "ä", "Ä", "ab", "Ab", "äb", "b", "B", "b1", "c"};
  EXPECT_EQ(texts, expected);
}

TEST(LocaleTest, CompareIsAntisymmetricAndZeroOnlyForEqualTexts) {
  // Holds pairs that a loose comparison could treat as equal, such as "ß" and "ss" or "Straße" and
  // "STRASSE". They must still differ, or their sorted order would depend on the input.
  const std::vector<std::string> texts{"a", "A", "á", "à", "Á", "ä", "Ä", "b", "B", "ß", "s", "ss", "Straße", "STRASSE",
                                       "é", "É", "e", "z", "Z", "ÿ", "y"};
  for (const std::string& x : texts) {
    for (const std::string& y : texts) {
      SCOPED_TRACE(x + " / " + y);
      const int xy = CompareLocaleText(x, y);
      EXPECT_EQ(xy, -CompareLocaleText(y, x));
      EXPECT_EQ(xy == 0, x == y);
    }
  }
  EXPECT_EQ(CompareLocaleText("a", "B"), -1);
  EXPECT_EQ(CompareLocaleText("B", "c"), -1);
  EXPECT_EQ(CompareLocaleText("Ä", "ä"), 1);
  EXPECT_EQ(CompareLocaleText("Äpfel", "Apfel"), 1);  // accent decides before case
  // By case alone the lower-case word would come first and give -1; the 1 shows that the accent
  // outweighs it.
  EXPECT_EQ(CompareLocaleText("äpfel", "Apfel"), 1);
}

TEST(LocaleTest, LowerCaseCoversLatinOneLetters) {
  // The sign × lies among the capitals of Latin-1, and the usual offset of 0x20 would turn it into
  // ÷, so it needs an exception. ß is already lower case.
  EXPECT_EQ(LocaleLowerCase("ÄÖÜ ÀÉÎ Straße ABC × 1"), "äöü àéî straße abc × 1");
}

TEST(LocaleTest, SettingTheLocaleReturnsThePreviousOne) {
  const LocaleSettings before = SetCurrentLocale(EnglishLocale());
  EXPECT_EQ(CurrentLocale().decimalSeparator, '.');
  // Puts the former settings back for later tests and at the same time shows that the English ones
  // are returned.
  const LocaleSettings english = SetCurrentLocale(before);
  EXPECT_EQ(english.name, "en");
  EXPECT_EQ(CurrentLocale().name, before.name);
}

}  // namespace
}  // namespace platform
