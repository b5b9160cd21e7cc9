#pragma once
// Numbers as every part of the system computes and writes them: rounding halves
// to even, the general float format with 15 significant digits, money as int64
// ten-thousandths, and the float tolerance of comparisons.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Rounds to the nearest integer, halves to the even one (12.5 -> 12, 13.5 -> 14).
double RoundHalfEven(double value);

// Shortest general form with at most `precision` (1..17) significant digits:
// fixed notation when the decimal exponent lies in -4..precision-1 ("0,0001"),
// else scientific ("1E15", "1E-5", "1,5E-7"); no trailing zeros;
// `decimalSeparator` between the parts. Independent of the C library's LC_NUMERIC.
std::string FloatToStrGeneral(double value, char decimalSeparator, int precision = 15);

// The same with the current locale's separator.
std::string FloatToStrLocale(double value);

// The platform's fixed format: the value rounded to `precision` (1..17)
// significant digits, written with exactly `digits` (0..18) decimals ("3,14",
// "1235,00" for 1234.567 at precision 4). A value whose integer part needs more
// than `precision` digits is written in the general form of that precision
// instead ("1,235E4"), as the platform does.
std::string FloatToStrFixed(double value, char decimalSeparator, int precision, int digits);

// Reads a decimal number written with `decimalSeparator` (optional sign,
// digits, separator, digits, optional exponent "E-3"); blanks around it are
// allowed. Returns nothing for anything else, an empty text included.
std::optional<double> TextToFloat(std::string_view text, char decimalSeparator);

// Money: amount <-> int64 ten-thousandths, halves to even. An amount outside
// the int64 range (or NaN) raises std::out_of_range.
int64_t AmountToMoney(double amount);
double MoneyToAmount(int64_t money);

// The platform's float comparison: |a - b| <= epsilon. An epsilon of 0 stands
// for the default tolerance, the smaller magnitude times 1e-12 but at least
// 1e-12. NaN equals nothing.
bool SameValue(double a, double b, double epsilon = 0.0);

}  // namespace platform
