#include "statics/construction/vorn/VornKonstruktion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "statics/model/PlanungsListen.h"
#include "statics/model/ShortValues.h"
#include "statics/model/ToteBereiche.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

constexpr double kGrad = std::numbers::pi / 180.0;
// A 30 degree face: cos and sin of the pitch.
const double kCos = std::cos(30.0 * kGrad);
const double kSin = 0.5;
// Portrait module 1000 wide (along the eave) and 1700 deep (up the slope):
// tilt delta = asin(13 / 1760), beta = 30 - delta.
const double kDelta = std::asin(13.0 / 1760.0) / kGrad;
const double kCosB = std::cos((30.0 - kDelta) * kGrad);
const double kSinB = std::sin((30.0 - kDelta) * kGrad);

void ExpectPunkt(const TPoint3D& ist, const TPoint3D& soll) {
  EXPECT_NEAR(ist.X, soll.X, 1e-9);
  EXPECT_NEAR(ist.Y, soll.Y, 1e-9);
  EXPECT_NEAR(ist.Z, soll.Z, 1e-9);
}

class VornKonstruktion : public ::testing::Test {
 protected:
  VornKonstruktion() : haus_(Dach30()) { plan_.Modul(1700, 1000); }
  static HausMasse Dach30() {
    HausMasse m;
    m.T = 30;
    return m;
  }

  // A strand at x whose upper end lies at (y, z) and whose lower end lies
  // 1760 mm down the face.
  TUniversalObject* Strang(double x, double y, double z) {
    return AddStrang(plan_.Schienen(), {x, y, z}, {x, y - 1760 * kCos, z - 1760 * kSin});
  }
  std::vector<double> AnfaengeX(const TUniversalObject* holder) const {
    std::vector<double> x;
    for (int32_t i = 0; i < GetAnzahlStraenge(holder); ++i) x.push_back(GetStrangAnfang(GetStrang(holder, i)).X);
    return x;
  }

  TestPlan plan_;
  TestHaus haus_;
};

// Two rows: the lower starts at y 2000, z 0; the upper lies one module depth
// (1700) higher, so its strands end 60 mm down the face below the lower row's
// upper ends. Row 0: x 0, 1000, 3000; row 1: x 0, 1000, 2000.
class VornZweiReihen : public VornKonstruktion {
 protected:
  VornZweiReihen() {
    for (double x : {0.0, 1000.0, 3000.0}) Strang(x, 2000, 0);
    for (double x : {0.0, 1000.0, 2000.0}) Strang(x, kOben, 1700 * kSin);
  }
  const double kOben = 2000 + 1700 * kCos;
};

TEST_F(VornZweiReihen, EavePiecesUnderTheLowestRowAndUnderAStepInTheField) {
  ErstelleTraufStuecke(plan_, haus_);
  const TUniversalObject* stuecke = GetTraufStuecke(plan_);
  // The lowest row, then the upper strand at 2000 with nothing below it.
  ASSERT_EQ(AnfaengeX(stuecke), (std::vector<double>{0, 1000, 3000, 2000}));
  ExpectPunkt(GetStrangAnfang(GetStrang(stuecke, 0)), {0, 2000 - 1700 * kCos, -1700 * kSin});
  ExpectPunkt(GetStrangEnde(GetStrang(stuecke, 0)), {0, 2000 - 1760 * kCos, -1760 * kSin});
  ExpectPunkt(GetStrangAnfang(GetStrang(stuecke, 3)), {2000, 2000, 0});
  ExpectPunkt(GetStrangEnde(GetStrang(stuecke, 3)), {2000, 2000 - 60 * kCos, -60 * kSin});

  // Refilled, not appended to.
  ErstelleTraufStuecke(plan_, haus_);
  EXPECT_EQ(GetAnzahlTraufStuecke(stuecke), 4);
}

TEST_F(VornZweiReihen, RidgePiecesOverTheHighestRowAndOverAStepInTheField) {
  ErstelleFirstStuecke(plan_, haus_);
  const TUniversalObject* stuecke = GetFirstStuecke(plan_);
  ASSERT_EQ(AnfaengeX(stuecke), (std::vector<double>{3000, 0, 1000, 2000}));
  // 13 mm along the upward normal (0, -sin, cos) of the face, then 60 mm
  // down the tilted module.
  const TPoint3D anfang{0, kOben - 13 * kSin, 1700 * kSin + 13 * kCos};
  ExpectPunkt(GetStrangAnfang(GetStrang(stuecke, 1)), anfang);
  ExpectPunkt(GetStrangEnde(GetStrang(stuecke, 1)), {0, anfang.Y - 60 * kCosB, anfang.Z - 60 * kSinB});
  ExpectPunkt(GetStrangAnfang(GetStrang(stuecke, 0)), {3000, 2000 - 13 * kSin, 13 * kCos});
}

