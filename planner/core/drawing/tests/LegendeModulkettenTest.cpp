// The legend, the module chains, the dead areas, the module distance editor
// and the group switches in the drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cad/core/CADDocument.h"
#include "languages/ResLang.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/drawing/tests/KonstruktionsArtikelFixture.h"
#include "planner/core/views/ViewGeometry.h"
#include "productstore/DBRail_.h"
#include "statics/model/HausParameterList.h"
#include "testing/planner/FakeFloatEdit.h"

namespace planner::views {
namespace {

using cad::TPoint3D;
using testing::ExpectPoint;
using testing::LocaleGuard;

class LegendeModulketten : public testing::ArtikelTest {
 protected:
  void SetUp() override {
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
  }
  void TearDown() override { LangList().Clear(); }
  static TPoint3D Auf(double x, double y) { return {x, y, 6000.0 + (y + 4000.0) * std::tan(std::numbers::pi / 6)}; }
  TPoint3D Ecke(int i) {
    cad::TPoint3DList ecken;
    statics::GetDachEckpunkte(haus, ecken);
    return ecken.Items()[i];
  }
  std::vector<cad::TMText_*> MTexts(const std::string& name) {
    std::vector<cad::TMText_*> texts;
    for (cad::TCAD_Entity* e : EntitiesOf(name))
      if (auto* t = dynamic_cast<cad::TMText_*>(e)) texts.push_back(t);
    return texts;
  }
  // A module field of one row, 2 x 1700 mm portrait modules from the given upper left corner.
  void Feld(const TPoint3D& p1) {
    Modultyp(1700, 1000);
    Modulreihe({p1, {p1.X + 1000, p1.Y, p1.Z}}, 1000, 1700);
  }
};

TEST_F(LegendeModulketten, VornLegendEndsWithTheFootnoteAfterABlankLetter) {
  produktlinie = 2;
  Schiene(Auf(-1000, -3000), Auf(-1000, -500));
  statics::SetFlag5061(konf, true);
  statics::SetBlechOben(konf, QuarnBlech(btOben, 400, 2050));
  statics::SetBlechLinks(konf, QuarnBlech(btLinks, 1000, 300));
  statics::SetAbdichtungUnten(konf, QuarnBlech(btNone, 0, 0, "977-5160"));
  // The middle sheet article (child 20034).
  TUniversalObject* mitte = konf->ProvideChildren()->Add(nullptr, 20034, "BlechMitte");
  TQuarnBleche::SetBlechTyp(mitte, btMitte);
  Zeichne();
  EXPECT_EQ((std::vector<std::pair<std::string, std::int32_t>>{{"Legendeninhalt", 47}}), ChildrenOf("Legende"));
  EXPECT_FALSE(Node("Legendeninhalt")->Pickable);
  // The "M" row has its letter and no explanation; the footnote follows a blank letter.
  EXPECT_EQ((std::vector<std::string>{"Firststücke", "Traufstücke", "A", "Dachlatte Obere Abdeckung", "O",
                                      "oberes Abdeckblech", "B", "untereste zusätzliche Dachlatte", "C",
                                      "letzte Dachlatte am unteren Rand", "D",
                                      "optimale Position der Unterfütterungsdachlatte", "M", "S",
                                      "seitliches Abdeckblech", "U", "Dichtungsband", " ",
                                      "*Position der Unterfütterungsdachlatte kann +/- 10 cm variieren."}),
            Texts("Legendeninhalt"));
  // Letters are centred on the row point, explanations start 2 text heights to its right, rows 1.5 apart.
  const auto texts = MTexts("Legendeninhalt");
  const double T = std::sqrt(8000.0 * 8000 + 12000.0 * 12000 + 6000.0 * 6000) / 70.0 / 50.0;
  EXPECT_EQ(5, texts[2]->TextFlags());
  EXPECT_EQ(4, texts[3]->TextFlags());
  ExpectPoint(cad::AddPoint3D(texts[2]->Position(), {2 * T, 0, 0}), texts[3]->Position(), 0.03);
  ExpectPoint(cad::AddPoint3D(texts[2]->Position(), {0, -1.5 * T, 0}), texts[4]->Position(), 0.03);
  // The first row hangs 800 mm right of roof corner 2 (duopitch).
  const TPoint3D anker = ToObjectCoordinates({0, -0.5, kCos30}, V().ScalePoint(cad::AddPoint3D(Ecke(2), {800, 0, 0})));
  ExpectPoint(cad::AddPoint3D(anker, {2 * T, 0, 0}), texts[0]->Position(), 0.03);
}

TEST_F(LegendeModulketten, PendixLegendListsTheLabelsWithTheDrawingsLetters) {
  produktlinie = 0;
  TRails rails;
  statics::SetKreuzschienenTyp(konf, TRails::NewItem(rails));
  for (int i = 0; i < 27; ++i) Beschriftung(i == 1 ? " " : "L" + std::to_string(i), {Auf(0, -1000)});
  statics::SetProperty5056(statics::GetBeschriftungItem(statics::GetBeschriftungen(konf), 2), 1);
  Zeichne();
  const auto texts = Texts("Legendeninhalt");
  ASSERT_EQ(31u, texts.size());
  EXPECT_EQ((std::vector<std::string>{"Befestiger", "Schienenverbinder", "Teleskopschiene", "Obere Lage", "A = L0",
                                      "D = L3"}),
            std::vector<std::string>(texts.begin(), texts.begin() + 6));
  // After "Z" the labels go on with "AA", as on the drawing.
  EXPECT_EQ("AA = L26", texts[28]);
  EXPECT_EQ("Untere Lage", texts[29]);
  EXPECT_EQ("C = L2", texts[30]);
}

TEST_F(LegendeModulketten, ModuleChainsOnTheFaceWithTheirValues) {
  LocaleGuard guard(platform::GermanLocale());
  produktlinie = 0;
  // The field starts flush with the left roof edge.
  Feld(Auf(Ecke(3).X, -1000));
  Zeichne();
  // The left distance is zero: its chain is left out, its group stays empty.
  std::vector<std::pair<std::string, std::int32_t>> expected;
  for (const auto& [name, tag] : std::vector<std::pair<std::string, std::int32_t>>{
           {"MassketteModulabstandLinks", 25}, {"MassketteModulabstandRechts", 26},
           {"MassketteModulabstandOben", 27},  {"MassketteModulabstandUnten", 28},
           {"MassketteModulFeldlaenge", 35},   {"MassketteModulFeldbreite", 36}}) {
    expected.emplace_back(name, tag);
    if (tag != 25) expected.emplace_back(name + "_", 0);
  }
  EXPECT_EQ(expected, ChildrenOf("ModulMassketten"));
  EXPECT_TRUE(Node("ModulMassketten")->Pickable);
  EXPECT_TRUE(Node("MassketteModulabstandRechts")->Pickable);
  EXPECT_FALSE(Node("MassketteModulabstandRechts_")->Pickable);
  EXPECT_TRUE(Texts("MassketteModulabstandLinks").empty());
  EXPECT_EQ((std::vector<std::string>{"2,00 m"}), Texts("MassketteModulFeldlaenge"));
  // Top distance of a duopitch face: |MaxY| / cos 30° = 1000 / 0.866 = 1154.7 mm
  // (the chain text keeps four digits, 1,155, before it shows two).
  EXPECT_EQ((std::vector<std::string>{"1,16 m"}), Texts("MassketteModulabstandOben"));
  // Imperial planners see metres too.
  V().FEinheitensystem = 1;
  Zeichne();
  EXPECT_EQ((std::vector<std::string>{"2,00 m"}), Texts("MassketteModulFeldlaenge"));
  // Without modules the group stays empty.
  statics::GetModulStraenge(konf)->Clear();
  Zeichne();
  ASSERT_NE(nullptr, Node("ModulMassketten"));
  EXPECT_TRUE(ChildNodes("ModulMassketten").empty());
}

TEST_F(LegendeModulketten, PickingTheBottomChainShowsItsDistanceReadOnly) {
  produktlinie = 0;
  Feld(Auf(-1000, -1000));
  testing_support::FakeFloatEdit edit;
  V().SetFloatEdit(&edit);
  Zeichne();
  struct Case {
    const char* chain;
    double maximum, value;
  };
  const double minY = -1000 - 1700 * kCos30;
  const Case cases[] = {
      {"MassketteModulabstandUnten", 1.0, std::fabs(minY - kCos30 * 1700 - Ecke(0).Y) / 1000},
      {"MassketteModulabstandLinks", 100.0, (-1000 - Ecke(3).X) / 1000},
      {"MassketteModulabstandOben", 25.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    edit.visible = false;
    Doc().Snap().Picked().Clear();
    Doc().Snap().Picked().Add(Node(c.chain)->Id());
    V().OnFang(nullptr);
    EXPECT_TRUE(edit.visible);
    ASSERT_TRUE(edit.exit.has_value());
    EXPECT_EQ(QuickEdit::ModulAbstand, *edit.exit);
    EXPECT_EQ(0.0, edit.minimum);
    EXPECT_EQ(c.maximum, edit.maximum);
    EXPECT_NEAR(c.value, edit.value.AsDouble(), 1e-9);
    EXPECT_EQ(2, edit.decimals);
  }
  // Picking the field length only hides the editor.
  Doc().Snap().Picked().Clear();
  Doc().Snap().Picked().Add(Node("MassketteModulFeldlaenge")->Id());
  V().OnFang(nullptr);
  EXPECT_FALSE(edit.visible);
}

TEST_F(LegendeModulketten, DeadAreasOutlinedAndHatchedExceptKindFive) {
  produktlinie = 0;
  // 1000 mm up the 30° slope and 500 mm along the eave; placed so that the
  // whole millimetres of the scale keep its height at 20 units.
  const TPoint3D a{0, -1000.98, 7732};
  const TPoint3D b{500, a.Y - 1000 * kCos30, a.Z - 500};
  ToterBereich(a, b, 1);
  ToterBereich({2000, a.Y, a.Z}, {2500, b.Y, b.Z}, 5);
  Zeichne();
  EXPECT_EQ((std::vector<std::pair<std::string, std::int32_t>>{{"ToterBereich", 18}}), ChildrenOf("ToteBereiche"));
  EXPECT_FALSE(Node("ToterBereich")->Pickable);
  // Four outline lines, four hatch lines from the left edge, two of the five from the lower edge.
  const auto lines = Lines("ToterBereich");
  ASSERT_EQ(10u, lines.size());
  const TPoint3D A = V().ScalePoint(a);
  ExpectPoint(A, lines[0]->StartPoint());
  // Every hatch line lies in the roof plane and runs at 45° in it.
  const TPoint3D N{0, -0.5, kCos30};
  for (std::size_t i = 4; i < lines.size(); ++i) {
    const TPoint3D p = ToObjectCoordinates(N, lines[i]->StartPoint());
    const TPoint3D q = ToObjectCoordinates(N, lines[i]->EndPoint());
    EXPECT_NEAR(q.X - p.X, q.Y - p.Y, 1e-9) << i;
    EXPECT_NEAR(ToObjectCoordinates(N, A).Z, p.Z, 1e-9) << i;
  }
}

TEST_F(LegendeModulketten, SwitchesShowAndHideTheirGroups) {
  produktlinie = 1;
  Feld(Auf(-1000, -1000));
  Blech(Auf(-1000, -500), QuarnBlech(btOben, 400, 970));
  Zeichne();
  V().ShowPanels(false);
  ASSERT_NE(nullptr, Node("Panels"));
  EXPECT_FALSE(Node("Panels")->Visible());
  EXPECT_FALSE(Node("Panels")->Pickable);
  EXPECT_FALSE(Node("ModulMassketten")->Visible());
  V().ShowPanels(true);
  EXPECT_TRUE(Node("Panels")->Pickable);
  EXPECT_TRUE(Node("ModulMassketten")->Visible());
  // A sheet switch hides the sheets of its kinds with the chain group, and makes nothing missing.
  V().ShowBlechMasskettenOben(false);
  EXPECT_FALSE(Node("ObenBlech")->Visible());
  EXPECT_FALSE(Node("BlechMasskettenOben")->Visible());
  V().ShowBlechMasskettenFeld(false);
  EXPECT_EQ(nullptr, Node("BlechMasskettenFeld"));
  // A named switch makes its missing group, so a later drawing finds it.
  V().ShowHalterMarkierungen(false);
  ASSERT_NE(nullptr, Node("HalterMarkierungen"));
  EXPECT_FALSE(Node("HalterMarkierungen")->Visible());
  V().ShowLegende(false);
  EXPECT_FALSE(Node("Legende")->Visible());
}

}  // namespace
}  // namespace planner::views
