#pragma once
// Packing and unpacking single LZRW1/KH blocks for the codec's tests.

#include <cstdint>
#include <optional>
#include <vector>

#include "objectstore/Lzrw1.h"

namespace lzrw1test {

using Bytes = std::vector<std::uint8_t>;

// Packs the first `length` bytes of `source`; the bytes after them must not
// count.
inline Bytes Pack(const Bytes& source, std::size_t length) {
  TLZR codec;
  Bytes out(TLZR::kMaxPackedSize + TLZR::kSlack);
  out.resize(codec.Pack(source.data(), length, out.data()));
  return out;
}

inline Bytes Pack(const Bytes& chunk) { return Pack(chunk, chunk.size()); }

inline std::optional<Bytes> Unpack(const Bytes& block) {
  Bytes out(TLZR::kChunkSize + TLZR::kSlack);
  const std::optional<std::size_t> length = TLZR::Unpack(block.data(), block.size(), out.data());
  if (!length) return std::nullopt;
  out.resize(*length);
  return out;
}

}  // namespace lzrw1test
