// The update container against plain zlib on the same data (about 16 MB of
// library-like bytes: runs of code-like words with some incompressible parts),
// both from file to file. The container adds its header, the checksum of the
// file and of the packed part, the check of the packed part before inflating,
// and on unpacking a staging file renamed over the target. The checksum alone
// shows its share.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// Files in a temporary folder (tmpfs when /dev/shm exists), written once.
struct Files {
  std::filesystem::path folder, plain, container, unpacked, zlibOut;
  Files() {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    folder = base / ("bench-setup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    plain = folder / "bench.bin";
    container = folder / "bench.bin.z";
    unpacked = folder / "unpacked.bin";
    zlibOut = folder / "zlib.out";
    std::ofstream(plain, std::ios::binary).write(Data().data(), std::streamsize(Data().size()));
    setupcenter::TZlibHandler zip;
    zip.Input = plain.string();
    zip.Output = container.string();
    zip.Compress();
  }
  ~Files() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(std::filesystem::file_size(file), '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  return bytes;
}

void WriteAll(const std::filesystem::path& file, const void* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(static_cast<const char*>(data), std::streamsize(size));
}

// The container: file to container, header and both checksums included.
void BM_ContainerPack(benchmark::State& state) {
  const Files& f = TheFiles();
  setupcenter::TZlibHandler zip;
  zip.Input = f.plain.string();
  zip.Output = f.zlibOut.string();
  for (auto _ : state)
    if (zip.Compress() != setupcenter::kContainerDone) state.SkipWithError("pack");
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Data().size()));
}

// Plain zlib on the same file at the same level: read, compress, write.
void BM_ZlibCompress(benchmark::State& state) {
  const Files& f = TheFiles();
  std::vector<Bytef> out(compressBound(uLong(Data().size())));
  for (auto _ : state) {
    const std::string in = ReadAll(f.plain);
    uLongf n = uLongf(out.size());
    compress2(out.data(), &n, reinterpret_cast<const Bytef*>(in.data()), uLong(in.size()), Z_DEFAULT_COMPRESSION);
    WriteAll(f.zlibOut, out.data(), n);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Data().size()));
}

// The container: checked (length, magic, packed checksum), inflated to a
// staging file, size and checksum compared, renamed over the target.
void BM_ContainerUnpack(benchmark::State& state) {
  const Files& f = TheFiles();
  setupcenter::TZlibHandler zip;
  zip.Input = f.container.string();
  zip.Output = f.unpacked.string();
  std::string target;
  for (auto _ : state)
    if (zip.ExtractFile(target) != setupcenter::kContainerDone) state.SkipWithError("unpack");
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Data().size()));
}

void BM_ZlibUncompress(benchmark::State& state) {
  const Files& f = TheFiles();
  std::vector<Bytef> out(Data().size());
  for (auto _ : state) {
    const std::string in = ReadAll(f.container).substr(setupcenter::kContainerHeaderSize);
    uLongf n = uLongf(out.size());
    uncompress(out.data(), &n, reinterpret_cast<const Bytef*>(in.data()), uLong(in.size()));
    WriteAll(f.unpacked, out.data(), n);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Data().size()));
}

// The container checksum alone, over the unpacked bytes.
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
