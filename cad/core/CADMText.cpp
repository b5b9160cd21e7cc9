/*
 * Lays out, draws and measures text of several lines. The stored string is parsed into lines of
 * runs, each with its own font and height; changing the text or the height clears the lines and
 * parses again. Changes mark the layout dirty, and the block is measured at the next rendering
 * because glyph metrics need a GL context. BuildList then places the lines from that measured
 * size. Extents take another path: they are computed from the string without GL, and leave the
 * corners that window selection uses.
 */
#include "cad/core/CADMText.h"

#include <algorithm>
#include <cmath>

#include "cad/core/CADEntityList.h"
#include "cad/core/GLZorTextParser.h"
#include "cad/scene/GLFontManager.h"
#include "cad/scene/GlApi.h"

namespace cad {

namespace {

constexpr double kSamePointTolerance = 1e-10;
// Start values for the extents: the maximum begins far below and the minimum far above real
// coordinates, so the first measured point replaces both.
constexpr float kAccumulatorLow = -2147483647.0f;
constexpr float kAccumulatorHigh = 2147483647.0f;

// The direction's angle in the XY plane, degrees.
double DirectionAngle(const TPoint3D& direction) { return VectorAngleXY({direction.X, direction.Y, 0.0}); }

}  // namespace

TMText_::TMText_(const TEntityBaseValues& values, const TTextValues& text, const TMTextValues& mtext,
                 TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TText_(values, text, owner, kind, std::move(handle)),
      boxValue1_(mtext.BoxValue1),
      boxValue2_(mtext.BoxValue2),
      lineSpacingFactor_(mtext.LineSpacingFactor),
      lines_(std::make_unique<TGLTextLines>(GetFontManager())),
      lineSpace_(std::make_unique<TGLTextLineSpace>()) {
  // Hooked up before the first parse, so that changes to the lines already mark the layout dirty.
  lines_->OnChange = [this](TPersistent*) { LinesChanged(); };
  // An align point that differs from the position is taken as a direction, and its angle replaces
  // the rotation. If the two coincide, the rotation from the base stays.
  if (!SamePoint3D(AlignPoint(), Position(), kSamePointTolerance)) StoreRotation(DirectionAngle(AlignPoint()));
  // SetText returns early on equal text, and the base was built with the same string. Emptying the
  // stored text first makes the call below parse it.
  StoreText(std::string());
  layoutDirty_ = true;
  SetText(text.Text);
}

TMText_::~TMText_() {
  // Unhooked first, so that nothing the lines do while being destroyed can call back into this
  // entity.
  lines_->OnChange = nullptr;
  lines_.reset();
  lineSpace_.reset();
}

void TMText_::Parse() {
  // Empty text leaves the lines as they are, which is why callers clear them beforehand.
  if (Text().empty()) return;
  TGLTextACTextParser parser(lines_->FontManager());
  parser.ParseText(Text(), lines_.get(), Height());
}

void TMText_::LinesChanged() {
  layoutDirty_ = true;
  DoChange();
}

void TMText_::SetText(const std::string& text) {
  if (text == Text()) return;
  lines_->Clear();
  // Stored before parsing, since Parse reads the text back through Text().
  StoreText(text);
  Parse();
}

void TMText_::SetHeight(double height) {
  if (height == Height()) return;
  TText_::SetHeight(height);
  // The height is passed to the parser when the runs are made, so existing runs would keep the old
  // one; they are rebuilt from the stored text.
  lines_->Clear();
  Parse();
}

void TMText_::GetAdjustment(TGLTextAdjust& adjust, TGLTextLineSpace& space) const {
  // Values 1 to 9 form a grid read row by row: the row gives top, centre or bottom, the column
  // left, centre or right. Thus 6 means right and vertically centred. The left column and values
  // outside the grid set no horizontal alignment and keep the default.
  const std::uint8_t attachment = TextFlags();
  if (attachment == 2 || attachment == 5 || attachment == 8) adjust.SetHorz(haCenter);
  if (attachment == 3 || attachment == 6 || attachment == 9) adjust.SetHorz(haRight);
  if (attachment >= 1 && attachment <= 3) adjust.SetVert(vaTop);
  if (attachment >= 4 && attachment <= 6) adjust.SetVert(vaCenter);
  if (attachment >= 7 && attachment <= 9) adjust.SetVert(vaBottom);
  space.SetPreset(3);
  // The vertical alignment field serves as line spacing style here: 1 selects style 1 and 2
  // selects style 0. Other values keep what the preset chose.
  if (VertAlign() == 1) space.SetSpacingStyle(1);
  if (VertAlign() == 2) space.SetSpacingStyle(0);
  space.SetFactor(lineSpacingFactor_);
}

// ---- metrics ------------------------------------------------------------------------------------

namespace {

// Calls Visit(height, glyph metrics) for every character of every run of the
// line that has a glyph set, binding sets first.
template <class Visit>
void ForEachGlyph(GlApi& gl, const TGLTextItemList& line, Visit visit) {
  for (std::int32_t r = 0; r < line.Count(); ++r) {
    TGLTextItem* run = line.GetItem(r);
    // Must come before GlyphSet is asked for, because binding the font is what can supply the set.
    run->PrepareFont(gl);
    const TFontEntry* set = run->GlyphSet();
    if (set == nullptr) continue;
    const double h = run->TextDescription().TextHeight();
    visit(r, h, *set, run->Codes());
  }
}

}  // namespace

double TMText_::LineAscent(GlApi& gl, const TGLTextItemList& line) const {
  double ascent = 0.0;
  ForEachGlyph(gl, line, [&](std::int32_t, double h, const TFontEntry& set, const std::u16string& codes) {
    if (codes.empty()) return;
    double top = -1e300;
    // Metrics are relative to a text height of 1 and scaled by the run's height. A run of height
    // 2.5 whose tallest glyph reaches 0.8 gives 2.0, and the largest such value in the line wins.
    // The result does not fall below 0.
    for (char16_t c : codes) top = std::max(top, static_cast<double>(set.Glyph(c).GlyphOriginY));
    ascent = std::max(ascent, h * top);
  });
  return ascent;
}

double TMText_::LineWidth(GlApi& gl, const TGLTextItemList& line) const {
  double width = 0.0;
  ForEachGlyph(gl, line, [&](std::int32_t, double h, const TFontEntry& set, const std::u16string& codes) {
    double advance = 0.0;
    for (char16_t c : codes) advance += set.Glyph(c).CellIncX;
    // Advances are summed per run and then scaled: 0.6 and 0.5 at height 2.5 add 2.75 to the line.
    width += h * advance;
  });
  return width;
}

double TMText_::LineDescent(GlApi& gl, const TGLTextItemList& line) const {
  double descent = 0.0;
  ForEachGlyph(gl, line, [&](std::int32_t, double h, const TFontEntry& set, const std::u16string& codes) {
    if (codes.empty()) return;
    double bottom = 1e300;
    for (char16_t c : codes) {
      const TGlyphMetricsFloat& m = set.Glyph(c);
      // A glyph's lower edge is its top minus its box height: 0.5 - 0.7 = -0.2, which is -2 at
      // height 10. The descent is thus zero or negative, and MeasureBlock takes its absolute
      // value.
      bottom = std::min(bottom, static_cast<double>(m.GlyphOriginY) - m.BlackBoxY);
    }
    descent = std::min(descent, h * bottom);
  });
  return descent;
}

double TMText_::LineDepth(const TGLTextItemList& line) const {
  double depth = 0.0;
  for (std::int32_t r = 0; r < line.Count(); ++r) depth = std::max(depth, static_cast<double>(line.GetItem(r)->Extrusion()));
  return depth;
}

void TMText_::MeasureBlock(GlApi& gl, std::array<double, 3>& size) const {
  // The three entries are width, height and depth. Widest line and deepest run decide the first
  // and last.
  size = {0, 0, 0};
  const std::int32_t n = lines_->Count();
  if (n == 0) return;
  for (std::int32_t l = 0; l < n; ++l) {
    size[0] = std::max(size[0], LineWidth(gl, *lines_->GetLine(l)));
    size[2] = std::max(size[2], LineDepth(*lines_->GetLine(l)));
  }
  const double a0 = LineAscent(gl, *lines_->GetLine(0));
  // First ascent, one advance for each further line, then the last line's descent. A single line
  // with ascent 2 and descent -0.5 measures 2.5, as the middle term is 0.
  size[1] = a0 + static_cast<double>(n - 1) * a0 * kLineAdvanceInAscents +
            std::fabs(LineDescent(gl, *lines_->GetLine(n - 1)));
}

// ---- drawing ------------------------------------------------------------------------------------

void TMText_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option) {
  // Measured here because the setters have no GL context. BuildList relies on blockSize_, so this
  // must happen before the base renders.
  if (lines_->Count() > 0 && layoutDirty_) {
    MeasureBlock(*rci.GL, blockSize_);
    layoutDirty_ = false;
  }
  lines_->Prepare(*rci.GL);
  TText_::DoRender(rci, renderSelf, renderChildren, option);
}

void TMText_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  double m[16];
  MatrixToGLDouble(*GetMatrix(), m);
  gl.MultMatrixd(m);
  if (lines_->Count() > 0) {
    TGLTextAdjust adjust;
    TGLTextLineSpace space;
    GetAdjustment(adjust, space);
    const double width = blockSize_[0], height = blockSize_[1];
    const double a0 = LineAscent(gl, *lines_->GetLine(0));
    // Rotating before the shifts makes them follow the turned text axes; the other order would
    // swing the block away from its anchor.
    gl.Rotatef(static_cast<float>(Rotation()), 0, 0, 1);
    if (adjust.Horz() == haCenter) gl.Translatef(static_cast<float>(-width / 2), 0, 0);
    if (adjust.Horz() == haRight) gl.Translatef(static_cast<float>(-width), 0, 0);
    // Raising by the full height puts the bottom of the block on the anchor; the centred case
    // raises by half.
    if (adjust.Vert() == vaBottom) gl.Translatef(0, static_cast<float>(std::fabs(height)), 0);
    if (adjust.Vert() == vaCenter) gl.Translatef(0, static_cast<float>(height / 2), 0);
    // The first line's ascent hangs below the anchor.
    gl.Translatef(0, static_cast<float>(-a0), 0);
    gl.PushMatrix();
    for (std::int32_t l = 0; l < lines_->Count(); ++l) {
      const TGLTextItemList& line = *lines_->GetLine(l);
      gl.PushMatrix();
      // The space this line leaves in the block: with a block 10 wide and a line of 6, a centred
      // line starts at 2, a right-aligned one at 4 and a left-aligned one at 0.
      double r = width - LineWidth(gl, line);
      if (adjust.Horz() == haCenter) r /= 2;
      else if (adjust.Horz() != haRight) r = 0;
      if (r > 0) gl.Translatef(static_cast<float>(r), 0, 0);
      for (std::int32_t i = 0; i < line.Count(); ++i) {
        const TGLTextItem& run = *line.GetItem(i);
        if (run.GlyphSet() == nullptr) continue;
        const double h = run.TextDescription().TextHeight();
        // The scale holds for the glyphs alone. It is popped before the advance, which is
        // therefore multiplied by the height itself.
        gl.PushMatrix();
        gl.Scalef(static_cast<float>(h), static_cast<float>(h), 1);
        run.RenderGlyphs(gl);
        gl.PopMatrix();
        gl.Translatef(static_cast<float>(run.GlyphAdvance() * h), 0, 0);
      }
      gl.PopMatrix();
      // Every line advances by the first line's ascent.
      gl.Translatef(0, static_cast<float>(-(a0 * 5.0 / 3.0 * space.Factor())), 0);
    }
    gl.PopMatrix();
  }
  gl.PopMatrix();
}

