// The Quarn sheet covering: field-sheet columns, top, bottom, side and corner
// sheets, sealings, tape, sheet screws and calottes, worked by hand.

#include "statics/construction/quarn/QuarnBleche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "platform/tests/TestSupport.h"
#include "productstore/DBNuts_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBWoodScrew_.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/Stueckliste.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::TestPlan;
using Blech = TQuarnBleche;

struct Stueck {
  std::string Nummer;
  int Typ;
  double X, Y, Z;
};

struct Zeile {
  std::string Nummer;
  int32_t Anzahl;
  friend bool operator==(const Zeile&, const Zeile&) = default;
};

std::ostream& operator<<(std::ostream& os, const Zeile& z) { return os << z.Nummer << " x " << z.Anzahl; }

class QuarnBleche : public ::testing::Test {
 protected:
  QuarnBleche() {
    plan_.Modul(1700, 1000);
    SetModulausrichtung(plan_, 0);
  }

  // A row of portrait modules 1000 wide from x0 to x1, upper edge y0, projected
  // depth tiefe, heights z1 (upper edge) and z2 (lower edge).
  void Reihe(double x0, double x1, double y0, double tiefe, double z1, double z2) {
    TUniversalList* reihe = AddModulStrang(*GetModulStraenge(plan_));
    for (double x = x0; x < x1 - 1e-9; x += 1000) {
      TModulKoords::AddModulKoord(*reihe, {x, y0, z1}, {x + 1000, y0 - tiefe, z2});
    }
  }

  TUniversalObject* NeuesBlech(const std::string& nr, int typ, double laenge, double breite,
                               const std::string& schraube = "", int32_t jeBlech = 0, bool drip = false) {
    TUniversalObject* b = Blech::NewItem(bleche_);
    Blech::SetItemNo(b, nr);
    Blech::SetTypeOfArticle(b, "Einzelartikel");
    Blech::SetNumberOfPiecesInArticle(b, 1);
    Blech::SetDescription_DEU(b, nr);
    Blech::SetBlechTyp(b, typ);
    Blech::SetLength(b, laenge);
    Blech::SetWidth(b, breite);
    Blech::SetScrewItemNo(b, schraube);
    Blech::SetNoOfScrews(b, jeBlech);
    Blech::SetDripStop(b, drip);
    return b;
  }
  TUniversalObject* Artikel(TUniversalList& liste, int32_t key, const std::string& nr, const std::string& typ,
                            const std::string& basis, int32_t stueck) {
    TUniversalObject* a = liste.Add(nullptr, key, "Artikel");
    TCustomArtikelList::SetItemNo(a, nr);
    TCustomArtikelList::SetDescription_DEU(a, nr);
    TCustomArtikelList::SetTypeOfArticle(a, typ);
    TCustomArtikelList::SetBaseArticle(a, basis);
    TCustomArtikelList::SetNumberOfPiecesInArticle(a, stueck);
    return a;
  }
  TUniversalObject* Schraube(const std::string& nr, const std::string& typ, const std::string& basis, int32_t stueck) {
    return Artikel(schrauben_, TWoodScrews::ItemKey, nr, typ, basis, stueck);
  }

