/*
 * Builds, multiplies, inverts and applies 4 x 4 matrices, and uses them to carry points into and
 * out of the axes of an extrusion direction. The builders start from the identity and fill in a
 * few elements; MatrixMultiply chains matrices and TransformPoint applies them. ExtrusionMatrix
 * serves one direction as it stands, while ExtrusionTransform takes a single-precision inverse for
 * the other. The matrix inside CombineMatrices is the only state kept between calls.
 */
#include "cad/geom/CADUtilitiesGL.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace cad {

TCADMatrix RotationMatrixX(double c, double s) {
  TCADMatrix m;
  m.M[1][1] = c;
  m.M[1][2] = -s;
  m.M[2][1] = s;
  m.M[2][2] = c;
  return m;
}

TCADMatrix RotationMatrixY(double c, double s) {
  TCADMatrix m;
  m.M[0][0] = c;
  m.M[0][2] = s;
  m.M[2][0] = -s;
  m.M[2][2] = c;
  return m;
}

// The X axis maps to row 0: c = 0 and s = 1 turn it into (0, -1, 0), clockwise seen from +Z. The X
// and Y versions turn in the same sense about their axes.
TCADMatrix RotationMatrixZ(double c, double s) {
  TCADMatrix m;
  m.M[0][0] = c;
  m.M[0][1] = -s;
  m.M[1][0] = s;
  m.M[1][1] = c;
  return m;
}

TCADMatrix ScaleMatrix(const TPoint3D& factors) {
  TCADMatrix m;
  m.M[0][0] = factors.X;
  m.M[1][1] = factors.Y;
  m.M[2][2] = factors.Z;
  return m;
}

// With f = 2, MatrixTransformPoint carries (3, 0, 0) to (6, 0, 0), while TransformPoint divides by
// w = 2 and returns (3, 0, 0). ScaleMatrix leaves w at 1, so its factors survive both.
TCADMatrix UniformScaleMatrix(double f) {
  TCADMatrix m;
  for (int i = 0; i < 4; ++i) m.M[i][i] = f;
  return m;
}

TCADMatrix TranslationMatrix(const TPoint3D& offset) {
  TCADMatrix m;
  m.M[3][0] = offset.X;
  m.M[3][1] = offset.Y;
  m.M[3][2] = offset.Z;
  return m;
}

TCADMatrix AxesMatrix(const TPoint3D& u, const TPoint3D& v, const TPoint3D& w) {
  TCADMatrix m;
  const TPoint3D* rows[3] = {&u, &v, &w};
  for (int r = 0; r < 3; ++r) {
    m.M[r][0] = rows[r]->X;
    m.M[r][1] = rows[r]->Y;
    m.M[r][2] = rows[r]->Z;
    m.M[r][3] = 0.0;
  }
  return m;
}

TCADMatrixPtr NewMatrix() { return std::make_unique<TCADMatrix>(); }

void FreeMatrix(TCADMatrixPtr& m) { m.reset(); }

void MatrixMultiply(const TCADMatrix& a, const TCADMatrix& b, TCADMatrix& r) {
  TCADMatrix product;  // R may alias A or B
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += a.M[row][k] * b.M[k][col];
      product.M[row][col] = sum;
    }
  r = product;
}

const TCADMatrix* CombineMatrices(const TCADMatrix* a, const TCADMatrix* b) {
  // Two null arguments return null. With one, the caller gets its own matrix back, not a copy, so
  // the result lives only as long as that argument.
  if (b == nullptr) return a;
  if (a == nullptr) return b;
  thread_local TCADMatrix combined;
  MatrixMultiply(*a, *b, combined);
  return &combined;
}

TPoint3D TransformPoint(const TPoint3D& p, const TCADMatrix& m) {
  const TPoint3D r = MatrixTransformPoint(m, p);
  // For finite P and a fourth column of 0, 0, 0, 1, w is exactly 1 and the division changes
  // nothing.
  const float w = static_cast<float>(p.X * m.M[0][3]) + static_cast<float>(p.Y * m.M[1][3]) +
                  static_cast<float>(p.Z * m.M[2][3]) + static_cast<float>(m.M[3][3]);
  return {r.X / w, r.Y / w, r.Z / w};
}

TPoint3D MatrixTransformPoint(const TCADMatrix& m, const TPoint3D& p) {
  return {p.X * m.M[0][0] + p.Y * m.M[1][0] + p.Z * m.M[2][0] + m.M[3][0],
          p.X * m.M[0][1] + p.Y * m.M[1][1] + p.Z * m.M[2][1] + m.M[3][1],
          p.X * m.M[0][2] + p.Y * m.M[1][2] + p.Z * m.M[2][2] + m.M[3][2]};
}

