// The block packer against a plain byte-by-byte packer written from the rules
// in Lzrw1.h: every input must give the same bytes, and unpack back to it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "objectstore/Lzrw1.h"
#include "objectstore/tests/Lzrw1TestSupport.h"

namespace {

using lzrw1test::Bytes;
using lzrw1test::Pack;
using lzrw1test::Unpack;

// The packer the plain way: one item after the other, each byte compared on
// its own, the groups assembled at the end.
Bytes ReferencePack(const Bytes& in) {
  const std::size_t n = in.size();
  std::vector<long> table(4096, -1);
  std::vector<Bytes> items;
  std::vector<bool> isReference;
  std::size_t p = 0;
  while (p < n) {
    std::size_t run = 1;
    while (p + run < n && run < 4095 && in[p + run] == in[p]) ++run;
    if (run >= 16) {
      items.push_back({0, std::uint8_t((run - 16) >> 8), std::uint8_t(run - 16), in[p]});
      isReference.push_back(true);
      p += run;
      continue;
    }
    std::size_t length = 0;
    std::size_t offset = 0;
    if (n - p >= 3) {
      const unsigned value = (unsigned(in[p]) << 8) ^ (unsigned(in[p + 1]) << 4) ^ in[p + 2];
      const unsigned slot = ((value * 40543u) >> 4) & 0xFFFu;
      const long candidate = table[slot];
      table[slot] = long(p);
      if (candidate >= 0 && p - std::size_t(candidate) <= 4095) {
        offset = p - std::size_t(candidate);
        while (length < 18 && p + length < n && in[std::size_t(candidate) + length] == in[p + length]) ++length;
      }
    }
    if (length >= 3) {
      items.push_back({std::uint8_t(offset >> 4), std::uint8_t(((offset & 15) << 4) | (length - 3))});
      isReference.push_back(true);
      p += length;
    } else {
      items.push_back({in[p]});
      isReference.push_back(false);
      ++p;
    }
  }

  Bytes packed = {64};
  if (items.empty()) packed.resize(3);  // one empty control word
  for (std::size_t group = 0; group < items.size(); group += 16) {
    unsigned control = 0;
    for (std::size_t i = 0; i < 16; ++i) {
      if (group + i < items.size() && isReference[group + i]) control |= 0x8000u >> i;
    }
    packed.push_back(std::uint8_t(control >> 8));
    packed.push_back(std::uint8_t(control));
    for (std::size_t i = group; i < std::min(group + 16, items.size()); ++i) {
      packed.insert(packed.end(), items[i].begin(), items[i].end());
    }
  }
  if (packed.size() > n) {
    packed = {128};
    packed.insert(packed.end(), in.begin(), in.end());
  }
  return packed;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Repeated(std::size_t count, std::uint8_t byte) { return Bytes(count, byte); }

Bytes RandomBytes(std::size_t count, unsigned seed, unsigned alphabet = 256) {
  std::mt19937 random(seed);
  Bytes out(count);
  for (auto& b : out) b = std::uint8_t('a' + random() % alphabet);
  return out;
}

// German words with numbers between them, as the object store's texts.
Bytes Words(std::size_t count, unsigned seed) {
  static const char* kWords[] = {"Dachfläche ", "Schiene ", "Modul ", "Haken ", "Klemme ", "Sparren ",
                                 "Ziegel ",     "Pfette ",  "Last ",  "Wind ",  "Schnee "};
  std::mt19937 random(seed);
  Bytes out;
  while (out.size() < count) {
    out = out + Text(kWords[random() % 11]);
    if (random() % 3 == 0) out = out + Text(std::to_string(random() % 2000) + " ");
  }
  out.resize(count);
  return out;
}

// A period of `period` distinct bytes repeated up to `count` bytes.
Bytes Pattern(std::size_t period, std::size_t count) {
  Bytes out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = std::uint8_t('A' + i % period);
  return out;
}

// Stretches of every kind in random order: fresh bytes, copies of earlier bytes
// at any distance, runs of any length, bytes from a small alphabet.
Bytes Mixture(std::mt19937& random) {
  const std::size_t length = random() % 4 == 0 ? 32768 : random() % 32769;
  Bytes out;
  while (out.size() < length) {
    switch (random() % 5) {
      case 0:
        out = out + RandomBytes(1 + random() % 40, unsigned(random()));
        break;
      case 1:
        if (!out.empty()) {
          const std::size_t back = 1 + random() % std::min<std::size_t>(out.size(), 5000);
          const std::size_t count = 1 + random() % 40;
          for (std::size_t i = 0; i < count; ++i) out.push_back(out[out.size() - back]);
        }
        break;
      case 2:
        out = out + Repeated(1 + (random() % 2 ? random() % 40 : random() % 5000), std::uint8_t(random() % 3));
        break;
      case 3:
        out = out + RandomBytes(1 + random() % 60, unsigned(random()), 1 + random() % 4);
        break;
      default:
        out = out + Words(1 + random() % 80, unsigned(random()));
        break;
    }
  }
  out.resize(length);
  return out;
}

struct Input {
  std::string name;
  Bytes bytes;
};

std::vector<Input> Inputs() {
  const Bytes words = Words(600, 1);
  std::vector<Input> inputs = {
      {"empty", {}},
      {"one byte", Text("x")},
      {"two bytes", Text("xy")},
      {"three bytes", Text("xyx")},
      {"17 bytes", Text("abcabcabcabcabcab")},
      {"random 100", RandomBytes(100, 2)},
      {"random 32767", RandomBytes(32767, 3)},
      {"random 32768", RandomBytes(32768, 4)},
      {"words 32767", Words(32767, 5)},
      {"words 32768", Words(32768, 6)},
      {"two letters 32768", RandomBytes(32768, 7, 2)},
      {"four letters 5000", RandomBytes(5000, 8, 4)},
      {"run of the whole chunk", Repeated(32768, 0)},
      {"run at the start", Repeated(5000, 'r') + words},
      {"run in the middle", words + Repeated(3000, 0) + words},
      {"run to the end", words + Repeated(4000, ' ')},
      {"runs of 4095 to the end", words + Repeated(4095 * 7, 'x')},
      {"equal bytes up to the last", RandomBytes(32000, 9) + Repeated(768, 'q')},
  };
  for (std::size_t run : {15u, 16u, 17u, 31u, 32u, 4095u, 4096u, 4097u, 4111u, 4112u}) {
    inputs.push_back({"run of " + std::to_string(run), words + Repeated(run, 'z') + words});
  }
  for (std::size_t period = 1; period <= 20; ++period) {
    inputs.push_back({"period " + std::to_string(period), Pattern(period, 2000)});
    inputs.push_back({"period " + std::to_string(period) + " in words", words + Pattern(period, 77) + words});
  }
  // Near the chunk's end the packer reads byte by byte: runs and matches
  // ending at every distance from it.
  for (std::size_t tail = 0; tail <= 24; ++tail) {
    inputs.push_back({"run, then " + std::to_string(tail), words + Repeated(20, 'k') + Words(tail, 10)});
    inputs.push_back({"copy, then " + std::to_string(tail),
                      words + Bytes(words.begin() + 100, words.begin() + 118) + Words(tail, 11)});
  }
  for (std::size_t length = 0; length <= 80; ++length) {
    inputs.push_back({"two letters " + std::to_string(length), RandomBytes(length, 12, 2)});
    inputs.push_back({"period 5 of " + std::to_string(length), Pattern(5, length)});
  }
  // A match exactly 4095 back and one a byte too far: the run between the
  // two copies leaves nothing in the hash table.
  const Bytes tag = Text("ABCDEFGHIJKLMNOPQR");
  inputs.push_back({"copy 4095 back", tag + Repeated(4095 - 18, 'z') + tag});
  inputs.push_back({"copy 4096 back", tag + Repeated(4096 - 18, 'z') + tag});
  std::mt19937 random(2024);
  for (int i = 0; i < 150; ++i) inputs.push_back({"mixture " + std::to_string(i), Mixture(random)});
  return inputs;
}

TEST(TLZRPacking, GivesTheBytesOfThePlainPacker) {
  for (const Input& input : Inputs()) {
    SCOPED_TRACE(input.name + ", " + std::to_string(input.bytes.size()) + " bytes");
    const Bytes expected = ReferencePack(input.bytes);
    // Behind the chunk: the same bytes again, so that a packer reading past
    // its end would find runs and matches there.
    const Bytes packed = Pack(input.bytes + input.bytes + Repeated(64, input.bytes.empty() ? 0 : input.bytes.back()),
                              input.bytes.size());
    ASSERT_EQ(packed, expected);
    ASSERT_EQ(Unpack(packed), input.bytes);
  }
}

// Two chunks packed together, of other lengths and kinds, so that either
// one ends first.
TEST(TLZRPacking, PairsGiveTheBytesOfThePlainPacker) {
  const std::vector<Input> inputs = Inputs();
  TLZR codec;
  Bytes first(TLZR::kMaxPackedSize + TLZR::kSlack);
  Bytes second(TLZR::kMaxPackedSize + TLZR::kSlack);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const Input& a = inputs[i];
    const Input& b = inputs[(i * 7 + 3) % inputs.size()];
    SCOPED_TRACE(a.name + " with " + b.name);
    const std::array<std::size_t, 2> sizes =
        codec.PackPair(a.bytes.data(), a.bytes.size(), first.data(), b.bytes.data(), b.bytes.size(), second.data());
    ASSERT_EQ(Bytes(first.begin(), first.begin() + std::ptrdiff_t(sizes[0])), ReferencePack(a.bytes));
    ASSERT_EQ(Bytes(second.begin(), second.begin() + std::ptrdiff_t(sizes[1])), ReferencePack(b.bytes));
  }
}

TEST(TLZRPacking, MatchesReachAtMost4095Back) {
  const Bytes tag = Text("ABCDEFGHIJKLMNOPQR");
  const Bytes head = Bytes{64, 0x00, 0x00} + Bytes(tag.begin(), tag.begin() + 16);
  // 16 literals; then Q, R, the run and a match of 18 bytes 4095 back.
  const Bytes near = head + Bytes{0x30, 0x00, 'Q', 'R', 0, 0x0F, 0xDD, 'z', 0xFF, 0xFF};
  EXPECT_EQ(Pack(tag + Repeated(4077, 'z') + tag, 4113), near);
  // One byte further the copy is literals again.
  const Bytes far = head + Bytes{0x20, 0x00, 'Q', 'R', 0, 0x0F, 0xDE, 'z'} + Bytes(tag.begin(), tag.begin() + 13) +
                    Bytes{0x00, 0x00} + Bytes(tag.begin() + 13, tag.end());
  EXPECT_EQ(Pack(tag + Repeated(4078, 'z') + tag, 4114), far);
}

// The container packs the chunks of one buffer, two at a time and the last
// one alone when their number is odd: the same blocks.
TEST(TLZRPacking, ContainerHoldsThePlainBlocks) {
  std::mt19937 random(77);
  Bytes data;
  while (data.size() < 5 * TLZR::kChunkSize + 1000) data = data + Mixture(random);
  // Even and odd numbers of blocks; a whole number of chunks ends with an
  // empty block.
  for (const std::size_t size : {5 * TLZR::kChunkSize + 1000, 4 * TLZR::kChunkSize + 7, 3 * TLZR::kChunkSize,
                                 2 * TLZR::kChunkSize}) {
    SCOPED_TRACE(size);
    const Bytes input(data.begin(), data.begin() + std::ptrdiff_t(size));
    Bytes expected = {'W', 'R', 'Z', 'L'};
    for (int shift = 0; shift < 32; shift += 8) expected.push_back(std::uint8_t(size >> shift));
    for (std::size_t start = 0; start <= size; start += TLZR::kChunkSize) {
      const Bytes block = ReferencePack(Bytes(input.begin() + std::ptrdiff_t(start),
                                              input.begin() + std::ptrdiff_t(std::min(size, start + TLZR::kChunkSize))));
      expected = expected + Bytes{std::uint8_t(block.size()), std::uint8_t(block.size() >> 8)} + block;
    }
    Bytes container;
    Tlzrw1(Tlzrw1::kMethodLzrw1).Compress(input, container);
    EXPECT_EQ(container, expected);
  }
}

}  // namespace
