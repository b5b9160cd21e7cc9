// The update container against plain zlib on the same data (about 16 MB of
// library-like bytes: runs of code-like words with some incompressible parts).
// Packing and unpacking are measured in memory, so the figures are the
// container's own cost: zlib at the same level plus the two checksums, and on
// unpacking the check of the packed part before inflating. The checksum alone
// shows its share.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "setupcenter/core/CalcStreamCRC.h"
#include "setupcenter/core/ZlibHandler.h"

namespace {

const std::string& Data() {
  static const std::string data = [] {
    std::mt19937 random(42);
    const char* words[] = {"mov", "rax", "call", "TUniversalObject", "ret", "push", "0x0040", "Dachneigung", "lea"};
    std::string out;
    out.reserve(16u << 20);
    while (out.size() < (16u << 20)) {
      if (random() % 16 == 0) {
        for (int i = 0; i < 256; ++i) out += char(random());
      } else {
        out += words[random() % 9];
        out += ' ';
      }
    }
    return out;
  }();
  return data;
}

const std::string& Packed() {
  static const std::string packed = [] {
    std::istringstream in(Data());
    std::stringstream out;
    setupcenter::TZlibFileInfo info;
    info.Name = "bench.bin";
    setupcenter::DeflateToContainer(in, out, info);
    return out.str();
  }();
  return packed;
}

void BM_ContainerPack(benchmark::State& state) {
  for (auto _ : state) {
    std::istringstream in(Data());
    std::stringstream out;
    setupcenter::TZlibFileInfo info;
    info.Name = "bench.bin";
    if (setupcenter::DeflateToContainer(in, out, info) != setupcenter::kContainerDone) state.SkipWithError("pack");
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Data().size()));
}

void BM_ZlibCompress(benchmark::State& state) {
  std::vector<Bytef> out(compressBound(uLong(Data().size())));
  for (auto _ : state) {
    uLongf n = uLongf(out.size());
    compress2(out.data(), &n, reinterpret_cast<const Bytef*>(Data().data()), uLong(Data().size()), Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Data().size()));
}

void BM_ContainerUnpack(benchmark::State& state) {
  for (auto _ : state) {
    std::istringstream in(Packed());
    setupcenter::TZlibFileInfo info;
    std::ostringstream out;
    if (setupcenter::CheckContainer(in, info) != setupcenter::kContainerDone ||
        setupcenter::InflateContainer(in, info, out) != setupcenter::kContainerDone)
      state.SkipWithError("unpack");
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Data().size()));
}

void BM_ZlibUncompress(benchmark::State& state) {
  const std::string packed = Packed().substr(setupcenter::kContainerHeaderSize);
  std::vector<Bytef> out(Data().size());
  for (auto _ : state) {
    uLongf n = uLongf(out.size());
    uncompress(out.data(), &n, reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Data().size()));
}

void BM_ContainerChecksum(benchmark::State& state) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(Data().data());
  for (auto _ : state) benchmark::DoNotOptimize(setupcenter::StreamCrc(std::span(p, Data().size())));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Data().size()));
}

BENCHMARK(BM_ContainerPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerUnpack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerChecksum)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
