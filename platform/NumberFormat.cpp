#include "platform/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/Locale.h"

namespace platform {

double RoundHalfEven(double value) { return std::nearbyint(value); }  // default mode: to nearest, ties to even

std::string FloatToStrGeneral(double value, char decimalSeparator, int precision) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0.0) return "0";
  precision = std::clamp(precision, 1, 17);
  char buf[64];
  // [-]d.dddd...e[+-]XX; std::to_chars, unlike printf, ignores LC_NUMERIC.
  const auto result = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific, precision - 1);
  std::string s(buf, result.ptr);
  const size_t ePos = s.find('e');
  const int exponent = std::atoi(s.c_str() + ePos + 1);
  const bool negative = s[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < ePos; ++i) {
    if (s[i] != '.') digits.push_back(s[i]);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent < -4 || exponent >= precision) {
    out += digits[0];
    if (digits.size() > 1) {
      out += decimalSeparator;
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
  }
  if (exponent < 0) {
    out += '0';
    out += decimalSeparator;
    out += std::string(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  const size_t intDigits = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= intDigits) {
    out += digits;
    out += std::string(intDigits - digits.size(), '0');
  } else {
    out += digits.substr(0, intDigits);
    out += decimalSeparator;
    out += digits.substr(intDigits);
  }
  return out;
}

std::string FloatToStrLocale(double value) {
  return FloatToStrGeneral(value, CurrentLocale().decimalSeparator);
}

int64_t AmountToMoney(double amount) {
  const double scaled = std::nearbyint(amount * 10000.0);
  // -2^63 <= scaled < 2^63; written so that NaN fails too.
  if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) {
    throw std::out_of_range("amount " + FloatToStrGeneral(amount, '.') + " is outside the range of money values");
  }
  return static_cast<int64_t>(scaled);
}

double MoneyToAmount(int64_t money) { return static_cast<double>(money) / 10000.0; }

bool SameValue(double a, double b, double epsilon) {
  constexpr double kResolution = 1e-12;
  if (epsilon == 0.0) epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * kResolution, kResolution);
  return a > b ? a - b <= epsilon : b - a <= epsilon;
}

}  // namespace platform
