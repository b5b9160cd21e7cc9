/*
 * Turns doubles into text and back, and converts amounts to and from integers that count
 * ten-thousandths. Output starts from the digits std::to_chars gives, which are then laid out,
 * padded or rounded as text. FloatToStrFixed passes non-finite and too large values on to
 * FloatToStrGeneral. TextToFloat answers unusable text with an empty optional, whereas
 * AmountToMoney throws when the amount does not fit.
 */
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
  // Negative zero ends here as well and so loses its sign.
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
  // At precision 15, 1e15 becomes "1E15" and 0.00001 becomes "1E-5"; exponents from -4 to 14 are
  // written out in full.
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
    // 0.00123 has exponent -3 and digits "123", so two zeros follow the separator.
    out += std::string(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  const size_t intDigits = static_cast<size_t>(exponent) + 1;
  // 1500 has digits "15" and four integer places, so two zeros are put back; 12.5 has "125" and
  // two places, so it is split.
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

std::string FloatToStrFixed(double value, char decimalSeparator, int precision, int digits) {
  if (std::isnan(value) || std::isinf(value)) return FloatToStrGeneral(value, decimalSeparator, precision);
  precision = std::clamp(precision, 1, 17);
  digits = std::clamp(digits, 0, 18);
  if (value != 0.0) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific, precision - 1);
    const std::string s(buf, result.ptr);
    const int exponent = std::atoi(s.c_str() + s.find('e') + 1);
    // The exponent is taken after rounding: at precision 4, 9999.9 has become 1.000e+04 and goes
    // this way too.
    if (exponent >= precision) return FloatToStrGeneral(value, decimalSeparator, precision);
    value = std::strtod(s.c_str(), nullptr);  // rounded to `precision` significant digits
  }
  // The shortest decimal form of the value, rounded half away from zero at
  // `digits` places, as the platform rounds the digits it writes.
  char buf[400];
  const auto shortest = std::to_chars(buf, buf + sizeof(buf), std::fabs(value), std::chars_format::fixed);
  std::string text(buf, shortest.ptr);
  size_t dot = text.find('.');
  if (dot == std::string::npos) {
    dot = text.size();
    text += '.';
  }
  text.append(static_cast<size_t>(digits) + 1, '0');
  // The padding ensures that this digit exists. For 2.345 at two places it is the 5, so "2.34" is
  // raised to "2.35".
  const bool up = text[dot + 1 + static_cast<size_t>(digits)] >= '5';
  text.resize(dot + 1 + static_cast<size_t>(digits));
  if (up) {
    size_t i = text.size();
    // Carries from the right across the point: "9.9" turns into "0.0", the index wraps below zero
    // because no digit could take the carry, and the 1 put in front gives "10.0".
    while (i-- > 0) {
      if (text[i] == '.') continue;
      if (text[i] == '9') {
        text[i] = '0';
        continue;
      }
      ++text[i];
      break;
    }
    if (i == static_cast<size_t>(-1)) text.insert(text.begin(), '1');
  }
  if (text.back() == '.') text.pop_back();
  std::string out = (value < 0 ? "-" : "") + text;
  // A negative value rounded to nothing drops its minus: -0.001 at two places gives "0.00".
  if (out.size() > 1 && out[0] == '-' && out.find_first_not_of("0.", 1) == std::string::npos) out.erase(0, 1);
  if (const size_t dot = out.find('.'); dot != std::string::npos) out[dot] = decimalSeparator;
  return out;
}

std::optional<double> TextToFloat(std::string_view text, char decimalSeparator) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::string plain(text);
  if (decimalSeparator != '.') {
    // Under a decimal comma a point is refused, not read as a thousands separator: "1.234" gives
    // none, "1,5" gives 1.5.
    if (plain.find('.') != std::string::npos) return std::nullopt;
    std::replace(plain.begin(), plain.end(), decimalSeparator, '.');
  }
  const char* first = plain.data();
  const char* last = plain.data() + plain.size();
  // std::from_chars does not accept a leading plus.
  if (*first == '+') ++first;
  if (first == last || (*first != '-' && *first != '.' && (*first < '0' || *first > '9'))) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // Parsing must use up the whole text, so "1.2.3" fails at its second point. The finite check
  // stops "-inf", which the first-character test lets through.
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

int64_t AmountToMoney(double amount) {
  // 1.5 becomes 15000.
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
  // An epsilon of zero selects a tolerance relative to the smaller magnitude, 1e-9 for values near
  // 1000, and never below 1e-12, so that values around zero can still match.
  if (epsilon == 0.0) epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * kResolution, kResolution);
  return a > b ? a - b <= epsilon : b - a <= epsilon;
}

}  // namespace platform
