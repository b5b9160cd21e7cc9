/*
 * Copies the text in one pass from left to right; inserted values go straight to the output and
 * are not scanned again, and i is advanced past the mark letter after each replacement.
 */
#include "planner/core/common/TextMarks.h"

namespace planner {

std::string SubstituteMarks(std::string_view text, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(text.size());
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      const char mark = text[i + 1];
      if (mark == '%') {
        out.push_back('%');
        ++i;
        continue;
      }
      if ((mark == 's' || mark == 'S' || mark == 'd' || mark == 'f') && next < values.size()) {
        out += values[next++];
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace planner
