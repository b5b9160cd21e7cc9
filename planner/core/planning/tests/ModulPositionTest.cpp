// The module-position tool: steps cut at the roof-face limits, the limits by
// roof form, overlaps taken back, the auto-repeat of a held button.

#include "planner/core/planning/ModulPosition.h"

#include <gtest/gtest.h>

#include "planner/core/planning/tests/PlanungTestSupport.h"

namespace planner::planning {
namespace {

using cad::TPoint3D;
using testing::Dach;
using testing::TestProjekt;

constexpr double kEps = 1e-9;

// A field of two 1000 x 1000 modules from its upper left corner (x, y), with
// the modules filling it exactly and carrying the field number.
struct FeldMitModulen {
  TUniversalObject* ecken;
};

FeldMitModulen LegeFeld(TestProjekt& t, double x, double y, int32_t feld, double z = 5000) {
  TUniversalObject* f = t.Feld(x, y, 2000, 1000, z);
  t.ReiheMit({{x, y, z}, {x + 1000, y, z}}, 1000, 1000, feld);
  return {GetModulfeldEcken(f)};
}

class ModulPositionTest : public ::testing::Test {
 protected:
  void Mit(const Dach& d) {
    projekt = std::make_unique<TestProjekt>(d);
    tool = std::make_unique<TModulPositionTool>(projekt->haus, projekt->plan);
    tool->SetzeDachgrenzen();
    tool->OnMoved = [this](void*) { ++bewegt; };
  }
  TPoint3D P1(const FeldMitModulen& f) const { return statics::GetKoordP1(f.ecken); }
  TPoint3D P2(const FeldMitModulen& f) const { return statics::GetKoordP2(f.ecken); }

