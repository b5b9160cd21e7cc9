/*
 * Checks the LZRW1 block codec and the container around it: first against blocks written out byte
 * by byte, then with generated data, then with damaged input. Block tests call Pack and Unpack on
 * chunks of up to 32768 bytes. Container tests use the local Compress and Decompress, whose format
 * is a magic, the original length and then blocks that each carry their own length. A second,
 * plain decoder is the yardstick for random and damaged blocks. The random data come from
 * generators with constant seeds, so a failing round can be repeated.
 */
#include "objectstore/Lzrw1.h"
#include "objectstore/tests/Lzrw1TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using lzrw1test::Bytes;
using lzrw1test::Pack;
using lzrw1test::Unpack;

// A literal passed here becomes a std::string first and so ends at its first zero byte: "WRZL\3\0"
// gives five bytes. Data with zeros inside has to be written as a byte list.
Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The first argument is taken by value and extended, so the caller's bytes stay as they are and
// calls can be nested.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Repeated(std::size_t count, std::uint8_t byte) { return Bytes(count, byte); }

// The cast keeps the low 8 bits of each draw. The result has hardly any repeats of three bytes or
// more close together, which makes it the input that does not shrink.
Bytes RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  Bytes out(count);
  for (auto& b : out) b = std::uint8_t(random());
  return out;
}

// Text-like data with repeats at all distances, like serialised records.
Bytes RecordLikeBytes(std::size_t count, unsigned seed) {
  // The same seed has to give the same data within a run, because tests compare a decoded result
  // with the input they built.
  std::mt19937 random(seed);
  const char* words[] = {"Dach", "Schiene", "Modul", "Haken", "Klemme", "Sparren", "Ziegel", "Pfette"};
  Bytes out;
  out.reserve(count);
  while (out.size() < count) {
    const std::string word = words[random() % 8];
    for (char c : word) {
      // Each letter is followed by a zero byte, so words give matches that also cover the zeros
      // between letters.
      out.push_back(std::uint8_t(c));
      out.push_back(0);
    }
    // The id stays below 5000 and is written low byte first, so its upper two bytes are zero in
    // each record.
    const std::uint32_t id = random() % 5000;
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(id >> (8 * i)));
    // About one record in seven is followed by 20 to 59 equal bytes of value 0, 1 or 2. That is
    // above the shortest run of 16, so run items occur among the matches.
    if (random() % 7 == 0) out.insert(out.end(), 20 + random() % 40, std::uint8_t(random() % 3));
  }
  // The last record usually overshoots; cutting it gives exactly the requested size, on which the
  // tests at the chunk limit depend.
  out.resize(count);
  return out;
}

// The output starts empty, so the returned count must equal its size. Every container built
// through this helper checks that along the way.
Bytes Compress(const Bytes& input, std::uint8_t method = Tlzrw1::kMethodLzrw1) {
  Bytes out;
  const std::size_t written = Tlzrw1(method).Compress(input, out);
  EXPECT_EQ(written, out.size());
  return out;
}

// No method is given: the round trips below show that one default object reads both kinds of
// container, so the choice comes from the data.
Bytes Decompress(const Bytes& container) {
  Bytes out;
  const std::size_t written = Tlzrw1().Decompress(container, out);
  EXPECT_EQ(written, out.size());
  return out;
}

// Needs at least four bytes; a shorter container would be read past its end.
std::string MagicOf(const Bytes& container) { return std::string(container.begin(), container.begin() + 4); }

// ---------------------------------------------------------------- block codec

struct PackCase {
  const char* name;
  Bytes input;
  Bytes packed;
};

