#pragma once
// The 4 x 4 matrix of the CAD library in row-vector form: points are rows
// (X, Y, Z, 1) multiplied from the left and the translation lies in the fourth
// row, so the memory image is what OpenGL expects for column vectors.

#include "cad/CADUtilities.h"

namespace cad {

struct TCADMatrix {
  double M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

inline constexpr TCADMatrix IdentityMatrix{};

// Identity with the offset in the fourth row.
TCADMatrix TranslationMatrix(const TPoint3D& offset);
// (P, 1) times M, divided by w; w is accumulated in single precision.
TPoint3D TransformPoint(const TPoint3D& p, const TCADMatrix& m);

}  // namespace cad
