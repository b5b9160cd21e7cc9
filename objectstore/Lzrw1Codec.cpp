// The LZRW1/KH block codec, TLZR of Lzrw1.h.
#include "objectstore/Lzrw1.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kMinRun = 16;
constexpr std::size_t kMaxRun = 4095;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
constexpr std::size_t kWindow = 4096;
constexpr unsigned kItemsPerControlWord = 16;

// Bytes the word-wise packing reads from an item's start: the shortest run
// (16) and the longest match (18). Closer to the chunk's end the packer goes
// byte by byte, as the caller's source may end exactly there.
constexpr std::size_t kWordReach = kMaxMatch;

// Eight bytes from p, the first one in the lowest bits whatever the machine.
inline std::uint64_t LoadWord(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// How many leading bytes two words loaded by LoadWord share, given that
// their xor is not zero.
inline std::size_t SharedBytes(std::uint64_t difference) {
  return std::size_t(std::countr_zero(difference)) >> 3;
}

// The value as it stands, hidden from the optimiser: a mask built from a
// condition stays a mask instead of turning back into a branch.
template <typename T>
inline T Opaque(T value) {
#if defined(__GNUC__)
  asm("" : "+r"(value));
#endif
  return value;
}

// How many leading bytes of 18 the bytes at a and b share; both are read 18
// bytes far.
inline std::size_t SharedBytesOf18(const std::uint8_t* a, const std::uint8_t* b) {
#if defined(__SSE2__)
  // A bit for each equal byte: 0..15 from the first 16, 2..17 from 16 more.
  const auto equalBits = [](const std::uint8_t* x, const std::uint8_t* y) {
    const __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(y)));
    return unsigned(_mm_movemask_epi8(equal));
  };
  const unsigned equal = equalBits(a, b) | (equalBits(a + 2, b + 2) << 2);
  // Bits 18 and up of ~equal are set, so it is never zero.
  return std::size_t(__builtin_ctz(~equal));
#else
  // Words of 8 bytes at 0, 8 and 10 (10..15 are known by then). The top bit
  // keeps countr_zero off its zero case, a branch on some machines; the zero
  // flag adds the byte it hides; masks keep the choice free of branches.
  constexpr std::uint64_t kTop = std::uint64_t(1) << 63;
  const auto shared = [](std::uint64_t difference) {
    return (std::size_t(std::countr_zero(difference | kTop)) >> 3) + std::size_t(difference == 0);
  };
  const std::uint64_t first = LoadWord(a) ^ LoadWord(b);
  const std::uint64_t second = LoadWord(a + 8) ^ LoadWord(b + 8);
  const std::uint64_t third = LoadWord(a + 10) ^ LoadWord(b + 10);
  const std::size_t sixteen = shared(first) + (shared(second) & Opaque(std::size_t(0) - std::size_t(first == 0)));
  return sixteen + ((shared(third) - 6) & Opaque(std::size_t(0) - std::size_t(sixteen == 16)));
#endif
}

// Writes the low two bytes of `value`, the lowest first.
inline void StoreTwoBytes(std::uint8_t* p, unsigned value) {
  auto pair = std::uint16_t(value);
  if constexpr (std::endian::native == std::endian::big) pair = std::uint16_t((pair >> 8) | (pair << 8));
  std::memcpy(p, &pair, 2);
}

// Length of the run of equal bytes at p, at most `limit` (>= kMinRun), when
// its first kMinRun bytes are known to be `byte`, repeated in `repeated`.
inline std::size_t RunLength(const std::uint8_t* p, std::size_t limit, std::uint64_t repeated,
                             std::uint8_t byte) {
  std::size_t run = kMinRun;
  for (; run + 8 <= limit; run += 8) {
    const std::uint64_t difference = LoadWord(p + run) ^ repeated;
    if (difference != 0) return run + SharedBytes(difference);
  }
  while (run < limit && p[run] == byte) ++run;
  return run;
}

// One chunk on its way into a block. The hash table holds, for each hash of
// three bytes, the last position an item started with it (items inside a
// match or run are never entered).
class BlockPacker {
 public:
  // `work` holds the hash table, then a slot for every position.
  BlockPacker(const std::uint8_t* src, std::size_t length, std::uint8_t* dst, std::uint16_t* work)
      : src_(src),
        length_(length),
        wordEnd_(length > kWordReach ? length - kWordReach : 0),
        dst_(dst),
        work_(work) {
    std::fill_n(work_, kHashSlots, kEmpty);
    // Every position's slot up front: the loop below then waits for one load
    // instead of the hash's arithmetic. The three bytes (b0 << 8) ^ (b1 << 4)
    // ^ b2 are spread by 40543; the slot is bits 4..15 of the product, which
    // only the product's low 16 bits decide.
    for (std::size_t i = 0; i + 2 < length; ++i) {
      const auto value = std::uint16_t((src[i] << 8) ^ (src[i + 1] << 4) ^ src[i + 2]);
      work_[kHashSlots + i] = std::uint16_t(std::uint16_t(value * 40543u) >> 4);
    }
    dst_[0] = TLZR::kFlagCompressed;
  }

