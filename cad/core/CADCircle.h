#pragma once
// TCircle_ (kind 3): a circle of a radius around the position in the plane of
// its object coordinate system; extruded by its thickness it becomes a
// (possibly conical) cylinder of GLU quadrics, filled a disk, with the ring
// flag an annulus around the inner radius kept in Rotation. TArc_ (kind 4)
// draws the part from the start angle (Rotation, radians) counter-clockwise
// to EndAngle. Each keeps the outline of its own kind around the origin.

#include <cstdint>
#include <string>

#include "cad/core/CADQuadricPoint.h"

namespace cad {

// Entity Flags read by circles, arcs and ellipses.
inline constexpr std::int32_t kCircleFilled = 1;
inline constexpr std::int32_t kCircleRing = 2;
// In a hatch pattern list: keep the arc's angles as stored (not mirrored).
inline constexpr std::int32_t kArcUnmirrored = 128;

// Circles drawn with fewer segments are drawn with this many.
inline constexpr std::uint8_t kMinCircleSegments = 3;

class TCircle_ : public TQuadricPoint_ {
 public:
  // Rotation is the inner radius of a ring. 32 segments; TopRadius = Radius.
  TCircle_(const TEntityBaseValues& values, double rotation, const TPoint3D& centre, double radius,
           TCAD_EntityList* owner, std::uint8_t kind, std::string handle);
  ~TCircle_() override;

  double Radius() const { return radius_; }
  double TopRadius() const { return topRadius_; }
  std::uint8_t Segments() const { return segments_; }
  const TPointList& Outline() const { return outline_; }
  // Equal values change nothing.
  void SetRadius(double radius);
  void SetSegments(std::uint8_t segments);

  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void NotifyChange(TPersistent* sender) override;
  // Outlined unless filled.
  GlPolygonMode GetPolygonMode() const override;
  void CalcExtents() override;
  // Copies the radius, then the point's values; TopRadius and Segments stay.
  void AssignEntity(const TPersistent* source) override;
  // Centre (4), quadrants (16), perpendicular (128), each also raised by the thickness.
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Inside the disk, its raised copy or the side wall.
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // The centre moves in world coordinates.
  void Translate(const TPoint3D& offset) override;
  // World points where this entity meets Other, by Other's class (none for classes it does not meet).
  bool GetIntersections(TCAD_Entity& other, TPointList& points) override;

  // One side quadrilateral of the extruded circle with texture coordinates.
  void DrawCircleSideQuad(GlApi& gl, TPoint3D p1, TPoint3D p2, TPoint3D p1Top, TPoint3D p2Top, double s,
                          bool twoSided) const;

 protected:
  // The segment count drawn: Segments, at least 3.
  std::uint8_t DrawnSegments() const;
  // GLU stacks of the wall: at least one, however small the radius.
  std::int32_t Stacks() const;
  // The snap offers of the pick box gate; the raised copy only for |t| > 1e-8.
  void OfferWithRaised(const TScreenProjection& projection, const TScreenPoint& cursor, const TCADMatrix& world,
                       const TPoint3D& p, std::int32_t bit, TSnapResult& best);
  // The entity passes the pick box around the cursor and joins the search's list.
  bool PassesPickBox(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best);
  // The outline lies in a hatch pattern list and is drawn mirrored.
  bool Mirrored() const;

  double radius_;
  double topRadius_;
  std::uint8_t segments_ = 32;
  TPointList outline_;

 private:
  void RebuildCircleOutline();
  void DrawWall(GlApi& gl, GlQuadric q, double bottom, double top, std::int32_t slices, std::int32_t stacks) const;
};

class TArc_ : public TCircle_ {
 public:
  TArc_(const TEntityBaseValues& values, double startAngle, double endAngle, const TPoint3D& centre, double radius,
        TCAD_EntityList* owner, std::uint8_t kind, std::string handle);
  ~TArc_() override;

  double StartAngle() const { return Rotation(); }
  double EndAngle() const { return endAngle_; }
  void SetEndAngle(double angle);

  // One strip through the outline; with a thickness its side faces.
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void NotifyChange(TPersistent* sender) override;
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // End points (1), centre (4); for arcs also mid point (2), quadrants on the
  // arc (16) and perpendicular (128); each also raised.
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // An arc is picked by its outline only.
  bool HitTest(const TScreenProjection&, const TScreenPoint&) override { return false; }
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  void Translate(const TPoint3D& offset) override;
  // World points where this entity meets Other, by Other's class (none for classes it does not meet).
  bool GetIntersections(TCAD_Entity& other, TPointList& points) override;

 protected:
  double endAngle_;

 private:
  void RebuildArcOutline();
};

}  // namespace cad