  std::vector<Stueck> Stuecke() const {
    std::vector<Stueck> s;
    const TUniversalList* liste = GetBlechList(plan_);
    for (int32_t i = 0; liste && i < liste->Count(); ++i) {
      const TUniversalObject* typ = GetBlechTyp(liste->At(i));
      const TPoint3D p = GetBlechKoord(liste->At(i));
      s.push_back({Blech::GetItemNo(typ), Blech::GetBlechTyp(typ), p.X, p.Y, p.Z});
    }
    return s;
  }
  void ExpectStuecke(const std::vector<Stueck>& soll) const {
    const std::vector<Stueck> ist = Stuecke();
    ASSERT_EQ(ist.size(), soll.size());
    for (size_t i = 0; i < ist.size(); ++i) {
      EXPECT_EQ(ist[i].Nummer, soll[i].Nummer) << i;
      EXPECT_EQ(ist[i].Typ, soll[i].Typ) << i;
      EXPECT_NEAR(ist[i].X, soll[i].X, 1e-6) << i << " " << ist[i].Nummer;
      EXPECT_NEAR(ist[i].Y, soll[i].Y, 1e-6) << i << " " << ist[i].Nummer;
      EXPECT_NEAR(ist[i].Z, soll[i].Z, 1e-6) << i << " " << ist[i].Nummer;
    }
  }
  std::vector<Zeile> Zeilen() const {
    std::vector<Zeile> z;
    const TUniversalObject* liste = GetStueckliste(plan_);
    for (int32_t i = 0; TUniversalObject* zeile = GetStuecklistenItem(liste, i); ++i) {
      z.push_back({GetStuecklistenArtikelNr(zeile), GetStuecklistenAnzahl(zeile)});
    }
    return z;
  }
  void Lege(double neigung, int32_t land, const TQuarnAdapterSchrauben& schrauben = {}) {
    BestimmeQuarnBleche(plan_, &bleche_, &schrauben_, &muttern_, neigung, 0, land, schrauben);
  }

  TestPlan plan_;
  TUniversalList bleche_;
  TUniversalList schrauben_;
  TUniversalList muttern_;
};

class QuarnBlecheMitProtokoll : public QuarnBleche {
 protected:
  std::string Protokoll() const { return platform::AnsiToUtf8(platform::test::ReadFile(GetCalcLogFileName())); }
  platform::test::TempFolder temp_;
  platform::test::ScopedEnvironment root_{"ROOFPLAN_ROOT", temp_.Path().string()};
};

