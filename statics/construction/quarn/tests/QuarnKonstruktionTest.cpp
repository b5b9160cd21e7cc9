// The Quarn construction steps: rectangular-field test, adapters under the
// clamps or on the battens, and the report of a strand that cannot be placed.

#include "statics/construction/quarn/QuarnKonstruktion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/UiHook.h"
#include "platform/tests/TestSupport.h"
#include "productstore/DBLumoraHook_.h"
#include "statics/construction/MeldungsTexte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

HausMasse Geneigt(double grad) {
  HausMasse m;
  m.Form = kDachformSatteldach;
  m.T = grad;
  m.G = grad;
  return m;
}

// A module row from x0 to x1 (modules of the given width along the eave) with
// its upper edge at y = oben and its lower edge at y = unten (flat face).
void Reihe(TestPlan& plan, double x0, double x1, double oben, double unten, double breite) {
  TUniversalList* reihe = AddModulStrang(*GetModulStraenge(plan));
  for (double x = x0; x < x1 - 1e-9; x += breite) {
    TModulKoords::AddModulKoord(*reihe, {x, oben, 0}, {x + breite, unten, 0});
  }
}

// ---- Rectangular-field test ------------------------------------------------------------

struct ReiheDaten {
  double X0, X1, Oben, Unten;
};

struct FeldFall {
  const char* Name;
  int Ausrichtung;
  std::vector<ReiheDaten> Reihen;
  bool Ergebnis;
};

// Portrait: module 1700 up the slope, 1000 along the eave; a row below the
// first one with a 2 mm joint has its top at 0 - 1700 - 2 = -1702.
// Landscape: module 1700 along the eave, 1000 up the slope.
TEST(QuarnModulfeld, RowsEdgeToEdgeMustBeFlush) {
  const std::vector<FeldFall> faelle = {
      {"portrait flush", 0, {{0, 2000, 0, -1700}, {0, 2000, -1702, -3402}}, true},
      {"portrait offset", 0, {{0, 2000, 0, -1700}, {500, 2500, -1702, -3402}}, false},
      {"portrait shorter row below", 0, {{0, 2000, 0, -1700}, {0, 1000, -1702, -3402}}, false},
      {"portrait longer row below", 0, {{0, 1000, 0, -1700}, {0, 2000, -1702, -3402}}, false},
      {"portrait 5 mm joint", 0, {{0, 2000, 0, -1700}, {500, 2500, -1705, -3405}}, true},
      {"portrait side by side", 0, {{0, 2000, 0, -1700}, {3000, 4000, -1702, -3402}}, true},
      {"portrait ends touch", 0, {{0, 2000, 0, -1700}, {2000, 3000, -1702, -3402}}, false},
      // Only a row listed after the one above it is compared with it.
      {"portrait lower row first", 0, {{500, 2500, -1702, -3402}, {0, 2000, 0, -1700}}, true},
      {"portrait third row", 0,
       {{0, 2000, 0, -1700}, {0, 2000, -1702, -3402}, {0, 1000, -3404, -5104}}, false},
      {"landscape touch, other heights", 1, {{0, 1700, 0, -1000}, {1700, 3400, -500, -1500}}, false},
      {"landscape touch, flush", 1, {{0, 1700, 0, -1000}, {1700, 3400, 0, -1000}}, true},
      {"landscape gap", 1, {{0, 1700, 0, -1000}, {1701, 3401, -500, -1500}}, true},
      {"landscape touch, no overlap up the slope", 1, {{0, 1700, 0, -1000}, {1700, 3400, -1001, -2001}}, true},
      {"landscape right row first", 1, {{1700, 3400, -500, -1500}, {0, 1700, 0, -1000}}, true},
      {"other orientation", 2, {{0, 2000, 0, -1700}, {500, 2500, -1702, -3402}}, true},
      {"no rows", 0, {}, true},
  };
  TestHaus haus(Geneigt(0));
  for (const FeldFall& f : faelle) {
    TestPlan plan;
    plan.Modul(1700, 1000);
    SetModulausrichtung(plan, f.Ausrichtung);
    const double breite = f.Ausrichtung == 1 ? 1700 : 1000;
    for (const ReiheDaten& r : f.Reihen) Reihe(plan, r.X0, r.X1, r.Oben, r.Unten, breite);
    EXPECT_EQ(PruefeQuarnModulfeld(plan, haus), f.Ergebnis) << f.Name;
  }
}

