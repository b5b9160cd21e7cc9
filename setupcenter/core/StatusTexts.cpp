/*
 * Turns raw numbers into display text by range checks: quantities get a unit and a precision that
 * shrinks as they grow, and codes are mapped to numbers of the setup text table. The texts are
 * fetched in the language set at the moment of the call, so a result kept across a language change
 * stays in the old one. Codes without a rule give an empty string, except transfer codes, where
 * the number itself is shown.
 */
#include "setupcenter/core/StatusTexts.h"

#include <cmath>

#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "setupcenter/core/SetupLang.h"

namespace setupcenter {

std::string FormatSize(std::int32_t n) {
  if (n < 1) return "0 Bytes";
  if (n < 10000) return std::to_string(n) + " Bytes";
  if (n < 102400) return platform::FormatFixed(n / 1024.0, 2) + " KB";
  // The KB range ends at 1000 KB and not at 1024, so 1024000 already shows as 0.98 MB.
  if (n < 1024000) return platform::FormatFixed(n / 1024.0, 1) + " KB";
  if (n < 10485760) return platform::FormatFixed(n / 1048576.0, 2) + " MB";
  if (n < 104857600) return platform::FormatFixed(n / 1048576.0, 1) + " MB";
  // Integer division cuts the fraction here instead of rounding it: 105906175 is one byte short of
  // 101 MB and shows as 100 MB.
  return std::to_string(n / 1048576) + " MB";
}

std::string FormatTime(std::uint32_t t) {
  const std::string sec = SetupText(41), min = SetupText(42), hrs = SetupText(43);
  if (t < 60000u) return platform::FormatFixed(t / 1000.0, 1) + sec;
  if (t < 3600000u) {
    std::string text = std::to_string(t / 60000u) + min;
    // The test looks at milliseconds, the output at whole seconds: 60500 shows one minute and 0
    // seconds, while exactly 60000 shows the minute alone.
    if (t % 60000u != 0) text += " " + std::to_string((t % 60000u) / 1000u) + sec;
    return text;
  }
  if (t < 86400000u) {
    std::string text = std::to_string(t / 3600000u) + hrs;
    const std::uint32_t rest = t % 3600000u;
    if (rest != 0) {
      // Minutes are rounded, unlike the seconds above, with halves going to the even number: a
      // rest of 90000 is 1.5 and gives 2, a rest of 150000 is 2.5 and gives 2 as well.
      const auto minutes = static_cast<long long>(platform::RoundHalfEven(rest / 60000.0));
      text += " " + std::to_string(minutes) + min;
    }
    return text;
  }
  return {};
}

std::string FormatSpeed(std::int32_t n) { return FormatSize(n) + "/" + SetupText(41); }

std::string URLErrorText(std::int32_t code) {
  struct Row {
    std::uint32_t code;
    int text;
  };
  // The codes are held unsigned because the failure values do not fit a signed 32-bit number; the
  // parameter is converted for the comparison and printed signed when no row matches.
  static constexpr Row rows[] = {
      {0, 44},           {0x80004004, 47},   {0x80030005, 1103}, {0x800401E0, 2103}, {0x800401E1, 2100},
      {0x800401E4, 2104}, {0x800401E7, 2102}, {0x800401ED, 53},   {0x8007000E, 46},   {0x80070057, 45},
      {0x800C0002, 1010}, {0x800C0003, 1011}, {0x800C0004, 1001}, {0x800C0005, 1015}, {0x800C0006, 1013},
      {0x800C0007, 1006}, {0x800C0008, 1008}, {0x800C0009, 1000}, {0x800C000A, 1012}, {0x800C000B, 1005},
      {0x800C000C, 1009}, {0x800C000D, 1017}, {0x800C000E, 1016}, {0x800C000F, 1003}, {0x800C0010, 1002},
      {0x800C0011, 1007}, {0x800C0014, 1014}, {0x800C0016, 1004}};
  for (const auto& row : rows)
    if (row.code == std::uint32_t(code)) return SetupText(row.text);
  // Two codes of the same family have no text of their own and read empty.
  if (std::uint32_t(code) == 0x800C0013u || std::uint32_t(code) == 0x800C0015u) return {};
  return "Error: " + std::to_string(code);
}

std::string HTTPStatusText(int code) {
  // Within a range the texts are numbered consecutively, so the offset from the first code finds
  // the text: 404 gives 2016 + 4 = 2020 and 503 gives 2034 + 3 = 2037. A code between the ranges,
  // such as 418, gives an empty string.
  if (code == 100 || code == 101) return SetupText(2000 + code - 100);
  if (code == 200) return "OK";
  if (code >= 201 && code <= 206) return SetupText(2003 + code - 201);
  if (code >= 300 && code <= 305) return SetupText(2009 + code - 300);
  if (code >= 400 && code <= 417) return SetupText(2016 + code - 400);
  if (code >= 500 && code <= 505) return SetupText(2034 + code - 500);
  return {};
}

std::string BindStatusText(std::uint32_t code) {
  if (code == 2) return SetupText(55);
  if (code == 3) return SetupText(54);
  if (code >= 4 && code <= 9) return SetupText(56 + int(code) - 4);
  if (code >= 11 && code <= 13) return SetupText(62 + int(code) - 11);
  if (code == 29) return SetupText(65);
  if (code == 32 || code == 33) return SetupText(66 + int(code) - 32);
  return {};
}

std::string ContainerResultText(std::uint8_t code) { return code <= 9 ? SetupText(68 + code) : std::string(); }

std::string FormatWithName(const std::string& text, const std::string& name) {
  const auto at = text.find("%s");
  if (at == std::string::npos) return text;
  // The name goes in literally and is not scanned again, so a "%s" inside it stays, as do other
  // percent signs in the text.
  return text.substr(0, at) + name + text.substr(at + 2);
}

}  // namespace setupcenter
