/*
 * Carries out single-precision 4 x 4 matrix arithmetic: products, point transforms, determinant,
 * inverse, shadow projection and sine tables. Points are row vectors on the left of the matrix, so
 * component k of a point meets row k. An affine point goes through the four-component transform
 * with w = 1 and is then divided by the w that comes out. Determinant and inverse share one path,
 * from 3 x 3 minors to signed cofactors.
 */
#include "cad/geom/SingleMatrix.h"

#include <cmath>
#include <numbers>

namespace cad {

TSingleMatrix MultiplySingle(const TSingleMatrix& a, const TSingleMatrix& b) {
  TSingleMatrix r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.M[row][k] * b.M[k][col];
      r.M[row][col] = sum;
    }
  return r;
}

TVector4f TransformVector4(const TVector4f& v, const TSingleMatrix& m) {
  const float in[4] = {v.X, v.Y, v.Z, v.W};
  float out[4] = {0, 0, 0, 0};
  for (int col = 0; col < 4; ++col)
    for (int k = 0; k < 4; ++k) out[col] += in[k] * m.M[k][col];
  return {out[0], out[1], out[2], out[3]};
}

TAffineVector TransformAffine(const TAffineVector& v, const TSingleMatrix& m) {
  const TVector4f r = TransformVector4({v.X, v.Y, v.Z, 1.0f}, m);
  // The matrix must give this point a nonzero w, since the division has no guard.
  return {r.X / r.W, r.Y / r.W, r.Z / r.W};
}

namespace {

// Determinant of the 3 x 3 minor without row `skipRow` and column `skipCol`.
float Minor(const TSingleMatrix& m, int skipRow, int skipCol) {
  float a[3][3];
  for (int r = 0, i = 0; r < 4; ++r) {
    if (r == skipRow) continue;
    // Column j restarts for each kept row and i advances past kept rows only, so the nine
    // remaining entries close up in order.
    for (int c = 0, j = 0; c < 4; ++c) {
      if (c == skipCol) continue;
      a[i][j++] = m.M[r][c];
    }
    ++i;
  }
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

float Cofactor(const TSingleMatrix& m, int row, int col) {
  const float minor = Minor(m, row, col);
  // The signs alternate like a chessboard: row 0, column 1 has the odd sum 1 and is negated.
  return ((row + col) % 2 == 0) ? minor : -minor;
}

}  // namespace

float DeterminantSingle(const TSingleMatrix& m) {
  float det = 0.0f;
  for (int col = 0; col < 4; ++col) det += m.M[0][col] * Cofactor(m, 0, col);
  return det;
}

TSingleMatrix InvertSingle(const TSingleMatrix& m) {
  const float det = DeterminantSingle(m);
  // Written as a negated >= so that a NaN determinant also ends in the identity; a plain < would
  // let it through.
  if (!(std::fabs(det) >= 1e-40f)) return IdentitySingleMatrix;
  TSingleMatrix inverse;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) inverse.M[col][row] = Cofactor(m, row, col) / det;  // adjoint
  return inverse;
}

TSingleMatrix ShadowMatrix(const TAffineVector& planePoint, const TAffineVector& planeNormal,
                           const TVector4f& lightPosition) {
  const float plane[4] = {planeNormal.X, planeNormal.Y, planeNormal.Z,
                          -(planeNormal.X * planePoint.X + planeNormal.Y * planePoint.Y +
                            planeNormal.Z * planePoint.Z)};
  const float light[4] = {lightPosition.X, lightPosition.Y, lightPosition.Z, lightPosition.W};
  const float dot = plane[0] * light[0] + plane[1] * light[1] + plane[2] * light[2] + plane[3] * light[3];
  // Row form of dot * I - light * plane^T: a point row p becomes
  // dot * p - (plane . p) * light, which lies on the plane.
  TSingleMatrix s;
  // For the light (0, 0, 10, 1) and the plane z = 0, dot is 10; the point (1, 1, 5, 1) becomes
  // (10, 10, 0, 5), which is (2, 2, 0) after division by w.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) s.M[r][c] = (r == c ? dot : 0.0f) - plane[r] * light[c];
  return s;
}

void SinCosTable(std::vector<float>& sines, std::vector<float>& cosines, double startDeg, double endDeg,
                 std::int32_t count) {
  const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
  sines.assign(n, 0.0f);
  cosines.assign(n, 0.0f);
  // Five angles from 0 to 360 have four gaps, hence a step of 90; a single angle has no gap and
  // would divide by zero.
  const double step = n > 1 ? (endDeg - startDeg) / static_cast<double>(n - 1) : 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // Computing the angle from the index keeps rounding errors from adding up along the table.
    const double a = (startDeg + step * static_cast<double>(i)) * std::numbers::pi / 180.0;
    sines[i] = static_cast<float>(std::sin(a));
    cosines[i] = static_cast<float>(std::cos(a));
  }
}

}  // namespace cad