TEST(QuarnModulfeld, EmptyRowsAreIgnored) {
  TestHaus haus(Geneigt(0));
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetModulausrichtung(plan, 0);
  Reihe(plan, 0, 2000, 0, -1700, 1000);
  AddModulStrang(*GetModulStraenge(plan));
  Reihe(plan, 0, 2000, -1702, -3402, 1000);
  EXPECT_TRUE(PruefeQuarnModulfeld(plan, haus));
  Reihe(plan, 0, 1000, -3404, -5104, 1000);
  EXPECT_FALSE(PruefeQuarnModulfeld(plan, haus));
}

// On a 60° face the test divides the projected heights by cos 60° = 0.5
// (exact in binary after the cosine's rounding is absorbed by the 0.5 steps).
TEST(QuarnModulfeld, HeightsAreTakenAlongTheSlope) {
  TestHaus haus(Geneigt(60));
  const double c = std::cos(60.0 * M_PI / 180.0);
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetModulausrichtung(plan, 0);
  Reihe(plan, 0, 2000, 0, -1700 * c, 1000);
  Reihe(plan, 500, 2500, -1702 * c, -3402 * c, 1000);
  ASSERT_EQ(0.0 / c - 1700 - (-1702 * c) / c, 2.0);
  EXPECT_FALSE(PruefeQuarnModulfeld(plan, haus));
}

// ---- Adapters ------------------------------------------------------------------------------

std::vector<TPoint3D> Punkte(const TUniversalList* liste) {
  std::vector<TPoint3D> p;
  for (int32_t i = 0; liste && i < liste->Count(); ++i) p.push_back(GetKoordP1(liste->At(i)));
  return p;
}

std::vector<int32_t> AdapterArten(const TUniversalList* liste) {
  std::vector<int32_t> a;
  for (int32_t i = 0; liste && i < liste->Count(); ++i) a.push_back(GetAdapterTyp(liste->At(i)));
  return a;
}

void ExpectPunkte(const std::vector<TPoint3D>& ist, const std::vector<TPoint3D>& soll, const char* was) {
  ASSERT_EQ(ist.size(), soll.size()) << was;
  for (size_t i = 0; i < ist.size(); ++i) {
    EXPECT_NEAR(ist[i].X, soll[i].X, 1e-9) << was << " " << i;
    EXPECT_NEAR(ist[i].Y, soll[i].Y, 1e-9) << was << " " << i;
    EXPECT_NEAR(ist[i].Z, soll[i].Z, 1e-9) << was << " " << i;
  }
}

struct PlatzierungFall {
  int Ausrichtung;
  bool KurzeSeite;     // plan 5063
  bool ModulKurz;      // module type 2010
  bool UnterKlemme;
};

TEST(QuarnAdapter, PlacementFollowsOrientationAndShortSideClamping) {
  const std::vector<PlatzierungFall> faelle = {
      {1, false, false, true}, {1, true, false, true},  {1, false, true, true},  {1, true, true, false},
      {0, true, true, true},   {0, true, false, false}, {0, false, true, false}, {0, false, false, false},
      {2, true, true, false},  {2, false, false, false},
  };
  for (const PlatzierungFall& f : faelle) {
    TestPlan plan;
    TModulListe::SetShortSide(plan.Modul(1700, 1000), f.ModulKurz);
    SetModulausrichtung(plan, f.Ausrichtung);
    SetKlemmungKurzeSeite(plan, f.KurzeSeite);
    EXPECT_EQ(IstAdapterUnterKlemme(plan), f.UnterKlemme)
        << f.Ausrichtung << " " << f.KurzeSeite << " " << f.ModulKurz;
  }
}