  // Whether the next item's whole reach lies inside the chunk, so that it
  // can be packed word by word.
  bool WordItemFits() const { return p_ < wordEnd_ && out_ <= length_; }

  // One item, word by word, for a chunk packed alongside another. Whether an
  // item is a literal or a match follows the data with little pattern, so
  // the choice is made with masks rather than branches; what is left is a
  // chain of loads from one item to the next, which the other chunk's work
  // fills.
  void PackWordItemWithoutBranches() {
    StartItem();
    const std::uint64_t word = LoadWord(src_ + p_);
    if (PackedRun(word)) [[unlikely]] return;
    const std::size_t last = TakeSlot();
    // An empty slot (kEmpty lies beyond every position) wraps to a huge
    // offset. A candidate out of reach is compared with the item itself and
    // the result dropped.
    const std::size_t offset = p_ - last;
    const std::size_t inReach = std::size_t(0) - std::size_t(offset < kWindow);
    const std::size_t candidate = std::min(last, p_);
    const std::size_t matchLength = SharedBytesOf18(src_ + candidate, src_ + p_) & inReach;
    const std::size_t matchMask = Opaque(std::size_t(0) - std::size_t(matchLength >= kMinMatch));
    // The reference with its offset's 12 bits split around the length code.
    const unsigned reference =
        unsigned(std::rotr(std::uint16_t(offset), 4)) | unsigned((matchLength - kMinMatch) << 8);
    const unsigned literal = unsigned(word & 0xFFu);
    // A literal's second byte is written over by what follows.
    StoreTwoBytes(dst_ + out_, literal ^ ((reference ^ literal) & unsigned(matchMask)));
    out_ += 1 + (matchMask & 1u);
    p_ += 1 + ((matchLength - 1) & matchMask);
    control_ = (control_ << 1) | unsigned(matchMask & 1u);
  }

  // The items word by word for a chunk on its own, where branches pay: long
  // stretches of literals (the start of every chunk, data that does not
  // repeat) are then predicted and overlap instead of waiting for each other.
  void PackWordItemsAlone() {
    while (WordItemFits()) {
      StartItem();
      const std::uint64_t word = LoadWord(src_ + p_);
      if (PackedRun(word)) [[unlikely]] continue;
      const std::size_t last = TakeSlot();
      const std::size_t offset = p_ - last;  // an empty slot wraps to a huge offset
      if (offset < kWindow) {
        const std::size_t matchLength = SharedBytesOf18(src_ + last, src_ + p_);
        if (matchLength >= kMinMatch) {
          PutMatch(offset, matchLength);
          continue;
        }
      }
      PutLiteral(std::uint8_t(word));
    }
  }

  // The chunk's last items, byte by byte. Returns the block's length.
  std::size_t Finish() {
    while (p_ < length_ && out_ <= length_) {
      StartItem();
      const std::uint8_t byte = src_[p_];
      const std::size_t runLimit = std::min(length_ - p_, kMaxRun);
      std::size_t run = 1;
      while (run < runLimit && src_[p_ + run] == byte) ++run;
      if (run >= kMinRun) {
        PutRun(run, byte);
        continue;
      }
      // Fewer than three bytes left can never match, so their hash (which
      // would need bytes past the chunk) is not needed either.
      std::size_t matchLength = 0;
      std::size_t offset = 0;
      if (length_ - p_ >= kMinMatch) {
        const std::size_t last = TakeSlot();
        if (last != kEmpty && p_ - last < kWindow) {
          const std::size_t limit = std::min(length_ - p_, kMaxMatch);
          while (matchLength < limit && src_[last + matchLength] == src_[p_ + matchLength]) ++matchLength;
          offset = p_ - last;
        }
      }
      if (matchLength >= kMinMatch) {
        PutMatch(offset, matchLength);
      } else {
        PutLiteral(byte);
      }
    }

    // The last word keeps its first item in the top bit.
    const auto items = unsigned(std::bit_width(control_)) - 1;
    control_ <<= (kItemsPerControlWord - items);
    dst_[controlPlace_] = std::uint8_t(control_ >> 8);
    dst_[controlPlace_ + 1] = std::uint8_t(control_);
    if (out_ > length_) {
      dst_[0] = TLZR::kFlagStored;
      std::memcpy(dst_ + 1, src_, length_);
      return length_ + 1;
    }
    return out_;
  }

