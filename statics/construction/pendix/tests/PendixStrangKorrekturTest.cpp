#include "statics/construction/pendix/PendixStrangKorrektur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ToteBereiche.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

const double kCos30 = std::cos(M_PI / 6);
const double kSin30 = 0.5;

// A gabled face of 30° on rafters 800 apart and 80 wide (w = 40, s = 800),
// purlins 1000 apart.
class Korrektur : public ::testing::Test {
 protected:
  Korrektur() : haus_(Masse()) {
    plan_.Modul(1700, 1000);
    SetSparrenabstand(haus_, 800);
    SetPfettenabstand(haus_, 1000);
    SetSparrenbreite(haus_, 80);
    SetBefestigungsart(haus_, 0);
    traufe_ = -GetTraufabstand(haus_, {0, 0, 0}, 1.0);
    sparren_.push_back(GetSparrenRechts(haus_, -3000));
    for (int i = 0; i < 5; ++i) sparren_.push_back(GetSparrenRechts(haus_, sparren_.back()));
  }
  static HausMasse Masse() {
    HausMasse m;
    m.T = 30;
    return m;
  }
  // A rail along the eave, 1000 mm above the eave line.
  TUniversalObject* Waagerecht(TUniversalObject* holder, double x1, double x2) {
    const double y = traufe_ + 1000;
    return AddStrang(holder, {x1, y, 5000}, {x2, y, 5000});
  }
  static void Ueberstaende(TUniversalObject* strang, double anfang, double ende) {
    SetUeberstandAnfang(strang, anfang);
    SetUeberstandEnde(strang, ende);
  }

  TestPlan plan_;
  TestHaus haus_;
  double traufe_ = 0;             // y of the eave line
  std::vector<double> sparren_;   // successive rafters from x = -3000
};

TEST_F(Korrektur, HelpersByFasteningBase) {
  struct Fall {
    int b;
    double halb, raster;
    bool zuWenig;  // for a rail across one rafter and no purlin
  };
  const Fall faelle[] = {{0, 40, 800, true}, {1, 40, 1000, true}, {2, 0, 0, true}, {3, 40, 800, false}};
  for (const Fall& f : faelle) {
    SetBefestigungsart(haus_, f.b);
    TUniversalObject* strang = Waagerecht(plan_.Schienen(), sparren_[0] - 100, sparren_[0] + 200);
    EXPECT_EQ(HalbeBefestigerbreite(haus_), f.halb) << f.b;
    EXPECT_EQ(Befestigerraster(haus_), f.raster) << f.b;
    EXPECT_EQ(ZuWenigAuflager(strang, haus_), f.zuWenig) << f.b;
  }
  SetBefestigungsart(haus_, 0);
  EXPECT_FALSE(ZuWenigAuflager(Waagerecht(plan_.Schienen(), sparren_[0] - 100, sparren_[2] + 100), haus_));
}

// A rail across four rafters with 401 (or 400) mm beyond its first fastener
// at the start: only beyond 400, and only with 10122, the start moves out by
// w + s - u = 40 + 800 - 401 = 439.
TEST_F(Korrektur, LongOverhangLengthensOnlyBeyond400WithTheFlag) {
  struct Fall {
    bool flag;
    double u;
    double verschiebung;
    bool ergebnis;
  };
  const Fall faelle[] = {{true, 401, 439, true}, {true, 400, 0, false}, {false, 401, 0, false}};
  for (const Fall& f : faelle) {
    TestPlan plan;
    plan.Modul(1700, 1000);
    SetFlag10122(plan, f.flag);
    const double x1 = sparren_[0] - f.u;
    TUniversalObject* strang = Waagerecht(plan.Schienen(), x1, sparren_[3] + 300);
    Ueberstaende(strang, f.u, 300);
    EXPECT_EQ(KorrigiereSchienen(plan, haus_), f.ergebnis) << f.u;
    EXPECT_NEAR(GetStrangAnfang(GetStrang(plan.Schienen(), 0)).X, x1 - f.verschiebung, 1e-9) << f.u;
    EXPECT_NEAR(GetStrangEnde(GetStrang(plan.Schienen(), 0)).X, sparren_[3] + 300, 1e-9) << f.u;
  }
}

// Across one rafter only: the longer overhang (the end, 200) is lengthened by
// 40 + 800 - 200 = 640, which reaches half the member width beyond the next rafter.
TEST_F(Korrektur, TooFewMembersLengthensTheLongerOverhang) {
  TUniversalObject* strang = Waagerecht(plan_.Schienen(), sparren_[0] - 100, sparren_[0] + 200);
  Ueberstaende(strang, 100, 200);
  EXPECT_TRUE(KorrigiereSchienen(plan_, haus_));
  strang = GetStrang(plan_.Schienen(), 0);
  EXPECT_NEAR(GetStrangEnde(strang).X, sparren_[1] + 40, 1e-9);
  EXPECT_NEAR(GetStrangAnfang(strang).X, sparren_[0] - 100, 1e-9);
  EXPECT_FALSE(ZuWenigAuflager(strang, haus_));
}