class QuarnAdapterFixture : public ::testing::Test {
 protected:
  // Strand 1 along the eave: end clamps, two clamps. Strand 2: three end
  // clamps (no end-clamp adapters) and one clamp. Strand 3: two end clamps only.
  void Straenge() {
    TUniversalObject* s1 = AddStrang(plan_.Schienen(), {0, -1000, 0}, {3000, -1000, 0});
    TModuleEndClampKoords::AddEndClampKoord(*GetEndClampKoords(s1), {10, -1000, 40}, 0);
    TModuleEndClampKoords::AddEndClampKoord(*GetEndClampKoords(s1), {2990, -1000, 40}, 1);
    TModuleClampKoords::AddClampKoord(*GetClampKoords(s1), {1000, -1000, 40});
    TModuleClampKoords::AddClampKoord(*GetClampKoords(s1), {2000, -1000, 40});
    TUniversalObject* s2 = AddStrang(plan_.Schienen(), {0, -2000, 0}, {3000, -2000, 0});
    for (double x : {10.0, 1500.0, 2990.0}) {
      TModuleEndClampKoords::AddEndClampKoord(*GetEndClampKoords(s2), {x, -2000, 20}, 0);
    }
    TModuleClampKoords::AddClampKoord(*GetClampKoords(s2), {1200, -2000, 20});
    TUniversalObject* s3 = AddStrang(plan_.Schienen(), {0, -3000, 0}, {3000, -3000, 0});
    TModuleEndClampKoords::AddEndClampKoord(*GetEndClampKoords(s3), {10, -3000, 0}, 0);
    TModuleEndClampKoords::AddEndClampKoord(*GetEndClampKoords(s3), {2990, -3000, 0}, 1);
  }
  TUniversalObject* AdapterArtikel(int typ) {
    TUniversalObject* a = TLumoraHooks::NewItem(artikel_);
    TLumoraHooks::SetTyp(a, typ);
    return a;
  }

  TestPlan plan_;
  TUniversalList artikel_;
};

// Landscape modules: under the clamps. On a 30° face the adapter lies at
// clamp - 25 (0, -sin, cos) = clamp + (0, 12.5, -21.65...).
TEST_F(QuarnAdapterFixture, UnderTheClampsWithTheChosenKinds) {
  TestHaus haus(Geneigt(30));
  plan_.Modul(1700, 1000);
  SetModulausrichtung(plan_, 1);
  SetAdapterOben(plan_, AdapterArtikel(5));
  SetAdapterUnten(plan_, AdapterArtikel(6));
  SetAdapter(plan_, AdapterArtikel(7));
  Straenge();
  ErstelleQuarnAdapter(plan_, haus);

  const double dy = 12.5;
  const double dz = -25 * std::cos(30 * M_PI / 180);
  const TUniversalList* adapter = GetAdapterList(plan_);
  ExpectPunkte(Punkte(adapter),
               {{10, -1000 + dy, 40 + dz},
                {2990, -1000 + dy, 40 + dz},
                {10, -3000 + dy, 0 + dz},
                {2990, -3000 + dy, 0 + dz},
                {1000, -1000 + dy, 40 + dz},
                {2000, -1000 + dy, 40 + dz},
                {1200, -2000 + dy, 20 + dz}},
               "adapters");
  EXPECT_EQ(AdapterArten(adapter), (std::vector<int32_t>{5, 6, 5, 6, 7, 7, 7}));
  // The clamps stay where they are.
  ExpectPunkte(Punkte(GetClampKoords(GetStrang(plan_.Schienen(), 0))), {{1000, -1000, 40}, {2000, -1000, 40}},
               "clamps");
  ExpectPunkte(Punkte(GetEndClampKoords(GetStrang(plan_.Schienen(), 0))), {{10, -1000, 40}, {2990, -1000, 40}},
               "end clamps");
}

