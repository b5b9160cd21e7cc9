#include "cad/core/CADDashes.h"

#include <cmath>
#include <vector>

#include "cad/core/CADCircle.h"
#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADGlobals.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLayer.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADLtype.h"
#include "cad/core/CADPolyline.h"
#include "cad/core/CADSpline.h"
#include "cad/core/CADStyles.h"
#include "cad/core/CADText.h"
#include "objectstore/NumberLists.h"

namespace cad {

namespace {

constexpr double kDotLength = 1e-8;

// Sets the document's current entries for the build and puts the previous
// ones back however the build ends.
class CurrentEntriesForBuild {
 public:
  CurrentEntriesForBuild(TCAD_DocumentContext& doc, const TCAD_Entity& entity)
      : doc_(doc),
        color_(doc.CurrentColor),
        layer_(doc.CurrentLayer()),
        lineType_(doc.GetCurrentLineType()),
        name_(doc.CurrentEntityName) {
    doc.CurrentColor = entity.Color();
    TCAD_LayerList& layers = doc.Layers();
    doc.SetCurrentLayer(layers.GetLayer(layers.IndexOfId(entity.LayerId())));
    doc.SetCurrentLineType(doc.LineTypes().Count() > 0 ? doc.LineTypes().Item(0) : nullptr);
    doc.CurrentEntityName.clear();
  }
  ~CurrentEntriesForBuild() {
    doc_.CurrentColor = color_;
    doc_.SetCurrentLayer(layer_);
    doc_.SetCurrentLineType(lineType_);
    doc_.CurrentEntityName = name_;
  }
  CurrentEntriesForBuild(const CurrentEntriesForBuild&) = delete;
  CurrentEntriesForBuild& operator=(const CurrentEntriesForBuild&) = delete;

 private:
  TCAD_DocumentContext& doc_;
  std::int16_t color_;
  TCAD_Layer* layer_;
  TCAD_LType* lineType_;
  std::string name_;
};

// Walks paths with one pattern and adds the dashes and dots to the output list.
class PatternWalker {
 public:
  PatternWalker(const TLinestyle& pattern, double entityScale, double globalScale, std::uint8_t lineWidth,
                bool hidden, const TCAD_StyleList& styles, TCAD_EntityList& out)
      : pattern_(pattern),
        scale_(entityScale * globalScale),
        entityScale_(entityScale),
        lineWidth_(lineWidth),
        hidden_(hidden),
        styles_(styles),
        out_(out) {
    count_ = pattern.ElementCount();
    for (int i = 0; i < count_; ++i) sumOfDashes_ += std::fabs(Dash(i));
  }

  // Dash ends of the walks that record them.
  std::vector<TPoint3D> Recorded;

  // One straight segment from its start, the pattern from its first element.
  void WalkSegment(const TPoint3D& a, const TPoint3D& b, bool record) {
    const double length = Distance3D(a, b);
    if (TooDense(length)) {
      Solid(a, b, record);
      return;
    }
    const TPoint3D u = ScalePoint3D(SubPoint3D(b, a), 1.0 / length);
    index_ = 0;
    double d = Dash(0);
    double acc = 0.0;
    TPoint3D c = a;
    do {
      const TPoint3D s = c;
      c = AddPoint3D(s, ScalePoint3D(u, std::fabs(d) * scale_));
      acc += Distance3D(c, s);
      if (acc > length) c = b;
      Emit(d, s, c, record);
      if (d < 0.0 && length - acc > std::fabs(d) * scale_) PlaceTextElement(s, c);
      d = NextDash();
    } while (!(acc > length));
  }

