// Cutting strands into stock rails: counts, rests, telescope rails, splice
// and label positions, cutting texts and the trace, worked out by hand.

#include "statics/construction/pendix/SchienenZuschnitt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tests/TestSupport.h"
#include "productstore/ArticleFieldIds.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "testing/statics/MaterialTestSupport.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::ArtikelListe;
using testing::TestPlan;
using testing::Zeilen;

class Zuschnitt : public ::testing::Test {
 protected:
  Zuschnitt() {
    plan_.Modul(1700, 1000);
    TUniversalList typen;
    TUniversalObject* schiene = typen.Add(nullptr, 20002, "Rail");
    article::WriteText(schiene, ArticleId::RailName, "ProRail");
    SetSchienenTyp(plan_, schiene);
    TUniversalObject* kreuz = typen.Add(nullptr, 20002, "Rail");
    article::WriteText(kreuz, ArticleId::RailName, "XRail");
    SetKreuzschienenTyp(plan_, kreuz);
  }

  TUniversalObject* Strang(const cad::TPoint3D& a, const cad::TPoint3D& b) { return AddStrang(GetSchienen(plan_), a, b); }
  TUniversalObject* Kreuz(const cad::TPoint3D& a, const cad::TPoint3D& b) {
    return AddStrang(GetKreuzschienen(plan_), a, b);
  }
  // Runs the step with the fixture's lists, in German.
  void Schneide(double neigung = 0.0) {
    BestimmeSchienenlaengen(plan_, schienen_, kreuzschienen_, kappen_, 0, neigung, kreuzVerbinder_,
                            kreuzTeleskope_, verbinder_, teleskope_);
  }

  testing::DeutscheZahlen zahlen_;
  TestPlan plan_;
  ArtikelListe schienen_, kreuzschienen_, kappen_, kreuzVerbinder_, kreuzTeleskope_, verbinder_, teleskope_;
};

// A label keeps the decimals of its stock length: 3 150 mm reads 3,15 m,
// 6 300 mm 6,3 m (two pieces of 6 300 and one of 3 150 make 15 750 mm).
TEST_F(Zuschnitt, LabelsKeepTheDecimalsOfTheStockLength) {
  schienen_.Schiene("S63", 6300);
  schienen_.Schiene("S315", 3150);
  Strang({0, 2000, 50}, {15750, 2000, 50});
  Schneide();
  const auto labels = testing::Beschriftungen(plan_);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].Text, "ProRail 6,3 m");
  EXPECT_EQ(labels[1].Text, "ProRail 3,15 m");
}

// 12 000 mm with stock 4 200 and 3 000: 2 x 4 200 (rest 3 600), 1 x 3 000
// (rest 600), the rest on a telescope rail; 3 rails and 2 splices.
TEST_F(Zuschnitt, TwelveMetresTakeTwoLongOneShortAndATelescope) {
  schienen_.Schiene("S42", 4200);
  schienen_.Schiene("S30", 3000);
  teleskope_.Teleskop("T1", 500, 1500);
  verbinder_.Neu("SV", "Verbinder");
  kappen_.Neu("K", "Kappe");
  TUniversalObject* strang = Strang({100, 2000, 50}, {12100, 2000, 50});

  Schneide();

  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"K", 2}, {"S42", 2}, {"S30", 1}, {"SV", 2}, {"T1", 1}}));
  EXPECT_EQ(GetSchnitttext(strang), "\"2x 4,20m\",\"1x 3,00m\",\"Teleskop T1 0,60m\"");
  EXPECT_DOUBLE_EQ(GetTeleskoplaenge(strang), 600.0);

  // Splices at the two joints between stock rails, none at the telescope.
  const auto verbinder = testing::VerbinderPositionen(plan_);
  ASSERT_EQ(verbinder.size(), 2u);
  EXPECT_EQ(verbinder[0].Punkt, (cad::TPoint3D{4300, 2000, 50}));
  EXPECT_EQ(verbinder[1].Punkt, (cad::TPoint3D{8500, 2000, 50}));
  EXPECT_EQ(verbinder[0].Lage, 0);
  EXPECT_EQ(verbinder[1].Lage, 0);

  // One label per article, a position in the middle of every piece.
  const auto labels = testing::Beschriftungen(plan_);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].Schluessel, "Schiene S42");
  EXPECT_EQ(labels[0].Text, "ProRail 4,2 m");
  EXPECT_EQ(labels[0].Art, 0);
  ASSERT_EQ(labels[0].Positionen.size(), 2u);
  EXPECT_EQ(labels[0].Positionen[0].first, (cad::TPoint3D{2200, 2000, 50}));
  EXPECT_EQ(labels[0].Positionen[1].first, (cad::TPoint3D{6400, 2000, 50}));
  EXPECT_EQ(labels[0].Positionen[0].second, 8);
  EXPECT_EQ(labels[1].Text, "ProRail 3,0 m");
  ASSERT_EQ(labels[1].Positionen.size(), 1u);
  EXPECT_EQ(labels[1].Positionen[0].first, (cad::TPoint3D{10000, 2000, 50}));
  EXPECT_EQ(labels[2].Schluessel, "Teleskop T1");
  EXPECT_EQ(labels[2].Text, " ");
  ASSERT_EQ(labels[2].Positionen.size(), 1u);
  EXPECT_EQ(labels[2].Positionen[0].first, (cad::TPoint3D{11800, 2000, 50}));
}

