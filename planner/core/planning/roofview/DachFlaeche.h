#pragma once
// The planned roof face as the roof view measures and clamps on it: its four
// corners (upper ones equal on the triangular hip end face), the up-slope
// unit vector and the two ends of its upper edge line, from the ten roof
// corner points with overhangs (in whatever unit they are given).

#include <array>
#include <cstdint>

#include "cad/geom/CADUtilities.h"

namespace planner::planning {

struct TDachFlaeche {
  bool Gueltig = false;  // false for a roof form outside 1 to 5
  cad::TPoint3D LL, LR, UR, UL;  // lower left, lower right, upper right, upper left
  cad::TPoint3D U;               // up-slope unit vector
  cad::TPoint3D EL, ER;          // left and right end of the upper edge line
  // The face normal (0, -U.Z, U.Y), towards the viewer of the face.
  cad::TPoint3D Normale() const { return {0.0, -U.Z, U.Y}; }
};

TDachFlaeche DachFlaecheVon(std::int32_t dachform, const std::array<cad::TPoint3D, 10>& ecken);

}  // namespace planner::planning
