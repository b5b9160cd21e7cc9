// LZRW1/KH container against zlib on a serialised project of about 10 MB.
//
// The input is built the way the object store writes a project: a header,
// list sections of object records (UTF-16LE names, int32 ids, doubles, flag
// words) with child lists and short property records of numbers, texts and
// booleans. Targets: packing at least as fast as zlib level 1, unpacking at
// least three times as fast as zlib's inflate of the same data. Small inputs
// show the cost of a call besides packing.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "objectstore/Lzrw1.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class ProjectWriter {
 public:
  explicit ProjectWriter(std::size_t target) : target_(target) {}

  Bytes Build() {
    Byte(1);
    Int32(0x4EF4AD45);
    Byte(0);
    Int32(0);
    Uint16(17);
    ListSection(0, 0);
    return std::move(out_);
  }

 private:
  void Byte(std::uint8_t v) { out_.push_back(v); }
  void Uint16(std::uint16_t v) { Raw(&v, 2); }
  void Int32(std::int32_t v) { Raw(&v, 4); }
  void Double(double v) { Raw(&v, 8); }
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  // Store string: int32 count of UTF-16 code units, then UTF-16LE.
  void String(const std::u16string& text) {
    Int32(std::int32_t(text.size()));
    for (char16_t c : text) Uint16(std::uint16_t(c));
  }
  static std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

  // Millimetres with the half-millimetre steps a planner produces.
  double Millimetres(double range) { return double(random_() % unsigned(range * 2)) / 2.0; }

  void ListSection(int depth, std::int32_t parentId) {
    Byte(1);
    Double(45123.0 + double(random_() % 1000) / 1440.0);  // DateStamp
    Uint16(0);
    Byte(0);
    Int32(0);
    const int count = depth == 0 ? 1 << 30 : int(2 + random_() % (depth == 1 ? 40 : 6));
    Int32(depth == 0 ? 0 : count);
    for (int i = 0; i < count && out_.size() < target_; ++i) ObjectRecord(depth, parentId, i);
    Byte(2);
  }

  void ObjectRecord(int depth, std::int32_t parentId, int index) {
    static const char* kKinds[] = {"Modul", "Schiene", "Haken", "Klemme", "Zone", "Sparren", "Endklemme",
                                   "Mittelklemme", "Verbinder", "Dachfläche"};
    static const char* kTexts[] = {
        "Aluminium-Profilschiene 40x40, eloxiert",
        "Dachhaken Edelstahl für Frankfurter Pfanne",
        "Modulklemme 35 mm, schwarz eloxiert",
        "Stockschraube M10x200 mit EPDM-Dichtung",
        "Kreuzschienenverbinder mit Nutenstein",
        "Schneelastzone 2, Windzone 1, Geländekategorie III",
    };
    const int kind = int(random_() % 10);
    const std::int32_t id = ++lastId_;
    Byte(3);
    String(Ascii(std::string(kKinds[kind]) + " " + std::to_string(index + 1)));
    Int32(id);
    Byte(0);
    Int32(10000 + kind * 100 + int(random_() % 4));  // Key
    Int32(index);                                      // SortIndex
    Int32(0);                                          // Options
    Uint16(0);
    Uint16(std::uint16_t(random_() % 3));
    Double(45123.5);
    Uint16(0);
    Int32(1 << (kind % 8));  // ObjectTypes
    Int32(0);                // Tag
    Int32(int(random_() % 2));
    Int32(parentId);
    Byte(0);
    Byte(0);

    // Short properties: id, kind byte, value.
    Byte(9);
    const int properties = 6 + int(random_() % 14);
    Int32(properties);
    for (int p = 0; p < properties; ++p) {
      Int32(1000 + kind * 50 + p);
      switch (p % 5) {
        case 0:
          Byte(14);
          Double(Millimetres(12000));
          break;
        case 1:
          Byte(14);
          Double(Millimetres(1800) + 0.25);
          break;
        case 2:
          Byte(12);
          Int32(std::int32_t(random_() % 200));
          break;
        case 3:
          Byte(0);
          String(Ascii(kTexts[random_() % 6]));
          break;
        default:
          Byte(16);
          Byte(std::uint8_t(random_() % 2));
          break;
      }
      Byte(0);  // change state
    }
    Byte(10);

    if (depth < 2 && random_() % 4 == 0) ListSection(depth + 1, id);
    Byte(4);
  }

  std::size_t target_;
  Bytes out_;
  std::mt19937 random_{20240611};
  std::int32_t lastId_ = 0;
};

