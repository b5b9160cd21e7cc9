/*
 * Derives from a hatch's boundary loops what is drawn and picked. NotifyChange turns the loops
 * into polygons and clips the pattern's line families against them into line and point entities;
 * BuildList draws that result, or tessellates the polygons for a solid fill. Boundaries and
 * polygons share one index, by which SelectedLoops names the loops that count for the style. After
 * loops or pattern lines are changed, NotifyChange has to run before drawing or hit testing, as
 * both read the derived data. The window tests and extents ask the boundary entities themselves.
 */
#include "cad/core/CADHatch.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "cad/core/CADCircle.h"
#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADEllipse.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADSpline.h"
#include "cad/geom/CADPointLists.h"
#include "cad/geom/ScreenRegion.h"
#include "platform/Log.h"

namespace cad {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kSameTolerance = 1e-10;

void AppendArc(TPointList& polygon, const TPoint3D& centre, double radius, double start, double end, bool asStored) {
  // A mirrored arc is taken at the negated angles, which swaps its ends: 30 to 90 degrees (held in
  // radians) becomes 270 to 330. Its points are then appended backwards, so the path runs from 330
  // down to 270.
  if (!asStored) {
    const double s = kTwoPi - end;
    end = kTwoPi - start;
    start = s;
  }
  const std::unique_ptr<TPoint3DList> points = ArcPointsAt(centre, radius, start, end);
  const TPoint3D* items = points->Items();
  if (asStored)
    polygon.insert(polygon.end(), items, items + points->Count());
  else
    for (std::int32_t i = points->Count() - 1; i >= 0; --i) polygon.push_back(items[i]);
}

void AppendEllipse(TPointList& polygon, const TEllipse_& e, bool asStored) {
  double start = e.StartAngle();
  double end = e.EndAngle();
  if (!asStored) {
    const double s = kTwoPi - end;
    end = kTwoPi - start;
    start = s;
  }
  while (start > end) start -= kTwoPi;
  // Equal angles mean a full ellipse. Otherwise the loop above has brought the start below the
  // end: 270 to 90 degrees becomes -90 to 90.
  if (start == end) end += kTwoPi;
  TPointList points;
  EllipseArcPointsAt(e.Position(), e.MajorAxis(), points, e.AxisRatio(), start, end);
  if (asStored)
    polygon.insert(polygon.end(), points.begin(), points.end());
  else
    polygon.insert(polygon.end(), points.rbegin(), points.rend());
}

// Sets the document's current colour for the pattern's entities (ByBlock)
// and gives the old one back however generation ends.
class CurrentColorScope {
 public:
  explicit CurrentColorScope(TCAD_DocumentContext* doc) : doc_(doc) {
    if (doc_ != nullptr) {
      saved_ = doc_->CurrentColor;
      doc_->CurrentColor = kColorByBlock;
    }
  }
  ~CurrentColorScope() {
    if (doc_ != nullptr) doc_->CurrentColor = saved_;
  }
  CurrentColorScope(const CurrentColorScope&) = delete;
  CurrentColorScope& operator=(const CurrentColorScope&) = delete;

 private:
  TCAD_DocumentContext* doc_;
  std::int16_t saved_ = 0;
};

// Even-odd inside test over several closed polygons.
bool InsideLoops(const TPoint3D& p, const std::vector<TPointList>& polygons, const std::vector<std::size_t>& loops) {
  bool inside = false;
  for (std::size_t index : loops)
    if (index < polygons.size() && PointInPolygon(p, polygons[index])) inside = !inside;
  return inside;
}

}  // namespace

