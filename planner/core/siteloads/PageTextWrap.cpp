#include "planner/core/siteloads/PageTextWrap.h"

namespace planner {

namespace {

// Byte offsets of the characters of a UTF-8 text.
std::vector<size_t> CharacterStarts(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  return starts;
}

}  // namespace

std::vector<std::string> CutHintLines(const std::string& text, bool cutWithoutBlank) {
  constexpr size_t kLaenge = 50;
  std::vector<std::string> lines;
  std::string rest = text;
  for (std::vector<size_t> starts = CharacterStarts(rest); starts.size() > kLaenge; starts = CharacterStarts(rest)) {
    const size_t blank = rest.find(' ', starts[kLaenge - 1]);
    if (blank == std::string::npos) {
      if (!cutWithoutBlank) break;
      lines.push_back(rest);
      rest.clear();
      break;
    }
    lines.push_back(rest.substr(0, blank + 1));
    rest.erase(0, blank + 1);
  }
  lines.push_back(rest);
  return lines;
}

std::string UmbrechenHinweis(const std::string& text) {
  std::string result;
  for (const std::string& line : CutHintLines(text, true)) result += line + "\r\n";
  return result + "\r\n";
}

int ButtonZeilen(const std::string& caption, int width) {
  const std::vector<size_t> starts = CharacterStarts(caption);
  const int n = static_cast<int>(starts.size());
  int zeilen = 1;
  int lineStart = 0;   // character index where the current line begins
  int breakAfter = -1; // last break character of the current line
  for (int i = 0; i < n; ++i) {
    const char c = caption[starts[static_cast<size_t>(i)]];
    if (c == ' ' || c == '\t' || c == '-') breakAfter = i;
    if (i - lineStart + 1 > width && breakAfter >= lineStart && breakAfter + 1 < n) {
      ++zeilen;
      lineStart = breakAfter + 1;
      breakAfter = -1;
      // The characters already passed after the break start the new line; a
      // break character among them counts again.
      for (int k = lineStart; k <= i; ++k) {
        const char b = caption[starts[static_cast<size_t>(k)]];
        if (b == ' ' || b == '\t' || b == '-') breakAfter = k;
      }
    }
  }
  return zeilen;
}

}  // namespace planner