// A flat face (pitch 0) and two rows of four portrait modules: x0 = 0, xR =
// 4000, D = 4000; yTop = 0, yBot = -3402, p = 3402; zTop = zBot = 100.
//
// Field sheets 3000 and 2000 (the drip-stop sheet is not the plan's choice):
// N = 2; 2 x 2000 gives 3800, waste 398. Columns of the 1100 wide first sheet
// with the German 75 mm overlap: B = 4100, S = ceil(4100 / 1100) = 4,
// U = 225, S = ceil(4325 / 1100) = 4, excess e = 75. Column x: -50, 975,
// 2000, 3025 - 75. The second piece of the last sheet moves up by 3800 - 3402.
//
// Screws: -(20 + 4 + 4) + floor(((3.402 + 4.1) 2 / 0.3 + 4) 1.05) + 4 x 2 x 6
// = -28 + 56 + 48 = 76, as packs of 50 and singles; calottes 76 as singles
// (the pack of 100 takes none).
//
// Top sheets W 1000: S = 4, U = 600, S = 4, rest 600 <= 970: the 600 narrow
// sheet is last, e = 4000 + 600 - 4600 - 200 = -200, S = 5.
// Bottom sheets W 2000: S = 3, U = 400, S = 3, e = 800.
// Filler 1500: 3. Top sealing 1200: 4, its screw every 500 mm: 8. Side sealing 1000: 4.
// Side sheets 1500: N = ceil(3502 / 1500) = 3, over = 998; their screw
// floor((3.402 / 0.3 + 2) 1.05) = 14, the joint fastener (packs of 10) N - 1 = 2.
// Tape 5000: 2 p + D = 10804, n = 3, 11404, n = 3.
TEST_F(QuarnBlecheMitProtokoll, WholeCoveringOfAFlatField) {
  Reihe(0, 4000, 0, 1700, 100, 100);
  Reihe(0, 4000, -1702, 1700, 100, 100);
  SetEckBleche(plan_, true);
  plan_->SetShortBoolean(true, plan::kBleche10);
  plan_->SetShortBoolean(true, plan::kBleche11);

  NeuesBlech("F3000", btFeld, 3000, 1100);
  NeuesBlech("F2000", btFeld, 2000, 1100, "S1", 6);
  NeuesBlech("FDRIP", btFeld, 2500, 1100, "", 0, true);
  NeuesBlech("OK", btObenKurz, 300, 600);
  NeuesBlech("EL", btEckeLinks, 200, 300);
  NeuesBlech("ER", btEckeRechts, 200, 300);
  NeuesBlech("STEP", btSteps, 0, 0);
  NeuesBlech("HAMMER", btBraskoHammer, 0, 0);  // its option is off
  NeuesBlech("BAND", btKompriBand, 5000, 0);
  NeuesBlech("STOSS", btHilfe, 0, 0);          // two rows: no joint parts
  SetBlechOben(plan_, NeuesBlech("O", btOben, 300, 1000));
  SetBlechUnten(plan_, NeuesBlech("U", btUnten, 400, 2000, "S2"));
  SetAbdichtungUnten(plan_, NeuesBlech("FUELLER", btFueller, 0, 1500));
  SetAbdichtungOben(plan_, NeuesBlech("AO", btAbdichtungOben, 1200, 0, "S3"));
  SetAbdichtungSeitlich(plan_, NeuesBlech("AS", btAbdichtungSeitlich, 1000, 0));
  TUniversalObject* links = NeuesBlech("L", btLinks, 1500, 250, "S2");
  article::WriteText(links, ArticleId::WoodScrewItemNo, "S4");
  SetBlechLinks(plan_, links);
  SetBlechRechts(plan_, NeuesBlech("R", btRechts, 1500, 250));

  TWoodScrews::SetNutItemNo(Schraube("S1", "Einzelartikel", "", 1), "K1");
  Schraube("S1-50", "Set", "S1", 50);
  Schraube("S2", "Einzelartikel", "", 1);
  TWoodScrews::SetLengthOfScrewMM(Schraube("S3", "Einzelartikel", "", 1), 500);
  Schraube("S4", "Set", "", 10);
  Artikel(muttern_, TNuts::ItemKey, "K1", "Einzelartikel", "", 1);
  Artikel(muttern_, TNuts::ItemKey, "K1-100", "Set", "K1", 100);

  CreateCalcLog(true);
  Lege(0, 0, {20, 4, 4});

  ExpectStuecke({
      {"F2000", btFeld, -50, 0, 100},    {"F2000", btFeld, -50, -1402, 100},
      {"F2000", btFeld, 975, 0, 100},    {"F2000", btFeld, 975, -1402, 100},
      {"F2000", btFeld, 2000, 0, 100},   {"F2000", btFeld, 2000, -1402, 100},
      {"F2000", btFeld, 2950, 0, 100},   {"F2000", btFeld, 2950, -1402, 100},
      {"O", btOben, 0, 200, 100},        {"O", btOben, 800, 200, 100},
      {"O", btOben, 1600, 200, 100},     {"O", btOben, 2400, 200, 100},
      {"OK", btOben, 1800, 200, 100},  // the narrow piece's copy is a top sheet
      {"U", btUnten, -400, -3402, 100},  {"U", btUnten, 1400, -3402, 100},
      {"U", btUnten, 2400, -3402, 100},
      {"L", btLinks, -250, 0, 100},      {"L", btLinks, -250, -1500, 100},
      {"L", btLinks, -250, -2002, 100},
      {"R", btRechts, 4000, 0, 100},     {"R", btRechts, 4000, -1500, 100},
      {"R", btRechts, 4000, -2002, 100},
      {"EL", btEckeLinks, -300, 200, 100}, {"ER", btEckeRechts, 4000, 200, 100},
  });
  EXPECT_EQ(Zeilen(), (std::vector<Zeile>{{"F2000", 8}, {"S1-50", 1}, {"S1", 26}, {"K1", 76}, {"O", 4},
                                           {"OK", 1}, {"U", 3}, {"S2", 17}, {"FUELLER", 3}, {"AO", 4},
                                           {"S3", 8}, {"AS", 4}, {"L", 3}, {"S4", 1}, {"R", 3}, {"EL", 1},
                                           {"ER", 1}, {"STEP", 1}, {"BAND", 3}}));
  // The caller's narrow sheet keeps its type.
  EXPECT_EQ(Blech::GetBlechTyp(bleche_.At(3)), btObenKurz);

  EXPECT_EQ(Protokoll(),
            "Feldgröße wurde ermittelt\r\n"
            "Bleche wurden zugeordnet\r\n"
            "Anzahl der Feldblechkombinationen9 aus 2 Feldblechen\r\n"
            "F3000 (Dripstop: 0\r\n"
            "F2000 (Dripstop: 0\r\n"
            "Ermittlung der vertikalen Blechaufteilung (Überlappung=200)\r\n"
            "Blech: F3000 (0x) / Blech: F2000 (2x) / \r\n"
            "Gesamtlänge der Bleche = 3800 / \"Verschnitt\" = 398\r\n"
            "\r\n"
            "\r\n"
            "Blechschrauben = - AdapterSchrauben - EndadapterSchrauben + SchraubenProBlech = -28"
            " + Spalten(4)*Zeilen(2)*SchraubenProBlech(6)"
            " + (((FeldBreite(3)+FeldLaenge(4))*2)/0.3 + 4)*1.05\r\n"
            "Blechschrauben = 76\r\n"
            "Kalotten = - AdapterSchrauben - EndadapterSchrauben + KalottenProBlech = -28"
            " + Spalten(4)*Zeilen(2)*SchraubenProBlech(6)\r\n"
            "Kalotten = 76\r\n"
            "S1-50: SetAnzahl = 76 div 50 = 1\r\n"
            "K1-100: SetAnzahl = 76 div 100 = 0\r\n"
            "\r\n"
            "obere Bleche: O (Blechbreite=1000, PVLänge=4000, Spalten=5, Überlappung=600)\r\n"
            "\r\n"
            "untere Bleche: U (Blechbreite=2000, PVLänge=4000, Spalten=3, Überlappung=400)\r\n"
            "\r\n"
            "Blechfüller: FUELLER (Blechbreite=1500, PVLänge=4000, Spalten=3)\r\n"
            "\r\n"
            "linke Bleche: L (Blechlänge=1500, PVBreite=3402, Zeilen=3, Überlappung=998)\r\n"
            "\r\n"
            "rechte Bleche: R (Blechlänge=1500, PVBreite=3402, Zeilen=3, Überlappung=998)\r\n"
            "\r\n"
            "Kompriband: BAND (Bandlänge=5000, PVUmfang=10804, Anzahl=3\r\n"
            "\r\n");
  DeleteCalcLog(true);
}

