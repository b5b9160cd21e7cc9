#pragma once
// The 4 x 4 matrix of the CAD library in row-vector form: points are rows
// (X, Y, Z, 1) multiplied from the left and the translation lies in the fourth
// row, so the memory image is what OpenGL expects for column vectors. Also the
// object coordinate system of an extrusion direction (arbitrary axis
// algorithm), box corners, and the conversions to the single-precision types
// handed to OpenGL.

#include <memory>

#include "cad/geom/CADUtilities.h"
#include "cad/geom/SingleMatrix.h"

namespace cad {

struct TCADMatrix {
  double M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  friend bool operator==(const TCADMatrix&, const TCADMatrix&) = default;
};

inline constexpr TCADMatrix IdentityMatrix{};

// A placement matrix kept on the heap by an entity; none stands for the identity.
using TCADMatrixPtr = std::unique_ptr<TCADMatrix>;

// ---- Building (each starts from the identity) -----------------------------------

TCADMatrix RotationMatrixX(double c, double s);
TCADMatrix RotationMatrixY(double c, double s);
TCADMatrix RotationMatrixZ(double c, double s);
TCADMatrix ScaleMatrix(const TPoint3D& factors);
// All four diagonal entries F: TransformPoint cancels it through w.
TCADMatrix UniformScaleMatrix(double f);
TCADMatrix TranslationMatrix(const TPoint3D& offset);
// Rows U, V, W; fourth row (0, 0, 0, 1).
TCADMatrix AxesMatrix(const TPoint3D& u, const TPoint3D& v, const TPoint3D& w);
TCADMatrixPtr NewMatrix();
void FreeMatrix(TCADMatrixPtr& m);

// ---- Combining and applying ---------------------------------------------------------

// R = A * B: applying R equals applying A, then B.
void MatrixMultiply(const TCADMatrix& a, const TCADMatrix& b, TCADMatrix& r);
// B none: A; A none: B; both: A * B in one matrix of this thread that the next
// call combining two matrices overwrites, so callers use it at once.
const TCADMatrix* CombineMatrices(const TCADMatrix* a, const TCADMatrix* b);
// (P, 1) times M, divided by w; w is accumulated in single precision.
TPoint3D TransformPoint(const TPoint3D& p, const TCADMatrix& m);
// (P, 1) times M without the division by w.
TPoint3D MatrixTransformPoint(const TCADMatrix& m, const TPoint3D& p);
// Replaces M by its inverse. A singular matrix (no pivot larger than 1e-14
// times its largest element) stays unchanged and the call answers false.
bool InvertMatrixInPlace(TCADMatrix& m);
// P carried back through M; non-finite coordinates when M is singular.
TPoint3D InverseTransformPoint(const TCADMatrix& m, const TPoint3D& p);

// ---- Object coordinate systems of an extrusion direction N ----------------------------

// The axes of N's object coordinate system as rows; the identity for N = Z.
TCADMatrix ExtrusionMatrix(const TPoint3D& n);
// P given in N's object coordinate system, returned in world coordinates.
TPoint3D DQSToWCS(const TPoint3D& n, const TPoint3D& p);
// World point P into N's object coordinate system; the inverse is taken in
// single precision, so results hold about seven significant digits.
void ExtrusionTransform(const TPoint3D& n, const TPoint3D& p, TPoint3D& result, TCADMatrix& matrix,
                        TCADMatrix& inverse);
TPoint3D ExtrusionTransformPoint(const TPoint3D& n, const TPoint3D& p);

// ---- Box corners (eight, corner i takes X, Y, Z from the first argument when
// bit value 1, 2, 4 of i is set) -------------------------------------------------------

void BoxCorners(const TPoint3D& a, const TPoint3D& b, TPointList& corners);
// As BoxCorners(second, first).
void BoxCornersOf(const TPoint3D& first, const TPoint3D& second, TPointList& corners);
void TransformedBoxCorners(const TPoint3D& a, const TPoint3D& b, const TCADMatrix& m, TPointList& corners);

// ---- Conversions to and from the single-precision types --------------------------------

void MatrixToGLSingle(const TCADMatrix& m, TSingleMatrix& g);
// The 16 doubles in memory order, as glMultMatrixd and glLoadMatrixd take them.
void MatrixToGLDouble(const TCADMatrix& m, double (&d)[16]);
void GLSingleToMatrix(const TSingleMatrix& g, TCADMatrix& m);
TAffineVector Point3DToAffine(const TPoint3D& p);
TPoint3D AffineToPoint3D(const TAffineVector& v);

}  // namespace cad
