#pragma once
// Small string helpers of the setup center: trailing separators, addresses,
// URL encoding, and tokens of a separated list (the program list).

#include <cstdint>
#include <string>

namespace setupcenter {

// Adds the separator when missing (add) or removes one trailing separator;
// an empty text stays empty.
std::string SetTrailingBackslash(const std::string& text, bool add);
std::string SetTrailingSlash(const std::string& text, bool add);

// True when "://" occurs after the first character with no "/" before it.
bool IsURL(const std::string& text);
bool StartsWithSlash(const std::string& text);

// Keeps A-Z a-z 0-9 and !$'()*-./:@_, turns "\" into "/", encodes the rest as
// "%" and upper-case hex of each byte.
std::string URLEncode(const std::string& text);

// Number of separators + 1; 0 for an empty text.
std::uint8_t TokenCount(const std::string& text, char separator);
// Token n (from 1); empty tokens count; empty beyond the last and for n = 0.
std::string GetToken(const std::string& text, char separator, std::uint8_t n);

}  // namespace setupcenter
