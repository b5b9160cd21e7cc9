#include "objectstore/Lzh.h"

#include <algorithm>
#include <array>

namespace {

constexpr unsigned kRingSize = 4096;
constexpr unsigned kRingMask = kRingSize - 1;
constexpr unsigned kMaxMatch = 60;
constexpr unsigned kMinMatch = 3;
constexpr unsigned kBlankPrefix = kRingSize - kMaxMatch;  // 4036 blanks before the data
constexpr std::uint8_t kBlank = ' ';

// Symbols 0..255 are bytes; 256.. are match lengths 3..60.
constexpr int kSymbols = 256 + int(kMaxMatch - kMinMatch + 1);  // 314
constexpr int kNodes = 2 * kSymbols - 1;                       // 627
constexpr int kRoot = kNodes - 1;
constexpr int kFirstMatchSymbol = 256;
constexpr std::uint16_t kRebuildWeight = 0x8000;

// Fixed prefix code of a position's upper 6 bits: canonical codes whose
// lengths run 3 (1 code), 4 (3), 5 (8), 6 (12), 7 (24), 8 (16). The decoder
// looks the next 8 bits up in the byte tables.
struct PositionCode {
  std::array<std::uint8_t, 64> length{};
  std::array<std::uint8_t, 64> code{};  // left-aligned in 8 bits
  std::array<std::uint8_t, 256> upperOfByte{};
  std::array<std::uint8_t, 256> lengthOfByte{};
};

constexpr PositionCode MakePositionCode() {
  constexpr unsigned kGroups[][2] = {{1, 3}, {3, 4}, {8, 5}, {12, 6}, {24, 7}, {16, 8}};
  PositionCode table{};
  unsigned code = 0;
  unsigned upper = 0;
  for (const auto& group : kGroups) {
    for (unsigned i = 0; i < group[0]; ++i, ++upper) {
      const unsigned length = group[1];
      table.length[upper] = std::uint8_t(length);
      table.code[upper] = std::uint8_t(code);
      const unsigned span = 1u << (8 - length);
      for (unsigned b = 0; b < span; ++b) {
        table.upperOfByte[code + b] = std::uint8_t(upper);
        table.lengthOfByte[code + b] = std::uint8_t(length);
      }
      code += span;
    }
  }
  return table;
}

constexpr PositionCode kPositionCode = MakePositionCode();
static_assert(kPositionCode.code[1] == 0x20 && kPositionCode.code[4] == 0x50 &&
              kPositionCode.code[12] == 0x90 && kPositionCode.code[24] == 0xC0 &&
              kPositionCode.code[48] == 0xF0 && kPositionCode.code[63] == 0xFF);

// The adaptive Huffman tree shared by coder and decoder. Nodes are kept in
// order of weight; the two children of an inner node are neighbours, the
// first of them named by child_. A child entry of kNodes or more is a leaf
// and names symbol (entry - kNodes). Weights are counts of the symbols seen.
class AdaptiveTree {
 public:
  AdaptiveTree() {
    for (int s = 0; s < kSymbols; ++s) {
      weight_[s] = 1;
      child_[s] = s + kNodes;
      parent_[s + kNodes] = s;
    }
    for (int first = 0, node = kSymbols; node < kNodes; first += 2, ++node) {
      weight_[node] = std::uint16_t(weight_[first] + weight_[first + 1]);
      child_[node] = first;
      parent_[first] = parent_[first + 1] = node;
    }
    weight_[kNodes] = 0xFFFF;  // stops the search for a swap partner
    parent_[kRoot] = 0;
  }

  int FirstChild(int node) const { return child_[node]; }
  int Parent(int node) const { return parent_[node]; }
  int NodeOfSymbol(int symbol) const { return parent_[symbol + kNodes]; }

  // Counts one more occurrence of `symbol` and restores the weight order.
  void Update(int symbol) {
    if (weight_[kRoot] == kRebuildWeight) Rebuild();
    int node = parent_[symbol + kNodes];
    do {
      const std::uint16_t weight = ++weight_[node];
      int partner = node + 1;
      if (weight > weight_[partner]) {
        // Swap with the last node of the next lower weight.
        while (weight > weight_[++partner]) {
        }
        --partner;
        weight_[node] = weight_[partner];
        weight_[partner] = weight;
        const int mine = child_[node];
        AdoptChildren(mine, partner);
        const int theirs = child_[partner];
        child_[partner] = mine;
        AdoptChildren(theirs, node);
        child_[node] = theirs;
        node = partner;
      }
      node = parent_[node];
    } while (node != 0);
  }

