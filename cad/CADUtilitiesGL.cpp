/*
 * Builds offset matrices and maps points through a matrix, ending with the perspective divide.
 */
#include "cad/CADUtilitiesGL.h"

namespace cad {

TCADMatrix TranslationMatrix(const TPoint3D& offset) {
  TCADMatrix m;
  m.M[3][0] = offset.X;
  m.M[3][1] = offset.Y;
  m.M[3][2] = offset.Z;
  return m;
}

TPoint3D TransformPoint(const TPoint3D& p, const TCADMatrix& m) {
  const double x = p.X * m.M[0][0] + p.Y * m.M[1][0] + p.Z * m.M[2][0] + m.M[3][0];
  const double y = p.X * m.M[0][1] + p.Y * m.M[1][1] + p.Z * m.M[2][1] + m.M[3][1];
  const double z = p.X * m.M[0][2] + p.Y * m.M[1][2] + p.Z * m.M[2][2] + m.M[3][2];
  const float w = static_cast<float>(p.X * m.M[0][3]) + static_cast<float>(p.Y * m.M[1][3]) +
                  static_cast<float>(p.Z * m.M[2][3]) + static_cast<float>(m.M[3][3]);
  // An affine matrix has (0, 0, 0, 1) as its fourth column, which makes w 1; w must not be zero.
  return {x / w, y / w, z / w};
}

}  // namespace cad
