// The LZRW1/KH block codec, TLZR of Lzrw1.h.
#include "objectstore/Lzrw1.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr std::size_t kMinRun = 16;
constexpr std::size_t kMaxRun = 4095;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
constexpr std::size_t kWindow = 4096;
constexpr unsigned kItemsPerControlWord = 16;

unsigned HashIndex(const std::uint8_t* p) {
  unsigned h = (unsigned(p[0]) << 4) ^ p[1];
  h = (h << 4) ^ p[2];
  return ((h * 40543u) >> 4) & 0xFFFu;
}

}  // namespace

std::size_t TLZR::Pack(const std::uint8_t* src, std::size_t length, std::uint8_t* dst) {
  hash_.fill(kEmpty);
  dst[0] = kFlagCompressed;
  std::size_t controlPlace = 1;
  std::size_t out = 3;
  unsigned control = 0;
  unsigned items = 0;
  std::size_t p = 0;

  while (p < length && out <= length) {
    if (items == kItemsPerControlWord) {
      dst[controlPlace] = std::uint8_t(control >> 8);
      dst[controlPlace + 1] = std::uint8_t(control);
      controlPlace = out;
      out += 2;
      control = 0;
      items = 0;
    }
    ++items;

    const std::uint8_t byte = src[p];
    const std::size_t runLimit = std::min(length - p, kMaxRun);
    std::size_t run = 1;
    while (run < runLimit && src[p + run] == byte) ++run;
    if (run >= kMinRun) {
      const std::size_t code = run - kMinRun;
      dst[out] = 0;
      dst[out + 1] = std::uint8_t(code >> 8);
      dst[out + 2] = std::uint8_t(code);
      dst[out + 3] = byte;
      out += 4;
      p += run;
      control = (control << 1) | 1u;
      continue;
    }

    // Fewer than three bytes left can never match, so their hash (which would
    // need bytes past the chunk) is not needed either.
    std::size_t matchLength = 0;
    std::size_t offset = 0;
    if (length - p >= kMinMatch) {
      const unsigned index = HashIndex(src + p);
      const std::size_t candidate = hash_[index];
      hash_[index] = std::uint16_t(p);
      if (candidate != kEmpty && p - candidate < kWindow) {
        const std::size_t limit = std::min(length - p, kMaxMatch);
        const std::uint8_t* a = src + candidate;
        const std::uint8_t* b = src + p;
        while (matchLength < limit && a[matchLength] == b[matchLength]) ++matchLength;
        offset = p - candidate;
      }
    }
    if (matchLength >= kMinMatch) {
      dst[out] = std::uint8_t(offset >> 4);
      dst[out + 1] = std::uint8_t(((offset & 0xFu) << 4) | (matchLength - kMinMatch));
      out += 2;
      p += matchLength;
      control = (control << 1) | 1u;
    } else {
      dst[out++] = byte;
      ++p;
      control <<= 1;
    }
  }

  // The last word keeps its first item in the top bit.
  control <<= (kItemsPerControlWord - items);
  dst[controlPlace] = std::uint8_t(control >> 8);
  dst[controlPlace + 1] = std::uint8_t(control);

  if (out > length) {
    dst[0] = kFlagStored;
    std::memcpy(dst + 1, src, length);
    return length + 1;
  }
  return out;
}

namespace {

struct ShortPeriod {
  std::uint64_t mask;    // the low `offset` bytes
  std::uint64_t repeat;  // a 1 in the lowest byte of every period
  unsigned shift1;       // 8 * (8 mod offset): where the second word starts in the period
  unsigned shift2;       // 8 * (16 mod offset): where the third word starts
};

constexpr std::array<ShortPeriod, 8> MakeShortPeriods() {
  std::array<ShortPeriod, 8> table{};
  for (unsigned d = 1; d < 8; ++d) {
    table[d].mask = (std::uint64_t(1) << (8 * d)) - 1;
    for (unsigned byte = 0; byte < 8; byte += d) table[d].repeat |= std::uint64_t(1) << (8 * byte);
    table[d].shift1 = 8 * (8 % d);
    table[d].shift2 = 8 * (16 % d);
  }
  return table;
}

constexpr std::array<ShortPeriod, 8> kShortPeriods = MakeShortPeriods();

// The pattern of `bytes` (period d, its first byte lowest) started `shift`
// bits into the period and repeated over a word.
inline std::uint64_t PeriodWord(std::uint64_t pattern, const ShortPeriod& period, unsigned d,
                                unsigned shift) {
  const std::uint64_t rotated = ((pattern >> shift) | (pattern << (8 * d - shift))) & period.mask;
  return rotated * period.repeat;
}

// Copies a match of 3..18 bytes from `offset` back, as the byte-by-byte copy
// of the format would (the source may overlap the target). Works in three
// words whatever the length, so no branch depends on it; the copy may write
// up to 21 bytes past the match into the caller's slack.
inline void CopyMatch(std::uint8_t* target, std::size_t offset) {
  const std::uint8_t* source = target - offset;
  if constexpr (std::endian::native == std::endian::little) {
    if (offset < 8) {
      // The output repeats the `offset` bytes before it: build its words in
      // registers rather than reading back bytes just written.
      const ShortPeriod& period = kShortPeriods[offset];
      const unsigned d = unsigned(offset);
      std::uint64_t pattern;
      std::memcpy(&pattern, source, 8);
      pattern &= period.mask;
      const std::uint64_t words[3] = {pattern * period.repeat, PeriodWord(pattern, period, d, period.shift1),
                                      PeriodWord(pattern, period, d, period.shift2)};
      std::memcpy(target, words, 24);
      return;
    }
  } else if (offset < 8) {
    for (int i = 0; i < 24; ++i) target[i] = source[i];
    return;
  }
  // Each word reads only bytes already written.
  std::memcpy(target, source, 8);
  std::memcpy(target + 8, source + 8, 8);
  std::memcpy(target + 16, source + 16, 8);
}

// Decodes the match or run item at `in` (whose bytes the caller has checked
// to be there: 2, or 4 when the offset is 0). Returns the bytes of input it
// used, or 0 when the item is damaged.
inline std::size_t DecodeReference(const std::uint8_t* in, const std::uint8_t* blockStart,
                                   std::uint8_t*& out, const std::uint8_t* outEnd) {
  const unsigned b1 = in[1];
  const std::size_t offset = (std::size_t(in[0]) << 4) | (b1 >> 4);
  if (offset == 0) {
    const std::size_t count = ((b1 << 8) | in[2]) + kMinRun;
    if (count > std::size_t(outEnd - out)) return 0;
    std::memset(out, in[3], count);
    out += count;
    return 4;
  }
  const std::size_t count = (b1 & 0xFu) + kMinMatch;
  if (offset > std::size_t(out - blockStart) || count > std::size_t(outEnd - out)) return 0;
  CopyMatch(out, offset);
  out += count;
  return 2;
}

// What one group may use at most, runs aside: 16 items of 4 bytes of input
// plus the 16-byte word in which literals are copied; 16 matches of 18 bytes
// of output.
constexpr std::ptrdiff_t kWholeGroupInput = 16 * 4 + 16;
constexpr std::ptrdiff_t kWholeGroupOutput = 16 * 18;

constexpr std::array<std::uint8_t, 256> MakeReversedBytes() {
  std::array<std::uint8_t, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    unsigned reversed = 0;
    for (unsigned bit = 0; bit < 8; ++bit) reversed |= ((b >> bit) & 1u) << (7 - bit);
    table[b] = std::uint8_t(reversed);
  }
  return table;
}