// Byte 64 starts a packed block, 128 a stored one. In a packed block a 16-bit control word, high
// byte first, precedes up to 16 items; its top bit belongs to the first item. Bit 0 is a literal.
// Bit 1 is a match of two bytes: 12 bits of offset, then 4 bits of length minus 3. Offset 0 turns
// the item into a run of four bytes: count minus 16 in 12 bits, then the fill byte. For 100 equal
// bytes the count field is 84.
TEST(TLZR, PacksChunksByteForByte) {
  const std::uint8_t a = 'a', b = 'b', c = 'c';
  Bytes seventeen = FromText("abcdefghijklmnopq");
  const PackCase cases[] = {
      {"one byte is stored", FromText("A"), {128, 'A'}},
      {"two bytes are stored", FromText("AB"), {128, 'A', 'B'}},
      {"100 equal bytes are one run", Repeated(100, 'x'), {64, 0x80, 0x00, 0, 0, 84, 'x'}},
      {"16 equal bytes are the shortest run", Repeated(16, 'q'), {64, 0x80, 0x00, 0, 0, 0, 'q'}},
      // 15 equal bytes are no run: a literal, then a match of 14 one byte back.
      {"15 equal bytes are a literal and a match", Repeated(15, 'q'), {64, 0x40, 0x00, 'q', 0x00, 0x1B}},
      // Runs stop at 4095: 4095 + 905 bytes.
      {"5000 equal bytes are two runs",
       Repeated(5000, 'z'),
       {64, 0xC0, 0x00, 0, 0x0F, 0xEF, 'z', 0, 0x03, 0x79, 'z'}},
      // Three literals, then a match of 6 bytes 3 back (offset 3, length code 3).
      {"literals and a match", FromText("abcabcabc"), {64, 0x10, 0x00, a, b, c, 0x00, 0x33}},
      // Packed length equal to the chunk length is kept.
      {"as long as the chunk is kept", FromText("abcabcab"), {64, 0x10, 0x00, a, b, c, 0x00, 0x32}},
      // 16 literals fill the first control word (all zero); the second word
      // holds a literal and a match of 17 bytes 17 back (0x011, code 14).
      {"second control word",
       Concat(seventeen, seventeen),
       Concat(Concat({64, 0x00, 0x00}, FromText("abcdefghijklmnop")), {0x40, 0x00, 'q', 0x01, 0x1E})},
      {"longer when packed is stored", FromText("abcabc"), {128, a, b, c, a, b, c}},
  };
  // Each case is checked both ways. Comparing the packed bytes pins the choices of the writer,
  // which a round trip alone would not notice.
  for (const PackCase& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Pack(test.input), test.packed);
    EXPECT_EQ(Unpack(test.packed), test.input);
  }
}

// The container relies on this form: it is the closing block after a full last chunk and the only
// block of an empty input.
TEST(TLZR, EmptyChunkIsTheSingleByte128) { EXPECT_EQ(Pack({}), Bytes{128}); }

// The worst case for the output buffer: one marker byte plus the 32768 bytes of the chunk. The
// marker and the untouched copy behind it are checked separately.
TEST(TLZR, IncompressibleFullChunkIsStoredIn32769Bytes) {
  const Bytes chunk = RandomBytes(TLZR::kChunkSize, 7);
  const Bytes packed = Pack(chunk);
  ASSERT_EQ(packed.size(), TLZR::kMaxPackedSize);
  EXPECT_EQ(packed[0], 128);
  EXPECT_TRUE(std::equal(chunk.begin(), chunk.end(), packed.begin() + 1));
  EXPECT_EQ(Unpack(packed), chunk);
}

// Falling back to storing bounds the result at the chunk length plus the marker, whatever the
// data. The lengths run from a few items to a full chunk.
TEST(TLZR, PackedBlocksNeverExceedTheChunkByMoreThanOne) {
  for (std::size_t length : {3u, 17u, 100u, 4096u, 32768u}) {
    for (unsigned seed = 0; seed < 4; ++seed) {
      const Bytes chunk = RandomBytes(length, seed);
      EXPECT_LE(Pack(chunk).size(), length + 1);
    }
  }
}

