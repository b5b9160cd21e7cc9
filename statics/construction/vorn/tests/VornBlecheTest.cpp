#include "statics/construction/vorn/VornBleche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "productstore/DBQuarnBlech_.h"
#include "statics/model/PlanungsListen.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

// A laid piece: its start and its run (the width for runs along the eave,
// the length for runs up the slope).
struct Stueck {
  double x, y, z, lauf;
};

std::vector<Stueck> Stuecke(TUniversalObject* plan, bool traufparallel) {
  std::vector<Stueck> s;
  const TUniversalList* bleche = GetBlechList(plan);
  for (int32_t i = 0; i < bleche->Count(); ++i) {
    const TUniversalObject* b = bleche->At(i);
    const TPoint3D p = GetBlechKoord(b);
    const TUniversalObject* typ = GetBlechTyp(b);
    s.push_back({p.X, p.Y, p.Z, traufparallel ? TQuarnBleche::GetWidth(typ) : TQuarnBleche::GetLength(typ)});
  }
  return s;
}

void ExpectStuecke(const std::vector<Stueck>& ist, const std::vector<Stueck>& soll) {
  ASSERT_EQ(ist.size(), soll.size());
  for (size_t i = 0; i < ist.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(ist[i].x, soll[i].x, 1e-9);
    EXPECT_NEAR(ist[i].y, soll[i].y, 1e-9);
    EXPECT_NEAR(ist[i].z, soll[i].z, 1e-9);
    EXPECT_NEAR(ist[i].lauf, soll[i].lauf, 1e-9);
  }
}

class Bleche {
 public:
  TUniversalObject* Blech(const std::string& nr, TBlechTyp typ, double breite, double laenge) {
    TUniversalObject* b = TQuarnBleche::NewItem(artikel_);
    TQuarnBleche::SetItemNo(b, nr);
    TQuarnBleche::SetBlechTyp(b, typ);
    TQuarnBleche::SetWidth(b, breite);
    TQuarnBleche::SetLength(b, laenge);
    return b;
  }
  // Chooses a sheet article for the plan under the child key.
  static void Waehle(TUniversalObject* plan, int32_t key, const TUniversalObject* artikel) {
    TUniversalObject* kind = plan->ProvideChildren()->AddCopy(artikel, true, false, 0);
    kind->SetKey(key);
  }

 private:
  TQuarnBleche artikel_;
};

// Ridge pieces of one row at the given x (y 3000, z 400 unless said), the
// top sheet 150 wide and 2000 long. Runs reach 200 mm past each pair of
// neighbours and start 52.5 mm into the profile: x - 147.5, W - 30 up the face.
TEST(VornFirstBleche, RunsOverNeighbouringRidgePiecesAreJoinedAndCut) {
  struct Fall {
    const char* name;
    double modulbreite;
    std::vector<TPoint3D> first;
    bool ueberlappung;
    double neigung;
    std::vector<Stueck> soll;
    int32_t schrauben;
  };
  const double c30 = std::cos(std::numbers::pi / 6);
  const std::vector<Fall> faelle{
      // 1410 + 1410 joined to 2420; 2000, then 620 from 1800 on.
      {"overlap", 1000, {{0, 3000, 400}, {1010, 3000, 400}, {2020, 3000, 400}}, true, 0,
       {{-147.5, 3120, 400, 2000}, {1652.5, 3120, 400, 620}}, 9},
      {"no overlap", 1000, {{0, 3000, 400}, {1010, 3000, 400}, {2020, 3000, 400}}, false, 0,
       {{-147.5, 3120, 400, 2000}, {1852.5, 3120, 400, 420}}, 9},
      // A run of 3000 in lengths of 2000 with 200 overlap: 2000 and 1200.
      {"3000 mm", 1300, {{0, 3000, 400}, {1300, 3000, 400}, {2600, 3000, 400}}, true, 0,
       {{-147.5, 3120, 400, 2000}, {1652.5, 3120, 400, 1200}}, 10},
      // 1040 apart is wider than Wm + 26.25: the third piece gets no run.
      {"wide joint", 1000, {{0, 3000, 400}, {1010, 3000, 400}, {2050, 3000, 400}}, true, 0,
       {{-147.5, 3120, 400, 1410}}, 5},
      {"narrowest joint", 1000, {{0, 3000, 400}, {868.75, 3000, 400}}, true, 0, {{-147.5, 3120, 400, 1268.75}}, 5},
      {"too narrow", 1000, {{0, 3000, 400}, {868.7, 3000, 400}}, true, 0, {}, 0},
      {"other row", 1000, {{0, 3000, 400}, {1010, 3000.2, 400}}, true, 0, {}, 0},
      {"pitched", 1000, {{0, 3000, 400}, {1010, 3000, 400}}, true, 30,
       {{-147.5, 3000 + 120 * c30, 460, 1410}}, 5},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TestPlan plan;
    plan.Modul(1700, f.modulbreite);
    TestHaus haus(HausMasse{});
    for (const TPoint3D& p : f.first) AddFirstStueck(GetFirstStuecke(plan), p, {p.X, p.Y - 60, p.Z});
    Bleche bleche;
    const TUniversalObject* oben = bleche.Blech("VB-OBEN", btOben, 150, 2000);
    int32_t schrauben = -1;
    const int32_t n = ErstelleVornFirstBleche(plan, haus, f.ueberlappung, oben, f.neigung, schrauben);
    EXPECT_EQ(n, static_cast<int32_t>(f.soll.size()));
    EXPECT_EQ(schrauben, f.schrauben);
    ExpectStuecke(Stuecke(plan, true), f.soll);
  }
}

