// A whole Vorn configuration on a gabled roof: the construction driver's Vorn
// line and the bill of materials, checked line by line.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "objectstore/StoreStream.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/DBGummi_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBRailCap_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBSogsicherung_.h"
#include "productstore/DBWoodScrew_.h"
#include "statics/construction/Dachkonstruktion.h"
#include "statics/construction/vorn/VornMaterial.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ShortValues.h"
#include "statics/model/Stueckliste.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

const double kCos = std::cos(std::numbers::pi / 6);
const double kSin = 0.5;

TUniversalObject* Art(TUniversalList& liste, int32_t key, const char* name, const std::string& nr, double preis,
                      double gewicht) {
  TUniversalObject* a = article::NewItem(liste, key, name);
  TCustomArtikelList::SetItemNo(a, nr);
  TCustomArtikelList::SetDescription_DEU(a, nr + " (de)");
  TCustomArtikelList::SetPrice(a, preis);
  article::WriteDouble(a, ArticleId::WeightPerPiece, gewicht);
  return a;
}

struct Zeile {
  std::string nr;
  int32_t anzahl;
};

// Gabled roof, pitch 30 degrees, battens 50 wide. Module 1000 wide and 1650
// deep with a 35 mm frame in a field 3100 wide and 3500 deep (in plan):
// 3 columns (3030 <= 3100) and 2 rows (3785 <= 3500 / cos 30 < 5495), the
// grid starting at x0 = (3100 - 3020) / 2 = 40.
class VornKonfiguration : public ::testing::Test {
 protected:
  VornKonfiguration() : haus_(Dach()) {
    TUniversalObject* modul = plan_.Modul(1650, 1000);
    TModulListe::SetHeight(modul, 35);
    SetLattenbreite(haus_, 50);
    plan_.Feld({0, 3500, 3500 * kSin / kCos}, {3100, 0, 0});
    plan_->SetShortSmallInt(1, plan::kBefestigungssystem);
    SetFlag5061(plan_, true);
    SetDacheindeckungsart(haus_, 1);
  }
  static HausMasse Dach() {
    HausMasse m;
    m.T = 30;
    return m;
  }

  // The modules on the grid, then the construction of the Vorn line.
  // Up the slope: spare u = (3500 / cos 30 - 3785) / 2 on either side of the
  // band; base y0 = u cos 30, z0 = 3500 tan 30 - (u + 3785) sin 30 + 50 (the
  // allowance of the gabled roof). A row's strands start 1710 up the face
  // from the base (row 1 another 1650 higher); its modules' upper corners lie
  // 60 mm down the tilted module (beta = 30 - asin(13 / 1710)) from there.
  void Konstruktion() {
    const double u = (3500 / kCos - 3785) / 2;
    const double y0 = u * kCos;
    const double z0 = 3500 * kSin / kCos - (u + 3785) * kSin + 50;
    const double beta = (30.0 - std::asin(13.0 / 1710.0) * 180.0 / std::numbers::pi) * std::numbers::pi / 180.0;
    for (int32_t reihe = 0; reihe < 2; ++reihe) {
      oben_[reihe] = {45, y0 + (1710 + 1650 * reihe) * kCos, z0 + (1710 + 1650 * reihe) * kSin};
      const double y = oben_[reihe].Y - 60 * std::cos(beta);
      const double z = oben_[reihe].Z - 60 * std::sin(beta);
      plan_.Reihe({{40, y, z}, {1050, y, z}, {2060, y, z}}, 1000, 1650, kCos, kSin);
    }
    ErstelleDachkonstruktion(plan_, haus_, kLinieVorn);
  }

  TPoint3D oben_[2];
  TestPlan plan_;
  TestHaus haus_;
};

std::vector<uint8_t> Gespeichert(TUniversalObject* plan) {
  TMemoryStream stream;
  plan->SaveToStream(stream, kStoreVersion);
  return stream.Bytes();
}

TEST_F(VornKonfiguration, SecondRunOfTheDriverYieldsTheSameTree) {
  Konstruktion();
  const std::vector<uint8_t> erste = Gespeichert(plan_);
  ErstelleDachkonstruktion(plan_, haus_, kLinieVorn);
  EXPECT_EQ(Gespeichert(plan_), erste);
}

