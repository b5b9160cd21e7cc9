/*
 * Keeps a position and a rotation, folds the position into the entity matrix, and draws and
 * selects a marker around the origin. Position changes are stored first and announced afterwards.
 * Drawing takes mode and size from DisplaySettings, turns the size into drawing units through
 * MarkerSize, and lets GL scale, turn and place unit-sized figures. Selection works on the
 * projected position or on a few outline points, and snapping starts from the same position test.
 */
#include "cad/core/CADPoint.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADEntityValue.h"
#include "cad/core/CADGlobals.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADViewLink.h"

namespace cad {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kSamePointTolerance = 1e-10;
constexpr double kDiagonal = 0.707;  // the cross's arms, as drawn (not exactly the root of one half)

// Rotation about Z, counter-clockwise by Degrees, for row vectors.
TCADMatrix TurnZ(double degrees) {
  const double a = degrees * kDegToRad;
  TCADMatrix m;
  // With row vectors the sine sits in the first row: 90 degrees takes (1, 0) to (0, 1).
  m.M[0][0] = std::cos(a);
  m.M[0][1] = std::sin(a);
  m.M[1][0] = -std::sin(a);
  m.M[1][1] = std::cos(a);
  return m;
}

void MultSingle(GlApi& gl, const TCADMatrix& m) {
  TSingleMatrix s;
  MatrixToGLSingle(m, s);
  gl.MultMatrixf(&s.M[0][0]);
}

void LineFromOrigin(GlApi& gl, double x, double y) {
  gl.Vertex3d(0, 0, 0);
  gl.Vertex3d(x, y, 0);
}

void MarkerCircle(GlApi& gl) {
  gl.Begin(GlPrimitive::LineStrip);
  // Steps of pi / 32 make 64 segments of a circle one marker unit across. The summed angle need
  // not land exactly on the full turn, so the start point is added by hand to close the strip.
  const double step = kPi / 32.0;
  for (double t = 0.0; t < kTwoPi; t += step) gl.Vertex3d(0.5 * std::cos(t), 0.5 * std::sin(t), 0);
  gl.Vertex3d(0.5, 0, 0);
  gl.End();
}

void MarkerSquare(GlApi& gl) {
  gl.Begin(GlPrimitive::LineStrip);
  gl.Vertex3d(0.5, 0.5, 0);
  gl.Vertex3d(0.5, -0.5, 0);
  gl.Vertex3d(-0.5, -0.5, 0);
  gl.Vertex3d(-0.5, 0.5, 0);
  gl.Vertex3d(0.5, 0.5, 0);
  gl.End();
}

}  // namespace

