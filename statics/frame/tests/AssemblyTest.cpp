/*
 * Checks meshing, element stiffness, bar axes, load assembly and the plane check against values
 * worked out by hand. A test places supports and bars, often through Beam; BuildStiffness then
 * cuts the bars into elements, and Assemble fills the elements' load tables and fixed-end forces
 * and the global load vector on that mesh. Nodes and elements count from 0, matrix rows and
 * columns from 1. Each test builds its own objects and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "statics/frame/StabSystem.h"

namespace statics {
namespace {

// Supports at the given X on the X axis, bars between neighbours, the first
// support holding X as well.
void Beam(TStatikSystem& system, std::initializer_list<double> xs, int elementsPerBar = 4) {
  // Supports come before bars, as AddStab refers to them by index. {0, 1, 3} gives supports 0, 1,
  // 2 and the bars 0-1 and 1-2.
  system.ElementsPerBar = static_cast<std::uint8_t>(elementsPerBar);
  for (const double x : xs) system.AddLager(x, 0, 0);
  system.GetLager(0)->SetFixX(true);
  for (int i = 0; i + 1 < system.LagerCount(); ++i) system.AddStab(i, i + 1, i);
}

TFLast* UniformLoad(TStatikSystem& system, double x1, double x2, double qz) {
  // Equal values at both ends make the load uniform. x1 and x2 are positions along the whole
  // model, not within a bar.
  TFLast* load = system.AddFLast(x1, x2);
  load->SetQzStart(qz);
  load->SetQzEnd(qz);
  return load;
}

TEST(Mesh, OneBarOfFourElements) {
  TStatikSystem system;
  Beam(system, {0, 2});
  bool ok = false;
  std::string msg;
  system.BuildSystemMatrix(ok, msg);
  EXPECT_EQ("", msg);
  ASSERT_NE(nullptr, system.SystemMatrix());
  EXPECT_EQ(30, system.SystemMatrix()->Rows());
  EXPECT_EQ(30, system.SystemMatrix()->Cols());
  ASSERT_EQ(5, system.KnotenCount());
  // Supports take nodes 0 and 1 and the inner nodes follow from 2 on, so the last element runs
  // from node 4 to node 1 at X = 2.
  const double xs[] = {0, 2, 0.5, 1.0, 1.5};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(xs[i], system.GetKnoten(i)->GetX());
  ASSERT_EQ(4, system.ElementCount());
  EXPECT_EQ(0, system.GetElement(0)->StartNode);
  EXPECT_EQ(2, system.GetElement(0)->EndNode);
  EXPECT_EQ(4, system.GetElement(3)->StartNode);
  EXPECT_EQ(1, system.GetElement(3)->EndNode);
  EXPECT_EQ("Element 4", system.GetElement(3)->Name);
  EXPECT_DOUBLE_EQ(0.5, system.GetElement(1)->GetX2() - system.GetElement(1)->GetX());
  EXPECT_EQ(6, system.DOF);
}

TEST(Mesh, TwoBarsNumberSupportsFirst) {
  TStatikSystem system;
  Beam(system, {0, 1, 3});
  system.BuildStiffness();
  // 3 supports plus 3 inner nodes in each of 2 bars. The first bar's take 3 to 5, so the second
  // bar's begin at 6, at X = 1 + 2 / 4 = 1.5.
  ASSERT_EQ(9, system.KnotenCount());
  const TElement* element = system.GetElement(4);
  EXPECT_EQ(1, element->StartNode);
  EXPECT_EQ(6, element->EndNode);
  EXPECT_EQ(4, system.GetStab(1)->FirstElement);
  EXPECT_DOUBLE_EQ(1.5, system.GetKnoten(6)->GetX());
  // The second bar's elements are 0.5 long, so 2.6 falls in the last, which starts at 2.5. That
  // element also owns the end of the beam, while the shared node at 1.0 goes to the element
  // starting there.
  EXPECT_EQ(7, system.FindElementAtX(2.6));
  EXPECT_EQ(7, system.FindElementAtX(3.0));
  EXPECT_EQ(4, system.FindElementAtX(1.0));
  EXPECT_EQ(-1, system.FindElementAtX(3.1));
}

TEST(Mesh, UnmeshableModelsHaveNoSystemMatrix) {
  {
    TStatikSystem system;
    Beam(system, {1, 2});
    system.GetLager(0)->SetX(-1);  // a node cannot stand at negative X
    bool ok = false;
    std::string msg;
    system.BuildSystemMatrix(ok, msg);
    EXPECT_EQ("irsErrorSystemMatrix", msg);
  }
  {
    TStatikSystem system;
    Beam(system, {1, 2});
    system.GetStab(0)->EndSupport = 0;  // a bar of no length
    // Starts as true so that the test notices if a failing Decompose leaves it alone.
    bool ok = true;
    std::string msg;
    system.Decompose(ok, msg);
    EXPECT_FALSE(ok);
    EXPECT_EQ("irsErrorSystemMatrix", msg);
  }
}

TEST(ElementStiffness, StartReleaseZeroesRowAndColumn) {
  TStatikSystem system;
  Beam(system, {0, 2});
  system.GetStab(0)->StartReleases = {5};
  system.BuildStiffness();
  const TMatrix& first = *system.GetElement(0)->LocalStiffness;
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(0.0, first.GetValue(5, k));
    EXPECT_EQ(0.0, first.GetValue(k, 5));
  }
  // Condensed: the end rotation stiffness of a propped element is 3EI/b.
  const double ei = 210e6 * 50000e-8;
  EXPECT_NEAR(3 * ei / 0.5, first.GetValue(11, 11), 1e-6);
  EXPECT_NEAR(4 * ei / 0.5, system.GetElement(1)->LocalStiffness->GetValue(5, 5), 1e-6);
}

TEST(ElementStiffness, ByHand) {
  TStatikSystem system;
  Beam(system, {0, 2}, 1);
  TStab* bar = system.GetStab(0);
  // Different values for Iy, Iz, It and A make a mix-up of properties show. One element per bar
  // gives b = 2.
  bar->SetE(1e6);
  bar->SetA(20);
  bar->SetIy(300);
  bar->SetIz(200);
  bar->SetIt(100);
  system.BuildStiffness();
  const TMatrix& k = bar->LocalStiffness;
  const double b = 2;
  EXPECT_DOUBLE_EQ(1e6 * 20e-4 / b, k.GetValue(1, 1));
  EXPECT_DOUBLE_EQ(-1e6 * 20e-4 / b, k.GetValue(7, 1));
  // Iz goes with uy and Iy with uz. This entry is 12 * 2 / 8 = 3; the coupling of uz and ry at the
  // start is -6 * 3 / 4 = -4.5 and changes sign at the end node.
  EXPECT_DOUBLE_EQ(12 * 1e6 * 200e-8 / (b * b * b), k.GetValue(2, 2));
  EXPECT_DOUBLE_EQ(6 * 1e6 * 200e-8 / (b * b), k.GetValue(12, 2));
  EXPECT_DOUBLE_EQ(-6 * 1e6 * 300e-8 / (b * b), k.GetValue(3, 5));
  EXPECT_DOUBLE_EQ(6 * 1e6 * 300e-8 / (b * b), k.GetValue(11, 9));
  EXPECT_DOUBLE_EQ(2 * 1e6 * 300e-8 / b, k.GetValue(5, 11));
  EXPECT_DOUBLE_EQ(1e6 / 2.6666666666666667 * 100e-8 / b, k.GetValue(4, 4));
  EXPECT_DOUBLE_EQ(-1e6 / 2.6666666666666667 * 100e-8 / b, k.GetValue(10, 4));
}

TEST(Transformation, LocalAxesOfTurnedBars) {
  struct Case {
    TPoint3D end;
    TPoint3D x, y, z;
    double angle;
  };
  // The cosine of 30 degrees: the fourth bar ends at (1.732, 0, 1), is 2 long and rises by 30
  // degrees towards Z. The fifth leans towards Y instead and keeps angle 0.
  const double c = std::sqrt(3.0) / 2;
  const Case cases[] = {
      {{2, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},
      {{0, 2, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 0},
      {{0, 0, 2}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, 90},
      {{2 * c, 0, 1}, {c, 0, 0.5}, {0, 1, 0}, {-0.5, 0, c}, 30},
      {{2 * c, 1, 0}, {c, 0.5, 0}, {-0.5, c, 0}, {0, 0, 1}, 0},
  };
  for (const auto& x : cases) {
    TStatikSystem system;
    system.AddLager(0, 0, 0);
    system.AddLager(x.end.X, x.end.Y, x.end.Z);
    TStab* bar = system.AddStab(0, 1, 0);
    bar->Prepare();
    const TMatrix& t = bar->Transformation;
    const TPoint3D axes[3] = {x.x, x.y, x.z};
    // Four equal 3 by 3 blocks on the diagonal serve displacements and rotations of both nodes.
    // The axes stand in columns, so a global row vector times the matrix gives local components.
    for (int block = 0; block < 4; ++block)
      for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(axes[a].X, t.GetValue(block * 3 + 1, block * 3 + a + 1), 1e-15);
        EXPECT_NEAR(axes[a].Y, t.GetValue(block * 3 + 2, block * 3 + a + 1), 1e-15);
        EXPECT_NEAR(axes[a].Z, t.GetValue(block * 3 + 3, block * 3 + a + 1), 1e-15);
      }
    EXPECT_NEAR(x.angle, bar->Angle, 1e-9);
    TMatrix product;
    product.Multiply(bar->InverseTransformation, t);
    TMatrix identity(12, 12);
    identity.SetPattern(1);
    for (int r = 1; r <= 12; ++r)
      for (int k = 1; k <= 12; ++k) EXPECT_NEAR(identity.GetValue(r, k), product.GetValue(r, k), 1e-15);
  }
}

TEST(Transformation, BarRunningAgainstXIsTurnedHalfway) {
  TStatikSystem system;
  system.AddLager(0, 0, 0);
  system.AddLager(2, 0, 0);
  TStab* bar = system.AddStab(1, 0, 0);
  bar->Prepare();
  // The local y axis stays put; z must flip with x to keep the axes right-handed.
  EXPECT_EQ(-1.0, bar->Transformation.GetValue(1, 1));
  EXPECT_EQ(1.0, bar->Transformation.GetValue(2, 2));
  EXPECT_EQ(-1.0, bar->Transformation.GetValue(3, 3));
}

TEST(LoadAssembly, WholeElementLoadByHand) {
  TStatikSystem system;
  Beam(system, {0, 2});
  UniformLoad(system, 0, 0.5, -1);
  system.BuildStiffness();
  std::string msg;
  ASSERT_TRUE(system.Assemble(msg)) << msg;
  const TMatrix& v = system.LoadVector();
  // The load covers exactly the first element: q * l / 2 = 0.25 per node, and q * l * l / 12 =
  // 0.25 / 12 = 1/48 as end moments of opposite sign.
  EXPECT_NEAR(-0.25, v.GetValue(1, 3), 1e-15);              // node 0, uz
  EXPECT_NEAR(1.0 / 48, v.GetValue(1, 5), 1e-15);           // node 0, ry
  EXPECT_NEAR(-0.25, v.GetValue(1, 2 * 6 + 3), 1e-15);      // node 2 (X = 0.5), uz
  EXPECT_NEAR(-1.0 / 48, v.GetValue(1, 2 * 6 + 5), 1e-15);  // node 2, ry
  double total = 0;
  for (int k = 1; k <= v.Cols(); ++k) total += (k - 1) % 6 == 2 ? v.GetValue(1, k) : 0;
  EXPECT_NEAR(-0.5, total, 1e-15);
}

TEST(LoadAssembly, PartialLoadRecordsItsEvents) {
  TStatikSystem system;
  Beam(system, {0, 2});
  UniformLoad(system, 0.3, 1.7, -1);
  system.BuildStiffness();
  std::string msg;
  ASSERT_TRUE(system.Assemble(msg)) << msg;
  // Start and end per element, measured from its own start: the last element begins at 1.5, so the
  // load end at 1.7 becomes 0.2.
  const double events[4][2] = {{0.3, 0.5}, {0, 0.5}, {0, 0.5}, {0, 0.2}};
  for (int e = 0; e < 4; ++e) {
    const TMatrix* table = system.GetElement(e)->LoadTable.get();
    ASSERT_NE(nullptr, table) << e;
    ASSERT_EQ(2, table->Cols()) << e;
    EXPECT_NEAR(events[e][0], table->GetValue(1, 1), 1e-12) << e;
    EXPECT_EQ(1.0, table->GetValue(2, 1));
    EXPECT_NEAR(events[e][1], table->GetValue(1, 2), 1e-12) << e;
    EXPECT_EQ(2.0, table->GetValue(2, 2));
    EXPECT_EQ(-1.0, table->GetValue(3, 1));
  }
  // Equivalent nodal loads of a partly loaded element: from 0.3 to 0.5 of a
  // 0.5 m element (c = 0.2, load centre 0.4 from P1).
  const TMatrix& fe = system.GetElement(0)->FixedEndForces;
  const double l = 0.5, c = 0.2, w1 = 0.4, w2 = 0.1;
  // m1 = 0.8 * (0.004 + 0.000667) = 0.00373 and m2 = 0.01093, so the start node takes 0.0256 of
  // the 0.2 and the end node the rest.
  const double m1 = (c / (l * l)) * (w1 * w2 * w2 + (c * c / 12) * (l - 3 * w2));
  const double m2 = (c / (l * l)) * (w1 * w1 * w2 + (c * c / 12) * (l - 3 * w1));
  EXPECT_NEAR(-(m1 - m2 + c * w2) / l, fe.GetValue(1, 3), 1e-15);
  EXPECT_NEAR(m1, fe.GetValue(1, 5), 1e-15);
  EXPECT_NEAR(-c, fe.GetValue(1, 3) + fe.GetValue(1, 9), 1e-15);
}

TEST(LoadAssembly, LoadOverTwoBarsIsCountedOnce) {
  TStatikSystem system;
  Beam(system, {0, 1, 3});
  UniformLoad(system, 0, 3, -2);
  system.BuildStiffness();
  std::string msg;
  ASSERT_TRUE(system.Assemble(msg)) << msg;
  double total = 0;
  for (int e = 0; e < system.ElementCount(); ++e) {
    const TElement& element = *system.GetElement(e);
    ASSERT_NE(nullptr, element.LoadTable) << e;
    EXPECT_EQ(2, element.LoadTable->Cols()) << e;
    // 4 * 0.25 * 2 + 4 * 0.5 * 2 = 6; counting an element at the shared support twice would change
    // the sum.
    total += element.FixedEndForces.GetValue(1, 3) + element.FixedEndForces.GetValue(1, 9);
  }
  EXPECT_NEAR(-6.0, total, 1e-12);
}

TEST(LoadAssembly, LoadGivenBackwardsCoversTheSameElements) {
  TStatikSystem forward;
  Beam(forward, {0, 1, 3});
  UniformLoad(forward, 0.3, 2.2, -2);
  TStatikSystem backward;
  Beam(backward, {0, 1, 3});
  UniformLoad(backward, 2.2, 0.3, -2);
  forward.BuildStiffness();
  backward.BuildStiffness();
  std::string msg;
  ASSERT_TRUE(forward.Assemble(msg)) << msg;
  ASSERT_TRUE(backward.Assemble(msg)) << msg;
  for (int k = 1; k <= forward.LoadVector().Cols(); ++k)
    EXPECT_NEAR(forward.LoadVector().GetValue(1, k), backward.LoadVector().GetValue(1, k), 1e-14) << k;
}

TEST(LoadAssembly, EventsSortByPositionKeepingEqualOnesInOrder) {
  TElement element(nullptr, {0, 0, 0}, {1, 0, 0}, 0, 1, nullptr, 0);
  element.LoadTable = std::make_unique<TMatrix>(8, 5);
  const double positions[] = {0.4, 0.1, 0.3, 0.1, 0.2};
  for (int c = 1; c <= 5; ++c) {
    element.LoadTable->SetValue(1, c, positions[c - 1]);
    // Row 6 marks the original column. The two events at 0.1 must stay in the order 2, 4, since
    // ComputeEndForces applies events as they come.
    element.LoadTable->SetValue(6, c, c);
  }
  element.SortLoadTable();
  const double sorted[] = {0.1, 0.1, 0.2, 0.3, 0.4};
  const double marks[] = {2, 4, 5, 3, 1};
  for (int c = 1; c <= 5; ++c) {
    EXPECT_EQ(sorted[c - 1], element.LoadTable->GetValue(1, c));
    EXPECT_EQ(marks[c - 1], element.LoadTable->GetValue(6, c));
  }
}

TEST(PlaneCheck, NeedsThreeRestraintsOneAlongX) {
  TStatikSystem system;
  system.AddLager(0, 0, 0)->SetFixX(true);
  system.AddLager(2, 0, 0);
  std::string msg;
  EXPECT_TRUE(system.CheckXZPlane(msg));
  EXPECT_EQ("", msg);
  // The X restraint is the one thing changed, so the failure comes from it alone.
  system.GetLager(0)->SetFixX(false);
  EXPECT_FALSE(system.CheckXZPlane(msg));
  EXPECT_EQ("irsTessaroErrorXZEbeneFalse", msg);
}

}  // namespace
}  // namespace statics
