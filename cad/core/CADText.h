#pragma once
// TText_: the single-line text (kind 5). It draws its string with the flat
// outline glyphs of one font at its position, scaled so that the tallest
// glyph of the string reaches Height, stretched by the width factor, turned by
// the rotation (degrees) and aligned left, centred or right and on the
// baseline, bottom, middle or top. It is the base of the formatted text
// (TMText_), whose corners it picks by. A TEXT has no extents and no corners,
// so it is never picked, window-selected or snapped.
//
// Glyph metrics are em units; Height and positions are drawing units.

#include <cstdint>
#include <string>

#include "cad/core/CADPoint.h"
#include "cad/scene/GLFontManager.h"

namespace cad {

// Horizontal alignments of a TEXT (3 aligned, 4 middle and 5 fit draw as left).
enum TTextHorzAlign : std::uint8_t {
  kTextAlignLeft = 0,
  kTextAlignCenter = 1,
  kTextAlignRight = 2,
  kTextAlignAligned = 3,
  kTextAlignMiddle = 4,
  kTextAlignFit = 5
};
// Vertical alignments of a TEXT.
enum TTextVertAlign : std::uint8_t {
  kTextAlignBaseline = 0,
  kTextAlignBottom = 1,
  kTextAlignVertMiddle = 2,
  kTextAlignTop = 3
};

// The values of a text beside the shared entity values, in the order the
// constructors take them.
struct TTextValues {
  double Rotation = 0.0;  // degrees
  TPoint3D Position;
  TPoint3D AlignPoint;  // TEXT: second alignment point; MTEXT: direction of the X axis
  std::string Text;
  std::string StyleName;
  double Height = 0.0;
  double WidthFactor = 0.0;
  double ObliqueAngle = 0.0;
  std::uint8_t TextFlags = 0;  // MTEXT: attachment point
  std::uint8_t HorzAlign = 0;
  std::uint8_t VertAlign = 0;  // MTEXT: line-spacing style
};

class TText_ : public TPoint_, public IFontClient {
 public:
  // An alignment point at the origin (within 1e-10) becomes the position.
  TText_(const TEntityBaseValues& values, const TTextValues& text, TCAD_EntityList* owner, std::uint8_t kind,
         std::string handle);
  ~TText_() override;

  const std::string& Text() const { return text_; }
  const std::string& StyleName() const { return styleName_; }
  const TPoint3D& AlignPoint() const { return alignPoint_; }
  double Height() const { return height_; }
  double WidthFactor() const { return widthFactor_; }
  double ObliqueAngle() const { return obliqueAngle_; }
  std::uint8_t TextFlags() const { return textFlags_; }
  std::uint8_t HorzAlign() const { return horzAlign_; }
  std::uint8_t VertAlign() const { return vertAlign_; }
  // The font the glyphs come from: "Arial", no style.
  const std::string& FontName() const { return fontName_; }
  std::uint8_t FontStyle() const { return fontStyle_; }
  double GlyphDepth() const { return 0.0; }
  TFontEntry* FontEntry() const { return fontEntry_; }
  const TPointList& Corners() const { return corners_; }

  // Each stores a different value and notifies.
  virtual void SetHeight(double height);
  virtual void SetText(const std::string& text);
  void SetAlignPoint(const TPoint3D& point);  // equal within 1e-10 changes nothing
  void SetTextFlags(std::uint8_t flags);
  void SetVertAlign(std::uint8_t align);

  // Width, descent (<= 0) and ascent (>= 0) of Text (none: the entity's own)
  // in em units of the bound glyph set; zeros without one.
  void MeasureText(const std::string* text, double& width, double& descent, double& ascent) const;
  // The codes a TEXT's glyph set covers.
  static void GetCharRange(std::int32_t& first, std::int32_t& last) {
    first = 0;
    last = 255;
  }
  void ForgetFontEntry() override { fontEntry_ = nullptr; }
  // The document's font manager; none without a document.
  TFontManager* GetFontManager() const;

  // Binds the glyph set of a TEXT (kinds 5, 6, 7) when it has none, then draws.
  void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option) override;
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  // The position only, and the extents stay unknown: a TEXT is never found.
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // Insertion snaps (bit 64) at the position and the alignment point once the
  // corners cross the pick box.
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // The point lies in the polygon of the projected corners.
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  // An edge of the projected corners touches the box.
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  void Translate(const TPoint3D& offset) override;
  // Gives the glyph set back before the display list goes.
  void DestroyHandle() override;

 protected:
  // Projects the corners: through the entity matrix for a TEXT, as world
  // points for the kinds whose corners are world points.
  std::vector<TScreenPoint> ProjectCorners(const TScreenProjection& projection);
  void ReleaseFontEntry();
  void StoreText(const std::string& text) { text_ = text; }

  TPointList corners_;

 private:
  std::string text_;
  std::string styleName_;
  TPoint3D alignPoint_;
  double height_;
  double widthFactor_;
  double obliqueAngle_;
  std::uint8_t textFlags_;
  std::uint8_t horzAlign_;
  std::uint8_t vertAlign_;
  std::string fontName_ = "Arial";
  std::uint8_t fontStyle_ = 0;
  TFontEntry* fontEntry_ = nullptr;
};

}  // namespace cad
