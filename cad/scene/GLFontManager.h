#pragma once
// The font manager of the text entities: glyph sets of one font family, style,
// depth and character-code range, shared by every text that asks for the same
// set and counted per client. A set holds one display list per code (the flat
// outline glyph, then a move by its advance, so a string draws as one
// CallLists) and the metrics of each glyph in em units (the font's em = 1).
//
// Faces are found with fontconfig and read with FreeType; outlines are
// flattened and split into triangles by the GLU tessellator. The names the
// drawings use map to installed families in one place (MapFontName). Neither
// FreeType nor fontconfig shows through this header.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace cad {

class GlApi;

// Style bits of a font (one byte, as the text descriptions store them).
enum TFontStyleBits : std::uint8_t {
  kFontBold = 1,
  kFontItalic = 2,
  kFontUnderline = 4,
  kFontStrikeOut = 8,
};

// One glyph in em units: its black box, the top-left corner of the box seen
// from the origin, and the advance to the next glyph.
struct TGlyphMetricsFloat {
  float BlackBoxX = 0;
  float BlackBoxY = 0;
  float GlyphOriginX = 0;
  float GlyphOriginY = 0;
  float CellIncX = 0;
  float CellIncY = 0;
};

// The same in whole pixels of a font of a given em height.
struct TGlyphMetricsPixels {
  std::int32_t BlackBoxX = 0;
  std::int32_t BlackBoxY = 0;
  std::int32_t GlyphOriginX = 0;
  std::int32_t GlyphOriginY = 0;
  std::int32_t CellIncX = 0;
  std::int32_t CellIncY = 0;
};

// A font that is not installed, or a font file FreeType cannot read.
class EFontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Holders of glyph sets learn here that the manager dropped every set (its
// display lists are gone); they forget their set without releasing it.
class IFontClient {
 public:
  virtual void ForgetFontEntry() = 0;

 protected:
  ~IFontClient() = default;
};

// The code drawn and measured in place of a code outside a set.
inline constexpr std::int32_t kSubstituteCharCode = '?';

class TFontManager;

class TFontEntry {
 public:
  const std::string& Name() const { return name_; }
  std::uint8_t Styles() const { return styles_; }
  double Extrusion() const { return extrusion_; }
  std::int32_t FirstChar() const { return firstChar_; }
  std::int32_t LastChar() const { return lastChar_; }
  // Name of the first display list (code FirstChar); 0 without lists.
  std::uint32_t FirstList() const { return firstList_; }
  bool ListsBuilt() const { return firstList_ != 0; }
  std::int32_t ClientCount() const { return static_cast<std::int32_t>(clients_.size()); }

  // The list offset of a code: code - FirstChar, or the substitute's offset
  // (the first code's when the substitute lies outside too).
  std::uint16_t ListOffset(std::int32_t code) const;
  // The metrics of a code, the substitute's outside the set.
  const TGlyphMetricsFloat& Glyph(std::int32_t code) const { return metrics_[ListOffset(code)]; }

 private:
  friend class TFontManager;

  std::string name_;
  std::uint8_t styles_ = 0;
  double extrusion_ = 0;
  std::int32_t firstChar_ = 0;
  std::int32_t lastChar_ = 0;
  std::uint32_t firstList_ = 0;
  std::vector<TGlyphMetricsFloat> metrics_;
  std::vector<IFontClient*> clients_;
};

class TFontManager {
 public:
  TFontManager();
  ~TFontManager();
  TFontManager(const TFontManager&) = delete;
  TFontManager& operator=(const TFontManager&) = delete;

  // The installed family a drawing's font name stands for ("Arial" ->
  // "Liberation Sans", "Tahoma" -> "DejaVu Sans"); other names as they are.
  static std::string MapFontName(const std::string& name);
  // The font file for a name and style (bold and italic bits); EFontError
  // when a mapped family is not installed or no font is found at all.
  static std::string FindFontFile(const std::string& name, std::uint8_t styles);

  // The set of that font, style, depth and code range (codes clamped to 0 ..
  // 0xFFFF), shared when one exists; Client is counted once per call. With a
  // GL context the display lists are compiled now. EFontError when the font
  // cannot be had.
  TFontEntry* GetFontBase(GlApi& gl, const std::string& name, std::uint8_t styles, double extrusion,
                          std::int32_t firstChar, std::int32_t lastChar, IFontClient* client);
  // Gives up one count of Client; the last count frees the set (its lists are
  // deleted at the next call that has a context). Unknown sets change nothing.
  void Release(TFontEntry* entry, IFontClient* client);
  // The context is going: deletes every list, tells every client to forget
  // its set and frees the sets.
  void ReleaseAll(GlApi& gl);
  std::int32_t EntryCount() const { return static_cast<std::int32_t>(entries_.size()); }

  // One glyph measured by FreeType at an em height of Pixels, rounded outward
  // to whole pixels (box and origin) and to the nearest pixel (advance);
  // unknown glyphs measure as the font's missing-glyph box.
  TGlyphMetricsPixels PixelMetrics(const std::string& name, std::uint8_t styles, std::int32_t pixels,
                                   std::int32_t code);

 private:
  struct Faces;
  void DeleteDroppedLists(GlApi& gl);
  void BuildLists(GlApi& gl, TFontEntry& entry);

  std::unique_ptr<Faces> faces_;
  std::vector<std::unique_ptr<TFontEntry>> entries_;
  // Lists of freed sets: (first name, count), deleted when a context is at hand.
  std::vector<std::pair<std::uint32_t, std::int32_t>> droppedLists_;
};

}  // namespace cad
