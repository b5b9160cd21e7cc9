/*
 * Draws a string with glyph display lists borrowed from the document's font manager, and answers
 * picking, window and snap queries about it. DoRender binds the glyph set, BuildList and
 * MeasureText work only while one is bound, and ReleaseFontEntry gives it back. Picking and
 * snapping rest on corners_, which this class reads and clears but does not fill, so they find
 * nothing until a derived class supplies four corners. Changes made through the setters notify,
 * while AssignEntity copies the fields directly.
 */
#include "cad/core/CADText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADEntityValue.h"
#include "cad/core/CADLine.h"
#include "cad/core/GLZorText.h"
#include "cad/scene/GLFontManager.h"
#include "platform/CodePage.h"

namespace cad {

namespace {

constexpr double kSamePointTolerance = 1e-10;
constexpr std::int32_t kSnapInsertion = 64;

// An alignment point at the origin counts as not given. Position (10, 5, 0) with AlignPoint (0, 0,
// 0) yields (10, 5, 0); with AlignPoint (12, 5, 0) it yields (12, 5, 0).
TPoint3D AlignPointOrPosition(const TTextValues& v) {
  return SamePoint3D(v.AlignPoint, TPoint3D{}, kSamePointTolerance) ? v.Position : v.AlignPoint;
}

}  // namespace

TText_::TText_(const TEntityBaseValues& values, const TTextValues& text, TCAD_EntityList* owner, std::uint8_t kind,
               std::string handle)
    : TPoint_(values, text.Rotation, text.Position, owner, kind, std::move(handle)),
      text_(text.Text),
      styleName_(text.StyleName),
      alignPoint_(AlignPointOrPosition(text)),
      height_(text.Height),
      widthFactor_(text.WidthFactor),
      obliqueAngle_(text.ObliqueAngle),
      textFlags_(text.TextFlags),
      horzAlign_(text.HorzAlign),
      vertAlign_(text.VertAlign) {}

TText_::~TText_() {
  corners_.clear();
  ReleaseFontEntry();
}

TFontManager* TText_::GetFontManager() const {
  TCAD_DocumentContext* doc = Document();
  return doc != nullptr ? &doc->FontManager() : nullptr;
}

// The entity passes itself as the client, matching the GetFontBase call in DoRender. The pointer
// is cleared even without a manager, so a repeated call does nothing.
void TText_::ReleaseFontEntry() {
  if (fontEntry_ != nullptr) {
    if (TFontManager* fonts = GetFontManager()) fonts->Release(fontEntry_, this);
  }
  fontEntry_ = nullptr;
}

// ---- setters ------------------------------------------------------------------------------------

void TText_::SetHeight(double height) {
  SetEntityValue(*this, height_, height);
}

void TText_::SetText(const std::string& text) {
  SetEntityValue(*this, text_, text);
}

void TText_::SetAlignPoint(const TPoint3D& point) {
  // A point within the tolerance leaves the stored one untouched and raises no notification.
  if (SamePoint3D(point, alignPoint_, kSamePointTolerance)) return;
  BeginWrite();
  alignPoint_ = point;
  EndWrite();
  NotifyChange(this);
}

void TText_::SetTextFlags(std::uint8_t flags) {
  SetEntityValue(*this, textFlags_, flags);
}

void TText_::SetVertAlign(std::uint8_t align) {
  SetEntityValue(*this, vertAlign_, align);
}

// ---- measuring and drawing ----------------------------------------------------------------------

void TText_::MeasureText(const std::string* text, double& width, double& descent, double& ascent) const {
  // Width sums the cell advances, not the inked boxes. Ascent and descent start at 0, so ascent
  // cannot turn negative nor descent positive.
  width = descent = ascent = 0.0;
  if (fontEntry_ == nullptr) return;
  for (char16_t c : platform::Utf8ToUtf16(text != nullptr ? *text : text_)) {
    const TGlyphMetricsFloat& m = fontEntry_->Glyph(c);
    width += m.CellIncX;
    ascent = std::max(ascent, static_cast<double>(m.GlyphOriginY));
    // The origin is the top of the black box, so subtracting its height gives the bottom: origin
    // 0.5 and box 0.7 give -0.2, a glyph reaching below the baseline.
    descent = std::min(descent, static_cast<double>(m.GlyphOriginY) - m.BlackBoxY);
  }
}

void TText_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option) {
  // Other kinds that share this base class get no glyph set here.
  const bool ownGlyphs = Kind() == kEntityText || Kind() == kEntityAttrib || Kind() == kEntityAttdef;
  if (!text_.empty() && ownGlyphs && (fontEntry_ == nullptr || !fontEntry_->ListsBuilt())) {
    // The old entry goes back first; GetFontBase then registers this entity again, so at most one
    // entry is held at a time.
    ReleaseFontEntry();
    if (TFontManager* fonts = GetFontManager()) {
      std::int32_t first = 0, last = 0;
      GetCharRange(first, last);
      try {
        fontEntry_ = fonts->GetFontBase(*rci.GL, fontName_, fontStyle_, GlyphDepth(), first, last, this);
      } catch (const EFontError& e) {
        // The pointer is still null after a failure, so BuildList draws nothing and the next
        // render tries again.
        ReportFontError(fontName_, e.what());
      }
    }
  }
  TCAD_Entity::DoRender(rci, renderSelf, renderChildren, option);
}