// A 60° face (cos 0.5): one row 850 mm deep in plan is p = 1700 along the
// slope. Sheets 1500 then 1000: N = 2; 2 x 1000 gives 1800, waste 100 (1 + 1
// gives 2300). The second piece of the last sheet lies 800 mm down the slope
// and moves up by 100. GB lays the columns without overlap: B = 2100, the
// first sheet 1000 wide, S = 3, e = 900.
TEST_F(QuarnBleche, ColumnsRunDownTheSlopeAndTheLastPieceMovesUp) {
  const double c = std::cos(60 * M_PI / 180);
  const double s = std::sin(60 * M_PI / 180);
  Reihe(0, 2000, 0, 1700 * c, 2000, 2000 - 1700 * s);
  NeuesBlech("F1500", btFeld, 1500, 1000);
  NeuesBlech("F1000", btFeld, 1000, 1000);
  Lege(60, 4);
  const double z = 2000;
  std::vector<Stueck> soll;
  for (double x : {-50.0, 950.0, 1950.0 - 900.0}) {
    soll.push_back({"F1000", btFeld, x, 0, z});
    soll.push_back({"F1000", btFeld, x, -800 * c + 100 * c, z - 800 * s + 100 * s});
  }
  ExpectStuecke(soll);
  EXPECT_EQ(Zeilen(), (std::vector<Zeile>{{"F1000", 6}}));
}