TEST(VornFirstBleche, TopSheetIsTheChosenArticleWithOverlapAndACopyPerPiece) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  TestHaus haus(HausMasse{});
  for (double x : {0.0, 1010.0, 2020.0}) AddFirstStueck(GetFirstStuecke(plan), {x, 3000, 400}, {x, 2940, 400});
  Bleche bleche;
  Bleche::Waehle(plan, plan::kKindBlechOben, bleche.Blech("VB-OBEN", btOben, 150, 2000));
  int32_t schrauben = 0;
  EXPECT_EQ(ErstelleVornBlecheOben(plan, haus, 0, schrauben), 2);
  ExpectStuecke(Stuecke(plan, true), {{-147.5, 3120, 400, 2000}, {1652.5, 3120, 400, 620}});
  const TUniversalObject* kopie = GetBlechTyp(GetBlechItem(GetBlechList(plan), 1));
  EXPECT_EQ(TQuarnBleche::GetItemNo(kopie), "VB-OBEN");
  EXPECT_EQ(TQuarnBleche::GetLength(kopie), 2000.0);  // the cross measure stays the article's
}

// Eave pieces at 0, 1010, 2020 (y 1000); battens 50 wide and 30 high lift the
// tape by 25 + 15 up the face.
TEST(VornTraufBleche, CountIsTotalRunOverPieceLengthNotThePiecesLaid) {
  struct Fall {
    bool ueberlappung;
    double stueck;
    int32_t ergebnis;
    std::vector<Stueck> soll;
    int32_t schrauben;
  };
  const std::vector<Fall> faelle{
      {true, 2000, 2, {{-147.5, 1040, 0, 2000}, {1652.5, 1040, 0, 620}}, 9},
      // Runs of 1010 touching end to start join to 2020: ceil(2020 / 1100) = 2,
      // while lengths of 1100 every 900 mm take three pieces.
      {false, 1100, 2, {{-147.5, 1040, 0, 1100}, {752.5, 1040, 0, 1100}, {1652.5, 1040, 0, 220}}, 7},
      {false, 0, 0, {{-147.5, 1040, 0, 2020}}, 7},
      // No longer than the overlap: the run stays whole.
      {false, 200, 11, {{-147.5, 1040, 0, 2020}}, 7},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.stueck);
    TestPlan plan;
    plan.Modul(1700, 1000);
    TestHaus haus(HausMasse{});
    SetLattenbreite(haus, 50);
    SetLattenhoehe(haus, 30);
    for (double x : {0.0, 1010.0, 2020.0}) AddTraufStueck(GetTraufStuecke(plan), {x, 1000, 0}, {x, 940, 0});
    Bleche bleche;
    const TUniversalObject* band = bleche.Blech("VB-DICHT", btUnten, 100, 5000);
    int32_t schrauben = 0;
    EXPECT_EQ(ErstelleVornTraufBleche(plan, f.ueberlappung, haus, band, f.stueck, 0, schrauben), f.ergebnis);
    EXPECT_EQ(schrauben, f.schrauben);
    ExpectStuecke(Stuecke(plan, true), f.soll);
  }
}

// A flat field (pitch 0) of modules 1000 wide and 1700 deep, joint 10: row A
// with two modules at x 0 and 1010 (y 5000 to 3300), row B one module lower
// at x 2020 (y 3300 to 1600), diagonally below A's right end.
class VornStufenfeld : public ::testing::Test {
 protected:
  VornStufenfeld() : haus_(HausMasse{}) {
    plan_.Modul(1700, 1000);
    plan_.Reihe({{0, 5000, 0}, {1010, 5000, 0}}, 1000, 1700, 1, 0);
    plan_.Reihe({{2020, 3300, 0}}, 1000, 1700, 1, 0);
  }
  void WaehleMitte(double laenge) {
    Bleche::Waehle(plan_, plan::kKindArtikel20034, bleche_.Blech("VB-MITTE", btMitte, 300, laenge));
  }
  void WaehleSeite() {
    Bleche::Waehle(plan_, plan::kKindBlechLinks, bleche_.Blech("VB-SEITE", btAbdichtungSeitlich, 100, 2000));
  }
  const TUniversalObject* Modul(int32_t reihe, int32_t m) const {
    return GetModulKoord(GetItemChildList(GetModulStraenge(plan_), reihe), m);
  }
  TestPlan plan_;
  TestHaus haus_;
  Bleche bleche_;
};