// Bit order reversed: the first item of a control byte becomes its bit 0.
constexpr std::array<std::uint8_t, 256> kReversedByte = MakeReversedBytes();

}  // namespace

std::optional<std::size_t> TLZR::Unpack(const std::uint8_t* src, std::size_t length,
                                        std::uint8_t* dst) {
  if (length == 0 || length > kMaxPackedSize) return std::nullopt;
  if (src[0] == kFlagStored) {
    std::memcpy(dst, src + 1, length - 1);
    return length - 1;
  }
  if (length < 3) return std::nullopt;  // not even the first control word

  const std::uint8_t* in = src + 1;
  const std::uint8_t* const inEnd = src + length;
  std::uint8_t* out = dst;
  std::uint8_t* const outEnd = dst + kChunkSize;
  while (in < inEnd) {
    if (inEnd - in < 2) return std::nullopt;
    // The group's items in the top 16 bits, the next item in bit 31.
    std::uint32_t control = (std::uint32_t(in[0]) << 24) | (std::uint32_t(in[1]) << 16);
    in += 2;
    unsigned items = kItemsPerControlWord;

    // Fast path: the whole group lies in the input and fits the output, so
    // only runs (which may be long) and match offsets need checks. The
    // references are the set bits of the control word; walking them lowest
    // first in the reversed word keeps the loop's dependency chain short.
    if (inEnd - in >= kWholeGroupInput && outEnd - out >= kWholeGroupOutput) {
      std::uint32_t references = kReversedByte[in[-2]] | (std::uint32_t(kReversedByte[in[-1]]) << 8) |
                                 (1u << kItemsPerControlWord);
      unsigned item = 0;
      for (;;) {
        const unsigned next = unsigned(std::countr_zero(references));
        const unsigned literals = next - item;
        std::memcpy(out, in, 16);
        out += literals;
        in += literals;
        if (next == kItemsPerControlWord) {
          items = 0;
          break;
        }
        references &= references - 1;
        item = next + 1;
        const unsigned b1 = in[1];
        const std::size_t offset = (std::size_t(in[0]) << 4) | (b1 >> 4);
        if (offset != 0) {
          if (offset > std::size_t(out - dst)) return std::nullopt;
          CopyMatch(out, offset);
          out += (b1 & 0xFu) + kMinMatch;
          in += 2;
        } else {
          const std::size_t count = ((b1 << 8) | in[2]) + kMinRun;
          if (count > std::size_t(outEnd - out)) return std::nullopt;
          std::memset(out, in[3], count);
          out += count;
          in += 4;
          if (outEnd - out < kWholeGroupOutput) {
            // The rest of the group goes the careful way below.
            items = kItemsPerControlWord - item;
            control <<= item;
            break;
          }
        }
      }
    }

    for (; items > 0 && in < inEnd; --items, control <<= 1) {
      if ((control & 0x80000000u) == 0) {
        if (out == outEnd) return std::nullopt;
        *out++ = *in++;
        continue;
      }
      if (inEnd - in < 2 || (in[0] == 0 && (in[1] >> 4) == 0 && inEnd - in < 4)) return std::nullopt;
      const std::size_t used = DecodeReference(in, dst, out, outEnd);
      if (used == 0) return std::nullopt;
      in += used;
    }
  }
  return std::size_t(out - dst);
}