// The writer ends runs at 4095, but the count field reaches 4111, and a reader has to accept the
// whole range. In the overlapping match the pair "ab" is the source while it is being extended: 2
// + 9 = 11 bytes of output.
TEST(TLZR, UnpacksFormsTheWriterNeverWrites) {
  // A run of the largest count the format holds: (15 * 256 + 255) + 16.
  EXPECT_EQ(Unpack({64, 0x80, 0x00, 0, 0x0F, 0xFF, 'r'}), Repeated(4111, 'r'));
  // A match that overlaps the bytes it writes, with offset 2 and length 9.
  EXPECT_EQ(Unpack({64, 0x20, 0x00, 'a', 'b', 0x00, 0x26}), FromText("abababababa"));
  // Exactly a full chunk of output from runs: 7 * 4111 + 3991.
  Bytes full = {64, 0xFF, 0x00};
  // Seven runs give 28777 bytes. The eighth has the count field 0x0F87 = 3975, so 3991 bytes, and
  // the sum is exactly 32768, the last size that is accepted.
  for (int i = 0; i < 7; ++i) full.insert(full.end(), {0, 0x0F, 0xFF, 'f'});
  full.insert(full.end(), {0, 0x0F, 0x87, 'f'});
  EXPECT_EQ(Unpack(full), Repeated(32768, 'f'));
}

// Unpack must report each of these as no value instead of returning the part decoded so far. The
// cases cover items cut short, offsets beyond the output and results larger than a chunk.
TEST(TLZR, DamagedBlocksAreRefused) {
  Bytes overfull = {64, 0xFF, 0x00};
  for (int i = 0; i < 8; ++i) overfull.insert(overfull.end(), {0, 0x0F, 0xFF, 'f'});  // 32888 bytes
  // Eight runs fill the chunk exactly, so the ninth item, one literal, is what crosses the limit.
  // This tests the limit for literals apart from the one for runs.
  Bytes fullThenLiteral = {64, 0xFF, 0x00};
  for (int i = 0; i < 7; ++i) fullThenLiteral.insert(fullThenLiteral.end(), {0, 0x0F, 0xFF, 'f'});
  fullThenLiteral.insert(fullThenLiteral.end(), {0, 0x0F, 0x87, 'f', 'x'});
  // In "match before the start" the offset is 1 while the output is still empty. In "one byte too
  // far back" one literal has been written and the offset is 2, the closest value that must fail.
  const struct {
    const char* name;
    Bytes block;
  } cases[] = {
      {"empty block", {}},
      {"control word missing", {64}},
      {"control word cut", {64, 0x80}},
      {"match item cut", {64, 0x80, 0x00, 0x00}},
      {"run item cut", {64, 0x80, 0x00, 0x00, 0x00, 0x05}},
      {"second control word cut",
       Concat(Concat({64, 0x00, 0x00}, FromText("abcdefghijklmnop")), {0x40})},
      {"match before the start of the output", {64, 0x80, 0x00, 0x00, 0x13}},
      {"match reaching one byte too far back", {64, 0x40, 0x00, 'a', 0x00, 0x20}},
      {"runs beyond 32768 bytes", overfull},
      {"literal beyond 32768 bytes", fullThenLiteral},
      {"stored block longer than a chunk", Concat({128}, Repeated(32769, 1))},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_FALSE(Unpack(test.block).has_value());
  }
}

