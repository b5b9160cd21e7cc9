#include "statics/frame/BereichsPruefung.h"

#include <gtest/gtest.h>

#include <vector>

#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsListen.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::TestPlan;

TEST(PunktInPolygon, LeftAndLowerEdgesAreInsideRightAndUpperOutside) {
  const std::vector<TGanzPunkt> quadrat{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  struct Fall {
    TGanzPunkt P;
    bool Drin;
  };
  for (const Fall& f : {Fall{{50, 50}, true}, Fall{{0, 50}, true}, Fall{{50, 0}, true}, Fall{{100, 50}, false},
                        Fall{{50, 100}, false}, Fall{{-1, 50}, false}, Fall{{0, 0}, true}}) {
    EXPECT_EQ(PunktInPolygon(f.P, quadrat, 3), f.Drin) << f.P.X << "," << f.P.Y;
  }
  // A triangle: the crossing x is computed in floating point.
  const std::vector<TGanzPunkt> dreieck{{0, 0}, {100, 0}, {0, 100}};
  EXPECT_TRUE(PunktInPolygon({49, 50}, dreieck, 2));
  EXPECT_FALSE(PunktInPolygon({51, 50}, dreieck, 2));
  // No vertices, and a high index past the list, read nothing beyond it.
  EXPECT_FALSE(PunktInPolygon({0, 0}, {}, -1));
  EXPECT_TRUE(PunktInPolygon({50, 50}, quadrat, 7));
}

TEST(FindeBereich, ASharedEdgeBelongsToTheZoneWhoseLeftOrLowerEdgeItIs) {
  TestPlan plan;
  EXPECT_EQ(FindeBereich({0, 0}, plan), nullptr);
  TUniversalObject* links = plan.Zone(0, 0, 100, 100);
  TUniversalObject* rechts = plan.Zone(100, 0, 200, 100);
  TUniversalObject* oben = plan.Zone(0, 100, 200, 200);
  EXPECT_EQ(FindeBereich({100, 50}, plan), rechts);
  EXPECT_EQ(FindeBereich({99, 50}, plan), links);
  EXPECT_EQ(FindeBereich({50, 100}, plan), oben);
  EXPECT_EQ(FindeBereich({5000, -5000}, plan), oben);  // outside every zone: the last one
}

// Between zones, and beyond every zone, the point takes the most severe
// design loads: never a milder zone by its place in the list.
TEST(FindeBereich, APointBetweenZonesTakesTheMostSevereOne) {
  TestPlan plan;
  TUniversalObject* rand = plan.Zone(0, 0, 100, 100);
  TUniversalObject* feld = plan.Zone(100, 0, 200, 100);
  TUniversalObject* mitte = plan.Zone(0, 100, 200, 200);
  SetBereichSogD(rand, -2.4);
  SetBereichSogD(feld, -1.1);
  SetBereichDruckD(feld, 1.3);
  SetBereichSogD(mitte, -0.9);
  const struct {
    TGanzPunkt p;
    TUniversalObject* zone;
    const char* was;
  } faelle[] = {
      {{150, 50}, feld, "inside one zone"},
      {{100, 50}, rand, "on the edge the milder zone holds"},
      {{150, 100}, feld, "on the edge of two zones, the lower more severe"},
      {{200, 50}, feld, "on the outer edge no zone holds"},
      {{5000, -5000}, rand, "beyond every zone: the most severe, not the last"},
  };
  // The search that reads the zones once answers the same, and the zone's place.
  const TBereichsSuche suche(plan);
  const TUniversalObject* reihe[] = {rand, feld, mitte};
  for (const auto& f : faelle) {
    EXPECT_EQ(FindeBereich(f.p, plan), f.zone) << f.was;
    EXPECT_EQ(suche.Finde(f.p), f.zone) << f.was;
    const int32_t index = suche.IndexVon(f.p);
    ASSERT_TRUE(index >= 0 && index < 3) << f.was;
    EXPECT_EQ(reihe[index], f.zone) << f.was;
  }
  EXPECT_EQ(TBereichsSuche(TestPlan()).IndexVon({0, 0}), -1);
}

class Bereiche : public ::testing::Test {
 protected:
  Bereiche() {
    links_ = plan_.Zone(0, 0, 300, 1000);
    rechts_ = plan_.Zone(300, 0, 2000, 1000);
    for (TUniversalObject* z : {links_, rechts_}) {
      for (auto set : {SetBereichNachweisBefestiger, SetBereichNachweisSpannungSchiene,
                       SetBereichNachweisDurchbiegungSchiene, SetBereichNachweisKragarmSchiene,
                       SetBereichNachweisSpannungKreuzschiene, SetBereichNachweisDurchbiegungKreuzschiene,
                       SetBereichNachweisKragarmKreuzschiene}) {
        set(z, true);
      }
      Felder(z, 99);
      SetBereichKragarmZulSchiene(z, 0.4);
      SetBereichKragarmZulKreuzschiene(z, 0.4);
    }
    SetNachgewiesen(plan_, 2);
  }
  static void Felder(TUniversalObject* zone, int32_t n) {
    SetBereichMaxFelderBefestiger(zone, n);
    SetBereichMaxFelderSpannungKreuzschiene(zone, n);
    SetBereichMaxFelderDurchbiegungKreuzschiene(zone, n);
  }
  // A strand at y 50 with fasteners at the x positions.
  TUniversalObject* Strang(TUniversalObject* holder, const std::vector<double>& x) {
    TUniversalObject* s = AddStrang(holder, {x.front(), 50, 0}, {x.back(), 50, 0});
    for (double xi : x) THakenKoords::AddHakenKoord(*GetHakenKoords(s), {xi, 50, 0});
    return s;
  }
  static std::vector<double> HakenX(const TUniversalObject* s) {
    std::vector<double> x;
    const TUniversalList* h = GetHakenKoords(s);
    for (int32_t i = 0; i < h->Count(); ++i) x.push_back(GetKoordP1(h->At(i)).X);
    return x;
  }
  TestPlan plan_;
  TUniversalObject* links_;
  TUniversalObject* rechts_;
};

// Overhangs 300 mm at the start (left zone) and 500 mm at the end (right
// zone); admissible 0.4 m: only the end fails. A cross rail whose zone
// utilisation is exactly 1.0 passes, 1.0001 fails.
TEST_F(Bereiche, CantileversRaiseTheZoneMaximumAndWithdrawFailedProofs) {
  TUniversalObject* s = Strang(plan_.Schienen(), {100, 1500});
  SetUeberstandAnfang(s, 300);
  SetUeberstandEnde(s, 500);
  SetBereichKragarmSchiene(links_, 0.35);  // already larger: stays
  PruefeSchienenInBereichen(plan_);
  EXPECT_DOUBLE_EQ(GetBereichKragarmSchiene(links_), 0.35);
  EXPECT_DOUBLE_EQ(GetBereichKragarmSchiene(rechts_), 0.5);
  EXPECT_TRUE(GetBereichNachweisKragarmSchiene(links_));
  EXPECT_FALSE(GetBereichNachweisKragarmSchiene(rechts_));
  EXPECT_EQ(GetNachgewiesen(plan_), 0);
}

// A rail strand that no fastener holds fails the cantilever proof where its
// ends lie, and leaves the zones' cantilever lengths as they were.
TEST_F(Bereiche, RailWithoutFastenersFailsWithoutALength) {
  TUniversalObject* s = AddStrang(plan_.Schienen(), {100, 50, 0}, {1500, 50, 0});
  SetMarkeOhneBefestiger(s, true);
  PruefeSchienenInBereichen(plan_);
  for (TUniversalObject* zone : {links_, rechts_}) {
    EXPECT_FALSE(GetBereichNachweisKragarmSchiene(zone));
    EXPECT_EQ(GetBereichKragarmSchiene(zone), 0.0);
  }
  EXPECT_EQ(GetNachgewiesen(plan_), 0);
}

TEST_F(Bereiche, CrossRailCantileverUtilisationOfExactlyOnePasses) {
  TUniversalObject* k = Strang(GetKreuzschienen(plan_), {100, 1500});
  SetUeberstandAnfang(k, 400);  // exactly admissible
  SetBereichAuslastungKragarmKreuzschiene(links_, 1.0);
  SetBereichAuslastungKragarmKreuzschiene(rechts_, 1.0001);
  PruefeSchienenInBereichen(plan_);
  EXPECT_DOUBLE_EQ(GetBereichKragarmKreuzschiene(links_), 0.4);
  EXPECT_TRUE(GetBereichNachweisKragarmKreuzschiene(links_));
  EXPECT_FALSE(GetBereichNachweisKragarmKreuzschiene(rechts_));
  EXPECT_TRUE(GetBereichNachweisKragarmSchiene(rechts_));
}

struct DuennFall {
  const char* Was;
  int32_t Links;
  int32_t Rechts;
  std::vector<double> Vorher;
  std::vector<double> Nachher;
};

TEST_F(Bereiche, ThinningRemovesFastenersBySpanCounts) {
  const std::vector<DuennFall> faelle{
      {"5 everywhere, 11 fasteners", 5, 5, {310, 320, 330, 340, 350, 360, 370, 380, 390, 400, 410}, {310, 360, 410}},
      {"3, five fasteners: split at the middle", 3, 3, {400, 500, 600, 700, 800}, {400, 600, 800}},
      {"2, four fasteners", 2, 2, {400, 500, 600, 700}, {400, 500, 700}},
      {"2 left, 4 right", 2, 4, {0, 100, 200, 300, 400, 500, 600}, {0, 200, 400, 600}},
      {"1 everywhere: nothing bridges", 1, 1, {0, 100, 200, 300, 400}, {0, 100, 200, 300, 400}},
      {"two fasteners never change", 9, 9, {0, 1000}, {0, 1000}},
  };
  for (const DuennFall& f : faelle) {
    LoescheStraenge(plan_.Schienen());
    Felder(links_, f.Links);
    Felder(rechts_, f.Rechts);
    TUniversalObject* s = Strang(plan_.Schienen(), f.Vorher);
    PruefeSchienenInBereichen(plan_);
    EXPECT_EQ(HakenX(s), f.Nachher) << f.Was;
  }
  EXPECT_EQ(GetNachgewiesen(plan_), 2);
  EXPECT_TRUE(GetBereichNachweisBefestiger(rechts_));
}

// All fasteners stand in the right zone (3 spans may be bridged); a module
// over the strand from x = 250 reaches 50 mm into the left zone, where one
// span bridges nothing: the fasteners beside it keep their single spans. A
// module from x = 300 only touches the left zone and changes nothing.
TEST_F(Bereiche, ThinningUnderAModuleReachingIntoAZoneTakesItsSpanCount) {
  const struct {
    const char* was;
    double modulAb;
    std::vector<double> nachher;
  } faelle[] = {{"reaching in", 250, {400, 500, 600, 700, 800, 1000}},
                {"touching", 300, {400, 700, 1000}}};
  Felder(links_, 1);
  Felder(rechts_, 3);
  for (const auto& f : faelle) {
    LoescheStraenge(plan_.Schienen());
    GetModulStraenge(plan_)->Clear();
    plan_.Reihe({{f.modulAb, 100, 0}}, 650 - f.modulAb, 100, 1.0, 0.0);
    TUniversalObject* s = Strang(plan_.Schienen(), {400, 500, 600, 700, 800, 900, 1000});
    PruefeSchienenInBereichen(plan_);
    EXPECT_EQ(HakenX(s), f.nachher) << f.was;
  }
}

TEST_F(Bereiche, ASpanCountOfZeroWithdrawsItsProofAndStopsTheStrand) {
  Felder(rechts_, 5);
  SetBereichMaxFelderSpannungKreuzschiene(links_, 0);
  TUniversalObject* s = Strang(plan_.Schienen(), {0, 100, 200, 300, 400, 500, 600, 700});
  PruefeSchienenInBereichen(plan_);
  EXPECT_EQ(HakenX(s).size(), 8u);
  EXPECT_FALSE(GetBereichNachweisSpannungSchiene(links_));
  EXPECT_TRUE(GetBereichNachweisBefestiger(links_));
  EXPECT_TRUE(GetBereichNachweisSpannungKreuzschiene(links_));
  EXPECT_EQ(GetNachgewiesen(plan_), 0);
}

// With a rail spacing the cross rails of more than two fasteners are thinned,
// the rails are not; a fastener count of 0 clears the fastener proof.
TEST_F(Bereiche, WithARailSpacingOnlyCrossRailsAreThinned) {
  plan_->SetShortLongInt(600, plan::kSchienenabstand);
  Felder(rechts_, 2);
  TUniversalObject* schiene = Strang(plan_.Schienen(), {400, 500, 600, 700});
  TUniversalObject* kreuz = Strang(GetKreuzschienen(plan_), {400, 500, 600, 700});
  TUniversalObject* kurz = Strang(GetKreuzschienen(plan_), {100, 200});
  SetBereichMaxFelderBefestiger(links_, 0);
  PruefeSchienenInBereichen(plan_);
  EXPECT_EQ(HakenX(schiene).size(), 4u);
  EXPECT_EQ(HakenX(kreuz), (std::vector<double>{400, 500, 700}));
  EXPECT_EQ(HakenX(kurz).size(), 2u);
  EXPECT_TRUE(GetBereichNachweisBefestiger(links_));  // the short strand is not looked at
  EXPECT_EQ(GetNachgewiesen(plan_), 2);
}

TEST(BereichsPruefungOhneZonen, StrandsAreLeftAloneWithoutZones) {
  TestPlan plan;
  TUniversalObject* s = AddStrang(plan.Schienen(), {0, 0, 0}, {1000, 0, 0});
  SetUeberstandEnde(s, 800);
  for (double x : {0.0, 100.0, 200.0, 300.0}) THakenKoords::AddHakenKoord(*GetHakenKoords(s), {x, 0, 0});
  SetNachgewiesen(plan, 2);
  PruefeSchienenInBereichen(plan);
  EXPECT_EQ(GetHakenKoords(s)->Count(), 4);
  EXPECT_EQ(GetNachgewiesen(plan), 2);
}

}  // namespace
}  // namespace statics