TEST_F(VornKonstruktion, AStrandContinuesAnotherOnlyWithinTheTolerances) {
  struct Fall {
    double dx, dy, dz;
    int stuecke;  // eave pieces: the lower strand's, plus the upper one's unless continued
  };
  for (const Fall& f : {Fall{0, 0, 0, 1}, Fall{1.0, 19.9, 29.9, 1}, Fall{1.1, 0, 0, 2}, Fall{0, 20.1, 0, 2},
                        Fall{0, 0, 30.1, 2}}) {
    SCOPED_TRACE(::testing::Message() << f.dx << " " << f.dy << " " << f.dz);
    TestPlan plan;
    plan.Modul(1700, 1000);
    AddStrang(plan.Schienen(), {0, 2000, 0}, {0, 2000 - 1760 * kCos, -1760 * kSin});
    // The upper strand's lower end, moved off the point 60 mm above the lower strand's start.
    const TPoint3D ende{f.dx, 2000 - 60 * kCos + f.dy, -60 * kSin + f.dz};
    AddStrang(plan.Schienen(), {ende.X, ende.Y + 1760 * kCos, ende.Z + 1760 * kSin}, ende);
    ErstelleTraufStuecke(plan, haus_);
    EXPECT_EQ(GetAnzahlTraufStuecke(GetTraufStuecke(plan)), f.stuecke);
  }
}

TEST_F(VornKonstruktion, FastenersThirtyMillimetresInsideBothEndsAndOptionallyHalfAModuleDown) {
  TUniversalObject* s = Strang(500, 2000, 100);
  ErstelleVornHaken(plan_, haus_);
  const TUniversalList* haken = GetHakenKoords(s);
  ASSERT_EQ(haken->Count(), 2);
  ExpectPunkt(GetKoordP1(haken->At(0)), {500, 2000 - 30 * kCos, 100 - 30 * kSin});
  ExpectPunkt(GetKoordP1(haken->At(1)), {500, 2000 - 1730 * kCos, 100 - 1730 * kSin});

  SetFlag5061(plan_, true);
  ErstelleVornHaken(plan_, haus_);
  ASSERT_EQ(haken->Count(), 3);
  ExpectPunkt(GetKoordP1(haken->At(1)), {500, 2000 - 880 * kCos, 100 - 880 * kSin});  // 1700 / 2 + 30
}