void BoundaryLoopsToPolygons(const std::vector<std::unique_ptr<TCAD_EntityList>>& loops,
                             std::vector<TPointList>& polygons) {
  // Grows only; entry i belongs to loop i, and an empty loop leaves its entry as it was.
  if (polygons.size() < loops.size()) polygons.resize(loops.size());
  for (std::size_t i = 0; i < loops.size(); ++i) {
    const TCAD_EntityList& loop = *loops[i];
    if (loop.Count() == 0) continue;
    TPointList& polygon = polygons[i];
    polygon.clear();
    for (std::int32_t k = 0; k < loop.Count(); ++k) {
      TCAD_Entity* e = loop.GetEntity(k);
      const bool asStored = (e->Flags() & kArcUnmirrored) != 0;
      switch (e->Kind()) {
        case kEntityLine: {
          const auto* line = static_cast<const TLine_*>(e);
          // Both ends are stored, so a corner shared by two lines appears twice. The zero-length
          // edge this makes has both ends on the same side in AddPatternFamily and is skipped
          // there.
          polygon.push_back(line->StartPoint());
          polygon.push_back(line->EndPoint());
          break;
        }
        case kEntityArc: {
          const auto* arc = static_cast<const TArc_*>(e);
          AppendArc(polygon, arc->Position(), arc->Radius(), arc->StartAngle(), arc->EndAngle(), asStored);
          break;
        }
        case kEntityEllipse:
          AppendEllipse(polygon, *static_cast<const TEllipse_*>(e), asStored);
          break;
        case kEntityLWPolyline: {
          const TPointList& outline = static_cast<const TLWPolyline_*>(e)->Outline();
          polygon.insert(polygon.end(), outline.begin(), outline.end());
          break;
        }
        case kEntitySpline: {
          const TPointList& curve = static_cast<TSpline_*>(e)->GetCurvePoints();
          polygon.insert(polygon.end(), curve.begin(), curve.end());
          break;
        }
        default:
          break;
      }
    }
  }
}

// ---- construction ------------------------------------------------------------------------------------

THatch_::THatch_(const TEntityBaseValues& values, std::string patternName, double rotation, const TPoint3D& position,
                 std::uint8_t solidFillCode, TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TPoint_([&] {
        TEntityBaseValues v = values;
        v.Thickness = 0.0;
        return v;
      }(),
              rotation, position, owner, kind, std::move(handle)),
      PatternName(std::move(patternName)),
      SolidFill(solidFillCode == 1),
      patternEntities_(std::make_unique<TCAD_EntityList>(Document(), kListHatchPattern)) {}

THatch_::~THatch_() {
  for (auto& loop : boundaries_) loop->Clear();
  boundaries_.clear();
  polygons_.clear();
  patternEntities_.reset();
}

TCAD_EntityList& THatch_::AddBoundary(std::int32_t loopFlags) {
  // Loops are held by pointer, so the returned reference stays valid when further boundaries are
  // added. The caller fills the list; its polygon appears only at the next NotifyChange.
  boundaries_.push_back(std::make_unique<TCAD_EntityList>(Document(), kListHatchPattern));
  boundaries_.back()->SetFlags(loopFlags);
  return *boundaries_.back();
}

// ---- derived geometry ----------------------------------------------------------------------------------

void THatch_::BuildBoundaryPolygons() {
  // Also shrinks, so that the polygons match the loops one to one; BoundaryLoopsToPolygons by
  // itself only grows the vector.
  polygons_.resize(boundaries_.size());
  BoundaryLoopsToPolygons(boundaries_, polygons_);
}

// Returns indexes into boundaries and polygons alike. With the outer style, loop 0 external and
// loops 1 and 2 outermost, a fill takes 0, 1 and 2, a pattern outline 0 and 2. A style that is
// neither normal nor outer leaves only external loops for a fill.
std::vector<std::size_t> THatch_::SelectedLoops(bool forFill) const {
  std::vector<std::size_t> loops;
  const std::size_t n = boundaries_.size();
  if (Style == kHatchNormal) {
    for (std::size_t i = 0; i < n; ++i) loops.push_back(i);
    return loops;
  }
  if (forFill) {
    for (std::size_t i = 0; i < n; ++i) {
      const std::int32_t f = boundaries_[i]->Flags();
      if ((f & kLoopExternal) || (Style == kHatchOuter && (f & kLoopOutermost))) loops.push_back(i);
    }
    return loops;
  }
  // The pattern's outline: the last external loop (the first loop when none
  // is), and for the outer style also the last outermost one.
  std::size_t external = 0, outermost = 0;
  bool hasOutermost = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (boundaries_[i]->Flags() & kLoopExternal) external = i;
    if (boundaries_[i]->Flags() & kLoopOutermost) {
      outermost = i;
      hasOutermost = true;
    }
  }
  if (n > 0) loops.push_back(external);
  if (Style == kHatchOuter && hasOutermost && outermost != external) loops.push_back(outermost);
  return loops;
}

