/*
 * Draws a leader: a straight or splined path through its vertices, an optional hook line toward an
 * annotation, and an arrowhead at the first vertex. GetFitPoint moves the ends of the path to make
 * room for arrow and hook, with sizes taken from the dimension styles. For a spline, BuildList
 * runs BuildKnots, FitSpline and EvaluateCurve in that order and keeps the curve until
 * NotifyChange marks it dirty. Extents, window tests and snapping use the vertices alone, not the
 * fitted curve.
 */
#include "cad/core/CADLeader.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "cad/core/CADBlocks.h"
#include "cad/core/CADDimStyles.h"
#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADLayer.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADOutlineTests.h"
#include "cad/geom/CADCurveFit.h"
#include "cad/geom/CADNurbs.h"
#include "numeric/DoubleMatrix.h"

namespace cad {

namespace {

constexpr double kCurveTolerance = 0.001;
constexpr double kSameDirection = 1e-10;

// The arrow blocks whose tip sits at the first vertex, so that the line starts
// one arrow size further on.
constexpr std::array<std::string_view, 13> kArrowBlocksWithBody = {
    "_ClosedBlank", "_Open",     "_Closed",      "_Origin",      "_Origin2",   "_Open90",    "_Open30",
    "_Dot",         "_DotBlank", "_DatumBlank", "_DatumFilled", "_BoxBlank", "_BoxFilled"};

bool HasArrowBody(const std::string& blockName) {
  for (std::string_view name : kArrowBlocksWithBody)
    if (blockName == name) return true;
  return false;
}

// V / |V|; a null vector stays null.
TPoint3D Direction(const TPoint3D& v) {
  const double length = VectorLength(v);
  return length > 0.0 ? ScaleVector(v, 1.0 / length) : TPoint3D{};
}

TPoint3D Along(const TPoint3D& p, const TPoint3D& direction, double distance) {
  return AddPoint3D(p, ScaleVector(direction, distance));
}

void Vertex(GlApi& gl, const TPoint3D& p) { gl.Vertex3d(p.X, p.Y, p.Z); }

}  // namespace

TLeader_::TLeader_(const TEntityBaseValues& values, TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TCAD_Entity([&] {
        // The base class gets a copy with thickness 0, so a thickness in the given values has no
        // effect on a leader.
        TEntityBaseValues v = values;
        v.Thickness = 0.0;
        return v;
      }(), owner, kind, std::move(handle)) {}

void TLeader_::SetValues(const TLeaderValues& values) {
  values_ = values;
  // Marks the fitted curve dirty before DoChange, so a listener that draws at once gets the new
  // path.
  NotifyChange(this);
  DoChange();
}

TCAD_DimStyle* TLeader_::OwnStyle() const {
  TCAD_DocumentContext* doc = Document();
  return doc != nullptr ? doc->DimStyles().FindByHandle(values_.DimStyleHandle) : nullptr;
}

TCAD_DimStyle* TLeader_::CurrentStyle() const {
  TCAD_DocumentContext* doc = Document();
  return doc != nullptr ? doc->CurrentDimStyle() : nullptr;
}

double TLeader_::ArrowSize() const {
  // An own size of 0 or less counts as not set: own 0 and current 2.5 give 2.5. Without any style
  // the default of the dimension variables applies.
  if (const TCAD_DimStyle* own = OwnStyle(); own != nullptr && own->Vars().DIMASZ > 0) return own->Vars().DIMASZ;
  const TCAD_DimStyle* current = CurrentStyle();
  return current != nullptr ? current->Vars().DIMASZ : TDimVariables{}.DIMASZ;
}

double TLeader_::Gap() const {
  const TCAD_DimStyle* style = OwnStyle();
  if (style == nullptr) style = CurrentStyle();
  // Unlike the arrow size, an own gap of 0 is kept. The sign is dropped, so -0.5 counts as 0.5.
  return std::fabs(style != nullptr ? style->Vars().DIMGAP : TDimVariables{}.DIMGAP);
}

bool TLeader_::LastSegmentNearHorizontal() const {
  const TPointList& v = values_.Vertices;
  // Needs at least two vertices, as v[n - 1] is read; GetFitPoint and BuildList check this before
  // they call.
  const std::size_t n = v.size() - 1;
  TPoint3D d = SubPoint3D(ExtrusionTransformPoint(Extrusion(), v[n]), ExtrusionTransformPoint(Extrusion(), v[n - 1]));
  d.Z = 0.0;  // the direction in the leader's plane
  double a = std::fabs(VectorAngleXY(d));
  // Folds opposite directions together, in degrees: 190 becomes 10 and 350 becomes 170, and both
  // count as near horizontal, while 100 does not.
  if (a > 180.0) a -= 180.0;
  return a <= 15.0 || a >= 165.0;
}

TPoint3D TLeader_::HookDirection() const {
  return values_.HookFlag != 0 ? NegateVector(values_.HorizontalDirection) : values_.HorizontalDirection;
}

// The points the path runs through: inner vertices as they are, the two ends possibly moved by one
// arrow size. An index outside the vertices gives the origin.
TPoint3D TLeader_::GetFitPoint(std::int32_t i) const {
  const TPointList& v = values_.Vertices;
  const auto n = static_cast<std::int32_t>(v.size()) - 1;
  if (i < 0 || i > n) return {};
  const auto at = [&v](std::int32_t k) { return v[static_cast<std::size_t>(k)]; };
  if (i > 0 && i < n) return at(i);
  if (i == 0) {
    if (n < 1) return at(0);
    const double arrow = ArrowSize();
    // A first segment shorter than two arrows is not shortened, since too little line would be
    // left: with arrow 2 and length 3 the path starts at the vertex.
    if (values_.ArrowHead != 1 || Distance3D(at(1), at(0)) < 2 * arrow) return at(0);
    const TCAD_DimStyle* style = OwnStyle();
    if (style == nullptr) style = CurrentStyle();
    const std::string blockName = style != nullptr ? style->Vars().DIMLDRBLK : std::string(kNoAnnotation);
    bool shorten = false;
    if (blockName != kNoAnnotation) {
      TCAD_DocumentContext* doc = Document();
      const TCAD_Block* block = doc != nullptr ? doc->Blocks().FindBlockIgnoreCase(blockName) : nullptr;
      // The lookup ignores case but HasArrowBody does not, so the block's own name is compared and
      // not the spelling in the style.
      shorten = block != nullptr && HasArrowBody(block->Name());
    } else {
      // Without an arrow block only a spline starts behind the arrowhead; a straight path starts
      // at the tip and runs under the triangle.
      shorten = values_.PathType == kLeaderSplinePath;
    }
    // With vertices (0,0,0) and (10,0,0) and arrow 2, the shortened path starts at (2,0,0).
    return shorten ? Along(at(0), Direction(SubPoint3D(at(1), at(0))), arrow) : at(0);
  }
  // i == n
  if (n < 1 || !HasAnnotation() || LastSegmentNearHorizontal()) return at(n);
  // Steps back against the hook, so the slanted line meets the hook one arrow size before the last
  // vertex. With the end at (20,5,0), horizontal direction (1,0,0) and arrow 2, hook flag 0 gives
  // (18,5,0) and any other flag (22,5,0).
  const double arrow = ArrowSize();
  return Along(at(n), values_.HorizontalDirection, values_.HookFlag != 0 ? arrow : -arrow);
}

void TLeader_::BuildKnots() {
  const TPointList& v = values_.Vertices;
  const auto n = static_cast<std::int32_t>(v.size()) - 1;
  // A cubic curve with n + 3 control points needs n + 7 knots. The first four stay 0, so the curve
  // starts on its first point.
  knots_.assign(static_cast<std::size_t>(std::max(n, 0) + 7), 0.0);
  if (n < 1) return;
  const auto at = [](std::int32_t k) { return static_cast<std::size_t>(k); };
  // Knots grow by the distance between neighbouring points. Vertices (0,0,0), (3,0,0), (3,4,0)
  // with an unmoved start give 0, 0, 0, 0, 3, 7, 7, 7, 7.
  for (std::int32_t i = 4; i <= n + 2; ++i)
    knots_[at(i)] = knots_[at(i - 1)] + Distance3D(GetFitPoint(i - 3), GetFitPoint(i - 4));
  // The last stretch is measured to the vertex itself, because FitSpline also ends there and not
  // at GetFitPoint(n).
  knots_[at(n + 3)] = knots_[at(n + 2)] + Distance3D(v[at(n)], v[at(n - 1)]);
  for (std::int32_t i = n + 4; i <= n + 6; ++i) knots_[at(i)] = knots_[at(n + 3)];
}

void TLeader_::FitSpline() {
  const TPointList& v = values_.Vertices;
  const auto n = static_cast<std::int32_t>(v.size()) - 1;
  // One control point for each of the n + 1 fit points and two more for the end tangents.
  // BuildKnots must have run before, and there must be at least two vertices.
  controlPoints_.assign(static_cast<std::size_t>(n + 3), TPoint4D{0, 0, 0, 1});
  TPointList fit;
  for (std::int32_t i = 0; i < n; ++i) fit.push_back(GetFitPoint(i));
  fit.push_back(v.back());
  const TPoint3D startTangent = Direction(SubPoint3D(v[1], fit.front()));
  TPoint3D endTangent;
  // The end tangent points back into the curve. With an annotation it is the opposite of
  // HookDirection, so the curve runs into the hook without a kink.
  if (!HasAnnotation())
    endTangent = Direction(SubPoint3D(v[v.size() - 2], v.back()));
  else
    endTangent = values_.HookFlag != 0 ? values_.HorizontalDirection : NegateVector(values_.HorizontalDirection);
  controlPoints_.front() = Point4D(fit.front(), 1.0);
  controlPoints_.back() = Point4D(v.back(), 1.0);
  // EvaluateCurve returns at once on a clean flag, so new control points have to set it.
  fitDirty_ = true;
  FitPointsToBezier(controlPoints_, fit, knots_, startTangent, endTangent);
}

void TLeader_::EvaluateCurve() {
  if (!fitDirty_) return;
  curvePoints_.clear();
  const TPointList& v = values_.Vertices;
  if (v.size() >= 2 && controlPoints_.size() > 2) {
    TPointList fit;
    for (std::int32_t i = 0; i + 1 < static_cast<std::int32_t>(v.size()); ++i) fit.push_back(GetFitPoint(i));
    fit.push_back(v.back());
    TPoint3DList points;
    // Degree 3, matching the knot count from BuildKnots.
    NurbsCurvePoints(fit, controlPoints_, knots_, 3, kCurveTolerance, points);
    curvePoints_.assign(points.Items(), points.Items() + points.Count());
  }
  fitDirty_ = false;
}

void TLeader_::NotifyChange(TPersistent* sender) {
  BeginWrite();
  TCAD_Entity::NotifyChange(sender);
  // Nothing is fitted here; the next BuildList of a spline does it, so several changes in a row
  // cost one fit.
  fitDirty_ = true;
  EndWrite();
}

void TLeader_::BuildList(TRenderContextInfo& rci, std::uint8_t option) {
  const TPointList& v = values_.Vertices;
  // The fit, the arrowhead and both paths need a first segment.
  if (v.size() < 2) return;
  BeginRead();
  const double arrow = ArrowSize();
  const double gap = Gap();
  const bool spline = values_.PathType == kLeaderSplinePath;
  if (spline && fitDirty_) {
    try {
      BuildKnots();
      FitSpline();
      EvaluateCurve();
    } catch (const statics::EMathError&) {
      // Repeated vertices have no fit: nothing this frame rather than a failed drawing.
      curvePoints_.clear();
      // Stays dirty so that the next drawing tries again. The read begun above has to end on this
      // way out too.
      fitDirty_ = true;
      EndRead();
      return;
    }
  }
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  double m[16];
  MatrixToGLDouble(*GetMatrix(), m);
  gl.MultMatrixd(m);
  const std::size_t n = v.size() - 1;
  const TPoint3D hook = HookDirection();
  TCAD_DimStyle* own = OwnStyle();
  if (spline) {
    gl.Begin(GlPrimitive::LineStrip);
    for (const TPoint3D& p : curvePoints_) Vertex(gl, p);
    // The curve ends at the last vertex itself, so the hook is only annotation width plus gap,
    // without the arrow size that the straight path may add.
    if (HasAnnotation()) Vertex(gl, Along(v[n], hook, values_.AnnotationWidth + gap));
    gl.End();
    if (Distance3D(v[1], v[0]) > 2 * arrow && values_.ArrowHead == 1)
      DrawArrowhead(rci, own, option);
  } else {
    gl.Begin(GlPrimitive::LineStrip);
    Vertex(gl, GetFitPoint(0));
    for (std::size_t i = 1; i < n; ++i) Vertex(gl, v[i]);
    if (HasAnnotation()) {
      const TPoint3D last = GetFitPoint(static_cast<std::int32_t>(n));
      Vertex(gl, last);
      // The added arrow size makes up for the step back in GetFitPoint. With width 10, gap 1 and
      // arrow 2, a hook from x = 18 is 13 long and ends at 31, just as one from the unmoved vertex
      // at 20 with length 11.
      const double hookLength = values_.AnnotationWidth + gap + (LastSegmentNearHorizontal() ? 0.0 : arrow);
      Vertex(gl, Along(last, hook, hookLength));
    } else {
      Vertex(gl, v[n]);
    }
    gl.End();
    if (Distance3D(GetFitPoint(1), v[0]) > 2 * arrow && values_.ArrowHead == 1) {
      TCAD_DimStyle* style = own;
      if (style == nullptr && Document() != nullptr) style = Document()->DimStyles().GetItem(0);
      DrawArrowhead(rci, style, option);
    }
  }
  gl.PopMatrix();
  EndRead();
}

// Has to be the last thing drawn between BuildList's PushMatrix and PopMatrix, because the block
// branch swaps the leader's matrix for its own.
void TLeader_::DrawArrowhead(TRenderContextInfo& rci, TCAD_DimStyle* style, std::uint8_t option) {
  GlApi& gl = *rci.GL;
  const TPointList& v = values_.Vertices;
  const double arrow = ArrowSize();
  TCAD_DocumentContext* doc = Document();
  if (style != nullptr && style->Vars().DIMLDRBLK != kNoAnnotation) {
    TCAD_Block* block = doc != nullptr ? doc->Blocks().FindBlockIgnoreCase(style->Vars().DIMLDRBLK) : nullptr;
    // A style that names a block the document lacks gets no arrowhead at all, not the plain
    // triangle.
    if (block == nullptr) return;
    // The block replaces the leader's own placement.
    gl.PopMatrix();
    // Leaves one matrix pushed again for the PopMatrix in BuildList.
    gl.PushMatrix();
    const TPoint3D n = Extrusion();
    TCADMatrix axes;
    if (!SamePoint3D(n, ZAxis3D, kSameDirection)) {
      // Builds right-handed axes around the normal. For normal (1,0,0) the side is (0,1,0), the
      // second axis (0,0,1) and the third the normal itself.
      const TPoint3D side = CrossProduct(ZAxis3D, n);
      if (VectorLength(side) > kSameDirection) {
        const TPoint3D ax = NormalizeVector(side);
        axes = AxesMatrix(ax, NormalizeVector(CrossProduct(n, ax)), NormalizeVector(n));
      } else {
        // Along -Z there is no side to take: the object axes of that direction.
        axes = ExtrusionMatrix(n);
      }
    }
    // Points from the path toward the tip, so the block's X axis looks away from the line: with
    // the tip at (0,0,0) and the next point at (10,0,0), theta is 180 degrees.
    TPoint3D d = SubPoint3D(ExtrusionTransformPoint(n, v[0]), ExtrusionTransformPoint(n, GetFitPoint(1)));
    d.Z = 0.0;
    const double theta = VectorAngleXY(d) * std::numbers::pi / 180.0;
    TCADMatrix turn;  // the X axis to the angle theta, for row vectors
    turn.M[0][0] = std::cos(theta);
    turn.M[0][1] = std::sin(theta);
    turn.M[1][0] = -std::sin(theta);
    turn.M[1][1] = std::cos(theta);
    TCADMatrix a, b, placement;
    // With row vectors the leftmost factor acts first: turn in the plane, tilt to the normal,
    // scale to the arrow size, and last move to the tip. Scaling after the move would shift the
    // tip as well.
    MatrixMultiply(turn, axes, a);
    MatrixMultiply(a, ScaleMatrix({arrow, arrow, arrow}), b);
    MatrixMultiply(b, TranslationMatrix(v[0]), placement);
    double m[16];
    MatrixToGLDouble(placement, m);
    gl.MultMatrixd(m);
    TCAD_EntityList& list = block->Entities();
    // Colour and display mode are set on the block's shared entity list, so the write is held
    // until this drawing is done.
    list.BeginWrite();
    std::int32_t color = Color();
    // By-layer colour means the layer of the leader here, so it is looked up before the block is
    // drawn; an unknown layer leaves the value as it is.
    if (color == kColorByLayer && doc != nullptr) {
      const TCAD_Layer* layer = doc->Layers().GetLayer(doc->Layers().IndexOfId(LayerId()));
      color = layer != nullptr ? layer->Color() : kColorByLayer;
    }
    list.SetBlockColor(color);
    if (Owner() != nullptr) list.SetDisplayMode(Owner()->DisplayMode());
    // An option from the caller wins; with 0 the highlight state of the leader chooses.
    block->Render(rci, option != 0 ? option : static_cast<std::uint8_t>(IsHighlighted() ? 1 : 0));
    list.EndWrite();
    return;
  }
  const TPoint3D d = Direction(SubPoint3D(v[0], v[1]));
  // Half the width of the triangle, which is thus a third as wide as long. With arrow 3, tip
  // (0,0,0), next vertex (10,0,0) and extrusion Z, the base corners are (3,-0.5,0) and (3,0.5,0).
  const TPoint3D w = ScaleVector(Direction(CrossProduct(d, Extrusion())), arrow / 6.0);
  // The spline's first curve point lies here too.
  const TPoint3D base = Along(v[0], d, -arrow);
  rci.GLStates->PushAttrib(kGlEnableBit | kGlPolygonBit);
  // The winding depends on the extrusion and the view, so culling is off to keep the triangle
  // visible from both sides.
  rci.GLStates->Disable(GlCap::CullFace);
  gl.Begin(GlPrimitive::Polygon);
  Vertex(gl, v[0]);
  Vertex(gl, SubPoint3D(base, w));
  Vertex(gl, AddPoint3D(base, w));
  gl.End();
  rci.GLStates->PopAttrib();
}

void TLeader_::CalcExtents() {
  // Without vertices the extents stay marked dirty.
  if (values_.Vertices.empty()) return;
  const TCADMatrix& m = *GetMatrix();
  for (const TPoint3D& p : values_.Vertices) {
    const TPoint3D w = TransformPoint(p, m);
    MaxPoint3D(extentsMax_, w);
    MinPoint3D(extentsMin_, w);
  }
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TLeader_::AssignEntity(const TPersistent* source) {
  TCAD_Entity::AssignEntity(source);
  if (const auto* other = dynamic_cast<const TLeader_*>(source)) {
    values_ = other->values_;
    // The base class has notified or not before the new vertices arrived, so the curve is marked
    // dirty once more here.
    NotifyChange(this);
  }
}

bool TLeader_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  return ScreenPointsInBox(ProjectOutline(projection, GetMatrix(), values_.Vertices, 0.0), c1, c2);
}

bool TLeader_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  if (values_.Vertices.size() < 2) return false;
  // Tests the straight path between the vertices, also for a leader drawn as a spline.
  return ScreenPathCrosses(ProjectOutline(projection, GetMatrix(), values_.Vertices, 0.0), c1, c2);
}

void TLeader_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  if (values_.Vertices.size() < 2) return;
  if (!CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                     {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf}))
    return;
  // Reported under the cursor even when end point snapping is off and no point is offered.
  best.Entities.push_back(this);
  if ((DocumentSnapMode(*this) & kOsnapEndPoint) == 0) return;
  const TCADMatrix w = SnapWorldMatrix(*this);
  const TCADMatrix* m = GetMatrix();
  for (const TPoint3D& p : values_.Vertices)
    if (OfferSnapPoint(projection.Project(p, m), cursor, TransformPoint(p, w), kOsnapEndPoint, best)) best.Best = this;
}

void TLeader_::Translate(const TPoint3D& offset) {
  // The offset is added as it is, without turning it by the extrusion; the notification then has a
  // spline fitted again.
  for (TPoint3D& p : values_.Vertices) p = AddPoint3D(p, offset);
  NotifyChange(this);
}

}  // namespace cad
