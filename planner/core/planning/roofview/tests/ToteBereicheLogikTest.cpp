// Dead areas without a view: picking and dragging, placing with the shift
// onto the face, the live distance chains, the dialog sizes and the bodies.

#include "planner/core/planning/roofview/ToteBereicheLogik.h"

#include <gtest/gtest.h>

#include <set>

#include "planner/core/planning/tests/PlanungTestSupport.h"

namespace planner::planning {
namespace {

using cad::TPoint3D;
using testing::Dach;
using testing::Rad;
using testing::TestProjekt;

constexpr int32_t kSkala = 10;

void ExpectNear(const TPoint3D& a, const TPoint3D& b, double eps = 1e-9) {
  EXPECT_NEAR(a.X, b.X, eps);
  EXPECT_NEAR(a.Y, b.Y, eps);
  EXPECT_NEAR(a.Z, b.Z, eps);
}

TPlatzierungsFlaeche Flaeche(const TUniversalObject* haus) {
  return PlatzierungsFlaecheVon(haus, kSkala, [](const TPoint3D& p) {
    return TPoint3D{p.X / kSkala, p.Y / kSkala, p.Z / kSkala};
  });
}

// The view's fields the state works on.
struct Felder {
  uint8_t state = kToterBereichIdle;
  int32_t index = -1;
  TPoint3D pendingSize;
  uint8_t pendingKind = 0;
  TPoint3D dragPoint;
  TToteBereicheSteuerung steuerung{state, index, pendingSize, pendingKind, dragPoint};
};

class ZiehenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.ToterBereich({-1000, 1000, 3000}, {0, 500, 2700}, kToterBereichSchornstein);
    t.ToterBereich({2000, 1000, 3000}, {2500, 0, 2500}, kToterBereichDachfenster);
    t.ReiheMit({{-3000, -1000, 0}}, 1000, 1000, 0);
  }
  TUniversalList* Liste() { return statics::GetToteBereiche(t.plan); }
  TestProjekt t;
  Felder f;
};

TEST_F(ZiehenTest, PickTakesSizeAndKind) {
  f.steuerung.Pick(t.plan, 1);
  EXPECT_EQ(f.state, kToterBereichPicked);
  EXPECT_EQ(f.index, 1);
  ExpectNear(f.pendingSize, {500, 1000, 500});
  EXPECT_EQ(f.pendingKind, kToterBereichDachfenster);
}

// Steps of a drag in drawing units (scale 10): up to 1 unit (10 mm) from the
// last point the area stays, beyond it the area follows the mouse.
TEST_F(ZiehenTest, ADragOfUpTo10MillimetresLeavesTheAreaALongerOneLiftsItUntilTheNextClick) {
  using Z = TToteBereicheSteuerung::TZiehen;
  f.steuerung.Pick(t.plan, 0);
  const struct {
    TPoint3D p;
    Z ergebnis;
    uint8_t state;
  } schritte[] = {
      {{5, 5, 0}, Z::Gehalten, kToterBereichPicked},     // starts the drag
      {{5.6, 5.8, 0}, Z::Gehalten, kToterBereichPicked},  // exactly 1 unit
      {{6.1, 5.8, 0}, Z::Gehalten, kToterBereichPicked},
      {{7.2, 5.8, 0}, Z::Abgehoben, kToterBereichPlacing},
      {{9, 9, 0}, Z::Nichts, kToterBereichPlacing},
  };
  for (const auto& s : schritte) {
    EXPECT_EQ(f.steuerung.Ziehen(true, s.p, kSkala), s.ergebnis);
    EXPECT_EQ(f.state, s.state);
  }
  // Lifted, yet still in the plan until it is dropped.
  EXPECT_EQ(f.index, -1);
  EXPECT_EQ(f.steuerung.Gezogen(), 0);
  EXPECT_EQ(Liste()->Count(), 2);
  ExpectNear(statics::GetProperty5002(Liste()->At(0)), {-1000, 1000, 3000});

  EXPECT_EQ(f.steuerung.Platziere(t.plan, {100, 200, 300}, {1100, -300, 0}), 0);
  EXPECT_EQ(f.state, kToterBereichPlaced);
  EXPECT_EQ(Liste()->Count(), 2);
  ExpectNear(statics::GetProperty5002(Liste()->At(0)), {100, 200, 300});
  ExpectNear(statics::GetProperty5005(Liste()->At(0)), {1100, -300, 0});
  EXPECT_EQ(statics::GetProperty5022(Liste()->At(0)), kToterBereichSchornstein);
  // The planning page lays the modules out again.
  EXPECT_EQ(t.AnzahlReihen(), 0);
}

