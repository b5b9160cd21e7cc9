/*
 * Plain functions without shared state that work on single bytes, so a UTF-8 character counts as
 * several. Tokens are numbered from 1, and texts come back as new strings.
 */
#include "setupcenter/core/uToken.h"

#include <cstdio>

namespace setupcenter {

namespace {

std::string SetTrailing(const std::string& text, bool add, char separator) {
  if (text.empty()) return text;
  const bool ends = text.back() == separator;
  if (add) return ends ? text : text + separator;
  return ends ? text.substr(0, text.size() - 1) : text;
}

}  // namespace

std::string SetTrailingBackslash(const std::string& text, bool add) { return SetTrailing(text, add, '\\'); }
std::string SetTrailingSlash(const std::string& text, bool add) { return SetTrailing(text, add, '/'); }

bool IsURL(const std::string& text) {
  const auto scheme = text.find("://");
  if (scheme == std::string::npos || scheme == 0) return false;
  const auto slash = text.find('/');
  return slash >= scheme;
}

bool StartsWithSlash(const std::string& text) { return !text.empty() && text[0] == '/'; }

std::string URLEncode(const std::string& text) {
  static const std::string kept = "!$'()*-./:@_";
  std::string out;
  for (char ch : text) {
    // A signed char above 127 would be negative and print as eight hex digits instead of two.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || kept.find(ch) != std::string::npos) {
      out += ch;
    } else if (ch == '\\') {
      out += '/';
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::uint8_t TokenCount(const std::string& text, char separator) {
  if (text.empty()) return 0;
  unsigned count = 1;
  for (char c : text)
    if (c == separator) ++count;
  return static_cast<std::uint8_t>(count);
}

std::string GetToken(const std::string& text, char separator, std::uint8_t n) {
  std::string rest = text, token;
  unsigned i = 1;
  while (i <= n && !rest.empty()) {
    const auto p = rest.find(separator);
    if (p != std::string::npos) {
      token = rest.substr(0, p);
      rest.erase(0, p + 1);
      ++i;
    } else {
      token = rest;
      rest.clear();
      break;
    }
  }
  // Asking "a,b,c" for token 4 ends with i at 3, so the last token read must not be returned.
  if (i < n || n == 0) return {};
  return token;
}

}  // namespace setupcenter
