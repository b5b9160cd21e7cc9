#pragma once
// The model of formatted (multi-line) text: the format of a run
// (TGLTextDescription, with its binary stream "TextDescription"), runs of text
// in one format (TGLTextItem), lines of runs (TGLTextItemList), the lines of a
// block (TGLTextLines), and the block's alignment (TGLTextAdjust) and line
// spacing (TGLTextLineSpace). Runs draw their characters with the display
// lists of a glyph set of the font manager. Changes of a run pass up to its
// line and from there to the lines.
//
// Texts are UTF-8; glyphs are chosen by UTF-16 code unit. Heights are drawing
// units; glyph metrics are em units (em = 1).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/scene/GLFontManager.h"
#include "cad/scene/GLPersistent.h"

namespace cad {

class GlApi;

enum TGLTextVertAdjust : std::uint8_t { vaTop = 0, vaCenter = 1, vaBottom = 2, vaBaseLine = 3 };
enum TGLTextHorzAdjust : std::uint8_t {
  haLeft = 0,
  haCenter = 1,
  haRight = 2,
  haAligned = 3,
  haCentrically = 4,
  haFitIn = 5
};

using TGLTextChangeEvent = std::function<void(TPersistent* sender)>;

// Writes why a font cannot be had to the log, once per font name: texts in
// that font draw nothing and take no room.
void ReportFontError(const std::string& fontName, const std::string& message);

class TGLTextDescription : public TPersistent {
 public:
  // The name of the binary property the description streams itself as.
  static constexpr const char* kStreamName = "TextDescription";
  enum class TReadResult : std::uint8_t { Read, OtherVersion, Malformed };

  const std::string& Fontname() const { return fontname_; }
  std::uint8_t TextStyle() const { return textStyle_; }
  double TextHeight() const { return textHeight_; }
  TGLTextVertAdjust VertAdjust() const { return vertAdjust_; }
  std::uint32_t FontColor() const { return fontColor_; }

  // Each stores a different value, then fires OnChanged.
  void SetFontname(const std::string& name);
  void SetTextStyle(std::uint8_t style);
  void SetTextHeight(double height);
  void SetVertAdjust(TGLTextVertAdjust adjust);
  void SetFontColor(std::uint32_t color);

  TGLTextChangeEvent OnChanged;

  // From another description: name, style, height and vertical adjustment
  // (not the colour), then OnChanged.
  void Assign(const TPersistent* source) override;
  // All fields, without events (the parser's working copies).
  void CopyFrom(const TGLTextDescription& other);

  // The stream: version 1, style, name length in bytes, UTF-16LE name,
  // height, vertical adjustment, colour; little-endian.
  std::string WriteData() const;
  // Another version leaves the description as it is; a cut stream or a name
  // length that is negative, odd or past the data is Malformed and changes
  // nothing.
  TReadResult ReadData(std::string_view data);

 private:
  void Changed();

  std::string fontname_ = "Arial";
  std::uint8_t textStyle_ = 0;
  double textHeight_ = 8.0;
  TGLTextVertAdjust vertAdjust_ = vaBaseLine;
  std::uint32_t fontColor_ = 0;
};

// One run of text in one format.
class TGLTextItem : public TPersistent, public IFontClient {
 public:
  explicit TGLTextItem(TFontManager* fontManager);
  ~TGLTextItem() override;
  TGLTextItem(const TGLTextItem&) = delete;
  TGLTextItem& operator=(const TGLTextItem&) = delete;

  const std::string& Text() const { return text_; }
  // The text as UTF-16 code units, the codes glyphs are chosen by.
  const std::u16string& Codes() const { return codes_; }
  float Extrusion() const { return extrusion_; }
  TGLTextDescription& TextDescription() { return description_; }
  const TGLTextDescription& TextDescription() const { return description_; }
  TFontEntry* GlyphSet() const { return glyphs_; }
  TFontManager* FontManager() const { return fontManager_; }

  TGLTextChangeEvent OnChange;

  void SetText(const std::string& text);
  void SetExtrusion(float extrusion);
  // Copies Description in unless it is the run's own, then OnChange.
  void SetTextDescription(const TGLTextDescription& description);
  // Description and text (not the extrusion); the glyph set is given up.
  void Assign(const TPersistent* source) override;

