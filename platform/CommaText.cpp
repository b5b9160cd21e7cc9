/*
 * Splits a text into entries in one pass from left to right, with the caller's isBlank deciding
 * what counts as a blank.
 */
#include "platform/CommaText.h"

namespace platform {

std::vector<std::string> SplitCommaText(std::string_view text, bool (*isBlank)(char)) {
  std::vector<std::string> entries;
  size_t pos = 0;
  const size_t end = text.size();
  auto skipBlanks = [&] {
    while (pos < end && isBlank(text[pos])) ++pos;
  };
  skipBlanks();
  while (pos < end) {
    std::string entry;
    if (text[pos] == '"') {
      ++pos;
      while (pos < end) {
        if (text[pos] == '"') {
          if (pos + 1 < end && text[pos + 1] == '"') {
            entry.push_back('"');
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        entry.push_back(text[pos++]);
      }
    } else {
      while (pos < end && !isBlank(text[pos]) && text[pos] != ',') entry.push_back(text[pos++]);
    }
    // A closing quote ends the entry even without a separator, so "a"b gives the two entries a and
    // b.
    entries.push_back(std::move(entry));
    skipBlanks();
    if (pos < end && text[pos] == ',') {
      // The loop ends after a final comma, so the empty entry behind it is added here.
      if (pos + 1 == end) entries.emplace_back();
      ++pos;
      skipBlanks();
    }
  }
  return entries;
}

}  // namespace platform
