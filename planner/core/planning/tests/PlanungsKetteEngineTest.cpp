// One re-plan per product line on the engine's construction steps, with
// modules of the demo catalogue: the chain and the steps together yield a
// construction the views can draw.

#include <gtest/gtest.h>

#include <string>

#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "statics/model/PlanungsListen.h"

namespace planner::planning {
namespace {

using testing::Dach;
using testing::TestProjekt;

// The catalogue module with the model name.
const TUniversalObject* KatalogModul(const TUniversalList& katalog, const std::string& modell) {
  // Returns the first entry with that name, or null when the catalogue has none. The record still
  // belongs to the list, so it can be used only while katalog lives.
  for (int32_t i = 0; i < katalog.Count(); ++i) {
    if (TModulListe::GetModell(katalog.At(i)) == modell) return katalog.At(i);
  }
  return nullptr;
}

class EngineKetteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a missing demo file does not
    // show up as failed layout numbers.
    ASSERT_TRUE(katalog.LoadFromFile(std::string(ROOFPLAN_DEMO_DATA_DIR) + "/Module.db", "", false));
  }

  // The assertion leaves only this helper, not the calling test: with an unknown module name the
  // test goes on with a plan that was not planned.
  void Plane(TestProjekt& p, const std::string& modell, int32_t linie) {
    const TUniversalObject* modul = KatalogModul(katalog, modell);
    ASSERT_NE(modul, nullptr) << modell;
    // Module type and orientation must be in the plan before the chain runs. It reads them from
    // there, and without a module type it builds nothing.
    SetModultyp(p.plan, modul);
    statics::SetModulausrichtung(p.plan, 0);
    TEngineKonstruktionsSchritte schritte;
    TPlanungsKette(schritte, p.Dienste()).PlaneModulfelder(p.plan, p.haus, linie);
  }

  // Adds up the entries of one list kind over the strands of the holder. A strand without that
  // list counts as 0.
  static int32_t Summe(const TUniversalObject* holder, TUniversalList* (*teil)(const TUniversalObject*)) {
    int32_t n = 0;
    for (int32_t i = 0; i < statics::GetAnzahlStraenge(holder); ++i) {
      const TUniversalList* liste = teil(statics::GetStrang(holder, i));
      n += liste ? liste->Count() : 0;
    }
    return n;
  }

  TUniversalList katalog;
};

TEST_F(EngineKetteTest, PendixOnRaftersBuildsRailsClampsAndFasteners) {
  TestProjekt p;  // duopitch 30 degrees on rafters, timber substructure
  // A sixth column would need 6 x 992 + 5 x 19 + 50 = 6097, more than the 6000 of the field, so
  // five remain.
  p.Feld(-5000, -300, 6000, 4000);
  Plane(p, "SW-60P 260", 0);
  // 992 x 1650 portrait: 5 columns (5 x 992 + 4 x 19 + 50 = 5086) and 2 rows.
  EXPECT_EQ(ZaehleAktiveModule(p.plan), 10);
  EXPECT_TRUE(p.meldungen.Shown().empty());
  const TUniversalObject* schienen = statics::GetSchienen(p.plan);
  EXPECT_EQ(statics::GetAnzahlStraenge(schienen), 4);  // two per row
  // Two ends on each of the 4 rails give 8.
  EXPECT_EQ(Summe(schienen, statics::GetEndClampKoords), 8);
  EXPECT_GT(Summe(schienen, statics::GetClampKoords), 0);
  EXPECT_GT(Summe(schienen, statics::GetHakenKoords), 0);
  EXPECT_TRUE(GetProperty5011(p.plan));
  // Re-planning without a change yields the same layout.
  Plane(p, "SW-60P 260", 0);
  EXPECT_EQ(ZaehleAktiveModule(p.plan), 10);
  // The chain clears the strands before it builds. Without that the second run would leave 8
  // rails.
  EXPECT_EQ(statics::GetAnzahlStraenge(statics::GetSchienen(p.plan)), 4);
}

TEST_F(EngineKetteTest, QuarnBuildsRailsAndAdaptersOnARectangularField) {
  TestProjekt p;
  p.Feld(-5000, -300, 6000, 4000);
  Plane(p, "SW-60P 260", 1);
  // Same roof, field and module as in the Pendix test, so the layout again has 5 x 2 modules.
  EXPECT_EQ(ZaehleAktiveModule(p.plan), 10);
  EXPECT_TRUE(p.meldungen.Shown().empty());
  EXPECT_EQ(statics::GetAnzahlStraenge(statics::GetSchienen(p.plan)), 4);
  EXPECT_GT(statics::GetAdapterList(p.plan)->Count(), 0);
}

TEST_F(EngineKetteTest, VornLaysModulesBetweenItsRails) {
  TestProjekt p;  // covering 1, rafters
  p.Feld(-3000, -300, 6000, 4000);
  Plane(p, "GG-60 300 Glas-Glas", 2);
  EXPECT_TRUE(p.meldungen.Shown().empty());
  EXPECT_EQ(statics::GetSchienenausrichtung(p.plan), 1);
  const TUniversalObject* schienen = statics::GetSchienen(p.plan);
  EXPECT_GT(statics::GetAnzahlStraenge(schienen), 0);
  EXPECT_GT(ZaehleAktiveModule(p.plan), 0);
  EXPECT_GT(statics::GetAnzahlTraufStuecke(statics::GetTraufStuecke(p.plan)), 0);
  EXPECT_GT(statics::GetAnzahlFirstStuecke(statics::GetFirstStuecke(p.plan)), 0);
  EXPECT_GT(Summe(schienen, statics::GetHakenKoords), 0);
}

}  // namespace
}  // namespace planner::planning
