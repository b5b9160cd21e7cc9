/*
 * Answers whether a cylinder or disk lies wholly in a screen rectangle or touches it, by walking
 * the edges of its tessellation. Cylinder and Disk serve both questions: their crossing argument
 * sets up a SegmentTest, which projects each edge and remembers the verdict. Once Test returns
 * false the remaining edges cannot change the answer, so the loops stop and return Result. The
 * torus segment has a crossing test only and measures its angles from the X axis instead.
 */
#include "cad/core/CADQuadricShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegToRad = std::numbers::pi / 180.0;

// The angle runs from +Y towards +X, as GLU places its vertices: a = 0 gives (0, r, z) and a
// quarter turn gives (r, 0, z).
TPoint3D QuadricPoint(double r, double a, double z) { return {r * std::sin(a), r * std::cos(a), z}; }

// Segments handed one by one to a window or a crossing test.
class SegmentTest {
 public:
  // The projector is held by reference, so it must outlive the test.
  SegmentTest(bool crossing, const TScreenPoint& a, const TScreenPoint& b, const TShapeProjector& project)
      : crossing_(crossing), project_(project) {
    MinMaxIntPoint(a, b, lo_, hi_);
  }
  // False once the answer is known.
  bool Test(const TPoint3D& p, const TPoint3D& q) {
    if (done_) return false;
    const TScreenPoint s = project_(p), e = project_(q);
    tested_ = true;
    if (crossing_) {
      if (SegmentCrossesRect(s, e, lo_, hi_)) done_ = true;
    } else if (!SegmentInRect(s, e, lo_, hi_)) {
      done_ = true;
    }
    return !done_;
  }
  // done_ means a hit when crossing but an edge outside when testing containment, hence the two
  // readings.
  bool Result() const { return crossing_ ? done_ : tested_ && !done_; }

 private:
  bool crossing_;
  const TShapeProjector& project_;
  TScreenPoint lo_, hi_;
  bool tested_ = false;
  bool done_ = false;
};

bool Cylinder(bool crossing, std::int32_t slices, std::int32_t stacks, const TScreenPoint& a, const TScreenPoint& b,
              const TShapeProjector& project, double r0, double r1, double h) {
  SegmentTest test(crossing, a, b, project);
  if (slices < 1 || stacks < 1) return test.Result();
  // The last slice returns to exactly 0 instead of a rounded full turn, so a ring closes on its
  // first vertex.
  auto angle = [&](std::int32_t k) { return k == slices ? 0.0 : kTwoPi * k / slices; };
  // Linear from r0 to r1: with 4 stacks, r0 = 2 and r1 = 1, ring 1 has radius 2 - 0.25 * 1 = 1.75.
  auto radius = [&](std::int32_t q) { return r0 - static_cast<double>(q) / stacks * (r0 - r1); };
  auto z = [&](std::int32_t q) { return static_cast<double>(q) * h / stacks; };
  // The rings at z = 0 and z = h are left out, but their vertices are tested as ends of the side
  // lines below. A single stack has no inner ring.
  for (std::int32_t q = 1; q < stacks; ++q)
    for (std::int32_t k = 1; k <= slices; ++k)
      if (!test.Test(QuadricPoint(radius(q), angle(k - 1), z(q)), QuadricPoint(radius(q), angle(k), z(q))))
        return test.Result();
  for (std::int32_t k = 0; k < slices; ++k)
    for (std::int32_t q = 1; q <= stacks; ++q)
      if (!test.Test(QuadricPoint(radius(q - 1), angle(k), z(q - 1)), QuadricPoint(radius(q), angle(k), z(q))))
        return test.Result();
  return test.Result();
}

