// The ten roof points of the five roof forms, with and without overhangs.
//
// The house: L = 10000, B = 6000, H = 8000, T = G = 45 degrees (tan 1), eave
// overhang t = 500, ridge overhang f = 300, verge overhang o = 200. Then
// r = tan T * B/2 = 3000, g = r / tan G = 3000, e = H - r = 5000 and k = 1.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "cad/geom/CADPointLists.h"
#include "statics/model/HausParameterList.h"
#include "testing/statics/HausTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;

using Punkte = std::array<TPoint3D, 10>;

constexpr TPoint3D kFussLaengs[4] = {{-5000, -3000, 0}, {5000, -3000, 0}, {5000, 3000, 0}, {-5000, 3000, 0}};

Punkte MitFuss(std::array<TPoint3D, 6> dach, const TPoint3D (&fuss)[4]) {
  Punkte p{};
  for (int i = 0; i < 6; ++i) p[i] = dach[i];
  for (int i = 0; i < 4; ++i) p[6 + i] = fuss[i];
  return p;
}

struct DachFall {
  int Form;
  Punkte Umriss;     // BerechneDachumriss
  Punkte Eckpunkte;  // GetDachEckpunkte
};

std::vector<DachFall> Faelle() {
  constexpr TPoint3D kFussQuer[4] = {{3000, -5000, 0}, {3000, 5000, 0}, {-3000, 5000, 0}, {-3000, -5000, 0}};
  return {
      {kDachformPultdach,
       // P0, P1 at H - tan T * B = 2000; P4, P5 repeat P2, P3.
       MitFuss({{{-5000, -3000, 2000}, {5000, -3000, 2000}, {5000, 3000, 8000}, {-5000, 3000, 8000},
                 {5000, 3000, 8000}, {-5000, 3000, 8000}}},
               kFussLaengs),
       // P0, P1 move out by o and t and down by k t; P2, P3 out by o and f and up by k f; P4, P5 stay.
       MitFuss({{{-5200, -3500, 1500}, {5200, -3500, 1500}, {5200, 3300, 8300}, {-5200, 3300, 8300},
                 {5000, 3000, 8000}, {-5000, 3000, 8000}}},
               kFussLaengs)},
      {kDachformTrogdach,
       // Eaves at H, the valley at e.
       MitFuss({{{-5000, -3000, 8000}, {5000, -3000, 8000}, {5000, 0, 5000}, {-5000, 0, 5000},
                 {-5000, 3000, 8000}, {5000, 3000, 8000}}},
               kFussLaengs),
       // The eaves rise by k t outwards; the valley only lengthens by o.
       MitFuss({{{-5200, -3500, 8500}, {5200, -3500, 8500}, {5200, 0, 5000}, {-5200, 0, 5000},
                 {-5200, 3500, 8500}, {5200, 3500, 8500}}},
               kFussLaengs)},
      {kDachformSatteldach,
       MitFuss({{{-5000, -3000, 5000}, {5000, -3000, 5000}, {5000, 0, 8000}, {-5000, 0, 8000},
                 {-5000, 3000, 5000}, {5000, 3000, 5000}}},
               kFussLaengs),
       MitFuss({{{-5200, -3500, 4500}, {5200, -3500, 4500}, {5200, 0, 8000}, {-5200, 0, 8000},
                 {-5200, 3500, 4500}, {5200, 3500, 4500}}},
               kFussLaengs)},
      {kDachformWalmdach,
       // The ridge is g shorter at each end.
       MitFuss({{{-5000, -3000, 5000}, {5000, -3000, 5000}, {2000, 0, 8000}, {-2000, 0, 8000},
                 {-5000, 3000, 5000}, {5000, 3000, 5000}}},
               kFussLaengs),
       // The ridge points keep their place.
       MitFuss({{{-5200, -3500, 4500}, {5200, -3500, 4500}, {2000, 0, 8000}, {-2000, 0, 8000},
                 {-5200, 3500, 4500}, {5200, 3500, 4500}}},
               kFussLaengs)},
      {kDachformWalmflaeche,
       // The frame turned by 90 degrees: x across the building, y along it.
       MitFuss({{{3000, -5000, 5000}, {3000, 5000, 5000}, {0, 2000, 8000}, {0, -2000, 8000},
                 {-3000, -5000, 5000}, {-3000, 5000, 5000}}},
               kFussQuer),
       // The eave overhang goes along x, the verge overhang along y.
       MitFuss({{{3500, -5200, 4500}, {3500, 5200, 4500}, {0, 2000, 8000}, {0, -2000, 8000},
                 {-3500, -5200, 4500}, {-3500, 5200, 4500}}},
               kFussQuer)},
  };
}

HausMasse Masse(int form) {
  HausMasse m;
  m.Form = form;
  m.t = 500;
  m.f = 300;
  m.o = 200;
  return m;
}

void ExpectPoints(const cad::TPoint3DList& liste, const Punkte& erwartet, const char* was, int form) {
  ASSERT_EQ(liste.Count(), 10) << was << " " << form;
  for (int i = 0; i < 10; ++i) {
    TPoint3D p;
    liste.GetPoint(i, p);
    EXPECT_NEAR(p.X, erwartet[i].X, 1e-6) << was << " form " << form << " P" << i;
    EXPECT_NEAR(p.Y, erwartet[i].Y, 1e-6) << was << " form " << form << " P" << i;
    EXPECT_NEAR(p.Z, erwartet[i].Z, 1e-6) << was << " form " << form << " P" << i;
  }
}