 private:
  void AdoptChildren(int child, int parent) {
    parent_[child] = parent;
    if (child < kNodes) parent_[child + 1] = parent;
  }

  // Halves the leaf weights and builds the tree anew from them.
  void Rebuild() {
    int leaves = 0;
    for (int node = 0; node < kNodes; ++node) {
      if (child_[node] >= kNodes) {
        weight_[leaves] = std::uint16_t((weight_[node] + 1) / 2);
        child_[leaves] = child_[node];
        ++leaves;
      }
    }
    for (int first = 0, node = kSymbols; node < kNodes; first += 2, ++node) {
      const std::uint16_t weight = std::uint16_t(weight_[first] + weight_[first + 1]);
      int place = node - 1;
      while (weight < weight_[place]) --place;
      ++place;
      std::copy_backward(weight_.begin() + place, weight_.begin() + node, weight_.begin() + node + 1);
      weight_[place] = weight;
      std::copy_backward(child_.begin() + place, child_.begin() + node, child_.begin() + node + 1);
      child_[place] = first;
    }
    for (int node = 0; node < kNodes; ++node) AdoptChildren(child_[node], node);
  }

  std::array<std::uint16_t, kNodes + 1> weight_{};
  std::array<int, kNodes> child_{};
  std::array<int, kNodes + kSymbols> parent_{};
};

class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // Appends the low `count` bits of `bits` (count <= 16), highest first.
  void Put(unsigned bits, unsigned count) {
    pending_ = (pending_ << count) | (bits & ((1u << count) - 1));
    pendingCount_ += count;
    while (pendingCount_ >= 8) {
      pendingCount_ -= 8;
      out_.push_back(std::uint8_t(pending_ >> pendingCount_));
    }
    pending_ &= (1u << pendingCount_) - 1;
  }