TEST_F(QuarnAdapterFixture, UnderTheClampsWithoutArticlesWritesKindsOneAndZero) {
  TestHaus haus(Geneigt(0));
  plan_.Modul(1700, 1000);
  SetModulausrichtung(plan_, 1);
  Straenge();
  ErstelleQuarnAdapter(plan_, haus);
  EXPECT_EQ(AdapterArten(GetAdapterList(plan_)), (std::vector<int32_t>{1, 1, 1, 1, 0, 0, 0}));
  // Flat face: 25 mm straight down.
  EXPECT_EQ(GetAdapterKoord(GetAdapterList(plan_)->At(0)), (TPoint3D{10, -1000, 15}));
}

// Portrait modules without short-side clamping: on the battens. The gabled
// 60° roof with 400 mm batten spacing has lines at y = -160 - 200 i; a point
// moves down to the next line strictly below and drops b tan 60° in height.
TEST_F(QuarnAdapterFixture, OnTheBattensMovesClampsAndAdapters) {
  TestHaus haus(Geneigt(60));
  SetLattenabstand(haus, 400);
  SetLattenbreite(haus, 40);
  plan_.Modul(1700, 1000);
  SetModulausrichtung(plan_, 0);
  SetAdapter(plan_, AdapterArtikel(7));  // the kind on the battens is always 3
  TUniversalObject* s = AddStrang(plan_.Schienen(), {500, -100, 0}, {500, -2000, 0});
  TModuleEndClampKoords::AddEndClampKoord(*GetEndClampKoords(s), {500, -100, 900}, 2);
  TModuleEndClampKoords::AddEndClampKoord(*GetEndClampKoords(s), {500, -1000, 400}, 3);
  TModuleClampKoords::AddClampKoord(*GetClampKoords(s), {485, -360, 700});     // on a line: the next one
  TModuleClampKoords::AddClampKoord(*GetClampKoords(s), {485, -5800, 100});    // below the last line
  ErstelleQuarnAdapter(plan_, haus);

  const double t = std::sqrt(3.0);
  const std::vector<TPoint3D> soll = {
      {500, -160, 900 - 60 * t}, {500, -1160, 400 - 160 * t}, {485, -560, 700 - 200 * t}, {485, -5800, 100}};
  ExpectPunkte(Punkte(GetAdapterList(plan_)), soll, "adapters");
  EXPECT_EQ(AdapterArten(GetAdapterList(plan_)), (std::vector<int32_t>{3, 3, 3, 3}));
  ExpectPunkte(Punkte(GetEndClampKoords(s)), {soll[0], soll[1]}, "end clamps");
  ExpectPunkte(Punkte(GetClampKoords(s)), {soll[2], soll[3]}, "clamps");
}

TEST_F(QuarnAdapterFixture, WithoutStrandsOnlyTheTraceRuns) {
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root("ROOFPLAN_ROOT", temp.Path().string());
  TestHaus haus(Geneigt(30));
  plan_.Modul(1700, 1000);
  CreateCalcLog(true);
  ErstelleQuarnAdapter(plan_, haus);
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()),
            "Anlegen von Adaptern an jeder Klemme und Endklemme\r\n\r\n");
  DeleteCalcLog(true);
  EXPECT_EQ(GetAdapterList(plan_)->Count(), 0);
}

// ---- Strand not placeable ------------------------------------------------------------------

