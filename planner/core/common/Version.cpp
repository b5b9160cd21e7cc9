/*
 * Looks up the planner library in the registry and reads a file's version by searching its raw
 * bytes for the marker text followed by four numbers.
 */
#include "planner/core/common/Version.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/com/ComRegistration.h"

namespace planner {

// An exception during the lookup gives the same empty text as a missing entry.
std::string GetLibraryFileName(const platform::Registry& registry) {
  try {
    const std::optional<std::filesystem::path> path = platform::com::InprocServerPath(registry, CLASS_CoXForm);
    return path ? path->string() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

namespace {

// "a.b.c.d" at `text`, each number 0..65535.
bool ParseVersion(const char* first, const char* last, uint16_t (&numbers)[4]) {
  for (int i = 0; i < 4; ++i) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first || value > 65535) return false;
    numbers[i] = static_cast<uint16_t>(value);
    first = end;
    if (i < 3) {
      if (first == last || *first != '.') return false;
      ++first;
    }
  }
  return true;
}

}  // namespace

bool GetFileVersion(const std::string& fileName, uint16_t& major, uint16_t& minor, uint16_t& release,
                    uint16_t& build) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string marker = kFileVersionMarker;
  // The marker text also stands alone in this reader's own code; the first
  // occurrence followed by four numbers is the version.
  for (size_t at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + 1)) {
    const char* first = bytes.data() + at + marker.size();
    // Parsed into a local array first, so the caller's four outputs stay unchanged when the result
    // is false.
    uint16_t numbers[4];
    if (ParseVersion(first, bytes.data() + bytes.size(), numbers)) {
      major = numbers[0];
      minor = numbers[1];
      release = numbers[2];
      build = numbers[3];
      return true;
    }
  }
  return false;
}

std::string GetFileVersionText(const std::string& fileName) {
  // Left unset on failure, so the result must be tested before it is read.
  uint16_t v[4];
  if (!GetFileVersion(fileName, v[0], v[1], v[2], v[3])) return {};
  return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." + std::to_string(v[3]);
}

}  // namespace planner
