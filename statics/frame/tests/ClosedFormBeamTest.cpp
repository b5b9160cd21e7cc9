// Beams whose answers are known in closed form: simply supported, cantilever,
// propped cantilever, fixed at both ends, and continuous beams of two, three
// and four equal spans under a uniform load, for several element counts per
// bar, and the same models turned about each axis.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "statics/frame/StabSystem.h"

namespace statics {
namespace {

constexpr double kSpan = 1.2;   // m
constexpr double kLoad = 1.5;   // kN/m, downwards
constexpr double kE = 7e7;      // kN/m²
constexpr double kIy = 40;      // cm⁴, the loaded plane
constexpr double kIz = 15;      // cm⁴
constexpr double kIt = 6.5;     // cm⁴
constexpr double kEI = kE * kIy * 1e-8;

enum class End { Pinned, Clamped, Free };

struct BeamCase {
  const char* name;
  int spans;
  End left;
  End right;
  // Support moments in units of q L², sagging positive.
  std::vector<double> supportMoments;
};

const BeamCase kCases[] = {
    {"simply supported", 1, End::Pinned, End::Pinned, {0, 0}},
    {"cantilever", 1, End::Clamped, End::Free, {-0.5, 0}},
    {"propped cantilever", 1, End::Clamped, End::Pinned, {-1.0 / 8, 0}},
    {"fixed at both ends", 1, End::Clamped, End::Clamped, {-1.0 / 12, -1.0 / 12}},
    {"two spans", 2, End::Pinned, End::Pinned, {0, -1.0 / 8, 0}},
    {"three spans", 3, End::Pinned, End::Pinned, {0, -1.0 / 10, -1.0 / 10, 0}},
    {"four spans", 4, End::Pinned, End::Pinned, {0, -3.0 / 28, -1.0 / 14, -3.0 / 28, 0}},
};

// ---- the closed-form answers --------------------------------------------------------

double SupportMoment(const BeamCase& c, int i) { return c.supportMoments[static_cast<std::size_t>(i)] * kLoad * kSpan * kSpan; }

// Bending moment (sagging positive) at s within span i.
double Moment(const BeamCase& c, int span, double s) {
  const double ma = SupportMoment(c, span);
  const double mb = SupportMoment(c, span + 1);
  return ma * (1 - s / kSpan) + mb * s / kSpan + kLoad * s * (kSpan - s) / 2;
}

// Deflection (downwards positive) at s within span i.
double Deflection(const BeamCase& c, int span, double s) {
  const double l = kSpan;
  if (c.right == End::Free) return kLoad * s * s * (6 * l * l - 4 * l * s + s * s) / (24 * kEI);
  const double ma = SupportMoment(c, span);
  const double mb = SupportMoment(c, span + 1);
  return kLoad * s * (l * l * l - 2 * l * s * s + s * s * s) / (24 * kEI) +
         ma * s * (l - s) * (2 * l - s) / (6 * kEI * l) + mb * s * (l - s) * (l + s) / (6 * kEI * l);
}

// Upward force of support i on the beam.
double Reaction(const BeamCase& c, int i) {
  double r = 0;
  if (i > 0) r += kLoad * kSpan / 2 - (SupportMoment(c, i) - SupportMoment(c, i - 1)) / kSpan;
  if (i < c.spans) r += kLoad * kSpan / 2 + (SupportMoment(c, i + 1) - SupportMoment(c, i)) / kSpan;
  return r;
}

// ---- models turned about the axes ---------------------------------------------------------

struct Rotation {
  const char* name;
  double q[3][3];
  // The bars' local axes turn with the model (else they stay the global ones).
  bool localAxesFollow;
  // Every entry is 0 or +-1, so that support flags can be carried over axis by axis.
  bool axisAligned;
};

Rotation MakeRotation(const char* name, char axis, double degrees, bool localAxesFollow) {
  const double a = degrees * std::numbers::pi / 180;
  double c = std::cos(a);
  double s = std::sin(a);
  if (std::fabs(c) < 1e-15) c = 0;
  if (std::fabs(s) < 1e-15) s = 0;
  Rotation r{name, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, localAxesFollow, c == 0 || s == 0};
  const int i = axis == 'x' ? 1 : 0;
  const int j = axis == 'z' ? 1 : 2;
  r.q[i][i] = c;
  r.q[j][j] = c;
  // About Y the sine sits the other way round.
  r.q[i][j] = axis == 'y' ? s : -s;
  r.q[j][i] = axis == 'y' ? -s : s;
  return r;
}

TPoint3D Apply(const Rotation& r, const TPoint3D& v) {
  const double in[3] = {v.X, v.Y, v.Z};
  double out[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) out[i] += r.q[i][k] * in[k];
  return {out[0], out[1], out[2]};
}

// (translations X, Y, Z held, rotations about X, Y, Z held)
using Flags = std::array<bool, 6>;

Flags BaseFlags(End end, bool holdsX) {
  switch (end) {
    case End::Clamped:
      return {true, true, true, true, true, true};
    case End::Free:
      return {false, false, false, false, false, false};
    case End::Pinned:
      break;
  }
  // Holds the out-of-plane direction and torsion; free to turn in the loaded plane.
  return {holdsX, true, true, true, false, true};
}

Flags TurnFlags(const Rotation& r, const Flags& f) {
  Flags out{};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k)
      if (r.q[i][k] != 0) {
        out[static_cast<std::size_t>(i)] = f[static_cast<std::size_t>(k)];
        out[static_cast<std::size_t>(i + 3)] = f[static_cast<std::size_t>(k + 3)];
      }
  return out;
}

void SetFlags(TLager& support, const Flags& f) {
  // A clamped support cannot be freed in X or Z: release the clamp first.
  support.SetFixRotY(false);
  support.SetFixX(f[0]);
  support.SetFixY(f[1]);
  support.SetFixZ(f[2]);
  support.SetFixRotX(f[3]);
  support.SetFixRotZ(f[5]);
  support.SetFixRotY(f[4]);
}

void BuildBeam(TStatikSystem& system, const BeamCase& c, const Rotation& r, int elementsPerBar) {
  system.ElementsPerBar = static_cast<std::uint8_t>(elementsPerBar);
  system.PlaneCheck = false;
  for (int i = 0; i <= c.spans; ++i) {
    const TPoint3D p = Apply(r, {i * kSpan, 0, 0});
    TLager* support = system.AddLager(p.X, p.Y, p.Z);
    const End end = i == 0 ? c.left : (i == c.spans ? c.right : End::Pinned);
    SetFlags(*support, TurnFlags(r, BaseFlags(end, i == 0)));
  }
  // About X the bars keep their axes: by a quarter turn the loaded plane becomes
  // the local xy plane; at any other angle both planes carry load and only a
  // section alike in both planes answers like the unturned beam.
  double iy = kIy;
  double iz = kIz;
  if (!r.localAxesFollow) {
    iy = r.axisAligned ? kIz : kIy;
    iz = kIy;
  }
  for (int i = 0; i < c.spans; ++i) {
    TStab* bar = system.AddStab(i, i + 1, i);
    bar->SetE(kE);
    bar->SetIy(iy);
    bar->SetIz(iz);
    bar->SetIt(kIt);
  }
  TFLast* load = system.AddFLast(0, 0);
  load->SetPoint(Apply(r, {0, 0, 0}));
  load->SetPoint2(Apply(r, {c.spans * kSpan, 0, 0}));
  const TPoint3D q = Apply(r, {0, 0, -kLoad});
  load->SetQxStart(q.X);
  load->SetQxEnd(q.X);
  load->SetQyStart(q.Y);
  load->SetQyEnd(q.Y);
  load->SetQzStart(q.Z);
  load->SetQzEnd(q.Z);
}

// A local vector of the unturned model as the turned model reports it.
TPoint3D ExpectedLocal(const Rotation& r, const TPoint3D& v) { return r.localAxesFollow ? v : Apply(r, v); }

void ExpectNear(const TPoint3D& expected, const TPoint3D& actual, double tol, const std::string& what) {
  EXPECT_NEAR(expected.X, actual.X, tol) << what;
  EXPECT_NEAR(expected.Y, actual.Y, tol) << what;
  EXPECT_NEAR(expected.Z, actual.Z, tol) << what;
}

struct Param {
  int caseIndex;
  int elementsPerBar;
  int rotationIndex;
};

std::vector<Rotation> Rotations() {
  return {
      MakeRotation("unturned", 'z', 0, true),         MakeRotation("about X by 90", 'x', 90, false),
      MakeRotation("about X by 37", 'x', 37, false),  MakeRotation("about Y by -90", 'y', -90, true),
      MakeRotation("about Y by -30", 'y', -30, true), MakeRotation("about Z by 90", 'z', 90, true),
      MakeRotation("about Z by 30", 'z', 30, true),
  };
}

class ClosedFormBeam : public ::testing::TestWithParam<Param> {};

TEST_P(ClosedFormBeam, ReactionsMomentsAndDeflections) {
  const BeamCase& c = kCases[GetParam().caseIndex];
  const Rotation r = Rotations()[static_cast<std::size_t>(GetParam().rotationIndex)];
  const int n = GetParam().elementsPerBar;

  TStatikSystem system;
  BuildBeam(system, c, r, n);
  bool ok = false;
  std::string msg;
  system.Decompose(ok, msg);
  ASSERT_TRUE(ok) << msg;
  system.Solve(nullptr, ok, msg);
  ASSERT_TRUE(ok) << msg;

  const double forceTol = 1e-9 * kLoad * kSpan;
  const double momentTol = 1e-9 * kLoad * kSpan * kSpan;
  const double deflectionTol = 1e-9 * kLoad * std::pow(kSpan, 4) / kEI;

  // Reactions: the force the beam exerts on each support, and the moment at clamps.
  for (int i = 0; i <= c.spans; ++i) {
    const TMatrix& reactions = system.GetLager(i)->Reactions();
    const bool clamped = (i == 0 && c.left == End::Clamped) || (i == c.spans && c.right == End::Clamped);
    double moment = 0;
    if (clamped) moment = i == 0 ? -SupportMoment(c, i) : SupportMoment(c, i);
    const TPoint3D force = Apply(r, {0, 0, -Reaction(c, i)});
    const TPoint3D turning = Apply(r, {0, moment, 0});
    const std::string at = std::string(c.name) + ", " + r.name + ", support " + std::to_string(i);
    ExpectNear(force, {reactions.GetValue(1, 1), reactions.GetValue(1, 2), reactions.GetValue(1, 3)}, forceTol, at);
    ExpectNear(turning, {reactions.GetValue(1, 4), reactions.GetValue(1, 5), reactions.GetValue(1, 6)}, momentTol, at);
  }

  // Deflections at every node and bending moments at every element end.
  for (int span = 0; span < c.spans; ++span) {
    TStab& bar = *system.GetStab(span);
    ASSERT_EQ(n + 1, bar.Displacements.Cols());
    for (int k = 1; k <= n + 1; ++k) {
      const double s = bar.Displacements.GetValue(1, k);
      EXPECT_NEAR(kSpan * (k - 1) / n, s, 1e-12);
      const TPoint3D expected = ExpectedLocal(r, {0, 0, -Deflection(c, span, s)});
      const TPoint3D actual{bar.Displacements.GetValue(2, k), bar.Displacements.GetValue(3, k),
                            bar.Displacements.GetValue(4, k)};
      ExpectNear(expected, actual, deflectionTol,
                 std::string(c.name) + ", " + r.name + ", span " + std::to_string(span) + " at " + std::to_string(s));
    }
    for (int e = 0; e < n; ++e) {
      const TElement& element = *system.GetElement(bar.FirstElement + e);
      const TMatrix& table = *element.ResultTable;
      const int startColumn = e == 0 ? 2 : 1;  // the bar's first element opens with a zero column
      const double s = kSpan * e / n;
      const TPoint3D expected = ExpectedLocal(r, {0, -Moment(c, span, s), 0});
      const TPoint3D actual{table.GetValue(5, startColumn), table.GetValue(6, startColumn), table.GetValue(7, startColumn)};
      ExpectNear(expected, actual, momentTol, std::string(c.name) + ", " + r.name + ", moment at " + std::to_string(s));
      if (e == n - 1) {
        const int endColumn = table.Cols() - 1;  // before the closing zero column
        EXPECT_NEAR(kSpan / n, table.GetValue(1, endColumn), 1e-12);
        const TPoint3D atEnd = ExpectedLocal(r, {0, -Moment(c, span, kSpan), 0});
        ExpectNear(atEnd, {table.GetValue(5, endColumn), table.GetValue(6, endColumn), table.GetValue(7, endColumn)},
                   momentTol, std::string(c.name) + ", " + r.name + ", moment at bar end");
      }
    }
  }
}

std::vector<Param> AllParams() {
  std::vector<Param> params;
  const int rotations = static_cast<int>(Rotations().size());
  for (int c = 0; c < static_cast<int>(std::size(kCases)); ++c)
    for (const int n : {1, 2, 3, 8})
      for (int r = 0; r < rotations; ++r) {
        // Support flags hold global axes: turned off the axes, only clamped and
        // free ends keep their meaning.
        const BeamCase& beam = kCases[c];
        const bool pinned = beam.left == End::Pinned || beam.right == End::Pinned || beam.spans > 1;
        if (!Rotations()[static_cast<std::size_t>(r)].axisAligned && pinned) continue;
        params.push_back({c, n, r});
      }
  return params;
}

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
  std::string name = kCases[info.param.caseIndex].name;
  name.append(" ").append(std::to_string(info.param.elementsPerBar)).append("el ");
  name.append(Rotations()[static_cast<std::size_t>(info.param.rotationIndex)].name);
  for (auto& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Beams, ClosedFormBeam, ::testing::ValuesIn(AllParams()), ParamName);

// The extremes of the unturned beams, on nodes and between them: with three
// elements the simple beam's midspan, and with four the two-span beam's peak
// at 3L/8, lie inside an element, where only the shear's zero finds them.
TEST(ClosedFormExtremes, SpanAndSupportMoments) {
  struct Case {
    int caseIndex;
    int elementsPerBar;
    double minMy;     // largest sagging moment, in q L²
    double minMyPos;  // m from the bar start
    double maxMy;     // largest hogging moment of bar 0, in q L²
  };
  const Case cases[] = {
      {0, 4, -1.0 / 8, kSpan / 2, 0},
      {3, 2, -1.0 / 24, kSpan / 2, 1.0 / 12},
      {2, 8, -9.0 / 128, 5 * kSpan / 8, 1.0 / 8},
      {4, 8, -9.0 / 128, 3 * kSpan / 8, 1.0 / 8},
      {0, 3, -1.0 / 8, kSpan / 2, 0},
      {0, 1, -1.0 / 8, kSpan / 2, 0},
      {2, 3, -9.0 / 128, 5 * kSpan / 8, 1.0 / 8},
      {4, 4, -9.0 / 128, 3 * kSpan / 8, 1.0 / 8},
      {5, 3, -0.08, 0.4 * kSpan, 1.0 / 10},
  };
  for (const auto& x : cases) {
    TStatikSystem system;
    BuildBeam(system, kCases[x.caseIndex], Rotations()[0], x.elementsPerBar);
    bool ok = false;
    std::string msg;
    system.Decompose(ok, msg);
    ASSERT_TRUE(ok) << msg;
    system.Solve(nullptr, ok, msg);
    ASSERT_TRUE(ok) << msg;
    const TBarExtremes& e = system.GetStab(0)->Extremes;
    const double qll = kLoad * kSpan * kSpan;
    EXPECT_NEAR(x.minMy * qll, e.MinMy, 1e-9) << kCases[x.caseIndex].name;
    EXPECT_NEAR(x.minMyPos, e.MinMyPos, 1e-9) << kCases[x.caseIndex].name;
    EXPECT_NEAR(x.maxMy * qll, e.MaxMy, 1e-9) << kCases[x.caseIndex].name;
    EXPECT_NEAR(x.maxMy * qll, system.GetMaxMy(), 1e-9) << kCases[x.caseIndex].name;
  }
}

TEST(ClosedFormExtremes, LargestDeflectionOfASimpleBeam) {
  TStatikSystem system;
  BuildBeam(system, kCases[0], Rotations()[0], 4);
  bool ok = false;
  std::string msg;
  system.Decompose(ok, msg);
  system.Solve(nullptr, ok, msg);
  ASSERT_TRUE(ok) << msg;
  TStab& bar = *system.GetStab(0);
  EXPECT_NEAR(-5 * kLoad * std::pow(kSpan, 4) / (384 * kEI), bar.GetMaxDeflectionZ(), 1e-12);
  EXPECT_NEAR(kSpan / 2, bar.Extremes.MaxDeflectionZPos, 1e-12);
  EXPECT_EQ(0.0, bar.GetMaxDeflectionY());
}

// A beam that only a missing restraint holds together fails with its key.
TEST(Mechanisms, FailWithTheirKey) {
  struct Case {
    const char* what;
    int flag;  // the flag freed at every support
    bool planeCheck;
    const char* key;
  };
  const Case cases[] = {
      {"no axial restraint", 0, false, "irsErrorSystemUnbestimmt"},
      {"no axial restraint, plane check", 0, true, "irsTessaroErrorXZEbeneFalse"},
      {"no torsional restraint", 3, false, "irsErrorSystemUnbestimmt"},
      {"free out of plane", 1, false, "irsErrorSystemUnbestimmt"},
  };
  for (const auto& x : cases) {
    TStatikSystem system;
    BuildBeam(system, kCases[5], Rotations()[0], 2);
    system.PlaneCheck = x.planeCheck;
    for (int i = 0; i < system.LagerCount(); ++i) {
      Flags f = BaseFlags(End::Pinned, i == 0);
      f[static_cast<std::size_t>(x.flag)] = false;
      SetFlags(*system.GetLager(i), f);
    }
    bool ok = true;
    std::string msg;
    system.Decompose(ok, msg);
    EXPECT_FALSE(ok) << x.what;
    EXPECT_EQ(x.key, msg) << x.what;
  }
}

}  // namespace
}  // namespace statics