void TText_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  if (fontEntry_ == nullptr || !fontEntry_->ListsBuilt()) return;
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  double m[16];
  MatrixToGLDouble(*GetMatrix(), m);
  gl.MultMatrixd(m);
  if (!text_.empty()) {
    gl.PushMatrix();
    // A factor of 0 means none was given; scaling by it would flatten the text to nothing.
    if (widthFactor_ != 0.0) gl.Scalef(static_cast<float>(widthFactor_), 1, 1);
    if (Rotation() != 0.0) gl.Rotatef(static_cast<float>(Rotation()), 0, 0, 1);
    if (horzAlign_ != kTextAlignLeft || vertAlign_ != kTextAlignBaseline || height_ != 0.0) {
      double w = 0, d = 0, a = 0;
      // OpenGL applies the transform issued last to the vertices first. The alignment shifts below
      // therefore act on unscaled glyphs and can use the em units that MeasureText returns.
      MeasureText(nullptr, w, d, a);
      // A string without any glyph above the baseline cannot be scaled to a height.
      if (height_ != 0.0 && a != 0.0) {
        // Height 3.5 with an ascent of 0.7 gives a factor of 5, so the tallest glyph reaches 3.5
        // drawing units.
        const float s = static_cast<float>(height_ / a);
        gl.Scalef(s, s, 1);
      }
      if (horzAlign_ == kTextAlignCenter) gl.Translatef(static_cast<float>(-w * 0.5), 0, 0);
      if (horzAlign_ == kTextAlignRight) gl.Translatef(static_cast<float>(-w), 0, 0);
      if (vertAlign_ == kTextAlignTop) gl.Translatef(0, static_cast<float>(-a), 0);
      // Centres the band between ascent and descent on the baseline. With a = 0.8 and d = -0.2 the
      // shift is 0.1 - 0.4 = -0.3, which puts the band from -0.5 to 0.5.
      if (vertAlign_ == kTextAlignVertMiddle) gl.Translatef(0, static_cast<float>(std::fabs(d) * 0.5 - a * 0.5), 0);
      if (vertAlign_ == kTextAlignBottom) gl.Translatef(0, static_cast<float>(std::fabs(d)), 0);
    }
    std::vector<std::uint16_t> offsets;
    // Offsets count from FirstList; CallLists adds the base set by ListBase to each of them.
    for (char16_t c : platform::Utf8ToUtf16(text_)) offsets.push_back(fontEntry_->ListOffset(c));
    // Polygon state that a glyph list changes ends at PopAttrib and does not reach later entities.
    gl.PushAttrib(kGlPolygonBit);
    gl.ListBase(fontEntry_->FirstList());
    gl.CallLists(offsets);
    gl.PopAttrib();
    gl.PopMatrix();
  }
  gl.PopMatrix();
}

void TText_::DestroyHandle() {
  ReleaseFontEntry();
  TPoint_::DestroyHandle();
}

// ---- extents, picking, snapping -----------------------------------------------------------------

void TText_::CalcExtents() {
  BeginRead();
  MaxPoint3D(extentsMax_, Position());
  MinPoint3D(extentsMin_, Position());
  EndRead();
  // Left dirty on purpose: a TEXT reports no extents.
}

