#pragma once
// TMText_: the formatted multi-line text (kind 17). Its string carries inline
// format codes that the formatted-text parser turns into lines of runs, each
// with its own font and height. The block stands at the position, aligned by
// its attachment point (1 top left ... 9 bottom right), turned by the
// rotation; lines lie five thirds of the first line's ascent apart (times the
// line-spacing factor). Its four corners serve for extents and picking.
//
// Inherited fields mean: TextFlags the attachment point, VertAlign the
// line-spacing style, AlignPoint the direction of the text's X axis, Height
// the default height of the runs.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "cad/core/CADText.h"
#include "cad/core/GLZorText.h"

namespace cad {

// The values of a formatted text beyond those of a text.
struct TMTextValues {
  double BoxValue1 = 0.0;
  double BoxValue2 = 0.0;
  double LineSpacingFactor = 1.0;
};

class TMText_ : public TText_ {
 public:
  // A direction that differs from the position turns the text to the
  // direction's angle.
  TMText_(const TEntityBaseValues& values, const TTextValues& text, const TMTextValues& mtext, TCAD_EntityList* owner,
          std::uint8_t kind, std::string handle);
  ~TMText_() override;

  double BoxValue1() const { return boxValue1_; }
  double BoxValue2() const { return boxValue2_; }
  double LineSpacingFactor() const { return lineSpacingFactor_; }
  const TGLTextLines& Lines() const { return *lines_; }
  const TGLTextLineSpace& LineSpace() const { return *lineSpace_; }
  // Width, height and depth of the laid-out block, drawing units.
  const std::array<double, 3>& BlockSize() const { return blockSize_; }
  bool LayoutDirty() const { return layoutDirty_; }

  // A different string replaces all lines (parsed with Height as default).
  void SetText(const std::string& text) override;
  // A different default height parses the string again.
  void SetHeight(double height) override;

  // The adjustment of the attachment point and the line space of the
  // spacing style and factor.
  void GetAdjustment(TGLTextAdjust& adjust, TGLTextLineSpace& space) const;
  // Per line, drawing units; runs without glyph set are skipped.
  double LineAscent(GlApi& gl, const TGLTextItemList& line) const;
  double LineWidth(GlApi& gl, const TGLTextItemList& line) const;
  double LineDescent(GlApi& gl, const TGLTextItemList& line) const;
  double LineDepth(const TGLTextItemList& line) const;
  void MeasureBlock(GlApi& gl, std::array<double, 3>& size) const;

  void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option) override;
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void NotifyChange(TPersistent* sender) override;
  // The laid-out box at the position: corners and extents.
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // Every corner strictly inside the box; false without corners.
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Moves the position in world coordinates; the direction stays.
  void Translate(const TPoint3D& offset) override;

 private:
  void Parse();
  void LinesChanged();

  double boxValue1_;
  double boxValue2_;
  double lineSpacingFactor_;
  std::unique_ptr<TGLTextLines> lines_;
  std::array<double, 3> blockSize_{0, 0, 0};
  std::unique_ptr<TGLTextLineSpace> lineSpace_;
  bool layoutDirty_ = true;
};

}  // namespace cad