void TMText_::NotifyChange(TPersistent* sender) {
  TText_::NotifyChange(sender);
  layoutDirty_ = true;
}

// ---- extents and picking ------------------------------------------------------------------------

void TMText_::CalcExtents() {
  BeginRead();
  TGLTextAdjust adjust;
  TGLTextLineSpace space;
  GetAdjustment(adjust, space);
  // Without lines the extents, the corners and the dirty flag stay untouched.
  if (lines_->Count() == 0) {
    EndRead();
    return;
  }
  std::array<float, 3> max{kAccumulatorLow, kAccumulatorLow, kAccumulatorLow};
  std::array<float, 3> min{kAccumulatorHigh, kAccumulatorHigh, kAccumulatorHigh};
  // The box turns with the drawn block: counter-clockwise by the rotation.
  FormatACTextLines(max, min, &adjust, Height(), Rotation() * M_PI / 180.0, 1.0, space.Preset(),
                    space.SpacingStyle(), space.Factor(), Text(), GetFontManager());
  const TPoint3D& p = Position();
  const double z = max[2] + p.Z;
  // The formatted box is relative to the insertion point, so the position is added while both are
  // still in the extrusion's coordinate system. All four corners take the upper z.
  const double x0 = min[0] + p.X, x1 = max[0] + p.X, y0 = min[1] + p.Y, y1 = max[1] + p.Y;
  corners_ = {{x0, y1, z}, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}};
  for (TPoint3D& c : corners_) {
    // Converted in place, so corners_ holds world points when InWindow projects them.
    c = DQSToWCS(Extrusion(), c);
    MaxPoint3D(extentsMax_, c);
    MinPoint3D(extentsMin_, c);
  }
  state_ &= static_cast<std::uint8_t>(~kStateExtentsDirty);
  EndRead();
}