  // Binds a glyph set covering the text's codes (again when the lists are
  // gone); a font that cannot be had leaves the run without one and logs why.
  void PrepareFont(GlApi& gl);
  // The text through the set's display lists; nothing without set or text.
  void RenderGlyphs(GlApi& gl) const;
  // Sum of the advances of the characters, em units; 0 without a set.
  double GlyphAdvance() const;
  // Gives the glyph set back to the manager.
  void ReleaseGlyphs();
  void ForgetFontEntry() override { glyphs_ = nullptr; }

 private:
  std::string text_;
  std::u16string codes_;
  float extrusion_ = 0;
  TGLTextDescription description_;
  TFontEntry* glyphs_ = nullptr;
  TFontManager* fontManager_;
};

// One line: its runs in order.
class TGLTextItemList : public TPersistent {
 public:
  explicit TGLTextItemList(TFontManager* fontManager);
  ~TGLTextItemList() override;
  TGLTextItemList(const TGLTextItemList&) = delete;
  TGLTextItemList& operator=(const TGLTextItemList&) = delete;

  TGLTextChangeEvent OnChange;
  TFontManager* FontManager() const { return fontManager_; }

  // Takes the run (its glyph set given up first); its position, -1 for none.
  std::int32_t Add(std::unique_ptr<TGLTextItem> item);
  TGLTextItem* AddItem();
  void Assign(const TPersistent* source) override;
  void Clear();
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  // None outside the range.
  TGLTextItem* GetItem(std::int32_t index) const;
  void Prepare(GlApi& gl);

 private:
  void Hook(TGLTextItem& item);
  void Changed(TPersistent* sender);

  std::vector<std::unique_ptr<TGLTextItem>> items_;
  TFontManager* fontManager_;
};

// The lines of a block.
class TGLTextLines : public TPersistent {
 public:
  explicit TGLTextLines(TFontManager* fontManager);
  ~TGLTextLines() override;
  TGLTextLines(const TGLTextLines&) = delete;
  TGLTextLines& operator=(const TGLTextLines&) = delete;

  TGLTextChangeEvent OnChange;
  TFontManager* FontManager() const { return fontManager_; }

  std::int32_t Add(std::unique_ptr<TGLTextItemList> line);
  TGLTextItemList* AddLine();
  void Assign(const TPersistent* source) override;
  void Clear();
  std::int32_t Count() const { return static_cast<std::int32_t>(lines_.size()); }
  TGLTextItemList* GetLine(std::int32_t index) const;
  void Prepare(GlApi& gl);

 private:
  void Hook(TGLTextItemList& line);
  void Changed(TPersistent* sender);

  std::vector<std::unique_ptr<TGLTextItemList>> lines_;
  TFontManager* fontManager_;
};

class TGLTextAdjust : public TPersistent {
 public:
  TGLTextHorzAdjust Horz() const { return horz_; }
  TGLTextVertAdjust Vert() const { return vert_; }
  void SetHorz(TGLTextHorzAdjust value);
  void SetVert(TGLTextVertAdjust value);
  // Copies both and fires.
  void Assign(const TPersistent* source) override;

  TGLTextChangeEvent OnChange;

 private:
  void Changed();
  TGLTextHorzAdjust horz_ = haLeft;
  TGLTextVertAdjust vert_ = vaTop;
};

class TGLTextLineSpace : public TPersistent {
 public:
  // Presets: 0 single, 1 one and a half, 2 double, 3 any other factor.
  double Factor() const { return factor_; }
  std::uint8_t Preset() const { return preset_; }
  std::uint8_t SpacingStyle() const { return spacingStyle_; }
  // 0, 1, 2 set the factor 1.0, 1.5, 2.0; other presets keep it.
  void SetPreset(std::uint8_t preset);
  void SetSpacingStyle(std::uint8_t style);
  // The preset follows: 0, 1, 2 for exactly 1.0, 1.5, 2.0, else 3.
  void SetFactor(double factor);
  // Factor and preset, without firing.
  void Assign(const TPersistent* source) override;

  TGLTextChangeEvent OnChange;

 private:
  void Changed();
  double factor_ = 1.0;
  std::uint8_t preset_ = 0;
  std::uint8_t spacingStyle_ = 0;
};

}  // namespace cad
