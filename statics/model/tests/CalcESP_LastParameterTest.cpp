// The Spanish load rules: the altitude bands of the snow table, the shape
// coefficient, the exposure bands of the wind pressure, and what they explain
// in the calculation log.

#include "statics/model/CalcESP_LastParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/Locale.h"
#include "platform/tests/TestSupport.h"
#include "statics/model/LogUtils.h"

namespace statics {
namespace {

namespace esp = CalcESP_LastParameter;

TEST(CalcESP, GroundSnowLoadByZoneAndAltitudeBand) {
  const struct {
    uint8_t zone;
    int32_t hoehe;
    double sk;
  } faelle[] = {
      {1, 0, 0.3},    {1, 1, 0.5},    {1, 200, 0.5},  {1, 400, 0.6},  {1, 401, 0.7}, {1, 1600, 4.3},
      {1, 1601, -1},  {3, 0, 0.2},    {3, 200, 0.2},  {3, 400, 0.2},  {3, 401, 0.3}, {2, 2200, 8.0},
      {2, 2201, -1},  {4, 350, 0.3},  {6, 1800, 9.3}, {6, 1801, -1},  {5, 1001, 1.3},
      {7, 0, 0.2},    {7, 5000, 0.2}, {7, -10, 0.2},  {1, -1, -1},    {0, 100, -1},  {8, 100, -1},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(esp::GetSchneelastBoden(f.zone, f.hoehe), f.sk) << "zone " << int(f.zone) << " at " << f.hoehe;
  }
}

TEST(CalcESP, ShapeCoefficientByEavePitchOnly) {
  const struct {
    uint8_t form;
    double traufe, giebel, mu;
  } faelle[] = {
      {3, 0, 0, 1.0}, {3, 30, 0, 1.0}, {3, 45, 0, 0.5}, {3, 60, 0, 0.0}, {3, 75, 0, 0.0},
      {3, -1, 0, -1}, {5, 20, 70, 1.0}, {0, 20, 0, 1.0},  // the form does not enter
  };
  for (const auto& f : faelle) EXPECT_NEAR(esp::GetSchneeformbeiwert(f.form, f.traufe, f.giebel), f.mu, 1e-12);
  EXPECT_NEAR(esp::GetNeigungsfaktor(5, 20, 70), std::cos(70 * std::numbers::pi / 180), 1e-12);
  EXPECT_EQ(esp::GetNeigungsfaktor(0, 20, 70), -1.0);
}

TEST(CalcESP, WindPressureByZoneCategoryAndHeightBand) {
  const struct {
    uint8_t zone, kategorie;
    double h, q;
  } faelle[] = {
      {2, 3, 6.0, 0.9},            // B, III: 0.45 x 2.0
      {2, 3, 6.01, 0.45 * 2.3},    // the next band
      {2, 3, 3.0, 0.45 * 1.6},     // 3 m lies in the first band
      {1, 1, 0.0, 0.42 * 2.2},     {1, 2, 2.0, 0.42 * 2.1},  // I and II differ below 3 m
      {3, 5, 30.0, 0.52 * 2.0},    // 30 m is still determined
      {1, 0, 12.0, 0.0},           // no category chosen: q = 0
      {1, 0, 35.0, 0.0},           // at every height, also above the bands
      {3, 0, -1.0, 0.0},
      {1, 4, 30.5, -1},            {1, 4, -0.1, -1}, {1, 6, 10.0, -1},
      {0, 3, 10.0, -1},            {4, 3, 10.0, -1}, {0, 0, 10.0, -1},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(esp::GetGeschwindigkeitsdruck(f.zone, f.kategorie, f.h), f.q, 1e-12)
        << "zone " << int(f.zone) << ", category " << int(f.kategorie) << ", h " << f.h;
  }
}

TEST(CalcESP, DeterminedValuesAreExplainedInTheCalculationLog) {
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  const platform::LocaleSettings alt = platform::SetCurrentLocale(platform::GermanLocale());
  CreateCalcLog(true);
  esp::GetSchneelastBoden(1, 1601);  // undetermined: no lines
  esp::GetSchneelastBoden(1, 401);
  esp::GetSchneeformbeiwert(3, 45, 0);
  esp::GetGeschwindigkeitsdruck(1, 9, 10);  // undetermined: no lines
  esp::GetGeschwindigkeitsdruck(2, 0, 10);
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()),
            "Berechnung Schneelast auf dem Boden\r\n\r\nq(Zone, Gelaendehoehe)=0,700\r\n\r\n"
            "Berechnung Schneeformbeiwert\r\n\r\nm=0,500\r\n\r\n"
            "Berechnung Boeengeschwindigkeitsdruck\r\n\r\nqb=0,450\r\ncr=0,000\r\nq=0,000\r\n\r\n");
  DeleteCalcLog(true);
  platform::SetCurrentLocale(alt);
}

}  // namespace
}  // namespace statics
