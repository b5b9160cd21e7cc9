// The US snow rules worked out by hand: the factor tables, the flat-roof load
// with the low-slope minimum (taken as a floor), the roof slope factor curves,
// rain on snow, the ice-dam load, and the snow update of the load section
// with what it keeps while a category is missing.

#include "statics/model/CalcUSA_LastParameter.h"

#include <gtest/gtest.h>

#include "objectstore/UniList.h"
#include "statics/model/LastParameterListUSA_CBC.h"
#include "statics/model/LastParameterList_Const.h"

namespace statics {
namespace {

namespace calc = CalcUSA_LastParameter;
namespace lp = LastParameterListUSA_CBC;

TEST(CalcUSA, FactorTables) {
  const double ce[6][5] = {
      {-1, -1, -1, -1, -1},        {-1, 0.9, 1.0, 1.2, -1}, {-1, 0.9, 1.0, 1.1, -1},
      {-1, 0.8, 0.9, 1.0, -1},     {-1, 0.7, 0.8, -1, -1},  {-1, 0.7, 0.8, -1, -1},
  };
  for (uint8_t k = 0; k <= 5; ++k) {
    for (uint8_t u = 0; u <= 4; ++u) EXPECT_EQ(calc::GetCe(k, u), ce[k][u]) << int(k) << " " << int(u);
  }
  EXPECT_EQ(calc::GetCe(6, 1), -1);
  const double ct[] = {-1, 1.0, 1.1, 1.2, 0.85, -1};
  const double is[] = {-1, 0.8, 1.0, 1.1, 1.2, -1};
  for (uint8_t v = 0; v <= 5; ++v) {
    EXPECT_EQ(calc::GetCt(v), ct[v]) << int(v);
    EXPECT_EQ(calc::GetIs(v), is[v]) << int(v);
  }
}

TEST(CalcUSA, FlatRoofLoadTakesTheMinimumAsAFloorBelowTheLowSlopeLimit) {
  const struct {
    uint8_t form;
    double slope, w, pg, is, ce, pf;
  } faelle[] = {
      {3, 20, 10, 1.2, 1.0, 1.0, 0.84},   // 0.7 x 1.2
      {3, 10, 10, 1.2, 1.0, 1.0, 0.96},   // minimum 0.96 x Is above pg 0.96
      {3, 10, 10, 2.4, 1.0, 1.0, 1.68},   // pf 1.68 stays: the minimum only raises
      {1, 12, 12, 0.8, 1.1, 1.0, 0.88},   // minimum Is pg = 0.88 over pf 0.616
      {3, 15, 10, 0.8, 1.1, 1.0, 0.616},  // 15 degrees is no longer low
      // Hipped roofs: limit 21.3 / W + 0.5 = 4.05 at W = 6; pf 0.7 x 0.9 x 1.2 = 0.756.
      {4, 4, 6, 1.2, 1.0, 0.9, 0.96},     {4, 5, 6, 1.2, 1.0, 0.9, 0.756},
      {5, 4, 6, 1.2, 1.0, 0.9, 0.96},
      // At W = 20 the limit 1.565 is raised to 2.38.
      {4, 2.3, 20, 1.2, 1.0, 0.9, 0.96},  {4, 2.4, 20, 1.2, 1.0, 0.9, 0.756},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(calc::GetFlachdachSchneelast(f.form, f.slope, f.w, f.pg, f.is, 1.0, f.ce), f.pf, 1e-12)
        << "form " << int(f.form) << ", " << f.slope << " deg, W " << f.w << ", pg " << f.pg;
  }
  EXPECT_NEAR(calc::GetMinSchneelast(0.8, 1.1), 0.88, 1e-12);
  EXPECT_NEAR(calc::GetMinSchneelast(2.4, 1.2), 1.152, 1e-12);
}

TEST(CalcUSA, RoofSlopeFactorCurves) {
  const struct {
    uint8_t surface;
    bool ventilated;
    double ct, slope, r, cs;
  } faelle[] = {
      {1, true, 1.0, 40, 1.0, 30.0 / 65},  {2, true, 1.0, 40, 1.0, 0.75},
      {1, true, 1.0, 5, 1.0, 1.0},         {2, true, 1.0, 30, 1.0, 1.0},
      {1, true, 1.2, 15, 1.0, 1.0},        {1, true, 1.2, 16, 1.0, 54.0 / 55},
      {2, true, 1.2, 50, 1.0, 20.0 / 25},  {1, true, 1.1, 40, 1.0, 0.5},
      {2, true, 1.1, 37.5, 1.0, 1.0},      {2, true, 1.1, 50, 1.0, 20.0 / 32.5},
      // Not cut at 0 above 70 degrees; negative slopes take the linear form.
      {2, true, 1.0, 80, 1.0, -0.25},      {2, true, 1.0, -10, 1.0, 2.0},
      // The slippery curve of a warm roof needs ventilation or R >= 3.5;
      // otherwise the roof keeps its snow as the other surfaces do.
      {1, false, 1.0, 40, 3.5, 30.0 / 65}, {1, false, 1.0, 40, 1.0, 0.75},
      {0, true, 1.0, 40, 1.0, -1},         {3, true, 1.0, 40, 1.0, -1},
      {1, true, 0.85, 40, 1.0, -1},        {2, true, -1, 40, 1.0, -1},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(calc::GetCs(f.surface, f.ventilated, f.ct, f.slope, f.r), f.cs, 1e-12)
        << "surface " << int(f.surface) << ", Ct " << f.ct << ", " << f.slope << " deg, R " << f.r;
  }
  EXPECT_NEAR(calc::GetCs(1, true, 1.0, 40, 1.0), 0.4615, 5e-5);
  EXPECT_DOUBLE_EQ(calc::GetDachSchneelast(0.84, 0.5), 0.42);
}

TEST(CalcUSA, RainOnSnowAndIceDams) {
  EXPECT_EQ(calc::GetRainOnSnow(60, 0.5, 3), 0.24) << "60 / 15.2 = 3.95 > 3";
  EXPECT_EQ(calc::GetRainOnSnow(60, 0.96, 3), 0.24);
  EXPECT_EQ(calc::GetRainOnSnow(60, 0.97, 3), -1);
  EXPECT_EQ(calc::GetRainOnSnow(60, 0.0, 3), -1);
  EXPECT_EQ(calc::GetRainOnSnow(12, 0.8, 12), -1) << "12 / 15.2 = 0.79 < 12";
  EXPECT_EQ(calc::GetEislast(true, 3.5, 0.84), 1.68);
  EXPECT_EQ(calc::GetEislast(true, 3.6, 0.84), 0.0);
  EXPECT_EQ(calc::GetEislast(false, 5.3, 0.84), 1.68);
  EXPECT_EQ(calc::GetEislast(false, 5.4, 0.84), 0.0);
}

class UsSection : public ::testing::Test {
 protected:
  void SetUp() override {
    lp::SetGrundschneelast(lasten, 1.2);
    lp::SetGelaendekategorie(lasten, 2);  // C
    lp::SetUmgebung(lasten, 2);           // partially exposed: Ce 1.0
    lp::SetThermalCondition(lasten, 1);   // Ct 1.0
    lp::SetImportanceLevel(lasten, 2);    // Is 1.0
    lp::SetSurface(lasten, 2);
    lp::SetIsVentilated(lasten, true);
    lp::SetRValue(lasten, 1.0);
  }
  TUniversalList projekt;
  TUniversalObject* lasten = projekt.Add(nullptr, lastparameter::kLastparameter, "Lastparameter");
};

TEST_F(UsSection, SnowUpdateStoresTheDesignLoadAndTheIceLoad) {
  calc::UpdateSchneelast(lasten, 3, 20.0, 0.0, 8.0);
  EXPECT_NEAR(lp::GetSchneelast(lasten), 0.84, 1e-12);
  EXPECT_NEAR(lp::GetEislast(lasten), 1.68, 1e-12);

  calc::UpdateSchneelast(lasten, 3, 10.0, 0.0, 8.0);
  EXPECT_NEAR(lp::GetSchneelast(lasten), 0.96, 1e-12) << "the low-slope minimum";
  EXPECT_NEAR(lp::GetEislast(lasten), 1.92, 1e-12);

  lp::SetGrundschneelast(lasten, 2.4);
  calc::UpdateSchneelast(lasten, 3, 10.0, 0.0, 8.0);
  EXPECT_NEAR(lp::GetSchneelast(lasten), 1.68, 1e-12) << "the minimum never lowers the flat-roof load";

  // The hipped end face slopes by the gable pitch.
  calc::UpdateSchneelast(lasten, 5, 60.0, 20.0, 8.0);
  EXPECT_NEAR(lp::GetSchneelast(lasten), 1.68, 1e-12);
  lp::UpdateGueltigkeit(lasten);
  EXPECT_TRUE(lp::GetSchneelastGueltig(lasten));
}

TEST_F(UsSection, SnowUpdateAddsRainOnSnowOnWideLowRoofs) {
  lp::SetGrundschneelast(lasten, 0.5);
  calc::UpdateSchneelast(lasten, 3, 3.0, 0.0, 60.0);
  // pf = max(0.5, 0.35) = 0.5, Cs 1.0, + 0.24.
  EXPECT_NEAR(lp::GetSchneelast(lasten), 0.74, 1e-12);
  EXPECT_NEAR(lp::GetEislast(lasten), 1.0, 1e-12);
}

TEST_F(UsSection, AnUndeterminedFactorKeepsTheStoredLoads) {
  lp::SetSchneelast(lasten, 0.5);
  lp::SetEislast(lasten, 0.7);
  const struct {
    const char* was;
    void (*setze)(TUniversalObject*);
  } faelle[] = {
      {"terrain 4, sheltered", [](TUniversalObject* l) { lp::SetGelaendekategorie(l, 4), lp::SetUmgebung(l, 3); }},
      {"no exposure", [](TUniversalObject* l) { lp::SetUmgebung(l, 0); }},
      {"no importance", [](TUniversalObject* l) { lp::SetImportanceLevel(l, 0); }},
      {"greenhouse Ct 0.85", [](TUniversalObject* l) { lp::SetThermalCondition(l, 4); }},
      {"no surface", [](TUniversalObject* l) { lp::SetSurface(l, 0); }},
  };
  for (const auto& f : faelle) {
    SetUp();
    f.setze(lasten);
    calc::UpdateSchneelast(lasten, 3, 20.0, 0.0, 8.0);
    EXPECT_EQ(lp::GetSchneelast(lasten), 0.5) << f.was;
    EXPECT_EQ(lp::GetEislast(lasten), 0.7) << f.was;
  }
  // A new project keeps 0, which is invalid, until every category is chosen.
  lp::ResetLastParameter(lasten);
  calc::UpdateSchneelast(lasten, 3, 20.0, 0.0, 8.0);
  EXPECT_EQ(lp::GetSchneelast(lasten), 0.0);
  lp::UpdateGueltigkeit(lasten);
  EXPECT_FALSE(lp::GetSchneelastGueltig(lasten));
}

TEST_F(UsSection, ValuesUnderTheirIdsAndTheValidityRules) {
  lp::SetGelaendekategorie(lasten, 5);  // stored as given
  lp::SetWindgeschwindigkeit(lasten, 51.41);
  lp::SetHurricaneProne(lasten, true);
  const struct {
    int32_t id;
    int32_t wert;
  } ganzzahlen[] = {{80009, 5}, {80010, 2}, {80011, 2}, {80012, 1}, {80013, 2}};
  for (const auto& g : ganzzahlen) {
    int32_t wert = -1;
    ASSERT_NE(lasten->GetShortLongInt(g.id, wert), nullptr) << g.id;
    EXPECT_EQ(wert, g.wert) << g.id;
  }
  const struct {
    int32_t id;
    double wert;
  } zahlen[] = {{80003, 1.2}, {80004, 51.41}, {80015, 1.0}};
  for (const auto& z : zahlen) {
    double wert = -1;
    ASSERT_NE(lasten->GetShortDouble(z.id, wert), nullptr) << z.id;
    EXPECT_EQ(wert, z.wert) << z.id;
  }
  bool flag = false;
  EXPECT_NE(lasten->GetShortBoolean(80014, flag), nullptr);
  EXPECT_NE(lasten->GetShortBoolean(80016, flag), nullptr);

  for (const double v : {-3.0, 1e-6}) {
    lp::SetWindgeschwindigkeit(lasten, v);
    lp::UpdateGueltigkeit(lasten);
    EXPECT_TRUE(lp::GetWindlastGueltig(lasten)) << v;
  }
  lp::SetWindgeschwindigkeit(lasten, 0.0);
  lp::UpdateGueltigkeit(lasten);
  EXPECT_FALSE(lp::GetWindlastGueltig(lasten));
  bool gueltig = true;
  ASSERT_NE(lasten->GetShortBoolean(80008, gueltig), nullptr);
  EXPECT_FALSE(gueltig);
}

}  // namespace
}  // namespace statics
