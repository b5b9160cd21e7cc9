#include "statics/construction/Klemmen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

std::vector<TPoint3D> Punkte(const TUniversalList* liste) {
  std::vector<TPoint3D> p;
  for (int32_t i = 0; liste && i < liste->Count(); ++i) p.push_back(GetKoordP1(liste->At(i)));
  return p;
}
std::vector<int32_t> Arten(const TUniversalList* liste) {
  std::vector<int32_t> a;
  for (int32_t i = 0; liste && i < liste->Count(); ++i) a.push_back(GetModuleEndClampTyp(liste->At(i)));
  return a;
}

class Klemmen : public ::testing::Test {
 protected:
  Klemmen() : haus_(Flach()) { plan_.Modul(1700, 1000); }
  static HausMasse Flach() {
    HausMasse m;
    m.Form = 0;  // cos 1, sin 0
    return m;
  }
  TestPlan plan_;
  TestHaus haus_;
};

// Along the eave, H = 1000: n = trunc(2069 / 1000) = 2, one clamp 9.5 + 1019
// right of the start, end clamps 9.5 inside both ends.
TEST_F(Klemmen, AlongTheEaveClampsEveryModulePitch) {
  TUniversalObject* strang = AddStrang(plan_.Schienen(), {-25, 500, 7}, {2044, 500, 7});
  ErstelleKlemmen(plan_, haus_);
  EXPECT_EQ(Punkte(GetClampKoords(strang)), (std::vector<TPoint3D>{{1003.5, 500, 7}}));
  EXPECT_EQ(Punkte(GetEndClampKoords(strang)), (std::vector<TPoint3D>{{-15.5, 500, 7}, {2034.5, 500, 7}}));
  EXPECT_EQ(Arten(GetEndClampKoords(strang)), (std::vector<int32_t>{0, 1}));
  // Running again yields the same lists.
  ErstelleKlemmen(plan_, haus_);
  EXPECT_EQ(GetClampKoords(strang)->Count(), 1);
  EXPECT_EQ(GetEndClampKoords(strang)->Count(), 2);
}

// Up the slope on a 30° face, V = 1700: n = trunc(3600 cos / (1700 cos)) = 2;
// the clamp 15 mm left of the strand, 9.5 + 1719 below its start along the slope.
TEST_F(Klemmen, UpTheSlopeClampsEveryModulePitchAlongTheSlope) {
  HausMasse m;
  m.T = 30;
  TestHaus geneigt(m);
  const double c = std::cos(M_PI / 6);
  TUniversalObject* strang = AddStrang(plan_.Schienen(), {250, 3000, 2000}, {250, 3000 - 3600 * c, 200});
  ErstelleKlemmen(plan_, geneigt);
  const std::vector<TPoint3D> klemmen = Punkte(GetClampKoords(strang));
  ASSERT_EQ(klemmen.size(), 1u);
  EXPECT_NEAR(klemmen[0].X, 235, 1e-9);
  EXPECT_NEAR(klemmen[0].Y, 3000 - 1728.5 * c, 1e-9);
  EXPECT_NEAR(klemmen[0].Z, 2000 - 1728.5 * 0.5, 1e-9);
  const std::vector<TPoint3D> enden = Punkte(GetEndClampKoords(strang));
  ASSERT_EQ(enden.size(), 2u);
  EXPECT_NEAR(enden[0].Y, 3000 - 9.5 * c, 1e-9);
  EXPECT_NEAR(enden[1].Y, 3000 - 3600 * c + 9.5 * c, 1e-9);
  EXPECT_NEAR(enden[1].Z, 200 + 4.75, 1e-9);
  EXPECT_EQ(Arten(GetEndClampKoords(strang)), (std::vector<int32_t>{2, 3}));
}

TEST_F(Klemmen, ShortStrandsGetOnlyEndClampsAndSkewedOnesCountAsAlongTheEave) {
  TUniversalObject* kurz = AddStrang(plan_.Schienen(), {0, 0, 0}, {1900, 0, 0});
  TUniversalObject* schief = AddStrang(plan_.Schienen(), {0, 3000, 0}, {0.001, 0, 0});
  ErstelleKlemmen(plan_, haus_);
  EXPECT_EQ(GetClampKoords(kurz)->Count(), 0);
  EXPECT_EQ(GetEndClampKoords(kurz)->Count(), 2);
  EXPECT_EQ(Arten(GetEndClampKoords(schief)), (std::vector<int32_t>{0, 1}));
}

// Module type without size: no clamps between modules, no division by zero.
TEST_F(Klemmen, AModuleWithoutExtentGivesOnlyEndClamps) {
  TModulListe::SetWidth(plan_.Modultyp(), 0);
  TModulListe::SetLength(plan_.Modultyp(), 0);
  TUniversalObject* strang = AddStrang(plan_.Schienen(), {0, 3000, 0}, {0, 0, 0});
  ErstelleKlemmen(plan_, haus_);
  EXPECT_EQ(GetClampKoords(strang)->Count(), 0);
  EXPECT_EQ(GetEndClampKoords(strang)->Count(), 2);
}

// Per-module layout (FirstSolar on purlins of a timber substructure, variant
// 0): two positions per module at the quarter points of H = 1000; end clamps
// of kind 2 on an upper-edge strand, of kind 3 on a lower-edge strand.
TEST_F(Klemmen, EdgeStrandsOfThePerModuleLayoutCarryEndClamps) {
  TModulListe::SetFirstSolar(plan_.Modultyp(), true);
  SetUnterkonstruktion(haus_, kUnterkonstruktionHolz);
  SetBefestigungsart(haus_, kBefestigungPfetten);
  TUniversalObject* oben = AddStrang(plan_.Schienen(), {0, 900, 0}, {2100, 900, 0});
  SetMarkeOberkante(oben, true);
  TUniversalObject* mitte = AddStrang(plan_.Schienen(), {0, 500, 0}, {2100, 500, 0});
  TUniversalObject* unten = AddStrang(plan_.Schienen(), {0, 100, 0}, {2100, 100, 0});
  SetMarkeUnterkante(unten, true);
  ErstelleKlemmen(plan_, haus_);
  EXPECT_EQ(Punkte(GetEndClampKoords(oben)),
            (std::vector<TPoint3D>{{250, 900, 0}, {750, 900, 0}, {1269, 900, 0}, {1769, 900, 0}}));
  EXPECT_EQ(Arten(GetEndClampKoords(oben)), (std::vector<int32_t>{2, 2, 2, 2}));
  EXPECT_EQ(GetClampKoords(oben)->Count(), 0);
  EXPECT_EQ(GetClampKoords(mitte)->Count(), 4);
  EXPECT_EQ(GetEndClampKoords(mitte)->Count(), 0);
  EXPECT_EQ(Arten(GetEndClampKoords(unten)), (std::vector<int32_t>{3, 3, 3, 3}));
  // Another fastening variant: the normal layout.
  plan_->SetShortLongInt(1, plan::kBefestigungsvariante);
  ErstelleKlemmen(plan_, haus_);
  EXPECT_EQ(Arten(GetEndClampKoords(oben)), (std::vector<int32_t>{0, 1}));
}

}  // namespace
}  // namespace statics