// The format read the plain way, byte by byte, with the same damage rules.
std::optional<Bytes> ReferenceUnpack(const Bytes& block) {
  // 32769 is a stored full chunk with its marker. This check also keeps the stored branch below
  // within 32768 bytes of output.
  if (block.empty() || block.size() > 32769) return std::nullopt;
  if (block[0] == 128) return Bytes(block.begin() + 1, block.end());
  if (block.size() < 3) return std::nullopt;
  Bytes out;
  std::size_t in = 1;
  while (in < block.size()) {
    // One leftover byte cannot hold a control word. A control word with nothing after it is
    // accepted and adds nothing.
    if (block.size() - in < 2) return std::nullopt;
    unsigned control = block[in] * 256u + block[in + 1];
    in += 2;
    // The block may end after any item; control bits left over are ignored. The shift pushes used
    // bits above bit 15, where the mask 0x8000 no longer sees them.
    for (int item = 0; item < 16 && in < block.size(); ++item, control <<= 1) {
      if ((control & 0x8000u) == 0) {
        out.push_back(block[in++]);
      } else if (block.size() - in < 2) {
        // Two bytes must be there before the offset is formed. Only when it turns out to be 0 are
        // four bytes required.
        return std::nullopt;
      } else if (const std::size_t offset = block[in] * 16u + block[in + 1] / 16u; offset == 0) {
        if (block.size() - in < 4) return std::nullopt;
        // With offset 0 the high four bits of the second byte are zero, so the count is at most 15
        // * 256 + 255 + 16 = 4111.
        out.insert(out.end(), block[in + 1] * 256u + block[in + 2] + 16u, block[in + 3]);
        in += 4;
      } else {
        // An offset equal to the output size is the furthest allowed and points at the first byte.
        if (offset > out.size()) return std::nullopt;
        // The size grows with each byte, so the source position moves along and can reach bytes
        // this same match has written. Copying the range in one piece would give other results
        // when the offset is smaller than the length.
        for (unsigned k = 0; k < block[in + 1] % 16u + 3u; ++k) out.push_back(out[out.size() - offset]);
        in += 2;
      }
      // Checked after each item, so the output exceeds the limit by one item at most before the
      // block is refused.
      if (out.size() > 32768) return std::nullopt;
    }
  }
  return out;
}

// A block of random items that decodes, with many short and overlapping
// matches, runs near the end of the output and groups cut at any point.
Bytes RandomValidBlock(std::mt19937& random) {
  // The count of bytes produced is tracked along with the block, so that offsets stay within the
  // output and the total stays within 32768.
  Bytes block = {64};
  std::size_t produced = 0;
  const std::size_t items = 1 + random() % 3000;
  for (std::size_t i = 0; i < items && produced < 32700; i += 16) {
    // The control word is known only after its items, so two bytes are reserved here and filled in
    // at the end of the group.
    const std::size_t place = block.size();
    block.insert(block.end(), {0, 0});
    unsigned control = 0;
    for (unsigned bit = 0; bit < 16 && i + bit < items; ++bit) {
      const unsigned kind = random() % 20;
      // The first item has to be a literal because a match would have nothing to refer to. From
      // 32750 on only literals are used, as a match can add up to 18 bytes.
      if (kind < 9 || produced == 0 || produced >= 32768 - 18) {
        // Leaving the group early is valid: the bits not used stay 0, and since no new group
        // starts from 32700 on, the block ends here.
        if (produced == 32768) break;
        block.push_back(std::uint8_t(random() % 4));
        ++produced;
        continue;
      }
      control |= 0x8000u >> bit;
      // A run is taken only if the longest one, 4111 bytes, would still fit. Otherwise this kind
      // becomes a match.
      if (kind == 19 && produced + 4111 <= 32768) {
        const unsigned count = 16 + random() % 4096;
        block.insert(block.end(), {0, std::uint8_t((count - 16) >> 8), std::uint8_t(count - 16), 'r'});
        produced += count;
        continue;
      }
      // 4095 is the largest value of the 12-bit offset, even if more output exists.
      const std::size_t reach = std::min<std::size_t>(produced, 4095);
      // Part of the matches is limited to offsets up to 24, where overlap with lengths of 3 to 18
      // is frequent; the rest reach over the whole window.
      const std::size_t offset = kind < 14 ? 1 + random() % std::min<std::size_t>(reach, 24) : 1 + random() % reach;
      const unsigned length = 3 + random() % 16;
      block.insert(block.end(), {std::uint8_t(offset >> 4), std::uint8_t(((offset & 15) << 4) | (length - 3))});
      produced += length;
    }
    block[place] = std::uint8_t(control >> 8);
    block[place + 1] = std::uint8_t(control);
  }
  return block;
}

