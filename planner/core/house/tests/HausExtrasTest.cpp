// The planner's house functions: area, verge length and its inverse, the
// plausibility checks, counts turned into spacings, the member height of
// older files, on hand-built houses with values worked out from the formulas.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "objectstore/ProjectDataList.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/ScalarProperties.h"
#include "planner/core/house/HausExtras.h"
#include "statics/model/HausParameterList.h"

namespace planner {
namespace {

using namespace statics;

double Rad(double grad) { return grad * std::numbers::pi / 180.0; }

// The house of a new project: duopitch, W 10000, H 5000, L 8000, all three
// overhangs 500, eave pitch 25°, gable pitch 35°, member 80 × 80.
class HouseExtrasTest : public ::testing::Test {
 protected:
  HouseExtrasTest() : haus(project.GetHausparameter()) {
    SetGebaeudebreite(haus, 10000);
    SetGebaeudehoehe(haus, 5000);
    SetGebaeudelaenge(haus, 8000);
    SetTraufueberhang(haus, 500);
    SetFirstueberhang(haus, 500);
    SetOrtsueberhang(haus, 500);
    SetGiebelwinkel(haus, 35);
    SetTraufwinkel(haus, 25);
    SetDachform(haus, kDachformSatteldach);
    SetSparrenbreite(haus, 80);
    SetSparrenhoehe(haus, 80);
  }
  TProjectData project;
  TUniversalObject* haus;
};

TEST_F(HouseExtrasTest, DefaultDuopitchVergeLengthAreaAndInverse) {
  const double cos25 = std::cos(Rad(25));
  EXPECT_NEAR(GetOrtganglaenge(haus), 5500 / cos25, 1e-9);
  EXPECT_NEAR(GetOrtganglaenge(haus), 6068.6, 0.05);
  EXPECT_NEAR(GetDachflaeche(haus), 11000.0 * 9000 / (2 * cos25) / 1e6, 1e-9);
  EXPECT_NEAR(GetDachflaeche(haus), 54.62, 0.005);
  SetGebaeudebreite(haus, 7000);
  EXPECT_TRUE(SetOrtganglaenge(haus, 5500 / cos25));
  EXPECT_NEAR(GetGebaeudebreite(haus), 10000, 1e-9);
  EXPECT_DOUBLE_EQ(GetWirksameDachneigung(haus), 25);
}

// Area and verge length of every form against the closed forms, and the
// inverse restoring the width (form 5 with its hipped verge overhang).
TEST_F(HouseExtrasTest, EveryFormAgainstItsClosedForm) {
  const double W = 10000, L = 8000, T = 500, F = 500, O = 500;
  const double a = Rad(25), b = Rad(35);
  const double v = std::tan(a) * W / 2 / std::tan(b);
  struct Case {
    int form;
    double area;   // mm²
    double verge;  // mm
  };
  const Case cases[] = {
      {1, (W + T + F) * (L + 2 * O) / std::cos(a), (W + T + F) / std::cos(a)},
      {2, (W + 2 * T) * (L + 2 * O) / (2 * std::cos(a)), (W / 2 + T) / std::cos(a)},
      {3, (W + 2 * T) * (L + 2 * O) / (2 * std::cos(a)), (W / 2 + T) / std::cos(a)},
      {4, 0.5 * ((L + 2 * O) + (L - 2 * v)) * (W / 2 + T) / std::cos(a), (W / 2 + T) / std::cos(a)},
  };
  for (const Case& c : cases) {
    SetDachform(haus, c.form);
    SetOrtsueberhang(haus, O);
    EXPECT_NEAR(GetDachflaeche(haus), c.area / 1e6, 1e-9) << c.form;
    EXPECT_NEAR(GetOrtganglaenge(haus), c.verge, 1e-9) << c.form;
    SetGebaeudebreite(haus, 1234);
    EXPECT_TRUE(SetOrtganglaenge(haus, c.verge));
    EXPECT_NEAR(GetGebaeudebreite(haus), W, 1e-6) << c.form;
  }
  // The hip end: its verge overhang follows the pitches (house model).
  SetDachform(haus, kDachformWalmflaeche);
  SetTraufueberhang(haus, T);
  const double o = GetOrtsueberhang(haus);
  EXPECT_NEAR(o, T * std::tan(a) / std::tan(b), 1e-9);
  const double verge5 = std::hypot(v + o, std::tan(a) * (W / 2 + T));
  EXPECT_NEAR(GetOrtganglaenge(haus), verge5, 1e-9);
  EXPECT_NEAR(GetOrtganglaenge(haus), (v + o) / std::cos(b), 1e-6);
  EXPECT_NEAR(GetDachflaeche(haus), 0.5 * (W + 2 * T) * verge5 / 1e6, 1e-9);
  SetGebaeudebreite(haus, 4321);
  SetTraufueberhang(haus, T);  // the verge overhang of the new width's hip
  SetGebaeudebreite(haus, 4321);
  EXPECT_TRUE(SetOrtganglaenge(haus, verge5));
  EXPECT_NEAR(GetGebaeudebreite(haus), W, 1e-6);
  EXPECT_DOUBLE_EQ(GetWirksameDachneigung(haus), 35);
}

TEST_F(HouseExtrasTest, FormZeroIsNeutral) {
  SetDachform(haus, 0);
  EXPECT_EQ(GetDachform(haus), 0);
  EXPECT_DOUBLE_EQ(GetWirksameDachneigung(haus), 90);
  EXPECT_EQ(GetDachflaeche(haus), 0);
  EXPECT_EQ(GetOrtganglaenge(haus), 0);
  EXPECT_EQ(GetTraufabstand(haus, cad::TPoint3D{0, 1000, 0}, 0.5), 0);
  EXPECT_FALSE(SetOrtganglaenge(haus, 6000));
  EXPECT_EQ(GetGebaeudebreite(haus), 10000);
  EXPECT_TRUE(IstBreiteGueltig(haus, 1e9));
  EXPECT_TRUE(IstHoeheGueltig(haus, 0));
  EXPECT_TRUE(IstTraufueberhangGueltig(haus, 1e9));
  EXPECT_TRUE(IstTraufwinkelGueltig(haus, 89));
  EXPECT_TRUE(IstGiebelwinkelGueltig(haus, 1));
  EXPECT_FALSE(SetAnzahlSparren(haus, 3));
  EXPECT_FALSE(SetAnzahlPfetten(haus, 3));
  EXPECT_EQ(GetSparrenabstand(haus), 0);
  EXPECT_EQ(GetPfettenabstand(haus), 0);
}

TEST_F(HouseExtrasTest, EaveDistanceAlongTheSlope) {
  // P0.y of the duopitch face with overhang: −W/2 − T = −5500.
  const double c = std::cos(Rad(25));
  EXPECT_NEAR(GetTraufabstand(haus, cad::TPoint3D{0, -500, 0}, c), 5000 / c, 1e-9);
}

// The eave of a house H 3000, W 10000, T 500, α 25° drops 4896 mm for a
// mono-pitch roof and 2565 mm for a duopitch roof.
TEST_F(HouseExtrasTest, PlausibilityByForm) {
  SetGebaeudehoehe(haus, 3000);
  EXPECT_NEAR(std::tan(Rad(25)) * 10500, 4896.2, 0.05);
  EXPECT_NEAR(std::tan(Rad(25)) * 5500, 2564.7, 0.05);
  struct Case {
    int form;
    bool valid;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, true}}) {
    SetDachform(haus, c.form);
    EXPECT_EQ(IstBreiteGueltig(haus, 10000), c.valid) << c.form;
    EXPECT_EQ(IstHoeheGueltig(haus, 3000), c.valid) << c.form;
    EXPECT_EQ(IstTraufueberhangGueltig(haus, 500), c.valid) << c.form;
    EXPECT_EQ(IstTraufwinkelGueltig(haus, 25), c.valid) << c.form;
  }
  // Duopitch: the eave reaches the ground exactly at H = tan α · (W/2 + T).
  SetDachform(haus, kDachformSatteldach);
  const double grenze = std::tan(Rad(25)) * 5500;
  EXPECT_TRUE(IstHoeheGueltig(haus, grenze + 1e-6));
  EXPECT_FALSE(IstHoeheGueltig(haus, grenze - 1e-3));
  EXPECT_FALSE(IstTraufueberhangGueltig(haus, 1500));  // 2 · 3000 / tan 25° / … : 6000 · tan 25° > 3000
  EXPECT_TRUE(IstTraufueberhangGueltig(haus, 1400));
  EXPECT_FALSE(IstTraufwinkelGueltig(haus, 29));        // tan 29° · 5500 = 3049
  EXPECT_TRUE(IstTraufwinkelGueltig(haus, 28));         // 2924
  // Forms 1 to 3 check the stored values when the gable pitch changes.
  EXPECT_TRUE(IstGiebelwinkelGueltig(haus, 5));
  SetGebaeudehoehe(haus, 2000);
  EXPECT_FALSE(IstGiebelwinkelGueltig(haus, 35));
}