// Every strand lists the telescope rail chosen for it: rests of 600 and
// 1 800 and 500 take two of the short size and one of the long; the middle
// size no strand needed stays out.
TEST_F(Zuschnitt, EachStrandListsItsOwnTelescope) {
  schienen_.Schiene("S42", 4200);
  teleskope_.Teleskop("T22", 1400, 2200);
  teleskope_.Teleskop("T15", 700, 1500);
  teleskope_.Teleskop("T08", 60, 800);
  TUniversalObject* a = Strang({0, 0, 0}, {4800, 0, 0});
  TUniversalObject* b = Strang({0, 1000, 0}, {6000, 1000, 0});
  TUniversalObject* c = Strang({0, 2000, 0}, {4700, 2000, 0});
  Schneide();
  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"S42", 3}, {"T08", 2}, {"T22", 1}}));
  EXPECT_EQ(GetSchnitttext(a), "\"1x 4,20m\",\"Teleskop T08 0,60m\"");
  EXPECT_EQ(GetSchnitttext(b), "\"1x 4,20m\",\"Teleskop T22 1,80m\"");
  EXPECT_DOUBLE_EQ(GetTeleskoplaenge(c), 500.0);
}

// The 1-to-60 mm rule on stock 4 200 alone, with a telescope for 50 to 5 000.
TEST_F(Zuschnitt, RestOfOneToSixtyMillimetresTakesOneRailFewer) {
  struct Fall {
    double laenge;
    int32_t schienen;
    double teleskop;  // 0: none
  };
  const Fall faelle[] = {
      {8460, 1, 4260},  // rest 60: one fewer, the telescope takes 4 260
      {8461, 2, 61},    // rest 61 stays
      {8401, 1, 4201},  // rest 1: one fewer
      {8400.5, 2, 0},   // rest 0.5 is below the rule and below every telescope
      {8400, 2, 0},     // nothing left
      {4230, 0, 4230},  // the only rail would leave 30: the telescope takes it all
  };
  schienen_.Schiene("S42", 4200);
  teleskope_.Teleskop("T", 50, 5000);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.laenge);
    TestPlan plan;
    plan.Modul(1700, 1000);
    TUniversalObject* strang = AddStrang(GetSchienen(plan), {0, 0, 0}, {f.laenge, 0, 0});
    BestimmeSchienenlaengen(plan, schienen_.Liste(), nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr,
                            teleskope_.Liste());
    Zeilen erwartet;
    if (f.schienen > 0) erwartet.emplace_back("S42", f.schienen);
    if (f.teleskop > 0) erwartet.emplace_back("T", 1);
    EXPECT_EQ(testing::StuecklistenZeilen(plan), erwartet);
    EXPECT_DOUBLE_EQ(GetTeleskoplaenge(strang), f.teleskop);
  }
}

