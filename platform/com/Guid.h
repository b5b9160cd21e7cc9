#pragma once
// Globally unique identifiers of classes and interfaces, written as text in the
// braced upper-case form "{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6}".

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::com {

struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};

  bool IsNull() const { return *this == Guid{}; }
  auto operator<=>(const Guid&) const = default;
};

using IID = Guid;
using CLSID = Guid;

// Accepts exactly the braced form with hexadecimal digits of either case.
std::optional<Guid> TryParseGuid(std::string_view text);
// As TryParseGuid; raises std::invalid_argument naming the text.
Guid ParseGuid(std::string_view text);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string GuidToString(const Guid& guid);

// The 16-byte binary form: data1, data2, data3 little-endian, then data4.
std::array<uint8_t, 16> GuidToBytes(const Guid& guid);
Guid GuidFromBytes(const uint8_t* bytes16);

struct GuidHash {
  size_t operator()(const Guid& g) const noexcept;
};

}  // namespace platform::com