// The reference must accept each generated block first; otherwise the generator would be at fault
// and the comparison would show nothing.
TEST(TLZR, UnpacksLikeThePlainReading) {
  std::mt19937 random(99);
  for (int round = 0; round < 400; ++round) {
    const Bytes block = RandomValidBlock(random);
    if (block.size() > 32769) continue;
    const std::optional<Bytes> expected = ReferenceUnpack(block);
    ASSERT_TRUE(expected.has_value()) << "round " << round;
    ASSERT_EQ(Unpack(block), expected) << "round " << round;
    // Damaged copies: a changed byte or a cut, read alike by both.
    Bytes damaged = block;
    // The index starts at 1, so the marker stays 64 and the block is still read as packed. The
    // value for the XOR is never 0, so the byte does change.
    damaged[1 + random() % (damaged.size() - 1)] ^= std::uint8_t(1 + random() % 255);
    ASSERT_EQ(Unpack(damaged), ReferenceUnpack(damaged)) << "round " << round;
    // The new length is always shorter than the block and can be 0. The changed byte may survive
    // the cut, so both kinds of damage can meet.
    damaged.resize(random() % block.size());
    ASSERT_EQ(Unpack(damaged), ReferenceUnpack(damaged)) << "round " << round;
  }
}

TEST(TLZR, MatchesOfEveryShortOffsetAndLength) {
  // 31 literals (a group of 16, then 15 more), then the match as the last
  // item of the second group.
  Bytes literals;
  // All 31 values differ: odd positions give 98 to 126 in even numbers, even positions give 65 to
  // 95 in odd ones. A match copied from a wrong offset therefore shows.
  for (unsigned i = 0; i < 31; ++i) literals.push_back(std::uint8_t(i % 2 ? 'a' + i : 'A' + i));
  for (unsigned offset = 1; offset <= 31; ++offset) {
    for (unsigned length = 3; length <= 18; ++length) {
      SCOPED_TRACE(testing::Message() << "offset " << offset << ", length " << length);
      Bytes block = {64, 0x00, 0x00};
      block.insert(block.end(), literals.begin(), literals.begin() + 16);
      // Only the lowest bit is set, so 15 literals come first and the match is the sixteenth item.
      // Being last in the block, it has no input after it that a wide read could use.
      block.insert(block.end(), {0x00, 0x01});
      block.insert(block.end(), literals.begin() + 16, literals.end());
      block.insert(block.end(), {std::uint8_t(offset >> 4), std::uint8_t(((offset & 15) << 4) | (length - 3))});
      Bytes expected = literals;
      for (unsigned k = 0; k < length; ++k) expected.push_back(expected[expected.size() - offset]);
      EXPECT_EQ(Unpack(block), expected);
    }
  }
}

// Long blocks whose first group runs the output close to its end: the rest
// is checked as carefully as in a short block.
TEST(TLZR, OutputLimitHoldsAfterLongRuns) {
  // The seven long runs bring the output to 28777 bytes; the last run sets the distance to the
  // limit, and the literal groups decide whether it is crossed.
  const auto block = [](unsigned lastRunCount, unsigned literalGroups) {
    Bytes out = {64, 0xFF, 0x00};  // 8 runs, then 8 literals
    for (int i = 0; i < 7; ++i) out.insert(out.end(), {0, 0x0F, 0xFF, 'r'});  // 7 * 4111
    out.insert(out.end(), {0, std::uint8_t((lastRunCount - 16) >> 8), std::uint8_t(lastRunCount - 16), 'r'});
    out.insert(out.end(), 8, 'x');
    for (unsigned g = 0; g < literalGroups; ++g) {
      out.insert(out.end(), {0, 0});
      out.insert(out.end(), 16, 'y');
    }
    return out;
  };
  // 28777 + 3900 + 8 + 5 * 16 = 32765: fits.
  const Bytes fits = block(3900, 5);
  ASSERT_EQ(ReferenceUnpack(fits)->size(), 32765u);
  EXPECT_EQ(Unpack(fits), ReferenceUnpack(fits));
  // 28777 + 3991 = 32768, and the literals after it are too many.
  EXPECT_EQ(Unpack(block(3991, 5)), std::nullopt);
  // One group more than the block that fits: 32765 + 16 = 32781, so the limit is crossed inside
  // the last group.
  EXPECT_EQ(Unpack(block(3900, 6)), std::nullopt);
}

// ------------------------------------------------------------------ container

