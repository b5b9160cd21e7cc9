#pragma once
// Single-precision vectors and 4 x 4 matrices: what OpenGL receives and what
// the camera, the arcball and the projections compute with. Matrices are stored
// row after row in the row-vector convention of TCADMatrix (translation in the
// fourth row), so the memory image is OpenGL's column-major matrix.

#include <cstdint>
#include <vector>

namespace cad {

struct TAffineVector {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
  friend bool operator==(const TAffineVector&, const TAffineVector&) = default;
};

struct TVector4f {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
  float W = 0.0f;
  friend bool operator==(const TVector4f&, const TVector4f&) = default;
};

struct TSingleMatrix {
  float M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  friend bool operator==(const TSingleMatrix&, const TSingleMatrix&) = default;
};

inline constexpr TSingleMatrix IdentitySingleMatrix{};

// R = A * B: applying R equals applying A, then B.
TSingleMatrix MultiplySingle(const TSingleMatrix& a, const TSingleMatrix& b);
// (V, 1) * M, divided by w.
TAffineVector TransformAffine(const TAffineVector& v, const TSingleMatrix& m);
// V * M with V's own w.
TVector4f TransformVector4(const TVector4f& v, const TSingleMatrix& m);
float DeterminantSingle(const TSingleMatrix& m);
// The inverse as adjoint over determinant; the identity when the determinant's
// magnitude is below 1e-40 (a singular matrix has no inverse to give).
TSingleMatrix InvertSingle(const TSingleMatrix& m);

// Projects points from the light onto the plane through PlanePoint with normal
// PlaneNormal. A light with W = 0 lies at infinity in its direction.
TSingleMatrix ShadowMatrix(const TAffineVector& planePoint, const TAffineVector& planeNormal,
                           const TVector4f& lightPosition);

// Sine and cosine of Count angles spaced evenly from StartDeg to EndDeg, both
// ends included (a single angle is StartDeg). Both tables get Count entries.
void SinCosTable(std::vector<float>& sines, std::vector<float>& cosines, double startDeg, double endDeg,
                 std::int32_t count);

}  // namespace cad
