#include "objectstore/Lzh.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes RandomText(std::size_t count, unsigned alphabet, unsigned seed) {
  std::mt19937 random(seed);
  Bytes out(count);
  for (auto& b : out) b = std::uint8_t('A' + random() % alphabet);
  return out;
}

Bytes Decode(const Bytes& bits, std::size_t length, LzhufResult expected = LzhufResult::Ok) {
  Bytes out;
  EXPECT_EQ(DecodeLzhuf(bits, length, out), expected);
  return out;
}

// The initial tree pairs neighbours: node k's parent is 314 + k / 2, the
// first child of an inner node is even, and the root is 626. So symbol 65
// ('A') sits at depth 9 on the path 65-346-487-557-592-610-619-623-625-626,
// read from the root as 1 1 1 0 0 1 1 0 1. Counting it swaps leaf 65 with
// leaf 313 (the last node of weight 1), so the second 'A' is coded from node
// 313: 313-470-549-588-608-618-623-625-626, that is 1 1 0 0 0 1 0 1.
// Symbol 257 (a match of 4) is untouched by that swap: 257-442-535-581-604-
// 616-622-625-626 gives 1 0 0 0 1 1 0 1; position 0 is code 000 and six zeros.
TEST(Lzhuf, HandWorkedStreams) {
  const struct {
    const char* name;
    Bytes data;
    Bytes bits;
  } cases[] = {
      {"one literal", FromText("A"), {0xE6, 0x80}},  // 111001101 + padding
      {"literal after a tree update", FromText("AA"), {0xE6, 0xE2, 0x80}},
      // 'A', then a match of 4 one byte back (position 0), overlapping itself.
      {"literal and match", FromText("AAAAA"), {0xE6, 0xC6, 0x80, 0x00}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(EncodeLzhuf(test.data), test.bits);
    EXPECT_EQ(Decode(test.bits, test.data.size()), test.data);
  }
}

TEST(Lzhuf, HistoryStartsWithBlanks) {
  // Symbol 256 (a match of 3) from the initial tree: 256-442-535-581-604-616-
  // 622-625-626, read from the root 1 0 0 0 1 1 0 0; then position 0, which
  // points at the last of the 4036 blanks before the data.
  EXPECT_EQ(Decode({0x8C, 0x00, 0x00}, 3), FromText("   "));
}

TEST(Lzhuf, DecodesNothingForLengthZero) { EXPECT_EQ(Decode({}, 0), Bytes{}); }

TEST(Lzhuf, RoundTrips) {
  Bytes farRepeat = RandomText(4096, 200, 1);
  farRepeat.insert(farRepeat.end(), farRepeat.begin(), farRepeat.end());  // exactly 4096 back
  Bytes runs;
  for (int i = 0; i < 300; ++i) runs.insert(runs.end(), std::size_t(i % 97 + 1), std::uint8_t(i));
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"blanks first", FromText("    leading blanks match the history    ")},
      {"repeat at the window's end", farRepeat},
      {"runs", runs},
      {"small alphabet", RandomText(50000, 4, 2)},
      // Far more than 0x8000 symbols: the tree is rebuilt several times.
      {"rebuilds", RandomText(200000, 60, 3)},
      {"all byte values", RandomText(20000, 256, 4)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const Bytes bits = EncodeLzhuf(test.data);
    EXPECT_EQ(Decode(bits, test.data.size()), test.data);
  }
}

TEST(Lzhuf, DamageIsDetected) {
  const Bytes data = RandomText(3000, 20, 5);
  const Bytes bits = EncodeLzhuf(data);
  for (std::size_t cut = 0; cut < bits.size(); ++cut) {
    Bytes out;
    ASSERT_EQ(DecodeLzhuf(std::span(bits.data(), cut), data.size(), out), LzhufResult::InputEnded)
        << "cut at " << cut;
    EXPECT_TRUE(out.empty());
  }
  EXPECT_EQ(Decode(bits, data.size() + 1000, LzhufResult::InputEnded), Bytes{});
  // 'A' and a match of 4: three bytes end inside the match.
  EXPECT_EQ(Decode({0xE6, 0xC6, 0x80, 0x00}, 3, LzhufResult::LengthExceeded), Bytes{});
  // A shorter length that ends between symbols is fine: the rest is not read.
  EXPECT_EQ(Decode({0xE6, 0xC6, 0x80, 0x00}, 1), FromText("A"));
}

TEST(Lzhuf, ArbitraryBitsEndCleanly) {
  for (unsigned seed = 0; seed < 20; ++seed) {
    std::mt19937 random(seed);
    Bytes bits(500);
    for (auto& b : bits) b = std::uint8_t(random());
    Bytes out;
    const LzhufResult result = DecodeLzhuf(bits, 0xFFFFFFFFu, out);
    EXPECT_NE(result, LzhufResult::Ok);
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