// The hip must fit into the length: (W/2 + T) · tan α / tan β ≤ L/2 + O.
TEST_F(HouseExtrasTest, HippedRoofHipFitsIntoTheLength) {
  SetDachform(haus, kDachformWalmdach);
  SetGebaeudehoehe(haus, 20000);
  SetOrtsueberhang(haus, 500);  // hipped forms recompute it from T with every pitch change; fix it here
  // L/2 + O = 4500; with α 25°, β 35° the hip depth is (W/2 + 500) · 0.666 → W ≤ 12513.
  const double q = std::tan(Rad(25)) / std::tan(Rad(35));
  const double grenze = 2 * (4500 / q - 500);
  EXPECT_TRUE(IstBreiteGueltig(haus, grenze - 1));
  EXPECT_FALSE(IstBreiteGueltig(haus, grenze + 1));
  // Form 5 accepts any width, height, eave overhang and eave pitch.
  SetDachform(haus, kDachformWalmflaeche);
  SetOrtsueberhang(haus, 500);
  EXPECT_TRUE(IstBreiteGueltig(haus, grenze + 1));
  EXPECT_TRUE(IstHoeheGueltig(haus, 0));
  EXPECT_TRUE(IstTraufueberhangGueltig(haus, 1e6));
  EXPECT_TRUE(IstTraufwinkelGueltig(haus, 75));
  // but its gable pitch follows the hipped rule: a flatter hip end reaches further.
  SetGebaeudebreite(haus, 12000);
  const double needed = std::atan((6000 + 500) * std::tan(Rad(25)) / 4500) * 180 / std::numbers::pi;
  EXPECT_TRUE(IstGiebelwinkelGueltig(haus, needed + 0.01));
  EXPECT_FALSE(IstGiebelwinkelGueltig(haus, needed - 0.01));
  SetDachform(haus, kDachformWalmdach);
  EXPECT_FALSE(IstGiebelwinkelGueltig(haus, needed - 0.01));
  // A zero gable pitch never passes a hipped check.
  EXPECT_FALSE(IstGiebelwinkelGueltig(haus, 0));
}

