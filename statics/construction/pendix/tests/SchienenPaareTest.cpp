// Cutting rails by pairs: rounding up to whole stock lengths, lines for both
// rails, splice counts per piece and splice positions only inside the strand.

#include "statics/construction/pendix/SchienenPaare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "productstore/ArticleFieldIds.h"
#include "productstore/DBModulList.h"
#include "statics/model/PlanungsListen.h"
#include "testing/statics/MaterialTestSupport.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::ArtikelListe;
using testing::TestPlan;
using testing::Zeilen;

class Paare : public ::testing::Test {
 protected:
  Paare() {
    plan_.Modul(1700, 1000);
    TUniversalList typen;
    TUniversalObject* kreuz = typen.Add(nullptr, 20002, "Rail");
    article::WriteText(kreuz, ArticleId::RailName, "XRail");
    SetKreuzschienenTyp(plan_, kreuz);
    schienen_.Schiene("S42", 4200);
    schienen_.Schiene("S30", 3000);
    verbinder_.Neu("SV", "Verbinder");
  }
  TUniversalObject* Strang(double y, double laenge) { return AddStrang(GetSchienen(plan_), {0, y, 0}, {laenge, y, 0}); }
  void Schneide(double neigung = 0.0) {
    BestimmeSchienenverbinder(plan_, schienen_, kreuzschienen_, kappen_, 0, neigung, kreuzVerbinder_, nullptr,
                              verbinder_, nullptr);
  }

  testing::DeutscheZahlen zahlen_;
  TestPlan plan_;
  ArtikelListe schienen_, kreuzschienen_, kappen_, kreuzVerbinder_, verbinder_;
};

// A pair of 10 000 mm: T = 12 000; 4 200 -> 2 (T = 3 600, rounded up to
// 6 000); 3 000 -> 2. Lines of 4 and 4, splice count 6 (3 per rail), but
// splices only at 4 200 and 8 400 on each rail.
TEST_F(Paare, TenMetresRoundUpToTwelve) {
  kappen_.Neu("K", "Kappe");
  TUniversalObject* v = Strang(2000, 10000);
  Strang(1000, 10000);
  SetSchnitttext(v, "alt");

  Schneide();

  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"K", 4}, {"S42", 4}, {"S30", 4}, {"SV", 6}}));
  EXPECT_EQ(GetSchnitttext(v), "");
  const auto verbinder = testing::VerbinderPositionen(plan_);
  ASSERT_EQ(verbinder.size(), 4u);
  EXPECT_EQ(verbinder[0].Punkt, (cad::TPoint3D{4200, 2000, 0}));
  EXPECT_EQ(verbinder[1].Punkt, (cad::TPoint3D{4200, 1000, 0}));
  EXPECT_EQ(verbinder[2].Punkt, (cad::TPoint3D{8400, 2000, 0}));
  EXPECT_EQ(verbinder[3].Punkt, (cad::TPoint3D{8400, 1000, 0}));
  for (const auto& p : verbinder) EXPECT_EQ(p.Lage, 0);

  // Two label positions per piece, both on the first rail of the pair.
  const auto labels = testing::Beschriftungen(plan_);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].Art, 0);
  ASSERT_EQ(labels[0].Positionen.size(), 4u);
  EXPECT_EQ(labels[0].Positionen[1].first, (cad::TPoint3D{2100, 2000, 0}));
  EXPECT_EQ(labels[0].Positionen[2].first, (cad::TPoint3D{6300, 2000, 0}));
  ASSERT_EQ(labels[1].Positionen.size(), 4u);
  EXPECT_EQ(labels[1].Positionen[0].first, (cad::TPoint3D{9900, 2000, 0}));
  EXPECT_EQ(labels[1].Positionen[3].first, (cad::TPoint3D{12900, 2000, 0}));
  EXPECT_EQ(labels[1].Positionen[3].second, 8);
}

// Pair, single and unpaired strands of exact multiples of the longest rail
// (itself a multiple of the shortest): no overhanging piece, pieces - 1
// splices per rail, none at the strand's end.
TEST_F(Paare, SplicesPerRailAndSinglePairs) {
  ArtikelListe vielfache;
  vielfache.Schiene("S42", 4200);
  vielfache.Schiene("S21", 2100);
  struct Fall {
    const char* name;
    bool firstSolar;
    int strands;
    Zeilen zeilen;
    size_t positionen;
  };
  const Fall faelle[] = {
      {"pair", false, 2, {{"S42", 4}, {"SV", 2}}, 2},
      {"marked pair, not FirstSolar", false, 2, {{"S42", 4}, {"SV", 2}}, 2},
      {"single pair", true, 2, {{"S42", 2}, {"SV", 1}}, 1},
      {"odd strand", false, 3, {{"S42", 6}, {"SV", 3}}, 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TestPlan plan;
    TModulListe::SetFirstSolar(plan.Modul(1700, 1000), f.firstSolar);
    for (int i = 0; i < f.strands; ++i) {
      TUniversalObject* s = AddStrang(GetSchienen(plan), {0, 1000.0 * i, 0}, {8400, 1000.0 * i, 0});
      if (i == 0) SetMarkeUnterkante(s, std::string(f.name) != "pair");
    }
    BestimmeSchienenverbinder(plan, vielfache, nullptr, nullptr, 0, 0, nullptr, nullptr, verbinder_, nullptr);
    EXPECT_EQ(testing::StuecklistenZeilen(plan), f.zeilen);
    EXPECT_EQ(testing::VerbinderPositionen(plan).size(), f.positionen);
  }
}

// Up the slope (landscape modules): 8 400 rounds up to 9 000, so 2 x 4 200
// and 1 x 3 000 per rail; splices of layer 1 on each rail's own x at 4 200
// (8 400 is the strand's end), a count of 2 per rail.
TEST_F(Paare, UpTheSlopeSplicesOnEachRail) {
  SetModulausrichtung(plan_, 1);
  const double neigung = std::acos(0.8) * 180.0 / M_PI;
  AddStrang(GetSchienen(plan_), {100, 9000, 6000}, {100, 9000 - 6720, 6000 - 5040});
  AddStrang(GetSchienen(plan_), {900, 9000, 6000}, {900, 9000 - 6720, 6000 - 5040});
  Schneide(neigung);
  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"S42", 4}, {"S30", 2}, {"SV", 4}}));
  const auto verbinder = testing::VerbinderPositionen(plan_);
  ASSERT_EQ(verbinder.size(), 2u);
  EXPECT_DOUBLE_EQ(verbinder[0].Punkt.X, 100);
  EXPECT_DOUBLE_EQ(verbinder[1].Punkt.X, 900);
  for (const auto& p : verbinder) {
    EXPECT_EQ(p.Lage, 1);
    EXPECT_NEAR(p.Punkt.Y, 9000 - 3360, 1e-6);
    EXPECT_NEAR(p.Punkt.Z, 6000 - 2520, 1e-6);
  }
}