TEST(Tlzrw1, EmptyInputIsOneBlockHolding128) {
  // The layout is the magic, four bytes of original length, then per block two bytes of packed
  // length and the block. Both numbers are stored low byte first.
  EXPECT_EQ(Compress({}), (Bytes{'W', 'R', 'Z', 'L', 0, 0, 0, 0, 1, 0, 128}));
  EXPECT_EQ(Decompress({'W', 'R', 'Z', 'L', 0, 0, 0, 0, 1, 0, 128}), Bytes{});
}

TEST(Tlzrw1, HundredEqualBytes) {
  EXPECT_EQ(Compress(Repeated(100, 'x')),
            (Bytes{'W', 'R', 'Z', 'L', 100, 0, 0, 0, 7, 0, 64, 0x80, 0x00, 0, 0, 84, 'x'}));
}

// A block that yields a full chunk announces another one, so input of exactly 32768 bytes needs an
// empty block to end it. That block takes three bytes: length 1, 0 and the marker 128.
TEST(Tlzrw1, FullChunkIsFollowedByAnEmptyBlock) {
  const Bytes input = RecordLikeBytes(32768, 1);
  const Bytes container = Compress(input);
  ASSERT_GE(container.size(), 13u);
  EXPECT_EQ(Bytes(container.begin(), container.begin() + 8), (Bytes{'W', 'R', 'Z', 'L', 0x00, 0x80, 0x00, 0x00}));
  const std::size_t first = container[8] | (container[9] << 8);
  // Header, length field, first block and closing block must add up, which rules out padding or a
  // further block.
  ASSERT_EQ(container.size(), 8 + 2 + first + 3);
  EXPECT_EQ(Bytes(container.end() - 3, container.end()), (Bytes{1, 0, 128}));
  EXPECT_EQ(Decompress(container), input);
}

// 65537 bytes are two chunks of 32768 and one byte. The short last chunk ends the container by
// itself, so no empty block follows it.
TEST(Tlzrw1, ShortLastChunkIsItsOwnBlock) {
  const Bytes input = Concat(Repeated(65536, 0), {42});
  const Bytes container = Compress(input);
  // Two full chunks of zeros, then the last byte as a stored block.
  EXPECT_EQ(Bytes(container.end() - 4, container.end()), (Bytes{2, 0, 128, 42}));
  EXPECT_EQ(Decompress(container), input);
}

struct RoundTripData {
  const char* name;
  Bytes bytes;
};

// The sizes lie on both sides of one chunk and of the 98303 bytes up to which the automatic choice
// takes LZH. In the mixed input the kind of data changes inside chunks, at 40000 and 100000.
std::vector<RoundTripData> RoundTripInputs() {
  std::vector<RoundTripData> inputs = {
      {"empty", {}},
      {"one byte", {0}},
      {"three bytes", FromText("abc")},
      {"blanks", Repeated(5000, ' ')},
      {"random 1000", RandomBytes(1000, 3)},
      {"records 32767", RecordLikeBytes(32767, 4)},
      {"records 32769", RecordLikeBytes(32769, 5)},
      {"records 200000", RecordLikeBytes(200000, 6)},
      {"random 100000", RandomBytes(100000, 8)},
  };
  Bytes mixed = Concat(RandomBytes(40000, 9), RecordLikeBytes(60000, 10));
  mixed = Concat(mixed, Repeated(9000, 0xFF));
  inputs.push_back({"mixed", mixed});
  return inputs;
}

// Values other than 1 and 2 tried here, 0, 3 and 255, are all handled as LZH.
TEST(Tlzrw1, RoundTripsThroughEveryMethod) {
  const struct {
    std::uint8_t method;
    const char* magicAlways;  // nullptr: depends on the data
  } methods[] = {{1, "WRZL"}, {0, "!HZL"}, {3, "!HZL"}, {255, "!HZL"}, {2, nullptr}};
  for (const RoundTripData& input : RoundTripInputs()) {
    for (const auto& method : methods) {
      SCOPED_TRACE(std::string(input.name) + ", method " + std::to_string(method.method));
      const Bytes container = Compress(input.bytes, method.method);
      ASSERT_TRUE(IsContainer(container));
      if (method.magicAlways) {
        EXPECT_EQ(MagicOf(container), method.magicAlways);
      }
      // The top byte is widened to unsigned before the shift by 24; as an int it could move into
      // the sign bit.
      const std::uint32_t stored = container[4] | (container[5] << 8) | (container[6] << 16) |
                                   (std::uint32_t(container[7]) << 24);
      EXPECT_EQ(stored, input.bytes.size());
      EXPECT_EQ(Decompress(container), input.bytes);
    }
  }
}

