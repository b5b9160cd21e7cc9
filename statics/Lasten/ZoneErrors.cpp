#include "statics/Lasten/ZoneErrors.h"

#include <string_view>

namespace statics {

namespace {

std::string FileName(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string WithPosition(const std::string& meldung, const char* datei, int zeile) {
  return meldung + " (" + FileName(datei) + ", Zeile " + std::to_string(zeile) + ")";
}

}  // namespace

EAssertionFailed::EAssertionFailed(const std::string& meldung, const char* datei, int zeile)
    : std::runtime_error(WithPosition(meldung, datei, zeile)), meldung_(meldung) {}

}  // namespace statics