TEST_F(ZiehenTest, ReleasingTheButtonEndsThePickAndANewPickStartsAFreshDrag) {
  using Z = TToteBereicheSteuerung::TZiehen;
  f.steuerung.Pick(t.plan, 0);
  f.steuerung.Ziehen(true, {5, 5, 0}, kSkala);
  EXPECT_EQ(f.steuerung.Ziehen(false, {5, 5, 0}, kSkala), Z::Losgelassen);
  EXPECT_EQ(f.state, kToterBereichIdle);
  EXPECT_EQ(f.index, 0);
  // The point of the earlier drag does not count for the next one.
  f.steuerung.Pick(t.plan, 1);
  EXPECT_EQ(f.steuerung.Ziehen(true, {200, 0, 0}, kSkala), Z::Gehalten);
  EXPECT_EQ(f.state, kToterBereichPicked);
}

TEST_F(ZiehenTest, CancellingADragPutsTheAreaBack) {
  f.steuerung.Pick(t.plan, 1);
  f.steuerung.Ziehen(true, {5, 5, 0}, kSkala);
  f.steuerung.Ziehen(true, {50, 5, 0}, kSkala);
  ASSERT_EQ(f.state, kToterBereichPlacing);
  EXPECT_TRUE(f.steuerung.Abbrechen());
  EXPECT_EQ(f.state, kToterBereichIdle);
  EXPECT_EQ(f.index, 1);
  EXPECT_EQ(Liste()->Count(), 2);
  ExpectNear(statics::GetProperty5002(Liste()->At(1)), {2000, 1000, 3000});
  EXPECT_EQ(t.AnzahlReihen(), 1);
  EXPECT_FALSE(f.steuerung.Abbrechen());
}

TEST_F(ZiehenTest, ANewAreaIsAppendedWithTheDialogsKindAndSize) {
  f.steuerung.StartInsert(1.2, 0.8, kToterBereichGaube, 30);
  EXPECT_EQ(f.state, kToterBereichPlacing);
  ExpectNear(f.pendingSize, {1200, 800 * std::cos(Rad(30)), 800 * std::sin(Rad(30))}, 1e-9);
  EXPECT_EQ(f.steuerung.Platziere(t.plan, {0, 0, 0}, {1200, -692.8, -400}), 2);
  EXPECT_EQ(statics::GetProperty5022(Liste()->At(2)), kToterBereichGaube);
  EXPECT_EQ(f.steuerung.Platziere(t.plan, {0, 0, 0}, {1, 1, 1}), -1);  // placed already
}

TEST_F(ZiehenTest, ApplyUsesThePitchOfThePlannedFaceAndDeleteClearsTheSelection) {
  f.steuerung.Pick(t.plan, 0);
  ASSERT_TRUE(f.steuerung.Anwenden(t.plan, 0.6, 1.5, kToterBereichBenutzerdefiniert, 45));
  const TUniversalObject* a = Liste()->At(0);
  ExpectNear(statics::GetProperty5005(a), {-400, 1000 - 1500 * std::cos(Rad(45)), 3000 - 1500 * std::sin(Rad(45))},
             1e-9);
  EXPECT_EQ(statics::GetProperty5022(a), kToterBereichBenutzerdefiniert);
  // The dialog reads back what it wrote.
  EXPECT_NEAR(BreiteInM(a), 0.6, 1e-12);
  EXPECT_NEAR(LaengeInM(a, 45), 1.5, 1e-12);

  ASSERT_TRUE(f.steuerung.LoescheAusgewaehlten(t.plan));
  EXPECT_EQ(Liste()->Count(), 1);
  EXPECT_EQ(f.index, -1);
  EXPECT_FALSE(f.steuerung.LoescheAusgewaehlten(t.plan));
  EXPECT_FALSE(f.steuerung.Anwenden(t.plan, 1, 1, 1, 30));
}