bool InvertMatrixInPlace(TCADMatrix& m) {
  // Gauss-Jordan with row pivoting on a copy: a zero leading pivot of a regular
  // matrix (a quarter turn) is no failure, and a singular one leaves M as it was.
  double largest = 0.0;
  for (const auto& row : m.M)
    for (double v : row) largest = std::max(largest, std::fabs(v));
  if (!(largest > 0.0) || !std::isfinite(largest)) return false;
  // The bound scales with the largest element, translation included: 1000 gives 1e-11.
  const double tiny = largest * 1e-14;

  TCADMatrix a = m;
  TCADMatrix inv;
  for (int col = 0; col < 4; ++col) {
    int pivotRow = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a.M[r][col]) > std::fabs(a.M[pivotRow][col])) pivotRow = r;
    const double pivot = a.M[pivotRow][col];
    // Written as a negated test so that a NaN pivot is refused too.
    if (!(std::fabs(pivot) > tiny)) return false;
    if (pivotRow != col) {
      std::swap(a.M[pivotRow], a.M[col]);
      std::swap(inv.M[pivotRow], inv.M[col]);
    }
    for (int c = 0; c < 4; ++c) {
      a.M[col][c] /= pivot;
      inv.M[col][c] /= pivot;
    }
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      // Saved first, because the loop overwrites a.M[r][col] when c reaches col.
      const double f = a.M[r][col];
      if (f == 0.0) continue;
      for (int c = 0; c < 4; ++c) {
        a.M[r][c] -= f * a.M[col][c];
        inv.M[r][c] -= f * inv.M[col][c];
      }
    }
  }
  m = inv;
  return true;
}

TPoint3D InverseTransformPoint(const TCADMatrix& m, const TPoint3D& p) {
  TCADMatrix inverse = m;
  if (!InvertMatrixInPlace(inverse)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
  }
  return TransformPoint(p, inverse);
}

// N must have unit length: it becomes the third row as given, while the other two rows are
// normalized.
TCADMatrix ExtrusionMatrix(const TPoint3D& n) {
  if (SamePoint3D(n, ZAxis3D, 1e-10)) return IdentityMatrix;
  constexpr double kArbitraryBound = 1.0 / 64.0;
  // Near the Z axis, Z x N would shrink towards zero, so Y is the reference there. N = (0, 0, -1)
  // gives ax = (-1, 0, 0) and ay = (0, 1, 0).
  const TPoint3D reference =
      (std::fabs(n.X) < kArbitraryBound && std::fabs(n.Y) < kArbitraryBound) ? YAxis3D : ZAxis3D;
  const TPoint3D ax = NormalizeVector(CrossProduct(reference, n));
  const TPoint3D ay = NormalizeVector(CrossProduct(n, ax));
  return AxesMatrix(ax, ay, n);
}

TPoint3D DQSToWCS(const TPoint3D& n, const TPoint3D& p) { return TransformPoint(p, ExtrusionMatrix(n)); }

void ExtrusionTransform(const TPoint3D& n, const TPoint3D& p, TPoint3D& result, TCADMatrix& matrix,
                        TCADMatrix& inverse) {
  matrix = ExtrusionMatrix(n);
  TSingleMatrix single;
  MatrixToGLSingle(matrix, single);
  GLSingleToMatrix(InvertSingle(single), inverse);
  result = TransformPoint(p, inverse);
}

TPoint3D ExtrusionTransformPoint(const TPoint3D& n, const TPoint3D& p) {
  TPoint3D result;
  TCADMatrix matrix;
  TCADMatrix inverse;
  ExtrusionTransform(n, p, result, matrix, inverse);
  return result;
}

void BoxCorners(const TPoint3D& a, const TPoint3D& b, TPointList& corners) {
  corners.resize(8);
  // Corner 0 is B, corner 7 is A, and corner 5 (bits 1 and 4) is (a.X, b.Y, a.Z). A and B must not
  // refer to elements of corners, which is rewritten while they are read.
  for (int i = 0; i < 8; ++i)
    corners[static_cast<std::size_t>(i)] = {(i & 1) ? a.X : b.X, (i & 2) ? a.Y : b.Y, (i & 4) ? a.Z : b.Z};
}

void BoxCornersOf(const TPoint3D& first, const TPoint3D& second, TPointList& corners) {
  BoxCorners(second, first, corners);
}

void TransformedBoxCorners(const TPoint3D& a, const TPoint3D& b, const TCADMatrix& m, TPointList& corners) {
  BoxCorners(a, b, corners);
  for (auto& corner : corners) corner = TransformPoint(corner, m);
}

void MatrixToGLSingle(const TCADMatrix& m, TSingleMatrix& g) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) g.M[r][c] = static_cast<float>(m.M[r][c]);
}

// Rows and columns are not swapped, so the translation ends in d[12], d[13] and d[14].
void MatrixToGLDouble(const TCADMatrix& m, double (&d)[16]) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) d[r * 4 + c] = m.M[r][c];
}

void GLSingleToMatrix(const TSingleMatrix& g, TCADMatrix& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.M[r][c] = g.M[r][c];
}

// A float holds 24 significant bits: 16777217 becomes 16777216, so close points far from the
// origin can merge.
TAffineVector Point3DToAffine(const TPoint3D& p) {
  return {static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z)};
}

TPoint3D AffineToPoint3D(const TAffineVector& v) { return {v.X, v.Y, v.Z}; }

}  // namespace cad