TPoint_::TPoint_(const TEntityBaseValues& values, double rotation, const TPoint3D& position,
                 TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TCAD_Entity(values, owner, kind, std::move(handle)), position_(position), rotation_(rotation) {}

void TPoint_::SetPosition(const TPoint3D& position) {
  // A move within the tolerance returns before the write bracket, so it raises no notification.
  // Otherwise the new position is in place before listeners are told.
  if (SamePoint3D(position, position_, kSamePointTolerance)) return;
  BeginWrite();
  position_ = position;
  EndWrite();
  NotifyChange(this);
  DoChange();
}

void TPoint_::SetRotation(double rotation) {
  if (SetEntityValue(*this, rotation_, rotation)) DoChange();
}

void TPoint_::DisplaySettings(std::int32_t& mode, double& size) const {
  // Both outputs get a value on every path; without a document they stay at mode 0 and size 0.
  mode = 0;
  size = 0.0;
  if (Owner() != nullptr && Owner()->ListKind() == kListLineTypeGeometry) {
    size = 1.0;
    return;
  }
  if (TCAD_DocumentContext* doc = Document()) {
    mode = doc->Globals().GetPointDisplayMode();
    size = doc->Globals().GetPointDisplaySize();
  }
}

double TPoint_::MarkerSize(const TRenderContextInfo& rci, double displaySize) const {
  // A positive size is already in drawing units. Zero and negative sizes are shares of the view
  // and need its span.
  if (displaySize > 0.0) return displaySize;
  // The smaller span of the view in drawing units, from the projection of a
  // 100-unit diagonal.
  double span = 0.0;
  TCAD_DocumentContext* doc = Document();
  ICADView* view = doc != nullptr ? doc->View() : nullptr;
  if (view != nullptr) {
    const TScreenPoint a = view->WorldToScreen(Origin3D, nullptr);
    const TScreenPoint b = view->WorldToScreen({100, 100, 0}, nullptr);
    const double dx = std::abs(b.X - a.X);
    const double dy = std::abs(b.Y - a.Y);
    // A view that shows the diagonal edge-on in X or Y would divide by zero; the span then stays 0
    // and the marker shrinks to nothing.
    if (dx > 0 && dy > 0) {
      // In an 800 x 600 viewport where 100 units cover 200 pixels both ways, across is 400 and
      // down is 300, and the smaller, 300, is taken.
      const double across = rci.ViewportWidth * 100.0 / dx;
      const double down = rci.ViewportHeight * 100.0 / dy;
      span = rci.ViewportHeight / dy >= rci.ViewportWidth / dx ? across : down;
    }
  }
  // Zero means 5 percent and a negative size its own percentage: for a span of 300, size 0 gives
  // 15 and size -10 gives 30.
  return displaySize == 0.0 ? 0.05 * span : std::fabs(displaySize) / 100.0 * span;
}

void TPoint_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  std::int32_t mode = 0;
  double size = 0.0;
  DisplaySettings(mode, size);
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  double m[16];
  MatrixToGLDouble(*GetMatrix(), m);
  gl.MultMatrixd(m);
  const double marker = MarkerSize(rci, size);
  // GL applies the last matrix first, so a vertex is scaled, then turned, then placed by the
  // entity matrix. Turning before placing keeps the rotation about the point itself.
  MultSingle(gl, TurnZ(rotation_));
  MultSingle(gl, ScaleMatrix({marker, marker, 1.0}));
  if (mode >= 0) {
    // The remainder picks the inner figure and the quotient the outer one. Mode 34 is 2 and 1, a
    // plus in a circle; mode 98 is 2 and 3, a plus in both square and circle. Mode 1 draws
    // nothing.
    switch (mode % kPointInnerFigures) {
      case 0:
        gl.PointSize(1.0f);
        gl.Begin(GlPrimitive::Points);
        gl.Vertex3d(0, 0, 0);
        gl.End();
        break;
      case 2:
        gl.Begin(GlPrimitive::Lines);
        LineFromOrigin(gl, 1, 0);
        LineFromOrigin(gl, -1, 0);
        LineFromOrigin(gl, 0, 1);
        LineFromOrigin(gl, 0, -1);
        gl.End();
        break;
      case 3:
        gl.Begin(GlPrimitive::Lines);
        LineFromOrigin(gl, kDiagonal, kDiagonal);
        LineFromOrigin(gl, -kDiagonal, kDiagonal);
        LineFromOrigin(gl, -kDiagonal, -kDiagonal);
        LineFromOrigin(gl, kDiagonal, -kDiagonal);
        gl.End();
        break;
      case 4:
        gl.Begin(GlPrimitive::Lines);
        LineFromOrigin(gl, 0, 0.5);
        gl.End();
        break;
      default:
        break;
    }
    switch (mode / kPointInnerFigures) {
      case 1:
        MarkerCircle(gl);
        break;
      case 2:
        MarkerSquare(gl);
        break;
      case 3:
        MarkerSquare(gl);
        MarkerCircle(gl);
        break;
      default:
        break;
    }
  }
  gl.PopMatrix();
}

