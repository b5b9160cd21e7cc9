/*
 * Gives typed access to the root of the product listing and turns text into the entity form its
 * values are stored in. SimpleXmlEncode decodes its input one code point at a time and picks the
 * output for each: a named entity, one or two numeric references, or the same character as UTF-8
 * again.
 */
#include "statics/service/XMLProductsInterface.h"

#include <cstdint>
#include <cstdio>

namespace statics {

namespace {

constexpr char32_t kErsatz = 0xFFFD;

// The next code point of UTF-8 text; an invalid sequence gives U+FFFD and
// advances by one byte.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  size_t n = 0;
  char32_t cp = 0;
  // The smallest code point that needs this length; an overlong form such as C0 80 (cp 0, min
  // 0x80) is rejected with it below.
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    n = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return kErsatz;
  }
  // The last continuation byte sits at i + n and must lie inside the text. A sequence cut off by
  // the end gives one U+FFFD for each of its bytes.
  if (i + n >= s.size()) {
    ++i;
    return kErsatz;
  }
  for (size_t k = 1; k <= n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kErsatz;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kErsatz;
  }
  i += n + 1;
  return cp;
}

// Has no four-byte form: the caller passes only code points below U+20AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendReference(std::string& out, unsigned unit) {
  char buf[16];
  std::snprintf(buf, sizeof(buf), "&#x%.2X;", unit);
  out += buf;
}

}  // namespace

TXMLProductsType GetProducts(pugi::xml_document& document) {
  return TXMLProductsType(xml::BindRoot(document, "Products"));
}

std::string SimpleXmlEncode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    switch (cp) {
      case U'"':
        out += "&quot;";
        break;
      case U'&':
        out += "&amp;";
        break;
      case U'\'':
        out += "&apos;";
        break;
      case U'<':
        out += "&lt;";
        break;
      case U'>':
        out += "&gt;";
        break;
      default:
        if (cp >= 0x10000) {
          // Both UTF-16 code units lie above U+20AC.
          const char32_t v = cp - 0x10000;
          // The surrogate pair as two references: U+1F600 gives v = 0xF600, so D800 + 3D = D83D
          // and DC00 + 200 = DE00, written "&#xD83D;&#xDE00;".
          AppendReference(out, static_cast<unsigned>(0xD800 + (v >> 10)));
          AppendReference(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        } else if (cp >= 0x20AC) {
          AppendReference(out, static_cast<unsigned>(cp));
        } else {
          AppendUtf8(out, cp);
        }
    }
  }
  return out;
}

}  // namespace statics