bool Disk(bool crossing, std::int32_t slices, std::int32_t loops, const TScreenPoint& a, const TScreenPoint& b,
          const TShapeProjector& project, double ro, double ri, double start, double sweep) {
  SegmentTest test(crossing, a, b, project);
  if (slices < 1) return test.Result();
  if (sweep < -360.0 || sweep > 360.0) sweep = 360.0;
  // A negative sweep becomes the same sector run forwards: start 30, sweep -90 turns into start
  // -60, sweep 90.
  if (sweep < 0) {
    start += sweep;
    sweep = -sweep;
  }
  const bool fullTurn = sweep == 360.0;
  auto angle = [&](std::int32_t k) {
    return (fullTurn && k == slices ? start : start + sweep * k / slices) * kDegToRad;
  };
  auto ring = [&](double r) {
    for (std::int32_t k = 1; k <= slices; ++k)
      if (!test.Test(QuadricPoint(r, angle(k - 1), 0), QuadricPoint(r, angle(k), 0))) return false;
    return true;
  };
  // Equal radii leave a single circle, since its spokes would have no length.
  if (ro == ri) {
    ring(ro);
    return test.Result();
  }
  const std::int32_t n = std::max<std::int32_t>(loops, 1);
  auto radius = [&](std::int32_t i) { return ro - static_cast<double>(i) / n * (ro - ri); };
  for (std::int32_t i = 0; i <= n; ++i)
    if (!ring(radius(i))) return test.Result();
  // A partial sweep needs one more spoke than slices to close its far edge: 4 slices over 90
  // degrees put spokes at 0, 22.5, 45, 67.5 and 90. In a full turn the last would repeat the
  // first.
  const std::int32_t spokes = fullTurn ? slices : slices + 1;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t k = 0; k < spokes; ++k)
      if (!test.Test(QuadricPoint(radius(i - 1), angle(k), 0), QuadricPoint(radius(i), angle(k), 0)))
        return test.Result();
  return test.Result();
}

}  // namespace

bool CylinderInWindow(std::int32_t slices, std::int32_t stacks, const TScreenPoint& a, const TScreenPoint& b,
                      const TShapeProjector& project, double baseRadius, double topRadius, double height) {
  return Cylinder(false, slices, stacks, a, b, project, baseRadius, topRadius, height);
}

bool CylinderCrossesWindow(std::int32_t slices, std::int32_t stacks, const TScreenPoint& a, const TScreenPoint& b,
                           const TShapeProjector& project, double baseRadius, double topRadius, double height) {
  return Cylinder(true, slices, stacks, a, b, project, baseRadius, topRadius, height);
}

bool DiskInWindow(std::int32_t slices, std::int32_t loops, const TScreenPoint& a, const TScreenPoint& b,
                  const TShapeProjector& project, double outerRadius, double innerRadius, double startDeg,
                  double sweepDeg) {
  return Disk(false, slices, loops, a, b, project, outerRadius, innerRadius, startDeg, sweepDeg);
}

bool DiskCrossesWindow(std::int32_t slices, std::int32_t loops, const TScreenPoint& a, const TScreenPoint& b,
                       const TShapeProjector& project, double outerRadius, double innerRadius, double startDeg,
                       double sweepDeg) {
  return Disk(true, slices, loops, a, b, project, outerRadius, innerRadius, startDeg, sweepDeg);
}

bool TorusSweepCrossesWindow(std::int32_t sides, std::int32_t rings, const TScreenPoint& a, const TScreenPoint& b,
                             const TShapeProjector& project, double tubeRadius, double ringRadius, double startDeg,
                             double endDeg) {
  SegmentTest test(true, a, b, project);
  if (sides < 1 || rings < 1) return false;
  // For example, 350 to 10 becomes 350 to 370, a sweep of 20 degrees.
  if (endDeg < startDeg) endDeg += 360.0;
  const double c0 = startDeg * kDegToRad;
  const double step = (endDeg - startDeg) * kDegToRad / sides;
  // Each pass follows one lengthwise arc of the tube; the circles around the tube are not tested.
  // The pass j = rings runs along the arc of j = 0 again.
  for (std::int32_t j = 0; j <= rings; ++j) {
    const double tube = (j + 1) * kTwoPi / rings;
    const double v = tubeRadius * std::cos(tube) + ringRadius;
    const double z = tubeRadius * std::sin(tube);
    for (std::int32_t s = 0; s < sides; ++s) {
      const double c = c0 + s * step, d = c + step;
      if (!test.Test({v * std::cos(c), v * std::sin(c), z}, {v * std::cos(d), v * std::sin(d), z}))
        return test.Result();
    }
  }
  return test.Result();
}

}  // namespace cad