void TPoint_::CalcExtents() {
  const TPoint3D w = TransformPoint(Origin3D, *GetMatrix());
  MaxPoint3D(extentsMax_, w);
  MinPoint3D(extentsMin_, w);
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TPoint_::BuildMatrix() {
  TCAD_Entity::BuildMatrix();
  // The translation stands on the left and so acts before the base matrix, which means the
  // position is read in object coordinates. If the base matrix turns X into Y, position (5, 0, 0)
  // ends up at (0, 5, 0).
  TCADMatrix placed;
  MatrixMultiply(TranslationMatrix(position_), BuiltMatrix(), placed);
  SetObjectMatrix(placed);
}

void TPoint_::AssignEntity(const TPersistent* source) {
  TCAD_Entity::AssignEntity(source);
  if (const auto* other = dynamic_cast<const TPoint_*>(source)) {
    // The fields are set directly rather than through the setters, so one notification covers
    // both.
    position_ = other->position_;
    rotation_ = other->rotation_;
    NotifyChange(this);
  }
}

void TPoint_::Translate(const TPoint3D& offset) {
  SetPosition(AddPoint3D(position_, offset));
  NotifyChange(this);
}

bool TPoint_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  return PointInRectOf(projection.Project(Origin3D, GetMatrix()), c1, c2);
}

bool TPoint_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  std::int32_t mode = 0;
  double size = 0.0;
  DisplaySettings(mode, size);
  if (mode < 0) return false;
  const std::int32_t inner = mode % kPointInnerFigures;
  // Mode 1 has no visible figure and cannot be enclosed, but mode 33 still has its circle and goes
  // on. Inner figures above 4 are refused with or without an outer one.
  if (inner > 4 || (inner == 1 && mode < 32)) return false;
  TPoint3D outline[4];  // all at the origin unless chosen below
  auto square = [&](double half) {
    outline[0] = {half, half, 0};
    outline[1] = {half, -half, 0};
    outline[2] = {-half, -half, 0};
    outline[3] = {-half, half, 0};
  };
  // A plus or cross reaches beyond the outer figure, so it decides the outline: for size 10 the
  // half side is 7.07 against 5 for a circle or square.
  if (inner == 2 || inner == 3) {
    square(kDiagonal * size);
  } else if (mode >= 128) {
    // the origin
  } else if (mode >= 32) {
    square(0.5 * size);
  } else if (inner == 0) {
    if (size != 0.0) outline[1] = outline[3] = {0, 0.01 / size, 0};
  } else if (inner == 4) {
    // The tick runs from the origin to half the size, (0, 5) for size 10; points 0 and 2 stay at
    // the origin.
    outline[1] = outline[3] = {0, size / 2.0, 0};
  }
  TScreenPoint lo;
  TScreenPoint hi;
  MinMaxIntPoint(c1, c2, lo, hi);
  const TRect2D rect{{static_cast<double>(lo.X), static_cast<double>(lo.Y)},
                     {static_cast<double>(hi.X), static_cast<double>(hi.Y)}};
  // The outline is turned before the entity matrix is applied, in the same order as BuildList, so
  // the test follows the drawn marker.
  const TCADMatrix turn = TurnZ(rotation_);
  for (const TPoint3D& p : outline) {
    const TScreenPoint s = projection.Project(TransformPoint(p, turn), GetMatrix());
    if (!PointInRect2D({static_cast<double>(s.X), static_cast<double>(s.Y)}, rect)) return false;
  }
  return true;
}

void TPoint_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  if (!CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                     {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf}))
    return;
  // The entity is listed as soon as the pick box holds it, even when node snap is off; the snap
  // mode governs just the point offered below.
  best.Entities.push_back(this);
  if ((DocumentSnapMode(*this) & kOsnapNode) == 0) return;
  // The offer needs two forms of the same place: a pixel to measure against the cursor and a world
  // point to hand back. Best changes only when the offer is accepted.
  const TPoint3D world = TransformPoint(Origin3D, SnapWorldMatrix(*this));
  if (OfferSnapPoint(projection.Project(Origin3D, GetMatrix()), cursor, world, kOsnapNode, best)) best.Best = this;
}

}  // namespace cad