TEST_F(HouseExtrasTest, RafterCountToSpacing) {
  // L + 2·O = 9000 with B = 80.
  struct Case {
    double laenge;
    int n;
    double abstand;
  };
  for (const Case& c : {Case{8000, 2, 8920}, Case{8000, 3, 4460}, Case{8001, 3, 4460}, Case{8000, 9, 1115}}) {
    SetGebaeudelaenge(haus, c.laenge);
    EXPECT_TRUE(SetAnzahlSparren(haus, c.n));
    EXPECT_EQ(GetSparrenabstand(haus), c.abstand) << c.laenge << "/" << c.n;
  }
  // The hip end counts along its eave W + 2·T = 11000.
  SetDachform(haus, kDachformWalmflaeche);
  EXPECT_TRUE(SetAnzahlSparren(haus, 3));
  EXPECT_EQ(GetSparrenabstand(haus), 5460);
  // Refused: fewer than two rafters, or members wider than the eave.
  SetSparrenabstand(haus, 800);
  EXPECT_FALSE(SetAnzahlSparren(haus, 1));
  EXPECT_FALSE(SetAnzahlSparren(haus, 0));
  EXPECT_FALSE(SetAnzahlSparren(haus, -3));
  SetSparrenbreite(haus, 20000);
  EXPECT_FALSE(SetAnzahlSparren(haus, 2));
  EXPECT_EQ(GetSparrenabstand(haus), 800);
}

