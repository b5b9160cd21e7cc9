/*
 * Turns text with inline format codes into lines of runs, and measures the box such text fills.
 * Parse walks the UTF-16 units with one position that it shares with ReadRun and ReadUntil, adding
 * the text before a code as a run first and applying the code afterwards. Codes change the current
 * format, which braces save and restore through a stack. The result stays in the parser's own
 * lines and is copied to the caller's if given; FormatACTextLines reads the parser's lines and
 * scales glyph metrics from pixels to drawing units.
 */
#include "cad/core/GLZorTextParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cad/scene/ACADColors.h"
#include "platform/CodePage.h"

namespace cad {

namespace {

// Stands in for a height code whose value cannot be read, whatever default height the caller
// passed.
constexpr double kDefaultTextHeight = 8.0;
constexpr std::int32_t kColorForNoNumber = 255;
// The em height in pixels at which FormatACTextLines measures glyphs.
constexpr std::int32_t kMeasurePixels = 50;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A whole number with an optional sign; false for anything else.
bool ReadInteger(std::u16string_view value, std::int64_t& number) {
  std::string ascii;
  for (char16_t c : value) {
    // Tested before the narrowing cast, which would otherwise turn U+0131 into the digit 1.
    if (c > 0x7F) return false;
    ascii.push_back(static_cast<char>(c));
  }
  // std::from_chars accepts a minus sign but no plus, so the plus is removed by hand.
  if (!ascii.empty() && ascii.front() == '+') ascii.erase(0, 1);
  if (ascii.empty()) return false;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), number);
  // The whole value must be used up: "7a" stops at the letter and fails.
  return error == std::errc() && end == ascii.data() + ascii.size();
}

}  // namespace

