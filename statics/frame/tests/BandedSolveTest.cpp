// The system solved in envelope storage along the structure's own numbering
// against the dense solution of the same stiffness, on structures whose mesh
// numbering (supports first) gives a wide band; singular structures; systems
// far above the size the dense matrix allowed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "statics/frame/StabSystem.h"

namespace statics {
namespace {

constexpr double kSpan = 1.2;  // m
constexpr double kLoad = 1.5;  // kN/m, downwards

void Section(TStab& bar) {
  bar.SetE(7e7);
  bar.SetIy(40);
  bar.SetIz(15);
  bar.SetIt(6.5);
}

TFLast* LineLoad(TStatikSystem& system, const TPoint3D& from, const TPoint3D& to, const TPoint3D& q) {
  TFLast* load = system.AddFLast(0, 0);
  load->SetPoint(from);
  load->SetPoint2(to);
  load->SetQxStart(q.X);
  load->SetQxEnd(q.X);
  load->SetQyStart(q.Y);
  load->SetQyEnd(q.Y);
  load->SetQzStart(q.Z);
  load->SetQzEnd(q.Z);
  return load;
}

// A continuous rail along X on supports holding Z (the first X as well).
void Rail(TStatikSystem& system, int spans, int elementsPerBar) {
  system.ElementsPerBar = static_cast<std::uint8_t>(elementsPerBar);
  system.PlaneCheck = false;
  for (int i = 0; i <= spans; ++i) system.AddLager(i * kSpan, 0, 0)->SetFixX(i == 0);
  for (int i = 0; i < spans; ++i) Section(*system.AddStab(i, i + 1, i));
  LineLoad(system, {0, 0, 0}, {spans * kSpan, 0, 0}, {0, 0, -kLoad});
}

void SingleSpan(TStatikSystem& system) { Rail(system, 1, 4); }
void ManySpans(TStatikSystem& system) { Rail(system, 25, 4); }

// Clamped at X = 0, free at the other end, with a point load at the tip.
void Cantilever(TStatikSystem& system) {
  system.ElementsPerBar = 8;
  system.PlaneCheck = false;
  TLager* clamp = system.AddLager(0, 0, 0);
  clamp->SetFixX(true);
  clamp->SetFixRotY(true);
  TLager* tip = system.AddLager(2, 0, 0);
  tip->SetFixY(false);
  tip->SetFixZ(false);
  tip->SetFixRotX(false);
  tip->SetFixRotZ(false);
  Section(*system.AddStab(0, 1, 0));
  LineLoad(system, {0, 0, 0}, {2, 0, 0}, {0, 0.3, -kLoad});
  TPLast* point = TPLast::Create(system, 0);
  point->SetPoint({2, 0, 0});
  point->SetFz(-0.8);
}

// Two rails along X, 0.9 m apart, on 8 supports each, with a cross bar
// between each pair of supports; the second rail's bars run against X. The
// supports come first in the mesh, so the natural band spans the whole grid.
void Grillage(TStatikSystem& system) {
  constexpr int kSupports = 8;
  system.ElementsPerBar = 5;
  system.PlaneCheck = false;
  for (int rail = 0; rail < 2; ++rail)
    for (int i = 0; i < kSupports; ++i) system.AddLager(i * kSpan, rail * 0.9, 0)->SetFixX(i == 0);
  int position = 0;
  for (int i = 0; i + 1 < kSupports; ++i) {
    Section(*system.AddStab(i, i + 1, position++));
    Section(*system.AddStab(kSupports + i + 1, kSupports + i, position++));
  }
  for (int i = 0; i < kSupports; ++i) Section(*system.AddStab(i, kSupports + i, position++));
  LineLoad(system, {0, 0, 0}, {(kSupports - 1) * kSpan, 0, 0}, {0, 0, -kLoad});
  LineLoad(system, {2 * kSpan, 0.9, 0}, {5 * kSpan, 0.9, 0}, {0, 0, -2 * kLoad});
  TPLast* point = TPLast::Create(system, 0);
  point->SetPoint({3 * kSpan, 0.45, 0});
  point->SetFz(-2);
}

// A portal in the XZ plane on two clamped feet, its beam loaded downwards and
// its head pushed sideways.
void Portal(TStatikSystem& system) {
  system.ElementsPerBar = 6;
  system.PlaneCheck = false;
  const TPoint3D corners[] = {{0, 0, 0}, {0, 0, 2.5}, {3, 0, 2.5}, {3, 0, 0}};
  for (const TPoint3D& p : corners) {
    TLager* support = system.AddLager(p.X, p.Y, p.Z);
    const bool foot = p.Z == 0;
    support->SetFixRotY(false);
    support->SetFixX(foot);
    support->SetFixY(foot);
    support->SetFixZ(foot);
    support->SetFixRotX(foot);
    support->SetFixRotZ(foot);
    support->SetFixRotY(foot);
  }
  for (int i = 0; i < 3; ++i) Section(*system.AddStab(i, i + 1, i));
  LineLoad(system, corners[1], corners[2], {0, 0, -kLoad});
  TPLast* push = TPLast::Create(system, 0);
  push->SetPoint(corners[1]);
  push->SetFx(0.7);
  push->SetFy(0.2);
}

struct Structure {
  const char* name;
  std::function<void(TStatikSystem&)> build;
};

const Structure kStructures[] = {
    {"single span", SingleSpan}, {"many spans", ManySpans}, {"cantilever", Cantilever},
    {"grillage", Grillage},      {"portal", Portal},
};

// The free DOFs' displacements from the dense matrix of the elements' own
// stiffness, reduced and decomposed as the dense solver did.
std::vector<double> DenseDisplacements(const TStatikSystem& system, std::vector<std::int32_t>& free) {
  const std::int32_t n = system.KnotenCount() * 6;
  TMatrix k(n, n);
  for (std::int32_t e = 0; e < system.ElementCount(); ++e) {
    const TElement& element = *system.GetElement(e);
    const TMatrix& global = *element.GlobalStiffness;
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) {
        const std::int32_t r = (i < 6 ? element.StartNode : element.EndNode) * 6 + i % 6 + 1;
        const std::int32_t c = (j < 6 ? element.StartNode : element.EndNode) * 6 + j % 6 + 1;
        k.SetValue(r, c, k.GetValue(r, c) + global.GetValue(i + 1, j + 1));
      }
  }
  free.clear();
  for (std::int32_t d = 1; d <= n; ++d)
    if (system.FreedomVector().GetValue(1, d) != 0.0) free.push_back(d);
  const auto m = static_cast<std::int32_t>(free.size());
  TMatrix reduced(m, m);
  TMatrix loads(1, m);
  for (std::int32_t i = 0; i < m; ++i) {
    loads.SetValue(1, i + 1, system.LoadVector().GetValue(1, free[static_cast<std::size_t>(i)]));
    for (std::int32_t j = 0; j < m; ++j)
      reduced.SetValue(i + 1, j + 1, k.GetValue(free[static_cast<std::size_t>(i)], free[static_cast<std::size_t>(j)]));
  }
  reduced.CholeskyDecompose();
  TMatrix u;
  reduced.CholeskySolve(&loads, u);
  return std::vector<double>(u.Data(), u.Data() + u.Cols());
}

// Stored values and half-bandwidth of the full stiffness in the mesh's own numbering.
struct Envelope {
  std::int64_t stored = 0;
  std::int32_t halfBandwidth = 0;
};

Envelope NaturalEnvelope(const TStatikSystem& system) {
  std::vector<std::int32_t> first(static_cast<std::size_t>(system.KnotenCount()));
  for (std::int32_t node = 0; node < system.KnotenCount(); ++node) first[static_cast<std::size_t>(node)] = node;
  for (std::int32_t e = 0; e < system.ElementCount(); ++e) {
    const TElement& element = *system.GetElement(e);
    const std::int32_t low = std::min(element.StartNode, element.EndNode);
    const std::int32_t high = std::max(element.StartNode, element.EndNode);
    first[static_cast<std::size_t>(high)] = std::min(first[static_cast<std::size_t>(high)], low);
  }
  Envelope envelope;
  for (std::int32_t node = 0; node < system.KnotenCount(); ++node) {
    const std::int32_t reach = (node - first[static_cast<std::size_t>(node)]) * 6;
    envelope.halfBandwidth = std::max(envelope.halfBandwidth, reach + 5);
    for (std::int32_t k = 0; k < 6; ++k) envelope.stored += reach + k + 1;
  }
  return envelope;
}

TEST(BandedSolve, AgreesWithTheDenseSolveOnEveryStructure) {
  for (const Structure& s : kStructures) {
    TStatikSystem system;
    s.build(system);
    bool ok = false;
    std::string msg;
    system.Decompose(ok, msg);
    ASSERT_TRUE(ok) << s.name << ": " << msg;
    system.Solve(nullptr, ok, msg);
    ASSERT_TRUE(ok) << s.name << ": " << msg;

    std::vector<std::int32_t> free;
    const std::vector<double> expected = DenseDisplacements(system, free);
    ASSERT_EQ(free.size(), expected.size()) << s.name;
    const double scale = std::fabs(*std::max_element(expected.begin(), expected.end(),
                                                     [](double a, double b) { return std::fabs(a) < std::fabs(b); }));
    ASSERT_GT(scale, 0.0) << s.name;
    for (std::size_t i = 0; i < free.size(); ++i)
      EXPECT_NEAR(expected[i], system.DisplacementVector().GetValue(1, free[i]), 1e-10 * scale)
          << s.name << ", DOF " << free[i];

    // Equilibrium: the supports take all the vertical load.
    double reactions = 0;
    for (std::int32_t i = 0; i < system.LagerCount(); ++i) reactions += system.GetLager(i)->GetReactionZ();
    double applied = 0;
    for (std::int32_t i = 0; i < system.FLastCount(); ++i) {
      const TFLast& load = *system.GetFLast(i);
      applied += load.QzStart() * cad::Distance3D(load.GetPoint(), load.GetPoint2());
    }
    for (std::int32_t i = 0; i < system.PLastCount(); ++i) applied += system.GetPLast(i)->Fz();
    EXPECT_NEAR(applied, reactions, 1e-9 * std::fabs(applied)) << s.name;
  }
}

TEST(BandedSolve, NumberingAlongTheStructureNarrowsTheEnvelope) {
  for (const Structure& s : kStructures) {
    TStatikSystem system;
    s.build(system);
    ASSERT_NE(nullptr, system.BuildStiffness()) << s.name;
    const TSkylineMatrix& k = *system.SystemMatrix();
    EXPECT_EQ(system.KnotenCount() * 6, k.Rows()) << s.name;
    EXPECT_LE(k.StoredCount(), NaturalEnvelope(system).stored) << s.name;
    EXPECT_LE(k.HalfBandwidth(), NaturalEnvelope(system).halfBandwidth) << s.name;
  }
  // A rail: each node couples to its neighbours only, whatever its length.
  for (const int spans : {10, 40}) {
    TStatikSystem rail;
    Rail(rail, spans, 10);
    ASSERT_NE(nullptr, rail.BuildStiffness());
    const TSkylineMatrix& k = *rail.SystemMatrix();
    EXPECT_EQ(11, k.HalfBandwidth()) << spans;
    EXPECT_LE(k.StoredCount(), 12 * static_cast<std::int64_t>(k.Rows())) << spans;
    EXPECT_GT(NaturalEnvelope(rail).halfBandwidth, spans * 9 * 6) << spans;
  }
}

TEST(BandedSolve, DecomposedMatrixServesAnotherLoadOnTheSameStructure) {
  TStatikSystem first;
  Grillage(first);
  bool ok = false;
  std::string msg;
  first.Decompose(ok, msg);
  ASSERT_TRUE(ok) << msg;

  // The same structure under another load, once through its own decomposition
  // and once through the one handed over.
  TStatikSystem own;
  TStatikSystem handed;
  for (TStatikSystem* system : {&own, &handed}) {
    Grillage(*system);
    system->GetFLast(0)->SetQzStart(-4);
    system->GetFLast(0)->SetQzEnd(-4);
    system->GetPLast(0)->SetFy(1.5);
  }
  own.Decompose(ok, msg);
  ASSERT_TRUE(ok) << msg;
  own.Solve(nullptr, ok, msg);
  ASSERT_TRUE(ok) << msg;
  handed.BuildSystemMatrix(ok, msg);
  handed.SetDecomposedSystemMatrix(*first.SystemMatrix());
  handed.Solve(nullptr, ok, msg);
  ASSERT_TRUE(ok) << msg;
  for (std::int32_t k = 1; k <= own.DisplacementVector().Cols(); ++k)
    EXPECT_NEAR(own.DisplacementVector().GetValue(1, k), handed.DisplacementVector().GetValue(1, k), 1e-15) << k;

  // A matrix that was only built, never decomposed, serves nothing.
  TStatikSystem built;
  Grillage(built);
  built.BuildSystemMatrix(ok, msg);
  handed.SetDecomposedSystemMatrix(*built.SystemMatrix());
  ok = true;
  handed.Solve(nullptr, ok, msg);
  EXPECT_FALSE(ok);
  EXPECT_EQ("irsErrorSystemMatrix", msg);
}

TEST(BandedSolve, UnderSupportedStructuresAreReportedAsBefore) {
  struct Case {
    const char* name;
    std::function<void(TStatikSystem&)> build;
  };
  const Case cases[] = {
      // Nothing holds the rail along X.
      {"rail of 30 spans free along X", [](TStatikSystem& s) {
         Rail(s, 30, 6);
         s.GetLager(0)->SetFixX(false);
       }},
      // The clamp lets go of the rotation: the cantilever swings.
      {"cantilever without its clamp", [](TStatikSystem& s) {
         Cantilever(s);
         s.GetLager(0)->SetFixRotY(false);
       }},
      // A support that no bar reaches keeps its free DOFs without stiffness.
      {"support without a bar", [](TStatikSystem& s) {
         Rail(s, 12, 4);
         s.AddLager(20 * kSpan, 0, 0);
       }},
      // The second rail of the grillage hangs on hinges that let it turn about X.
      {"grillage free to turn", [](TStatikSystem& s) {
         Grillage(s);
         for (std::int32_t i = 0; i < s.LagerCount(); ++i) {
           s.GetLager(i)->SetFixRotX(false);
           s.GetLager(i)->SetFixRotZ(false);
           s.GetLager(i)->SetFixY(false);
         }
       }},
  };
  for (const Case& c : cases) {
    TStatikSystem system;
    c.build(system);
    bool ok = true;
    std::string msg;
    system.Decompose(ok, msg);
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ("irsErrorSystemUnbestimmt", msg) << c.name;
    EXPECT_TRUE(system.NotSolved()) << c.name;
    ok = true;
    msg.clear();
    system.Solve(nullptr, ok, msg);
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ("irsErrorSystemMatrix", msg) << c.name;
  }
}

// 200 spans of 10 elements: 12,006 unknowns, twice what the dense matrix held.
// Far from its ends a continuous beam under a uniform load carries q L on each
// support, q L² / 12 over it and q L² / 24 at mid-span.
TEST(BandedSolve, SystemsAboveTheDenseBoundSolve) {
  constexpr int kSpans = 200;
  TStatikSystem system;
  Rail(system, kSpans, 10);
  bool ok = false;
  std::string msg;
  system.Decompose(ok, msg);
  ASSERT_TRUE(ok) << msg;
  system.Solve(nullptr, ok, msg);
  ASSERT_TRUE(ok) << msg;
  EXPECT_EQ(12'006, system.KnotenCount() * 6);
  EXPECT_LE(system.SystemMatrix()->StoredCount(), 12 * static_cast<std::int64_t>(system.KnotenCount() * 6));

  const double ql = kLoad * kSpan;
  const double tol = 1e-9 * ql * kSpan;
  for (const int i : {kSpans / 2 - 1, kSpans / 2, kSpans / 2 + 1})
    EXPECT_NEAR(-ql, system.GetLager(i)->GetReactionZ(), 1e-9 * ql) << i;
  const TBarExtremes& middle = system.GetStab(kSpans / 2)->Extremes;
  EXPECT_NEAR(ql * kSpan / 12, middle.MaxMy, tol);
  EXPECT_NEAR(-ql * kSpan / 24, middle.MinMy, tol);
  EXPECT_NEAR(kSpans / 2 * kSpan + kSpan / 2, middle.MinMyPos + system.GetStab(kSpans / 2)->GetX(), 1e-9);
  // The ends answer as mirror images.
  EXPECT_NEAR(system.GetLager(1)->GetReactionZ(), system.GetLager(kSpans - 1)->GetReactionZ(), 1e-9 * ql);
}

}  // namespace
}  // namespace statics
