// Decomposition and solution of the frame system, end forces, reactions,
// internal-force diagrams and their extremes.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Locale.h"
#include "statics/frame/DiagonalProduct.h"
#include "statics/frame/StabSystem.h"

namespace statics {

namespace {

constexpr double kTolerance = 1e-10;
// Nodes count from 0 and matrix columns from 1, so DOF k of a node stands in column node * 6 + k:
// uz (k = 3) of node 2 is column 15.
constexpr std::int32_t kNodeDofs = 6;

// Rows of an element's result table.
enum ResultRow : std::int32_t { kPosition = 1, kN = 2, kVy = 3, kVz = 4, kMx = 5, kMy = 6, kMz = 7 };

// Fixed-point text with 7 significant digits shown with 8 decimals ("-1.00000000"),
// the decimal separator of the current locale.
std::string FormatReaction(double value) {
  // Rounding takes two steps: %.6e cuts the value to 7 significant digits, then the parsed number
  // is printed with 8 decimals. 1234.56789 becomes 1.234568e+03 and ends as 1234.56800000.
  char buffer[64];
  if (std::fabs(value) >= 1e7) {
    std::snprintf(buffer, sizeof buffer, "%.6E", value);
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.6e", value);
  double rounded = std::strtod(buffer, nullptr);
  if (rounded == 0.0) rounded = 0.0;  // no "-0.00000000"
  return platform::FormatFixed(rounded, 8);
}

// A line load that has begun but not ended at the current point of the sweep along the element.
// The index pairs its end event with its start event, since several loads may overlap.
struct ActiveLineLoad {
  std::int32_t index;
  double start;
  double qz;
  double qy;
  double slope;
};

}  // namespace

// ---- one element -----------------------------------------------------------------------

void TElement::ComputeEndForces(const TMatrix& displacements) {
  // The sweep below takes differences between neighbouring positions, so events must stand in
  // ascending order first.
  SortLoadTable();
  TStab& bar = *Stab;
  const double l = bar.Length / bar.ElementCount;
  Length = l;
  const std::int32_t i = Index - bar.FirstElement;

  // Vectors here are rows of 12: columns 1 to 6 for the start node, 7 to 12 for the end node. u
  // holds the displacements in the bar's local axes.
  TMatrix u;
  if (!bar.DiagonalTransformation() || !RowTimesDiagonal(displacements, bar.Transformation, u, true))
    u.Multiply(bar.Transformation, displacements);
  // The bar's table has one column per node. Neighbours share a node, so an element writes just
  // its start and the last one adds its end: four elements fill columns 1 to 5.
  bar.Displacements.SetValue(1, i + 1, l * i);
  for (std::int32_t k = 1; k <= 6; ++k) bar.Displacements.SetValue(k + 1, i + 1, u.GetValue(1, k));
  if (IsLastOfBar()) {
    bar.Displacements.SetValue(1, i + 2, l * (i + 1));
    for (std::int32_t k = 1; k <= 6; ++k) bar.Displacements.SetValue(k + 1, i + 2, u.GetValue(1, k + 6));
  }

  // End forces that the nodes exert on the element, then the internal forces:
  // minus those at the start, as they stand at the end.
  TMatrix f;
  // A clamped element of 0.5 m under qz = -1 has u = 0 and a nodal load of -0.25 at each end, so f
  // is +0.25 at both; the sign matrix turns that into Vz = -0.25 at the start and +0.25 at the
  // end.
  f.Multiply(*LocalStiffness, u);
  f.Subtract(FixedEndForces);
  TMatrix forces;
  // The sign matrix is diagonal as the system builds it.
  if (!RowTimesDiagonal(f, System->SignMatrix(), forces, true)) forces.Multiply(System->SignMatrix(), f);

  const bool atStartSupport = StartNode == bar.StartSupport;
  const bool atEndSupport = EndNode == bar.EndSupport;
  if (atStartSupport || atEndSupport) {
    TMatrix r;
    if (!bar.DiagonalTransformation() || !RowTimesDiagonal(forces, bar.InverseTransformation, r, true))
      r.Multiply(bar.InverseTransformation, forces);
    // Added rather than set, because several bars may meet at one support.
    if (atStartSupport)
      if (TLager* support = System->GetLager(StartNode))
        for (std::int32_t k = 1; k <= 6; ++k)
          support->Reactions().SetValue(1, k, support->Reactions().GetValue(1, k) + r.GetValue(1, k));
    // Subtracted, because the sign matrix flipped the start forces and left the end forces: both
    // branches thus add minus f, the force the bar puts on its support.
    if (atEndSupport)
      if (TLager* support = System->GetLager(EndNode))
        for (std::int32_t k = 1; k <= 6; ++k)
          support->Reactions().SetValue(1, k, support->Reactions().GetValue(1, k) - r.GetValue(1, k + 6));
  }

  ResultTable = std::make_unique<TMatrix>(7, 0);
  TMatrix& table = *ResultTable;
  const auto addColumn = [&table](double position) {
    table.AddColumn();
    table.SetValue(kPosition, table.Cols(), position);
    return table.Cols();
  };
  std::vector<ActiveLineLoad> active;
  // The state at column t from the previous column over the active line loads.
  const auto integrate = [&](std::int32_t t) {
    const std::int32_t p = t - 1;
    const double delta = table.GetValue(kPosition, t) - table.GetValue(kPosition, p);
    double ry = 0;
    double rz = 0;
    for (const auto& load : active) {
      ry += load.qy * delta;
      rz += load.qz * delta;
    }
    const double vy = table.GetValue(kVy, p);
    const double vz = table.GetValue(kVz, p);
    table.SetValue(kN, t, table.GetValue(kN, p));
    table.SetValue(kMx, t, table.GetValue(kMx, p));
    table.SetValue(kVy, t, vy - ry);
    table.SetValue(kVz, t, vz - rz);
    // With Vz = -0.25, qz = -1 and delta = 0.5, Vz becomes +0.25 and My changes by -0.125 + 0.125
    // = 0, which matches the equal end moments of a clamped element.
    table.SetValue(kMy, t, table.GetValue(kMy, p) + delta * vz - rz * delta / 2);
    table.SetValue(kMz, t, table.GetValue(kMz, p) - delta * vy + ry * delta / 2);
  };

  if (atStartSupport) addColumn(0);
  const std::int32_t startColumn = addColumn(0);
  for (std::int32_t k = 1; k <= 6; ++k) table.SetValue(k + 1, startColumn, forces.GetValue(1, k));

  if (LoadTable) {
    const TMatrix& events = *LoadTable;
    for (std::int32_t c = 1; c <= events.Cols(); ++c) {
      const double position = events.GetValue(1, c);
      // Kinds are stored as doubles in the table: 0 is a jump at a point, 1 the start of a line
      // load, 2 its end.
      const auto kind = static_cast<std::int32_t>(std::lround(events.GetValue(2, c)));
      if (kind == 0) {
        integrate(addColumn(position));
        // Two columns at one position hold the state just before and just after the jump. The
        // second integrate has a delta of 0 and so copies the first state, which the event values
        // then change.
        const std::int32_t after = addColumn(position);
        integrate(after);
        table.SetValue(kN, after, table.GetValue(kN, after) - events.GetValue(4, c));
        table.SetValue(kVz, after, table.GetValue(kVz, after) - events.GetValue(3, c));
        table.SetValue(kVy, after, table.GetValue(kVy, after) - events.GetValue(5, c));
        table.SetValue(kMy, after, table.GetValue(kMy, after) + events.GetValue(8, c));
      } else if (kind == 1) {
        // Integrated before the load joins the active list, as it does not act on the stretch up
        // to its start. An end event likewise integrates before it drops its load, so the last
        // stretch still counts.
        integrate(addColumn(position));
        active.push_back({static_cast<std::int32_t>(std::lround(events.GetValue(6, c))), events.GetValue(1, c),
                          events.GetValue(3, c), events.GetValue(5, c), events.GetValue(7, c)});
      } else if (kind == 2) {
        integrate(addColumn(position));
        const auto index = static_cast<std::int32_t>(std::lround(events.GetValue(6, c)));
        const auto it = std::find_if(active.begin(), active.end(), [index](const auto& a) { return a.index == index; });
        if (it != active.end()) active.erase(it);
      }
    }
  }

  if (atEndSupport) {
    // The end column takes the solved end forces directly instead of the integrated state. Inside
    // a bar, the next element's start column supplies this point.
    const std::int32_t endColumn = addColumn(l);
    for (std::int32_t k = 1; k <= 6; ++k) table.SetValue(k + 1, endColumn, forces.GetValue(1, k + 6));
    addColumn(l);
  }
  UpdateExtremes();
}

namespace {

// Where the shear of a stretch between two table columns changes sign, the
// bending moment peaks inside the stretch: the shear is linear there (uniform
// line loads), so the peak lies at its zero and differs from the moment at the
// stretch's start by the triangle of shear up to it. Returns false when the
// shear keeps its sign (the ends hold the extremes).
bool PeakInside(double length, double shearStart, double shearEnd, double& at, double& rise) {
  if (!(length > 0.0) || !((shearStart > 0.0 && shearEnd < 0.0) || (shearStart < 0.0 && shearEnd > 0.0))) return false;
  // Opposite signs keep the divisor from being zero. For shear -0.25 to +0.25 over 0.5, the zero
  // lies at 0.25 and the moment changes by -0.25 * 0.25 / 2 = -0.03125.
  at = length * shearStart / (shearStart - shearEnd);
  rise = shearStart * at / 2.0;
  return true;
}

}  // namespace

// Widens the bar's extremes by this element's table. They build up over the elements of the bar,
// so values found by earlier elements stay unless beaten here. Positions count from the start of
// the bar.
void TElement::UpdateExtremes() {
  if (!ResultTable || Stab == nullptr) return;
  TBarExtremes& x = Stab->Extremes;
  const TMatrix& table = *ResultTable;
  const double offset = (Index - Stab->FirstElement) * Length;
  const auto bendingY = [&x](double my, double at) {
    if (my > x.MaxMy + kTolerance) {
      x.MaxMy = my;
      x.MaxMyPos = at;
    } else if (my <= x.MinMy + kTolerance) {
      // A later value within the tolerance of the minimum takes over, so on a tie the minimum
      // keeps its last position while the maximum keeps its first.
      x.MinMy = my;
      x.MinMyPos = at;
    }
  };
  const auto bendingZ = [&x](double mz) {
    if (std::fabs(mz) > kTolerance) {
      if (mz > x.MaxMz + kTolerance)
        x.MaxMz = mz;
      else if (mz <= x.MinMz + kTolerance)
        x.MinMz = mz;
    }
  };
  for (std::int32_t c = 1; c <= table.Cols(); ++c) {
    const double at = table.GetValue(kPosition, c) + offset;
    const double n = table.GetValue(kN, c);
    const double vz = std::fabs(table.GetValue(kVz, c));
    const double vy = std::fabs(table.GetValue(kVy, c));
    if (n > x.MaxN + kTolerance) {
      x.MaxN = n;
      x.MaxNPos = at;
    }
    if (n < x.MinN - kTolerance) {
      x.MinN = n;
      x.MinNPos = at;
    }
    if (vz > x.MaxVz + kTolerance) {
      x.MaxVz = vz;
      x.MaxVzPos = at;
    }
    if (vy > x.MaxVy + kTolerance) x.MaxVy = vy;
    if (c > 1) {
      // The peaks between column c - 1 and c: My rises with Vz, Mz falls with Vy.
      const double start = table.GetValue(kPosition, c - 1);
      const double length = table.GetValue(kPosition, c) - start;
      double inside = 0;
      double rise = 0;
      if (PeakInside(length, table.GetValue(kVz, c - 1), table.GetValue(kVz, c), inside, rise))
        bendingY(table.GetValue(kMy, c - 1) + rise, start + inside + offset);
      if (PeakInside(length, table.GetValue(kVy, c - 1), table.GetValue(kVy, c), inside, rise))
        bendingZ(table.GetValue(kMz, c - 1) - rise);
    }
    bendingY(table.GetValue(kMy, c), at);
    bendingZ(table.GetValue(kMz, c));
  }
}

// ---- the system ----------------------------------------------------------------------------

void TStatikSystem::BuildSignMatrix() {
  signMatrix_.SetSize(12, 12);
  for (std::int32_t k = 1; k <= 12; ++k) signMatrix_.SetValue(k, k, k <= 6 ? -1.0 : 1.0);
}

void TStatikSystem::ReduceToFreeDofs() {
  // Keeps the rows and columns of the free DOFs, in order: the matrix stays square.
  std::vector<std::int32_t> free;
  // A non-zero entry marks a free DOF. Flags 0, 1, 1, 0 give the list 2, 3 and leave a 2 by 2
  // matrix.
  for (std::int32_t k = 1; k <= freedoms_.Cols(); ++k)
    if (freedoms_.GetValue(1, k) != 0.0) free.push_back(k);
  systemMatrix_->Restrict(free);
}

bool TStatikSystem::HasLoads() const { return !plasts_.empty() || !flasts_.empty() || !tlasts_.empty(); }

// Builds the stiffness, strikes out the held DOFs and factorises what is left, so that Solve can
// run on the stored factor. ok stays false on each early return.
void TStatikSystem::Decompose(bool& ok, std::string& msg) {
  ok = false;
  if (PlaneCheck && !CheckXZPlane(msg)) return;
  DOF = kNodeDofs;
  if (BuildStiffness() == nullptr) {
    msg = "irsErrorSystemMatrix";
    return;
  }
  BuildSignMatrix();
  displacements_.SetSize(1, KnotenCount() * kNodeDofs);
  UpdateFreedoms();
  displacements_.Assign(freedoms_);
  ReduceToFreeDofs();
  try {
    // The factor replaces the system matrix in place, so systemMatrix_ no longer holds stiffness
    // values after this. Cholesky needs a positive definite matrix; a movable structure does not
    // give one.
    systemMatrix_->CholeskyDecompose();
  } catch (const EMatrix_Error& e) {
    msg = e.what();
    return;
  } catch (const EMathError&) {
    msg = "irsErrorSystemUnbestimmt";
    return;
  }
  decomposed_ = true;
  notSolved_ = false;
  freedomsDirty_ = false;
  ok = true;
}

void TStatikSystem::Solve(TResultGrid* results, bool& ok, std::string& msg) {
  // A solve that fails must not leave an earlier success standing.
  ok = false;
  if (!HasLoads()) {
    msg = "irsNoLastFound";
    return;
  }
  if (!decomposed_ || !systemMatrix_) {
    msg = "irsErrorSystemMatrix";
    return;
  }
  BuildSignMatrix();
  if (!Assemble(msg)) return;
  const TMatrix loads = loadVector_;
  const std::int32_t n = KnotenCount() * kNodeDofs;
  displacements_.SetSize(1, n);
  UpdateFreedoms();
  // The free flags serve as a mask: non-zero entries are replaced by the solution below, held DOFs
  // keep their 0.
  displacements_.Assign(freedoms_);

  TMatrix reducedLoads(1, 0);
  std::vector<double> freeLoads;
  for (std::int32_t k = 1; k <= n; ++k)
    if (freedoms_.GetValue(1, k) != 0.0) freeLoads.push_back(loads.GetValue(1, k));
  reducedLoads.SetSize(1, static_cast<std::int32_t>(freeLoads.size()));
  for (std::size_t k = 0; k < freeLoads.size(); ++k)
    reducedLoads.SetValue(1, static_cast<std::int32_t>(k) + 1, freeLoads[k]);
  // The decomposed matrix must belong to this model's free DOFs.
  if (systemMatrix_->Rows() != reducedLoads.Cols() || systemMatrix_->Cols() != reducedLoads.Cols()) {
    msg = "irsErrorSystemMatrix";
    return;
  }

  TMatrix solution;
  try {
    systemMatrix_->CholeskySolve(&reducedLoads, solution);
  } catch (const EMatrix_Error& e) {
    msg = e.what();
    return;
  } catch (const EMathError&) {
    msg = "irsErrorSystemUnbestimmt";
    return;
  }
  for (std::int32_t k = 1; k <= solution.Cols(); ++k)
    if (!std::isfinite(solution.GetValue(1, k))) {
      msg = "irsErrorSystemUnbestimmt";
      return;
    }

  // Spreads the short solution over all DOFs. Mask 0, 1, 1, 0 with solution a, b becomes 0, a, b,
  // 0. Each flag is read before its own column is overwritten, so a solved 0 does no harm.
  std::int32_t next = 1;
  for (std::int32_t k = 1; k <= n; ++k)
    if (displacements_.GetValue(1, k) != 0.0) displacements_.SetValue(1, k, solution.GetValue(1, next++));

  TMatrix row(1, 12);
  for (const auto& element : elements_) {
    for (std::int32_t k = 1; k <= 6; ++k) {
      row.SetValue(1, k, displacements_.GetValue(1, element->StartNode * kNodeDofs + k));
      row.SetValue(1, k + 6, displacements_.GetValue(1, element->EndNode * kNodeDofs + k));
    }
    // Adds to support reactions and bar extremes, so both are complete when the loop ends; the
    // result table has to be written after it.
    element->ComputeEndForces(row);
  }
  if (results) WriteResultTable(*results);
  notSolved_ = false;
  freedomsDirty_ = false;
  ok = true;
}

void TStatikSystem::WriteResultTable(TResultGrid& grid) const {
  grid.SetSize(10, LagerCount() + 1);
  static const char* const kHeaders[] = {"Z",         "X",         "Y",           "Moment Mx",  "Moment My",
                                         "Moment Mz", "KoordinateX", "KoordinateY", "KoordinateZ"};
  for (std::int32_t c = 1; c <= 9; ++c) grid.SetCell(c, 0, kHeaders[c - 1]);
  for (std::int32_t m = 1; m <= LagerCount(); ++m) {
    const TLager& support = *lagers_[static_cast<std::size_t>(m - 1)];
    const TMatrix& r = support.Reactions();
    // Order follows the headers, with Z first: components 3, 1, 2 of the reaction, then the
    // moments and the coordinates.
    const double values[] = {r.GetValue(1, 3), r.GetValue(1, 1), r.GetValue(1, 2), r.GetValue(1, 4), r.GetValue(1, 5),
                             r.GetValue(1, 6), support.GetX(),   support.GetY(),   support.GetZ()};
    for (std::int32_t c = 1; c <= 9; ++c) grid.SetCell(c, m, FormatReaction(values[c - 1]));
  }
}

double TStatikSystem::GetMaxMy() {
  if (stabs_.empty() || notSolved_) return 0;
  double best = 0;
  // The search starts at 0, so bars with a negative maximum are passed over; on a tie the last bar
  // wins. The position goes into maxMyPosition_ as a side effect, measured from the start of that
  // bar.
  for (const auto& bar : stabs_)
    if (bar->Extremes.MaxMy >= best) {
      best = bar->Extremes.MaxMy;
      maxMyPosition_ = bar->Extremes.MaxMyPos;
    }
  return best;
}

double TStatikSystem::GetMaxMz() const {
  double best = 0;
  for (const auto& bar : stabs_) best = std::max(best, std::fabs(bar->Extremes.MaxMz));
  return best;
}

}  // namespace statics