// A strand of 8 400 with stock 4 200 up a slope of cos 0.8, sin 0.6: two
// rails, one splice of layer 1 at the joint, labels with code 6.
TEST_F(Zuschnitt, UpTheSlopeJointsAndLabelsFollowThePitch) {
  SetModulausrichtung(plan_, 1);
  const double neigung = std::acos(0.8) * 180.0 / M_PI;
  schienen_.Schiene("S42", 4200);
  verbinder_.Neu("SV", "Verbinder");
  TUniversalObject* strang = Strang({300, 9000, 6000}, {300, 9000 - 6720, 6000 - 5040});

  Schneide(neigung);

  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"S42", 2}, {"SV", 1}}));
  EXPECT_EQ(GetSchnitttext(strang), "\"2x 4,20m\",");
  EXPECT_DOUBLE_EQ(GetTeleskoplaenge(strang), 0.0);
  const auto verbinder = testing::VerbinderPositionen(plan_);
  ASSERT_EQ(verbinder.size(), 1u);
  EXPECT_EQ(verbinder[0].Lage, 1);
  EXPECT_DOUBLE_EQ(verbinder[0].Punkt.X, 300);
  EXPECT_NEAR(verbinder[0].Punkt.Y, 9000 - 3360, 1e-6);
  EXPECT_NEAR(verbinder[0].Punkt.Z, 6000 - 2520, 1e-6);
  const auto labels = testing::Beschriftungen(plan_);
  ASSERT_EQ(labels.size(), 1u);
  ASSERT_EQ(labels[0].Positionen.size(), 2u);
  EXPECT_EQ(labels[0].Positionen[1].second, 6);
  EXPECT_NEAR(labels[0].Positionen[1].first.Y, 9000 - 0.8 * 6300, 1e-6);
  EXPECT_NEAR(labels[0].Positionen[1].first.Z, 6000 - 0.6 * 6300, 1e-6);
}

// Lengths measured between coordinates carry rounding noise: 12 600 mm up a
// 6° slope measures 12 599.999999999998, yet is three rails of 4 200 and no telescope.
TEST_F(Zuschnitt, RoundingNoiseOfTheLengthLosesNoRail) {
  SetModulausrichtung(plan_, 1);
  schienen_.Schiene("S42", 4200);
  teleskope_.Teleskop("T", 60, 5000);
  const double a = 6.0 * M_PI / 180.0;
  TUniversalObject* strang = Strang({0, 5000, 3000}, {0, 5000 - 12600 * std::cos(a), 3000 - 12600 * std::sin(a)});
  ASSERT_NE(GetStranglaenge(strang), 12600.0);  // the noise this case is about
  Schneide(6.0);
  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"S42", 3}}));
  EXPECT_EQ(GetSchnitttext(strang), "\"3x 4,20m\",");
}

// A rest equal to a telescope's maximum takes it on a rail strand, not on a
// cross rail; cross rails get no cutting text and their own label kind.
TEST_F(Zuschnitt, CrossRailTelescopesHaveStrictBounds) {
  schienen_.Schiene("S42", 4200);
  teleskope_.Teleskop("T", 500, 1000);
  kreuzschienen_.Schiene("X42", 4200);
  kreuzTeleskope_.Teleskop("XT", 500, 1000);
  TUniversalObject* strang = Strang({0, 0, 0}, {5200, 0, 0});
  SetSchienenausrichtung(plan_, 0);
  TUniversalObject* kreuz = Kreuz({0, 100, 0}, {5200, 100, 0});
  TUniversalObject* kreuz2 = Kreuz({0, 200, 0}, {4950, 200, 0});

  Schneide();

  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"S42", 1}, {"T", 1}, {"X42", 2}, {"XT", 1}}));
  EXPECT_DOUBLE_EQ(GetTeleskoplaenge(strang), 1000.0);
  EXPECT_DOUBLE_EQ(GetTeleskoplaenge(kreuz), 0.0);
  EXPECT_DOUBLE_EQ(GetTeleskoplaenge(kreuz2), 750.0);
  EXPECT_EQ(GetSchnitttext(kreuz), "");
  const auto labels = testing::Beschriftungen(plan_);
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[2].Schluessel, "Schiene X42");
  EXPECT_EQ(labels[2].Text, "XRail 4,2 m");
  EXPECT_EQ(labels[2].Art, 1);
  EXPECT_EQ(labels[3].Art, 1);
  EXPECT_EQ(labels[3].Text, " ");
}