TEST_F(HouseExtrasTest, OlderIntegerMemberWidthIsConvertedForTheCount) {
  haus->ShortProperties()->Remove(haus->FindShortProperty(haus::kBefestigerbreite), true);
  haus->SetShortLongInt(80, haus::kBefestigerbreite);
  EXPECT_TRUE(SetAnzahlSparren(haus, 2));
  EXPECT_EQ(GetSparrenabstand(haus), 8920);
  double breite = 0;
  EXPECT_NE(haus->GetShortDouble(haus::kBefestigerbreite, breite), nullptr);
  EXPECT_EQ(breite, 80);
}

// The spacing makes the house model's purlin count read the entered count
// again (the member width taken in plan, as the count takes it).
TEST_F(HouseExtrasTest, PurlinCountToSpacing) {
  const double c = std::cos(Rad(25));
  struct Case {
    int form;
    int n;
    double abstand;
  };
  const Case cases[] = {
      {kDachformSatteldach, 5, (5000 - 80) / (4 * c)},  // W/2 up the slope
      {kDachformSatteldach, 2, (5000 - 80) / c},
      {kDachformTrogdach, 3, (5000 - 80) / (2 * c)},
      {kDachformPultdach, 2, (10000 - 80) / c},  // the whole width
      {kDachformPultdach, 7, (10000 - 80) / (6 * c)},
  };
  for (const Case& k : cases) {
    SetDachform(haus, k.form);
    EXPECT_TRUE(SetAnzahlPfetten(haus, k.n));
    EXPECT_NEAR(GetPfettenabstand(haus), k.abstand, 1e-9) << k.form << "/" << k.n;
    EXPECT_EQ(GetAnzahlPfetten(haus), k.n) << k.form << "/" << k.n;
  }
  // Every count from 2 to 40 reads back on the duopitch roof.
  SetDachform(haus, kDachformSatteldach);
  for (int n = 2; n <= 40; ++n) {
    ASSERT_TRUE(SetAnzahlPfetten(haus, n));
    EXPECT_EQ(GetAnzahlPfetten(haus), n);
  }
  // Hip end: from its eave up to its apex, depth v, gable pitch.
  SetDachform(haus, kDachformWalmflaeche);
  const double v = std::tan(Rad(25)) * 5000 / std::tan(Rad(35));
  EXPECT_TRUE(SetAnzahlPfetten(haus, 3));
  EXPECT_NEAR(GetPfettenabstand(haus), (v - 80) / (2 * std::cos(Rad(35))), 1e-9);
}

TEST_F(HouseExtrasTest, PurlinCountRefusals) {
  SetPfettenabstand(haus, 1200);
  EXPECT_FALSE(SetAnzahlPfetten(haus, 1));
  EXPECT_FALSE(SetAnzahlPfetten(haus, 0));
  haus->SetShortDouble(90, haus::kTraufwinkel);  // a vertical face
  EXPECT_FALSE(SetAnzahlPfetten(haus, 3));
  haus->SetShortDouble(25, haus::kTraufwinkel);
  SetGebaeudebreite(haus, 100);  // members wider than the slope
  EXPECT_FALSE(SetAnzahlPfetten(haus, 3));
  EXPECT_EQ(GetPfettenabstand(haus), 1200);
}