// With the winning count on an earlier sheet the last sheet has no piece, and
// nothing moves up.
TEST_F(QuarnBleche, NoPieceOfTheLastSheetMovesNothingUp) {
  Reihe(0, 1000, 0, 1700, 0, 0);
  NeuesBlech("F1000", btFeld, 1000, 1200);
  NeuesBlech("F1500", btFeld, 1500, 1200);
  Lege(0, 1);  // France: 150 mm overlap; B = 1100, S = 1, U = 0, e = 100
  ExpectStuecke({{"F1000", btFeld, -150, 0, 0}, {"F1000", btFeld, -150, -800, 0}});
}

TEST_F(QuarnBleche, SideOverlapByCountry) {
  const std::vector<std::pair<int32_t, double>> faelle = {{0, 75}, {1, 150}, {2, 75}, {3, 75}, {4, 0},
                                                           {5, 0},  {8, 0},   {-1, 0}};
  for (const auto& [land, mm] : faelle) EXPECT_EQ(GetFeldblechSeitenueberlappung(land), mm) << land;
}

// Field sheets with the other drip-stop choice do not cover the field: no
// field pieces, screws or calottes; the column-width role alone is not enough.
TEST_F(QuarnBleche, NoFieldSheetOfThePlansDripStopChoice) {
  Reihe(0, 4000, 0, 1700, 0, 0);
  SetDripStop(plan_, true);
  NeuesBlech("F2000", btFeld, 2000, 1100, "S1", 6);
  Schraube("S1", "Einzelartikel", "", 1);
  Lege(0, 0, {3, 0, 0});
  EXPECT_TRUE(Stuecke().empty());
  EXPECT_TRUE(Zeilen().empty());
}

// Four rows of field sheets need two joint parts per column.
TEST_F(QuarnBleche, JointPartsBetweenMoreThanTwoRows) {
  Reihe(0, 2000, 0, 5000, 0, 0);  // p = 5000
  NeuesBlech("F1500", btFeld, 1500, 1100);  // 4 x 1300 + 200 = 5400, waste 400
  NeuesBlech("STOSS", btHilfe, 0, 0);
  TUniversalObject* pack = NeuesBlech("STOSS-2", btHilfe, 0, 0);  // only the first joint part counts
  Blech::SetTypeOfArticle(pack, "Set");
  Lege(0, 4);  // B = 2100, S = 2
  EXPECT_EQ(Zeilen(), (std::vector<Zeile>{{"F1500", 8}, {"STOSS", 4}}));
}

struct ObenFall {
  double D;
  bool Schmal;
  std::vector<Zeile> Zeilen;
};

// W = 1000: D = 3570 gives S = 3, U = 400, S = 3 and a rest of exactly 970,
// which still takes the 600 narrow sheet; 3571 leaves 971 and takes a fourth
// whole sheet. Without a narrow sheet the rest does not matter.
TEST_F(QuarnBleche, NarrowTopSheetUpToARestOf970) {
  const std::vector<ObenFall> faelle = {
      {3570, true, {{"O", 3}, {"OK", 1}}},
      {3571, true, {{"O", 4}}},
      {3570, false, {{"O", 4}}},
  };
  for (const ObenFall& f : faelle) {
    TestPlan plan;
    plan.Modul(1700, 1000);
    TUniversalList* reihe = AddModulStrang(*GetModulStraenge(plan));
    TModulKoords::AddModulKoord(*reihe, {0, 0, 0}, {f.D, -1000, 0});
    TUniversalList bleche;
    TUniversalObject* oben = Blech::NewItem(bleche);
    Blech::SetItemNo(oben, "O");
    Blech::SetWidth(oben, 1000);
    Blech::SetBlechTyp(oben, btOben);
    if (f.Schmal) {
      TUniversalObject* kurz = Blech::NewItem(bleche);
      Blech::SetItemNo(kurz, "OK");
      Blech::SetWidth(kurz, 600);
      Blech::SetBlechTyp(kurz, btObenKurz);
    }
    SetBlechOben(plan, oben);
    BestimmeQuarnBleche(plan, &bleche, nullptr, nullptr, 0, 0, 0, {});
    std::vector<Zeile> z;
    for (int32_t i = 0; TUniversalObject* zeile = GetStuecklistenItem(GetStueckliste(plan), i); ++i) {
      z.push_back({GetStuecklistenArtikelNr(zeile), GetStuecklistenAnzahl(zeile)});
    }
    EXPECT_EQ(z, f.Zeilen) << f.D << " " << f.Schmal;
    // The last piece: narrow at 3 x 400 - e (e = 3000 + 600 - 3970 - 200 = -570),
    // or whole at 3 x 800 - e (e = 4000 - 3971 - 200 = -171; -170 for 3570).
    const TUniversalList* stuecke = GetBlechList(plan);
    const double letzteX = GetBlechKoord(stuecke->At(stuecke->Count() - 1)).X;
    const double soll = f.D == 3570 ? (f.Schmal ? 1200 + 570 : 2400 + 170) : 2400 + 171;
    EXPECT_NEAR(letzteX, soll, 1e-9) << f.D << " " << f.Schmal;
  }
}