// Cross-rail lengths by Schienenausrichtung: |dx| along the eave, |dy| / cos
// up the slope, nothing for any other value.
TEST_F(Zuschnitt, CrossRailLengthByAlignment) {
  Kreuz({100, 5000, 0}, {100 + 3000, 5000 - 2400, 1800});
  const double neigung = std::acos(0.8) * 180.0 / M_PI;
  SetSchienenausrichtung(plan_, 0);
  EXPECT_DOUBLE_EQ(KreuzschienenLaenge(plan_, 0, neigung), 3000.0);
  SetSchienenausrichtung(plan_, 1);
  EXPECT_NEAR(KreuzschienenLaenge(plan_, 0, neigung), 3000.0, 1e-9);
  plan_->SetShortLongInt(2, plan::kSchienenausrichtung);
  EXPECT_DOUBLE_EQ(KreuzschienenLaenge(plan_, 0, neigung), 0.0);
  EXPECT_DOUBLE_EQ(KreuzschienenLaenge(plan_, 1, neigung), 0.0);  // no such strand
}

// A cross rail up the slope: its splice lies on the strand's x with layer 1.
TEST_F(Zuschnitt, CrossRailsUpTheSlopeSpliceWithLayerOne) {
  SetSchienenausrichtung(plan_, 1);
  const double neigung = std::acos(0.8) * 180.0 / M_PI;
  kreuzschienen_.Schiene("X30", 3000);
  kreuzVerbinder_.Neu("XV", "XVerbinder");
  Kreuz({700, 8000, 4000}, {700, 8000 - 4800, 4000 - 3600});

  Schneide(neigung);

  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"X30", 2}, {"XV", 1}}));
  const auto verbinder = testing::VerbinderPositionen(plan_);
  ASSERT_EQ(verbinder.size(), 1u);
  EXPECT_EQ(verbinder[0].Lage, 1);
  EXPECT_DOUBLE_EQ(verbinder[0].Punkt.X, 700);
  EXPECT_NEAR(verbinder[0].Punkt.Y, 8000 - 2400, 1e-6);
  EXPECT_NEAR(verbinder[0].Punkt.Z, 4000 - 1800, 1e-6);
}

// Two strands of three stock rails each: 4 single splices, then packs of 2
// replace them; a strand shorter than every rail takes only a telescope rail.
TEST_F(Zuschnitt, SplicesAddUpOverStrandsAndBecomePacks) {
  schienen_.Schiene("S30", 3000);
  teleskope_.Teleskop("T", 100, 2000);
  verbinder_.Neu("SV", "Verbinder");
  verbinder_.Neu("SV2", "Verbinder 2er", 2, "SV");
  Strang({0, 0, 0}, {9000, 0, 0});
  Strang({0, 2000, 0}, {9000, 2000, 0});
  TUniversalObject* kurz = Strang({0, 4000, 0}, {1500, 4000, 0});

  Schneide();

  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"S30", 6}, {"T", 1}, {"SV2", 2}}));
  EXPECT_EQ(testing::VerbinderPositionen(plan_).size(), 4u);
  EXPECT_EQ(GetSchnitttext(kurz), "\"Teleskop T 1,50m\"");
}

// One cap per strand end: 4 rails and 2 cross rails need 12. Packs of 10 take
// 10; the rest of 2 is one piece of the first article, merged into its line.
TEST_F(Zuschnitt, RailCapsOnePerStrandEnd) {
  kappen_.Neu("K10", "Kappen 10er", 10);
  for (int i = 0; i < 4; ++i) Strang({0, 1000.0 * i, 0}, {10, 1000.0 * i, 0});
  Kreuz({0, 0, 0}, {0, 10, 0});
  Kreuz({50, 0, 0}, {50, 10, 0});
  Schneide();
  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"K10", 2}}));

  TestPlan zweiter;
  for (int i = 0; i < 4; ++i) AddStrang(GetSchienen(zweiter), {0, 1000.0 * i, 0}, {10, 1000.0 * i, 0});
  ArtikelListe kappen;
  kappen.Neu("K1", "Kappe");
  kappen.Neu("K10", "Kappen 10er", 10);
  kappen.Neu("K0", "kaputt", 0);  // no pack size: passed over
  BestimmeSchienenlaengen(zweiter, nullptr, nullptr, kappen.Liste(), 0, 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(testing::StuecklistenZeilen(zweiter), (Zeilen{{"K1", 8}}));
}