// The module's upper left corner lies 60 mm down the tilted module from the
// upper end of the strand under its left edge (strands at x 0 and 1010).
TEST_F(VornKonstruktion, ExtraStrandAThirdIntoAWideModule) {
  struct Fall {
    double breite;
    int32_t variante;
    bool zusatz;
  };
  for (const Fall& f : {Fall{1000, 2, true}, Fall{751, 2, true}, Fall{750, 2, false}, Fall{1000, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << f.breite << " " << f.variante);
    TestPlan plan;
    plan.Modul(1700, f.breite);
    WriteShortLongInt(plan, plan::kBefestigungsvariante, f.variante);
    const TPoint3D a{0, 2000, 100};
    AddStrang(plan.Schienen(), a, {0, 2000 - 1760 * kCosB, 100 - 1760 * kSinB});
    AddStrang(plan.Schienen(), {1010, 2000, 100}, {1010, 2000 - 1760 * kCosB, 100 - 1760 * kSinB});
    const TPoint3D m{-20, a.Y - 60 * kCosB, a.Z - 60 * kSinB};
    plan.Reihe({m}, f.breite, 1700, kCos, kSin);

    EXPECT_EQ(FindeStrangUnterModul(plan, haus_, GetModulKoord(GetItemChildList(GetModulStraenge(plan), 0), 0)),
              f.variante == 2 ? 0 : -1);
    ErstelleZusatzschienen(plan, haus_);
    const TUniversalObject* s = plan.Schienen();
    ASSERT_EQ(GetAnzahlStraenge(s), f.zusatz ? 3 : 2);
    if (f.zusatz) {
      ExpectPunkt(GetStrangAnfang(GetStrang(s, 2)), {-20 + f.breite / 3, 2000, 100});
      ExpectPunkt(GetStrangEnde(GetStrang(s, 2)), {-20 + f.breite / 3, 2000 - 1760 * kCosB, 100 - 1760 * kSinB});
      // The eave pieces were made again over all three strands.
      EXPECT_EQ(GetAnzahlTraufStuecke(GetTraufStuecke(plan)), 3);
    }
  }
}

TEST_F(VornKonstruktion, ExtraStrandNeedsTheModuleOverTheStrandProfile) {
  WriteShortLongInt(plan_, plan::kBefestigungsvariante, 2);
  const TPoint3D a{0, 2000, 100};
  AddStrang(plan_.Schienen(), a, {0, 0, 0});
  AddStrang(plan_.Schienen(), {1010, 2000, 100}, {1010, 0, 0});
  AddStrang(plan_.Schienen(), {5000, 2000, 100}, {5000, 0, 0});
  const double y = a.Y - 60 * kCosB;
  const double z = a.Z - 60 * kSinB;
  plan_.Reihe({{-26.25, y, z}, {78.75, y, z}, {78.76, y, z}, {-26.26, y, z}, {983.75, y, z}, {4990, y, z}}, 1000,
              1700, kCos, kSin);
  const TUniversalList* module = GetItemChildList(GetModulStraenge(plan_), 0);
  // Module x + 26.25 must lie in [strand x, strand x + 105]; the last strand
  // has no partner after it and is never chosen.
  const std::vector<int32_t> soll{0, 0, -1, -1, 1, -1};
  for (int32_t m = 0; m < 6; ++m) {
    EXPECT_EQ(FindeStrangUnterModul(plan_, haus_, GetModulKoord(module, m)), soll[static_cast<size_t>(m)]) << m;
  }
}

// Dead area in the lower row between x 1800 and 1900. Its left neighbour ends
// at 940 + 105, its right neighbour starts at 3000. Upper-row strands that
// overlap them by part of a profile are moved onto them, and each gets a
// partner one profile and one joint (10 mm) to its right.
TEST_F(VornKonstruktion, StrandsBesideADeadAreaAlignWithTheRowThatHasIt) {
  struct Fall {
    TPoint3D p1, p2;
  };
  const double oben = 2000 + 1700 * kCos;
  // The area's corners either way round give the same result.
  for (const Fall& f : {Fall{{1800, 1500, 0}, {1900, 1000, 0}}, Fall{{1900, 1000, 0}, {1800, 1500, 0}}}) {
    TestPlan plan;
    plan.Modul(1700, 1000);
    // Upper row first, so that the sort has to put the lower row before it.
    for (double x : {45.0, 997.5, 2007.5, 2960.0}) {
      AddStrang(plan.Schienen(), {x, oben, 1700 * kSin}, {x, oben - 1760 * kCos, 1700 * kSin - 1760 * kSin});
    }
    for (double x : {45.0, 940.0, 3000.0}) AddStrang(plan.Schienen(), {x, 2000, 0}, {x, 2000 - 1760 * kCos, -880});
    AddToterBereich(*GetToteBereiche(plan), f.p1, f.p2, 4);

    VerschiebeStraengeAnTotenBereichen(plan, haus_);
    const TUniversalObject* s = plan.Schienen();
    ASSERT_EQ(AnfaengeX(s), (std::vector<double>{45, 940, 3000, 45, 940, 1055, 2007.5, 2885, 3000}));
    for (int32_t i = 0; i < 9; ++i) {
      const TUniversalObject* strang = GetStrang(s, i);
      EXPECT_EQ(GetStrangAnfang(strang).Y, i < 3 ? 2000 : oben) << i;
      EXPECT_EQ(GetStrangAnfang(strang).X, GetStrangEnde(strang).X) << i;
    }
  }
}

TEST_F(VornKonstruktion, WithoutDeadAreasTheStrandOrderStays) {
  for (double x : {3000.0, 45.0}) Strang(x, 4000, 0);
  Strang(500, 2000, 0);
  VerschiebeStraengeAnTotenBereichen(plan_, haus_);
  EXPECT_EQ(AnfaengeX(plan_.Schienen()), (std::vector<double>{3000, 45, 500}));
}

// Suction guards over one row of three modules 1000 wide with 10 mm joints
// (x 0, 1010, 2020). A strand under the seam between the first two (x 952.5
// covers the seam centre 1005); none under the second seam. Points lie at a
// depth t down the tilted module from its upper corner, lifted twice the frame
// height (35 mm) along the face normal (0, -sin, cos).
class VornSogsicherungen : public VornKonstruktion {
 protected:
  VornSogsicherungen() {
    TModulListe::SetHeight(plan_.Modultyp(), 35);
    plan_.Reihe({{0, kY, kZ}, {1010, kY, kZ}, {2020, kY, kZ}}, 1000, 1700, kCos, kSin);
    AddStrang(plan_.Schienen(), {952.5, kY + 60 * kCosB, kZ + 60 * kSinB},
              {952.5, kY - 1700 * kCosB, kZ - 1700 * kSinB});
  }
  static TPoint3D Punkt(double x, double t) { return {x, kY - t * kCosB - 70 * kSin, kZ - t * kSinB + 70 * kCos}; }
  void System(int16_t system) { plan_->SetShortSmallInt(system, plan::kBefestigungssystem); }
  static constexpr double kY = 3000;
  static constexpr double kZ = 500;
};

TEST_F(VornSogsicherungen, MiddleGuardsOnAStrandAndSideGuardsAtAFreeSeamByAttachmentSystem) {
  struct Fall {
    int16_t system;
    std::vector<std::pair<double, double>> mitte;  // depths of P1 and P2 of each middle guard
  };
  const std::vector<Fall> faelle{
      {1, {{425, 425}, {1275, 1275}}},
      {2, {{365, 485}, {1215, 1335}}},
      {3, {{72, 1628}}},
      {0, {{72, 1628}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.system);
    System(f.system);
    ErstelleVornSogsicherungen(plan_, haus_);
    const TUniversalObject* mitte = GetMittenSogsicherung(plan_);
    ASSERT_EQ(GetAnzahlMittenSogsicherungen(mitte), static_cast<int32_t>(f.mitte.size()));
    for (size_t i = 0; i < f.mitte.size(); ++i) {
      const TUniversalObject* item = GetMittenSogsicherungItem(mitte, static_cast<int32_t>(i));
      ExpectPunkt(GetKoordP1(item), Punkt(1005, f.mitte[i].first));
      ExpectPunkt(GetKoordP2(item), Punkt(1005, f.mitte[i].second));
    }
    // The free seam: two each at 2018 and 2012; the row ends: two each at -2 and 3022.
    const TUniversalObject* seite = GetSeitenSogsicherung(plan_);
    ASSERT_EQ(GetAnzahlSeitenSogsicherungen(seite), 8);
    const std::vector<std::pair<double, double>> soll{{2018, 425}, {2018, 1275}, {2012, 425}, {2012, 1275},
                                                      {-2, 425},   {-2, 1275},   {3022, 425}, {3022, 1275}};
    for (int32_t i = 0; i < 8; ++i) {
      const TUniversalObject* item = GetSeitenSogsicherungItem(seite, i);
      const auto [x, t] = soll[static_cast<size_t>(i)];
      ExpectPunkt(GetKoordP1(item), Punkt(x, t - 15));
      ExpectPunkt(GetKoordP2(item), Punkt(x, t + 15));
    }
  }
}

TEST(VornLiegtAufSchiene, ProfileWidthAndBothEndsInclusive) {
  TestPlan plan;
  AddStrang(plan.Schienen(), {100, 2000, 300}, {100, 500, 50});
  struct Fall {
    TPoint3D p;
    bool drauf;
  };
  for (const Fall& f : {Fall{{100, 2000, 300}, true}, Fall{{205, 500, 50}, true}, Fall{{150, 1000, 100}, true},
                        Fall{{99.9, 1000, 100}, false}, Fall{{205.1, 1000, 100}, false},
                        Fall{{150, 2000.1, 100}, false}, Fall{{150, 1000, 49.9}, false}}) {
    EXPECT_EQ(LiegtAufSchiene(plan, f.p), f.drauf) << f.p.X << " " << f.p.Y << " " << f.p.Z;
  }
}

}  // namespace
}  // namespace statics