// Makes one family of parallel lines. Line m passes through base + m * offset; the outline's
// spread along the normal n gives the range of m, each line is cut where it crosses the polygons,
// and the pieces kept are written out whole or as dashes.
void THatch_::AddPatternFamily(const THatchpatterndata& line, const std::vector<std::size_t>& outline) {
  const TPoint3D d{std::cos(line.Angle), std::sin(line.Angle), 0};
  const TPoint3D n{-d.Y, d.X, 0};
  const TPoint3D base{line.BaseX, line.BaseY, 0};
  const TPoint3D offset{line.OffsetX, line.OffsetY, 0};
  // Spacing measured along the normal. At angle 0 with offset (0.5, 2) it is 2, and the 0.5 only
  // shifts the dashes from line to line.
  const double step = DotProduct(n, offset);
  // An offset along the lines would put every line of the family on the first.
  if (std::fabs(step) < kSameTolerance) return;
  double low = 0, high = 0;
  bool any = false;
  for (std::size_t index : outline)
    for (const TPoint3D& p : polygons_[index]) {
      const double v = DotProduct(n, p);
      low = any ? std::min(low, v) : v;
      high = any ? std::max(high, v) : v;
      any = true;
    }
  if (!any) return;
  // Lines that only touch the outline's extreme edge or corner hatch nothing.
  const double margin = 1e-9 * std::max(1.0, high - low);
  const double b = DotProduct(n, base);
  double mFrom = (low + margin - b) / step, mTo = (high - margin - b) / step;
  if (mFrom > mTo) std::swap(mFrom, mTo);
  const double first = std::ceil(mFrom);
  const double last = std::floor(mTo);
  // A family that reaches the limit is left out whole, not cut short.
  if (last < first || last - first + 1 >= kHatchMaxLinesPerFamily) return;

  double period = 0;
  // Positive entries are dashes, negative ones gaps and zeros points; each advances by its
  // absolute size.
  for (double dash : line.Dashes) period += std::fabs(dash);
  TCAD_EntityList& out = *patternEntities_;
  auto addLine = [&](const TPoint3D& origin, double s1, double s2) {
    out.AddLine(1, false, 1.0, ZAxis3D, 0.0, AddPoint3D(origin, ScaleVector(d, s1)),
                AddPoint3D(origin, ScaleVector(d, s2)));
  };
  for (double m = first; m <= last; m += 1.0) {
    const TPoint3D origin = AddPoint3D(base, ScaleVector(offset, m));
    const double c = DotProduct(n, origin);
    std::vector<double> crossings;
    // Loops outside the chosen outline cut the line too; between more than two crossings the
    // outline alone then decides which pieces stay. An empty polygon runs no inner step, so the
    // modulo never sees a count of 0.
    for (const TPointList& polygon : polygons_) {
      const std::size_t count = polygon.size();
      for (std::size_t i = 0; i < count; ++i) {
        const TPoint3D& p = polygon[i];
        const TPoint3D& q = polygon[(i + 1) % count];
        const double dp = DotProduct(n, p) - c;
        const double dq = DotProduct(n, q) - c;
        // Half-open edges: a line through a corner counts it once.
        if ((dp > 0) == (dq > 0)) continue;
        // One distance is above zero and the other is not, so the divisor cannot be zero. With dp
        // 3 and dq -1 the hit lies three quarters of the way from p to q.
        const TPoint3D hit = AddPoint3D(p, ScaleVector(SubPoint3D(q, p), dp / (dp - dq)));
        crossings.push_back(DotProduct(d, SubPoint3D(hit, origin)));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    // Needs the sorted order. Crossings of loops that share a corner or edge fall together here
    // and count once.
    crossings.erase(std::unique(crossings.begin(), crossings.end(),
                                [](double a, double b2) { return std::fabs(a - b2) <= kSameTolerance; }),
                    crossings.end());
    std::vector<std::pair<double, double>> runs;
    if (crossings.size() == 1) runs.emplace_back(crossings[0], crossings[0]);
    if (crossings.size() == 2) runs.emplace_back(crossings[0], crossings[1]);
    if (crossings.size() > 2)
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        // The middle lies between the crossings, so the inside test does not hinge on a point of
        // the outline itself.
        const double mid = (crossings[i] + crossings[i + 1]) / 2.0;
        if (InsideLoops(AddPoint3D(origin, ScaleVector(d, mid)), polygons_, outline))
          runs.emplace_back(crossings[i], crossings[i + 1]);
      }
    for (const auto& [s1, s2] : runs) {
      if (line.Dashes.empty() || period <= 0.0) {
        addLine(origin, s1, s2);
        continue;
      }
      // Dashes are phased from the family's base line and repeat every period.
      double t = std::floor(s1 / period) * period;
      std::size_t index = 0;
      // The start is the last period boundary at or before s1: with dashes {2, -1} and a run from
      // 7 to 20, t begins at 6, the dash 6 to 8 is clipped to 7 to 8, and the next is 9 to 11.
      // Pieces of one line therefore stay in phase. The step limit can end a run before s2.
      for (std::int32_t steps = 0; t <= s2 && steps < kHatchMaxDashSteps; ++steps) {
        const double dash = line.Dashes[index];
        if (dash > 0) {
          const double a = std::max(t, s1), z = std::min(t + dash, s2);
          if (z > a) addLine(origin, a, z);
        } else if (dash == 0 && t >= s1) {
          out.AddPoint(false, ZAxis3D, 1.0, 0.0, 0.0, AddPoint3D(origin, ScaleVector(d, t)));
        }
        t += std::fabs(dash);
        index = (index + 1) % line.Dashes.size();
      }
    }
  }
}

void THatch_::GeneratePattern() {
  // Must stay alive until all families are added, as the new entities are made under this colour.
  const CurrentColorScope colour(Document());
  patternEntities_->Clear();
  const std::vector<std::size_t> outline = SelectedLoops(false);
  for (const THatchpatterndata& line : PatternLines) AddPatternFamily(line, outline);
}

void THatch_::NotifyChange(TPersistent* sender) {
  if (patternEntities_) {
    BuildBoundaryPolygons();
    if (!polygons_.empty()) GeneratePattern();
  }
  // The base comes last, when polygons and pattern already match the new state.
  TPoint_::NotifyChange(sender);
}

// ---- drawing ------------------------------------------------------------------------------------------

void THatch_::DrawSolid(TRenderContextInfo& rci) {
  GlApi& gl = *rci.GL;
  const std::vector<std::size_t> loops = SelectedLoops(true);
  // The tessellator keeps pointers to every vertex it is given or makes:
  // storage whose addresses never move, however many crossings it adds.
  std::deque<std::array<double, 3>> vertices;
  bool failed = false;
  GluTessCallbacks callbacks;
  callbacks.Begin = [&gl](GlPrimitive mode) { gl.Begin(mode); };
  callbacks.Vertex = [&gl](void* data) {
    const auto* p = static_cast<const std::array<double, 3>*>(data);
    gl.Vertex3d((*p)[0], (*p)[1], (*p)[2]);
  };
  callbacks.End = [&gl]() { gl.End(); };
  callbacks.Combine = [&vertices](const double coords[3], void* const[4], const float[4]) -> void* {
    vertices.push_back({coords[0], coords[1], coords[2]});
    return &vertices.back();
  };
  callbacks.Error = [&failed, this](std::uint32_t code) {
    // Only the first error is logged; it also keeps the second pass from starting.
    if (!failed)
      platform::LogLine("Schraffur " + Handle() + ": Füllung abgebrochen, Tessellierungsfehler " +
                        std::to_string(code));
    failed = true;
  };
  const GlTess tess = gl.NewTess();
  if (tess == 0) return;
  gl.TessCallbacks(tess, callbacks);
  // An island within an outer contour of the same polygon has an even winding number whichever way
  // it runs, so it stays empty.
  gl.TessWinding(tess, GluWinding::Odd);
  const TPoint3D normal = Extrusion();
  for (int pass = 0; pass < 2 && !failed; ++pass) {
    // The second pass, with the opposite normal, makes triangles that face the other way, so the
    // fill has a front on both sides.
    const TPoint3D nn = pass == 0 ? normal : NegateVector(normal);
    gl.TessNormal(tess, nn.X, nn.Y, nn.Z);
    // The tessellator uses the stored addresses until TessEndPolygon; the previous pass has ended
    // its polygons, so the storage can go.
    vertices.clear();
    bool open = false;
    for (std::size_t index : loops) {
      const std::int32_t flags = boundaries_[index]->Flags();
      // Every polygon starts with an external or polyline loop; the first
      // selected loop starts one whatever its flags, so GLU never receives a
      // contour outside a polygon.
      if (!open || (flags & kLoopExternal) || flags == kLoopPolyline) {
        if (open) gl.TessEndPolygon(tess);
        gl.TessBeginPolygon(tess);
        open = true;
      }
      gl.TessBeginContour(tess);
      for (const TPoint3D& p : polygons_[index]) {
        vertices.push_back({p.X, p.Y, p.Z});
        gl.TessVertex(tess, vertices.back().data(), &vertices.back());
      }
      gl.TessEndContour(tess);
    }
    if (open) gl.TessEndPolygon(tess);
  }
  gl.DeleteTess(tess);
}

void THatch_::DrawPattern(TRenderContextInfo& rci) {
  GlApi& gl = *rci.GL;
  for (std::int32_t i = 0; i < patternEntities_->Count(); ++i) {
    const TCAD_Entity* e = patternEntities_->GetEntity(i);
    if (e->Kind() == kEntityPoint) {
      const TPoint3D& p = static_cast<const TPoint_*>(e)->Position();
      // OpenGL accepts a point size only outside Begin and End.
      gl.PointSize(1);
      gl.Begin(GlPrimitive::Points);
      gl.Vertex3d(p.X, p.Y, 0);
      gl.End();
    } else if (e->Kind() == kEntityLine) {
      const auto* line = static_cast<const TLine_*>(e);
      gl.Begin(GlPrimitive::LineStrip);
      gl.Vertex3d(line->StartPoint().X, line->StartPoint().Y, line->StartPoint().Z);
      gl.Vertex3d(line->EndPoint().X, line->EndPoint().Y, line->EndPoint().Z);
      gl.End();
    }
  }
}

void THatch_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  if (const TCADMatrix* m = GetMatrix()) {
    TSingleMatrix s;
    MatrixToGLSingle(*m, s);
    gl.MultMatrixf(&s.M[0][0]);
  }
  try {
    if (SolidFill)
      DrawSolid(rci);
    else
      DrawPattern(rci);
  } catch (...) {
    // Keeps the matrix stack balanced when drawing throws.
    gl.PopMatrix();
    throw;
  }
  gl.PopMatrix();
}

