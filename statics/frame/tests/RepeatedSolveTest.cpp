// A system decomposed and solved again, unchanged or after a change to its
// model, gives bit for bit what a new system of the final model gives; and
// the row products that skip the matrix product agree with it bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "statics/frame/DiagonalProduct.h"
#include "statics/frame/StabSystem.h"

namespace statics {
namespace {

// Both models give their bars this section. The "a section" and "a modulus" changes later replace
// the 40 or the 7e7 on a single bar, so the bars of one system then differ.
void Section(TStab& bar) {
  bar.SetE(7e7);
  bar.SetIy(40);
  bar.SetIz(15);
  bar.SetIt(6.5);
}

// Three spans along X under a line load and a point load.
void Rail(TStatikSystem& system) {
  system.ElementsPerBar = 4;
  system.PlaneCheck = false;
  // The supports stand at 0, 1.2, 2.4 and 3.6. Only the first holds X, so the rail is held once
  // along its axis.
  for (int i = 0; i <= 3; ++i) system.AddLager(i * 1.2, 0, 0)->SetFixX(i == 0);
  for (int i = 0; i < 3; ++i) Section(*system.AddStab(i, i + 1, i));
  TFLast* load = system.AddFLast(0, 3.6);
  load->SetQzStart(-1.5);
  load->SetQzEnd(-1.5);
  // At 1.7 the load lies in the second bar, 1.2 to 2.4, and between nodes for both meshes used:
  // 1.5 and 1.8 with four elements per bar, 1.68 and 1.92 with five.
  TPLast* point = TPLast::Create(system, 0);
  point->SetPoint({1.7, 0, 0});
  point->SetFz(-0.8);
}

// A portal in the XZ plane on clamped feet: bars turned against X, so their
// transformations are no identity.
void Portal(TStatikSystem& system) {
  system.ElementsPerBar = 3;
  system.PlaneCheck = false;
  const TPoint3D corners[] = {{0, 0, 0}, {0, 0, 2.5}, {3, 0, 2.5}, {3, 0, 0}};
  for (const TPoint3D& p : corners) {
    TLager* support = system.AddLager(p.X, p.Y, p.Z);
    // The corners at Z = 0 become clamped feet. The two upper ones are added as supports only
    // because bars are attached to supports by index; with each fixing false they stay free nodes.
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
  // Created with no length and then placed by its two points on the beam between the upper
  // corners, since the numbers given to AddFLast are positions along X only.
  TFLast* load = system.AddFLast(0, 0);
  load->SetPoint(corners[1]);
  load->SetPoint2(corners[2]);
  load->SetQzStart(-1.5);
  load->SetQzEnd(-1.5);
  TPLast* push = TPLast::Create(system, 0);
  push->SetPoint(corners[1]);
  push->SetFx(0.7);
}

// Solves only after a successful decomposition, so msg keeps the reason of the step that failed.
bool Solve(TStatikSystem& system, std::string& msg) {
  bool ok = false;
  system.Decompose(ok, msg);
  if (ok) system.Solve(nullptr, ok, msg);
  return ok;
}

// Every number a solution leaves behind, in one row.
std::vector<double> Results(TStatikSystem& system) {
  // The length of the row depends on the numbers of supports, elements and bars and on the table
  // sizes, so a different mesh already shows as a different length.
  std::vector<double> all;
  const auto add = [&all](const TMatrix& m) { all.insert(all.end(), m.Data(), m.Data() + m.Rows() * m.Cols()); };
  add(system.DisplacementVector());
  add(system.LoadVector());
  for (std::int32_t i = 0; i < system.LagerCount(); ++i) add(system.GetLager(i)->Reactions());
  for (std::int32_t e = 0; e < system.ElementCount(); ++e) {
    const TElement& element = *system.GetElement(e);
    all.push_back(element.StartNode);
    all.push_back(element.EndNode);
    add(element.FixedEndForces);
    // An element may have no result table; it then adds nothing to the row.
    if (element.ResultTable) add(*element.ResultTable);
  }
  for (std::int32_t b = 0; b < system.StabCount(); ++b) {
    TStab& bar = *system.GetStab(b);
    add(bar.Displacements);
    const TBarExtremes& x = bar.Extremes;
    all.insert(all.end(), {x.MaxN, x.MinN, x.MaxVz, x.MaxVy, x.MaxMy, x.MaxMyPos, x.MinMy, x.MinMyPos, x.MaxMz, x.MinMz});
  }
  all.push_back(system.GetMaxMy());
  return all;
}

// Compares bytes because == would take 0.0 and -0.0 as equal and a NaN as different from itself.
// The sizes are compared first, which keeps memcmp inside both vectors.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// One system is solved, changed and solved again; the other gets the change before its first
// solve. Anything kept from the first run that the change should have replaced shows up as a
// differing bit.
TEST(RepeatedSolve, GivesWhatANewSystemOfTheChangedModelGives) {
  struct Change {
    const char* name;
    std::function<void(TStatikSystem&)> apply;
  };
  // The indices used here exist in both models: bars 0 to 2, supports 0 to 3 and one point load. A
  // further model has to offer them too.
  const Change changes[] = {
      {"nothing", [](TStatikSystem&) {}},
      {"a section", [](TStatikSystem& s) { s.GetStab(1)->SetIy(55); }},
      {"a modulus", [](TStatikSystem& s) { s.GetStab(0)->SetE(2.1e8); }},
      {"a hinge", [](TStatikSystem& s) { s.GetStab(1)->EndReleases = {5}; }},
      {"a support moved",
       [](TStatikSystem& s) { s.GetLager(s.LagerCount() - 1)->SetZ(s.GetLager(s.LagerCount() - 1)->GetZ() + 0.1); }},
      {"a support freed", [](TStatikSystem& s) { s.GetLager(1)->SetFixRotX(false); }},
      {"elements per bar", [](TStatikSystem& s) { s.ElementsPerBar = 5; }},
      {"a load", [](TStatikSystem& s) { s.GetPLast(0)->SetFz(-2.5); }},
      // Only the mesh of a solved system has elements to rename.
      {"an element renamed",
       [](TStatikSystem& s) {
         // The same change also runs on the new system before its first solve, where there may be
         // no element yet; the check makes it do nothing there.
         if (TElement* element = s.GetElement(0)) element->Name = "other";
       }},
  };
  const std::pair<const char*, std::function<void(TStatikSystem&)>> models[] = {{"rail", Rail}, {"portal", Portal}};
  for (const auto& [model, build] : models) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(model) + ", " + change.name);
      // A new pair of systems for each change keeps the changes from adding up.
      TStatikSystem again;
      build(again);
      std::string msg;
      // This first solve is needed to leave a mesh, a decomposed matrix and results behind;
      // without it both systems would take the same path and the comparison would show nothing.
      ASSERT_TRUE(Solve(again, msg)) << msg;
      change.apply(again);
      ASSERT_TRUE(Solve(again, msg)) << msg;

      TStatikSystem fresh;
      build(fresh);
      std::string freshMsg;
      change.apply(fresh);
      ASSERT_TRUE(Solve(fresh, freshMsg)) << freshMsg;
      EXPECT_EQ(fresh.ElementCount(), again.ElementCount());
      EXPECT_TRUE(SameBits(Results(fresh), Results(again)));
      if (fresh.ElementCount() > 0) {
        // The second solve has to restore the name even after the rename to "other". Names count
        // from 1, indices from 0.
        EXPECT_EQ("Element 1", again.GetElement(0)->Name);
      }
    }
  }
}

