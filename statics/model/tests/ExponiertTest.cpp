#include "statics/model/Exponiert.h"

#include <gtest/gtest.h>

#include "objectstore/ProjectDataList.h"
#include "objectstore/UniObject.h"
#include "statics/model/LastParameterList_Const.h"

namespace statics {
namespace {

struct BeiwertFall {
  const char* was;
  int32_t art;
  double z, x, lu, ld, h;
  double erwartet;  // worked out by hand from the curves A, B, Bh, Ac, Bc, Cc
};

TEST(Exponiert, TopographieBeiwertForOneWindDirection) {
  const BeiwertFall faelle[] = {
      // phi = 0.25, Le = Lu = 200, s = A(0.05) = 0.921252 at the crest.
      {"hill at the crest", kKuppenUndKaemme, 10, 0, 200, 200, 50, 1.460626},
      // Upwind: s = A(0.05) exp(B(0.05) x -0.25) = 0.481706.
      {"hill upwind", kKuppenUndKaemme, 10, -50, 200, 100, 50, 1.240853},
      // The other direction: downwind, Lu = 100, phi = 0.5, Le = 166.7, inside 1.6 H,
      // s = A(0.06) exp(Bh(0.06) x 50 / 200), co = 1 + 0.6 s.
      {"hill downwind, steep", kKuppenUndKaemme, 10, 50, 100, 200, 50, 1.354314},
      // Upwind on a steep slope (phi > 0.3): s = 0.
      {"hill upwind, steep", kKuppenUndKaemme, 10, -50, 100, 200, 50, 1.0},
      // Downwind beyond Ld / 2.
      {"hill beyond reach", kKuppenUndKaemme, 10, 50, 200, 100, 50, 1.0},
      // Cliff edge: zr = max(0.05, 0.1), s = A(0.1) by the interpolation.
      {"cliff at the edge", kKlippenUndSpruenge, 10, 0, 200, 0, 50, 1.419271},
      // phi = 0.5: co = 1 + 0.6 s with s = A(0.03).
      {"steep hill at the crest", kKuppenUndKaemme, 10, 0, 200, 200, 100, 1.573998},
      // Steep cliff inside 5 H: xr = 0.06, zr = 0.1 (from 0.03).
      {"steep cliff near the edge", kKlippenUndSpruenge, 10, 20, 200, 0, 100, 1.509446},
      {"gentle slope", kKuppenUndKaemme, 10, 0, 200, 200, 10, 1.0},   // phi = 0.05
      {"no windward slope", kKuppenUndKaemme, 10, 0, 0, 200, 50, 1.0},  // Lu = 0
      // Far upwind (x / Lu < -0.5): s = 0.
      {"far upwind", kKlippenUndSpruenge, 10, -150, 200, 0, 50, 1.0},
  };
  for (const BeiwertFall& f : faelle) {
    EXPECT_NEAR(CalcTopographieBeiwert(f.art, f.z, f.x, f.lu, f.ld, f.h), f.erwartet, 5e-6) << f.was;
  }
}

TEST(Exponiert, SiteCoefficientTakesTheWorseDirectionOnHills) {
  TProjectData project;
  TUniversalObject* ex = project.GetExponierteLage();
  SetEffektiveHoehe(ex, 50);
  SetLaengeLuv(ex, 200);
  SetLaengeLee(ex, 100);
  SetHorizontalerAbstand(ex, -50);
  EXPECT_NEAR(TopographieBeiwertDesStandorts(ex, 10.0), 1.354314, 5e-6);
  SetHorizontalerAbstand(ex, 50);
  EXPECT_NEAR(TopographieBeiwertDesStandorts(ex, 10.0), 1.0, 1e-12);
  SetLaengeLee(ex, 200);
  SetHorizontalerAbstand(ex, 0);
  EXPECT_NEAR(TopographieBeiwertDesStandorts(ex, 10.0), 1.460626, 5e-6);
  // Cliffs take the direction as entered only.
  SetExponierteLageArt(ex, kKlippenUndSpruenge);
  EXPECT_NEAR(TopographieBeiwertDesStandorts(ex, 10.0), 1.419271, 5e-6);
}

TEST(Exponiert, AccessorsKeepKindsAndNormaliseTheArt) {
  TProjectData project;
  TUniversalObject* ex = project.GetExponierteLage();
  EXPECT_EQ(GetEffektiveHoehe(ex), 0);
  EXPECT_FALSE(GetExponiert(ex));
  EXPECT_EQ(GetExponierteLageArt(ex), kKuppenUndKaemme);
  SetHorizontalerAbstand(ex, -1500);
  EXPECT_EQ(GetHorizontalerAbstand(ex), -1500);
  SetExponierteLageArt(ex, 7);
  EXPECT_EQ(GetExponierteLageArt(ex), kKuppenUndKaemme);
  int32_t stored = -1;
  ex->GetShortLongInt(exponiertelage::kExponierteLageArt, stored);
  EXPECT_EQ(stored, 0) << "any art other than 1 is stored as 0";
  ex->SetShortLongInt(5, exponiertelage::kExponierteLageArt);
  EXPECT_EQ(GetExponierteLageArt(ex), kKuppenUndKaemme) << "only a stored 1 reads as cliffs";
  SetExponiert(ex, true);
  EXPECT_TRUE(GetExponiert(ex));
}

}  // namespace
}  // namespace statics