// ---- extents and screen tests ---------------------------------------------------------------------------

void THatch_::CalcExtents() {
  bool any = false;
  for (auto& loop : boundaries_)
    if (loop->GetExtents(extentsMax_, extentsMin_)) any = true;
  // When no loop yields extents the dirty bit stays set.
  if (any) state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

bool THatch_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  // Each loop is tested by itself, not by even-odd: a point on an island still hits, because the
  // outer loop encloses it.
  for (const TPointList& polygon : polygons_) {
    std::vector<TScreenPoint> screen;
    screen.reserve(polygon.size());
    for (const TPoint3D& p : polygon) screen.push_back(projection.Project(p, GetMatrix()));
    if (PixelInPolygon(point, screen)) return true;
  }
  return false;
}

bool THatch_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  for (auto& loop : boundaries_)
    for (std::int32_t i = 0; i < loop->Count(); ++i)
      if (loop->GetEntity(i)->CrossesWindow(projection, c1, c2)) return true;
  return false;
}

bool THatch_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  for (auto& loop : boundaries_)
    for (std::int32_t i = 0; i < loop->Count(); ++i)
      if (!loop->GetEntity(i)->InWindow(projection, c1, c2)) return false;
  return true;
}

void THatch_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  // The hatch is only listed as touched; it offers no snap point of its own.
  if (CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                    {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf}))
    best.Entities.push_back(this);
}

