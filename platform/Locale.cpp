/*
 * Keeps one process-wide set of locale settings, formats numbers, dates and times by it, and
 * compares and lower-cases text. Readers get a copy made under the mutex, so formatting runs
 * without holding the lock. Dates are decoded into parts, which ExpandPicture writes out following
 * a picture string. Comparison and lower-casing do not consult the settings; they follow fixed
 * rules for ASCII and Latin-1 letters.
 */
#include "platform/Locale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/CodePage.h"
#include "platform/DateTime.h"

namespace platform {

namespace {

std::mutex& LocaleMutex() {
  static std::mutex m;
  return m;
}

LocaleSettings InitialLocale() {
  const char* lang = std::getenv("LANG");
  // "en_US.UTF-8" selects English; an unset LANG or "C" selects German.
  if (lang && lang[0] == 'e' && lang[1] == 'n') return EnglishLocale();
  return GermanLocale();
}

// Hands out a reference to the shared settings, so a caller must hold LocaleMutex for as long as
// it uses it.
LocaleSettings& Current() {
  static LocaleSettings settings = InitialLocale();
  return settings;
}

std::string Pad(int value, int width) {
  char buf[16];
  std::snprintf(buf, sizeof(buf), "%0*d", width, value);
  return buf;
}

// Expands a date or time picture. Letters not in the picture language are copied.
std::string ExpandPicture(const std::string& picture, const DateParts& p) {
  std::string out;
  size_t i = 0;
  // Length of the run of letter `c` starting at `i`. Setting bit 0x20 folds ASCII capitals to
  // lower case, so "DD" counts like "dd".
  auto count = [&](char c) {
    size_t n = 0;
    while (i + n < picture.size() && (picture[i + n] | 0x20) == c) ++n;
    return n;
  };
  // Searched for in the whole picture beforehand, since the marker usually follows the hours whose
  // form it changes.
  const bool ampm = picture.find("AMPM") != std::string::npos || picture.find("ampm") != std::string::npos;
  while (i < picture.size()) {
    const char c = static_cast<char>(picture[i] | 0x20);
    // Must come before the switch: otherwise the A would be copied and the following M expanded as
    // a month.
    if (picture.compare(i, 4, "AMPM") == 0 || picture.compare(i, 4, "ampm") == 0) {
      out += p.hour < 12 ? "AM" : "PM";
      i += 4;
      continue;
    }
    size_t n = 0;
    switch (c) {
      case 'd': n = count('d'); out += n >= 2 ? Pad(p.day, 2) : std::to_string(p.day); break;
      case 'm': n = count('m'); out += n >= 2 ? Pad(p.month, 2) : std::to_string(p.month); break;
      // For 2024, three or more letters give "2024" and fewer give "24".
      case 'y': n = count('y'); out += n >= 3 ? Pad(p.year, 4) : Pad(p.year % 100, 2); break;
      case 'h': {
        n = count('h');
        int h = p.hour;
        // On the 12-hour clock 0 and 12 both show as 12, and 15 shows as 3.
        if (ampm) h = h % 12 == 0 ? 12 : h % 12;
        out += n >= 2 ? Pad(h, 2) : std::to_string(h);
        break;
      }
      case 'n': n = count('n'); out += n >= 2 ? Pad(p.minute, 2) : std::to_string(p.minute); break;
      case 's': n = count('s'); out += n >= 2 ? Pad(p.second, 2) : std::to_string(p.second); break;
      // Copies the character as written, not its folded form in `c`.
      default: n = 1; out.push_back(picture[i]); break;
    }
    i += n;
  }
  return out;
}

// Collation keys of one code point: base letter, accent class, case (0 lower, 1 upper).
struct CollationKey {
  char32_t base;
  int accent;
  int upper;
};

CollationKey KeyOf(char32_t cp) {
  // Latin-1 letters with their base letter; ß sorts as s with an accent.
  static const char kBaseLatin1[] =
      "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";  // U+00C0..U+00FF
  // A character outside the ranges below keeps its own code point as base, without accent and as
  // lower case.
  CollationKey k{cp, 0, 0};
  if (cp >= 'A' && cp <= 'Z') {
    k.base = cp + 32;
    k.upper = 1;
  } else if (cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7) {
    const char b = kBaseLatin1[cp - 0xC0];
    k.base = static_cast<char32_t>(b >= 'A' && b <= 'Z' ? b + 32 : b);
    k.upper = (b >= 'A' && b <= 'Z') ? 1 : 0;
    // Upper and lower case of a letter share its accent (Ä and ä, 0x20 apart),
    // so that case decides only after the accent; ß has an accent of its own.
    if (cp == 0xDF) {
      k.accent = 0x20;
    } else {
      // Ä (0xC4) and ä (0xE4) both get 5. Unaccented letters have 0, so they sort before accented
      // ones of the same base.
      k.accent = static_cast<int>(k.upper ? cp - 0xBF : cp - 0xDF);
    }
  }
  return k;
}

std::vector<char32_t> CodePoints(const std::string& s) {
  const std::u16string u = Utf8ToUtf16(s);
  std::vector<char32_t> out;
  out.reserve(u.size());
  for (size_t i = 0; i < u.size(); ++i) {
    char32_t cp = u[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < u.size()) {
      // Joins a surrogate pair into one code point, so that it takes one position in the
      // comparison: D83D DE00 becomes 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(cp);
  }
  return out;
}

}  // namespace

LocaleSettings GermanLocale() { return LocaleSettings{}; }

LocaleSettings EnglishLocale() {
  LocaleSettings s;
  s.name = "en";
  s.decimalSeparator = '.';
  s.thousandSeparator = ',';
  s.shortDateFormat = "m/d/yyyy";
  s.longTimeFormat = "h:nn:ss AMPM";
  return s;
}

LocaleSettings CurrentLocale() {
  std::lock_guard<std::mutex> lock(LocaleMutex());
  return Current();
}

LocaleSettings SetCurrentLocale(const LocaleSettings& settings) {
  std::lock_guard<std::mutex> lock(LocaleMutex());
  // Copied under the same lock as the replacement, so no other change can slip in between and the
  // caller can restore exactly what it replaced.
  LocaleSettings previous = Current();
  Current() = settings;
  return previous;
}

std::string FormatFixed(double value, int decimals) {
  // std::to_chars, unlike printf, ignores the C library's LC_NUMERIC, which a
  // GUI toolkit may have switched to the desktop's locale.
  decimals = std::clamp(decimals, 0, 400);
  // The largest double has 309 digits before the point, so 320 plus the decimals also leaves room
  // for the sign and the point.
  std::string out(320 + static_cast<std::size_t>(decimals), '\0');
  const auto result = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
  out.resize(static_cast<std::size_t>(result.ptr - out.data()));
  const char sep = CurrentLocale().decimalSeparator;
  for (char& c : out) {
    if (c == '.') c = sep;
  }
  return out;
}

std::string FormatShortDate(double date) {
  return ExpandPicture(CurrentLocale().shortDateFormat, DecodeDateTime(date));
}

std::string FormatLongTime(double time) {
  return ExpandPicture(CurrentLocale().longTimeFormat, DecodeDateTime(time));
}

std::string FormatDateTime(double dateTime) {
  const DateParts p = DecodeDateTime(dateTime);
  std::string out = ExpandPicture(CurrentLocale().shortDateFormat, p);
  // Milliseconds count too: half a second past midnight still gets a time, though the German
  // picture shows it as 00:00:00.
  if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.millisecond != 0) {
    out += ' ';
    out += ExpandPicture(CurrentLocale().longTimeFormat, p);
  }
  return out;
}

int CompareLocaleText(const std::string& a, const std::string& b) {
  const std::vector<char32_t> ca = CodePoints(a);
  const std::vector<char32_t> cb = CodePoints(b);
  const size_t n = std::min(ca.size(), cb.size());
  // Three passes: base letters, then accents, then case.
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      const CollationKey ka = KeyOf(ca[i]);
      const CollationKey kb = KeyOf(cb[i]);
      const auto pa = pass == 0 ? std::tuple<int64_t>(ka.base) : std::tuple<int64_t>(pass == 1 ? ka.accent : ka.upper);
      const auto pb = pass == 0 ? std::tuple<int64_t>(kb.base) : std::tuple<int64_t>(pass == 1 ? kb.accent : kb.upper);
      if (pa < pb) return -1;
      if (pa > pb) return 1;
    }
    // A shorter text that matches the start of the longer one sorts first, before accents or case
    // are looked at: "a" comes before "Äb". The later passes therefore see texts of equal length
    // only.
    if (pass == 0 && ca.size() != cb.size()) return ca.size() < cb.size() ? -1 : 1;
  }
  return 0;
}

std::string LocaleLowerCase(const std::string& text) {
  std::u16string u = Utf8ToUtf16(text);
  for (char16_t& c : u) {
    // Capitals lie 32 below their small letters in both ranges. The multiplication sign 0xD7 sits
    // among the letters and must stay; ß (0xDF) is past the range.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<char16_t>(c + 32);
  }
  return Utf16ToUtf8(u);
}

}  // namespace platform