TEST(RepeatedSolve, RowTimesDiagonalIsTheMatrixProductBitForBit) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kTiny = std::numeric_limits<double>::denorm_min();
  // Signed zeros and denormals are where a shortcut can drift from the full product: -0.0 times 1
  // is -0.0, but a sum that also has a +0.0 term ends as +0.0.
  const std::vector<double> row = {0.0, -0.0, 1.5, -2.25, kTiny, -kTiny, 1e300, -1e-300, 3.0, -0.0, 0.0, 7.0};
  TMatrix r(1, 12);
  for (int k = 0; k < 12; ++k) r.SetValue(1, k + 1, row[static_cast<std::size_t>(k)]);

  const auto diagonal = [](std::function<double(int)> d) {
    TMatrix m(12, 12);
    for (int k = 1; k <= 12; ++k) m.SetValue(k, k, d(k));
    return m;
  };
  const TMatrix matrices[] = {
      diagonal([](int) { return 1.0; }),
      diagonal([](int k) { return k <= 6 ? -1.0 : 1.0; }),
      diagonal([](int k) { return k % 3 == 0 ? 0.0 : -0.5 * k; }),
      diagonal([](int k) { return k == 4 ? -0.0 : 2.0; }),
  };
  for (const TMatrix& m : matrices) {
    TMatrix expected;
    // Multiply takes the 12 x 12 factor first and the row second, RowTimesDiagonal the other way
    // round; both give a row of 12.
    expected.Multiply(m, r);
    // Both values of the last argument have to give the same bits for a matrix that is diagonal.
    for (const bool known : {false, true}) {
      TMatrix got;
      ASSERT_TRUE(RowTimesDiagonal(r, m, got, known));
      ASSERT_EQ(12, got.Cols());
      EXPECT_EQ(0, std::memcmp(expected.Data(), got.Data(), 12 * sizeof(double)));
    }
  }

  // Not diagonal, not finite, or of another size: left to the general product.
  TMatrix turned = matrices[0];
  // Even 1e-30 beside the diagonal is enough for a refusal, so the test for zero has no tolerance.
  turned.SetValue(1, 2, 1e-30);
  TMatrix infinite = r;
  // In the full product infinity times an off-diagonal zero is NaN and spreads to other columns,
  // which a product with the diagonal alone would miss.
  infinite.SetValue(1, 3, kInf);
  TMatrix out;
  EXPECT_FALSE(RowTimesDiagonal(r, turned, out));
  EXPECT_FALSE(RowTimesDiagonal(infinite, matrices[0], out));
  EXPECT_FALSE(RowTimesDiagonal(r, TMatrix(6, 6), out));
  // The refused calls leave the output as it was, still empty.
  EXPECT_EQ(0, out.Cols());
}

// Bars along X, either way, turn rows without the product; others do not.
TEST(RepeatedSolve, OnlyBarsAlongXHaveDiagonalTransformations) {
  struct Case {
    TPoint3D end;
    bool diagonal;
  };
  // The ends are relative to the first support at X = 5. A bar along -X is turned by half a turn,
  // which leaves only 1 and -1 on the diagonal; a slope of 0.5 on 2 already mixes the axes.
  const Case cases[] = {{{2, 0, 0}, true}, {{-2, 0, 0}, true}, {{2, 0, 0.5}, false}, {{0, 2, 0}, false}, {{0, 0, 2}, false}};
  for (const Case& c : cases) {
    TStatikSystem system;
    system.AddLager(5, 0, 0);
    system.AddLager(5 + c.end.X, c.end.Y, c.end.Z);
    TStab* bar = system.AddStab(0, 1, 0);
    // The transformation has to be built before the bar is asked whether it is diagonal.
    bar->BuildTransformation();
    EXPECT_EQ(c.diagonal, bar->DiagonalTransformation()) << c.end.X << " " << c.end.Y << " " << c.end.Z;
  }
}

}  // namespace
}  // namespace statics