// Roofs 12 m x 10 m, 6 m high, 30 degrees, no overhangs, scale 10. A 1 m x 1 m
// area is 100 units wide and 86.6 units deep in plan.
TEST(RechteckLageTest, TheRectangleIsShiftedOntoTheFace) {
  const double c = std::cos(Rad(30)), n = std::sin(Rad(30));
  const TPoint3D groesse = PendingSizeAus(1, 1, 30);
  const double tief = 100 * c;
  struct Fall {
    const char* name;
    int form;
    TPoint3D p;
    TPoint3D erwartetP;
  };
  const double walmE = (6000 - std::tan(Rad(30)) * 5000) / 10;    // hipped eave
  const Fall faelle[] = {
      {"inside", statics::kDachformPultdach, {0, 0, 300}, {0, 0, 300}},
      // Beyond the eave the area slides up until its lower edge lies on the eave line.
      {"beyond the eave", statics::kDachformPultdach, {0, -450, 50}, {0, -500 + tief, 50 + (-500 + tief + 450) * n / c}},
      {"left of the verge", statics::kDachformPultdach, {-650, 0, 300}, {-600, 0, 300}},
      {"right of the verge", statics::kDachformSatteldach, {550, -200, 300}, {500, -200, 300}},
      {"above the ridge", statics::kDachformSatteldach, {0, 30, 600}, {0, 0, 600 - 30 * n / c}},
      // On the hip main face the range narrows by the height over the eave / tan(gable pitch).
      {"left hip", statics::kDachformWalmdach, {-550, -250, walmE + 250 * std::tan(Rad(30))},
       {-350, -250, walmE + 250 * std::tan(Rad(30))}},
      {"hip end face: where clicked", statics::kDachformWalmflaeche, {900, 900, 0}, {900, 900, 0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TestProjekt t(Dach{.Form = f.form});
    const TRechteckLage l = LegeRechteck(Flaeche(t.haus), f.p, groesse);
    ExpectNear(l.P, f.erwartetP, 1e-9);
    ExpectNear(l.Q, {l.P.X + 100, l.P.Y - tief, l.P.Z - 50}, 1e-9);
  }
}

TEST(RechteckLageTest, DistanceChainsMeasureToTheFaceEdges) {
  TestProjekt t(Dach{.Form = statics::kDachformPultdach});
  const TPlatzierungsFlaeche flaeche = Flaeche(t.haus);
  const double c = std::cos(Rad(30));
  const TRechteckLage l = LegeRechteck(flaeche, {0, 0, 300}, PendingSizeAus(1, 1, 30));
  const auto k = AbstandsKetten(flaeche, l);
  EXPECT_STREQ(k[0].Name, "MassketteModulabstandLinks");
  EXPECT_NEAR(k[0].WertM, 6.0, 1e-9);
  EXPECT_NEAR(k[1].WertM, 5.0, 1e-9);
  EXPECT_NEAR(k[2].WertM, 5.0 / c, 1e-9);
  EXPECT_NEAR(k[3].WertM, (10.0 / c) - 5.0 / c - 1.0, 1e-9);  // the rest of the slope
  // The upper chain runs down the left edge to the rectangle's upper edge.
  EXPECT_NEAR(k[2].Bis.Y, l.P.Y, 1e-9);
  EXPECT_NEAR(k[3].Bis.Y, l.Q.Y, 1e-9);
  EXPECT_EQ(k[0].Tag, kTagModulabstandLinks);
  EXPECT_EQ(k[3].Anbindung, 6);

  // Slid up from beyond the eave, the area sits on the eave: the lower distance is 0.
  const TRechteckLage unten = LegeRechteck(flaeche, {0, -480, 50}, PendingSizeAus(1, 1, 30));
  const auto ku = AbstandsKetten(flaeche, unten);
  EXPECT_NEAR(ku[3].WertM, 0.0, 1e-9);
  EXPECT_NEAR(ku[2].WertM, 10.0 / c - 1.0, 1e-9);
}

TEST(FlaechenMasseTest, WidthAndSlopeLengthByRoofForm) {
  const double r = std::tan(Rad(30)) * 5000;  // rise to the ridge
  struct Fall {
    int form;
    double breite, laenge;
  } faelle[] = {
      {statics::kDachformPultdach, 12000, 10000 / std::cos(Rad(30))},
      {statics::kDachformTrogdach, 12000, 5000 / std::cos(Rad(30))},
      {statics::kDachformSatteldach, 12000, 5000 / std::cos(Rad(30))},
      {statics::kDachformWalmdach, 2000, std::sqrt(5000.0 * 5000 + 5000.0 * 5000 + r * r)},
      {statics::kDachformWalmflaeche, 10000, 5000 / std::cos(Rad(30))},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.form);
    TestProjekt t(Dach{.Form = f.form});
    const TFlaechenMasse m = FlaechenMasse(t.haus);
    EXPECT_NEAR(m.Breite, f.breite, 1e-6);
    EXPECT_NEAR(m.Laenge, f.laenge, 1e-6);
  }
}

TEST(ToterBereichKoerperTest, FacesByKind) {
  const TPoint3D p1{0, 0, 100}, p2{100, -86.6, 50};  // scale 10: 1 m x 1 m at 30 degrees
  struct Fall {
    int32_t art;
    size_t flaechen;
    std::set<int16_t> farben;
    std::set<std::string> texturen;
  } faelle[] = {
      {kToterBereichKeine, 6, {20}, {"TexMarkierung"}},
      {kToterBereichBenutzerdefiniert, 6, {20}, {"TexMarkierung"}},
      {kToterBereichGaube, 4, {20}, {"TexMarkierung"}},
      {kToterBereichDachfenster, 9, {27, 151}, {"", "TexFensterGlas"}},
      {kToterBereichSchornstein, 12, {55}, {"TexZiegel"}},
      {5, 0, {}, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art);
    const auto koerper = ToterBereichKoerper(f.art, p1, p2, kSkala, 30);
    EXPECT_EQ(koerper.size(), f.flaechen);
    std::set<int16_t> farben;
    std::set<std::string> texturen;
    for (const TKoerperFlaeche& k : koerper) {
      farben.insert(k.Farbe);
      texturen.insert(k.Textur);
      EXPECT_GE(k.Punkte.size(), 3u);
    }
    EXPECT_EQ(farben, f.farben);
    EXPECT_EQ(texturen, f.texturen);
  }
}

TEST(ToterBereichKoerperTest, ChimneyIs400MillimetresAboveTheHighestCornerWithWalls100Thick) {
  const auto k = ToterBereichKoerper(kToterBereichSchornstein, {0, 0, 100}, {100, -86.6, 50}, kSkala, 30);
  double zMax = -1e9;
  for (const TKoerperFlaeche& f : k) {
    EXPECT_FALSE(f.Umriss);
    for (const TPoint3D& p : f.Punkte) zMax = std::max(zMax, p.Z);
  }
  EXPECT_NEAR(zMax, 100 + 40, 1e-12);
  // The rims at the top run from the outer edge (X 0) to the inner wall 100 mm in.
  std::set<double> xOben;
  for (const TKoerperFlaeche& f : k) {
    for (const TPoint3D& p : f.Punkte) {
      if (p.Z == zMax) xOben.insert(p.X);
    }
  }
  EXPECT_EQ(xOben, (std::set<double>{0, 10, 90, 100}));
}

TEST(ToterBereichKoerperTest, RaisedKindsStand150MillimetresOffTheFace) {
  const double a = Rad(45);
  const auto k = ToterBereichKoerper(kToterBereichBenutzerdefiniert, {0, 0, 100}, {100, -70.7, 29.3}, kSkala, 45);
  const TKoerperFlaeche& deckel = k.back();
  ASSERT_EQ(deckel.Punkte.size(), 4u);
  ExpectNear(deckel.Punkte[0], {0, -15 * std::sin(a), 100 + 15 * std::cos(a)}, 1e-12);
}

}  // namespace
}  // namespace planner::planning