  std::unique_ptr<TestProjekt> projekt;
  std::unique_ptr<TModulPositionTool> tool;
  int bewegt = 0;
};

// Gable roof 12 m x 10 m without overhangs: X in -6000..6000, Y from the
// eave at -5000 up to the ridge at 0.
TEST_F(ModulPositionTest, LimitsFollowTheRoofFormAndStayOnTheOwnSideOfRidgeOrValley) {
  struct Fall {
    int form;
    double minY, maxY;
  } faelle[] = {
      {statics::kDachformPultdach, -5000, 5000},
      {statics::kDachformTrogdach, 0, 5000},
      {statics::kDachformSatteldach, -5000, 0},
      {statics::kDachformWalmdach, -5000, 0},
  };
  for (const Fall& f : faelle) {
    Mit(Dach{.Form = f.form});
    SCOPED_TRACE(f.form);
    EXPECT_NEAR(tool->MinX, -6000, kEps);
    EXPECT_NEAR(tool->MaxX, 6000, kEps);
    EXPECT_NEAR(tool->MinY, f.minY, kEps);
    EXPECT_NEAR(tool->MaxY, f.maxY, kEps);
  }
}

TEST_F(ModulPositionTest, LeftStepIsCutAtTheLimitThenStopsThenRightMovesAFullStep) {
  Mit(Dach{});
  const FeldMitModulen f = LegeFeld(*projekt, -5970, -1000, 0);
  tool->SetSelection({1});
  const struct {
    TModulPositionTool::Richtung richtung;
    double erwartetX;
    bool bewegt;
  } schritte[] = {
      {TModulPositionTool::Links, -6000, true},
      {TModulPositionTool::Links, -6000, false},
      {TModulPositionTool::Rechts, -5950, true},
  };
  for (const auto& s : schritte) {
    EXPECT_EQ(tool->Bewege(s.richtung), s.bewegt);
    EXPECT_NEAR(P1(f).X, s.erwartetX, kEps);
    EXPECT_NEAR(P2(f).X, s.erwartetX + 2000, kEps);
    // The modules move with their field.
    EXPECT_NEAR(projekt->P1(0, 0).X, s.erwartetX, kEps);
    EXPECT_NEAR(statics::GetKoordP2(projekt->ModulIn(0, 1)).X, s.erwartetX + 2000, kEps);
  }
  EXPECT_EQ(bewegt, 2);
}

// Up and down go along the slope; the last step ends exactly on the limit,
// measured from the moved field itself (the other fields do not count).
TEST_F(ModulPositionTest, UpAndDownEndExactlyOnTheLimitAlongTheSlope) {
  struct Fall {
    const char* name;
    Dach dach;
    double y;             // upper edge of the field
    int32_t linie;        // product line the plan was last planned for
    TModulPositionTool::Richtung richtung;
    double erwartetDy;    // of both corners
    double andereY;       // upper edge of another field nearer the limit
  };
  const double cos30 = std::cos(testing::Rad(30));
  const double hang = 1000 * cos30;
  const Fall faelle[] = {
      {"gable, 30 below the ridge", Dach{}, -30, 0, TModulPositionTool::Hoch, 30, -10},
      {"gable, at the ridge", Dach{}, 0, 0, TModulPositionTool::Hoch, 0, -10},
      {"gable, far from the ridge", Dach{}, -2000, 0, TModulPositionTool::Hoch, 50 * cos30, -10},
      {"gable, 20 above the eave", Dach{}, -5000 + hang + 20, 0, TModulPositionTool::Runter, -20,
       -5000 + hang + 5},
      {"gable, far from the eave", Dach{}, -2000, 0, TModulPositionTool::Runter, -50 * cos30, -5000 + hang + 5},
      {"trough, Vorn keeps 60 from the valley", Dach{.Form = statics::kDachformTrogdach}, hang + 100, 2,
       TModulPositionTool::Runter, -40, hang + 65},
      {"trough, other lines go down to the valley", Dach{.Form = statics::kDachformTrogdach}, hang + 40, 0,
       TModulPositionTool::Runter, -40, hang + 5},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Mit(f.dach);
    SetProperty10120(projekt->plan, f.linie);
    // Another field nearer the limit must not shorten the step.
    LegeFeld(*projekt, 3000, f.andereY, 1);
    const FeldMitModulen feld = LegeFeld(*projekt, -3000, f.y, 0);
    tool->SetSelection({3});
    const TPoint3D vorher1 = P1(feld), vorher2 = P2(feld);
    tool->Bewege(f.richtung);
    const double dy = P1(feld).Y - vorher1.Y;
    EXPECT_NEAR(dy, f.erwartetDy, 1e-9);
    EXPECT_NEAR(P2(feld).Y - vorher2.Y, f.erwartetDy, 1e-9);
    EXPECT_NEAR(P1(feld).Z - vorher1.Z, dy * std::tan(testing::Rad(30)), 1e-9);
    EXPECT_NEAR(projekt->P1(1, 0).Y - vorher1.Y, f.erwartetDy, 1e-9);
  }
}

TEST_F(ModulPositionTest, MoveIntoAnotherFieldLeavesBothWhereTheyWere) {
  Mit(Dach{});
  const FeldMitModulen links = LegeFeld(*projekt, -3000, -1000, 0);
  const FeldMitModulen rechts = LegeFeld(*projekt, -980, -1000, 1);  // 20 mm to its right
  tool->SetSelection({0});
  const TPoint3D l1 = P1(links), r1 = P1(rechts);
  const TPoint3D m = projekt->P1(0, 1);

  EXPECT_FALSE(tool->Bewege(TModulPositionTool::Rechts));
  EXPECT_EQ(P1(links), l1);
  EXPECT_EQ(P1(rechts), r1);
  EXPECT_NEAR(projekt->P1(0, 1).X, m.X, 1e-9);
  EXPECT_NEAR(projekt->P1(1, 0).X, r1.X, 1e-9);
  EXPECT_EQ(bewegt, 0);
}

TEST_F(ModulPositionTest, WithoutASelectedFieldNothingMoves) {
  Mit(Dach{});
  const FeldMitModulen f = LegeFeld(*projekt, -3000, -1000, 0);
  const TPoint3D vorher = P1(f);
  for (std::vector<int32_t> auswahl : {std::vector<int32_t>{}, std::vector<int32_t>{7}}) {
    tool->SetSelection(auswahl);
    EXPECT_EQ(tool->GetAusgewaehlteReihe(), -1);
    EXPECT_EQ(tool->GetAusgewaehltesModulfeld(), nullptr);
    EXPECT_FALSE(tool->Bewege(TModulPositionTool::Links));
  }
  EXPECT_EQ(P1(f), vorher);
  EXPECT_EQ(bewegt, 0);
}

TEST_F(ModulPositionTest, TheLastSelectedModuleNamesRowAndField) {
  Mit(Dach{});
  LegeFeld(*projekt, -5000, -1000, 0);
  const FeldMitModulen zweites = LegeFeld(*projekt, 1000, -1000, 1);
  tool->SetSelection({0, 3});
  EXPECT_EQ(tool->GetAusgewaehlteReihe(), 1);
  EXPECT_EQ(GetModulfeldEcken(tool->GetAusgewaehltesModulfeld()), zweites.ecken);
}

TEST_F(ModulPositionTest, AHeldButtonRepeatsOnEveryTickUntilTheLimit) {
  Mit(Dach{});
  const FeldMitModulen f = LegeFeld(*projekt, -5880, -1000, 0);  // 120 mm from the left limit
  tool->SetSelection({0});
  EXPECT_FALSE(tool->TimerAktiv());
  tool->SetGedrueckt(TModulPositionTool::Links, true);
  EXPECT_TRUE(tool->TimerAktiv());
  for (double erwartet : {-5930.0, -5980.0, -6000.0, -6000.0}) {
    tool->TimerTick();
    EXPECT_NEAR(P1(f).X, erwartet, kEps);
  }
  tool->SetGedrueckt(TModulPositionTool::Links, false);
  EXPECT_FALSE(tool->TimerAktiv());
  tool->TimerTick();
  EXPECT_NEAR(P1(f).X, -6000, kEps);
  EXPECT_EQ(bewegt, 3);
}

}  // namespace
}  // namespace planner::planning
