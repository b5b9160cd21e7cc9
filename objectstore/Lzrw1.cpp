#include "objectstore/Lzrw1.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "objectstore/Lzh.h"

namespace {

constexpr std::uint8_t kMagicLzrw1[4] = {'W', 'R', 'Z', 'L'};
constexpr std::uint8_t kMagicLzh[4] = {'!', 'H', 'Z', 'L'};
constexpr std::size_t kContainerHeaderSize = 8;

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

// The packer's work memory (about 150 KB) is kept for the thread's next
// container: allocated for each one, a block that large comes from fresh
// pages every time, and touching them cost more than the packing.
TLZR& ThreadCodec() {
  thread_local std::unique_ptr<TLZR> codec;
  if (!codec) {
    try {
      codec = std::make_unique<TLZR>();
    } catch (const std::bad_alloc&) {
      throw ELzrw1KHCompressor(lzrw1_text::kNoHashMemory);
    }
  }
  return *codec;
}

void AppendBlock(const std::uint8_t* block, std::size_t packed, std::vector<std::uint8_t>& output) {
  output.push_back(std::uint8_t(packed));
  output.push_back(std::uint8_t(packed >> 8));
  output.insert(output.end(), block, block + packed);
}

void WriteLzrw1Container(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output) {
  TLZR& codec = ThreadCodec();
  // A block per full chunk and one for the rest, empty when the input ends
  // with a full chunk; packed two at a time. Their room is left as it is
  // (clearing it would cost small inputs more than packing them).
  const std::size_t count = input.size() / TLZR::kChunkSize + 1;
  constexpr std::size_t kBlockRoom = TLZR::kMaxPackedSize + TLZR::kSlack;
  const auto blocks = std::make_unique_for_overwrite<std::uint8_t[]>(std::min<std::size_t>(count, 2) * kBlockRoom);

  output.reserve(input.size() / 4 + 64);
  WriteContainerHeader(kMagicLzrw1, input.size(), output);
  const auto chunk = [&](std::size_t index) {
    const std::size_t start = index * TLZR::kChunkSize;
    return input.subspan(start, std::min(TLZR::kChunkSize, input.size() - start));
  };
  for (std::size_t index = 0; index < count; index += 2) {
    const std::span<const std::uint8_t> first = chunk(index);
    if (index + 1 == count) {
      AppendBlock(blocks.get(), codec.Pack(first.data(), first.size(), blocks.get()), output);
      break;
    }
    const std::span<const std::uint8_t> second = chunk(index + 1);
    const std::array<std::size_t, 2> packed = codec.PackPair(
        first.data(), first.size(), blocks.get(), second.data(), second.size(), blocks.get() + kBlockRoom);
    AppendBlock(blocks.get(), packed[0], output);
    AppendBlock(blocks.get() + kBlockRoom, packed[1], output);
  }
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
  // Room for what the container may hold, but never more than the input can
  // plausibly yield: the stored length alone is not trusted for memory.
  const std::size_t packedSize = input.size() - kContainerHeaderSize;
  const std::size_t guess = packedSize > std::numeric_limits<std::size_t>::max() / kPresizeRatio
                                ? stored
                                : std::min(stored, packedSize * kPresizeRatio);
  output.reserve(guess + kBlockRoom);

  std::size_t position = kContainerHeaderSize;
  std::size_t total = 0;
  for (;;) {
    if (input.size() - position < 2) ThrowDamage(lzrw1_text::kReadError);
    const std::size_t packed = std::size_t(input[position]) | (std::size_t(input[position + 1]) << 8);
    position += 2;
    if (packed > TLZR::kMaxPackedSize || packed > input.size() - position) {
      ThrowDamage(lzrw1_text::kReadError);
    }
    // Grown block by block, so the bytes the resize clears are still in the
    // cache when the block is decoded over them.
    output.resize(total + kBlockRoom);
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
  TLZR& codec = ThreadCodec();
  constexpr std::size_t kBlockRoom = TLZR::kMaxPackedSize + TLZR::kSlack;
  const auto blocks = std::make_unique_for_overwrite<std::uint8_t[]>(2 * kBlockRoom);
  const auto sample = [&](std::size_t from) {
    const std::size_t start = from / TLZR::kChunkSize * TLZR::kChunkSize;
    return input.subspan(start, std::min(TLZR::kChunkSize, input.size() - start));
  };
  const std::span<const std::uint8_t> first = sample(input.size() / 3);
  const std::span<const std::uint8_t> second = sample(input.size() * 2 / 3);
  const std::size_t sampled = first.size() + second.size();
  const std::array<std::size_t, 2> sizes = codec.PackPair(first.data(), first.size(), blocks.get(), second.data(),
                                                           second.size(), blocks.get() + kBlockRoom);
  const std::size_t packed = sizes[0] + sizes[1];
  // Packed below 40 % of the samples: LZRW1/KH is good enough and far faster.
  return packed * 10 < sampled * 4 ? kMethodLzrw1 : kMethodLzh;
}

bool IsContainer(std::span<const std::uint8_t> bytes) {
  return StartsWith(bytes, kMagicLzrw1) || StartsWith(bytes, kMagicLzh);
}

