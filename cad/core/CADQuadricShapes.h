#pragma once
// Window and crossing tests of shapes drawn with GLU quadrics, tessellated as
// the quadrics lay them out (points (r sin a, r cos a, z)) and projected point
// by point: a shape lies in a window when every tested edge does, and crosses
// it when one edge touches or crosses it. A shape without any edge to test is
// never inside.

#include <cstdint>
#include <functional>

#include "cad/geom/CADUtilities.h"

namespace cad {

// Object point to view pixels (the shape's matrix and the view).
using TShapeProjector = std::function<TScreenPoint(const TPoint3D&)>;

// Cylinder or cone from radius R0 at z = 0 to R1 at z = h: its inner rings and side lines.
bool CylinderInWindow(std::int32_t slices, std::int32_t stacks, const TScreenPoint& a, const TScreenPoint& b,
                      const TShapeProjector& project, double baseRadius, double topRadius, double height);
bool CylinderCrossesWindow(std::int32_t slices, std::int32_t stacks, const TScreenPoint& a, const TScreenPoint& b,
                           const TShapeProjector& project, double baseRadius, double topRadius, double height);
// Partial disk in z = 0 between the radii, from a start angle over a sweep (degrees).
bool DiskInWindow(std::int32_t slices, std::int32_t loops, const TScreenPoint& a, const TScreenPoint& b,
                  const TShapeProjector& project, double outerRadius, double innerRadius, double startDeg,
                  double sweepDeg);
bool DiskCrossesWindow(std::int32_t slices, std::int32_t loops, const TScreenPoint& a, const TScreenPoint& b,
                       const TShapeProjector& project, double outerRadius, double innerRadius, double startDeg,
                       double sweepDeg);
// Torus segment around Z of ring radius R and tube radius r, counter-clockwise
// from the start to the end angle (degrees; an end below the start runs on
// through 360), as the round arrow's tube lies.
bool TorusSweepCrossesWindow(std::int32_t sides, std::int32_t rings, const TScreenPoint& a, const TScreenPoint& b,
                             const TShapeProjector& project, double tubeRadius, double ringRadius, double startDeg,
                             double endDeg);

}  // namespace cad