// 98304 bytes are three full chunks. Zeros compress well with either method, so only the size can
// explain the different choice on the two sides.
TEST(Tlzrw1, AutomaticChoiceTakesLzhUpTo98303Bytes) {
  EXPECT_EQ(Tlzrw1::ChooseMethod(Repeated(98303, 0)), Tlzrw1::kMethodLzh);
  EXPECT_EQ(Tlzrw1::ChooseMethod(Repeated(98304, 0)), Tlzrw1::kMethodLzrw1);
  EXPECT_EQ(MagicOf(Compress(Repeated(98303, 0), Tlzrw1::kMethodAutomatic)), "!HZL");
  EXPECT_EQ(MagicOf(Compress(Repeated(98304, 0), Tlzrw1::kMethodAutomatic)), "WRZL");
}

// The first call has zeros in the sampled chunks and random bytes elsewhere, the second the
// reverse. A choice based on other chunks or on the whole input would get at least one of them
// wrong.
TEST(Tlzrw1, AutomaticChoiceSamplesAtAThirdAndTwoThirds) {
  // Six chunks: the samples start at chunks 2 and 4 (196608 / 3 = 65536,
  // 2 * 196608 / 3 = 131072), so only those two decide.
  const auto sixChunks = [](bool samplesCompressible) {
    Bytes input;
    for (int chunk = 0; chunk < 6; ++chunk) {
      const bool sample = chunk == 2 || chunk == 4;
      input = Concat(input, sample == samplesCompressible ? Repeated(32768, 0) : RandomBytes(32768, chunk));
    }
    return input;
  };
  EXPECT_EQ(Tlzrw1::ChooseMethod(sixChunks(true)), Tlzrw1::kMethodLzrw1);
  EXPECT_EQ(Tlzrw1::ChooseMethod(sixChunks(false)), Tlzrw1::kMethodLzh);
  EXPECT_EQ(Tlzrw1::ChooseMethod(RandomBytes(300000, 11)), Tlzrw1::kMethodLzh);
}

// -------------------------------------------------------------------- damage

constexpr const char* kReadErrorText = "Packer - Fehler beim Einlesen des Streames!";
// The texts are compared as whole strings with what(), so their spelling and the encoding of the
// umlauts must match those of the codec.
constexpr const char* kMismatchText = "Packer - Orginalgröße und gepackte Größe stimmen nicht überein!";
constexpr const char* kBadStartText = "Packer - Eingabestream hat ungültigen Dateibeginn!";

// Builds a container by hand so that the stored length can disagree with the blocks. The magic
// must have at least four characters.
Bytes WithHeader(const char* magic, std::uint32_t length, const Bytes& body) {
  Bytes out(magic, magic + 4);
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(length >> (8 * i)));
  return Concat(out, body);
}

