#include "statics/Lasten/BereichsLasten.h"

#include <gtest/gtest.h>

#include <functional>

namespace statics {
namespace {

using Pressure = std::function<double(double g, double s, double w, double neigung, double h, double a)>;

struct PressureCase {
  const char* what;
  Pressure f;
  double g, s, w, neigung, h, a;
  double expected;
};

// cos 30 = 0.8660254, sin 30 = 0.5.
const PressureCase kPressureCases[] = {
    // k4 = 1.35 c + 1.5 (c + 0.6) = 3.3682 beats k3 = 1.35 c + 1.5 (1 + 0.5 c) = 3.3186.
    {"GZT normal, psi0 0.5 at exactly 1000 m", LastGZTSenkrecht, 1, 1, 1, 30, 1000, 0, 3.3681724},
    // k3 = 1.35 c + 1.5 (1 + 0.7 c) = 3.5785.
    {"GZT normal, psi0 0.7 above 1000 m", LastGZTSenkrecht, 1, 1, 1, 30, 1001, 0, 3.5784610},
    {"GZT normal, psi0 0.7 at 1000.1 m", LastGZTSenkrecht, 1, 1, 1, 30, 1000.1, 0, 3.5784610},
    // k4 = c + c + 0.6 = 2.3321; with psi0 0.7, k3 = c + 1 + 0.7 c = 2.4722.
    {"GZG normal, psi0 0.5", LastGZGSenkrecht, 1, 1, 1, 30, 1000, 0, 2.3320508},
    {"GZG normal, psi0 0.7", LastGZGSenkrecht, 1, 1, 1, 30, 1001, 0, 2.4722432},
    {"GZT parallel, wind alone", LastGZTParallel, 0, 0, 1, 30, 500, 0, 0.0},
    // k1 = 1.35 * 0.5 + 1.5 * 0.5 = 1.425.
    {"GZT parallel, snow leads", LastGZTParallel, 1, 1, 0, 30, 500, 0, 1.425},
    // k5 = Gp + Ap = 0.5 + 1.0 = 1.5; the wind adds nothing parallel to the roof.
    {"GZT parallel, exceptional load, wind unused", LastGZTParallel, 1, 1, 5, 30, 500, 2, 1.5},
    {"GZG parallel, exceptional load, wind unused", LastGZGParallel, 1, 1, 5, 30, 500, 2, 1.5},
    // k1 = Gp + Sp = 1.0 beats k3 = 0.5 + 0.7 * 0.5.
    {"GZG parallel, snow leads", LastGZGParallel, 1, 1, 0, 30, 1001, 0, 1.0},
    {"GZT normal, wind alone", LastGZTSenkrecht, 0, 0, 2, 30, 500, 0, 3.0},
    {"GZG normal, wind alone", LastGZGSenkrecht, 0, 0, 2, 30, 500, 0, 2.0},
    {"GZT normal, no load", LastGZTSenkrecht, 0, 0, 0, 30, 500, 0, 0.0},
    {"GZG parallel, no load", LastGZGParallel, 0, 0, 0, 30, 500, 0, 0.0},
    // Flat roof: the normal loads are the unsplit loads, k1 = 1.35 + 1.5 * 2.
    {"GZT normal, pitch 0", LastGZTSenkrecht, 1, 2, 0, 0, 500, 0, 4.35},
    {"GZG normal, pitch 0", LastGZGSenkrecht, 1, 2, 0, 0, 500, 0, 3.0},
    {"GZT parallel, pitch 0", LastGZTParallel, 1, 2, 3, 0, 500, 4, 0.0},
    {"GZG parallel, pitch 0", LastGZGParallel, 1, 2, 3, 0, 500, 4, 0.0},
    // Suction wind in a pressure function: k2..k5 drop, k1 = 1.35 + 1.5 = 2.85 decides.
    {"GZT normal, negative wind", LastGZTSenkrecht, 1, 1, -1, 0, 500, 0, 2.85},
    // k5 = G + A + 0.5 W = 1 + 10 + 0 decides over k1 = 1.35.
    {"GZT normal, exceptional load", LastGZTSenkrecht, 1, 0, 0, 0, 500, 10, 11.0},
    {"GZG normal, exceptional load", LastGZGSenkrecht, 1, 0, 1, 0, 500, 10, 11.5},
};

TEST(Lastkombinationen, PressureCase) {
  for (const PressureCase& c : kPressureCases) {
    EXPECT_NEAR(c.f(c.g, c.s, c.w, c.neigung, c.h, c.a), c.expected, 1e-6) << c.what;
  }
}

TEST(Lastkombinationen, SuctionCase) {
  // 2 cos 30 - 1.5 and 2 cos 30 - 1; parallel 2 sin 30.
  EXPECT_NEAR(SogGZTSenkrecht(2, -1, 30), 0.2320508, 1e-6);
  EXPECT_NEAR(SogGZGSenkrecht(2, -1, 30), 0.7320508, 1e-6);
  EXPECT_NEAR(SogGZTParallel(2, -1, 30), 1.0, 1e-12);
  EXPECT_NEAR(SogGZGParallel(2, -1, 30), 1.0, 1e-12);
  EXPECT_EQ(SogGZTSenkrecht(0, 0, 30), 0.0);
  EXPECT_EQ(SogGZGParallel(0, 0, 30), 0.0);
}

TEST(Streckenlast, HalfTheModuleCarriesTheAreaLoad) {
  EXPECT_DOUBLE_EQ(Streckenlast(1.0, 1000), 0.5);
  EXPECT_DOUBLE_EQ(Streckenlast(0.65, 1650), 0.53625);
  EXPECT_DOUBLE_EQ(Streckenlast(-2.0, 1500), -1.5);
}

TEST(DachHoehe, FallsFromTheHighEdge) {
  TDachGeometrie g;
  g.Gebaeudehoehe = 6000;
  g.Gebaeudebreite = 8000;
  g.Traufwinkel = 10;
  // 6000 - |Y - 4000| tan 10 deg, tan 10 deg = 0.17632698.
  EXPECT_NEAR(DachHoehe(-4000, g), 4589.384, 1e-3);
  EXPECT_NEAR(DachHoehe(2000, g), 5647.346, 1e-3);
  EXPECT_DOUBLE_EQ(DachHoehe(4000, g), 6000);
  g.UeberhangFirst = 500;  // the high edge moves out by the ridge overhang
  EXPECT_DOUBLE_EQ(DachHoehe(4500, g), 6000);
  // The ridge of a duopitch face lies at 0.
  EXPECT_DOUBLE_EQ(RidgeCentredRoofHeight(0, g), 6000);
  EXPECT_NEAR(RidgeCentredRoofHeight(-4000, g), 5294.692, 1e-3);
}

}  // namespace
}  // namespace statics
