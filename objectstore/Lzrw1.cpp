#include "objectstore/Lzrw1.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "objectstore/Lzh.h"

namespace objectstore {
namespace {

constexpr std::uint8_t kMagicLzrw1[4] = {'W', 'R', 'Z', 'L'};
constexpr std::uint8_t kMagicLzh[4] = {'!', 'H', 'Z', 'L'};
constexpr std::size_t kContainerHeaderSize = 8;

constexpr std::size_t kMinRun = 16;
constexpr std::size_t kMaxRun = 4095;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
constexpr std::size_t kWindow = 4096;
constexpr unsigned kItemsPerControlWord = 16;

// Inputs up to this size always go to LZH under the automatic choice.
constexpr std::size_t kAutomaticLzhLimit = 98303;

// A first guess of the unpacked size, as a multiple of the packed size; the
// output grows past it only with what the blocks really yield.
constexpr std::size_t kPresizeRatio = 4;

bool StartsWith(std::span<const std::uint8_t> bytes, const std::uint8_t (&magic)[4]) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
}

std::uint32_t ReadUint32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

void WriteContainerHeader(const std::uint8_t (&magic)[4], std::size_t length,
                          std::vector<std::uint8_t>& output) {
  output.insert(output.end(), magic, magic + 4);
  for (int shift = 0; shift < 32; shift += 8) {
    output.push_back(std::uint8_t(length >> shift));
  }
}

unsigned HashIndex(const std::uint8_t* p) {
  unsigned h = (unsigned(p[0]) << 4) ^ p[1];
  h = (h << 4) ^ p[2];
  return ((h * 40543u) >> 4) & 0xFFFu;
}

std::unique_ptr<TLZR> MakeCodec() {
  try {
    return std::make_unique<TLZR>();
  } catch (const std::bad_alloc&) {
    throw ELzrw1KHCompressor(lzrw1_text::kNoHashMemory);
  }
}

void WriteLzrw1Container(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output) {
  std::unique_ptr<TLZR> codec = MakeCodec();
  std::vector<std::uint8_t> block(TLZR::kMaxPackedSize + TLZR::kSlack);

  output.reserve(input.size() / 4 + 64);
  WriteContainerHeader(kMagicLzrw1, input.size(), output);
  std::size_t position = 0;
  std::size_t chunk = 0;
  do {
    chunk = std::min(TLZR::kChunkSize, input.size() - position);
    const std::size_t packed = codec->Pack(input.data() + position, chunk, block.data());
    output.push_back(std::uint8_t(packed));
    output.push_back(std::uint8_t(packed >> 8));
    output.insert(output.end(), block.begin(), block.begin() + std::ptrdiff_t(packed));
    position += chunk;
  } while (chunk == TLZR::kChunkSize);
}

void WriteLzhContainer(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output) {
  const std::vector<std::uint8_t> bits = EncodeLzhuf(input);
  output.reserve(kContainerHeaderSize + bits.size());
  WriteContainerHeader(kMagicLzh, input.size(), output);
  output.insert(output.end(), bits.begin(), bits.end());
}

[[noreturn]] void ThrowDamage(const char* text) { throw ELzrw1Exception(text); }

// Reads the blocks after the header. Stops at the first block that yields
// less than a full chunk; the total must then equal the stored length.
void ReadLzrw1Blocks(std::span<const std::uint8_t> input, std::size_t stored,
                     std::vector<std::uint8_t>& output) {
  constexpr std::size_t kBlockRoom = TLZR::kChunkSize + TLZR::kSlack;
  // The largest output the container may legally have, plus room for the
  // block being decoded; the stored length alone is never trusted for memory.
  const std::size_t ceiling = stored + kBlockRoom;
  const std::size_t packedSize = input.size() - kContainerHeaderSize;
  const std::size_t guess =
      packedSize > std::numeric_limits<std::size_t>::max() / kPresizeRatio ? ceiling
                                                                           : packedSize * kPresizeRatio;
  output.resize(std::min(ceiling, guess + kBlockRoom));

  std::size_t position = kContainerHeaderSize;
  std::size_t total = 0;
  for (;;) {
    if (input.size() - position < 2) ThrowDamage(lzrw1_text::kReadError);
    const std::size_t packed = std::size_t(input[position]) | (std::size_t(input[position + 1]) << 8);
    position += 2;
    if (packed > TLZR::kMaxPackedSize || packed > input.size() - position) {
      ThrowDamage(lzrw1_text::kReadError);
    }
    if (output.size() - total < kBlockRoom) {
      output.resize(std::min(ceiling, std::max(total + kBlockRoom, output.size() + output.size() / 2)));
    }
    const std::optional<std::size_t> yielded =
        TLZR::Unpack(input.data() + position, packed, output.data() + total);
    if (!yielded) ThrowDamage(lzrw1_text::kReadError);
    position += packed;
    total += *yielded;
    if (total > stored) ThrowDamage(lzrw1_text::kLengthMismatch);
    if (*yielded < TLZR::kChunkSize) break;
  }
  output.resize(total);
  if (total != stored) ThrowDamage(lzrw1_text::kLengthMismatch);
}

void ReadLzhStream(std::span<const std::uint8_t> input, std::size_t stored,
                   std::vector<std::uint8_t>& output) {
  switch (DecodeLzhuf(input.subspan(kContainerHeaderSize), stored, output)) {
    case LzhufResult::Ok:
      return;
    case LzhufResult::InputEnded:
      ThrowDamage(lzrw1_text::kReadError);
    case LzhufResult::LengthExceeded:
      ThrowDamage(lzrw1_text::kLengthMismatch);
  }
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

std::optional<std::size_t> TLZR::Unpack(const std::uint8_t* src, std::size_t length,
                                        std::uint8_t* dst) {
  if (length == 0 || length > kMaxPackedSize) return std::nullopt;
  if (src[0] == kFlagStored) {
    std::memcpy(dst, src + 1, length - 1);
    return length - 1;
  }
  if (length < 3) return std::nullopt;  // not even the first control word

  std::size_t in = 1;
  std::size_t out = 0;
  while (in < length) {
    if (length - in < 2) return std::nullopt;
    unsigned control = (unsigned(src[in]) << 8) | src[in + 1];
    in += 2;
    for (unsigned bit = 0; bit < kItemsPerControlWord && in < length; ++bit, control <<= 1) {
      if ((control & 0x8000u) == 0) {
        if (out == kChunkSize) return std::nullopt;
        dst[out++] = src[in++];
        continue;
      }
      if (length - in < 2) return std::nullopt;
      const unsigned b0 = src[in];
      const unsigned b1 = src[in + 1];
      const std::size_t offset = (b0 << 4) | (b1 >> 4);
      if (offset == 0) {
        if (length - in < 4) return std::nullopt;
        const std::size_t count = ((b1 << 8) | src[in + 2]) + kMinRun;
        if (count > kChunkSize - out) return std::nullopt;
        std::memset(dst + out, src[in + 3], count);
        out += count;
        in += 4;
        continue;
      }
      const std::size_t count = (b1 & 0xFu) + kMinMatch;
      if (offset > out || count > kChunkSize - out) return std::nullopt;
      std::uint8_t* target = dst + out;
      const std::uint8_t* source = target - offset;
      if (offset >= 8) {
        // Whole words: each word reads only bytes already written. The copy
        // may run up to 7 bytes past the match into the caller's slack.
        for (std::size_t done = 0; done < count; done += 8) {
          std::memcpy(target + done, source + done, 8);
        }
      } else {
        for (std::size_t i = 0; i < count; ++i) target[i] = source[i];
      }
      out += count;
      in += 2;
    }
  }
  return out;
}

std::size_t Tlzrw1::Compress(std::span<const std::uint8_t> input,
                             std::vector<std::uint8_t>& output) const {
  output.clear();
  if (input.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw ELzrw1Exception(lzrw1_text::kInputSizeError);
  }
  try {
    const std::uint8_t method = Method == kMethodAutomatic ? ChooseMethod(input) : Method;
    if (method == kMethodLzrw1) {
      WriteLzrw1Container(input, output);
    } else {
      WriteLzhContainer(input, output);
    }
  } catch (const std::bad_alloc&) {
    output.clear();
    output.shrink_to_fit();
    throw ELzrw1KHCompressor(lzrw1_text::kNoMemory);
  }
  return output.size();
}

std::size_t Tlzrw1::Decompress(std::span<const std::uint8_t> input,
                               std::vector<std::uint8_t>& output) const {
  output.clear();
  try {
    if (input.size() < 4) ThrowDamage(lzrw1_text::kReadError);
    const bool lzrw1 = StartsWith(input, kMagicLzrw1);
    if (!lzrw1 && !StartsWith(input, kMagicLzh)) ThrowDamage(lzrw1_text::kInvalidStart);
    if (input.size() < kContainerHeaderSize) ThrowDamage(lzrw1_text::kReadError);
    const std::size_t stored = ReadUint32(input.data() + 4);
    if (lzrw1) {
      ReadLzrw1Blocks(input, stored, output);
    } else {
      ReadLzhStream(input, stored, output);
    }
  } catch (const std::bad_alloc&) {
    output.clear();
    output.shrink_to_fit();
    throw ELzrw1KHCompressor(lzrw1_text::kNoMemory);
  } catch (...) {
    output.clear();
    throw;
  }
  return output.size();
}

std::uint8_t Tlzrw1::ChooseMethod(std::span<const std::uint8_t> input) {
  if (input.size() <= kAutomaticLzhLimit) return kMethodLzh;
  std::unique_ptr<TLZR> codec = MakeCodec();
  std::vector<std::uint8_t> block(TLZR::kMaxPackedSize + TLZR::kSlack);
  std::size_t sampled = 0;
  std::size_t packed = 0;
  for (const std::size_t from : {input.size() / 3, input.size() * 2 / 3}) {
    const std::size_t start = from / TLZR::kChunkSize * TLZR::kChunkSize;
    const std::size_t length = std::min(TLZR::kChunkSize, input.size() - start);
    sampled += length;
    packed += codec->Pack(input.data() + start, length, block.data());
  }
  // Packed below 40 % of the samples: LZRW1/KH is good enough and far faster.
  return packed * 10 < sampled * 4 ? kMethodLzrw1 : kMethodLzh;
}

bool IsContainer(std::span<const std::uint8_t> bytes) {
  return StartsWith(bytes, kMagicLzrw1) || StartsWith(bytes, kMagicLzh);
}

}  // namespace objectstore
