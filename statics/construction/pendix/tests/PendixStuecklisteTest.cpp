// A whole Pendix configuration: the construction driver plans a small roof,
// the material steps turn it into a bill of materials from the demo
// catalogue, checked line by line against counts worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/tests/TestSupport.h"
#include "productstore/ArticleFilters.h"
#include "statics/construction/Dachkonstruktion.h"
#include "statics/construction/ProductTableReader.h"
#include "statics/construction/pendix/PendixMaterial.h"
#include "statics/construction/pendix/Rutschsicherungen.h"
#include "statics/construction/pendix/SchienenZuschnitt.h"
#include "statics/frame/Nachweise.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/Stueckliste.h"
#include "testing/HermeticRoot.h"
#include "testing/statics/MaterialTestSupport.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

namespace fs = std::filesystem;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;
using testing::Zeilen;

const double kCos30 = std::cos(M_PI / 6);
const double kTan30 = std::tan(M_PI / 6);

// A gabled roof of 30°, 14 m along the eave, plain tiles on rafters 800 mm
// apart (80 wide), timber substructure; two rows of eleven portrait modules
// 1000 x 1700 with a 35 mm frame, 19 mm apart.
class PendixStueckliste : public ::testing::Test {
 protected:
  PendixStueckliste() : haus_(Masse()) {
    root_.LinkDemoData();
    SetSparrenabstand(haus_, 800);
    SetSparrenbreite(haus_, 80);
    SetBefestigungsart(haus_, 0);
    SetDacheindeckungsart(haus_, 2);
    SetUnterkonstruktion(haus_, 2);

    TModulListe::SetHeight(plan_.Modul(1700, 1000), 35);
    SetModulausrichtung(plan_, 0);
    const double traufe = -GetTraufabstand(haus_, {0, 0, 0}, 1.0);
    const double oben = traufe + 3600;
    const double unten = oben - 1700 * kCos30 - 19;
    for (double y : {oben, unten}) {
      const double z = 3000 + (y - traufe) * kTan30;
      TUniversalList* reihe = AddModulStrang(*GetModulStraenge(plan_));
      for (int i = 0; i < 11; ++i) {
        const cad::TPoint3D p1{-5800.0 + 1019.0 * i, y, z};
        TModulKoords::AddModulKoord(*reihe, p1, {p1.X + 1000, y - 1700 * kCos30, z - 850});
      }
    }
  }
  static HausMasse Masse() {
    HausMasse m;
    m.L = 14000;
    m.B = 10000;
    m.T = 30;
    return m;
  }

  testsupport::HermeticRoot root_;
  testing::DeutscheZahlen zahlen_;
  TestHaus haus_;
  TestPlan plan_;
};