TEST_F(VornKonfiguration, ConstructionAndBillOfMaterials) {
  Konstruktion();

  // Four short strands per row at 45, 45 + 1005 - 52.5, + 1010, + 1005 - 52.5;
  // each with three fasteners (flag 5061).
  const TUniversalObject* s = plan_.Schienen();
  ASSERT_EQ(GetAnzahlStraenge(s), 8);
  const std::vector<double> x{45, 997.5, 2007.5, 2960};
  for (int32_t i = 0; i < 8; ++i) {
    const TPoint3D anfang = GetStrangAnfang(GetStrang(s, i));
    EXPECT_EQ(anfang.X, x[static_cast<size_t>(i % 4)]) << i;
    EXPECT_NEAR(anfang.Y, oben_[i / 4].Y, 1e-9) << i;
    EXPECT_NEAR(anfang.Z, oben_[i / 4].Z, 1e-9) << i;
    EXPECT_EQ(GetHakenKoords(GetStrang(s, i))->Count(), 3) << i;
  }
  // The upper row continues the lower one: eave pieces only under the lower
  // row, ridge pieces only over the upper one.
  EXPECT_EQ(GetAnzahlTraufStuecke(GetTraufStuecke(plan_)), 4);
  EXPECT_EQ(GetAnzahlFirstStuecke(GetFirstStuecke(plan_)), 4);
  // Every seam lies on a strand: two middle guards per seam, two side guards
  // at each end of each row.
  EXPECT_EQ(GetAnzahlMittenSogsicherungen(GetMittenSogsicherung(plan_)), 8);
  EXPECT_EQ(GetAnzahlSeitenSogsicherungen(GetSeitenSogsicherung(plan_)), 8);

  TSogsicherungen sog;
  TUniversalObject* ss1 = Art(sog, TSogsicherungen::ItemKey, TSogsicherungen::ItemName, "SS-1", 6.8, 0);
  TSogsicherungen::SetSogsicherungsType(ss1, 1);
  TSogsicherungen::SetBefestigerNummer(ss1, "SS-BS");
  TSogsicherungen::SetBefestigerAnzahl(ss1, 2);
  TSogsicherungen::SetSogsicherungsType(Art(sog, TSogsicherungen::ItemKey, TSogsicherungen::ItemName, "SS-4", 4.6, 0),
                                        4);
  Art(sog, TSogsicherungen::ItemKey, TSogsicherungen::ItemName, "SS-BS", 0.35, 0);

  TGummis gummis;
  TGummis::SetGummiType(Art(gummis, TGummis::ItemKey, TGummis::ItemName, "G-1", 0.7, 15), 1);
  TGummis::SetGummiType(Art(gummis, TGummis::ItemKey, TGummis::ItemName, "G-2", 0.5, 10), 2);

  TRails schienen;
  TUniversalObject* vr = Art(schienen, TRails::ItemKey, TRails::ItemName, "VR-1700-12", 24.65, 2.465);
  TRails::SetLengthMM(vr, 1700);
  TRails::SetHookMM(vr, 12);
  TRails::SetScrewItemNo(vr, "VS-6x60");
  TRails::SetNoOfScrews(vr, 2);
  vr = Art(schienen, TRails::ItemKey, TRails::ItemName, "VR-1700-14", 25.5, 2.5);
  TRails::SetLengthMM(vr, 1700);
  TRails::SetHookMM(vr, 14);

  TWoodScrews schrauben;
  Art(schrauben, TWoodScrews::ItemKey, TWoodScrews::ItemName, "VS-6x60", 0.22, 12);
  Art(schrauben, TWoodScrews::ItemKey, TWoodScrews::ItemName, "VS-4x30", 0.1, 4);

  TRailCaps kappen;
  TRailCaps::SetPosition(Art(kappen, TRailCaps::ItemKey, TRailCaps::ItemName, "VK-T", 0.9, 8), 1);
  TRailCaps::SetPosition(Art(kappen, TRailCaps::ItemKey, TRailCaps::ItemName, "VK-F", 0.9, 8), 0);

  TQuarnBleche bleche;
  auto blech = [&](const std::string& nr, TBlechTyp typ, double breite, double laenge) {
    TUniversalObject* b = Art(bleche, TQuarnBleche::ItemKey, TQuarnBleche::ItemName, nr, 10, 500);
    TQuarnBleche::SetBlechTyp(b, typ);
    TQuarnBleche::SetWidth(b, breite);
    TQuarnBleche::SetLength(b, laenge);
    TQuarnBleche::SetAttachmentSystem(b, TAttachmentSystemSet("100"));
    return b;
  };
  TUniversalObject* oben = blech("VB-O", btOben, 300, 2000);
  TQuarnBleche::SetScrewItemNo(oben, "VS-4x30");
  SetBlechOben(plan_, oben);
  SetBlechLinks(plan_, blech("VB-S", btAbdichtungSeitlich, 250, 2000));
  SetAbdichtungUnten(plan_, blech("VB-DB", btFueller, 5000, 100));
  blech("VB-V", btHilfe, 80, 150);

  BestimmeMaterialVorn(plan_, &bleche, &schrauben, &schienen, &gummis, &sog, &kappen, 30, 0, 49, haus_);
  const std::vector<Zeile> soll{
      {"SS-1", 8},
      {"SS-BS", 16},
      {"SS-4", 8},
      // Eave runs 952.5 + 400, 1010 + 400, 952.5 + 400 joined to 3315: one tape of 5000.
      {"VB-DB", 1},
      {"G-1", 12},
      {"G-2", 6},
      // 1650 + 50 with hook 14 for the 35 mm frame; the screws follow the first rail.
      {"VR-1700-14", 8},
      {"VS-6x60", 16},
      {"VK-T", 4},
      {"VK-F", 4},
      {"VB-V", 1},
      // The ridge run of 3315 in 2000 and 1515; ceil(3315 / 300) screws.
      {"VB-O", 2},
      {"VS-4x30", 12},
      // The rows' side sheets join up the slope into two runs of 3700, each
      // cut into 2000 and 1900.
      {"VB-S", 4},
  };
  std::vector<Zeile> ist;
  const TUniversalObject* liste = GetStueckliste(plan_);
  for (int32_t i = 0; const TUniversalObject* z = GetStuecklistenItem(liste, i); ++i) {
    ist.push_back({GetStuecklistenArtikelNr(z), GetStuecklistenAnzahl(z)});
  }
  ASSERT_EQ(ist.size(), soll.size());
  for (size_t i = 0; i < soll.size(); ++i) {
    EXPECT_EQ(ist[i].nr, soll[i].nr) << i;
    EXPECT_EQ(ist[i].anzahl, soll[i].anzahl) << soll[i].nr;
  }
}

}  // namespace
}  // namespace statics
