// The house preview headless: the chains by roof form with their texts,
// highlight and click-to-edit on a fake float edit, the hover hints, the
// redraw and the rotation.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "cad/core/CADMText.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/house/HausExtras.h"
#include "planner/core/views/HausAnsicht.h"
#include "planner/core/views/tests/ViewFixture.h"
#include "testing/planner/FakeFloatEdit.h"

namespace planner::views {
namespace {

using cad::TPoint3D;

// Drives the house preview without painting and checks what it leaves in the document, the
// selection, the cursor, the host's hint and a fake float edit. Most tests set the house up
// through the statics setters, call Redraw to rebuild the drawing, and then look up nodes by name
// or feed mouse and click handlers directly. The dimension chains are the common thread: each has
// a node with its text and tag, plus a sibling whose name ends in an underscore for its lines. The
// language list is shared state, so it is filled before each test and emptied after it.
class Preview : public testing::ViewTest<THausAnsicht> {
 protected:
  void SetUp() override {
    LangList().Clear();
    LangList().AddText(112032, "Gebäudebreite");
    LangList().AddText(112034, "Überhang Ort");
  }
  void TearDown() override { LangList().Clear(); }

  std::vector<std::pair<std::string, std::int32_t>> Chains() {
    std::vector<std::pair<std::string, std::int32_t>> chains;
    // Nodes ending in an underscore hold a chain's lines and would double the list, so they are
    // skipped. The order of the children is kept, and the tests compare it too.
    for (const auto& child : ChildrenOf("Massketten"))
      if (child.first.back() != '_') chains.push_back(child);
    return chains;
  }
  std::string ValueText(const std::string& chain) {
    // The first text entity wins and its format prefix is cut off by length. A chain without a
    // text gives an empty string, which fails the comparison in the caller.
    for (cad::TCAD_Entity* e : EntitiesOf(chain))
      if (auto* t = dynamic_cast<cad::TMText_*>(e)) return t->Text().substr(std::string(kTextFormatPrefix).size());
    return {};
  }
  // A viewer pixel whose pick finds the chain's text, scanning the viewer.
  std::optional<std::pair<int, int>> PixelOf(const std::string& chain) {
    // The chain must already be drawn, because the node is used below without a null check.
    const cad::TUniversalCADObject* node = Doc().Root().FindByName(chain, false, false);
    // A grid of every third pixel, 100 rows by 133 columns, keeps the search to at most 13,300
    // picks. The chain only has to be among the picked ids, not the first of them.
    for (int y = 2; y < 300; y += 3)
      for (int x = 2; x < 400; x += 3) {
        TIntegerList ids;
        if (V().Interaction().PickObjectsAt(x, y, &ids) && ids.IndexOf(node->Id()) >= 0) return std::pair{x, y};
      }
    return std::nullopt;
  }
  void Draw() {
    V().UpdateView(-1);
    V().ZoomAll();
    // Nothing is painted here, so the view matrix is taken explicitly after zooming and before
    // PixelOf picks.
    V().View().TakeViewMatrix();
  }
  testing_support::FakeFloatEdit edit;
};

TEST_F(Preview, SevenChainsOnAMonoPitchRoofSixOtherwise) {
  struct Case {
    int form;
    std::vector<std::pair<std::string, std::int32_t>> chains;
  };
  // The mono pitch roof adds the ridge overhang, tag 11. Comparing whole vectors checks names,
  // tags and order at once.
  const Case cases[] = {
      {1,
       {{"MassketteUeberhangOrt", 10}, {"MassketteUeberhangTraufe", 12}, {"MassketteUeberhangFirst", 11},
        {"MassketteBreite", 3}, {"MassketteLaenge", 4}, {"MassketteHoehe", 5}, {"MassketteOrtganglaenge", 30}}},
      {3,
       {{"MassketteUeberhangOrt", 10}, {"MassketteUeberhangTraufe", 12}, {"MassketteBreite", 3},
        {"MassketteLaenge", 4}, {"MassketteHoehe", 5}, {"MassketteOrtganglaenge", 30}}},
  };
  for (const Case& c : cases) {
    statics::SetDachform(haus, c.form);
    V().Redraw();
    EXPECT_EQ(c.chains, Chains()) << c.form;
  }
  for (int form : {2, 4, 5}) {
    statics::SetDachform(haus, form);
    V().Redraw();
    EXPECT_EQ(6u, Chains().size()) << form;
  }
  // Form 0 comes last, so an empty list also shows that Redraw removes the chains of the form
  // before it.
  statics::SetDachform(haus, 0);
  V().Redraw();
  EXPECT_TRUE(Chains().empty());
}

TEST_F(Preview, ChainTextsInMetresOrFeetAndInchesHintsAlwaysInMetres) {
  // The expected texts use a decimal comma, so the locale is fixed for the length of the test.
  testing::LocaleGuard german(platform::GermanLocale());
  V().Redraw();
  EXPECT_EQ("8,00 m", ValueText("MassketteBreite"));
  EXPECT_EQ("12,00 m", ValueText("MassketteLaenge"));
  EXPECT_EQ("0,50 m", ValueText("MassketteUeberhangOrt"));
  // The width chain runs from Q9 to Q6 with the width's text above its middle.
  V().SetEinheitenSystem(1);
  // The unit system reaches the chain texts through a redraw.
  V().Redraw();
  // The fraction of a foot becomes inches: 0.2467 x 12 = 2.96.
  EXPECT_EQ("26' 2,96'' ", ValueText("MassketteBreite"));  // 8 m = 26.2467 ft, no unit label
  // Starting from the default cursor makes the hand further down a real change.
  V().View().SetCursor(cad::TViewCursor::Default);
  Draw();
  const auto pixel = PixelOf("MassketteBreite");
  ASSERT_TRUE(pixel.has_value());
  std::string hint;
  ASSERT_TRUE(V().HintAt(pixel->first, pixel->second, hint));
  EXPECT_EQ("Gebäudebreite: 8,00 m", hint);
  V().OnMouseMove(nullptr, 0, pixel->first, pixel->second);
  EXPECT_EQ("Gebäudebreite: 8,00 m", Host().Hint());
  EXPECT_TRUE(Host().HintShown());
  EXPECT_EQ(cad::TViewCursor::HandPoint, V().View().Cursor());
  // Over nothing: no hint, default cursor.
  V().OnMouseMove(nullptr, 0, 0, 0);
  EXPECT_FALSE(Host().HintShown());
  EXPECT_EQ(cad::TViewCursor::Default, V().View().Cursor());
}

TEST_F(Preview, MarkMassketteHighlightsAChainWithItsLines) {
  V().Redraw();
  const cad::TUniversalCADObject* width = Doc().Root().FindByName("MassketteBreite", false, false);
  const cad::TUniversalCADObject* lines = Doc().Root().FindByName("MassketteBreite_", false, false);
  ASSERT_NE(nullptr, width);
  ASSERT_NE(nullptr, lines);
  // 3 is the tag of the width chain. The selection then holds the chain first and its lines
  // second.
  V().MarkMasskette(3);
  const TIntegerList& picked = Doc().Snap().Picked();
  ASSERT_EQ(2, picked.Count());
  EXPECT_EQ(width->Id(), picked.GetItem(0));
  EXPECT_EQ(lines->Id(), picked.GetItem(1));
  // An unmarkable tag leaves the earlier selection alone, hence still two entries, while -1
  // empties it.
  V().MarkMasskette(30);  // the verge length is never marked
  EXPECT_EQ(2, Doc().Snap().Picked().Count());
  V().MarkMasskette(-1);
  EXPECT_EQ(0, Doc().Snap().Picked().Count());
}

TEST_F(Preview, ClickingAChainOpensTheFloatEditWithItsLimits) {
  V().SetFloatEdit(&edit);
  struct Case {
    const char* chain;
    QuickEdit exit;
    double minimum, maximum, metres;
  };
  const Case cases[] = {
      {"MassketteBreite", QuickEdit::Breite, 2, 100, 8},
      {"MassketteLaenge", QuickEdit::Laenge, 2, 100, 12},
      {"MassketteHoehe", QuickEdit::Hoehe, 2, 25, 6},
      {"MassketteUeberhangOrt", QuickEdit::UeberhangOrt, 0, 1, 0.5},
      {"MassketteUeberhangTraufe", QuickEdit::UeberhangTraufe, 0, 1, 0.5},
      {"MassketteOrtganglaenge", QuickEdit::Ortganglaenge, 0, 100, GetOrtganglaenge(haus) / 1000},
  };
  V().Redraw();
  for (const Case& c : cases) {
    const cad::TUniversalCADObject* chain = Doc().Root().FindByName(c.chain, false, false);
    ASSERT_NE(nullptr, chain) << c.chain;
    // The selection is filled by hand as if a click had hit the building and the chain together.
    // The handler has to find the chain although it is second in the list.
    Doc().Snap().Picked().Clear();
    Doc().Snap().Picked().Add(Doc().Root().FindByName("Hauskoerper", false, false)->Id());
    Doc().Snap().Picked().Add(chain->Id());
    // The last mouse position decides where the edit opens; its X comes back as centreX.
    Doc().Snap().LastX = 40;
    Doc().Snap().LastY = 30;
    V().OnMasskettenClick(nullptr);
    EXPECT_TRUE(edit.visible) << c.chain;
    ASSERT_TRUE(edit.exit.has_value());
    EXPECT_EQ(c.exit, *edit.exit) << c.chain;
    EXPECT_EQ(c.minimum, edit.minimum) << c.chain;
    EXPECT_EQ(c.maximum, edit.maximum) << c.chain;
    // The house stores millimetres and the edit gets metres, so a width of 8000 arrives as 8.
    EXPECT_NEAR(c.metres, edit.value.AsDouble(), 1e-9) << c.chain;
    EXPECT_EQ(FloatEditFormat::Float, edit.format);
    EXPECT_EQ(2, edit.decimals);
    EXPECT_EQ(40, edit.centreX);
    // Only the chain and its lines stay selected.
    ASSERT_EQ(2, Doc().Snap().Picked().Count());
    EXPECT_EQ(chain->Id(), Doc().Snap().Picked().GetItem(0));
  }
  // Imperial: the edit takes feet and inches as free text.
  V().SetEinheitenSystem(1);
  // The selection is rebuilt with the chain alone, and the click is what hands the new format to
  // the edit.
  Doc().Snap().Picked().Clear();
  Doc().Snap().Picked().Add(Doc().Root().FindByName("MassketteBreite", false, false)->Id());
  V().OnMasskettenClick(nullptr);
  EXPECT_EQ(FloatEditFormat::Text, edit.format);
  EXPECT_TRUE(edit.value.Type() == platform::VariantType::String);

  // While an interaction runs, or on the building, the edit stays hidden.
  V().Busy1 = true;
  V().OnMasskettenClick(nullptr);
  EXPECT_FALSE(edit.visible);
  // The flag is cleared again, otherwise the building case below would stay hidden because of it
  // and prove nothing.
  V().Busy1 = false;
  Doc().Snap().Picked().Clear();
  Doc().Snap().Picked().Add(Doc().Root().FindByName("Hauskoerper", false, false)->Id());
  V().OnMasskettenClick(nullptr);
  EXPECT_FALSE(edit.visible);
}

TEST_F(Preview, RedrawShowsRoofOrStructureAndKeepsOneLight) {
  statics::SetUnterkonstruktion(haus, 2);
  V().Redraw();
  // The second Redraw on the same document would show up as a second light if the first one were
  // not reused.
  V().Redraw();
  EXPECT_EQ(1u, EntitiesOf("Licht1").size());
  EXPECT_NE(nullptr, Doc().Blocks().FindBlock("Pfette"));
  const auto roof = EntitiesOf("SattelDachSeite1");
  ASSERT_FALSE(roof.empty());
  // The top face is drawn last and carries the plain roof colour, so back() is the entity to ask.
  // Substructure 2 gives 21 and substructure 1 gives 252.
  EXPECT_EQ(21, roof.back()->Color());
  statics::SetUnterkonstruktion(haus, 1);
  V().Redraw();
  EXPECT_EQ(252, EntitiesOf("SattelDachSeite1").back()->Color());

  // The two switches act on the nodes already drawn; no Redraw follows before visibility is read.
  V().ShowDach(false);
  V().ShowDachkonstruktion(true);
  EXPECT_FALSE(Doc().Root().FindByName("Dach", false, false)->Visible());
  EXPECT_TRUE(Doc().Root().FindByName("Dachkonstruktion", false, false)->Visible());
}

TEST_F(Preview, RotateButtonsTurnByOneDegreeAboutTheVerticalAxis) {
  V().Redraw();
  const cad::TCADMatrix before = V().View().GetViewMatrix();
  V().RotatePlus();
  V().RotateMinus();
  const cad::TCADMatrix after = V().View().GetViewMatrix();
  // One step forward and one back must cancel out; the tolerance absorbs the rounding of two
  // rotations.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(before.M[r][c], after.M[r][c], 1e-5);
  // A single step has to change the matrix, since buttons that did nothing would pass the check
  // above.
  V().RotatePlus();
  EXPECT_FALSE(before == V().View().GetViewMatrix());
}

TEST_F(Preview, RightButtonPansAndClearsTheBusyFlagOnRelease) {
  V().OnMouseDown(nullptr, static_cast<std::int32_t>(cad::TMouseButton::Right), 0, 5, 5);
  EXPECT_TRUE(V().Busy1);
  EXPECT_EQ(cad::TViewCursor::SizeAll, V().View().Cursor());
  // The move carries the right button in its shift state, as it would during a real drag, and this
  // starts the rubber band.
  V().OnMouseMove(nullptr, cad::kShiftRight, 8, 8);
  EXPECT_TRUE(V().View().RubberBand());
  V().OnMouseUp(nullptr, static_cast<std::int32_t>(cad::TMouseButton::Right), 0, 8, 8);
  EXPECT_FALSE(V().Busy1);
  EXPECT_FALSE(V().View().RubberBand());
  EXPECT_EQ(cad::TViewCursor::Default, V().View().Cursor());
}

}  // namespace
}  // namespace planner::views
