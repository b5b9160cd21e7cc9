// Mesh generation, element stiffness, assembly of the system matrix and of
// the equivalent nodal loads, freedoms and the plane check.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "numeric/BandOrdering.h"
#include "statics/frame/DiagonalProduct.h"
#include "statics/frame/StabSystem.h"

namespace statics {

namespace {

// An absolute limit without a unit: the code applies it to coordinates, to the 0..1 position along
// a segment and to force components alike.
constexpr double kTolerance = 1e-10;
constexpr std::int32_t kNodeDofs = 6;

using cad::AddPoint3D;
using cad::Distance3D;
using cad::DotProduct;
using cad::ScalePoint3D;
using cad::SubPoint3D;

// Point Q lies on the segment P1-P2 (see the tolerances per axis).
bool OnSegment(const TPoint3D& q, const TPoint3D& p1, const TPoint3D& p2) {
  // The position t is taken from the first axis on which the segment has an extent, X before Y
  // before Z, so the divisor is never near zero. The other coordinates must then match the point
  // at t. Z is allowed 0.001 there, X and Y only 1e-10: on (0,0,0)-(4,0,2) the point (1,0,0.5005)
  // has t = 0.25 and passes with a Z error of 0.0005, while the same error in Y fails. A segment
  // without length contains no point.
  const TPoint3D d = SubPoint3D(p2, p1);
  const auto inUnit = [](double t) { return t >= -kTolerance && t <= 1 + kTolerance; };
  if (std::fabs(d.X) > kTolerance) {
    const double t = (q.X - p1.X) / d.X;
    return inUnit(t) && std::fabs(q.Y - (p1.Y + t * d.Y)) <= kTolerance && std::fabs(q.Z - (p1.Z + t * d.Z)) <= 0.001;
  }
  if (std::fabs(d.Y) > kTolerance) {
    const double t = (q.Y - p1.Y) / d.Y;
    return inUnit(t) && std::fabs(q.X - p1.X) <= kTolerance && std::fabs(q.Z - (p1.Z + t * d.Z)) <= 0.001;
  }
  if (std::fabs(d.Z) > kTolerance) {
    const double t = (q.Z - p1.Z) / d.Z;
    return inUnit(t) && std::fabs(q.X - p1.X) <= kTolerance && std::fabs(q.Y - p1.Y) <= kTolerance;
  }
  return false;
}

// False only where OnSegment is false too: q lies outside the segment's box
// widened by more than OnSegment's tolerances (0.001 across, 1e-10 along).
bool MayLieOnSegment(const TPoint3D& q, const TPoint3D& p1, const TPoint3D& p2) {
  // The margin has to stay above the 0.001 in OnSegment; if a tolerance there grows, this one must
  // grow too, or FindElement would discard points that OnSegment accepts.
  const double margin = 0.002 + 1e-9 * (std::fabs(p2.X - p1.X) + std::fabs(p2.Y - p1.Y) + std::fabs(p2.Z - p1.Z));
  const auto outside = [margin](double v, double a, double b) {
    return v < std::min(a, b) - margin || v > std::max(a, b) + margin;
  };
  return !(outside(q.X, p1.X, p2.X) || outside(q.Y, p1.Y, p2.Y) || outside(q.Z, p1.Z, p2.Z));
}

// e = f * l coordinate by coordinate.
bool Parallel(const TPoint3D& e, const TPoint3D& l) {
  // The factor comes from the first nonzero component of l and may be negative, so opposite
  // directions count as parallel: e = (2,0,0) and l = (-4,0,0) give f = -0.5. With l = 0 the
  // factor stays 0 and only a zero e passes.
  double f = 0;
  if (std::fabs(l.X) > kTolerance)
    f = e.X / l.X;
  else if (std::fabs(l.Y) > kTolerance)
    f = e.Y / l.Y;
  else if (std::fabs(l.Z) > kTolerance)
    f = e.Z / l.Z;
  return std::fabs(e.X - f * l.X) <= kTolerance && std::fabs(e.Y - f * l.Y) <= kTolerance &&
         std::fabs(e.Z - f * l.Z) <= kTolerance;
}

// Static condensation of DOF r: K(i, j) -= K(i, r) K(r, j) / K(r, r), leaving
// row and column r zero.
void CondenseDof(TMatrix& k, std::int32_t r) {
  // Reducing [[4, 2], [2, 3]] by r = 1 leaves 3 - 2 * 2 / 4 = 2 in the lower right corner.
  const double krr = k.GetValue(r, r);
  const std::int32_t n = k.Rows();
  // A DOF without stiffness, such as the torsion of a bar with It = 0, has nothing to
  // redistribute; dividing by it would fill the matrix with NaN.
  if (krr == 0.0) {
    for (std::int32_t i = 1; i <= n; ++i) {
      k.SetValue(i, r, 0.0);
      k.SetValue(r, i, 0.0);
    }
    return;
  }
  // Row and column r are copied first because the loop below overwrites them while their old
  // values are still needed. Index 0 stays unused, as the matrix counts from 1.
  std::vector<double> column(static_cast<std::size_t>(n) + 1);
  std::vector<double> row(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    column[static_cast<std::size_t>(i)] = k.GetValue(i, r);
    row[static_cast<std::size_t>(i)] = k.GetValue(r, i);
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      k.SetValue(i, j, k.GetValue(i, j) - column[static_cast<std::size_t>(i)] * row[static_cast<std::size_t>(j)] / krr);
}

// The comparison is exact, without a tolerance, because ToGlobalStiffness uses the result to skip
// the products altogether; a nearly identical matrix must still be multiplied.
bool IsIdentity(const TMatrix& m) {
  if (m.Rows() != m.Cols()) return false;
  const double* v = m.Data();
  for (std::int32_t r = 0; r < m.Rows(); ++r)
    for (std::int32_t c = 0; c < m.Cols(); ++c)
      if (v[r * m.Cols() + c] != (r == c ? 1.0 : 0.0)) return false;
  return true;
}

// T K T^-1.
void ToGlobalStiffness(const TMatrix& local, const TMatrix& t, const TMatrix& tInverse, TMatrix& global) {
  if (IsIdentity(t) && IsIdentity(tInverse) && local.Rows() == t.Rows() && local.Cols() == t.Rows()) {
    // A bar along +X: the products would return K itself, each zero as +0.
    global.SetSize(local.Rows(), local.Cols());
    // Adding 0.0 turns -0.0 into +0.0. Such zeros do occur: with Iz = 0 the entry -z12 is -0.0.
    for (std::int32_t r = 1; r <= local.Rows(); ++r)
      for (std::int32_t c = 1; c <= local.Cols(); ++c) global.SetValue(r, c, local.GetValue(r, c) + 0.0);
    return;
  }
  TMatrix tk;
  // Multiply takes the right-hand factor first, so this is T * K and the next line appends T^-1 on
  // the right. ToGlobal shows the same order, since a 1x12 row can only stand to the left of the
  // 12x12 matrix.
  tk.Multiply(local, t);
  global.Multiply(tInverse, tk);
}

void SetSymmetric(TMatrix& k, std::int32_t r, std::int32_t c, double value) {
  k.SetValue(r, c, value);
  k.SetValue(c, r, value);
}

}  // namespace

// ---- bars --------------------------------------------------------------------------

double TStab::GetLength() {
  // Length is a stored copy that the stiffness and the load methods read directly, so this has to
  // run again after an end point has moved.
  Length = Distance3D(GetPoint(), GetPoint2());
  return Length;
}

// Must run before BuildLocalStiffness, which needs the length, the element count and the
// transformation set here.
std::int32_t TStab::Prepare() {
  GetLength();
  // At least one element, also for an element count of 0.
  ElementCount = std::max<std::int32_t>(1, System ? System->ElementsPerBar : 1);
  // One column for each node along the bar: n elements have n + 1 nodes.
  Displacements.SetSize(7, ElementCount + 1);
  BuildTransformation();
  return ElementCount;
}

// One matrix serves all elements of the bar, as they share the same length b. DOFs 1 to 3 are the
// displacements along local x, y and z and 4 to 6 the rotations about them at the start; 7 to 12
// repeat this at the end. Entries not set here rely on SetSize leaving zeros. Length must be
// greater than zero, which BuildMesh checks before the call.
const TMatrix& TStab::BuildLocalStiffness() {
  const double b = Length / ElementCount;
  const double e = E();
  const double area = A() / 1e4;
  const double iy = Iy() * 1e-8;
  const double iz = Iz() * 1e-8;
  const double it = It() * 1e-8;
  const double g = e / 2.6666666666666667;
  TMatrix& k = LocalStiffness;
  k.SetSize(12, 12);
  const double ea = e * area / b;
  SetSymmetric(k, 1, 1, ea);
  SetSymmetric(k, 7, 7, ea);
  SetSymmetric(k, 1, 7, -ea);
  // Bending in the local xy plane (Iz): v and rotation about z.
  const double z12 = 12 * e * iz / (b * b * b);
  // With e * iz = 1 and b = 2, z12 and z6 are both 1.5. A rigid rotation by 1 about z (v2 = 2,
  // both rotations 1) then gives -1.5 * 2 + 1.5 + 1.5 = 0 in row 2, as it must.
  const double z6 = 6 * e * iz / (b * b);
  SetSymmetric(k, 2, 2, z12);
  SetSymmetric(k, 8, 8, z12);
  SetSymmetric(k, 2, 8, -z12);
  SetSymmetric(k, 2, 6, z6);
  SetSymmetric(k, 2, 12, z6);
  SetSymmetric(k, 6, 8, -z6);
  SetSymmetric(k, 8, 12, -z6);
  SetSymmetric(k, 6, 6, 4 * e * iz / b);
  SetSymmetric(k, 12, 12, 4 * e * iz / b);
  SetSymmetric(k, 6, 12, 2 * e * iz / b);
  // Bending in the local xz plane (Iy): w and rotation about y.
  const double y12 = 12 * e * iy / (b * b * b);
  // The coupling signs are the reverse of those in the xy plane, because a positive rotation about
  // y lowers w along x while a positive rotation about z raises v.
  const double y6 = 6 * e * iy / (b * b);
  SetSymmetric(k, 3, 3, y12);
  SetSymmetric(k, 9, 9, y12);
  SetSymmetric(k, 3, 9, -y12);
  SetSymmetric(k, 3, 5, -y6);
  SetSymmetric(k, 3, 11, -y6);
  SetSymmetric(k, 5, 9, y6);
  SetSymmetric(k, 9, 11, y6);
  SetSymmetric(k, 5, 5, 4 * e * iy / b);
  SetSymmetric(k, 11, 11, 4 * e * iy / b);
  SetSymmetric(k, 5, 11, 2 * e * iy / b);
  // Torsion.
  SetSymmetric(k, 4, 4, g * it / b);
  SetSymmetric(k, 10, 10, g * it / b);
  SetSymmetric(k, 4, 10, -g * it / b);
  // The global form is kept on the bar too, so that elements without releases can copy it instead
  // of multiplying again.
  ToGlobalStiffness(k, Transformation, InverseTransformation, GlobalStiffness);
  return LocalStiffness;
}

// Fills four equal 3x3 blocks on the diagonal, one each for the displacements and rotations of the
// two nodes. The columns of a block are the local axes in global components, so T turns local
// vectors into global ones.
void TStab::BuildTransformation() {
  const TPoint3D p1 = GetPoint();
  const TPoint3D p2 = GetPoint2();
  const TPoint3D d = SubPoint3D(p2, p1);
  Transformation.SetSize(12, 12);
  Angle = 0;
  // A bar along +X already has the global axes as its local ones, so neither the axis construction
  // nor the inversion is needed. A bar along -X does not qualify and takes the general path.
  if (std::fabs(d.Y) <= kTolerance && std::fabs(d.Z) <= kTolerance && d.X > 0) {
    Transformation.SetPattern(1);
    InverseTransformation.Assign(Transformation);
    diagonalTransformation_ = true;
    return;
  }
  // Angle stays 0 for a bar without a Z component. It is not used for the matrix below, which
  // comes from the axis vectors alone.
  if (std::fabs(d.Z) > kTolerance) {
    const bool sameY = std::fabs(p1.Y - p2.Y) <= kTolerance;
    Angle = cad::VectorAngleXY(sameY ? TPoint3D{d.X, d.Z, 0} : TPoint3D{d.Y, d.Z, 0});
  }
  // Local axes: x from P1 to P2; y is the global Y axis for a bar without a Y
  // component, else horizontal and to the left of x; z completes the right-handed frame.
  const TPoint3D ex = cad::NormalizeVector(d);
  // The case without a Y component also catches vertical bars, for which Z x ex would vanish. For
  // ex = (0,0,1) the result is ey = (0,1,0) and ez = (-1,0,0).
  TPoint3D ey = std::fabs(d.Y) <= kTolerance ? cad::YAxis3D : cad::CrossProduct(cad::ZAxis3D, ex);
  const TPoint3D ez = cad::NormalizeVector(cad::CrossProduct(ex, ey));
  // The first ey need not have unit length, so it is recomputed from two unit vectors. For ex =
  // (0,0.6,0.8) it starts as (-0.6,0,0), ez becomes (0,-0.8,0.6) and ey ends as (-1,0,0).
  ey = cad::CrossProduct(ez, ex);
  const TPoint3D axes[3] = {ex, ey, ez};
  for (std::int32_t block = 0; block < 4; ++block)
    for (std::int32_t axis = 0; axis < 3; ++axis) {
      const std::int32_t c = block * 3 + axis + 1;
      Transformation.SetValue(block * 3 + 1, c, axes[axis].X);
      Transformation.SetValue(block * 3 + 2, c, axes[axis].Y);
      Transformation.SetValue(block * 3 + 3, c, axes[axis].Z);
    }
  InverseTransformation.Assign(Transformation);
  InverseTransformation.Invert();
  // Bars along -X still get a diagonal matrix, with -1, 1, -1 in each block, and can use the short
  // product in ToGlobal.
  diagonalTransformation_ = IsDiagonal(Transformation) && IsDiagonal(InverseTransformation);
}

// ---- elements ----------------------------------------------------------------------------

std::vector<std::int32_t> TElement::ReleasedDofs() const {
  // Results are numbers in the 12-DOF element: start releases keep 1 to 6, end releases move to 7
  // to 12, so an end release 5 becomes 11. Inner elements of a bar get none, and with one element
  // per bar the same element gets both sets. Numbers outside 1 to 6 are ignored.
  std::vector<std::int32_t> dofs;
  if (Stab == nullptr) return dofs;
  if (IsFirstOfBar())
    for (const std::int32_t k : Stab->StartReleases)
      if (k >= 1 && k <= 6) dofs.push_back(k);
  if (IsLastOfBar())
    for (const std::int32_t k : Stab->EndReleases)
      if (k >= 1 && k <= 6) dofs.push_back(6 + k);
  return dofs;
}

// Needs the bar's matrices from BuildLocalStiffness. The returned reference belongs to
// LocalStiffness and dies with the next call, which replaces that matrix.
const TMatrix& TElement::ComputeStiffness() {
  LocalStiffness = std::make_unique<TMatrix>();
  GlobalStiffness = std::make_unique<TMatrix>();
  LocalStiffness->Assign(Stab->LocalStiffness);
  const auto released = ReleasedDofs();
  if (released.empty()) {
    GlobalStiffness->Assign(Stab->GlobalStiffness);
    return *LocalStiffness;
  }
  // Each step works on the result of the one before, and CondenseLoads must go through the DOFs in
  // the same order to stay consistent with it.
  for (const std::int32_t r : released) CondenseDof(*LocalStiffness, r);
  ToGlobalStiffness(*LocalStiffness, Stab->Transformation, Stab->InverseTransformation, *GlobalStiffness);
  return *LocalStiffness;
}

void TElement::CondenseLoads(TMatrix& fe) const {
  const auto released = ReleasedDofs();
  if (released.empty()) return;
  // The same elimination as for the stiffness, so that a hinge carries no
  // share of the element's loads: fe -= K(:, r) fe(r) / K(r, r).
  TMatrix k;
  // The start is the bar's unreduced matrix, not the element's own, whose released rows are
  // already eliminated and would leave no pivots.
  k.Assign(Stab->LocalStiffness);
  for (const std::int32_t r : released) {
    const double krr = k.GetValue(r, r);
    if (krr != 0.0) {
      // A full uniform load q in y with DOF 6 released shows the effect: the end moment goes from
      // -q l^2 / 12 by another half of that, K(12,6) / K(6,6) = 2 / 4, to -q l^2 / 8, and the
      // start force from q l / 2 to 3 q l / 8.
      const double fr = fe.GetValue(1, r);
      for (std::int32_t i = 1; i <= 12; ++i) fe.SetValue(1, i, fe.GetValue(1, i) - k.GetValue(i, r) * fr / krr);
    }
    fe.SetValue(1, r, 0.0);
    // Only now may the matrix be reduced, since this clears column r, which the load step above
    // still had to read.
    CondenseDof(k, r);
  }
}

// Each local component is the dot product with one column of the first 3x3 block, that is, with
// one local axis. For a bar along -X a global (1,0,0) becomes (-1,0,0).
TPoint3D TElement::ToLocal(const TPoint3D& global) const {
  const TMatrix& t = Stab->Transformation;
  TPoint3D local;
  double* out[3] = {&local.X, &local.Y, &local.Z};
  for (std::int32_t k = 1; k <= 3; ++k)
    *out[k - 1] = global.X * t.GetValue(1, k) + global.Y * t.GetValue(2, k) + global.Z * t.GetValue(3, k);
  return local;
}

void TElement::ToGlobal(const TMatrix& local, TMatrix& global) const {
  // Row times T^-1: the column vector T * local.
  if (!Stab->DiagonalTransformation() || !RowTimesDiagonal(local, Stab->InverseTransformation, global, true))
    global.Multiply(Stab->InverseTransformation, local);
}

// Each column is one load event. Row 1 holds the position along the element, row 2 the kind (0
// point load, 1 start and 2 end of a line load), rows 3 to 5 the local Z, X and Y values in that
// order, row 6 the load index, row 7 the slope and row 8 the moment of an eccentric point load.
TMatrix& TElement::EnsureLoadTable() {
  if (!LoadTable) LoadTable = std::make_unique<TMatrix>(8, 0);
  return *LoadTable;
}

// Records the load in the element's table, adds its local nodal loads to FixedEndForces and leaves
// the global ones of this load alone in work, which the caller passes to AddToLoadVector.
void TElement::AddLineLoad(TFLast& load, TMatrix& work) {
  const double l = Stab->Length / Stab->ElementCount;
  Length = l;
  const TPoint3D start = GetPoint();
  const TPoint3D axis = cad::NormalizeVector(SubPoint3D(GetPoint2(), start));
  const TPoint3D loadStart = load.GetPoint();
  const TPoint3D loadEnd = load.GetPoint2();
  const bool starts = OnSegment(loadStart, start, GetPoint2());

  // The loaded part, as positions along the element; a load given against the
  // element's direction covers the same part.
  const double t1 = DotProduct(SubPoint3D(loadStart, start), axis);
  const double t2 = DotProduct(SubPoint3D(loadEnd, start), axis);
  // On an element of length 2, a load running from 1.5 back to -1 gives s = 0, e = 1.5 and c =
  // 1.5. Without an overlap both ends clamp to the same position, c is 0 and the nodal loads
  // vanish.
  const double s = std::clamp(std::min(t1, t2), 0.0, l);
  const double e = std::clamp(std::max(t1, t2), 0.0, l);
  const double c = e - s;

  // Where the load does not start, only components that do not vary count.
  const auto component = [starts](double value, double startValue, double endValue) {
    return starts || startValue == endValue ? value : 0.0;
  };
  const TPoint3D qStart = ToLocal({component(load.QxStart(), load.QxStart(), load.QxEnd()),
                                   component(load.QyStart(), load.QyStart(), load.QyEnd()),
                                   component(load.QzStart(), load.QzStart(), load.QzEnd())});
  const TPoint3D qEnd = ToLocal({component(load.QxEnd(), load.QxStart(), load.QxEnd()),
                                 component(load.QyEnd(), load.QyStart(), load.QyEnd()),
                                 component(load.QzEnd(), load.QzStart(), load.QzEnd())});

  load.UpdateSlope();
  TMatrix& table = EnsureLoadTable();
  const auto addEvent = [&](double position, double kind, const TPoint3D& q) {
    table.AddColumn();
    const std::int32_t col = table.Cols();
    table.SetValue(1, col, position);
    table.SetValue(2, col, kind);
    table.SetValue(3, col, q.Z);
    table.SetValue(4, col, q.X);
    table.SetValue(5, col, q.Y);
    table.SetValue(6, col, load.Index);
    table.SetValue(7, col, load.Slope());
  };
  addEvent(s, 1, qStart);
  addEvent(e, 2, qEnd);

  // w1 and w2 are the distances from the centre of the loaded part to the element's start and end;
  // m1 and m2 are the end moments for a unit load with both ends clamped.
  const double w1 = s + c / 2;
  const double w2 = l - w1;
  // A full load on l = 2 gives 0.5 * (1 - 1/3) = 1/3, the familiar l^2 / 12. A load on the first
  // half only gives m1 = 0.2292 and m2 = 0.1042, hence end forces of 0.8125 and 0.1875, which add
  // up to the loaded length 1.
  const double m1 = (c / (l * l)) * (w1 * w2 * w2 + (c * c / 12) * (l - 3 * w2));
  const double m2 = (c / (l * l)) * (w1 * w1 * w2 + (c * c / 12) * (l - 3 * w1));
  TMatrix fe(1, 12);
  fe.SetValue(1, 3, qStart.Z * (m1 - m2 + c * w2) / l);
  // Moments about y carry the opposite sign to those about z below, matching the coupling signs in
  // BuildLocalStiffness.
  fe.SetValue(1, 5, -qStart.Z * m1);
  fe.SetValue(1, 9, qStart.Z * (m2 - m1 + c * w1) / l);
  fe.SetValue(1, 11, qStart.Z * m2);
  fe.SetValue(1, 2, qStart.Y * (m1 - m2 + c * w2) / l);
  fe.SetValue(1, 6, qStart.Y * m1);
  fe.SetValue(1, 8, qStart.Y * (m2 - m1 + c * w1) / l);
  fe.SetValue(1, 12, -qStart.Y * m2);
  fe.SetValue(1, 1, qStart.X * c / 2);
  fe.SetValue(1, 7, qStart.X * c / 2);
  CondenseLoads(fe);
  // FixedEndForces sums all loads on the element in local axes, after the releases; Assemble
  // resets it before the first load.
  for (std::int32_t k = 1; k <= 12; ++k) FixedEndForces.SetValue(1, k, FixedEndForces.GetValue(1, k) + fe.GetValue(1, k));
  ToGlobal(fe, work);
}

void TElement::AddPointLoad(const TPLast& load, TMatrix& work) {
  const double l = Stab->Length / Stab->ElementCount;
  Length = l;
  TMatrix& table = EnsureLoadTable();
  // The last column is filled, not a new one: FindElement has already appended it when called with
  // addEvent. Without that call a second load would overwrite the column of the first.
  if (table.Cols() == 0) table.AddColumn();
  const std::int32_t col = table.Cols();
  const TPoint3D f = ToLocal({load.Fx(), load.Fy(), load.Fz()});
  const double moment = f.X * load.Eccentricity;
  // a is the distance from the element's start and b the rest, so the load point has to lie on the
  // element, as FindElement ensures.
  const double a = Distance3D(GetPoint(), load.GetPoint());
  const double b = l - a;
  table.SetValue(2, col, 0);
  table.SetValue(4, col, f.X);
  table.SetValue(5, col, f.Y);
  table.SetValue(3, col, f.Z);
  table.SetValue(8, col, moment);
  table.SetValue(6, col, load.Index);
  table.SetValue(1, col, a);

  TMatrix fe(1, 12);
  const double l3 = l * l * l;
  // With l = 4 and a = 1 the start takes 9 * 6 / 64 = 0.84375 of the force and the end the
  // remaining 0.15625; the end moments are 0.5625 and 0.1875 times the force.
  fe.SetValue(1, 3, f.Z * b * b * (2 * a + l) / l3);
  fe.SetValue(1, 5, -f.Z * a * b * b / (l * l));
  fe.SetValue(1, 9, f.Z - fe.GetValue(1, 3));
  fe.SetValue(1, 11, f.Z * a * a * b / (l * l));
  fe.SetValue(1, 2, f.Y * b * b * (2 * a + l) / l3);
  fe.SetValue(1, 6, f.Y * a * b * b / (l * l));
  fe.SetValue(1, 8, f.Y - fe.GetValue(1, 2));
  fe.SetValue(1, 12, -f.Y * a * a * b / (l * l));
  if (std::fabs(f.X / 2) > kTolerance) {
    fe.SetValue(1, 1, f.X / 2);
    fe.SetValue(1, 7, f.X / 2);
    if (std::fabs(moment) > kTolerance) {
      // For a moment M at mid-length x is M / 4, y is -M / 4 and v is -1.5 M / l. Both ends then
      // get M / 4 about y, along with equal and opposite forces in z.
      const double x = moment * (b / l) * (3 * a / l - 1);
      const double y = -moment * (a / l) * (3 * b / l - 1);
      const double v = -(moment + x - y) / l;
      fe.SetValue(1, 3, fe.GetValue(1, 3) + v);
      fe.SetValue(1, 5, fe.GetValue(1, 5) + x);
      fe.SetValue(1, 9, fe.GetValue(1, 9) - v);
      fe.SetValue(1, 11, fe.GetValue(1, 11) - y);
    }
  }
  CondenseLoads(fe);
  for (std::int32_t k = 1; k <= 12; ++k) FixedEndForces.SetValue(1, k, FixedEndForces.GetValue(1, k) + fe.GetValue(1, k));
  ToGlobal(fe, work);
}

void TElement::SortLoadTable() {
  if (!LoadTable) return;
  TMatrix& table = *LoadTable;
  // Whole columns are swapped, so the rows of an event stay together. Two columns need their own
  // starting gap because (2 - 1) / 2 is 0 and the loop would not run; five columns use the gaps 2
  // and 1.
  const std::int32_t count = table.Cols();
  if (count < 2) return;
  // Shell sort on the positions; a column moves back only past positions
  // greater by more than the tolerance, so equal positions keep their order.
  for (std::int32_t gap = count == 2 ? 1 : (count - 1) / 2; gap >= 1; gap /= 2)
    for (std::int32_t i = gap + 1; i <= count; ++i)
      for (std::int32_t j = i; j > gap && table.GetValue(1, j - gap) > table.GetValue(1, j) + kTolerance; j -= gap)
        table.SwapColumns(j, j - gap);
}

// ---- the system ------------------------------------------------------------------------------

std::int32_t TStatikSystem::FindElement(const TPoint3D& point, std::int32_t loadIndex, std::int32_t skip,
                                        bool addEvent) {
  // A nonnegative loadIndex restricts the search to elements parallel to that line load, in either
  // sense; -1 accepts any direction. The first match in index order wins, so a point on a shared
  // node goes to the lower index unless that element is named in skip. With addEvent an empty
  // column is appended for AddPointLoad to fill.
  const TFLast* load = loadIndex >= 0 ? GetFLast(loadIndex) : nullptr;
  for (const auto& element : elements_) {
    if (element->Index == skip) continue;
    const TPoint3D p1 = element->GetPoint();
    const TPoint3D p2 = element->GetPoint2();
    if (!MayLieOnSegment(point, p1, p2) || !OnSegment(point, p1, p2)) continue;
    if (load && !Parallel(SubPoint3D(p2, p1), SubPoint3D(load->GetPoint2(), load->GetPoint()))) continue;
    if (addEvent) {
      if (!element->LoadTable) element->LoadTable = std::make_unique<TMatrix>(8, 0);
      element->LoadTable->AddColumn();
    }
    return element->Index;
  }
  return -1;
}

std::int32_t TStatikSystem::FindElementAtX(double x) const {
  // Each element owns its start but not its end, so a shared node belongs to the element that
  // begins there: with 0-2 and 2-4, x = 2 finds the second. The end of the last element has no
  // successor and is tested separately below.
  for (const auto& element : elements_)
    if (element->GetX() <= x + kTolerance && x < element->GetX2() - kTolerance) return element->Index;
  if (!elements_.empty() && std::fabs(elements_.back()->GetX2() - x) <= kTolerance) return elements_.back()->Index;
  return -1;
}

// Failure is reported only through msg, which is left alone on success; ok is not touched.
void TStatikSystem::BuildSystemMatrix(bool& /*ok*/, std::string& msg) {
  DOF = kNodeDofs;
  if (BuildStiffness() == nullptr) msg = "irsErrorSystemMatrix";
}

// Flattens what the mesh and the stiffness are built from, for the bytewise comparison in
// BuildStiffness. Any new property that affects either must be added here, or a stale matrix would
// be reused. Support fixities are left out because they enter through UpdateFreedoms.
std::vector<double> TStatikSystem::StiffnessInputs() const {
  std::vector<double> inputs;
  inputs.reserve(3 + 3 * lagers_.size() + 16 * stabs_.size());
  inputs.push_back(ElementsPerBar);
  inputs.push_back(static_cast<double>(lagers_.size()));
  for (const auto& support : lagers_) {
    const TPoint3D p = support->GetPoint();
    inputs.insert(inputs.end(), {p.X, p.Y, p.Z});
  }
  inputs.push_back(static_cast<double>(stabs_.size()));
  for (const auto& bar : stabs_) {
    inputs.insert(inputs.end(), {static_cast<double>(bar->StartSupport), static_cast<double>(bar->EndSupport), bar->E(),
                                 bar->A(), bar->Iy(), bar->Iz(), bar->It()});
    for (const TReleaseSet* releases : {&bar->StartReleases, &bar->EndReleases}) {
      // The count in front keeps the lists apart: a release 5 at the start gives 1, 5, 0 and at
      // the end 0, 1, 5. Without it both would read the same.
      inputs.push_back(static_cast<double>(releases->size()));
      for (const std::int32_t k : *releases) inputs.push_back(k);
    }
  }
  return inputs;
}

// With renew the existing nodes and elements are overwritten in creation order, otherwise new ones
// are added. Renewing does no bounds check and relies on the caller having confirmed that inputs
// and counts are unchanged.
bool TStatikSystem::BuildMesh(bool renew) {
  std::size_t nodes = 0;
  std::size_t elements = 0;
  const auto node = [&](const TPoint3D& p) -> TKnoten* {
    if (!renew) return AddKnoten(p.X, p.Y, p.Z);
    TKnoten* existing = knoten_[nodes].get();
    existing->Index = static_cast<std::int32_t>(nodes++);
    existing->Renew(p);
    return existing;
  };
  const auto element = [&](const TPoint3D& p1, const TPoint3D& p2, std::int32_t start, std::int32_t end,
                           TStab* bar) -> TElement* {
    if (!renew) return AddElement(p1, p2, start, end, bar);
    TElement* existing = elements_[elements].get();
    existing->Index = static_cast<std::int32_t>(elements++);
    existing->Renew(p1, p2, start, end, bar);
    return existing;
  };
  // Node i is support i; a support the mesh cannot hold (negative X) would
  // shift every later node against its support, so the model is refused.
  for (const auto& support : lagers_)
    if (node(support->GetPoint()) == nullptr) return false;
  for (const auto& bar : stabs_) {
    // The bar's outer nodes are its supports' nodes, so both must exist before an element can
    // refer to them.
    if (!GetLager(bar->StartSupport) || !GetLager(bar->EndSupport)) return false;
    const std::int32_t n = bar->Prepare();
    if (bar->Length <= kTolerance) return false;  // no element can be formed
    bar->Extremes = TBarExtremes{};
    bar->BuildLocalStiffness();
    const TPoint3D p1 = bar->GetPoint();
    const TPoint3D p2 = bar->GetPoint2();
    const TPoint3D d = SubPoint3D(p2, p1);
    std::int32_t previousNode = bar->StartSupport;
    TPoint3D previousPoint = p1;
    for (std::int32_t j = 1; j < n; ++j) {
      // Each point is computed from p1 rather than from the previous point, so rounding does not
      // build up. From X = 0 to 6 with n = 3 the inner nodes lie at 2 and 4.
      const TPoint3D at{p1.X + d.X * j / n, p1.Y + d.Y * j / n, p1.Z + d.Z * j / n};
      TKnoten* inner = node(at);
      if (inner == nullptr) return false;
      TElement* piece = element(previousPoint, at, previousNode, inner->Index, bar.get());
      if (piece == nullptr) return false;
      // The elements of a bar are numbered without gaps from here; AssembleLineLoad derives the
      // bar's last element from FirstElement + ElementCount - 1.
      if (j == 1) bar->FirstElement = piece->Index;
      previousNode = inner->Index;
      previousPoint = at;
    }
    TElement* last = element(previousPoint, p2, previousNode, bar->EndSupport, bar.get());
    if (last == nullptr) return false;
    // With a single element the loop above never runs, so the first element is also the last.
    if (n <= 1) bar->FirstElement = last->Index;
  }
  return true;
}

TSkylineMatrix* TStatikSystem::BuildStiffness() {
  // Both flags are reset before anything can fail, so neither old freedoms nor an old
  // decomposition passes for current.
  freedomsDirty_ = true;
  decomposed_ = false;
  // The storage of the last system matrix serves the next one: a decomposition
  // after each change allocates nothing large again.
  std::unique_ptr<TSkylineMatrix> matrix = std::move(systemMatrix_);
  try {
    std::vector<double> inputs = StiffnessInputs();
    // Unchanged inputs give the same mesh and the same stiffness, bit for bit:
    // the mesh objects are renewed in place and the stiffness copied. Anything
    // that added or removed nodes or elements since forces a new mesh.
    bool reuse = assembled_ && inputs.size() == assembledInputs_.size() &&
                 std::memcmp(inputs.data(), assembledInputs_.data(), inputs.size() * sizeof(double)) == 0 &&
                 KnotenCount() == static_cast<std::int32_t>(assembledNodes_) &&
                 ElementCount() == static_cast<std::int32_t>(assembledElements_);
    // The reuse path does not call ComputeStiffness, so each element must still own both of its
    // matrices.
    for (std::size_t i = 0; reuse && i < elements_.size(); ++i)
      reuse = elements_[i]->LocalStiffness && elements_[i]->GlobalStiffness;
    if (reuse) {
      if (!BuildMesh(true)) return nullptr;
      if (!matrix) matrix = std::make_unique<TSkylineMatrix>();
      *matrix = *assembled_;
      // The system gets a copy, so assembled_ keeps the stiffness as assembled, whatever happens
      // to systemMatrix_ afterwards.
      systemMatrix_ = std::move(matrix);
      return systemMatrix_.get();
    }
    // Cleared before the mesh is touched: if the build fails halfway, the next call finds no
    // matching inputs, as a real list has at least three entries, and starts afresh.
    assembledInputs_.clear();
    elements_.clear();
    knoten_.clear();
    if (!BuildMesh(false)) return nullptr;
    // The product is formed in 64 bits because DOF numbers are 32-bit; the limit is reached at
    // 357913941 nodes. A model without nodes gives no matrix.
    const std::int64_t dofs = static_cast<std::int64_t>(KnotenCount()) * kNodeDofs;
    if (dofs == 0 || dofs > std::numeric_limits<std::int32_t>::max()) return nullptr;
    // Equations numbered along the structure; the six DOFs of a node stay together.
    std::vector<std::pair<std::int32_t, std::int32_t>> edges;
    edges.reserve(elements_.size());
    for (const auto& element : elements_) edges.emplace_back(element->StartNode, element->EndNode);
    const std::vector<std::int32_t> rank = ReverseCuthillMcKee(KnotenCount(), edges);
    std::vector<std::int32_t> equationOf(static_cast<std::size_t>(dofs));
    // Indices and equations count from 0 here: node 2 with rank 5 maps its DOFs 12 to 17 to the
    // equations 30 to 35.
    for (std::int32_t node = 0; node < KnotenCount(); ++node)
      for (std::int32_t k = 0; k < kNodeDofs; ++k)
        equationOf[static_cast<std::size_t>(node * kNodeDofs + k)] = rank[static_cast<std::size_t>(node)] * kNodeDofs + k;
    if (!matrix) matrix = std::make_unique<TSkylineMatrix>();
    matrix->Reshape(std::move(equationOf));
    // Each column reaches up to the first DOF of its own node and of every node it shares an element with.
    for (const auto& element : elements_) {
      const std::int32_t a = element->StartNode * kNodeDofs;
      const std::int32_t b = element->EndNode * kNodeDofs;
      // DOFs count from 1 here. Both nodes are coupled to each other in both directions because
      // the renumbering may place either of them first.
      for (std::int32_t k = 1; k <= kNodeDofs; ++k) {
        matrix->Couple(a + 1, a + k);
        matrix->Couple(b + 1, b + k);
        matrix->Couple(a + 1, b + k);
        matrix->Couple(b + 1, a + k);
      }
    }
    // The column heights must be complete before storage is allocated, and storage must exist
    // before the blocks are added.
    matrix->Allocate();
    // The upper triangle in DOF order, as the dense matrix held it.
    for (const auto& element : elements_) {
      // The comma makes ComputeStiffness run first; it replaces GlobalStiffness, so a reference
      // taken earlier would dangle.
      const TMatrix& global = (element->ComputeStiffness(), *element->GlobalStiffness);
      std::int32_t dofs[2 * kNodeDofs];
      for (std::int32_t k = 0; k < kNodeDofs; ++k) {
        // An element from node 0 to node 3 gets the DOFs 1 to 6 and 19 to 24.
        dofs[k] = element->StartNode * kNodeDofs + k + 1;
        dofs[kNodeDofs + k] = element->EndNode * kNodeDofs + k + 1;
      }
      matrix->AddUpperBlock(dofs, 2 * kNodeDofs, global.Data());
    }
    if (!assembled_) assembled_ = std::make_unique<TSkylineMatrix>();
    *assembled_ = *matrix;
    // Inputs and counts are stored only after a complete assembly, because they vouch for
    // assembled_ in the next call.
    assembledInputs_ = std::move(inputs);
    assembledNodes_ = knoten_.size();
    assembledElements_ = elements_.size();
    systemMatrix_ = std::move(matrix);
  } catch (const std::exception&) {
    // assembled_ may be half written at this point; the empty input list keeps it from being
    // reused.
    assembledInputs_.clear();
    systemMatrix_.reset();
  }
  return systemMatrix_.get();
}

// Columns 1 to 6 of work go to the start node and 7 to 12 to the end node, added to what other
// elements and loads have left there.
void TStatikSystem::AddToLoadVector(const TElement& element, const TMatrix& work) {
  const std::int32_t start = element.StartNode * kNodeDofs;
  const std::int32_t end = element.EndNode * kNodeDofs;
  for (std::int32_t k = 1; k <= 6; ++k) {
    loadVector_.SetValue(1, start + k, loadVector_.GetValue(1, start + k) + work.GetValue(1, k));
    loadVector_.SetValue(1, end + k, loadVector_.GetValue(1, end + k) + work.GetValue(1, k + 6));
  }
}

void TStatikSystem::AssembleLineLoad(TFLast& load, bool& found) {
  TPoint3D walkStart = load.GetPoint();
  TPoint3D direction = SubPoint3D(load.GetPoint2(), walkStart);
  std::int32_t q = FindElement(walkStart, load.Index, -1, false);
  found = q >= 0;
  if (!found) return;
  // Walk from the end that comes first along the bars, so that a load given
  // against the bar direction covers the same elements once.
  const TElement* first = elements_[static_cast<std::size_t>(q)].get();
  if (DotProduct(direction, SubPoint3D(first->GetPoint2(), first->GetPoint())) < 0) {
    walkStart = load.GetPoint2();
    direction = ScalePoint3D(direction, -1);
    q = FindElement(walkStart, load.Index, -1, false);
    if (q < 0) return;
  }
  const double length = cad::VectorLength(direction);
  double covered = 0;
  TMatrix work;
  // The bound of one round more than there are bars stops the walk even if it were to come back to
  // a bar.
  for (std::int32_t round = 0; round <= StabCount() && q >= 0; ++round) {
    const TStab* bar = elements_[static_cast<std::size_t>(q)]->Stab;
    const std::int32_t last = bar->FirstElement + bar->ElementCount - 1;
    const double coveredBefore = covered;
    for (std::int32_t j = q; j <= last; ++j) {
      TElement& element = *elements_[static_cast<std::size_t>(j)];
      element.AddLineLoad(load, work);
      AddToLoadVector(element, work);
      covered = Distance3D(walkStart, element.GetPoint2());
      if (covered >= length - kTolerance) break;
    }
    // A load of length 5 on bars of length 4 has covered 4 after the first bar. The search then
    // continues from that point, skipping the element just left, and the next bar brings the
    // distance past 5. A round without progress ends the walk.
    if (covered >= length - kTolerance || covered <= coveredBefore) return;
    // The load goes on over the next bar; it ends quietly where no element follows.
    q = FindElement(AddPoint3D(walkStart, ScalePoint3D(direction, covered / length)), load.Index, last, false);
  }
}

// Needs the mesh from BuildStiffness. Load vector, element loads and tables are reset first, so
// repeated calls do not add up.
bool TStatikSystem::Assemble(std::string& msg) {
  loadVector_.SetSize(1, KnotenCount() * kNodeDofs);
  for (const auto& bar : stabs_) {
    bar->Extremes.MaxMy = bar->Extremes.MinMy = 0;
    bar->Extremes.MaxMz = bar->Extremes.MinMz = 0;
  }
  for (const auto& element : elements_) {
    element->FixedEndForces.SetSize(1, 12);
    element->LoadTable.reset();
  }
  bool ok = true;
  // Only the first failure sets the message, but the remaining loads are still processed.
  const auto fail = [&](const char* key) {
    if (ok) msg = key;
    ok = false;
  };
  TMatrix work;
  for (const auto& load : plasts_) {
    // No direction filter applies to a point load, and the final true reserves the table column
    // that AddPointLoad fills.
    const std::int32_t e = FindElement(load->GetPoint(), -1, -1, true);
    if (e < 0) {
      fail("irsErrorPLastSort");
      continue;
    }
    TElement& element = *elements_[static_cast<std::size_t>(e)];
    element.AddPointLoad(*load, work);
    AddToLoadVector(element, work);
  }
  for (const auto& load : flasts_) {
    bool found = false;
    AssembleLineLoad(*load, found);
    if (!found) fail("irsErrorFLastSort");
  }
  // These loads are only checked for an element at their X; they add nothing to the load vector
  // here.
  for (const auto& load : tlasts_)
    if (FindElementAtX(load->GetX()) < 0) fail("irsErrorTLastSort");
  return ok;
}

const TMatrix& TStatikSystem::UpdateFreedoms() {
  // As long as the mesh is unchanged the stored row is returned as it is, but the reactions must
  // still be cleared for the next solution.
  if (!freedomsDirty_) {
    for (const auto& support : lagers_) support->Reactions().Fill(0.0);
    return freedoms_;
  }
  freedoms_.SetSize(1, KnotenCount() * kNodeDofs);
  // Relies on BuildMesh creating the support nodes first, so that node i belongs to support i.
  for (std::int32_t i = 0; i < LagerCount() && i < KnotenCount(); ++i) {
    TLager& support = *lagers_[static_cast<std::size_t>(i)];
    TKnoten& node = *knoten_[static_cast<std::size_t>(i)];
    node.SetFixZ(support.FixZ());
    node.SetFixY(support.FixY());
    node.SetFixX(support.FixX());
    node.SetFixRotY(support.FixRotY());
    node.SetFixRotZ(support.FixRotZ());
    node.SetFixRotX(support.FixRotX());
    support.Reactions().Fill(0.0);
    node.IsSupport = true;
  }
  // Node n, counted from 0, fills the columns 6n + 1 to 6n + 6, the same numbering as in the load
  // vector.
  for (std::int32_t n = 0; n < KnotenCount(); ++n)
    for (std::int32_t k = 1; k <= kNodeDofs; ++k)
      freedoms_.SetValue(1, n * kNodeDofs + k, knoten_[static_cast<std::size_t>(n)]->Freedoms().GetValue(1, k));
  return freedoms_;
}

bool TStatikSystem::CheckXZPlane(std::string& msg) const {
  std::int32_t z = 0;
  std::int32_t x = 0;
  std::int32_t rotY = 0;
  for (const auto& support : lagers_) {
    z += support->FixZ() ? 1 : 0;
    x += support->FixX() ? 1 : 0;
    rotY += support->FixRotY() ? 1 : 0;
  }
  // At least three restraints in the plane are required, one of them in X. A pinned support with a
  // roller has z = 2 and x = 1 and passes, as does a single clamped end; three rollers reach 3 as
  // well but fail for lack of an X restraint.
  if (z + x + rotY > 2 && x >= 1) return true;
  msg = "irsTessaroErrorXZEbeneFalse";
  return false;
}

}  // namespace statics