 private:
  static constexpr std::size_t kHashSlots = TLZR::kHashSlots;
  static constexpr std::uint16_t kEmpty = 0xFFFF;
  static constexpr unsigned kFullControl = 1u << kItemsPerControlWord;

  // Packs the run at p when its first 16 bytes are equal; `word` holds the
  // first 8.
  bool PackedRun(std::uint64_t word) {
    if ((word != std::rotl(word, 8)) | (LoadWord(src_ + p_ + 8) != word)) return false;
    const auto byte = std::uint8_t(word);
    PutRun(RunLength(src_ + p_, std::min(length_ - p_, kMaxRun), word, byte), byte);
    return true;
  }

  // The position p's hash slot held, which p takes instead.
  std::size_t TakeSlot() {
    const std::size_t slot = work_[kHashSlots + p_];
    const std::size_t last = work_[slot];
    work_[slot] = std::uint16_t(p_);
    return last;
  }

  void StartItem() {
    if (control_ >= kFullControl) {
      dst_[controlPlace_] = std::uint8_t(control_ >> 8);
      dst_[controlPlace_ + 1] = std::uint8_t(control_);
      controlPlace_ = out_;
      out_ += 2;
      control_ = 1;
    }
  }

  void PutRun(std::size_t run, std::uint8_t byte) {
    const std::size_t code = run - kMinRun;
    dst_[out_] = 0;
    dst_[out_ + 1] = std::uint8_t(code >> 8);
    dst_[out_ + 2] = std::uint8_t(code);
    dst_[out_ + 3] = byte;
    out_ += 4;
    p_ += run;
    control_ = (control_ << 1) | 1u;
  }

  void PutLiteral(std::uint8_t byte) {
    dst_[out_++] = byte;
    ++p_;
    control_ <<= 1;
  }

  void PutMatch(std::size_t offset, std::size_t matchLength) {
    dst_[out_] = std::uint8_t(offset >> 4);
    dst_[out_ + 1] = std::uint8_t(((offset & 0xFu) << 4) | (matchLength - kMinMatch));
    out_ += 2;
    p_ += matchLength;
    control_ = (control_ << 1) | 1u;
  }

  const std::uint8_t* src_;
  std::size_t length_;
  std::size_t wordEnd_;  // items starting before it are packed word by word
  std::uint8_t* dst_;
  std::uint16_t* work_;
  std::size_t p_ = 0;
  std::size_t out_ = 3;  // the flag, then the first control word
  std::size_t controlPlace_ = 1;
  // The items' bits so far, behind a leading 1 that tells how many there are.
  unsigned control_ = 1;
};

}  // namespace

std::size_t TLZR::Pack(const std::uint8_t* src, std::size_t length, std::uint8_t* dst) {
  BlockPacker block(src, length, dst, work_[0].data());
  block.PackWordItemsAlone();
  return block.Finish();
}

std::array<std::size_t, 2> TLZR::PackPair(const std::uint8_t* firstSrc, std::size_t firstLength,
                                          std::uint8_t* firstDst, const std::uint8_t* secondSrc,
                                          std::size_t secondLength, std::uint8_t* secondDst) {
  BlockPacker first(firstSrc, firstLength, firstDst, work_[0].data());
  BlockPacker second(secondSrc, secondLength, secondDst, work_[1].data());
  while (first.WordItemFits() && second.WordItemFits()) {
    first.PackWordItemWithoutBranches();
    second.PackWordItemWithoutBranches();
  }
  first.PackWordItemsAlone();
  second.PackWordItemsAlone();
  return {first.Finish(), second.Finish()};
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

// The two bytes at p, the first one in the high byte.
inline unsigned LoadBigEndianPair(const std::uint8_t* p) {
  std::uint16_t pair;
  std::memcpy(&pair, p, 2);
  if constexpr (std::endian::native == std::endian::little) pair = std::uint16_t((pair >> 8) | (pair << 8));
  return pair;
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
        // Never 0: bit 16 stays set.
        const unsigned next = unsigned(__builtin_ctz(references));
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
        const unsigned pair = LoadBigEndianPair(in);
        const std::size_t offset = pair >> 4;
        if (offset != 0) {
          // Compared as addresses, which saves an instruction in the loop: the
          // match must not start before the block (no heap address lies below
          // 4096, so the difference never wraps).
          const std::uintptr_t source = reinterpret_cast<std::uintptr_t>(out) - offset;
          if (source < reinterpret_cast<std::uintptr_t>(dst)) return std::nullopt;
          CopyMatch(out, offset);
          out += (pair & 0xFu) + kMinMatch;
          in += 2;
        } else {
          const std::size_t count = ((pair << 8) | in[2]) + kMinRun;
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