TEST(Dachpunkte, TheFiveFormsWithAndWithoutOverhangs) {
  for (const DachFall& fall : Faelle()) {
    TestHaus haus(Masse(fall.Form));
    cad::TPoint3DList umriss;
    BerechneDachumriss(haus, umriss);
    ExpectPoints(umriss, fall.Umriss, "Umriss", fall.Form);
    cad::TPoint3DList eckpunkte;
    GetDachEckpunkte(haus, eckpunkte);
    ExpectPoints(eckpunkte, fall.Eckpunkte, "Eckpunkte", fall.Form);
  }
}

TEST(Dachpunkte, MonoPitchAtThirtyDegreesWithoutOverhangs) {
  HausMasse m;
  m.Form = kDachformPultdach;
  m.H = 5000;
  m.T = 30;
  TestHaus haus(m);
  cad::TPoint3DList p;
  BerechneDachumriss(haus, p);
  TPoint3D p0, p2, p4, p5, p3;
  p.GetPoint(0, p0);
  p.GetPoint(2, p2);
  p.GetPoint(3, p3);
  p.GetPoint(4, p4);
  p.GetPoint(5, p5);
  EXPECT_NEAR(p0.Z, 5000 - 0.5773502691896257 * 6000, 1e-9);
  EXPECT_EQ(p2, (TPoint3D{5000, 3000, 5000}));
  EXPECT_EQ(p4, p2);
  EXPECT_EQ(p5, p3);
}

TEST(Dachpunkte, WithoutARoofFormAllTenPointsAreZero) {
  HausMasse m;
  m.Form = 0;
  m.t = 500;
  m.o = 200;
  TestHaus haus(m);
  for (auto routine : {&BerechneDachumriss, &GetDachEckpunkte}) {
    cad::TPoint3DList p;
    routine(haus, p);
    ASSERT_EQ(p.Count(), 10);
    for (int i = 0; i < 10; ++i) {
      TPoint3D q{1, 1, 1};
      p.GetPoint(i, q);
      EXPECT_EQ(q, (TPoint3D{0, 0, 0})) << i;
    }
  }
}

TEST(Dachpunkte, TheRoutinesAppendToWhatTheListHolds) {
  TestHaus haus(Masse(kDachformSatteldach));
  cad::TPoint3DList p;
  p.Add({1, 2, 3});
  GetDachEckpunkte(haus, p);
  EXPECT_EQ(p.Count(), 11);
}

TEST(Traufabstand, DistanceFromTheEaveCornerAlongTheSlope) {
  TestHaus haus(Masse(kDachformSatteldach));  // D0.y = -3500
  EXPECT_NEAR(GetTraufabstand(haus, {0, -1500, 0}, 0.5), 4000.0, 1e-9);
  EXPECT_NEAR(GetTraufabstand(haus, {0, -3600, 0}, 1.0), -100.0, 1e-9);
  HausMasse ohne = Masse(0);
  EXPECT_EQ(GetTraufabstand(TestHaus(ohne), {0, -1500, 0}, 0.5), 0.0);
}

struct FlaechenFall {
  int Form;
  TPoint3D Punkt;
  double Toleranz;
  bool AufDach;
};

// D points as in the table above; the x test comes first.
TEST(IstPunktAufDachflaeche, ByForm) {
  const std::vector<FlaechenFall> faelle{
      // Form 1: x in [D0.x, D1.x] = [-5200, 5200], y in [D1.y - d, D2.y + d] = [-3500 - d, 3300 + d].
      {1, {0, 0, 0}, 0, true},
      {1, {5200, -3500, 0}, 0, true},
      {1, {5201, 0, 0}, 1000, false},  // no tolerance along x
      {1, {0, -3510, 0}, 0, false},
      {1, {0, -3510, 0}, 10, true},
      {1, {0, 3310, 0}, 10, true},
      {1, {0, 3311, 0}, 10, false},
      // Form 2: y between the valley D3.y = 0 and the eave D4.y = 3500, no tolerance.
      {2, {0, 1000, 0}, 0, true},
      {2, {0, -1000, 0}, 1000, false},
      {2, {0, 3501, 0}, 1000, false},
      // Form 3: x within [D0.x - d, D1.x + d], y in [D1.y, D2.y + d] = [-3500, 0 + d].
      {3, {5210, -1000, 0}, 10, true},
      {3, {5211, -1000, 0}, 10, false},
      {3, {0, -3501, 0}, 100, false},
      {3, {0, 10, 0}, 10, true},
      {3, {0, 1000, 0}, 10, false},
      // Form 4: the bounding box of the face, no tolerance.
      {4, {-5200, -3500, 0}, 0, true},
      {4, {0, 1, 0}, 100, false},
      // Form 5: the triangle of D0 (3500, -5200), D4 (-3500, -5200) and the apex D3 (0, -2000).
      {5, {0, -4000, 0}, 0, true},
      {5, {3000, -5000, 0}, 0, true},
      {5, {3000, -3000, 0}, 0, false},
      {5, {0, -5300, 0}, 20, false},
      {5, {0, -5300, 0}, 100, true},
      // 10 above the apex lies 7.4 outside both upper edges (35000 / |(3500, 3200)|).
      {5, {0, -1990, 0}, 20, true},
      {5, {0, -1990, 0}, 5, false},
      // Without a roof form every point is on the face.
      {0, {1e9, -1e9, 0}, 0, true},
  };
  for (const FlaechenFall& f : faelle) {
    TestHaus haus(Masse(f.Form));
    EXPECT_EQ(IstPunktAufDachflaeche(haus, f.Punkt, f.Toleranz), f.AufDach)
        << "form " << f.Form << " (" << f.Punkt.X << ", " << f.Punkt.Y << ") d " << f.Toleranz;
  }
}

}  // namespace
}  // namespace statics
