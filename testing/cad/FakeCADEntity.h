#pragma once
// An entity of its own kind for tests of the drawing model: a polyline
// through its points. It draws one line strip (its first point tells which
// entity drew), measures its points, offers them as snap points (node bit),
// lies in a window when all points do, crosses it when any point lies in it,
// and is hit within 2 pixels of a point. It can ask for extra render passes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADEntityList.h"

namespace cad::testing {

inline constexpr std::uint8_t kFakeEntityKind = 250;

class FakeCADEntity : public TCAD_Entity {
 public:
  FakeCADEntity(std::vector<TPoint3D> points, const TEntityBaseValues& values, TCAD_EntityList* owner,
                std::uint8_t kind = kFakeEntityKind, std::string handle = {})
      : TCAD_Entity(values, owner, kind, std::move(handle)), Points(std::move(points)) {}

  std::vector<TPoint3D> Points;
  // Passes still to ask for after the first.
  int ExtraPasses = 0;
  int PassesDrawn = 0;

  // Appends a new fake entity of colour Color to List; returns it.
  static FakeCADEntity* AddTo(TCAD_EntityList& list, std::vector<TPoint3D> points, std::int16_t color = 1,
                              std::uint8_t lineWidth = 1) {
    TEntityBaseValues v;
    v.Color = color;
    v.LineWidth = lineWidth;
    auto entity = std::make_unique<FakeCADEntity>(std::move(points), v, &list);
    FakeCADEntity* raw = entity.get();
    list.Add(std::move(entity));
    return raw;
  }

  void BuildList(TRenderContextInfo& rci, std::uint8_t) override {
    ++PassesDrawn;
    rci.GL->Begin(GlPrimitive::LineStrip);
    for (const TPoint3D& p : Points) rci.GL->Vertex3d(p.X, p.Y, p.Z);
    rci.GL->End();
  }
  bool UnApplyMaterial(TRenderContextInfo& rci) override {
    TCAD_Entity::UnApplyMaterial(rci);
    if (ExtraPasses <= 0) return false;
    --ExtraPasses;
    return true;
  }
  void CalcExtents() override {
    for (const TPoint3D& p : Points) {
      MaxPoint3D(extentsMax_, p);
      MinPoint3D(extentsMin_, p);
    }
    state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
  }
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override {
    for (const TPoint3D& p : Points)
      if (OfferSnapPoint(projection.Project(p, GetMatrix()), cursor, p, kOsnapNode, best)) best.Best = this;
  }
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override {
    for (const TPoint3D& p : Points)
      if (!PointInRectOf(projection.Project(p, GetMatrix()), c1, c2)) return false;
    return !Points.empty();
  }
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override {
    for (const TPoint3D& p : Points)
      if (PointInRectOf(projection.Project(p, GetMatrix()), c1, c2)) return true;
    return false;
  }
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override {
    for (const TPoint3D& p : Points)
      if (SqrDistanceInt(projection.Project(p, GetMatrix()), point) <= 4.0) return true;
    return false;
  }
  void Translate(const TPoint3D& offset) override {
    for (TPoint3D& p : Points) p = AddPoint3D(p, offset);
    TCAD_Entity::Translate(offset);
  }
  void AssignEntity(const TPersistent* source) override {
    TCAD_Entity::AssignEntity(source);
    if (const auto* other = dynamic_cast<const FakeCADEntity*>(source)) Points = other->Points;
  }
  using TCAD_Entity::DrawThicknessFace;
};

}  // namespace cad::testing