TEST_F(Korrektur, RefusedLengtheningStillReportsAChange) {
  SetFlag10122(plan_, true);
  // Near the verge (x = -5000): the new start -5339 lies beyond the tolerance of 80.
  TUniversalObject* amOrt = Waagerecht(plan_.Schienen(), -4900, sparren_[0] + 300);
  Ueberstaende(amOrt, 401, 300);
  EXPECT_TRUE(KorrigiereSchienen(plan_, haus_));
  EXPECT_EQ(GetStrangAnfang(GetStrang(plan_.Schienen(), 0)).X, -4900);

  // A chimney on the piece that would be added.
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetFlag10122(plan, true);
  const double x1 = sparren_[0] - 401;
  Ueberstaende(Waagerecht(plan.Schienen(), x1, sparren_[3] + 300), 401, 300);
  const double y = traufe_ + 1000;
  AddToterBereich(*GetToteBereiche(plan), {x1 - 300, y + 100, 0}, {x1 - 200, y - 100, 0}, 4);
  EXPECT_TRUE(KorrigiereSchienen(plan, haus_));
  EXPECT_EQ(GetStrangAnfang(GetStrang(plan.Schienen(), 0)).X, x1);
}

// Fastening base 2 has w = s = 0: the candidate lies u inside the strand.
TEST_F(Korrektur, EvenSpacingBaseMovesTheEndsInside) {
  SetBefestigungsart(haus_, 2);
  TUniversalObject* kreuz = Waagerecht(GetKreuzschienen(plan_), 0, 1000);
  Ueberstaende(kreuz, 100, 200);
  TUniversalObject* schiene = Waagerecht(plan_.Schienen(), 0, 1000);
  Ueberstaende(schiene, 100, 200);
  EXPECT_TRUE(KorrigiereKreuzschienen(plan_, haus_));
  EXPECT_NEAR(GetStrangAnfang(kreuz).X, 100, 1e-9);
  EXPECT_NEAR(GetStrangEnde(kreuz).X, 800, 1e-9);
  // Rails on base 2 are not corrected.
  EXPECT_FALSE(KorrigiereSchienen(plan_, haus_));
  EXPECT_EQ(GetStrangEnde(GetStrang(plan_.Schienen(), 0)).X, 1000);
}

// A rail up the slope on purlins (s = 1000, w = 40) whose lower end lies
// `abstand` mm along the slope above the eave; lengthening by 1040 would pass
// the eave line by d, and the end is taken to P2 + (w + d) instead.
TEST_F(Korrektur, LowerEndStopsAtTheEave) {
  SetBefestigungsart(haus_, 1);
  struct Fall {
    double abstand;
    double sollAbstand;  // of the new lower end above the eave
  };
  for (const Fall& f : {Fall{1020, 1000}, Fall{2000, 960}, Fall{500, 500}}) {
    TestPlan plan;
    plan.Modul(1700, 1000);
    const TPoint3D p2{0, traufe_ + f.abstand * kCos30, 3000 + f.abstand * kSin30};
    const TPoint3D p1{0, p2.Y + 3000 * kCos30, p2.Z + 3000 * kSin30};
    TUniversalObject* strang = AddStrang(plan.Schienen(), p1, p2);
    Ueberstaende(strang, 0, 0);
    VerlaengereEnde(plan, strang, haus_);
    const TPoint3D ende = GetStrangEnde(strang);
    EXPECT_NEAR(GetTraufabstand(haus_, ende, kCos30), f.sollAbstand, 1e-6) << f.abstand;
    EXPECT_NEAR(ende.Z, 3000 + f.sollAbstand * kSin30, 1e-6) << f.abstand;
  }
}