std::vector<TScreenPoint> TText_::ProjectCorners(const TScreenProjection& projection) {
  // Without an object matrix the corners are projected as world points.
  const TCADMatrix* object = Kind() == kEntityText ? GetMatrix() : nullptr;
  std::vector<TScreenPoint> screen;
  screen.reserve(corners_.size());
  for (const TPoint3D& c : corners_) screen.push_back(projection.Project(c, object));
  return screen;
}

bool TText_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  if (corners_.size() < 4) return false;
  TPointList polygon;
  for (const TScreenPoint& s : ProjectCorners(projection))
    polygon.push_back({static_cast<double>(s.X), static_cast<double>(s.Y), 0.0});
  return PointInPolygon({static_cast<double>(point.X), static_cast<double>(point.Y), 0.0}, polygon);
}

bool TText_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  if (corners_.size() < 4) return false;
  BeginRead();
  const std::vector<TScreenPoint> s = ProjectCorners(projection);
  EndRead();
  for (std::size_t i = 0; i < 4; ++i)
    if (SegmentCrossesRect(s[i], s[(i + 1) % 4], c1, c2)) return true;
  return false;
}

bool TText_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  std::int32_t left = c1.X, right = c2.X, top = c1.Y, bottom = c2.Y;
  // The window may be dragged in either direction, so its sides are sorted before the comparison.
  if (left > right) SwapInt(left, right);
  if (top > bottom) SwapInt(top, bottom);
  TPoint3D max = kEmptyExtentsMax, min = kEmptyExtentsMin;
  // Without known extents the text counts as outside, which is the answer for a plain TEXT.
  if (!GetExtents(max, min)) return false;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick max or min per axis, so i = 5 (binary 101) is max X, min Y, max
    // Z. All eight corners are tested because a turned view can bring any of them outermost on
    // screen.
    const TPoint3D corner{(i & 1) ? max.X : min.X, (i & 2) ? max.Y : min.Y, (i & 4) ? max.Z : min.Z};
    const TScreenPoint s = projection.Project(corner, nullptr);
    // The comparison is strict: a corner exactly on the window border counts as outside.
    if (!(left < s.X && s.X < right && top < s.Y && s.Y < bottom)) return false;
  }
  return true;
}

void TText_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  const TScreenPoint a{cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf};
  const TScreenPoint b{cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf};
  if (!CrossesWindow(projection, a, b)) return;
  // The entity is listed as under the cursor even when insertion snapping is off.
  best.Entities.push_back(this);
  if ((DocumentSnapMode(*this) & kSnapInsertion) == 0) return;
  const TCADMatrix world = SnapWorldMatrix(*this);
  // The matrix already carries the position: points go in relative to it.
  std::vector<TPoint3D> points{Position()};
  // For an MTEXT this field holds the direction of the X axis, not a place to snap to.
  if (Kind() != kEntityMText) points.push_back(alignPoint_);
  for (const TPoint3D& p : points) {
    // The position itself becomes (0, 0, 0). With position (10, 5, 0), an alignment point (12, 5,
    // 0) becomes (2, 0, 0).
    const TPoint3D local = SubPoint3D(p, Position());
    const TScreenPoint screen = projection.Project(local, GetMatrix());
    if (OfferSnapPoint(screen, cursor, TransformPoint(local, world), kSnapInsertion, best)) best.Best = this;
  }
}

// ---- moving and copying -------------------------------------------------------------------------

void TText_::Translate(const TPoint3D& offset) {
  // Both points move by the same offset, which keeps the distance between them.
  SetPosition(AddPoint3D(Position(), offset));
  SetAlignPoint(AddPoint3D(alignPoint_, offset));
}

void TText_::AssignEntity(const TPersistent* source) {
  TPoint_::AssignEntity(source);
  const auto* other = dynamic_cast<const TText_*>(source);
  if (other == nullptr) return;
  // The font entry stays out of the copy because it is registered for one client; the copy binds
  // its own in DoRender.
  height_ = other->height_;
  text_ = other->text_;
  styleName_ = other->styleName_;
  alignPoint_ = other->alignPoint_;
  horzAlign_ = other->horzAlign_;
  textFlags_ = other->textFlags_;
  vertAlign_ = other->vertAlign_;
  widthFactor_ = other->widthFactor_;
  obliqueAngle_ = other->obliqueAngle_;
}

}  // namespace cad