// Comma and point both separate decimals. If the value has neither, another non-digit takes that
// role: "2'5" reads as 2.5, but "2.5a" fails. "-3" becomes ".3" and fails, since a digit must come
// first.
bool ReadTextHeightNumber(std::u16string_view value, double& number) {
  std::string text;
  const bool hasSeparator = value.find_first_of(u".,") != std::u16string_view::npos;
  for (char16_t c : value) {
    if (IsDigit(c)) text.push_back(static_cast<char>(c));
    else if (c == u'.' || c == u',' || !hasSeparator) text.push_back('.');
    else return false;
  }
  // Digits, then at most one separator with digits after it.
  const std::size_t sep = text.find('.');
  if (text.empty() || sep == 0 || (sep != std::string::npos && text.find('.', sep + 1) != std::string::npos))
    return false;
  // Independent of the locale, so a point is the separator it expects.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

// ---- state --------------------------------------------------------------------------------------

void TGLTextCurrentParseResult::Push() {
  // The original goes on the stack and the copy becomes current, so changes inside the braces
  // never touch the saved format.
  auto copy = std::make_unique<TGLTextDescription>();
  copy->CopyFrom(*current_);
  stack_.push_back(std::move(current_));
  current_ = std::move(copy);
}

void TGLTextCurrentParseResult::Pop() {
  // A closing brace without an opening one is ignored.
  if (stack_.empty()) return;
  current_ = std::move(stack_.back());
  stack_.pop_back();
}

// ---- parser -------------------------------------------------------------------------------------

TGLTextACTextParser::TGLTextACTextParser(TFontManager* fontManager)
    : lines_(fontManager), fontManager_(fontManager) {}

void TGLTextACTextParser::ParseText(const std::string& text, TGLTextLines* lines, double defaultHeight) {
  const std::u16string units = platform::Utf8ToUtf16(text);
  Parse(units, lines, defaultHeight);
}

// Consumes the stop character and returns it, or 0 at the end of the text. As a space also stops
// it, "ab cd" becomes the runs "ab " and "cd".
char16_t TGLTextACTextParser::ReadRun(std::u16string& text) {
  while (!AtEnd()) {
    const char16_t c = stream_[pos_++];
    if (c == u'{' || c == u'}' || c == u'\\' || c == u'%' || c == u' ') return c;
    text.push_back(c);
  }
  return 0;
}

// Consumes the semicolon without returning it: from "2.5;x" it gives "2.5" and leaves "x". Without
// a semicolon it takes all the remaining text.
std::u16string TGLTextACTextParser::ReadUntil() {
  std::u16string value;
  while (!AtEnd()) {
    const char16_t c = stream_[pos_++];
    if (c == u';') break;
    value.push_back(c);
  }
  return value;
}

void TGLTextACTextParser::AddRun(const std::u16string& text) {
  TGLTextItem* run = currentLine_->AddItem();
  // The format is copied into the run, so later codes do not alter runs already added.
  run->SetTextDescription(state_->Current());
  run->SetText(platform::Utf16ToUtf8(text));
}

void TGLTextACTextParser::Parse(std::u16string_view stream, TGLTextLines* lines, double defaultHeight) {
  state_ = std::make_unique<TGLTextCurrentParseResult>();
  stream_ = stream;
  pos_ = 0;
  lines_.Clear();
  // Even an empty text therefore has one line.
  currentLine_ = lines_.AddLine();
  // With 0 the description keeps its initial height.
  if (defaultHeight != 0.0) state_->Current().SetTextHeight(defaultHeight);

  while (!AtEnd()) {
    std::u16string text;
    const char16_t end = ReadRun(text);
    // Both flags postpone the code until the text in front of it has been added.
    bool formatCode = false, percentCode = false;
    if (end == u'\\') {
      // A code at the very end has no effect.
      if (!AtEnd()) {
        const char16_t next = stream_[pos_];
        // An escaped character ends the run as ordinary text: a, backslash, brace, b gives the
        // runs "a{" and "b".
        if (next == u'\\' || next == u'{' || next == u'}') {
          text.push_back(next);
          ++pos_;
        } else {
          formatCode = true;
        }
      }
    } else if (end == u'%') {
      // A single percent sign is literal, so "50%" stays as written; only a doubled one introduces
      // a code.
      if (!AtEnd() && stream_[pos_] == u'%') {
        ++pos_;
        percentCode = true;
      } else {
        text.push_back(u'%');
      }
    } else if (end == u' ') {
      text.push_back(u' ');
    } else if (end == u'{') {
      // Pushing before the run is added does no harm to its format, because the new copy still
      // equals the old one.
      state_->Push();
    }
    if (!text.empty()) AddRun(text);
    // Must follow AddRun: the text before the closing brace still belongs to the inner format.
    if (end == u'}') state_->Pop();
    if (formatCode) FormatCode(stream_[pos_++]);
    if (percentCode && !AtEnd()) PercentCode(stream_[pos_++]);
  }

  if (lines != nullptr) lines->Assign(&lines_);
  state_.reset();
  // The view may point into the local string of ParseText, so it is not kept past this call.
  stream_ = {};
}

// Only codes with a value read up to a semicolon. For the style switches the text goes on directly
// after the letter, so \Lab underlines "ab".
void TGLTextACTextParser::FormatCode(char16_t code) {
  TGLTextDescription& d = state_->Current();
  switch (code) {
    case u'C':
      ColorCode(ReadUntil());
      break;
    case u'F':
    case u'f':
      FontCode(ReadUntil());
      break;
    case u'H':
      HeightCode(ReadUntil());
      break;
    case u'L':
      d.SetTextStyle(d.TextStyle() | kFontUnderline);
      break;
    case u'l':
      d.SetTextStyle(d.TextStyle() & ~kFontUnderline);
      break;
    case u'O':
      d.SetTextStyle(d.TextStyle() | kFontStrikeOut);
      break;
    case u'o':
      d.SetTextStyle(d.TextStyle() & ~kFontStrikeOut);
      break;
    case u'P':
      // The format is left alone and carries over to the new line. Two breaks in a row leave an
      // empty line between them.
      currentLine_ = lines_.AddLine();
      break;
    case u'~':
      AddRun(u" ");
      break;
    default:  // A, T, W and codes this parser does not know: the value is skipped
      ReadUntil();
      break;
  }
}

// Codes are matched in lower case; an unknown letter is swallowed with its percent signs and adds
// nothing.
void TGLTextACTextParser::PercentCode(char16_t code) {
  TGLTextDescription& d = state_->Current();
  switch (code) {
    case u'c':
      AddRun(u"\u00D8");
      break;
    case u'd':
      AddRun(u"\u00B0");
      break;
    case u'p':
      AddRun(u"\u00B1");
      break;
    case u'%':
      AddRun(u"%");
      break;
    case u'o':
      // Toggles, so a second %%o ends the strikeout, whereas \O and \o set and clear it
      // explicitly.
      d.SetTextStyle(d.TextStyle() ^ kFontStrikeOut);
      break;
    case u'u':
      d.SetTextStyle(d.TextStyle() ^ kFontUnderline);
      break;
    default:
      break;
  }
}

void TGLTextACTextParser::ColorCode(const std::u16string& value) {
  std::int64_t index = 0;
  // Not a number, negative, or past the table: its last entry.
  if (!ReadInteger(value, index) || index < 0 || index > 255) index = kColorForNoNumber;
  // The index is within 0 to 255 by now: "1" picks entry 1, while "-1", "300" and an empty value
  // pick 255.
  state_->Current().SetFontColor(AcadColorTable()[static_cast<std::size_t>(index)]);
}

// For "Arial|b1|i0" the font is Arial, bold is set and italic cleared. An option that is absent
// keeps its current style bit, and an empty name keeps the current font.
void TGLTextACTextParser::FontCode(const std::u16string& value) {
  TGLTextDescription& d = state_->Current();
  const std::size_t bar = value.find(u'|');
  const std::u16string name = value.substr(0, bar);
  if (!name.empty()) d.SetFontname(platform::Utf16ToUtf8(name));
  const auto option = [&value](char16_t letter, std::uint8_t bit, std::uint8_t style) -> std::uint8_t {
    const std::u16string key{u'|', letter};
    const std::size_t at = value.find(key);
    if (at == std::u16string::npos) return style;
    // Only the digit 1 directly after the letter switches the style on; a key at the very end of
    // the value switches it off.
    const bool on = at + 2 < value.size() && value[at + 2] == u'1';
    return on ? static_cast<std::uint8_t>(style | bit) : static_cast<std::uint8_t>(style & ~bit);
  };
  std::uint8_t style = d.TextStyle();
  style = option(u'b', kFontBold, style);
  style = option(u'i', kFontItalic, style);
  d.SetTextStyle(style);
}

void TGLTextACTextParser::HeightCode(const std::u16string& value) {
  TGLTextDescription& d = state_->Current();
  double number = 0;
  // A trailing x makes the value a factor: at height 8, "0.5x" gives 4. An unreadable factor
  // counts as 1 and keeps the height.
  if (!value.empty() && value.back() == u'x') {
    if (!ReadTextHeightNumber(std::u16string_view(value).substr(0, value.size() - 1), number)) number = 1.0;
    d.SetTextHeight(d.TextHeight() * number);
  } else {
    if (!ReadTextHeightNumber(value, number)) number = kDefaultTextHeight;
    d.SetTextHeight(number);
  }
}

// ---- measuring ----------------------------------------------------------------------------------

void FormatACTextLines(std::array<float, 3>& max, std::array<float, 3>& min, const TGLTextAdjust* adjust,
                       double height, double angle, double xScale, std::uint8_t, std::uint8_t, double,
                       const std::string& text, TFontManager* fontManager) {
  // The box passed in is only ever enlarged, so the caller must set max and min to starting values
  // first. Without an adjustment it stays untouched.
  if (adjust == nullptr) return;
  TGLTextACTextParser parser(fontManager);
  parser.ParseText(text, nullptr, height);
  const TGLTextLines& lines = parser.Lines();

  struct LineSize {
    double width = 0, ascent = 0, descent = 0;
  };
  std::vector<LineSize> sizes;
  for (std::int32_t l = 0; l < lines.Count(); ++l) {
    LineSize size;
    const TGLTextItemList* line = lines.GetLine(l);
    for (std::int32_t r = 0; r < line->Count(); ++r) {
      const TGLTextItem* run = line->GetItem(r);
      const TGLTextDescription& d = run->TextDescription();
      // Pixels per drawing unit: at text height 10 this is 50 / 10 = 5, so an advance of 30 pixels
      // becomes 6 units.
      const double k = kMeasurePixels / d.TextHeight();
      if (fontManager == nullptr) continue;
      for (char16_t c : run->Codes()) {
        TGlyphMetricsPixels m;
        try {
          m = fontManager->PixelMetrics(d.Fontname(), d.TextStyle(), kMeasurePixels, c);
        } catch (const EFontError&) {
          break;  // the run's font is missing: it takes no room
        }
        size.ascent = std::max(size.ascent, m.GlyphOriginY / k);
        size.width += m.CellIncX / k;
        // Zero or negative, measured from the baseline: an origin of 8 and a box of 10 pixels give
        // -2 pixels, or -0.4 units at k = 5.
        size.descent = std::min(size.descent, (m.GlyphOriginY - m.BlackBoxY) / k);
      }
    }
    sizes.push_back(size);
  }
  if (sizes.empty()) return;

  double w = 0;
  for (const LineSize& s : sizes) w = std::max(w, s.width);
  const double a0 = sizes.front().ascent;
  // The first line's ascent sets the step for all the lines, whatever their own heights.
  // Subtracting the last descent adds to the height, as it is not positive.
  const double h = a0 + static_cast<double>(sizes.size() - 1) * a0 * kLineAdvanceInAscents - sizes.back().descent;

  // The unshifted box has its lower left corner at the origin. With a width of 40, right alignment
  // moves it by -40 and centring by -20; adjustments not tested here leave it in place.
  double dx = 0, dy = 0;
  if (adjust->Vert() == vaTop) dy = -h;
  if (adjust->Vert() == vaCenter) dy = -h / 2;
  if (adjust->Horz() == haRight) dx = -w;
  if (adjust->Horz() == haCenter) dx = -w / 2;
  const double c = std::cos(angle), s = std::sin(angle);
  const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (const auto& corner : corners) {
    // The horizontal scale applies after the alignment shift and before the rotation, so it
    // stretches along the text's own direction.
    const double x = (corner[0] + dx) * xScale;
    const double y = corner[1] + dy;
    const float p[3] = {static_cast<float>(x * c - y * s), static_cast<float>(x * s + y * c), 0.0f};
    for (int i = 0; i < 3; ++i) {
      max[static_cast<std::size_t>(i)] = std::max(max[static_cast<std::size_t>(i)], p[i]);
      min[static_cast<std::size_t>(i)] = std::min(min[static_cast<std::size_t>(i)], p[i]);
    }
  }
}

}  // namespace cad