class NichtPlatzierbar : public ::testing::Test {
 protected:
  NichtPlatzierbar() {
    alteQuelle_ = SetTextQuelle([](int32_t id, uint8_t sprache) {
      return "Text " + std::to_string(id) + "/" + std::to_string(sprache);
    });
    alterHandler_ = platform::SetMessageHandler(
        [this](const std::string& text, platform::DialogType typ, unsigned knoepfe, int) {
          meldungen_.push_back({text, typ, knoepfe});
          return static_cast<int>(platform::ResultOK);
        });
    plan_.Modul(1700, 1000);
    Reihe(plan_, 0, 3000, 0, -1700, 1000);          // row 0
    AddModulStrang(*GetModulStraenge(plan_));        // row 1, empty
    Reihe(plan_, 0, 3000, -1702, -3402, 1000);      // row 2
    Reihe(plan_, 5000, 6000, 0, -1700, 1000);       // row 3, apart
  }
  ~NichtPlatzierbar() override {
    SetTextQuelle(alteQuelle_);
    platform::SetMessageHandler(alterHandler_);
    SetMeldungsSprache(0);
  }
  std::vector<bool> Marken(int32_t reihe) const {
    std::vector<bool> m;
    const TUniversalList* module = GetItemChildList(GetModulStraenge(plan_), reihe);
    for (int32_t i = 0; i < module->Count(); ++i) m.push_back(GetProperty5066(module->At(i)));
    return m;
  }
  TUniversalObject* Koords(const TPoint3D& a, const TPoint3D& b) {
    return GetSchienenKoords(AddStrang(plan_.Schienen(), a, b));
  }

  struct Meldung {
    std::string Text;
    platform::DialogType Typ;
    unsigned Knoepfe;
  };
  TestPlan plan_;
  std::vector<Meldung> meldungen_;
  TTextQuelle alteQuelle_;
  platform::MessageHandler alterHandler_;
};

// A strand up the slope through rows 0 and 2: only row 2, the later one, is marked.
TEST_F(NichtPlatzierbar, MarksOnlyTheLastRowTheStrandMeets) {
  SetMeldungsSprache(1);
  MeldeStrangNichtPlatzierbar(plan_, Koords({1500, 0, 0}, {1500, -3402, 0}));
  EXPECT_EQ(Marken(0), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Marken(2), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Marken(3), (std::vector<bool>{false}));
  ASSERT_EQ(meldungen_.size(), 1u);
  // Row 2 is the third; its first module's corner is (0, -1702) mm.
  EXPECT_EQ(meldungen_[0].Text, "Text 1000085/1 [3: 0 / -1702 mm]");
  EXPECT_EQ(meldungen_[0].Typ, platform::DialogType::Error);
  EXPECT_EQ(meldungen_[0].Knoepfe, platform::ButtonOK);
  // Nothing is deleted.
  EXPECT_EQ(GetModulStraenge(plan_)->Count(), 4);
  EXPECT_EQ(GetAnzahlStraenge(plan_.Schienen()), 1);
}

TEST_F(NichtPlatzierbar, AStrandAlongTheEaveMeetsItsOwnRow) {
  MeldeStrangNichtPlatzierbar(plan_, Koords({-25, -425, 0}, {3025, -425, 0}));
  EXPECT_EQ(Marken(0), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Marken(2), (std::vector<bool>{false, false, false}));
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_EQ(meldungen_[0].Text, "Text 1000085/0 [1: 0 / 0 mm]");
}

TEST_F(NichtPlatzierbar, AStrandThatMeetsNoRowChangesNothing) {
  MeldeStrangNichtPlatzierbar(plan_, Koords({3500, 0, 0}, {4500, -3000, 0}));
  for (int32_t r : {0, 2}) EXPECT_EQ(Marken(r), (std::vector<bool>{false, false, false})) << r;
  EXPECT_TRUE(meldungen_.empty());
}

TEST(MeldungsTexte, EmptyWithoutSourceAndPerThreadLanguage) {
  const TTextQuelle alt = SetTextQuelle({});
  EXPECT_EQ(GetMeldungsText(kTextStrangNichtPlatzierbar), "");
  SetTextQuelle([](int32_t id, uint8_t sprache) -> std::string {
    if (id != 7) throw std::runtime_error("no text");
    return std::to_string(sprache);
  });
  SetMeldungsSprache(3);
  EXPECT_EQ(GetMeldungsText(7), "3");
  EXPECT_EQ(GetMeldungsText(8), "");  // a failing source gives the empty text
  std::string andererThread;
  std::thread([&] { andererThread = GetMeldungsText(7); }).join();
  EXPECT_EQ(andererThread, "0");
  SetMeldungsSprache(0);
  SetTextQuelle(alt);
}

}  // namespace
}  // namespace statics
