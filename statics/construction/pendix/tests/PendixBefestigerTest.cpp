/*
 * Checks where ErstelleBefestiger places fasteners along a rail strand: evenly by a given spacing,
 * on rafters or on purlins. Each test sets up a plan and a house, adds one strand, runs the call
 * and reads the positions back from that strand's own list. The expected values are worked out by
 * hand from the same inputs.
 */
#include "statics/construction/pendix/PendixBefestiger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "statics/model/PlanungsListen.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

// Keeps the list order, since the tests compare position by position.
std::vector<double> HakenX(TUniversalObject* strang) {
  std::vector<double> r;
  const TUniversalList* liste = GetHakenKoords(strang);
  for (int32_t i = 0; i < liste->Count(); ++i) r.push_back(GetKoordP1(liste->At(i)).X);
  return r;
}

TEST(PendixBefestiger, EvenSpacingWorkedExamples) {
  struct Fall {
    double laenge, schritt;
    std::vector<double> soll;
  };
  // The positions divide the length left between the two margins: (1000 - 2 * 50) / (3 - 1) = 450,
  // hence 50, 500, 950.
  const Fall faelle[] = {
      {1000, 450, {50, 500, 950}},  // k1 4, k2 3: n 3, margin 50
      {100, 450, {50, 50}},         // n 1 raised to 2, margin 50: both in the middle
      {1000, 0, {0, 1000}},         // no spacing and no battens: the two ends
  };
  for (const Fall& f : faelle) {
    TestPlan plan;
    plan.Modul(1700, 1000);
    SetModulausrichtung(plan, 0);
    SetSchienenausrichtung(plan, 0);
    TestHaus haus{HausMasse{}};
    SetBefestigungsart(haus, 2);
    TUniversalObject* strang = AddStrang(plan.Schienen(), {0, 500, 0}, {f.laenge, 500, 0});
    ErstelleBefestiger(plan, haus, f.schritt);
    const std::vector<double> ist = HakenX(strang);
    // A wrong count ends the test here, before the loop could index past the shorter vector.
    ASSERT_EQ(ist.size(), f.soll.size()) << f.laenge;
    for (size_t i = 0; i < ist.size(); ++i) EXPECT_NEAR(ist[i], f.soll[i], 1e-9) << f.laenge;
  }
}

TEST(PendixBefestiger, RaftersStrictlyInsideTheRailAndRepeatable) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetModulausrichtung(plan, 0);
  SetSchienenausrichtung(plan, 0);
  HausMasse m;
  m.o = 300;
  TestHaus haus(m);
  SetSparrenabstand(haus, 800);
  // X of rafter 0: the left roof edge, with the house centred on x = 0, plus the remainder. Rafter
  // i is at x0 + 800 i.
  const double x0 = -(m.L / 2 + m.o) + GetSparrenRestmass(haus);
  // Rafter 4 must exist, or the strand's right end would not lie on a rafter.
  ASSERT_GE(GetAnzahlSparren(haus), 5);
  // Ends exactly on rafters 1 and 4: only rafters 2 and 3 carry fasteners.
  TUniversalObject* strang = AddStrang(plan.Schienen(), {x0 + 800, 500, 0}, {x0 + 3200, 500, 0});
  ErstelleBefestiger(plan, haus, 0);
  // The second run has to replace the first one's positions; appending would give 4.
  ErstelleBefestiger(plan, haus, 0);
  const std::vector<double> ist = HakenX(strang);
  ASSERT_EQ(ist.size(), 2u);
  EXPECT_NEAR(ist[0], x0 + 1600, 1e-9);
  EXPECT_NEAR(ist[1], x0 + 2400, 1e-9);
}

TEST(PendixBefestiger, PurlinsOfAMonoPitchRoof) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetModulausrichtung(plan, 0);
  SetSchienenausrichtung(plan, 1);
  SetKlemmungKurzeSeite(plan, true);  // no effect without the module's short-side flag
  TUniversalObject* modul = plan.Modultyp();
  TModulListe::SetShortSide(modul, true);
  HausMasse m;
  m.Form = kDachformPultdach;
  m.T = 60;  // cos 0.5
  TestHaus haus(m);
  // Measured along the slope, so 1000 * cos 60° = 500 in plan.
  SetPfettenabstand(haus, 1000);
  ASSERT_GE(GetAnzahlPfetten(haus), 3);
  // Purlin lines y = 3000 - 500 i; a strand up the slope from y 2500 to 1000
  // holds the purlins at 2000 and 1500 only.
  TUniversalObject* strang = AddStrang(plan.Schienen(), {700, 2500, 0}, {700, 1000, 0});
  ErstelleBefestiger(plan, haus, 0);
  const TUniversalList* liste = GetHakenKoords(strang);
  ASSERT_EQ(liste->Count(), 2);
  EXPECT_NEAR(GetKoordP1(liste->At(0)).Y, 2000, 1e-6);
  // Each purlin lies 1000 * sin 60° = 866 lower; purlin 2 is at about 6268.
  EXPECT_NEAR(GetKoordP1(liste->At(0)).Z, 8000 - 2 * 1000 * std::sin(M_PI / 3), 1e-6);
  EXPECT_NEAR(GetKoordP1(liste->At(1)).Y, 1500, 1e-6);
}

}  // namespace
}  // namespace statics
