#pragma once
// THatch_ (kind 20): an area bounded by loops of ordinary entities (lines,
// arcs, ellipses, lightweight polylines, splines), filled solid through the GLU
// tessellator or covered by families of parallel, optionally dashed pattern
// lines clipped to the area. Boundary polygons and pattern lines are rebuilt
// on every change notification; the owner fills the fields, then notifies.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADPoint.h"

namespace cad {

// Loop flags of a boundary list (its Flags word).
inline constexpr std::int32_t kLoopExternal = 1;
inline constexpr std::int32_t kLoopPolyline = 2;
inline constexpr std::int32_t kLoopOutermost = 16;

// Island styles.
enum THatchStyle : std::uint8_t { kHatchNormal = 0, kHatchOuter = 1, kHatchIgnore = 2 };

// Searches give up beyond these counts.
inline constexpr std::int32_t kHatchMaxLinesPerFamily = 1000;
inline constexpr std::int32_t kHatchMaxDashSteps = 1000;

// One closed point polygon per loop, in loop order: lines give both ends,
// arcs and ellipses their points (mirrored unless the edge's flag bit 128
// says otherwise), lightweight polylines their outline, splines their curve
// points; other kinds nothing.
// A loop without entities leaves its polygon as it was.
void BoundaryLoopsToPolygons(const std::vector<std::unique_ptr<TCAD_EntityList>>& loops,
                             std::vector<TPointList>& polygons);

class THatch_ : public TPoint_ {
 public:
  // SolidFillCode 1 fills solid; anything else draws the pattern.
  THatch_(const TEntityBaseValues& values, std::string patternName, double rotation, const TPoint3D& position,
          std::uint8_t solidFillCode, TCAD_EntityList* owner, std::uint8_t kind, std::string handle);
  ~THatch_() override;

  // ---- filled by the owner, who then calls NotifyChange
  // A new, empty boundary loop with the given loop flags.
  TCAD_EntityList& AddBoundary(std::int32_t loopFlags);
  const std::vector<std::unique_ptr<TCAD_EntityList>>& Boundaries() const { return boundaries_; }
  std::string PatternName;
  double PatternValues[3] = {0, 0, 0};
  bool SolidFill = false;
  std::uint8_t PatternFlags = 0;
  std::uint8_t Style = kHatchNormal;
  std::uint8_t StoredBytes[3] = {0, 0, 0};
  TPointList SeedPoints;
  std::vector<THatchpatterndata> PatternLines;
  std::vector<std::string> PatternStrings;
  bool HasPatternStrings = false;

  // ---- derived at the last notification
  const std::vector<TPointList>& BoundaryPolygons() const { return polygons_; }
  // The generated LINE and POINT entities of the pattern.
  const TCAD_EntityList& PatternEntities() const { return *patternEntities_; }

  void BuildBoundaryPolygons();
  void GeneratePattern();

  // Polygons and pattern again, then the usual notification.
  void NotifyChange(TPersistent* sender) override;
  // The solid fill (both faces) or the pattern's lines and dots.
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  // The union of the boundary loops' extents.
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // Joins the candidates when it crosses the pick box; offers no points.
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // The point lies inside a projected boundary polygon.
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Moves the loops and the pattern base points.
  void Translate(const TPoint3D& offset) override;

 private:
  void DrawSolid(TRenderContextInfo& rci);
  void DrawPattern(TRenderContextInfo& rci);
  // The loops a fill or the pattern's inside test takes, by island style.
  std::vector<std::size_t> SelectedLoops(bool forFill) const;
  void AddPatternFamily(const THatchpatterndata& line, const std::vector<std::size_t>& outline);

  std::vector<std::unique_ptr<TCAD_EntityList>> boundaries_;
  std::vector<TPointList> polygons_;
  std::unique_ptr<TCAD_EntityList> patternEntities_;
};

}  // namespace cad
