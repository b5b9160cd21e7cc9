/*
 * Checks the double-precision matrices, the object coordinate transforms, the box corner order and
 * the single-precision counterparts. Most tests push a point through a matrix and compare it with
 * a result worked out by hand, or multiply a matrix by its inverse and expect the identity. Points
 * are row vectors throughout, so in a product the left matrix acts first. Tolerances are wider
 * where values pass through single precision or the extrusion inverse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cad/geom/CADUtilitiesGL.h"

namespace cad {
namespace {

void ExpectPoint(const TPoint3D& expected, const TPoint3D& actual, double tol) {
  EXPECT_NEAR(expected.X, actual.X, tol);
  EXPECT_NEAR(expected.Y, actual.Y, tol);
  EXPECT_NEAR(expected.Z, actual.Z, tol);
}

void ExpectMatrix(const TCADMatrix& expected, const TCADMatrix& actual, double tol) {
  // Checking entry by entry lets a failure name its row and column.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(expected.M[r][c], actual.M[r][c], tol) << r << "," << c;
}

// A rotation, a scale and a move, so that no entry is trivial.
TCADMatrix Placement() {
  TCADMatrix m;
  MatrixMultiply(RotationMatrixZ(std::cos(0.3), std::sin(0.3)), ScaleMatrix({2, 3, 4}), m);
  // Here m is both the left operand and the result, so MatrixMultiply has to cope with an output
  // that aliases its input.
  MatrixMultiply(m, TranslationMatrix({5, -6, 7}), m);
  return m;
}

TEST(CadMatrix, BuildersSetTheirEntries) {
  struct Case {
    const char* name;
    TCADMatrix m;
    TPoint3D in;
    TPoint3D out;  // MatrixTransformPoint, worked out by hand
  };
  // In the axes case the coordinates weigh the three axes: 1 * (0,1,0) + 2 * (0,0,1) + 3 * (1,0,0)
  // = (3,1,2). The uniform scale doubles the point here because MatrixTransformPoint does not
  // divide by w.
  const Case cases[] = {
      // Row vectors: (x, y, z) * Rz(c, s) = (x c + y s, -x s + y c, z).
      {"RotationZ", RotationMatrixZ(0, 1), {1, 0, 0}, {0, -1, 0}},
      {"RotationX", RotationMatrixX(0, 1), {0, 1, 0}, {0, 0, -1}},
      {"RotationY", RotationMatrixY(0, 1), {1, 0, 0}, {0, 0, 1}},
      {"Scale", ScaleMatrix({2, 3, 4}), {1, 1, 1}, {2, 3, 4}},
      {"UniformScale", UniformScaleMatrix(2), {1, 2, 3}, {2, 4, 6}},
      {"Translation", TranslationMatrix({1, 2, 3}), {1, 1, 1}, {2, 3, 4}},
      {"Axes", AxesMatrix({0, 1, 0}, {0, 0, 1}, {1, 0, 0}), {1, 2, 3}, {3, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPoint(c.out, MatrixTransformPoint(c.m, c.in), 1e-15);
  }
  // The uniform scale cancels through w in TransformPoint.
  ExpectPoint({1, 2, 3}, TransformPoint({1, 2, 3}, UniformScaleMatrix(2)), 1e-15);
  // The corner entry has to be 1, or TransformPoint's division by w would rescale the point.
  EXPECT_EQ(1.0, AxesMatrix({1, 0, 0}, {0, 1, 0}, {0, 0, 1}).M[3][3]);
}

TEST(CadMatrix, MultiplyAppliesLeftThenRight) {
  TCADMatrix r;
  MatrixMultiply(TranslationMatrix({1, 0, 0}), RotationMatrixZ(0, 1), r);
  // Move to (2, 0, 0), then a quarter turn of the row form: (0, -2, 0).
  ExpectPoint({0, -2, 0}, TransformPoint({1, 0, 0}, r), 1e-15);
}

TEST(CadMatrix, CombineKeepsSingleMatricesAndSharesTheProduct) {
  const TCADMatrix a = TranslationMatrix({1, 2, 3});
  const TCADMatrix b = ScaleMatrix({2, 2, 2});
  EXPECT_EQ(nullptr, CombineMatrices(nullptr, nullptr));
  // With one matrix missing, the caller gets back the address of its own matrix and not a copy.
  EXPECT_EQ(&a, CombineMatrices(&a, nullptr));
  EXPECT_EQ(&b, CombineMatrices(nullptr, &b));
  const TCADMatrix* first = CombineMatrices(&a, &b);
  // The left matrix acts first: the origin moves to (1,2,3) and is then doubled.
  ExpectPoint({2, 4, 6}, TransformPoint({0, 0, 0}, *first), 1e-15);
  const TCADMatrix* second = CombineMatrices(&b, &a);
  EXPECT_EQ(first, second);  // one matrix, overwritten by the next product
  // The older pointer now shows the newer product, scale before move, so a caller that needs a
  // product for longer must copy it.
  ExpectPoint({1, 2, 3}, TransformPoint({0, 0, 0}, *first), 1e-15);
}

TEST(CadMatrix, InverseOfRegularMatrices) {
  // A quarter turn has cos = 0 in its first entry, so elimination without a row exchange would
  // divide by zero.
  const TCADMatrix cases[] = {Placement(), RotationMatrixZ(0, 1),  // zero leading pivot, still regular
                              AxesMatrix({0, 0, 1}, {1, 0, 0}, {0, 1, 0})};
  for (const auto& m : cases) {
    // The inversion overwrites its argument, so a copy goes in and the original remains for the
    // product.
    TCADMatrix inverse = m;
    ASSERT_TRUE(InvertMatrixInPlace(inverse));
    TCADMatrix product;
    MatrixMultiply(m, inverse, product);
    ExpectMatrix(IdentityMatrix, product, 1e-12);
  }
  const TCADMatrix m = Placement();
  ExpectPoint({1, 2, 3}, InverseTransformPoint(m, TransformPoint({1, 2, 3}, m)), 1e-12);
}

TEST(CadMatrix, SingularMatrixStaysAndReportsFailure) {
  TCADMatrix flat = ScaleMatrix({1, 1, 0});
  const TCADMatrix before = flat;
  EXPECT_FALSE(InvertMatrixInPlace(flat));
  // The comparison is exact: a failed inversion may not leave half-eliminated rows behind.
  EXPECT_EQ(before, flat);
  // The second axis is twice the first, so the matrix is singular although no row or column of it
  // is zero.
  TCADMatrix rankTwo = AxesMatrix({1, 2, 3}, {2, 4, 6}, {0, 0, 1});
  EXPECT_FALSE(InvertMatrixInPlace(rankTwo));
  TCADMatrix zero;
  for (auto& row : zero.M)
    for (double& v : row) v = 0;
  EXPECT_FALSE(InvertMatrixInPlace(zero));
  // The point version has no success flag; a matrix without an inverse shows as NaN coordinates.
  EXPECT_TRUE(std::isnan(InverseTransformPoint(ScaleMatrix({1, 1, 0}), {1, 1, 1}).X));
}

TEST(ObjectCoordinates, ArbitraryAxisAlgorithm) {
  const TPoint3D p{1, 2, 3};
  // For the Z axis as normal the two systems coincide, so the comparison can be exact.
  EXPECT_EQ(p, DQSToWCS(ZAxis3D, p));
  EXPECT_EQ(p, ExtrusionTransformPoint(ZAxis3D, p));
  // N = X: reference axis Z, Ax = (0, 1, 0), Ay = (0, 0, 1).
  ExpectPoint({3, 1, 2}, DQSToWCS(XAxis3D, p), 1e-15);
  ExpectPoint(p, ExtrusionTransformPoint(XAxis3D, {3, 1, 2}), 1e-6);
  // Both |N.X| and |N.Y| below 1/64: the reference axis is Y, so Ax = Y x N.
  const TPoint3D n{0.01, 0, 0.99995};
  const TCADMatrix m = ExtrusionMatrix(n);
  const TPoint3D ax = NormalizeVector(CrossProduct(YAxis3D, n));
  EXPECT_NEAR(ax.X, m.M[0][0], 1e-15);
  EXPECT_NEAR(ax.Z, m.M[0][2], 1e-15);
  // (0.02, 0, 1): the reference axis is Z, so Ax lies along world Y.
  EXPECT_NEAR(1.0, ExtrusionMatrix({0.02, 0, 1}).M[0][1], 1e-15);

  TPoint3D result;
  TCADMatrix matrix;
  TCADMatrix inverse;
  // The point goes out to world coordinates and must come back as it was; the call also hands out
  // the matrix and its inverse.
  ExtrusionTransform(XAxis3D, DQSToWCS(XAxis3D, {4, 5, 6}), result, matrix, inverse);
  ExpectPoint({4, 5, 6}, result, 1e-6);
  TCADMatrix product;
  MatrixMultiply(matrix, inverse, product);
  ExpectMatrix(IdentityMatrix, product, 1e-6);
}

TEST(BoxCornerOrder, BitsPickTheFirstArgument) {
  TPointList corners;
  // Bit 0 of the index stands for X, bit 1 for Y and bit 2 for Z, and a set bit takes the
  // coordinate from the first argument. Index 5 is binary 101 and gives (1, 0, 1).
  BoxCorners({1, 1, 1}, {0, 0, 0}, corners);
  const TPointList expected = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                               {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  EXPECT_EQ(expected, corners);
  // This variant takes its arguments the other way round, minimum first, and must arrive at the
  // same order.
  BoxCornersOf({0, 0, 0}, {1, 1, 1}, corners);
  EXPECT_EQ(expected, corners);
  TransformedBoxCorners({1, 1, 1}, {0, 0, 0}, TranslationMatrix({10, 0, 0}), corners);
  EXPECT_EQ((TPoint3D{10, 0, 0}), corners[0]);
  EXPECT_EQ((TPoint3D{11, 1, 1}), corners[7]);
}

TEST(GlConversions, SingleAndDoubleImages) {
  TCADMatrix m = Placement();
  m.M[3][0] = 0.1;  // not exact in single precision
  TSingleMatrix g;
  MatrixToGLSingle(m, g);
  // Conversion has to round to the nearest float, exactly as the literal 0.1f does.
  EXPECT_EQ(0.1f, g.M[3][0]);
  TCADMatrix back;
  GLSingleToMatrix(g, back);
  ExpectMatrix(m, back, 1e-6);
  // The digits lost in single precision do not return, so the round trip is close but not equal.
  EXPECT_NE(m.M[3][0], back.M[3][0]);
  double d[16];
  MatrixToGLDouble(m, d);
  EXPECT_EQ(m.M[3][0], d[12]);  // the translation ends the column-major image
  EXPECT_EQ(m.M[0][1], d[1]);
  // The values 1.5, 2.5 and 0.25 are exact in binary, which allows exact comparison; 0.1 has to
  // match its float rounding.
  EXPECT_EQ((TAffineVector{1.5f, 2.5f, 0.1f}), Point3DToAffine({1.5, 2.5, 0.1}));
  EXPECT_EQ((TPoint3D{1.5, 2.5, 0.25}), AffineToPoint3D({1.5f, 2.5f, 0.25f}));
}

TEST(SinglePrecision, InverseAndItsSingularThreshold) {
  TSingleMatrix m;
  MatrixToGLSingle(Placement(), m);
  const TSingleMatrix product = MultiplySingle(m, InvertSingle(m));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(r == c ? 1.0f : 0.0f, product.M[r][c], 1e-6f);
  // Determinant 1e-39 still inverts, 1e-41 gives the identity.
  TSingleMatrix tiny;
  // Three factors of 1e-13 give a determinant of 1e-39, and the first inverse entry is 1e-26 /
  // 1e-39 = 1e13.
  tiny.M[0][0] = tiny.M[1][1] = tiny.M[2][2] = 1e-13f;
  EXPECT_NEAR(1e13f, InvertSingle(tiny).M[0][0], 1e10f);
  // Now the product is 1e-15 * 1e-13 * 1e-13 = 1e-41, below the threshold.
  tiny.M[0][0] = 1e-15f;
  EXPECT_EQ(IdentitySingleMatrix, InvertSingle(tiny));
  // For a diagonal matrix the determinant is the product of the diagonal, 2 * 3 * 4 * 1 = 24.
  EXPECT_FLOAT_EQ(24.0f, DeterminantSingle([] {
                    TSingleMatrix s;
                    s.M[0][0] = 2;
                    s.M[1][1] = 3;
                    s.M[2][2] = 4;
                    return s;
                  }()));
}

TEST(SinglePrecision, ShadowMatrixFlattensOntoThePlane) {
  // Light at (0, 0, 10), plane z = 0: the point (1, 1, 5) casts to (2, 2, 0).
  const TSingleMatrix s = ShadowMatrix({0, 0, 0}, {0, 0, 1}, {0, 0, 10, 1});
  const TAffineVector cast = TransformAffine({1, 1, 5}, s);
  EXPECT_NEAR(2.0f, cast.X, 1e-6f);
  EXPECT_NEAR(2.0f, cast.Y, 1e-6f);
  EXPECT_NEAR(0.0f, cast.Z, 1e-6f);
  // A light at infinity straight above casts straight down onto z = 2.
  const TAffineVector down = TransformAffine({3, 4, 7}, ShadowMatrix({0, 0, 2}, {0, 0, 1}, {0, 0, 1, 0}));
  // The plane product of (3, 4, 7) is 7 - 2 = 5, and taking 5 times the light (0, 0, 1, 0) from
  // the point leaves (3, 4, 2) with w still 1.
  EXPECT_NEAR(3.0f, down.X, 1e-6f);
  EXPECT_NEAR(4.0f, down.Y, 1e-6f);
  EXPECT_NEAR(2.0f, down.Z, 1e-6f);
}

TEST(SinglePrecision, SinCosTableIncludesBothEnds) {
  std::vector<float> s;
  std::vector<float> c;
  SinCosTable(s, c, 0, 360, 5);
  ASSERT_EQ(5u, s.size());
  const float expectedS[] = {0, 1, 0, -1, 0};
  const float expectedC[] = {1, 0, -1, 0, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(expectedS[i], s[static_cast<std::size_t>(i)], 1e-6f);
    EXPECT_NEAR(expectedC[i], c[static_cast<std::size_t>(i)], 1e-6f);
  }
  // The tables still hold five entries from the call before, so a count of zero has to clear them.
  SinCosTable(s, c, 0, 360, 0);
  EXPECT_TRUE(s.empty());
}

}  // namespace
}  // namespace cad
