/*
 * Converts text between UTF-8, UTF-16 and Windows-1252 by way of single code points.
 * NextCodePoint() reads UTF-8 and AppendUtf8() writes it; the public functions loop over their
 * input and join these two with surrogate handling or the code page. Malformed input does not stop
 * a conversion but yields a replacement character. Only the way to Windows-1252 uses iconv,
 * through a descriptor kept per thread, while the way back needs just a small table.
 */
#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

// Decodes one code point; advances i. Returns U+FFFD for malformed input.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  // The smallest value that needs this sequence length. It exposes overlong forms: C0 80 decodes
  // to 0, which is below 0x80.
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1; cp = b0 & 0x1F; minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2; cp = b0 & 0x0F; minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3; cp = b0 & 0x07; minimum = 0x10000;
  } else {
    ++i;
    return 0xFFFD;
  }
  // The sequence would run past the end of the text, so the whole rest is consumed as one U+FFFD.
  if (i + static_cast<size_t>(extra) >= s.size()) {
    i = s.size();
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      // Stops on the byte that broke the sequence, so that it is decoded afresh. E2 41 42 gives
      // U+FFFD, then "A", then "B".
      i += k;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  // Besides overlong forms, this rejects values beyond Unicode and surrogates, which UTF-8 may not
  // encode.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

// The lead byte carries the length and the top bits, each further byte six more bits. U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// One iconv descriptor per thread and direction: opening one costs more than
// converting a typical store string.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  // A copy would close the same descriptor a second time.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return cd_; }

 private:
  iconv_t cd_;
};

// Converts one code point to Windows-1252 through iconv; '?' when unmappable.
char ToAnsi(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  // The five bytes the code page leaves undefined read as the C1 controls of
  // the same value (AnsiToUtf8); they must write back as those bytes.
  if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D) return static_cast<char>(cp);
  thread_local Converter conv("WINDOWS-1252", "UTF-32LE");
  // Without a usable descriptor, values up to 0xFF pass through as the byte of the same number.
  if (!conv.Valid()) return cp <= 0xFF ? static_cast<char>(cp) : '?';
  // Returns the descriptor to its initial state, so a failed earlier call cannot affect this one.
  iconv(conv.Handle(), nullptr, nullptr, nullptr, nullptr);
  // Lowest byte first, to match the UTF-32LE the descriptor was opened with.
  uint8_t in[4] = {static_cast<uint8_t>(cp), static_cast<uint8_t>(cp >> 8), static_cast<uint8_t>(cp >> 16),
                   static_cast<uint8_t>(cp >> 24)};
  char out[4];
  char* inPtr = reinterpret_cast<char*>(in);
  size_t inLeft = 4;
  char* outPtr = out;
  size_t outLeft = sizeof(out);
  // Exactly one output byte is accepted, which keeps the result at one byte per character.
  if (iconv(conv.Handle(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || outPtr - out != 1) {
    return '?';
  }
  return out[0];
}

// The 0x80..0x9F row of Windows-1252; 0 marks the five undefined bytes.
constexpr char16_t kAnsiHighRow[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = NextCodePoint(text, i);
    if (cp >= 0x10000) {
      // Beyond 0xFFFF a surrogate pair is needed. U+1F600 leaves 0xF600, which splits into D83D
      // and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        // The low half has been used up here, so the loop must not meet it again as an unpaired
        // one.
        ++i;
      } else {
        cp = 0xFFFD;
      }
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::string Utf8ToAnsi(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) out.push_back(ToAnsi(NextCodePoint(text, i)));
  return out;
}

std::string AnsiToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    char32_t cp = b;
    // Only 0x80 to 0x9F differ from Unicode. Byte 0x80 becomes U+20AC, 0x81 has a 0 in the table
    // and keeps its value, and 0xE4 is U+00E4 already.
    if (b >= 0x80 && b <= 0x9F && kAnsiHighRow[b - 0x80] != 0) cp = kAnsiHighRow[b - 0x80];
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace platform