// Two configurations in a row both use the narrow sheet: the list is not changed.
TEST_F(QuarnBleche, NarrowTopSheetForEveryConfiguration) {
  Reihe(0, 4000, 0, 1700, 0, 0);
  NeuesBlech("OK", btObenKurz, 300, 600);
  SetBlechOben(plan_, NeuesBlech("O", btOben, 300, 1000));
  TestPlan zweite;
  zweite.Modul(1700, 1000);
  TUniversalList* reihe = AddModulStrang(*GetModulStraenge(zweite));
  TModulKoords::AddModulKoord(*reihe, {0, 0, 0}, {4000, -1700, 0});
  SetBlechOben(zweite, GetBlechObenObjekt(plan_));
  Lege(0, 0);
  BestimmeQuarnBleche(zweite, &bleche_, &schrauben_, &muttern_, 0, 0, 0, {});
  for (TUniversalObject* p : {static_cast<TUniversalObject*>(plan_), static_cast<TUniversalObject*>(zweite)}) {
    EXPECT_NE(FindStuecklistenItem(GetStueckliste(p), "OK"), nullptr);
  }
  EXPECT_EQ(Blech::GetBlechTyp(bleche_.At(0)), btObenKurz);
}

// A bottom sheet wider than the field and its margins is laid once, cut to
// D + 800 (S = ceil(2800 / 6000) = 1, U = 0).
TEST_F(QuarnBleche, OneBottomSheetIsCutToTheWidth) {
  Reihe(0, 2000, 0, 1700, 50, 50);
  SetBlechUnten(plan_, NeuesBlech("U", btUnten, 400, 6000));
  Lege(0, 0);
  ExpectStuecke({{"U", btUnten, -400, -1700, 50}});
  EXPECT_EQ(Blech::GetWidth(GetBlechUntenObjekt(plan_)), 2800);
  EXPECT_EQ(Blech::GetWidth(GetBlechTyp(GetBlechList(plan_)->At(0))), 2800);
  EXPECT_EQ(Blech::GetWidth(bleche_.At(0)), 6000);
  EXPECT_EQ(Zeilen(), (std::vector<Zeile>{{"U", 1}}));
}

// Sheets whose measure is not positive would divide by zero: their step is left out.
TEST_F(QuarnBleche, SheetsWithoutMeasuresAreLeftOut) {
  Reihe(0, 2000, 0, 1700, 0, 0);
  SetBlechOben(plan_, NeuesBlech("O", btOben, 300, 0));
  SetBlechUnten(plan_, NeuesBlech("U", btUnten, 400, -5));
  SetBlechLinks(plan_, NeuesBlech("L", btLinks, 0, 250));
  NeuesBlech("F0", btFeld, 2000, 0);
  Lege(0, 0);
  EXPECT_TRUE(Stuecke().empty());
  EXPECT_TRUE(Zeilen().empty());
}

}  // namespace
}  // namespace statics