TEST(Tlzrw1, DamageIsReportedWithItsText) {
  const Bytes fullChunk = Compress(RecordLikeBytes(32768, 2));
  // Dropping the three bytes of the empty closing block leaves a complete full chunk with nothing
  // after it.
  const Bytes fullChunkWithoutEnd(fullChunk.begin(), fullChunk.end() - 3);
  // The length field 0x8002 is 32770, and that many bytes do follow: the marker and 32769 zeros.
  // The refusal is thus due to the size and not to a lack of input.
  Bytes tooLongBlock = WithHeader("WRZL", 32768, {0x02, 0x80});
  tooLongBlock = Concat(tooLongBlock, Concat({128}, Repeated(32769, 0)));
  const struct {
    const char* name;
    Bytes container;
    const char* text;
  } cases[] = {
      {"empty input", {}, kReadErrorText},
      {"magic cut", FromText("WRZ"), kReadErrorText},
      {"unknown magic", FromText("ABCD\0\0\0\0"), kBadStartText},
      {"serialised list without container", {1, 0x45, 0xAD, 0xF4, 0x4E, 0, 0, 0, 0, 0, 17, 0}, kBadStartText},
      {"length cut", FromText("WRZL\3\0"), kReadErrorText},
      {"no block", WithHeader("WRZL", 0, {}), kReadErrorText},
      {"block length cut", WithHeader("WRZL", 0, {1}), kReadErrorText},
      {"block bytes missing", WithHeader("WRZL", 0, {1, 0}), kReadErrorText},
      {"packed length above 32769", tooLongBlock, kReadErrorText},
      {"end block missing after a full chunk", fullChunkWithoutEnd, kReadErrorText},
      {"damaged block", WithHeader("WRZL", 3, {5, 0, 64, 0x80, 0x00, 0x00, 0x13}), kReadErrorText},
      {"blocks yield less than stored", WithHeader("WRZL", 5, {4, 0, 128, 'a', 'b', 'c'}), kMismatchText},
      {"blocks yield more than stored", WithHeader("WRZL", 2, {4, 0, 128, 'a', 'b', 'c'}), kMismatchText},
      {"stored length far beyond the input", WithHeader("WRZL", 0xFFFFFFFF, {4, 0, 128, 'a', 'b', 'c'}),
       kMismatchText},
      {"LZH stream missing", WithHeader("!HZL", 10, {}), kReadErrorText},
      {"LZH match beyond the stored length", WithHeader("!HZL", 3, {0xE6, 0xC6, 0x80, 0x00}), kMismatchText},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Filled beforehand to show that a failed call leaves the output empty, with neither old
    // contents nor a partly decoded result.
    Bytes out = {9, 9, 9};
    try {
      Tlzrw1().Decompress(test.container, out);
      ADD_FAILURE() << "no error";
    } catch (const ELzrw1Exception& e) {
      EXPECT_STREQ(e.what(), test.text);
    }
    EXPECT_TRUE(out.empty());
  }
}

// 33000 bytes make two blocks, so the cuts fall in the header, in both length fields, in both
// blocks and exactly between them. Each cut is a full decoding, which is why the inputs are short.
TEST(Tlzrw1, EveryTruncationFails) {
  const struct {
    std::uint8_t method;
    std::size_t length;
  } cases[] = {{Tlzrw1::kMethodLzrw1, 33000}, {Tlzrw1::kMethodLzh, 4000}};
  for (const auto& test : cases) {
    const Bytes container = Compress(RecordLikeBytes(test.length, 12), test.method);
    SCOPED_TRACE(MagicOf(container));
    for (std::size_t length = 0; length < container.size(); ++length) {
      Bytes out;
      EXPECT_THROW(Tlzrw1().Decompress(std::span(container.data(), length), out), ELzrw1Exception)
          << "cut at " << length;
    }
  }
}

// The end has to be found from the container itself and not from the size of the input, so a
// container can be followed by other data.
TEST(Tlzrw1, BytesAfterTheContainerAreIgnored) {
  const Bytes input = RecordLikeBytes(1000, 13);
  for (std::uint8_t method : {Tlzrw1::kMethodLzrw1, Tlzrw1::kMethodLzh}) {
    const Bytes container = Concat(Compress(input, method), {1, 2, 3, 4, 5});
    EXPECT_EQ(Decompress(container), input);
  }
}

// Only the first four bytes count, they must all be there, and upper and lower case differ.
TEST(IsContainer, KnowsBothMagics) {
  EXPECT_TRUE(IsContainer(FromText("WRZL")));
  EXPECT_TRUE(IsContainer(FromText("!HZLxyz")));
  EXPECT_FALSE(IsContainer(FromText("WRZ")));
  EXPECT_FALSE(IsContainer(FromText("wrzl")));
  EXPECT_FALSE(IsContainer(Bytes{1, 0x45, 0xAD, 0xF4, 0x4E}));
}

}  // namespace
