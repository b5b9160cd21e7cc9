// A whole Quarn configuration on a demo roof: construction by the driver,
// then the bill of materials from the demo catalogue, checked line by line.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "objectstore/StoreStream.h"
#include "productstore/DBModulList.h"
#include "productstore/ProductDataFolder.h"
#include "statics/construction/Dachkonstruktion.h"
#include "statics/construction/ProductTableReader.h"
#include "statics/construction/quarn/QuarnMaterial.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/Stueckliste.h"
#include "testing/statics/ArticleSources.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

struct Zeile {
  std::string Nummer;
  int32_t Anzahl;
  friend bool operator==(const Zeile&, const Zeile&) = default;
};
std::ostream& operator<<(std::ostream& os, const Zeile& z) { return os << z.Nummer << " x " << z.Anzahl; }

const TUniversalObject* Artikel(const TUniversalList& liste, const std::string& nr) {
  for (int32_t i = 0; i < liste.Count(); ++i) {
    if (article::ReadText(liste.At(i), ArticleId::ItemNo) == nr) return liste.At(i);
  }
  return nullptr;
}

// A gabled roof of 30°. Two columns of three landscape modules (1700 along the
// eave, 1000 up the slope, frame 35 mm), 19 mm apart both ways:
//   x 0..1700 and 1719..3419; tops at y = -500 - 1019 k cos 30°.
// Field: D = 3419, p = 3 x 1000 + 2 x 19 = 3038 along the slope.
//
// Construction: two strands up the slope per column at the quarter points,
// each 25 + 3038 + 25 = 3088 long: trunc(3088 / 1000) - 1 = 2 clamps and 2
// end clamps; m = 8, T = 8. Landscape without short-side clamping: adapters
// under the clamps, 8 middle, 4 top and 4 bottom.
//
// Lines, in the order they are added:
//   QA-M 8 (its pack of 20 takes none), HS-6x100 8 x 2 = 16 (+ 8 top + 8 bottom = 32),
//   QA-O 4, QA-U 4; ME35 8, MK35 8 (packs of 20 take none);
//   field sheets 3000 and 2000 over 3038: N = 2, 2 x 2000 = 3800 (waste 762);
//   columns: B = 3519, S = ceil(3519 / 1000) = 4, U = 225, S = ceil(3744 / 1000) = 4;
//   QB-F2000 4 x 2 = 8; sheet screws -32 + floor(((3.038 + 3.519) 2 / 0.3 + 4) 1.05)
//   + 4 x 2 x 6 = -32 + 50 + 48 = 66 BS-4.8x35, calottes 66 KA-20 (packs of 100 take none);
//   top: S = 3, U = 400, S = trunc(3819 / 1000) = 3, rest 819: QB-O 3 and QB-OK500 1;
//   bottom: S = ceil(4219 / 1000) = 5, U = 800, S = ceil(5019 / 1000) = 6: QB-U 6, its screw 6;
//   filler QB-AU ceil(3419 / 1000) = 4; top sealing QB-AO 4; side sealing QB-AS ceil(3038 / 2000) = 2;
//   left and right sheets 1000: N = ceil(3138 / 1000) = 4 each, their screw
//   floor((3.038 / 0.3 + 2) 1.05) = 12 each, the joint screw HS-5x60 3 each;
//   corner sheets QB-EL and QB-ER 1 each.
TEST(QuarnKonfiguration, DemoRoofFromConstructionToBillOfMaterials) {
  HausMasse m;
  m.Form = kDachformSatteldach;
  m.T = 30;
  m.G = 30;
  TestHaus haus(m);
  TestPlan plan;
  TModulListe::SetHeight(plan.Modul(1700, 1000), 35);
  SetModulausrichtung(plan, 1);
  SetEckBleche(plan, true);
  const double c = std::cos(30 * M_PI / 180);
  const double s = std::sin(30 * M_PI / 180);
  for (double x : {0.0, 1719.0}) {
    TUniversalList* reihe = AddModulStrang(*GetModulStraenge(plan));
    for (int k = 0; k < 3; ++k) {
      const TPoint3D p1{x, -500 - 1019.0 * k * c, 6000 - 1019.0 * k * s};
      TModulKoords::AddModulKoord(*reihe, p1, {x + 1700, p1.Y - 1000 * c, p1.Z - 1000 * s});
    }
  }

  testing::DemoCatalogueSource katalog;
  ProductTableReader leser(katalog);
  const auto endklemmen = leser.ReadModuleEndClamp(3, 35);
  const auto klemmen = leser.ReadModuleClamp(kLinieQuarn, 35, 3);
  const auto adapter = leser.ReadAdapter(1, 3);
  const auto bleche = leser.ReadQuarnBleche(3, 0);
  const auto schrauben = leser.ReadWoodScrew(3);
  const auto muttern = leser.ReadNuts(3);
  SetAdapter(plan, Artikel(*adapter, "QA-M"));
  SetAdapterOben(plan, Artikel(*adapter, "QA-O"));
  SetAdapterUnten(plan, Artikel(*adapter, "QA-U"));
  for (const char* nr : {"QB-O", "QB-U", "QB-L", "QB-R", "QB-AO", "QB-AS", "QB-AU"}) {
    ASSERT_NE(Artikel(*bleche, nr), nullptr) << nr;
  }
  SetBlechOben(plan, Artikel(*bleche, "QB-O"));
  SetBlechUnten(plan, Artikel(*bleche, "QB-U"));
  SetBlechLinks(plan, Artikel(*bleche, "QB-L"));
  SetBlechRechts(plan, Artikel(*bleche, "QB-R"));
  SetAbdichtungOben(plan, Artikel(*bleche, "QB-AO"));
  SetAbdichtungSeitlich(plan, Artikel(*bleche, "QB-AS"));
  SetAbdichtungUnten(plan, Artikel(*bleche, "QB-AU"));

  ErstelleDachkonstruktion(plan, haus, kLinieQuarn);
  // A second run of the driver rebuilds the same construction.
  const auto gespeichert = [&plan] {
    TMemoryStream stream;
    static_cast<TUniversalObject*>(plan)->SaveToStream(stream, kStoreVersion);
    return stream.Bytes();
  };
  const std::vector<uint8_t> erste = gespeichert();
  ErstelleDachkonstruktion(plan, haus, kLinieQuarn);
  EXPECT_EQ(gespeichert(), erste);
  ASSERT_EQ(GetAnzahlStraenge(plan.Schienen()), 4);
  EXPECT_EQ(GetAdapterList(plan)->Count(), 16);

  BestimmeMaterialQuarn(plan, endklemmen.get(), klemmen.get(), adapter.get(), bleche.get(), schrauben.get(),
                        muttern.get(), 30, 0, 0);
  std::vector<Zeile> ist;
  for (int32_t i = 0; TUniversalObject* zeile = GetStuecklistenItem(GetStueckliste(plan), i); ++i) {
    ist.push_back({GetStuecklistenArtikelNr(zeile), GetStuecklistenAnzahl(zeile)});
  }
  EXPECT_EQ(ist, (std::vector<Zeile>{{"QA-M", 8},     {"HS-6x100", 32}, {"QA-O", 4},      {"QA-U", 4},
                                      {"ME35", 8},     {"MK35", 8},      {"QB-F2000", 8},  {"BS-4.8x35", 96},
                                      {"KA-20", 66},   {"QB-O", 3},      {"QB-OK500", 1},  {"QB-U", 6},
                                      {"QB-AU", 4},    {"QB-AO", 4},     {"QB-AS", 2},     {"QB-L", 4},
                                      {"HS-5x60", 6},  {"QB-R", 4},      {"QB-EL", 1},     {"QB-ER", 1}}));
}

}  // namespace
}  // namespace statics
