// The update run's heavy path on a container of realistic size (16 MB, about
// a planner library): fetching it from the loopback file server with
// TURLDownload on the Qt event loop, a block at a time into the download file
// as the run does, against the component's blocking mode and plain libcurl
// into the same file (the yardstick); then verifying it as the run does before
// installing (the container's own checksums and the SHA-256 the signed
// catalogue lists). Unpacking is measured by bench_setup_container.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "setupcenter/core/CalcStreamCRC.h"
#include "setupcenter/core/UpdateSignature.h"
#include "setupcenter/core/VURECollections.h"
#include "setupcenter/core/ZlibHandler.h"
#include "setupcenter/run/URLDownload.h"
#include "setupcenter/tools/StaticFileServer.h"

namespace {

namespace fs = std::filesystem;
using namespace setupcenter;

// A 16 MB file of library-like bytes packed as an update container, served on loopback.
struct Fixture {
  fs::path folder, container, target;
  std::uintmax_t size = 0;
  std::string sha256, url;
  std::unique_ptr<tools::StaticFileServer> server;
  Fixture() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    folder = base / ("bench-download-" + std::to_string(::getpid()));
    fs::create_directories(folder / "www");
    const fs::path plain = folder / "RoofPlanForm.so";
    {
      std::mt19937 random(7);
      const char* words[] = {"mov", "rax", "call", "TUniversalObject", "ret", "push", "0x0040", "Dachneigung"};
      std::string bytes;
      while (bytes.size() < (16u << 20)) {
        if (random() % 8 == 0) {
          for (int i = 0; i < 512; ++i) bytes += char(random());
        } else {
          bytes += words[random() % 8];
          bytes += ' ';
        }
      }
      std::ofstream(plain, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    container = folder / "www" / "RoofPlanForm.so.z";
    TZlibHandler zip;
    zip.Input = plain.string();
    zip.Output = container.string();
    zip.Compress();
    size = fs::file_size(container);
    sha256 = Sha256OfFile(container).value_or("");
    target = folder / "RoofPlanForm.so.z";
    server = std::make_unique<tools::StaticFileServer>(folder / "www");
    server->Start();
    url = server->BaseURL() + "/RoofPlanForm.so.z";
  }
  ~Fixture() {
    server->Stop();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void Report(benchmark::State& state, const Fixture& f) {
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.size));
  state.counters["MB"] = double(f.size) / 1e6;
}

// TURLDownload as the run uses it: asynchronous, events on the Qt event loop,
// each block appended to the download file.
void BM_DownloadOnEventLoop(benchmark::State& state) {
  Fixture& f = TheFixture();
  TURLDownload download;
  download.TimeOut = 90000;
  download.TimerIntervall = 5000;
  for (auto _ : state) {
    std::FILE* out = std::fopen(f.target.c_str(), "wb");
    QEventLoop loop;
    HRESULT outcome = platform::com::E_FAIL;
    std::uint64_t bytes = 0;
    download.OnDataAvailable = [&](TURLManager&, const std::uint8_t* data, std::size_t length, HRESULT& result) {
      if (std::fwrite(data, 1, length, out) != length) result = E_ABORT;
      bytes += length;
    };
    download.OnComplete = [&](TURLManager&, HRESULT& result) {
      outcome = result;
      loop.quit();
    };
    if (download.Download(f.url) != MK_S_ASYNCHRONOUS) state.SkipWithError("not started");
    else loop.exec();
    std::fclose(out);
    if (outcome < 0 || bytes != f.size) state.SkipWithError("download failed");
  }
  Report(state, f);
}

// The component's blocking mode (the licence and catalogue fetches of the
// host): one libcurl transfer without the event loop.
void BM_DownloadBlocking(benchmark::State& state) {
  Fixture& f = TheFixture();
  TURLDownload download;
  download.Options &= ~BINDF_Asynchronous;
  for (auto _ : state) {
    std::FILE* out = std::fopen(f.target.c_str(), "wb");
    std::uint64_t bytes = 0;
    download.OnDataAvailable = [&](TURLManager&, const std::uint8_t* data, std::size_t length, HRESULT& result) {
      if (std::fwrite(data, 1, length, out) != length) result = E_ABORT;
      bytes += length;
    };
    const HRESULT result = download.Download(f.url);
    std::fclose(out);
    if (result < 0 || bytes != f.size) state.SkipWithError("download failed");
  }
  Report(state, f);
}

std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

// Plain libcurl into the same file: the yardstick.
void BM_DownloadCurlEasy(benchmark::State& state) {
  Fixture& f = TheFixture();
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, f.url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
  for (auto _ : state) {
    std::FILE* out = std::fopen(f.target.c_str(), "wb");
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
    const CURLcode code = curl_easy_perform(curl);
    std::fclose(out);
    if (code != CURLE_OK) state.SkipWithError("download failed");
  }
  curl_easy_cleanup(curl);
  Report(state, f);
}

// The verification before installing: the container's header and packed
// checksum, then its SHA-256 against the catalogue's.
void BM_VerifyContainer(benchmark::State& state) {
  Fixture& f = TheFixture();
  TCalcStreamCRC crc;
  TDLProgramCollection collection;
  collection.CRC = &crc;
  TStructInfoItem entry;
  entry.Name = "RoofPlanForm.so";
  entry.SetFileInfo(std::make_unique<TFile>());
  entry.FileInfo->SHA256 = f.sha256;
  entry.Inst = std::make_unique<TInst>();
  entry.Inst->SourceFile = f.container.string();
  collection.DownloadList.push_back(&entry);
  for (auto _ : state)
    if (collection.VerifyFile(0) != platform::com::S_OK) state.SkipWithError("verification failed");
  collection.DownloadList.clear();
  Report(state, f);
}

// The two parts of the verification on their own.
void BM_VerifyContainerChecksum(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    std::ifstream in(f.container, std::ios::binary);
    TZlibFileInfo info;
    if (CheckContainer(in, info) != kContainerDone) state.SkipWithError("checksum failed");
  }
  Report(state, f);
}

void BM_VerifySha256(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state)
    if (Sha256OfFile(f.container) != f.sha256) state.SkipWithError("digest differs");
  Report(state, f);
}

BENCHMARK(BM_DownloadOnEventLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DownloadBlocking)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DownloadCurlEasy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerifyContainer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerifyContainerChecksum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerifySha256)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
