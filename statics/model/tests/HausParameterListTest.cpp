/*
 * Exercises the accessors that keep a house's dimensions as short properties of a universal
 * object. The first group of tests starts from an object without properties, so a read shows the
 * fallback, range filter or type conversion of the accessor itself. The other tests start from a
 * filled TestHaus and check values that depend on form and pitches together. There the order of
 * writes matters: on a hipped roof, a verge overhang set by hand is overwritten by a later write
 * of a pitch or of the eave overhang.
 */
#include "statics/model/HausParameterList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "objectstore/PropertyShort.h"
#include "objectstore/UniList.h"
#include "testing/statics/HausTestSupport.h"

namespace statics {
namespace {

using testing::HausMasse;
using testing::TestHaus;

class LeeresHaus : public ::testing::Test {
 protected:
  TUniversalList list_;
  // Must stay below list_: members are initialised in declaration order, and this initialiser
  // already calls the list.
  TUniversalObject* haus_ = list_.Add(nullptr, 90000, "Haus");
};

TEST_F(LeeresHaus, MissingValuesReadAsZeroExceptTheTimberSubstructure) {
  EXPECT_EQ(GetDachform(haus_), 0);
  EXPECT_EQ(GetDacheindeckungsart(haus_), 0);
  EXPECT_EQ(GetTraufwinkel(haus_), 0.0);
  EXPECT_EQ(GetSparrenbreite(haus_), 0.0);
  EXPECT_EQ(GetBefestigungsart(haus_), 0);
  EXPECT_EQ(GetUnterkonstruktion(haus_), kUnterkonstruktionHolz);
  // With no form stored, the result is 90 rather than the eave pitch, which reads 0 here.
  EXPECT_EQ(GetWirksameDachneigung(haus_), 90.0);
}

TEST_F(LeeresHaus, RoofFormAndCoveringKeepOnlyOneToFive) {
  for (int wert : {-1, 0, 6, 7, 100}) {
    SetDachform(haus_, wert);
    SetDacheindeckungsart(haus_, wert);
    EXPECT_EQ(GetDachform(haus_), 0) << wert;
    EXPECT_EQ(GetDacheindeckungsart(haus_), 0) << wert;
  }
  for (int wert = 1; wert <= 5; ++wert) {
    SetDachform(haus_, wert);
    SetDacheindeckungsart(haus_, wert);
    EXPECT_EQ(GetDachform(haus_), wert);
    EXPECT_EQ(GetDacheindeckungsart(haus_), wert);
  }
  // A value written around the setter (older data) reads as 0 too.
  haus_->SetShortLongInt(7, haus::kDachform);
  // The loop left 5 stored, so this 0 shows that the getter checks the range itself and does not
  // rely on the setter.
  EXPECT_EQ(GetDachform(haus_), 0);
}

TEST_F(LeeresHaus, FasteningBaseAndSubstructureKeepSevenBitsAndReadTheLowByte) {
  // 129 is 128 + 1; without the eighth bit, 1 remains.
  SetBefestigungsart(haus_, 129);
  EXPECT_EQ(GetBefestigungsart(haus_), 1);
  SetUnterkonstruktion(haus_, 3);
  EXPECT_EQ(GetUnterkonstruktion(haus_), 3);
  SetUnterkonstruktion(haus_, 0);
  // A stored 0 stays 0: the timber default depends on the property being absent, not on its value.
  EXPECT_EQ(GetUnterkonstruktion(haus_), 0);
  // 0x102 is 258; its low byte is 2.
  haus_->SetShortLongInt(0x102, haus::kUnterkonstruktion);
  EXPECT_EQ(GetUnterkonstruktion(haus_), 2);
}

TEST_F(LeeresHaus, MemberWidthStoredAsIntegerIsUpgradedToDouble) {
  haus_->SetShortLongInt(60, haus::kBefestigerbreite);
  EXPECT_EQ(GetPfettenbreite(haus_), 0.0);  // the plain double getter does not see it
  // This read also writes: it turns the stored integer into a double under the same property, so
  // the purlin getter finds 60 afterwards. The count of 1 below shows that the integer does not
  // remain beside it.
  EXPECT_EQ(GetSparrenbreite(haus_), 60.0);
  double wert = 0;
  EXPECT_NE(haus_->GetShortDouble(haus::kBefestigerbreite, wert), nullptr);
  EXPECT_EQ(wert, 60.0);
  EXPECT_EQ(haus_->ShortProperties()->Count(), 1);
  EXPECT_EQ(GetPfettenbreite(haus_), 60.0);
}

TEST_F(LeeresHaus, WritingTheMemberWidthReplacesAnIntegerLeftByOlderData) {
  haus_->SetShortLongInt(60, haus::kBefestigerbreite);
  SetPfettenbreite(haus_, 75.5);
  EXPECT_EQ(GetPfettenbreite(haus_), 75.5);
  EXPECT_EQ(haus_->ShortProperties()->Count(), 1);
  SetSparrenhoehe(haus_, 120);
  double hoehe = 0;
  haus_->GetShortDouble(haus::kBefestigerhoehe, hoehe);
  EXPECT_EQ(hoehe, 120.0);
}

struct OrtsueberhangFall {
  int Form;
  double T;
  double G;
  double t;
  double erwartet;  // verge overhang after writing t (it starts at 77)
};

// o = t * |tan T / tan G| on hipped roofs; other forms keep the value.
TEST(Ortsueberhang, FollowsTheEaveOverhangOnHippedRoofsOnly) {
  const std::vector<OrtsueberhangFall> faelle{
      {kDachformWalmdach, 45, 45, 500, 500},
      {kDachformWalmflaeche, 45, 45, 500, 500},
      {kDachformWalmdach, 30, 60, 500, 500.0 / 3.0},      // tan 30 / tan 60 = 1/3
      {kDachformWalmflaeche, 60, 30, 100, 300},           // tan 60 / tan 30 = 3
      {kDachformWalmdach, 0, 45, 500, 0},                 // flat main face
      {kDachformSatteldach, 45, 45, 500, 77},
      {kDachformPultdach, 30, 60, 500, 77},
      {kDachformTrogdach, 30, 60, 500, 77},
  };
  for (const OrtsueberhangFall& f : faelle) {
    HausMasse m;
    m.Form = f.Form;
    m.T = f.T;
    m.G = f.G;
    m.o = 77;
    TestHaus haus(m);
    // Written once the house is complete, because the formula needs form and both pitches in
    // place.
    SetTraufueberhang(haus, f.t);
    EXPECT_NEAR(GetOrtsueberhang(haus), f.erwartet, 1e-9) << f.Form << " " << f.T << " " << f.G;
  }
}

TEST(Ortsueberhang, RecomputedByEitherPitchButNotByTheFormOrItself) {
  HausMasse m;
  m.Form = kDachformWalmdach;
  m.T = 45;
  m.G = 45;
  m.t = 600;
  TestHaus haus(m);
  SetOrtsueberhang(haus, 10);  // a later write overrides the computed value
  EXPECT_EQ(GetOrtsueberhang(haus), 10.0);
  SetDachform(haus, kDachformWalmflaeche);
  EXPECT_EQ(GetOrtsueberhang(haus), 10.0);
  // The pitch was 45 already, so the write itself triggers the calculation, not a change of value:
  // 600 * tan 45 / tan 45 = 600.
  SetGiebelwinkel(haus, 45);
  EXPECT_NEAR(GetOrtsueberhang(haus), 600.0, 1e-9);
  SetOrtsueberhang(haus, 10);
  SetTraufwinkel(haus, 45);
  EXPECT_NEAR(GetOrtsueberhang(haus), 600.0, 1e-9);
}

// With both pitches 0 the ratio would be 0 / 0, so the setter leaves the 123 alone.
TEST(Ortsueberhang, TwoFlatFacesKeepTheValue) {
  HausMasse m;
  m.Form = kDachformWalmdach;
  m.T = 0;
  m.G = 0;
  m.o = 123;
  TestHaus haus(m);
  SetTraufueberhang(haus, 400);
  EXPECT_EQ(GetOrtsueberhang(haus), 123.0);
}

TEST(WirksameDachneigung, EavePitchExceptOnTheHipEndFace) {
  HausMasse m;
  m.T = 30;
  m.G = 50;
  for (int form = 1; form <= 4; ++form) {
    m.Form = form;
    // T and G differ, so the result tells which pitch was used.
    EXPECT_EQ(GetWirksameDachneigung(TestHaus(m)), 30.0) << form;
  }
  m.Form = kDachformWalmflaeche;
  EXPECT_EQ(GetWirksameDachneigung(TestHaus(m)), 50.0);
}

}  // namespace
}  // namespace statics