// 8 400 mm up an 8° slope measures 8 400.0000000000018; rounded up to whole
// 2 100 it stays 8 400: two rails of 4 200 per rail, no extra short piece.
TEST_F(Paare, RoundingNoiseAddsNoPiece) {
  SetModulausrichtung(plan_, 1);
  ArtikelListe vielfache;
  vielfache.Schiene("S42", 4200);
  vielfache.Schiene("S21", 2100);
  const double a = 8.0 * M_PI / 180.0;
  for (double x : {100.0, 900.0}) {
    TUniversalObject* s =
        AddStrang(GetSchienen(plan_), {x, 5000, 3000}, {x, 5000 - 8400 * std::cos(a), 3000 - 8400 * std::sin(a)});
    ASSERT_NE(GetStranglaenge(s), 8400.0);  // the noise this case is about
  }
  BestimmeSchienenverbinder(plan_, vielfache, nullptr, nullptr, 0, 8.0, nullptr, nullptr, verbinder_, nullptr);
  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"S42", 4}, {"SV", 2}}));
}

// Cross rails round up by the shortest length of their own base: 6 100 ->
// 8 000; 5 000 -> 1 (3 000, rounded to 4 000); 2 000 -> 2. One splice inside
// the strand, a splice count of 2, one label position per piece.
TEST_F(Paare, CrossRailsUseTheirOwnShortestLength) {
  kreuzschienen_.Schiene("X50", 5000);
  kreuzschienen_.Schiene("X20", 2000);
  kreuzVerbinder_.Neu("XV", "XVerbinder");
  SetSchienenausrichtung(plan_, 0);
  TUniversalObject* kreuz = AddStrang(GetKreuzschienen(plan_), {300, 500, 20}, {6400, 500, 20});
  SetSchnitttext(kreuz, "alt");

  Schneide();

  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"X50", 1}, {"X20", 2}, {"XV", 2}}));
  EXPECT_EQ(GetSchnitttext(kreuz), "");
  const auto verbinder = testing::VerbinderPositionen(plan_);
  ASSERT_EQ(verbinder.size(), 1u);
  EXPECT_EQ(verbinder[0].Punkt, (cad::TPoint3D{5300, 500, 20}));
  EXPECT_EQ(verbinder[0].Lage, 0);
  const auto labels = testing::Beschriftungen(plan_);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].Text, "XRail 5,0 m");
  EXPECT_EQ(labels[0].Art, 1);
  EXPECT_EQ(labels[0].Positionen.size(), 1u);
  EXPECT_EQ(labels[1].Text, "XRail 2,0 m");
  EXPECT_EQ(labels[1].Positionen.size(), 2u);

  // Any other alignment measures nothing, so nothing is cut.
  TestPlan anders;
  anders->SetShortLongInt(2, plan::kSchienenausrichtung);
  AddStrang(GetKreuzschienen(anders), {300, 500, 20}, {6400, 500, 20});
  BestimmeSchienenverbinder(anders, nullptr, kreuzschienen_, nullptr, 0, 0, kreuzVerbinder_, nullptr, nullptr,
                            nullptr);
  EXPECT_TRUE(testing::StuecklistenZeilen(anders).empty());
}

// Splices finally turn into packs where packs fit; caps per strand end.
TEST_F(Paare, SplicePacksAndCaps) {
  verbinder_.Neu("SV4", "Verbinder 4er", 4, "SV");
  kappen_.Neu("K", "Kappe");
  Strang(0, 10000);
  Strang(1000, 10000);
  Schneide();
  // 6 splices: one pack of 4, 2 singles stay.
  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"K", 4}, {"S42", 4}, {"S30", 4}, {"SV", 2}, {"SV4", 1}}));
}

// Without usable rails nothing is cut; without a cross-rail article the
// cross rails are skipped.
TEST_F(Paare, NothingToCutWith) {
  TestPlan plan;
  AddStrang(GetSchienen(plan), {0, 0, 0}, {5000, 0, 0});
  AddStrang(GetKreuzschienen(plan), {0, 0, 0}, {5000, 0, 0});
  ArtikelListe kaputt;
  kaputt.Schiene("S0", 0);
  BestimmeSchienenverbinder(plan, kaputt.Liste(), nullptr, nullptr, 0, 0, nullptr, nullptr, verbinder_, nullptr);
  EXPECT_TRUE(testing::StuecklistenZeilen(plan).empty());
  EXPECT_TRUE(testing::VerbinderPositionen(plan).empty());
}

}  // namespace
}  // namespace statics