bool TMText_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  // The corners come from CalcExtents; before it has filled them the text cannot be selected by a
  // window.
  if (corners_.empty()) return false;
  std::int32_t left = c1.X, right = c2.X, top = c1.Y, bottom = c2.Y;
  // The window may be dragged in any direction, so its sides are sorted first. The comparison is
  // strict: a corner exactly on the edge counts as outside.
  if (left > right) SwapInt(left, right);
  if (top > bottom) SwapInt(top, bottom);
  for (const TScreenPoint& s : ProjectCorners(projection))
    if (!(left < s.X && s.X < right && top < s.Y && s.Y < bottom)) return false;
  return true;
}

// ---- moving and copying -------------------------------------------------------------------------

void TMText_::Translate(const TPoint3D& offset) {
  // The offset is in world coordinates but the position is stored in the extrusion's system, so
  // the point is taken to the world, moved and taken back.
  const TPoint3D world = AddPoint3D(DQSToWCS(Extrusion(), Position()), offset);
  StorePosition(ExtrusionTransformPoint(Extrusion(), world));
  NotifyChange(this);
}

void TMText_::AssignEntity(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const TMText_*>(source)) {
    boxValue1_ = other->boxValue1_;
    boxValue2_ = other->boxValue2_;
    lineSpacingFactor_ = other->lineSpacingFactor_;
  }
  TText_::AssignEntity(source);
  // The lines are not copied from the source but rebuilt from the text and height this entity
  // holds after the base has run.
  lines_->Clear();
  Parse();
  NotifyChange(this);
}

}  // namespace cad
