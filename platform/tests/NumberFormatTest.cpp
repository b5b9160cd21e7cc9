/*
 * Checks the number conversions against tables of inputs and expected results: rounding, number to
 * text, text to number, money amounts and tolerant comparison. The table loops stream the input
 * into the expectation, so a failing row names itself. Separators are passed in as arguments,
 * except in the locale test, which switches the current locale and puts it back.
 */
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Locale.h"

namespace platform {
namespace {

// Halves go to the even neighbour. The last two rows sit where doubles run out of fraction bits:
// 1e16 + 2 is already whole and must come back unchanged, and 4503599627370495.5 lies between an
// odd and an even integer.
TEST(NumberFormatTest, RoundHalfEvenByTable) {
  const std::vector<std::pair<double, double>> cases{
      {12.5, 12},   {13.5, 14}, {-2.5, -2}, {-3.5, -4}, {0.5, 0},        {1.5, 2},
      {2.4999, 2},  {2.5001, 3}, {-0.4, 0}, {7.0, 7},  {1e16 + 2, 1e16 + 2}, {4503599627370495.5, 4503599627370496},
  };
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

struct GeneralCase {
  double value;
  const char* text;
};

// Up to 15 significant digits are kept. The exponent form starts at 1E15 and below 0.0001, so
// 0.00012345 stays plain while 0.00001 becomes 1E-5. Negative zero loses its sign.
TEST(NumberFormatTest, FloatToStrGeneralByTable) {
  const std::vector<GeneralCase> cases{
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-1.0, "-1"},
      {0.1, "0,1"},
      {1.5, "1,5"},
      {-2.5, "-2,5"},
      {100.0, "100"},
      {0.1 + 0.2, "0,3"},  // 15 digits hide the binary error
      {1.0 / 3.0, "0,333333333333333"},
      {-2.0 / 3.0, "-0,666666666666667"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {-1e15, "-1E15"},
      {1234567890123456.0, "1,23456789012346E15"},
      {1e20, "1E20"},
      {1.5e300, "1,5E300"},
      {0.0001, "0,0001"},
      {0.00012345, "0,00012345"},
      {0.00001, "1E-5"},
      {-0.00001, "-1E-5"},
      {1.5e-7, "1,5E-7"},
      {4.9e-324, "4,94065645841247E-324"},
  };
  for (const GeneralCase& c : cases) EXPECT_EQ(FloatToStrGeneral(c.value, ','), c.text) << c.value;
  EXPECT_EQ(FloatToStrGeneral(1.5e-7, '.'), "1.5E-7");
}

// The digit limit also moves the switch to the exponent form: with 4 digits 1234 still fits, but
// 12344 has five integer digits and becomes 1,234E4. Leading zeros do not count, so 0.04567 keeps
// 4, 5 and 7.
TEST(NumberFormatTest, FloatToStrGeneralWithFewerDigits) {
  EXPECT_EQ(FloatToStrGeneral(2.0 / 3.0 * 100, ',', 4), "66,67");
  EXPECT_EQ(FloatToStrGeneral(1234.0, ',', 4), "1234");
  EXPECT_EQ(FloatToStrGeneral(12344.0, ',', 4), "1,234E4");
  EXPECT_EQ(FloatToStrGeneral(0.04567, '.', 3), "0.0457");
}

TEST(NumberFormatTest, FloatToStrGeneralOfNonFiniteValues) {
  EXPECT_EQ(FloatToStrGeneral(std::numeric_limits<double>::quiet_NaN(), ','), "NAN");
  EXPECT_EQ(FloatToStrGeneral(INFINITY, ','), "INF");
  EXPECT_EQ(FloatToStrGeneral(-INFINITY, ','), "-INF");
}

// EXPECT does not leave the test on failure, so the previous locale is restored even then.
TEST(NumberFormatTest, FloatToStrLocaleFollowsTheLocale) {
  const LocaleSettings previous = SetCurrentLocale(EnglishLocale());
  EXPECT_EQ(FloatToStrLocale(-1.25), "-1.25");
  SetCurrentLocale(GermanLocale());
  EXPECT_EQ(FloatToStrLocale(-1.25), "-1,25");
  SetCurrentLocale(previous);
}

TEST(NumberFormatTest, MoneyIsTenThousandthsRoundedHalfToEven) {
  // Each amount times 10000 is an exact half in binary arithmetic.
  const std::vector<std::pair<double, int64_t>> cases{
      {1.2345, 12345}, {-1.2345, -12345}, {0.00005, 0}, {0.00025, 2}, {0.00035, 4}, {-0.00025, -2},
      {922337203685477.0, 9223372036854769664},  // near the top: the nearest double of the product
  };
  for (const auto& [amount, money] : cases) EXPECT_EQ(AmountToMoney(amount), money) << amount;
  // Exact equality holds if the division by 10000 is rounded once, like the literal itself.
  EXPECT_EQ(MoneyToAmount(12345), 1.2345);
  EXPECT_EQ(MoneyToAmount(-5), -0.0005);
}

// 922337203685478 times 10000 exceeds the largest int64_t, 9223372036854775807, while one unit
// less still fits. NaN needs its own care because every ordered comparison with it is false.
TEST(NumberFormatTest, AmountOutsideTheMoneyRangeIsRefused) {
  for (const double amount : {922337203685478.0, -922337203685478.0, 1e300, std::nan(""), double{INFINITY}}) {
    EXPECT_THROW(AmountToMoney(amount), std::out_of_range) << amount;
  }
}

struct SameValueCase {
  double a;
  double b;
  double epsilon;
  bool same;
};

TEST(NumberFormatTest, SameValueByTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<SameValueCase> cases{
      {0.0, 0.0, 0, true},
      {0.0, 1e-12, 0, true},            // the floor of the default tolerance
      {0.0, 1.1e-12, 0, false},
      {1000.0, 1000.0 + 0.9e-9, 0, true},  // within 1000 * 1e-12
      {1000.0, 1000.0 + 2e-9, 0, false},
      {0.1 + 0.2, 0.3, 0, true},
      {-5.0, -5.0 - 4e-12, 0, true},
      {1e6, 1e6 + 0.9e-6, 0, true},      // scales with the smaller magnitude
      {1e6, 2e6, 0, false},
      {1.0, 1.5, 0.5, true},             // an explicit epsilon, bound included
      {1.0, 1.6, 0.5, false},
      {nan, nan, 0, false},
      {nan, 1.0, 0, false},
  };
  for (const SameValueCase& c : cases) {
    EXPECT_EQ(SameValue(c.a, c.b, c.epsilon), c.same) << c.a << " " << c.b << " " << c.epsilon;
    // The default tolerance is derived from the operands, so swapping them must not change the
    // answer.
    EXPECT_EQ(SameValue(c.b, c.a, c.epsilon), c.same) << "swapped " << c.a << " " << c.b;
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Rounding to the precision comes before the layout is chosen: 1234.567 becomes 1235 and is padded
// to 1235,00, while 9999.6 becomes 10000, too long for 4 digits, hence 1E4. A half goes away from
// zero here: 0.125 gives 0,13.
TEST(NumberFormatTest, FloatToStrFixedByTable) {
  struct Case {
    double value;
    int precision, digits;
    const char* text;
  };
  const Case cases[] = {
      {3.14159, 4, 2, "3,14"},   {54.6162, 4, 2, "54,62"},  {1234.567, 4, 2, "1235,00"},
      {12345.6, 4, 2, "1,235E4"}, {9999.6, 4, 2, "1E4"},     {0.0, 4, 2, "0,00"},
      {-0.001, 4, 2, "0,00"},    {-2.5, 4, 1, "-2,5"},      {0.125, 15, 2, "0,13"},
      {1.0, 17, 0, "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStrFixed(c.value, ',', c.precision, c.digits), c.text) << c.value;
}

// Blanks around the number are accepted, any other leftover is not. The words inf and nan and the
// hexadecimal form are listed because strtod would take them.
TEST(NumberFormatTest, TextToFloatReadsOnlyWholeNumbers) {
  EXPECT_EQ(TextToFloat("1,5", ','), 1.5);
  EXPECT_EQ(TextToFloat(" -2,25E1 ", ','), -22.5);
  EXPECT_EQ(TextToFloat("+7", '.'), 7.0);
  for (const char* bad : {"", " ", "1.5", "1,5x", "x", "1,,5", "inf", "nan", "0x10"}) {
    EXPECT_FALSE(TextToFloat(bad, ',').has_value()) << bad;
  }
}

}  // namespace
}  // namespace platform