// Without a cross-rail article the cross rails are not cut but still get caps.
TEST_F(Zuschnitt, CrossRailsWithoutTheirListsAreSkipped) {
  kappen_.Neu("K", "Kappe");
  kreuzVerbinder_.Neu("XV", "XVerbinder");
  SetSchienenausrichtung(plan_, 0);
  Kreuz({0, 0, 0}, {9000, 0, 0});
  BestimmeSchienenlaengen(plan_, nullptr, nullptr, kappen_.Liste(), 0, 0, kreuzVerbinder_.Liste(), nullptr, nullptr,
                          nullptr);
  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"K", 2}}));
  EXPECT_TRUE(testing::VerbinderPositionen(plan_).empty());
}

// Absurd strand lengths and rails shorter than a millimetre are not cut.
TEST_F(Zuschnitt, AbsurdLengthsAreNotCut) {
  schienen_.Schiene("S0", 0.5);
  schienen_.Schiene("S42", 4200);
  TUniversalObject* riesig = Strang({0, 0, 0}, {1e12, 0, 0});
  TUniversalObject* normal = Strang({0, 100, 0}, {4200, 100, 0});
  Schneide();
  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"S42", 1}}));
  EXPECT_EQ(GetSchnitttext(riesig), "");
  EXPECT_EQ(GetSchnitttext(normal), "\"1x 4,20m\",");
}

// Rails run up the slope for landscape modules; with a FirstSolar module
// type only when rail strand 0 is vertical.
TEST(ZuschnittRichtung, FirstSolarNeedsAVerticalFirstStrand) {
  struct Fall {
    int ausrichtung;
    bool firstSolar;
    bool senkrecht;
    bool hangaufwaerts;
  };
  const Fall faelle[] = {
      {1, false, false, true}, {1, true, true, true}, {1, true, false, false},
      {0, false, true, false}, {0, true, true, false},
  };
  for (const Fall& f : faelle) {
    TestPlan plan;
    TModulListe::SetFirstSolar(plan.Modul(1700, 1000), f.firstSolar);
    SetModulausrichtung(plan, f.ausrichtung);
    AddStrang(GetSchienen(plan), {0, 5000, 0}, f.senkrecht ? cad::TPoint3D{0, 0, 0} : cad::TPoint3D{5000, 5000, 0});
    EXPECT_EQ(RailsUpTheSlopeFS(plan), f.hangaufwaerts)
        << f.ausrichtung << " " << f.firstSolar << " " << f.senkrecht;
  }
}

class ZuschnittProtokoll : public Zuschnitt {
 protected:
  platform::test::TempFolder temp_;
  platform::test::ScopedEnvironment root_{"ROOFPLAN_ROOT", temp_.Path().string()};
};

TEST_F(ZuschnittProtokoll, TraceLinesInTheWindowsCodePage) {
  schienen_.Schiene("S42", 4200);
  schienen_.Schiene("S30", 3000);
  teleskope_.Teleskop("T1", 500, 1500);
  kreuzschienen_.Schiene("X30", 3000);
  SetSchienenausrichtung(plan_, 0);
  Strang({0, 0, 0}, {12000, 0, 0});
  Kreuz({0, 0, 0}, {6500.4, 0, 0});
  CreateCalcLog(true);
  Schneide();
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()),
            "Schleife \xFC" "ber alle Schienenstr\xE4nge\r\n"
            "Schienenstrang 1(L\xE4nge: 12000mm):\r\n"
            "Schleife \xFC" "ber alle Schienenl\xE4ngen\r\n"
            "Schiene S42: 2x (Restl\xE4nge: 3600mm)\r\n"
            "Schiene S30: 1x (Restl\xE4nge: 600mm)\r\n"
            "Schleife \xFC" "ber alle XSchienenstr\xE4nge\r\n"
            "Schienenstrang 1(L\xE4nge: 6500mm):\r\n"
            "Schiene X30: 2x (Restl\xE4nge: 500mm)\r\n"
            "\r\n");
  DeleteCalcLog(true);
}

}  // namespace
}  // namespace statics