  // Consecutive segments with the pattern running on across the vertices.
  // Gap texts on curves go into every gap; on polylines only where the next
  // gap still fits before the segment's end (TextNeedsRoom).
  void WalkPath(const std::vector<TPoint3D>& points, bool record, bool textNeedsRoom) {
    index_ = 0;
    double remainder = 0.0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
      const TPoint3D& a = points[k];
      const TPoint3D& b = points[k + 1];
      const double length = Distance3D(a, b);
      if (!(length > 0.0)) continue;
      if (TooDense(length)) {
        Solid(a, b, record);
        continue;
      }
      const TPoint3D u = ScalePoint3D(SubPoint3D(b, a), 1.0 / length);
      double d = Dash(index_);
      double acc = 0.0;
      TPoint3D c = a;
      do {
        const TPoint3D s = c;
        const double step = remainder > 0.0 ? remainder : std::fabs(d) * scale_;
        c = AddPoint3D(s, ScalePoint3D(u, step));
        acc += Distance3D(c, s);
        remainder = acc > length ? acc - length : 0.0;
        if (remainder > 0.0) c = b;
        Emit(d, s, c, record);
        if (d < 0.0 && std::fabs(remainder) < kDotLength && (!textNeedsRoom || length - acc > std::fabs(d) * scale_))
          PlaceTextElement(s, c);
        if (remainder == 0.0) d = NextDash();
      } while (!(acc > length));
    }
  }

 private:
  // The dash length of element I; 0 without such an entry.
  double Dash(int i) const {
    const TDoubleList& dashes = pattern_.DashLengths();
    return i >= 0 && i < dashes.Count() ? dashes.GetItem(i) : 0.0;
  }
  double NextDash() {
    index_ = index_ + 1 < count_ ? index_ + 1 : 0;
    return Dash(index_);
  }
  // More than a hundred repeats on the segment, or nothing that would ever
  // advance the walk (no dash lengths, all of them 0).
  bool TooDense(double length) const {
    const double repeat = pattern_.PatternLength() * scale_;
    return count_ == 0 || !(sumOfDashes_ * scale_ > 0.0) || length * 0.01 > repeat ||
           length * 0.01 > sumOfDashes_ * scale_;
  }
  void Solid(const TPoint3D& a, const TPoint3D& b, bool record) {
    out_.AddLine(lineWidth_, hidden_, 1.0, ZAxis3D, 0.0, a, b);
    if (record) {
      Recorded.push_back(a);
      Recorded.push_back(b);
    }
  }
  void Emit(double d, const TPoint3D& s, const TPoint3D& c, bool record) {
    if (std::fabs(d) < kDotLength) {
      out_.AddPoint(hidden_, ZAxis3D, 1.0, 0.0, 0.0, s);
      if (record) Recorded.push_back(s);
    } else if (d > 0.0) {
      Solid(s, c, record);
    }
  }

  // The text of the current element, when it carries one for the gaps,
  // placed at the gap's end C, turned with the gap unless its rotation is
  // absolute and sized by its text style.
  void PlaceTextElement(const TPoint3D& s, const TPoint3D& c) {
    const TComplexLineType* element = pattern_.ComplexElements().GetItem(index_);
    if (element == nullptr || (element->Flags & 2) == 0 || element->Text.empty()) return;
    double angle = element->Rotation;
    if ((element->Flags & 1) == 0) {
      const TPoint3D gap = SubPoint3D(c, s);
      angle += VectorAngleXY({gap.X, gap.Y, 0.0});
    }
    double height = entityScale_;
    if (const TCAD_Style* style = styles_.FindByWideName(element->StyleName))
      height = style->Height > 0 ? entityScale_ * style->Height * element->Scale : entityScale_ * element->Scale;
    const TPoint3D offset = RotatePointAround(
        {0, 0, 0}, {element->OffsetX * entityScale_, element->OffsetY * entityScale_, 0.0}, angle);
    const TPoint3D at = AddPoint3D(c, offset);
    out_.AddText(lineWidth_, hidden_, 1.0, ZAxis3D, 0.0, angle, at, at, element->Text, std::string(), height, 1.0,
                 0.0, 0, 0, 0);
  }

