// Where a new module field goes: full roof with margins and minima, size from
// columns and rows, the orientation check and the Quarn batten limit.

#include <gtest/gtest.h>

#include "planner/core/planning/FeldPlatzierung.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"

namespace {

using namespace planner::planning;
using namespace planner::planning::testing;

// With 400 mm overhang on both sides the face spans X from -6400 to 6400 here, so a 300 mm margin
// puts the corners at -6100 and 6100. Up the slope the margin is measured on the face, hence the
// factor cos 30°: 259.8 mm in plan below the ridge, and p2 stops 259.8 mm short of the eave at
// 5400.
TEST(FeldPlatzierungTest, FullRoofOnADuoPitchRoofWithoutMinima) {
  Dach d;
  d.Ueberstand = 400;
  TestProjekt p(d);
  const FeldEcken e = VollesDachFeld(p.plan, p.haus, 300, {}, p.meldungen, p.texte);
  const double c = std::cos(Rad(30)), s = std::sin(Rad(30));
  EXPECT_NEAR(e.p1.X, 300 - (2 * 400 + 12000) / 2.0, 1e-9);
  EXPECT_NEAR(e.p1.Y, -300 * c, 1e-9);
  EXPECT_NEAR(e.p1.Z, 6000 - 300 * s, 1e-9);
  EXPECT_NEAR(e.p2.X, (2 * 400 + 12000) / 2.0 - 300, 1e-9);
  EXPECT_NEAR(e.p2.Y, 300 * c - (2 * 400 + 10000) / 2.0, 1e-9);
  EXPECT_EQ(e.p2.Z, 0);
  EXPECT_TRUE(p.meldungen.Shown().empty());
}

// The slope margin becomes the larger of the first two minima, so 950 and 1230 give 1230, while
// 1700 and 1230 give 1700. Default minima leave the requested 300 alone and stay silent.
TEST(FeldPlatzierungTest, QuarnMinimaRaiseTheMarginWithOneMessage) {
  TestProjekt p;
  const double c = std::cos(Rad(30));
  struct Fall {
    QuarnMindestabstaende minima;
    double seite, hang;
    size_t meldungen;
  };
  // Upper sheet 250 mm, lower 180 mm: 700 + 250 against 1050 + 180.
  for (const Fall& f : std::vector<Fall>{{{950, 1230, 500, 500}, 500, 1230, 1},
                                         {{1700, 1230, 500, 500}, 500, 1700, 1},
                                         {{}, 300, 300, 0}}) {
    // The project is shared by the cases, so earlier messages must go or the count would add up.
    p.meldungen = {};
    const FeldEcken e = VollesDachFeld(p.plan, p.haus, 300, f.minima, p.meldungen, p.texte);
    EXPECT_NEAR(e.p1.X, f.seite - 6000, 1e-9);
    EXPECT_NEAR(e.p1.Y, -f.hang * c, 1e-9);
    ASSERT_EQ(p.meldungen.Shown().size(), f.meldungen);
    if (f.meldungen) EXPECT_EQ(p.meldungen.Shown()[0].Instruction, p.texte.GetText(kTextRandZuKlein));
  }
}

// Landscape swaps the module sides and moves the extra 50 from the length to the height: 4988
// along the eave and 2069 up the slope.
TEST(FeldPlatzierungTest, FieldSizeFromColumnsAndRows) {
  TestProjekt p;
  p.Modultyp(1650, 1000, 0);
  FeldGroesse g = FeldAusSpaltenZeilen(p.plan, 3, 2);
  EXPECT_EQ(g.laenge, 3088);
  EXPECT_EQ(g.hoehe, 3319);
  statics::SetModulausrichtung(p.plan, 1);
  g = FeldAusSpaltenZeilen(p.plan, 3, 2);
  EXPECT_EQ(g.laenge, 1650 * 3 + 38);
  EXPECT_EQ(g.hoehe, 1000 * 2 + 19 + 50);
}

// False means the orientation was changed, not that it is still wrong. The single message at the
// end also shows that the first, permitted check said nothing.
TEST(FeldPlatzierungTest, AnOrientationTheModuleForbidsIsSwitched) {
  TestProjekt p;
  TUniversalObject* m = p.Modultyp(1650, 1000, 0);
  EXPECT_TRUE(CheckModulausrichtung(p.plan, p.meldungen));
  TModulListe::SetVertikalAusrichtbar(m, false);
  EXPECT_FALSE(CheckModulausrichtung(p.plan, p.meldungen));
  EXPECT_EQ(statics::GetModulausrichtung(p.plan), 1);
  ASSERT_EQ(p.meldungen.Shown().size(), 1u);
  EXPECT_EQ(p.meldungen.Shown()[0].Instruction, "Modulausrichtung unzulässig");
}

// The limit itself is still allowed: 320 passes silently, 321 is refused with one message.
TEST(FeldPlatzierungTest, QuarnLandscapeNeedsBattensAtMost320Apart) {
  for (const auto& [abstand, erlaubt] : std::vector<std::pair<double, bool>>{{320, true}, {321, false}}) {
    TestProjekt p;
    statics::SetLattenabstand(p.haus, abstand);
    EXPECT_EQ(QuerMontageErlaubt(p.haus, p.meldungen, p.texte), erlaubt);
    EXPECT_EQ(p.meldungen.Shown().size(), erlaubt ? 0u : 1u);
  }
}

}  // namespace