TEST_F(HouseExtrasTest, VergeInverseRefusesWidthsThatCannotBe) {
  // A verge length shorter than the eave overhang would need a negative width.
  EXPECT_FALSE(SetOrtganglaenge(haus, 100));
  EXPECT_EQ(GetGebaeudebreite(haus), 10000);
  // A flat hip end (eave pitch 0) has no width for any verge length.
  SetDachform(haus, kDachformWalmflaeche);
  haus->SetShortDouble(0, haus::kTraufwinkel);
  EXPECT_FALSE(SetOrtganglaenge(haus, 6000));
  EXPECT_EQ(GetGebaeudebreite(haus), 10000);
}

// An older file holds the member height 1021 as a 32-bit integer.
TEST_F(HouseExtrasTest, OlderIntegerMemberHeight) {
  haus->ShortProperties()->Remove(haus->FindShortProperty(haus::kBefestigerhoehe), true);
  haus->SetShortLongInt(80, haus::kBefestigerhoehe);
  EXPECT_EQ(GetPfettenhoehe(haus), 0);
  EXPECT_EQ(GetSparrenhoehe(haus), 80.0);
  EXPECT_EQ(GetPfettenhoehe(haus), 80.0);
  double hoehe = 0;
  EXPECT_NE(haus->GetShortDouble(haus::kBefestigerhoehe, hoehe), nullptr);
  int32_t alt = 0;
  EXPECT_EQ(haus->GetShortLongInt(haus::kBefestigerhoehe, alt), nullptr);
  // Missing: 0 both ways.
  haus->ShortProperties()->Remove(haus->FindShortProperty(haus::kBefestigerhoehe), true);
  EXPECT_EQ(GetSparrenhoehe(haus), 0);
  EXPECT_EQ(GetPfettenhoehe(haus), 0);
}

// Writing the height onto an older integer replaces it instead of being lost.
TEST_F(HouseExtrasTest, HeightWrittenOverAnOlderInteger) {
  haus->ShortProperties()->Remove(haus->FindShortProperty(haus::kBefestigerhoehe), true);
  haus->SetShortLongInt(80, haus::kBefestigerhoehe);
  SetSparrenhoehe(haus, 1);
  EXPECT_EQ(GetPfettenhoehe(haus), 1);
  haus->ShortProperties()->Remove(haus->FindShortProperty(haus::kBefestigerhoehe), true);
  haus->SetShortLongInt(80, haus::kBefestigerhoehe);
  SetPfettenhoehe(haus, 120);
  EXPECT_EQ(GetSparrenhoehe(haus), 120);
}

TEST_F(HouseExtrasTest, PlannerPropertiesRoundTripThroughAStream) {
  SetDachdicke(haus, 120);
  SetDachflaecheSichtbar(haus, true);
  SetDachkonstruktionSichtbar(haus, false);
  SetProperty1024(haus, true);
  TProjectData loaded;
  loaded.Clear();
  ASSERT_EQ(loaded.LoadFromVariant(project.SaveToVariant(true, "", 0), ""), kLoadOk);
  const TUniversalObject* h = loaded.GetHausparameter();
  EXPECT_EQ(GetDachdicke(h), 120);
  EXPECT_TRUE(GetDachflaecheSichtbar(h));
  EXPECT_FALSE(GetDachkonstruktionSichtbar(h));
  EXPECT_TRUE(GetProperty1024(h));
  // Missing Booleans read false, a missing thickness 0.
  TProjectData empty;
  EXPECT_FALSE(GetDachflaecheSichtbar(empty.GetHausparameter()));
  EXPECT_FALSE(GetProperty1024(empty.GetHausparameter()));
  EXPECT_EQ(GetDachdicke(empty.GetHausparameter()), 0);
}

}  // namespace
}  // namespace planner
