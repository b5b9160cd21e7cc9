#pragma once
// LZHUF coder of the "!HZL" container: LZSS over a 4096-byte ring buffer
// (its first 4036 bytes start as blanks), matches of 3 to 60 bytes, symbols
// coded with an adaptive Huffman tree of 314 symbols, match positions with a
// fixed code for their upper 6 bits plus 6 plain bits. Bits are packed into
// bytes from the most significant bit down.
//
// The stream carries no length of its own; the container stores it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Codes `input` as an LZHUF bit stream; the last byte is padded with zero bits.
std::vector<std::uint8_t> EncodeLzhuf(std::span<const std::uint8_t> input);

enum class LzhufResult {
  Ok,
  InputEnded,      // the stream needs bits past the end of its input
  LengthExceeded,  // the last match reaches beyond the expected length
};

// Decodes exactly `length` bytes from `bits` into `output` (replacing it).
// On damage `output` is left empty. Memory grows with what the input really
// yields, never with `length` alone.
LzhufResult DecodeLzhuf(std::span<const std::uint8_t> bits, std::size_t length,
                        std::vector<std::uint8_t>& output);

