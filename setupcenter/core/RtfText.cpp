#include "setupcenter/core/RtfText.h"

#include <cctype>
#include <cstdint>
#include <set>
#include <vector>

namespace setupcenter {

namespace {

// 0x20AC, for example, takes three bytes: E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Windows-1252 to Unicode (0x80 to 0x9F differ from Latin-1).
std::uint32_t FromCp1252(std::uint8_t b) {
  static const std::uint16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                         0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  // Byte 0x80 gives 0x20AC, the euro sign; 0xE4 lies outside the table and is its own code point.
  return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : b;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string RtfToPlainText(const std::string& rtf) {
  static const std::set<std::string> skipped = {"fonttbl", "colortbl", "stylesheet", "info",   "pict",
                                                "header",  "footer",   "listtable",  "object", "themedata",
                                                "generator", "latentstyles", "rsidtbl", "xmlnstbl", "datastore"};
  struct Group {
    bool skip = false;
    int unicodeSkip = 1;
  };
  // The bottom group is never popped, so `back()` stays valid when the text has more closing than
  // opening braces.
  std::vector<Group> groups{Group{}};
  std::string out;
  int pendingSkip = 0;  // characters to drop after a \u
  const std::size_t n = rtf.size();
  std::size_t i = 0;
  auto emit = [&](std::uint32_t c) {
    if (pendingSkip > 0) {
      --pendingSkip;
      return;
    }
    if (!groups.back().skip) AppendUtf8(out, c);
  };
  while (i < n) {
    const char c = rtf[i];
    if (c == '{') {
      // A copy of the outer group: a skipped group hides its nested ones, and the closing brace
      // brings the outer state back.
      groups.push_back(groups.back());
      ++i;
      // \* marks a group that a reader may ignore when it does not know it; here the whole group
      // is dropped.
      if (i + 1 < n && rtf[i] == '\\' && rtf[i + 1] == '*') groups.back().skip = true;
      continue;
    }
    if (c == '}') {
      if (groups.size() > 1) groups.pop_back();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '\\') {
      emit(std::uint8_t(c) < 0x80 ? std::uint32_t(c) : FromCp1252(std::uint8_t(c)));
      ++i;
      continue;
    }
    // A control symbol or word.
    ++i;
    if (i >= n) break;
    const char s = rtf[i];
    if (s == '\\' || s == '{' || s == '}') {
      emit(std::uint8_t(s));
      ++i;
      continue;
    }
    if (s == '\'') {
      // \'e4 gives 14 * 16 + 4 = 228, the letter ä in Windows-1252.
      const int h = i + 2 < n ? HexValue(rtf[i + 1]) : -1, l = i + 2 < n ? HexValue(rtf[i + 2]) : -1;
      if (h >= 0 && l >= 0) emit(FromCp1252(std::uint8_t(h * 16 + l)));
      i += 3;
      continue;
    }
    if (s == '~') {
      emit(0xA0);
      ++i;
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(s))) {
      ++i;  // other control symbols (\*, \-, \_) carry no text
      continue;
    }
    std::string word;
    while (i < n && std::isalpha(static_cast<unsigned char>(rtf[i]))) word += rtf[i++];
    bool hasNumber = false;
    long number = 0;
    bool negative = false;
    if (i < n && rtf[i] == '-') {
      negative = true;
      ++i;
    }
    // The bound stops at nine digits, so the number fits a 32-bit long.
    while (i < n && std::isdigit(static_cast<unsigned char>(rtf[i])) && number < 100000000) {
      number = number * 10 + (rtf[i++] - '0');
      hasNumber = true;
    }
    if (negative) number = -number;
    if (i < n && rtf[i] == ' ') ++i;
    if (skipped.count(word)) {
      groups.back().skip = true;
    } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
      emit('\n');
    } else if (word == "tab") {
      emit('\t');
    } else if (word == "uc" && hasNumber) {
      groups.back().unicodeSkip = int(std::max(0L, number));
    } else if (word == "u" && hasNumber) {
      if (!groups.back().skip) AppendUtf8(out, std::uint32_t(number < 0 ? number + 65536 : number));
      pendingSkip = groups.back().unicodeSkip;
    } else if (word == "emdash") {
      emit(0x2014);
    } else if (word == "endash") {
      emit(0x2013);
    } else if (word == "bullet") {
      emit(0x2022);
    } else if (word == "lquote") {
      emit(0x2018);
    } else if (word == "rquote") {
      emit(0x2019);
    } else if (word == "ldblquote") {
      emit(0x201C);
    } else if (word == "rdblquote") {
      emit(0x201D);
    }
  }
  return out;
}

}  // namespace setupcenter
