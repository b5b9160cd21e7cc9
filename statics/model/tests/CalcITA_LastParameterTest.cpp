// The Italian load rules: ground snow load, shape and exposure coefficients of
// the snow, the basic wind speed by altitude, the exposure category of the
// site and the wind pressure, worked out by hand, and the calculation log.

#include "statics/model/CalcITA_LastParameter.h"

#include <gtest/gtest.h>

#include "platform/Locale.h"
#include "platform/tests/TestSupport.h"
#include "statics/model/LogUtils.h"

namespace statics {
namespace {

namespace ita = CalcITA_LastParameter;

// Up to 200 m a zone keeps a fixed load; above that the load grows with the square of the
// altitude: zone 1 at 1500 m gives 1.39 x (1 + (1500/728)^2) = 7.291. Altitudes outside 0 to 1500
// m and zones outside 1 to 4 answer -1.
TEST(CalcITA, GroundSnowLoadByZoneAndAltitude) {
  const struct {
    uint8_t zone;
    int32_t hoehe;
    double qsk;
  } faelle[] = {
      {1, 0, 1.50},     {1, 200, 1.50},   {1, 201, 1.39 * (1 + (201.0 / 728) * (201.0 / 728))},
      {1, 1500, 7.291}, {4, 1000, 2.714}, {2, 200, 1.50}, {3, 100, 1.00}, {4, 0, 0.60},
      {1, 1501, -1},    {1, -1, -1},      {0, 100, -1},   {5, 100, -1},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(ita::GetSchneelastBoden(f.zone, f.hoehe), f.qsk, 5e-4) << "zone " << int(f.zone) << " at " << f.hoehe;
  }
  // The load drops from 1.50 at 200 m to 1.496 at 201 m. The tolerance is narrower than this step
  // of 0.004, so smoothing the transition would fail here.
  EXPECT_NEAR(ita::GetSchneelastBoden(1, 201), 1.496, 5e-4) << "the branches do not meet at 200/201 m";
}

// Between 30 and 60 degrees the shape coefficient falls in a straight line: 45 degrees gives 0.8 x
// (60 - 45) / 30 = 0.4.
TEST(CalcITA, SnowShapeAndExposureCoefficients) {
  EXPECT_EQ(ita::GetSchneeformbeiwert(3, 30, 0), 0.8);
  EXPECT_NEAR(ita::GetSchneeformbeiwert(3, 45, 0), 0.4, 1e-12);
  EXPECT_EQ(ita::GetSchneeformbeiwert(3, 60, 0), 0.0);
  EXPECT_EQ(ita::GetSchneeformbeiwert(3, -5, 0), -1.0);
  const double ce[] = {-1, 0.9, 1.0, 1.1, -1};
  for (uint8_t u = 0; u <= 4; ++u) EXPECT_EQ(ita::GetSchneeCe(u), ce[u]) << int(u);
}

// The speed stays at the zone's base value up to a limit altitude and then rises per metre: zone 2
// at 1000 m gives 25 + 0.015 x 250 = 28.75. 1500 m is still determined, 1501 m is not.
TEST(CalcITA, BasicWindSpeedRisesAboveTheZonesAltitude) {
  const struct {
    uint8_t zone;
    int32_t hoehe;
    double vb;
  } faelle[] = {
      {2, 750, 25},  {2, 1000, 28.75}, {2, 1501, -1}, {2, -1, -1}, {8, 1500, 30}, {9, 1000, 41},
      {1, 900, 25},  {1, 1200, 27},    {0, 100, -1},  {10, 100, -1},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(ita::GetBasisWindgeschwindigkeit(f.zone, f.hoehe), f.vb, 1e-12) << int(f.zone) << " " << f.hoehe;
  }
}

// An undetermined category is 0 here, not -1. In zone 3, class C, 5 km from the coast gives 2 and
// 15 km gives 3, but above 500 m altitude it is 4 even for d = -100, which has no category at 300
// m.
TEST(CalcITA, ExposureCategoryFromZoneClassCoastAndAltitude) {
  enum { A = 1, B, C, D };
  const struct {
    uint8_t zone, klasse;
    int32_t d, a;
    uint8_t kategorie;
  } faelle[] = {
      {3, C, 5000, 300, 2},   {3, C, 5000, 600, 4},   {3, C, 15000, 300, 3}, {3, C, -100, 300, 0},
      {3, C, -100, 501, 4},   {5, C, -100, 300, 3},   {1, D, 0, 800, 4},     {2, D, 0, 800, 3},
      {1, D, 0, 700, 3},      {7, D, -501, 0, 1},     {7, D, 0, 0, 2},       {7, D, 1, 0, 3},
      {1, A, 30001, 0, 5},    {1, A, 0, 0, 4},        {2, B, -600, 0, 4},    {6, A, 20000, 0, 4},
      {6, A, 0, 501, 5},      {6, D, 40000, 0, 2},    {8, D, -501, 0, 1},    {8, B, 5, 0, 4},
      {9, B, 5, 1200, 1},     {3, 0, 5000, 300, 0},   {3, 5, 5000, 300, 0},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(ita::GetExpositionskategorie(f.zone, f.klasse, f.d, f.a), f.kategorie)
        << "zone " << int(f.zone) << ", class " << int(f.klasse) << ", d " << f.d << ", a " << f.a;
  }
}

// Altitude comes before coast distance in this call, the reverse of GetExpositionskategorie. The
// factor 1.5 belongs to the 30 degree pitch; a flat roof keeps just the 1.2.
TEST(CalcITA, WindPressureWorkedByHand) {
  // Zone 3, C, 15 km, 300 m: category III (kr 0.20, z0 0.10, zmin 5); z 8 m:
  // ce = 0.04 ln 80 (7 + ln 80) = 1.995; q = 27^2 / 1600 x 1.995 x 1.2 x 1.5 = 1.636.
  EXPECT_NEAR(ita::GetGeschwindigkeitsdruck(3, 3, 300, 15000, 8.0, 30.0), 1.636, 5e-4);
  // Category IV below zmin = 8 m: z = 3 m gives the value of 8 m.
  EXPECT_EQ(ita::GetGeschwindigkeitsdruck(3, 3, 600, 15000, 3.0, 0.0),
            ita::GetGeschwindigkeitsdruck(3, 3, 600, 15000, 8.0, 0.0));
  // ce(IV, 8 m) = 0.0484 ln(8/0.3) (7 + ln(8/0.3)) = 1.6342; vb = 27 + 0.02 x 100 = 29; flat roof.
  EXPECT_NEAR(ita::GetGeschwindigkeitsdruck(3, 3, 600, 15000, 8.0, 0.0), 29.0 * 29.0 / 1600 * 1.6342 * 1.2, 5e-4);
  // A missing wind speed has to be caught before the product: -1 squared would turn into a small
  // positive pressure.
  EXPECT_EQ(ita::GetGeschwindigkeitsdruck(0, 3, 300, 15000, 8.0, 30.0), -1.0) << "no wind zone";
  EXPECT_EQ(ita::GetGeschwindigkeitsdruck(3, 0, 300, 15000, 8.0, 30.0), -1.0) << "no roughness class";
  EXPECT_EQ(ita::GetGeschwindigkeitsdruck(3, 3, 300, -100, 8.0, 30.0), -1.0) << "a cell without category";
  EXPECT_EQ(ita::GetGeschwindigkeitsdruck(3, 3, 1501, 15000, 8.0, 30.0), -1.0) << "above the table";
}

TEST(CalcITA, TheCalculationLogExplainsSnowAndWind) {
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  // The expected text has decimal commas, so the German locale must be set before the values are
  // logged.
  const platform::LocaleSettings alt = platform::SetCurrentLocale(platform::GermanLocale());
  CreateCalcLog(true);
  ita::GetSchneelastBoden(4, 1000);
  ita::GetSchneeCe(0);  // undetermined: no lines
  ita::GetSchneeCe(3);
  ita::GetGeschwindigkeitsdruck(3, 3, 300, 15000, 8.0, 30.0);
  // The comparison is byte for byte, with CRLF line ends and the umlaut as the single byte FC. The
  // hex escape stops at the s, which is no hex digit.
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()),
            "Berechnung Schneelast auf dem Boden\r\n\r\nq(Zone, Gelaendehoehe)=2,714\r\n\r\n"
            "Berechnung SchneeCe\r\n\r\nce=1,100\r\n\r\n"
            "Berechnung Boeengeschwindigkeitsdruck\r\n\r\nvb=27,00\r\n"
            "Gelaende=3 & Abstand zur K\xFCste=15000 --> Kategorie=3\r\n"
            "ct=1,000\r\nkr=0,200\r\nz0=0,100\r\nzmin=5,000\r\nce=1,995\r\nq=1,636\r\n\r\n");
  DeleteCalcLog(true);
  platform::SetCurrentLocale(alt);
}

}  // namespace
}  // namespace statics
