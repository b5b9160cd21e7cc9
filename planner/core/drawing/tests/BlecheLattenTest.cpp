// Sheets and additional battens in the drawing: the sheet groups by kind with
// their outlines, the count lines on the sheet chains, the Vorn outlines with
// their letters, and where the battens lie in both cases and on Vorn.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cad/geom/CADUtilitiesGL.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/drawing/tests/KonstruktionsArtikelFixture.h"
#include "planner/core/views/ViewGeometry.h"
#include "productstore/DBLumoraHook_.h"
#include "statics/model/HausParameterList.h"

namespace planner::views {
namespace {

using cad::TPoint3D;
using testing::ExpectPoint;
using testing::LocaleGuard;

class BlecheLatten : public testing::ArtikelTest {
 protected:
  void SetUp() override {
    LangList().Clear();
    LangList().AddText(112164, "Dachlatten");
  }
  void TearDown() override { LangList().Clear(); }

  // A point of the planned 30° face at Y (the eave at Y -4500 lies at Z 6000 - 500 tan 30°).
  static TPoint3D Auf(double x, double y) { return {x, y, 6000.0 + (y + 4000.0) * std::tan(std::numbers::pi / 6)}; }
  TPoint3D Ecke(int i) {
    cad::TPoint3DList ecken;
    statics::GetDachEckpunkte(haus, ecken);
    return ecken.Items()[i];
  }
  // The scaled start of the first line of a node.
  TPoint3D Start(const cad::TUniversalCADObject* node) {
    const auto lines = LinesIn(node);
    return lines.empty() ? TPoint3D{NAN, NAN, NAN} : lines.front()->StartPoint();
  }
  std::vector<std::string> Batten() {
    std::vector<std::string> names;
    for (const auto& [name, tag] : ChildrenOf("ZusaetzlicheDachlatten"))
      if (name.back() != '_') names.push_back(name);
    return names;
  }
};

TEST_F(BlecheLatten, SheetsByKindWithTheirCountsOnTheChains) {
  LocaleGuard guard(platform::GermanLocale());
  produktlinie = 1;
  const TUniversalObject* feld = QuarnBlech(btFeld, 1000, 1100);
  Blech(Auf(-2200, -1000), feld);
  Blech(Auf(-1100, -1000), feld);
  Blech(Auf(-2200, -1000 - 1000 * kCos30), QuarnBlech(btFeld, 1500, 1100));
  Blech(Auf(-2200, -600), QuarnBlech(btOben, 400, 2050));
  Blech(Auf(-150, -600), QuarnBlech(btOben, 400, 970));
  Blech(Auf(820, -600), QuarnBlech(btOben, 400, 970));
  Blech(Auf(-2500, -1000), QuarnBlech(btLinks, 1000, 300));
  // Not drawn on Pendix and Quarn: side sealing and the middle sheet.
  Blech(Auf(0, -1000), QuarnBlech(btAbdichtungSeitlich, 1000, 100));
  Blech(Auf(0, -1000), QuarnBlech(btMitte, 1000, 100));
  Zeichne();

  const cad::TUniversalCADObject* bleche = Node("Bleche");
  ASSERT_NE(nullptr, bleche);
  EXPECT_FALSE(bleche->Pickable);
  using Groups = std::vector<std::pair<std::string, std::int32_t>>;
  EXPECT_EQ((Groups{{"FeldBlech", 51}, {"ObenBlech", 55}, {"LinksBlech", 52}}), ChildrenOf("Bleche"));
  // Three field sheets and three top sheets, four dashed lines each.
  EXPECT_EQ(12u, Lines("FeldBlech").size());
  EXPECT_EQ(12u, Lines("ObenBlech").size());
  for (const cad::TLine_* line : Lines("ObenBlech")) EXPECT_EQ(konstruktion::kLinientypGestrichelt, line->LineTypeId());
  // No letters on the sheets of Pendix and Quarn.
  EXPECT_TRUE(Texts("FeldBlech").empty());

  // From X -2500 (the left cover) to 1790 (the last top sheet): 4,29 m.
  EXPECT_EQ((std::vector<std::string>{"4,29 m", "2x Wellblech", "1x linke Abdeckung", "1x obere Abdeckung 2,05m",
                                      "2x obere Abdeckung 0,97m"}),
            Texts("ObenMassketten"));
  const std::vector<std::string> links = Texts("LinksMassketten");
  ASSERT_EQ(3u, links.size());
  EXPECT_EQ("1x Wellblech 1,0m", links[1]);
  EXPECT_EQ("1x Wellblech 1,5m", links[2]);
  EXPECT_EQ(44, Node("ObenMassketten")->Tag);
  EXPECT_EQ(50, Node("LinksMassketten")->Tag);
}

TEST_F(BlecheLatten, CornerSheetsOnlyDrawNoChain) {
  produktlinie = 0;
  Blech(Auf(-3000, -500), QuarnBlech(btEckeLinks, 300, 300));
  Blech(Auf(3000, -500), QuarnBlech(btEckeRechts, 300, 300));
  Zeichne();
  EXPECT_EQ((std::vector<std::pair<std::string, std::int32_t>>{{"EckBlechLinks", 59}, {"EckBlechRechts", 60}}),
            ChildrenOf("Bleche"));
  ASSERT_NE(nullptr, Node("BlechMasskettenOben"));
  EXPECT_TRUE(ChildNodes("BlechMasskettenOben").empty());
  EXPECT_TRUE(ChildNodes("BlechMasskettenLinks").empty());
}

TEST_F(BlecheLatten, WithoutSheetsNoSheetsChainsOrBattens) {
  produktlinie = 0;
  Modultyp(1700, 1000);
  Modulreihe({Auf(-1000, -500)}, 1000, 1700);
  Zeichne();
  EXPECT_EQ(nullptr, Node("Bleche"));
  EXPECT_EQ(nullptr, Node("BlechMasskettenOben"));
  EXPECT_EQ(nullptr, Node("ZusaetzlicheDachlatten"));
}

TEST_F(BlecheLatten, VornOutlinesCarryTheirLettersAndLineTypes) {
  produktlinie = 2;
  TUniversalObject* strang = Schiene(Auf(-1000, -3000), Auf(-1000, -500));
  Haken(strang, Auf(-1000, -2000));
  Blech(Auf(-2000, -1000), QuarnBlech(btAbdichtungSeitlich, 1000, 100));
  Blech(Auf(-1000, -1000), QuarnBlech(btMitte, 1000, 500));
  Blech(Auf(0, -1000), QuarnBlech(btRechts, 1000, 300));
  Blech(Auf(1000, -1000), QuarnBlech(btKompriBand, 1000, 300));
  Blech(Auf(2000, -1000), QuarnBlech(btFillerTree, 1000, 300));
  Zeichne();
  EXPECT_EQ(nullptr, Node("Bleche"));
  const cad::TUniversalCADObject* group = Node("ZusaetzlicheDachlatten");
  ASSERT_NE(nullptr, group);
  EXPECT_FALSE(group->Pickable);
  // One rail strand makes no pair and so no batten: the outlines get an entity group of their own.
  EXPECT_EQ((std::vector<std::pair<std::string, std::int32_t>>{{"Dachlatte", 48}}),
            ChildrenOf("ZusaetzlicheDachlatten"));
  EXPECT_EQ((std::vector<std::string>{"S", "M", "btRechts"}), Texts("Dachlatte"));
  const auto lines = Lines("Dachlatte");
  ASSERT_EQ(12u, lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(i < 4 ? konstruktion::kLinientypPunktiert : konstruktion::kLinientypGestrichelt, lines[i]->LineTypeId())
        << i;
  // Without a rail strand Vorn draws neither battens nor outlines.
  statics::LoescheStraenge(statics::GetSchienen(konf));
  Zeichne();
  EXPECT_EQ(nullptr, Node("ZusaetzlicheDachlatten"));
}

TEST_F(BlecheLatten, CaseByOrientationAndShortSideClamping) {
  produktlinie = 1;
  Blech(Auf(-2200, -500), QuarnBlech(btFeld, 1000, 1100));
  TUniversalObject* adapter = statics::AddAdapter(*statics::GetAdapterList(konf));
  statics::SetAdapterKoord(adapter, Auf(-500, -2000));
  adapter = statics::AddAdapter(*statics::GetAdapterList(konf));
  statics::SetAdapterKoord(adapter, Auf(-500, -1000));
  Modulreihe({Auf(-1000, -500)}, 1000, 1700);
  struct Case {
    int ausrichtung;
    bool kurzeSeite;
    std::vector<std::string> battens;
  };
  const std::vector<std::string> kante = {"DachlatteOben1", "DachlatteUnten", "DachlatteUnten2"};
  const std::vector<std::string> adapterReihen = {"DachlatteOben1", "DachlatteUnten", "DachlatteUnten",
                                                  "DachlatteUnten2"};
  const Case cases[] = {{0, false, kante}, {0, true, adapterReihen}, {1, false, adapterReihen}, {1, true, kante}};
  Modultyp(1700, 1000, true);
  for (const Case& c : cases) {
    statics::SetModulausrichtung(konf, c.ausrichtung);
    statics::SetKlemmungKurzeSeite(konf, c.kurzeSeite);
    Zeichne();
    EXPECT_EQ(c.battens, Batten()) << c.ausrichtung << c.kurzeSeite;
    EXPECT_TRUE(Node("ZusaetzlicheDachlatten")->Pickable);
  }
}

TEST_F(BlecheLatten, LowestBattenBelowTheModuleEdgeBySealingArticle) {
  produktlinie = 1;
  Blech(Auf(-2200, -500), QuarnBlech(btFeld, 1000, 1100));
  Modultyp(1700, 1000);
  Modulreihe({Auf(-1000, -500)}, 1000, 1700);
  const std::pair<const char*, double> cases[] = {{"977-5160", 220.0}, {"977-5161", 120.0}, {nullptr, 0.0}};
  for (const auto& [nummer, abstand] : cases) {
    SCOPED_TRACE(abstand);
    statics::SetAbdichtungUnten(konf, nummer != nullptr ? QuarnBlech(btNone, 0, 0, nummer) : nullptr);
    Zeichne();
    const TPoint3D unten = Start(Node("DachlatteUnten"));
    const TPoint3D unterste = Start(Node("DachlatteUnten2"));
    // The lower batten lies on the module field's lower edge at roof corner 0.
    const TPoint3D p2 = Auf(-1000, -500);
    ExpectPoint(V().ScalePoint({std::trunc(Ecke(0).X), p2.Y - 1700 * kCos30, p2.Z - 1700 * kSin30}), unten);
    // The lowest lies the offset further down the slope (to within the scale's whole millimetres).
    EXPECT_NEAR(abstand / 50.0, cad::Distance3D(unten, unterste), 0.05);
    EXPECT_NEAR(unten.X, unterste.X, 1e-12);
    EXPECT_LE(unterste.Y, unten.Y);
    ASSERT_FALSE(Texts("DachlatteUnten2").empty());
    EXPECT_EQ("C", Texts("DachlatteUnten2").front());
  }
}

TEST_F(BlecheLatten, LowestBattenBelowTheAdapterRowByBottomAdapterKind) {
  produktlinie = 1;
  statics::SetUnterkonstruktion(haus, 2);
  Blech(Auf(-2200, -500), QuarnBlech(btFeld, 1000, 1100));
  Modultyp(1700, 1000);
  statics::SetModulausrichtung(konf, 1);
  Modulreihe({Auf(-1000, -500)}, 1700, 1000);
  TUniversalObject* adapter = statics::AddAdapter(*statics::GetAdapterList(konf));
  statics::SetAdapterKoord(adapter, Auf(-500, -1400));
  TLumoraHooks hooks;
  for (const auto& [typ, abstand] : {std::pair{2, 220.0}, {1, 120.0}}) {
    TUniversalObject* unten = TLumoraHooks::NewItem(hooks);
    TLumoraHooks::SetTyp(unten, typ);
    statics::SetAdapterUnten(konf, unten);
    Zeichne();
    EXPECT_NEAR(abstand / 50.0, cad::Distance3D(Start(Node("DachlatteUnten")), Start(Node("DachlatteUnten2"))), 0.05)
        << typ;
  }
}

TEST_F(BlecheLatten, VornBattensBetweenRailPairsWithTheirTitle) {
  produktlinie = 2;
  Modultyp(1700, 1000);
  statics::SetFlag5061(konf, true);
  for (double x : {-1000.0, 0.0}) {
    TUniversalObject* strang = Schiene(Auf(x, -3500), Auf(x, -500));
    for (double y : {-3000.0, -2000.0, -1000.0}) Haken(strang, Auf(x, y));
  }
  Zeichne();
  const auto latten = ChildrenNamed("ZusaetzlicheDachlatten", "Dachlatte");
  const auto ketten = ChildrenNamed("ZusaetzlicheDachlatten", "DachlatteMasskette");
  ASSERT_EQ(3u, latten.size());
  ASSERT_EQ(2u, ketten.size());
  EXPECT_EQ((std::vector<std::string>{"D"}), TextsIn(latten[1]));
  EXPECT_TRUE(TextsIn(latten[0]).empty());
  // Each batten runs from 147.5 mm left of the left hook to 252.5 mm right of the right one.
  const TPoint3D haken = Auf(-1000, -2000);
  ExpectPoint(V().ScalePoint({haken.X - 147.5, haken.Y, haken.Z}), LinesIn(latten[1]).front()->StartPoint());
  ExpectPoint(V().ScalePoint({252.5, haken.Y, haken.Z}), LinesIn(latten[1]).front()->EndPoint());

  // The title stands 500 mm left of the last chain's value and 1.25 times its value up the slope.
  const std::vector<std::string> texts = TextsIn(ketten[1]);
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ("Dachlatten", texts[1]);
  std::vector<cad::TMText_*> mtexts;
  for (cad::TCAD_Entity* e : EntitiesIn(ketten[1]))
    if (auto* t = dynamic_cast<cad::TMText_*>(e)) mtexts.push_back(t);
  const double wert = 1000.0 / kCos30 / 1000.0;
  ExpectPoint(cad::AddPoint3D(mtexts[0]->Position(), {-10.0, 1.25 * wert * 1000.0 / 50.0, 0.0}), mtexts[1]->Position(),
              1e-6);
}

}  // namespace
}  // namespace planner::views
