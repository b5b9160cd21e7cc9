#pragma once
// TLeader_ (kind 31): a line from an arrowhead at its first vertex through
// further vertices to an annotation, straight or as a cubic spline fitted
// through the vertices, ending in a short hook towards the annotation. Arrow
// size and gap come from its dimension style; the arrowhead is a filled
// triangle or a block of the document, scaled to the arrow size. The vertices
// are world points (a leader's matrix is the identity).

#include <cstdint>
#include <string>

#include "cad/core/CADEntity.h"

namespace cad {

class TCAD_DimStyle;

// The annotation handle of a leader without annotation.
inline constexpr const char* kNoAnnotation = "00";
// PathType of a leader drawn as a spline.
inline constexpr std::uint8_t kLeaderSplinePath = 1;

// What a leader is made of; everything else is derived from it.
struct TLeaderValues {
  std::uint8_t PathType = 0;   // 1: spline through the vertices; else straight
  std::uint8_t ArrowHead = 0;  // 1: arrowhead at the first vertex
  std::uint8_t HookFlag = 0;   // 0: the hook runs along HorizontalDirection; else against it
  // Stored and copied only.
  std::uint8_t Value1 = 0;
  std::int16_t Value2 = 0;
  std::int16_t Value3 = 0;
  double AnnotationHeight = 0.0;  // stored and copied only
  double AnnotationWidth = 0.0;   // lengthens the hook
  TPoint3D Vector1;               // stored and copied only
  TPoint3D HorizontalDirection;   // the hook's direction and the spline's end tangent
  TPoint3D Vector2;               // stored and copied only
  std::string DimStyleHandle;
  std::string AnnotationHandle;  // kNoAnnotation: none, and no hook
  TPointList Vertices;           // world points
};

class TLeader_ : public TCAD_Entity {
 public:
  // Thickness 0, every leader value empty.
  TLeader_(const TEntityBaseValues& values, TCAD_EntityList* owner, std::uint8_t kind, std::string handle);

  const TLeaderValues& Values() const { return values_; }
  void SetValues(const TLeaderValues& values);
  const TPointList& CurvePoints() const { return curvePoints_; }
  const TPointList4D& ControlPoints() const { return controlPoints_; }
  const TDoubleArray& Knots() const { return knots_; }
  bool FitDirty() const { return fitDirty_; }

  // Arrow size and gap of the leader's style, else of the current style.
  double ArrowSize() const;
  double Gap() const;
  // The point the line or spline passes at vertex I: the first one moved out
  // of an arrowhead, the last one off a steep segment towards the hook.
  TPoint3D GetFitPoint(std::int32_t i) const;
  void BuildKnots();
  // statics::EMathError when the vertices have no fit (repeated vertices).
  void FitSpline();
  void EvaluateCurve();

  // Fewer than two vertices draw nothing; a spline without fit draws nothing that frame.
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void NotifyChange(TPersistent* sender) override;
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // Every vertex (1).
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // The vertices are world points and take the offset whatever the extrusion.
  void Translate(const TPoint3D& offset) override;

 private:
  TCAD_DimStyle* OwnStyle() const;
  TCAD_DimStyle* CurrentStyle() const;
  bool HasAnnotation() const { return values_.AnnotationHandle != kNoAnnotation; }
  bool LastSegmentNearHorizontal() const;
  TPoint3D HookDirection() const;
  void DrawArrowhead(TRenderContextInfo& rci, TCAD_DimStyle* style, std::uint8_t option);

  TLeaderValues values_;
  TPointList curvePoints_;
  TPointList4D controlPoints_;
  TDoubleArray knots_;
  bool fitDirty_ = true;
};

}  // namespace cad