TEST_F(VornStufenfeld, PointsInModuleBoxesAndModulesDiagonallyBesideAnEnd) {
  struct Fall {
    TPoint3D p;
    bool drin;
  };
  for (const Fall& f : {Fall{{0, 5000, 0}, true}, Fall{{2010, 3300, 0}, true}, Fall{{1005, 4000, 0}, false},
                        Fall{{2015, 3300, 0}, false}, Fall{{2020, 1600, 0}, true}, Fall{{500, 4000, 0.1}, false}}) {
    EXPECT_EQ(PunktInModul(plan_, f.p), f.drin) << f.p.X << " " << f.p.Y;
  }
  EXPECT_FALSE(ModulNebenStrang(Modul(0, 0), kSeiteLinks, plan_, 0));
  EXPECT_TRUE(ModulNebenStrang(Modul(0, 1), kSeiteRechts, plan_, 0));  // B lies below A's right end
  EXPECT_TRUE(ModulNebenStrang(Modul(1, 0), kSeiteLinks, plan_, 0));   // A lies above B's left end
  EXPECT_FALSE(ModulNebenStrang(Modul(1, 0), kSeiteRechts, plan_, 0));
}

// Open ends without a module beside them (A left, B right) get side sheets
// from 200 above to 200 below the module: x = P1.x - 50 + 52.5 - 10 on the
// left, P2.x - 50 - 52.5 + 10 on the right, 2100 long, cut into 2000 and 300.
TEST_F(VornStufenfeld, SideSheetsAtFreeEnds) {
  WaehleSeite();
  WaehleMitte(4000);
  int32_t schrauben = 0;
  EXPECT_EQ(ErstelleVornSeitenbleche(plan_, haus_, true, 0, schrauben), 4);
  EXPECT_EQ(schrauben, 14);
  ExpectStuecke(Stuecke(plan_, false), {{-7.5, 5200, 0, 2000},
                                        {2927.5, 3500, 0, 2000},
                                        {-7.5, 3400, 0, 300},
                                        {2927.5, 1700, 0, 300}});
}

// The ends with a module beside them (A right, B left) get middle sheets 150
// outside the end: 2010 - 150 + 10 and 2020 - 150 - 10. They lie 10 mm apart
// and one starts within the other, so they join from y 5200 down to 1400.
TEST_F(VornStufenfeld, MiddleSheetsAtEndsBesideAModuleJoinWithinTenMillimetres) {
  WaehleSeite();
  WaehleMitte(4000);
  int32_t schrauben = 0;
  EXPECT_EQ(ErstelleVornMittelbleche(plan_, haus_, 0, schrauben), 1);
  const double lauf = std::hypot(10.0, 3800.0);
  EXPECT_EQ(schrauben, 13);
  ExpectStuecke(Stuecke(plan_, false), {{1870, 5200, 0, lauf}});
  EXPECT_EQ(TQuarnBleche::GetWidth(GetBlechTyp(GetBlechItem(GetBlechList(plan_), 0))), 300.0);
}

// Without a middle sheet the foam filler goes to every open end when one
// piece covers an end (2100 mm), else only to the ends without a module beside.
TEST_F(VornStufenfeld, FoamFillerAtEndsBesideAModuleOnlyWhenOnePieceCoversTheEnd) {
  int32_t schrauben = 0;
  const TUniversalObject* lang = bleche_.Blech("VB-SCHAUM", btFillerTriangle, 100, 2100);
  EXPECT_EQ(ErstelleVornSchaumfueller(plan_, haus_, false, lang, 0, schrauben), 4);
  EXPECT_EQ(schrauben, 28);
  ExpectStuecke(Stuecke(plan_, false), {{-7.5, 5200, 0, 2100},
                                        {1917.5, 5200, 0, 2100},
                                        {2012.5, 3500, 0, 2100},
                                        {2927.5, 3500, 0, 2100}});

  GetBlechList(plan_)->Clear();
  const TUniversalObject* kurz = bleche_.Blech("VB-SCHAUM2", btFillerTriangle, 100, 2099);
  EXPECT_EQ(ErstelleVornSchaumfueller(plan_, haus_, false, kurz, 0, schrauben), 4);
  EXPECT_EQ(schrauben, 14);
  ExpectStuecke(Stuecke(plan_, false), {{-7.5, 5200, 0, 2099},
                                        {2927.5, 3500, 0, 2099},
                                        {-7.5, 3101, 0, 1},
                                        {2927.5, 1401, 0, 1}});
}