  void Flush() {
    if (pendingCount_ > 0) out_.push_back(std::uint8_t(pending_ << (8 - pendingCount_)));
    pending_ = 0;
    pendingCount_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  unsigned pending_ = 0;
  unsigned pendingCount_ = 0;
};

class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The next bit, or -1 past the end of the input.
  int Bit() {
    if (next_ >= bytes_.size() * 8) return -1;
    const int bit = (bytes_[next_ >> 3] >> (7 - (next_ & 7))) & 1;
    ++next_;
    return bit;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

// Hash chains over the history for the longest match within the window.
class MatchFinder {
 public:
  explicit MatchFinder(const std::vector<std::uint8_t>& text) : text_(text) {
    head_.fill(kNone);
    previous_.fill(kNone);
  }

  void Insert(std::size_t position) {
    if (position + kMinMatch > text_.size()) return;
    const unsigned hash = Hash(position);
    previous_[position & kRingMask] = head_[hash];
    head_[hash] = position;
  }

  // Longest match for `position` of at most `limit` bytes; distance 1..4096.
  void Find(std::size_t position, std::size_t limit, std::size_t& length, std::size_t& distance) const {
    length = 0;
    distance = 0;
    if (position + kMinMatch > text_.size()) return;
    std::size_t candidate = head_[Hash(position)];
    for (unsigned steps = 0; candidate != kNone && steps < kMaxChain; ++steps) {
      if (position - candidate > kRingSize) break;
      std::size_t n = 0;
      while (n < limit && text_[candidate + n] == text_[position + n]) ++n;
      if (n > length) {
        length = n;
        distance = position - candidate;
        if (n == limit) break;
      }
      candidate = previous_[candidate & kRingMask];
    }
  }

 private:
  static constexpr std::size_t kNone = ~std::size_t(0);
  static constexpr unsigned kHashBits = 12;
  static constexpr unsigned kMaxChain = 64;

  unsigned Hash(std::size_t p) const {
    const unsigned key = unsigned(text_[p]) | (unsigned(text_[p + 1]) << 8) | (unsigned(text_[p + 2]) << 16);
    return (key * 2654435761u) >> (32 - kHashBits);
  }

  const std::vector<std::uint8_t>& text_;
  std::array<std::size_t, std::size_t(1) << kHashBits> head_;
  std::array<std::size_t, kRingSize> previous_;
};

void EncodeSymbol(AdaptiveTree& tree, BitWriter& writer, int symbol) {
  // The path is known from the leaf up; the decoder reads it from the root down.
  std::array<std::uint8_t, kNodes> path;
  std::size_t depth = 0;
  for (int node = tree.NodeOfSymbol(symbol); node != kRoot;) {
    const int parent = tree.Parent(node);
    path[depth++] = std::uint8_t(node - tree.FirstChild(parent));
    node = parent;
  }
  while (depth > 0) writer.Put(path[--depth], 1);
  tree.Update(symbol);
}

void EncodePosition(BitWriter& writer, unsigned position) {
  const unsigned upper = position >> 6;
  const unsigned length = kPositionCode.length[upper];
  writer.Put(kPositionCode.code[upper] >> (8 - length), length);
  writer.Put(position & 0x3F, 6);
}

// -1 when the input ends.
int DecodeSymbol(AdaptiveTree& tree, BitReader& reader) {
  int node = tree.FirstChild(kRoot);
  while (node < kNodes) {
    const int bit = reader.Bit();
    if (bit < 0) return -1;
    node = tree.FirstChild(node + bit);
  }
  const int symbol = node - kNodes;
  tree.Update(symbol);
  return symbol;
}

// -1 when the input ends.
int DecodePosition(BitReader& reader) {
  unsigned bits = 0;
  for (int i = 0; i < 8; ++i) {
    const int bit = reader.Bit();
    if (bit < 0) return -1;
    bits = (bits << 1) | unsigned(bit);
  }
  const unsigned upper = kPositionCode.upperOfByte[bits];
  // The 8 bits read hold the code and the start of the 6 plain bits.
  for (unsigned extra = kPositionCode.lengthOfByte[bits] - 2; extra > 0; --extra) {
    const int bit = reader.Bit();
    if (bit < 0) return -1;
    bits = (bits << 1) | unsigned(bit);
  }
  return int((upper << 6) | (bits & 0x3F));
}

}  // namespace

std::vector<std::uint8_t> EncodeLzhuf(std::span<const std::uint8_t> input) {
  // The history the decoder starts from, followed by the data.
  std::vector<std::uint8_t> text;
  text.reserve(kBlankPrefix + input.size());
  text.assign(kBlankPrefix, kBlank);
  text.insert(text.end(), input.begin(), input.end());

  std::vector<std::uint8_t> out;
  out.reserve(input.size() / 2 + 16);
  BitWriter writer(out);
  AdaptiveTree tree;
  MatchFinder finder(text);
  for (std::size_t p = kBlankPrefix - kMaxMatch; p < kBlankPrefix; ++p) finder.Insert(p);

  std::size_t position = kBlankPrefix;
  while (position < text.size()) {
    const std::size_t limit = std::min<std::size_t>(kMaxMatch, text.size() - position);
    std::size_t length = 0;
    std::size_t distance = 0;
    finder.Find(position, limit, length, distance);
    if (length >= kMinMatch) {
      EncodeSymbol(tree, writer, kFirstMatchSymbol + int(length - kMinMatch));
      EncodePosition(writer, unsigned(distance - 1));
    } else {
      length = 1;
      EncodeSymbol(tree, writer, text[position]);
    }
    for (std::size_t i = 0; i < length; ++i) finder.Insert(position + i);
    position += length;
  }
  writer.Flush();
  return out;
}

LzhufResult DecodeLzhuf(std::span<const std::uint8_t> bits, std::size_t length,
                        std::vector<std::uint8_t>& output) {
  output.clear();
  // Every symbol costs at least one bit, so the input bounds the output long
  // before a false length could.
  output.reserve(std::min(length, bits.size() * 4 + 64));

  std::array<std::uint8_t, kRingSize> ring{};
  std::fill(ring.begin(), ring.begin() + kBlankPrefix, kBlank);
  unsigned head = kBlankPrefix;
  AdaptiveTree tree;
  BitReader reader(bits);

  const auto fail = [&output](LzhufResult result) {
    output.clear();
    return result;
  };

  while (output.size() < length) {
    const int symbol = DecodeSymbol(tree, reader);
    if (symbol < 0) return fail(LzhufResult::InputEnded);
    if (symbol < kFirstMatchSymbol) {
      output.push_back(std::uint8_t(symbol));
      ring[head] = std::uint8_t(symbol);
      head = (head + 1) & kRingMask;
      continue;
    }
    const int position = DecodePosition(reader);
    if (position < 0) return fail(LzhufResult::InputEnded);
    const std::size_t count = std::size_t(symbol - kFirstMatchSymbol) + kMinMatch;
    if (count > length - output.size()) return fail(LzhufResult::LengthExceeded);
    unsigned from = (head - unsigned(position) - 1) & kRingMask;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t byte = ring[from];
      from = (from + 1) & kRingMask;
      output.push_back(byte);
      ring[head] = byte;
      head = (head + 1) & kRingMask;
    }
  }
  return LzhufResult::Ok;
}

