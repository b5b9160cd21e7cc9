// Arbitrary bytes against the readers of the stream envelope: the
// compression container (both forms), the password layer and the legacy
// password form. Every input must end in a result or a clean error; a
// container written from the input must read back to it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "objectstore/Lzrw1.h"
#include "objectstore/PasswordLayer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kPassword = "Kennwort";

void Unpack(std::span<const std::uint8_t> bytes) {
  Bytes out;
  try {
    Tlzrw1().Decompress(bytes, out);
  } catch (const ELzrw1Exception&) {
    if (!out.empty()) __builtin_trap();
  }
}

void RoundTrip(std::span<const std::uint8_t> bytes, std::uint8_t method) {
  Bytes container;
  Bytes back;
  Tlzrw1(method).Compress(bytes, container);
  Tlzrw1().Decompress(container, back);
  if (back.size() != bytes.size() || !std::equal(back.begin(), back.end(), bytes.begin())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);

  Unpack(bytes);

  const Bytes legacy = RemoveLegacyPasswordForm(bytes, kPassword);
  Unpack(legacy);

  if (IsPasswordForm(bytes)) {
    if (const auto plain = DecipherWithPassword(bytes, kPassword)) Unpack(*plain);
  }

  RoundTrip(bytes, Tlzrw1::kMethodLzrw1);
  RoundTrip(bytes, Tlzrw1::kMethodLzh);
  return 0;
}