const Bytes& Project() {
  static const Bytes project = ProjectWriter(10u << 20).Build();
  return project;
}

Bytes ZlibCompress(const Bytes& input, int level) {
  uLongf size = compressBound(uLong(input.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, input.data(), uLong(input.size()), level) != Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  out.resize(size);
  return out;
}

void ReportRatio(benchmark::State& state, std::size_t packed) {
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Project().size()));
  state.counters["input_MB"] = double(Project().size()) / 1e6;
  state.counters["ratio"] = double(packed) / double(Project().size());
}

void BM_Lzrw1Pack(benchmark::State& state) {
  const Bytes& input = Project();
  Bytes out;
  for (auto _ : state) {
    Tlzrw1().Compress(input, out);
    benchmark::DoNotOptimize(out.data());
  }
  ReportRatio(state, out.size());
}

// Small inputs, as many answers of the product server: range(0) bytes from
// the project, from a new place each time (the same few bytes again and
// again would let the branch predictor learn them by heart).
void BM_Lzrw1PackSmall(benchmark::State& state) {
  const Bytes& project = Project();
  const auto size = std::size_t(state.range(0));
  std::size_t start = 0;
  Bytes out;
  std::size_t packed = 0;
  for (auto _ : state) {
    if (start + size > project.size()) start = 0;
    Tlzrw1().Compress(std::span(project.data() + start, size), out);
    packed += out.size();
    start += size;
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
  state.counters["ratio"] = double(packed) / double(state.iterations()) / double(size);
}

void BM_Lzrw1Unpack(benchmark::State& state) {
  const Bytes& input = Project();
  Bytes packed;
  Tlzrw1().Compress(input, packed);
  Bytes out;
  for (auto _ : state) {
    Tlzrw1().Decompress(packed, out);
    benchmark::DoNotOptimize(out.data());
  }
  if (out != input) state.SkipWithError("round trip differs");
  ReportRatio(state, packed.size());
}

// The block loop alone: the container's blocks unpacked one after the other
// into memory that is not cleared first, which Decompress's output vector is
// (its resize clears every block's room before the block is decoded into it).
void BM_Lzrw1UnpackBlocks(benchmark::State& state) {
  const Bytes& input = Project();
  Bytes packed;
  Tlzrw1().Compress(input, packed);
  const auto out = std::make_unique_for_overwrite<std::uint8_t[]>(input.size() + TLZR::kChunkSize + TLZR::kSlack);
  std::size_t total = 0;
  for (auto _ : state) {
    total = 0;
    for (std::size_t position = 8; position + 2 <= packed.size();) {
      const std::size_t length = std::size_t(packed[position]) | (std::size_t(packed[position + 1]) << 8);
      position += 2;
      const std::optional<std::size_t> yielded = TLZR::Unpack(packed.data() + position, length, out.get() + total);
      if (!yielded) {
        state.SkipWithError("damaged block");
        return;
      }
      position += length;
      total += *yielded;
    }
    benchmark::DoNotOptimize(out.get());
  }
  if (total != input.size() || std::memcmp(out.get(), input.data(), total) != 0) state.SkipWithError("round trip differs");
  ReportRatio(state, packed.size());
}

void BM_ZlibCompress(benchmark::State& state) {
  const Bytes& input = Project();
  const int level = int(state.range(0));
  Bytes out;
  for (auto _ : state) {
    out = ZlibCompress(input, level);
    benchmark::DoNotOptimize(out.data());
  }
  ReportRatio(state, out.size());
}

void BM_ZlibUncompress(benchmark::State& state) {
  const Bytes& input = Project();
  const Bytes packed = ZlibCompress(input, int(state.range(0)));
  Bytes out(input.size());
  for (auto _ : state) {
    uLongf size = uLongf(out.size());
    if (uncompress(out.data(), &size, packed.data(), uLong(packed.size())) != Z_OK) {
      state.SkipWithError("uncompress failed");
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  if (out != input) state.SkipWithError("round trip differs");
  ReportRatio(state, packed.size());
}

BENCHMARK(BM_Lzrw1Pack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lzrw1PackSmall)->Arg(256)->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lzrw1Unpack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lzrw1UnpackBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompress)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
