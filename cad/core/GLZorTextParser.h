#pragma once
// The parser of formatted text: a string with inline format codes (font,
// height, colour, underline, overline, paragraph breaks, groups in braces,
// percent codes for special characters) becomes lines of text runs, each run
// with its own format. FormatACTextLines measures such a text into a box.
//
// Codes after "\": A, T, W and unknown letters skip their value up to ";";
// C colour index; F/f font "name|b1|i0"; H height or "<factor>x"; L/l
// underline on/off; O/o overline on/off; P new line; ~ a space; "\\", "\{"
// and "\}" are the characters themselves. "%%c", "%%d", "%%p" give Ø, °, ±,
// "%%%" a percent sign, "%%o" and "%%u" toggle overline and underline.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/core/GLZorText.h"

namespace cad {

// The parser's format state: the current description and a stack of saved ones.
class TGLTextCurrentParseResult {
 public:
  TGLTextCurrentParseResult() : current_(std::make_unique<TGLTextDescription>()) {}
  TGLTextDescription& Current() { return *current_; }
  // Saves the current description; the new current one is a copy of it.
  void Push();
  // The last saved description becomes current; nothing on an empty stack.
  void Pop();
  std::size_t Depth() const { return stack_.size(); }

 private:
  std::unique_ptr<TGLTextDescription> current_;
  std::vector<std::unique_ptr<TGLTextDescription>> stack_;
};

class TGLTextACTextParser {
 public:
  explicit TGLTextACTextParser(TFontManager* fontManager);

  // Parses UTF-16 characters; a default height other than 0 is the starting
  // height. Lines (when given) becomes a copy of the result.
  void Parse(std::u16string_view stream, TGLTextLines* lines, double defaultHeight);
  // The same for a UTF-8 text.
  void ParseText(const std::string& text, TGLTextLines* lines, double defaultHeight);
  // The lines of the last parse.
  const TGLTextLines& Lines() const { return lines_; }

 private:
  bool AtEnd() const { return pos_ >= stream_.size(); }
  // Appends characters up to one of "{", "}", "\", "%", space (consumed and
  // returned) or the end (0).
  char16_t ReadRun(std::u16string& text);
  // The value up to ";" or the end; the ";" is consumed.
  std::u16string ReadUntil();
  void AddRun(const std::u16string& text);
  void FormatCode(char16_t code);
  void PercentCode(char16_t code);
  void FontCode(const std::u16string& value);
  void HeightCode(const std::u16string& value);
  void ColorCode(const std::u16string& value);

  std::unique_ptr<TGLTextCurrentParseResult> state_;
  std::u16string_view stream_;
  std::size_t pos_ = 0;
  TGLTextLines lines_;
  TGLTextItemList* currentLine_ = nullptr;
  TFontManager* fontManager_;
};

// The number of an H code as every locale reads it: "." and "," both separate
// decimals. Without a separator every character that is not a digit becomes
// one. False when the result is not a number (digits, optionally one
// separator and more digits).
bool ReadTextHeightNumber(std::u16string_view value, double& number);

// Measures Text, parsed with Height as its default height, with the font
// metrics at 50 pixels, aligns the box by Adjust (top and centre move it down,
// right and centre move it left), stretches it by XScale, turns it by Angle
// (radians, counter-clockwise) and widens Max and Min by its corners. Nothing
// without an adjustment. Preset and spacing style do not enter the box, nor
// does the factor.
void FormatACTextLines(std::array<float, 3>& max, std::array<float, 3>& min, const TGLTextAdjust* adjust,
                       double height, double angle, double xScale, std::uint8_t preset, std::uint8_t spacingStyle,
                       double factor, const std::string& text, TFontManager* fontManager);

// The distance of two baselines in units of the first line's ascent.
inline constexpr double kLineAdvanceInAscents = 1.6666666666666667;

}  // namespace cad
