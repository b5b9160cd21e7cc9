/*
 * Converts GUIDs between the struct, the 38-character text in braces and a 16-byte array. The text
 * shows the first three fields as numbers with the highest digit first, while the bytes hold them
 * lowest byte first; data4 keeps its order in both. Parsing takes hex digits of either case and
 * formatting writes upper case, so a round trip yields one uniform spelling. The hash is computed
 * over the byte form.
 */
#include "platform/com/Guid.h"

#include <stdexcept>

namespace platform::com {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits at `pos`; false on any other character.
bool ReadHex(std::string_view text, size_t pos, size_t digits, uint64_t& out) {
  out = 0;
  for (size_t i = 0; i < digits; ++i) {
    // There is no bounds check here: pos + digits must lie within the text, which TryParseGuid
    // ensures by testing the length first.
    const int v = HexValue(text[pos + i]);
    if (v < 0) return false;
    out = (out << 4) | static_cast<uint64_t>(v);
  }
  return true;
}

}  // namespace

std::optional<Guid> TryParseGuid(std::string_view text) {
  // {8-4-4-4-12}
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
  // The brace takes position 0 and eight digits fill 1 to 8, so the first dash is at 9; each later
  // group of four moves the next dash on by five.
  if (text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-') return std::nullopt;
  Guid g;
  uint64_t v = 0;
  if (!ReadHex(text, 1, 8, v)) return std::nullopt;
  g.data1 = static_cast<uint32_t>(v);
  if (!ReadHex(text, 10, 4, v)) return std::nullopt;
  g.data2 = static_cast<uint16_t>(v);
  if (!ReadHex(text, 15, 4, v)) return std::nullopt;
  g.data3 = static_cast<uint16_t>(v);
  for (size_t i = 0; i < 2; ++i) {
    if (!ReadHex(text, 20 + 2 * i, 2, v)) return std::nullopt;
    g.data4[i] = static_cast<uint8_t>(v);
  }
  // The last group starts at 25 and fills data4[2] to data4[7]; the two bytes before it came from
  // the fourth group.
  for (size_t i = 0; i < 6; ++i) {
    if (!ReadHex(text, 25 + 2 * i, 2, v)) return std::nullopt;
    g.data4[2 + i] = static_cast<uint8_t>(v);
  }
  return g;
}

Guid ParseGuid(std::string_view text) {
  if (auto g = TryParseGuid(text)) return *g;
  // Quotes at most 64 characters, so long input cannot swell the message.
  throw std::invalid_argument("not a GUID: \"" + std::string(text.substr(0, 64)) + "\"");
}

std::string GuidToString(const Guid& g) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string s;
  s.reserve(38);
  auto put = [&](uint64_t value, int digits) {
    // Goes from the highest digit down and keeps leading zeros: 0x2A with 4 digits gives "002A".
    // The parser's fixed positions depend on that width.
    for (int i = digits - 1; i >= 0; --i) s.push_back(kDigits[(value >> (4 * i)) & 0xF]);
  };
  s.push_back('{');
  put(g.data1, 8);
  s.push_back('-');
  put(g.data2, 4);
  s.push_back('-');
  put(g.data3, 4);
  s.push_back('-');
  put(g.data4[0], 2);
  put(g.data4[1], 2);
  s.push_back('-');
  for (size_t i = 2; i < 8; ++i) put(g.data4[i], 2);
  s.push_back('}');
  return s;
}

std::array<uint8_t, 16> GuidToBytes(const Guid& g) {
  std::array<uint8_t, 16> b{};
  // Shifting makes the result independent of the machine's byte order: 0x00020400 becomes 00 04 02
  // 00.
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(g.data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) b[4 + i] = static_cast<uint8_t>(g.data2 >> (8 * i));
  for (int i = 0; i < 2; ++i) b[6 + i] = static_cast<uint8_t>(g.data3 >> (8 * i));
  for (int i = 0; i < 8; ++i) b[8 + i] = g.data4[i];
  return b;
}

Guid GuidFromBytes(const uint8_t* b) {
  Guid g;
  // Reverses GuidToBytes and needs 16 readable bytes at b. The bytes are ORed in, so data1 has to
  // start at zero.
  for (int i = 0; i < 4; ++i) g.data1 |= static_cast<uint32_t>(b[i]) << (8 * i);
  g.data2 = static_cast<uint16_t>(b[4] | (b[5] << 8));
  g.data3 = static_cast<uint16_t>(b[6] | (b[7] << 8));
  for (int i = 0; i < 8; ++i) g.data4[i] = b[8 + i];
  return g;
}

size_t GuidHash::operator()(const Guid& g) const noexcept {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t byte : GuidToBytes(g)) {
    h ^= byte;
    // Unsigned overflow simply wraps, and multiplying after each byte makes the order of the bytes
    // count. Equal GUIDs give equal bytes and so equal hashes.
    h *= 1099511628211ull;
  }
  return static_cast<size_t>(h);
}

}  // namespace platform::com