// One module (x 0 to 1000, y 5000 to 3300, pitch 0) whose right side carries
// side suction guards at x 800 and 850 (upper guards y 4675, lower 4125).
// The middle sheet between them lies at 800 - 25 - 150 = 625, from 4675 +
// 625 to 4125 - 625 (1800 long). The side sheet of the right end (x 907.5,
// from 5200 to 3100) starts in its box; its right edge (1007.5) lies outside.
class VornSogMitte : public ::testing::Test {
 protected:
  VornSogMitte() : haus_(HausMasse{}) {
    plan_.Modul(1700, 1000);
    plan_.Reihe({{0, 5000, 0}}, 1000, 1700, 1, 0);
    TUniversalObject* sog = GetSeitenSogsicherung(plan_);
    for (double x : {800.0, 850.0}) {
      AddSeitenSogsicherung(sog, {x, 4675, 0}, {x, 4645, 0});
      AddSeitenSogsicherung(sog, {x, 4125, 0}, {x, 4095, 0});
    }
    Bleche::Waehle(plan_, plan::kKindArtikel20034, bleche_.Blech("VB-MITTE", btMitte, 300, 4000));
    Bleche::Waehle(plan_, plan::kKindBlechLinks, bleche_.Blech("VB-SEITE", btAbdichtungSeitlich, 100, 2000));
  }
  TestPlan plan_;
  TestHaus haus_;
  Bleche bleche_;
};

TEST_F(VornSogMitte, ACrossingSideSheetExtendsTheMiddleSheet) {
  int32_t schrauben = 0;
  // The side sheet laid on its own is cut into 2000 from 5200 and 300 from
  // 3400; the first starts in the middle sheet's box and adds a middle piece
  // at 625 from 5200, 2000 long. Joined, the middle sheet runs from 5300 to 3200.
  EXPECT_EQ(ErstelleVornMittelbleche(plan_, haus_, 0, schrauben), 1);
  EXPECT_EQ(schrauben, 7);
  ExpectStuecke(Stuecke(plan_, false), {{625, 5300, 0, 2100}});
}

TEST_F(VornSogMitte, SideSheetOnAMiddleSheetIsLeftOutOnlyWhenMiddleSheetsAreConsidered) {
  int32_t schrauben = 0;
  EXPECT_EQ(ErstelleVornSeitenbleche(plan_, haus_, false, 0, schrauben), 4);
  EXPECT_EQ(schrauben, 14);
  GetBlechList(plan_)->Clear();
  EXPECT_EQ(ErstelleVornSeitenbleche(plan_, haus_, true, 0, schrauben), 2);
  EXPECT_EQ(schrauben, 7);
  ExpectStuecke(Stuecke(plan_, false), {{-7.5, 5200, 0, 2000}, {-7.5, 3400, 0, 300}});
}

TEST_F(VornSogMitte, FoamFillerLeavesOutTheEndOnAMiddleSheet) {
  int32_t schrauben = 0;
  const TUniversalObject* schaum = bleche_.Blech("VB-SCHAUM", btFillerTriangle, 100, 2500);
  EXPECT_EQ(ErstelleVornSchaumfueller(plan_, haus_, true, schaum, 0, schrauben), 1);
  EXPECT_EQ(schrauben, 7);
  ExpectStuecke(Stuecke(plan_, false), {{-7.5, 5200, 0, 2100}});
}

TEST(VornBleche, NothingIsLaidWithoutTheArticle) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  TestHaus haus(HausMasse{});
  plan.Reihe({{0, 5000, 0}}, 1000, 1700, 1, 0);
  AddFirstStueck(GetFirstStuecke(plan), {0, 3000, 0}, {0, 2940, 0});
  AddFirstStueck(GetFirstStuecke(plan), {1010, 3000, 0}, {1010, 2940, 0});
  int32_t schrauben = 5;
  EXPECT_EQ(ErstelleVornBlecheOben(plan, haus, 0, schrauben), 0);
  EXPECT_EQ(ErstelleVornMittelbleche(plan, haus, 0, schrauben), 0);
  EXPECT_EQ(ErstelleVornSeitenbleche(plan, haus, true, 0, schrauben), 0);
  EXPECT_EQ(schrauben, 0);
  EXPECT_EQ(GetBlechList(plan)->Count(), 0);
}

}  // namespace
}  // namespace statics