// ---- moving and copying -------------------------------------------------------------------------------------

void THatch_::Translate(const TPoint3D& offset) {
  for (auto& loop : boundaries_) loop->Translate(offset);
  // The base points move along, or the pattern would slide within the shifted outline. Pattern
  // entities are not moved; NotifyChange makes them anew.
  for (THatchpatterndata& line : PatternLines) {
    line.BaseX += offset.X;
    line.BaseY += offset.Y;
  }
  NotifyChange(nullptr);
}

void THatch_::AssignEntity(const TPersistent* source) {
  TPoint_::AssignEntity(source);
  const auto* other = dynamic_cast<const THatch_*>(source);
  if (other == nullptr) return;
  boundaries_.clear();
  for (const auto& loop : other->boundaries_) {
    boundaries_.push_back(std::make_unique<TCAD_EntityList>(loop->Document(), loop->ListKind()));
    boundaries_.back()->Assign(loop.get());
  }
  PatternName = other->PatternName;
  polygons_ = other->polygons_;
  std::copy(std::begin(other->PatternValues), std::end(other->PatternValues), std::begin(PatternValues));
  SolidFill = other->SolidFill;
  PatternFlags = other->PatternFlags;
  Style = other->Style;
  std::copy(std::begin(other->StoredBytes), std::end(other->StoredBytes), std::begin(StoredBytes));
  SeedPoints = other->SeedPoints;
  PatternLines = other->PatternLines;
  PatternStrings = other->PatternStrings;
  HasPatternStrings = other->HasPatternStrings;
  // The pattern entities were not copied; this rebuilds them from the copied lines and loops.
  NotifyChange(this);
}

}  // namespace cad
