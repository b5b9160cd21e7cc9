#include "planner/core/results/ArticlePictures.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace planner {
namespace fs = std::filesystem;

bool IsSafePictureName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::optional<std::string> LocalPicturePath(const std::string& commonFilesFolder, const std::string& name) {
  if (!IsSafePictureName(name) || commonFilesFolder.empty()) return std::nullopt;
  std::error_code error;
  const fs::path folder = fs::path(commonFilesFolder) / "Trelmar Shared" / "Image";
  const fs::path file = folder / name;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  // A link inside the folder must not lead out of it.
  const fs::path real = fs::canonical(file, error);
  const fs::path realFolder = fs::canonical(folder, error);
  if (error || real.parent_path() != realFolder) return std::nullopt;
  return real.string();
}

std::string PictureUrl(std::string_view serverAddress, std::string_view name) {
  std::string base(serverAddress);
  if (base.find("://") == std::string::npos) base = "https://" + base;
  if (base.empty() || base.back() != '/') base += '/';
  static const char* hex = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 15];
    }
  }
  return base + "images/" + encoded;
}

PictureCache::PictureCache(std::string cacheFolder, std::string serverAddress, PictureDownloadOptions options)
    : folder_(std::move(cacheFolder)), server_(std::move(serverAddress)), options_(options) {}

namespace {

struct Sink {
  std::ofstream* out;
  size_t written = 0;
  size_t limit = 0;
  bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  Sink& sink = *static_cast<Sink*>(user);
  const size_t bytes = size * count;
  if (sink.written + bytes > sink.limit) {
    sink.tooLarge = true;
    return 0;  // aborts the transfer
  }
  sink.out->write(data, static_cast<std::streamsize>(bytes));
  sink.written += bytes;
  return sink.out->good() ? bytes : 0;
}

}  // namespace

std::optional<std::string> PictureCache::Fetch(const std::string& name) const {
  if (!IsSafePictureName(name) || folder_.empty() || server_.empty()) return std::nullopt;
  std::error_code error;
  fs::create_directories(folder_, error);
  const fs::path target = fs::path(folder_) / name;
  if (fs::is_regular_file(target, error)) return target.string();
  if (unreachable_) return std::nullopt;

  std::random_device random;
  const fs::path temporary = fs::path(folder_) / (".download-" + std::to_string(random()) + ".tmp");
  bool ok = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return std::nullopt;
    CURL* easy = curl_easy_init();
    if (easy) {
      const std::string url = PictureUrl(server_, name);
      const bool secure = url.rfind("https://", 0) == 0;
      Sink sink{&out, 0, options_.maxBytes};
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, secure ? "https" : "http");
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Write);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
      const CURLcode result = curl_easy_perform(easy);
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      curl_easy_cleanup(easy);
      out.flush();
      if (result == CURLE_COULDNT_CONNECT || result == CURLE_OPERATION_TIMEDOUT ||
          result == CURLE_COULDNT_RESOLVE_HOST) {
        unreachable_ = true;
      }
      ok = result == CURLE_OK && status == 200 && !sink.tooLarge && sink.written > 0 && out.good();
    }
  }
  if (ok) {
    fs::rename(temporary, target, error);
    ok = !error;
  }
  if (!ok) {
    fs::remove(temporary, error);
    return std::nullopt;
  }
  return target.string();
}

}  // namespace planner