  const TLinestyle& pattern_;
  double scale_;
  double entityScale_;
  std::uint8_t lineWidth_;
  bool hidden_;
  const TCAD_StyleList& styles_;
  TCAD_EntityList& out_;
  int count_ = 0;
  int index_ = 0;
  double sumOfDashes_ = 0.0;
};

std::vector<TPoint3D> ToWorld(const TPointList& points, const TCADMatrix& m, double raise) {
  std::vector<TPoint3D> world;
  world.reserve(points.size());
  for (const TPoint3D& p : points) world.push_back(TransformPoint({p.X, p.Y, p.Z + raise}, m));
  return world;
}

}  // namespace

void ApplyLineTypePattern(TCAD_Entity& entity, const TCAD_LType& lineType, TCAD_EntityList& target) {
  target.SetListKind(kListLineTypeGeometry);
  TCAD_DocumentContext* doc = entity.Document();
  if (doc == nullptr) {
    target.Clear();
    return;
  }
  CurrentEntriesForBuild current(*doc, entity);
  target.Clear();
  PatternWalker walker(lineType.Pattern(), entity.LineTypeScale(), doc->Globals().GetLTScale(), entity.LineWidth(),
                       !entity.Visible(), doc->TextStyles(), target);
  const double t = entity.Thickness();
  TPoint3D up;  // from a recorded dash end to its raised copy
  switch (entity.Kind()) {
    case kEntityLine: {
      auto& line = static_cast<TLine_&>(entity);
      if (SamePoint3D(line.StartPoint(), line.EndPoint(), 1e-10)) return;
      const TPoint3D e = ScalePoint3D(line.Extrusion(), t);
      walker.WalkSegment(line.StartPoint(), line.EndPoint(), true);
      if (t > 0) walker.WalkSegment(AddPoint3D(line.StartPoint(), e), AddPoint3D(line.EndPoint(), e), false);
      up = e;
      break;
    }
    case kEntityCircle:
    case kEntityArc:
    case kEntityEllipse: {
      const auto& outline = static_cast<TCircle_&>(entity).Outline();
      const TCADMatrix m = *entity.GetMatrix();
      walker.WalkPath(ToWorld(outline, m, 0.0), true, false);
      if (t > 0) walker.WalkPath(ToWorld(outline, m, t), false, false);
      up = {0, 0, t};
      break;
    }
    case kEntityLWPolyline: {
      const auto& outline = static_cast<TLWPolyline_&>(entity).Outline();
      const TCADMatrix m = *entity.GetMatrix();
      walker.WalkPath(ToWorld(outline, m, 0.0), true, true);
      if (t != 0) walker.WalkPath(ToWorld(outline, m, t), false, true);
      up = ScalePoint3D(entity.Extrusion(), t);
      break;
    }
    case kEntitySpline: {
      // Its evaluated polyline; a spline has no thickness.
      const TCADMatrix m = *entity.GetMatrix();
      walker.WalkPath(ToWorld(static_cast<TSpline_&>(entity).GetCurvePoints(), m, 0.0), true, true);
      break;
    }
    case kEntityPolyline: {
      // The vertices themselves, back to the first when closed.
      const auto& polyline = static_cast<TPolyline_&>(entity);
      TPointList path;
      for (std::int32_t i = 0; i < polyline.VertexList().Count(); ++i)
        path.push_back(polyline.VertexList().GetVertex(i)->Point);
      if (polyline.IsClosed() && !path.empty()) path.push_back(path.front());
      const TCADMatrix m = *entity.GetMatrix();
      walker.WalkPath(ToWorld(path, m, 0.0), true, true);
      if (t != 0) walker.WalkPath(ToWorld(path, m, t), false, true);
      up = ScalePoint3D(entity.Extrusion(), t);
      break;
    }
    default:
      return;
  }
  // Connecting lines from the recorded dash ends up to the raised copy; of no
  // length without a thickness, so then there are none.
  if (t != 0)
    for (const TPoint3D& p : walker.Recorded)
      target.AddLine(entity.LineWidth(), !entity.Visible(), 1.0, ZAxis3D, 0.0, p, AddPoint3D(p, up));
}

}  // namespace cad
