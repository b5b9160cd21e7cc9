#pragma once
// Where the parts list finds an article's picture. The picture name comes
// from the product data, so it is trusted only as one plain file name: no
// separator, no "..", no drive, no control character. In local mode the
// picture is read from the shared image folder only; online it is fetched
// over HTTPS from the configured server into a cache of our own, size- and
// time-limited, written through a temporary file. Every failure means no
// picture and no message.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace planner {

inline constexpr size_t kMaxPictureBytes = size_t{2} << 20;  // 2 MiB

bool IsSafePictureName(std::string_view name);

// "<common files>/Trelmar Shared/Image/<name>" when the name is safe and the
// file is a regular file inside that folder; none otherwise.
std::optional<std::string> LocalPicturePath(const std::string& commonFilesFolder, const std::string& name);

// The download address: a server given as a host (with an optional port)
// becomes "https://host/images/<name>"; an address that names its scheme
// keeps it (a loopback test server). The name is percent-encoded.
std::string PictureUrl(std::string_view serverAddress, std::string_view name);

struct PictureDownloadOptions {
  std::chrono::milliseconds connectTimeout{2'000};
  std::chrono::milliseconds timeout{5'000};
  size_t maxBytes = kMaxPictureBytes;
};

// Fetches pictures into `cacheFolder` under their validated names.
class PictureCache {
 public:
  PictureCache(std::string cacheFolder, std::string serverAddress, PictureDownloadOptions options = {});

  // The cached file of the picture, downloaded when not yet there; none for an
  // unsafe name, a failed or oversized download or an answer other than 200.
  // Once the server could not be reached, no further download is tried, so a
  // long parts list never waits for the timeout once per article.
  std::optional<std::string> Fetch(const std::string& name) const;
  bool Unreachable() const { return unreachable_; }

 private:
  mutable bool unreachable_ = false;
  std::string folder_;
  std::string server_;
  PictureDownloadOptions options_;
};

}  // namespace planner