// Which strands are measured along which axis, by orientation, rail
// direction, short-side clamping and the FirstSolar case. A strand from
// (100, 3000) to (3100, 1000) with fasteners at (500.9, 2500.5) and
// (2800.4, 1400.2): along x 400 and 299; along y trunc(499.5) / cos = 499 / cos
// and trunc(400.2) / cos = 400 / cos.
TEST(Ueberstaende, MeasuredAxesByLayout) {
  enum Achse { Keine, X, Y };
  struct Fall {
    int o, r;
    bool kurz, firstSolar;
    Achse schiene, kreuz;
  };
  const Fall faelle[] = {
      {1, 1, true, false, X, Y},  {1, 1, false, true, X, Y}, {1, 1, false, false, Y, Keine},
      {1, 0, true, false, X, Keine}, {1, 0, false, false, Y, X}, {0, 1, true, false, Y, Keine},
      {0, 1, false, false, X, Y}, {0, 0, true, false, Y, X},  {0, 0, false, false, X, Keine},
      {2, 0, false, false, Keine, Keine},
  };
  HausMasse m;
  m.T = 30;
  for (const Fall& f : faelle) {
    TestPlan plan;
    TUniversalObject* modul = plan.Modul(1700, 1000);
    TModulListe::SetShortSide(modul, true);
    TModulListe::SetFirstSolar(modul, f.firstSolar);
    SetKlemmungKurzeSeite(plan, f.kurz);
    SetModulausrichtung(plan, f.o);
    SetSchienenausrichtung(plan, f.r);
    TestHaus haus(m);
    SetBefestigungsart(haus, f.firstSolar ? 1 : 0);
    TUniversalObject* schiene = AddStrang(plan.Schienen(), {100, 3000, 0}, {3100, 1000, 0});
    TUniversalObject* kreuz = AddStrang(GetKreuzschienen(plan), {100, 3000, 0}, {3100, 1000, 0});
    for (TUniversalObject* s : {schiene, kreuz}) {
      THakenKoords::AddHakenKoord(*GetHakenKoords(s), {500.9, 2500.5, 0});
      THakenKoords::AddHakenKoord(*GetHakenKoords(s), {2800.4, 1400.2, 0});
      SetUeberstandAnfang(s, -7);
      SetUeberstandEnde(s, -7);
    }
    BerechneUeberstaende(plan, haus);
    auto pruefe = [&](TUniversalObject* s, Achse achse, const char* was) {
      const double a = achse == X ? 400 : achse == Y ? 499 / kCos30 : -7;
      const double e = achse == X ? 299 : achse == Y ? 400 / kCos30 : -7;
      EXPECT_NEAR(GetUeberstandAnfang(s), a, 1e-9) << was << " o=" << f.o << " r=" << f.r << " kurz=" << f.kurz;
      EXPECT_NEAR(GetUeberstandEnde(s), e, 1e-9) << was << " o=" << f.o << " r=" << f.r << " kurz=" << f.kurz;
    };
    pruefe(schiene, f.schiene, "rail");
    pruefe(kreuz, f.kreuz, "cross rail");
  }
}

TEST_F(Korrektur, StrandsWithoutFasteners) {
  // Landscape on rafters: rails along y, cross rails along x against the rafters.
  SetModulausrichtung(plan_, 1);
  SetSchienenausrichtung(plan_, 0);
  TUniversalObject* kreuz = Waagerecht(GetKreuzschienen(plan_), sparren_[1] + 100, sparren_[1] + 500);
  TUniversalObject* schiene = AddStrang(plan_.Schienen(), {0, traufe_ + 3000, 0}, {0, traufe_ + 1000, 0});
  BerechneUeberstaende(plan_, haus_);
  // The cross rail lies between two rafters: 700 to the rafter right of its
  // start, 500 from its end back to the rafter left of it.
  EXPECT_NEAR(GetUeberstandAnfang(kreuz), 700, 1e-9);
  EXPECT_NEAR(GetUeberstandEnde(kreuz), 500, 1e-9);
  // The rail without fasteners: marked, and no length that a drawing would
  // print as its cantilever.
  EXPECT_TRUE(GetMarkeOhneBefestiger(schiene));
  EXPECT_EQ(GetUeberstandAnfang(schiene), 0.0);
  EXPECT_EQ(GetUeberstandEnde(schiene), 0.0);
  EXPECT_FALSE(GetMarkeOhneBefestiger(kreuz));
  // Once a fastener holds it, the mark goes.
  THakenKoords::AddHakenKoord(*GetHakenKoords(schiene), {0, traufe_ + 2000, 0});
  BerechneUeberstaende(plan_, haus_);
  EXPECT_FALSE(GetMarkeOhneBefestiger(schiene));

  // Lengthening a rail without fasteners reaches one member beyond its end.
  SetSchienenausrichtung(plan_, 0);
  TUniversalObject* lose = Waagerecht(plan_.Schienen(), sparren_[0] + 100, sparren_[0] + 300);
  Ueberstaende(lose, 0.0, 0.0);
  SetMarkeOhneBefestiger(lose, true);
  VerlaengereEnde(plan_, lose, haus_);
  EXPECT_NEAR(GetStrangEnde(lose).X, sparren_[0] + 300 + 840, 1e-9);
}

}  // namespace
}  // namespace statics