TEST_F(PendixStueckliste, SmallRoofFromTheDemoCatalogue) {
  DataFolderArticleSource quelle;
  ProductTableReader leser(quelle);
  // The profile PR 40/40 (base rail 1) and the plain-tile hook of the catalogue.
  const auto basisschienen = leser.ReadBaseRail(0, 0);
  const TUniversalObject* profil = nullptr;
  for (int32_t i = 0; i < basisschienen->Count() && !profil; ++i) {
    if (TBaseRails::GetBaseRailID(basisschienen->At(i)) == 1) profil = basisschienen->At(i);
  }
  ASSERT_NE(profil, nullptr);
  SetSchienenTyp(plan_, profil);
  const auto dachhaken = leser.ReadRoofhook(2, 0, 0, false);
  const TUniversalObject* haken = FindByItemNo(dachhaken.get(), "DH-B200");
  ASSERT_NE(haken, nullptr);
  SetRoofHook(plan_, haken);

  ErstelleDachkonstruktion(plan_, haus_, kLiniePendix);

  // The construction the counts below rest on: two rails per row, 11 240 mm
  // each (11 modules and 10 gaps of 19, 25 beyond either end), no cross rails.
  // The lower row's modules get two slip-protection positions each.
  const TUniversalObject* schienen = GetSchienen(plan_);
  ASSERT_EQ(GetAnzahlStraenge(schienen), 4);
  EXPECT_EQ(GetAnzahlStraenge(FindKind(plan_, plan::kKindKreuzschienen)), 0);
  for (int32_t i = 0; i < 4; ++i) {
    const TUniversalObject* strang = GetStrang(schienen, i);
    EXPECT_NEAR(GetStranglaenge(strang), 11240.0, 1e-6) << i;
    EXPECT_EQ(GetHakenKoords(strang)->Count(), 14) << i;
    EXPECT_EQ(GetClampKoords(strang)->Count(), 10) << i;
    EXPECT_EQ(GetEndClampKoords(strang)->Count(), 2) << i;
  }
  EXPECT_EQ(GetRutschsicherungen(plan_)->Count(), 22);

  const double neigung = 30.0;
  BestimmeMaterialPendix(plan_, leser.ReadModuleEndClamp(0, 35).get(), leser.ReadModuleClamp(0, 35, 0).get(), 0,
                         leser.ReadRailFastener(0).get(), leser.ReadPavrock(0).get(), neigung,
                         leser.ReadBrackets(0).get(), leser.ReadWoodScrew(0).get(), dachhaken.get(),
                         leser.ReadHangerbolts(2, 0).get());
  BestimmeRutschsicherungen(plan_, leser.ReadSlippingProtection(0).get(), 0, neigung);
  BestimmeSchienenlaengen(plan_, leser.ReadRail(1, 1, 0).get(), nullptr, leser.ReadRailCap(1, 0).get(), 0, neigung,
                          nullptr, nullptr, leser.ReadRailSplice(1, 0).get(), leser.ReadTelescopeRail(1, 0).get());
  BerechneGesamtpreis(plan_);

  // Rafters lie at -6 800 + 800 i (the 14 m span leaves 200 at either end);
  // every rail runs from -5 825 to 5 415 and crosses rafters 2 to 15: 14
  // fasteners each, 56 in all. Hooks: 5 packs of 10 and 6 single hooks, each
  // single hook with its screw, packing plate and spacer plate (a 4-pack and
  // 2 singles of either); rail fasteners of the hook for all 56. End clamps
  // 4 x 2 (no pack), clamps 4 x 10 = 2 packs of 20. Slip protections: one per two
  // positions, 11 = 5 packs of 2 and 1 single. Every rail: 6 300 -> 1 (rest
  // 4 940), 4 200 -> 1 (rest 740), the telescope for 700 to 1 500 mm; one
  // splice per rail, too few for the pack of 10; one cap per rail end.
  EXPECT_EQ(testing::StuecklistenZeilen(plan_),
            (Zeilen{{"DH-B200-10", 5},
                    {"DH-B200", 6},
                    {"HS-8x80", 6},
                    {"UL-100-4", 1},
                    {"UL-100", 2},
                    {"ZP-40-4", 1},
                    {"ZP-40", 2},
                    {"SF-DH-B200-10", 5},
                    {"SF-DH-B200", 6},
                    {"ME35", 8},
                    {"MK35-20", 2},
                    {"RS-10-2", 5},
                    {"RS-10", 1},
                    {"KPPR4040", 8},
                    {"PR4040-6300", 4},
                    {"PR4040-4200", 4},
                    {"SVPR4040", 4},
                    {"TPR4040-1500", 4}}));
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(GetSchnitttext(GetStrang(schienen, i)),
              "\"1x 6,30m\",\"1x 4,20m\",\"Teleskopschiene PR 40/40, 700 bis 1500 mm 0,74m\"")
        << i;
  }
  EXPECT_EQ(testing::VerbinderPositionen(plan_).size(), 4u);
  // The total is the sum of count x unit price over the lines.
  double summe = 0;
  for (int32_t i = 0; const TUniversalObject* zeile = GetStuecklistenItem(GetStueckliste(plan_), i); ++i) {
    summe += GetStuecklistenAnzahl(zeile) * GetStuecklistenPreis(zeile);
  }
  EXPECT_GT(summe, 0.0);
  EXPECT_NEAR(ReadShortDouble(plan_, plan::kSummeStueckliste), summe, 1e-6);
}

}  // namespace
}  // namespace statics
