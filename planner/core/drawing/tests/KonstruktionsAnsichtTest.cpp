// The drawing's frame: scale and camera, the chosen configuration, labels and
// their letters, the sheet outline and the symbol helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "cad/core/CADFang.h"
#include "cad/geom/CADUtilitiesGL.h"
#include "cad/view/CAD_View.h"
#include "objectstore/NumberLists.h"
#include "planner/core/drawing/tests/KonstruktionsFixture.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBQuarnBlech_.h"

namespace planner::views {
namespace {

using cad::TPoint3D;
using testing::ExpectPoint;
using testing::KonstruktionsTest;

// The argument of acos gives pi as acos(-1), so Rad(30) is about 0.5236.
double Rad(double deg) { return deg * std::acos(-1.0) / 180.0; }

// ScaleFactor is 50 both before the first drawing and after it, even for a house 40000 mm long.
// Expected coordinates further down rely on this: they are written in drawing units, so 30 mm
// appears as 30 / 50 = 0.6.
TEST_F(KonstruktionsTest, ScaleIsFiftyWhateverTheHouseSize) {
  statics::SetGebaeudelaenge(haus, 40000);
  EXPECT_EQ(V().ScaleFactor, 50);
  Zeichne();
  EXPECT_EQ(V().ScaleFactor, 50);
  EXPECT_EQ(V().FKonfiguration, konf);
  EXPECT_EQ(cad::TGLCameraStyle::csOrthogonal, V().View().Camera().CameraStyle());
}

TEST_F(KonstruktionsTest, WithoutAChosenConfigurationTheDrawingStaysAsItWas) {
  Schiene({0, 1000, 3000}, {0, 3000, 4000});
  Zeichne();
  ASSERT_FALSE(ChildNodes("Rails").empty());
  statics::WriteShortBoolean(konf, statics::kKonfigurationAusgewaehlt, false);
  // With the strands deleted, a redraw would have no rails to build from, so the nodes found after
  // UpdateView have to come from the drawing made before the flag was cleared.
  statics::LoescheStraenge(statics::GetSchienen(konf));
  V().UpdateView(-1);
  EXPECT_FALSE(ChildNodes("Rails").empty());
  EXPECT_EQ(konf, V().FKonfiguration);
}

// Each case turns a unit normal (0, -sin p, cos p) through the view matrix. If the face lies in
// the screen plane, nothing of the normal is left in X and Y, and its Z has length 1.
TEST_F(KonstruktionsTest, TheRoofFaceEndsInTheScreenPlane) {
  // The face normal turned by the view ends up along the line of sight; roof
  // form 5 is tilted by its gable pitch, other forms stay in plan view.
  struct Case {
    int form;
    double pitch;  // of the face normal that must face the viewer
  };
  // The pitch of the house in this fixture is 30 degrees; only form 5 expects a different angle,
  // 45.
  for (const Case& c : {Case{3, 30}, Case{1, 30}, Case{4, 30}, Case{5, 45}}) {
    SCOPED_TRACE(c.form);
    statics::SetDachform(haus, c.form);
    Zeichne();
    const cad::TCADMatrix m = V().View().GetViewMatrix();
    // The view matrix may also shift points. Subtracting the transformed origin from the
    // transformed normal leaves the pure rotation.
    const TPoint3D o = cad::MatrixTransformPoint(m, {0, 0, 0});
    const TPoint3D n = cad::SubPoint3D(cad::MatrixTransformPoint(m, {0, -std::sin(Rad(c.pitch)), std::cos(Rad(c.pitch))}), o);
    EXPECT_NEAR(0.0, n.X, 1e-6);
    EXPECT_NEAR(0.0, n.Y, 1e-6);
    // The absolute value accepts a normal pointing along the line of sight in either direction.
    EXPECT_NEAR(1.0, std::fabs(n.Z), 1e-6);
  }
  // Any other roof form keeps the plain plan view.
  statics::SetDachform(haus, 0);
  Zeichne();
  const cad::TCADMatrix drawn = V().View().GetViewMatrix();
  // SetDraufsicht replaces the view matrix, so the drawn one has to be copied before this call.
  // The two are then compared element by element.
  V().SetDraufsicht(nullptr);
  const cad::TCADMatrix plan = V().View().GetViewMatrix();
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(plan.M[r][k], drawn.M[r][k], 1e-12) << r << k;
}

// OnPick is called directly, as the snap object would after a click. With several picks the first
// one stays and the footer handler is not called; with none, the old footer text is emptied and
// the handler runs once.
TEST_F(KonstruktionsTest, APickKeepsOneObjectAndAnEmptyPickClearsTheFooter) {
  Schiene({0, 1000, 3000}, {0, 3000, 4000});
  Schiene({1000, 1000, 3000}, {1000, 3000, 4000});
  Zeichne();
  int footerUpdates = 0;
  V().OnUpdateFooter = [&](void*) { ++footerUpdates; };
  V().FFooterText = "alt";
  TIntegerList& picked = Doc().Snap().Picked();
  const auto rails = ChildNodes("Rails");
  // The two strands give at least three child nodes, so trimming the picks to one has to remove
  // two or more.
  ASSERT_GE(rails.size(), 3u);
  for (cad::TUniversalCADObject* node : rails) picked.Add(node->Id());
  Doc().Snap().OnPick(&Doc().Snap());
  ASSERT_EQ(1, picked.Count());
  EXPECT_EQ(rails[0]->Id(), picked.GetItem(0));
  EXPECT_EQ(0, footerUpdates);
  picked.Clear();
  Doc().Snap().OnPick(&Doc().Snap());
  EXPECT_EQ("", V().FFooterText);
  EXPECT_EQ(1, footerUpdates);
}

// The overhang, the utilisation of 1.5, the area and the rail type together bring the drawing to
// the point where it calls KragarmAuslastung. The first Zeichne runs through and supplies the
// tilted matrix to compare with; the throwing callback is installed only afterwards.
TEST_F(KonstruktionsTest, AFailingStepStillEndsTheUpdateAndTheCameraAndPassesTheErrorOn) {
  TUniversalObject* rail = Schiene({0, 1000, 3000}, {0, 3000, 4000});
  statics::SetUeberstandEnde(rail, 500);
  statics::SetAuslastungKragarmSchiene(konf, 1.5);
  TUniversalObject* bereiche = konf->ProvideChildren()->Add(nullptr, statics::plan::kKindBereiche, "Bereiche");
  bereiche->ProvideChildren()->Add(nullptr, statics::lasten::kBereich, "Bereich");
  TBaseRails articles;
  statics::SetSchienenTyp(konf, TBaseRails::NewItem(articles));
  Zeichne();
  const cad::TCADMatrix tilted = V().View().GetViewMatrix();
  V().KragarmAuslastung = [](const TUniversalObject*, const TUniversalObject*, double, double) -> double {
    throw std::runtime_error("Kragarm");
  };
  // ResetView drops the tilt left by the first drawing. The matrix can match at the end only if
  // the failing update has set the camera again.
  V().View().ResetView();
  // A leftover pick, which the update has to drop even though it ends in an exception.
  Doc().Snap().Picked().Add(1);
  EXPECT_THROW(V().UpdateView(-1), std::runtime_error);
  EXPECT_FALSE(V().View().PaintLock());
  EXPECT_EQ(0, Doc().Snap().Picked().Count());
  const cad::TCADMatrix after = V().View().GetViewMatrix();
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(tilted.M[r][k], after.M[r][k], 1e-12) << r << k;
}

// The numbering has no zero digit: 26 single letters and 26 * 26 = 676 pairs cover the indices 0
// to 701, so 702 is the first with three letters. A negative index gives an empty string.
TEST(Buchstaben, LettersGoOnAfterZWithTwoLetters) {
  const std::pair<int, const char*> cases[] = {{0, "A"},   {4, "E"},   {25, "Z"},  {26, "AA"},
                                               {27, "AB"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"},
                                               {702, "AAA"}, {-1, ""}};
  for (const auto& [index, letters] : cases) EXPECT_EQ(letters, BeschriftungsBuchstabe(index)) << index;
}

class Beschriftungen : public KonstruktionsTest {
 protected:
  std::vector<cad::TMText_*> Texte() { return Of<cad::TMText_>("Beschriftung"); }
};

// The letter belongs to the label, not to the text: the blank label is second and takes B without
// drawing anything, and the label with two positions shows C twice. Six positions therefore give
// five texts.
TEST_F(Beschriftungen, LettersInListOrderABlankLabelUsesUpItsLetter) {
  // Rails 300 mm apart: the letters are 150 mm high (the standard height of
  // this house, 223 mm, is larger).
  Schiene({0, 1000, 3000}, {3000, 1000, 3000});
  Schiene({0, 1300, 3000}, {3000, 1300, 3000});
  Beschriftung("Dachhaken", {{100, 1500, 3200}});
  Beschriftung(" ", {{200, 1500, 3200}});
  Beschriftung("Schiene", {{300, 1500, 3200}, {400, 1600, 3300}});
  Beschriftung("Klemme", {{500, 1500, 3200}}, 6);
  Beschriftung("Adapter", {{600, 1500, 3200}});
  Zeichne();
  ASSERT_EQ(37, Node("Beschriftung")->Tag);
  EXPECT_FALSE(Node("Beschriftung")->Pickable);
  const auto texts = Texte();
  std::vector<std::string> letters;
  for (cad::TMText_* t : texts) letters.push_back(Shown(t));
  EXPECT_EQ((std::vector<std::string>{"A", "C", "C", "D", "E"}), letters);

  // Half the rail distance is 150 mm, which at scale 50 is a letter height of 3.0 drawing units.
  // The half letter used as an offset below is 1.5.
  const double c = std::cos(Rad(30)), s = std::sin(Rad(30)), h = 3.0;
  const TPoint3D n{0, -s, c};
  for (cad::TMText_* t : texts) {
    EXPECT_DOUBLE_EQ(h, t->Height());
    EXPECT_EQ(7, t->Color());
  }
  // Position code 5: half a letter up the slope, written in the object coordinates of the roof normal.
  ExpectPoint(cad::AddPoint3D(TKonstruktionsAnsichtNeu::InEbene(n, V().ScalePoint({100, 1500, 3200})),
                              {0, c * h / 2, s * h / 2}),
              texts[0]->Position());
  EXPECT_EQ(5, texts[0]->TextFlags());
  EXPECT_DOUBLE_EQ(0.0, texts[0]->Rotation());
  // Position code 6: turned by 90 degrees, half a letter towards -X.
  ExpectPoint(cad::AddPoint3D(TKonstruktionsAnsichtNeu::InEbene(n, V().ScalePoint({500, 1500, 3200})), {-h / 2, 0, 0}),
              texts[3]->Position());
  EXPECT_EQ(6, texts[3]->TextFlags());
  EXPECT_DOUBLE_EQ(90.0, texts[3]->Rotation());
}

// The letter height follows the distance between strands, and a single strand has no neighbour to
// measure to. The text is still created, only with height 0.
TEST_F(Beschriftungen, WithOneRailStrandTheLettersHaveHeightZero) {
  Schiene({0, 1000, 3000}, {0, 3000, 4000});
  Beschriftung("Dachhaken", {{100, 1500, 3200}});
  Zeichne();
  const auto texts = Texte();
  ASSERT_EQ(1u, texts.size());
  EXPECT_DOUBLE_EQ(0.0, texts[0]->Height());
}

class Blechumriss : public KonstruktionsTest {
 protected:
  // The kind is cast without a check, so the tests can also pass numbers such as 0 and 19, for
  // which the drawing writes its text for unknown kinds.
  TUniversalObject* Blech(int kind, double width = 500, double length = 1000) {
    TUniversalObject* a = TQuarnBleche::NewItem(bleche);
    TQuarnBleche::SetWidth(a, width);
    TQuarnBleche::SetLength(a, length);
    TQuarnBleche::SetBlechTyp(a, static_cast<TBlechTyp>(kind));
    return a;
  }
  // Draws one outline into a fresh entity group and returns its lines and texts.
  void Zeichne1(int kind) {
    V().FindOrAddGroup("Test");
    // DrawBlechTyp adds to the current entity group. The kind in the name lets a test find exactly
    // the lines and texts of this one outline.
    V().AddEntityGroup("Blech" + std::to_string(kind));
    V().DrawBlechTyp({1000, 2000, 4000}, Blech(kind));
  }
  TQuarnBleche bleche;
};

TEST_F(Blechumriss, KindsGiveLetterAndLineType) {
  struct Case {
    int kind;
    const char* text;
    std::int32_t lineType;
  };
  const Case cases[] = {{2, "O", 1},  {3, "U", 1},          {12, "S", 2},  {16, "M", 1},
                        {5, "btRechts", 1}, {1, "btFeld", 1}, {18, "btFillerTriangle", 1},
                        {0, "unbekannter Blechtyp", 1}, {19, "unbekannter Blechtyp", 1}};
  for (std::uint8_t linie : {std::uint8_t{2}, std::uint8_t{0}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.kind) + " line " + std::to_string(linie));
      V().FProduktlinie = linie;
      Zeichne1(c.kind);
      const std::string group = "Blech" + std::to_string(c.kind);
      const auto lines = Of<cad::TLine_>(group);
      ASSERT_EQ(4u, lines.size());
      for (cad::TLine_* line : lines) {
        EXPECT_EQ(c.lineType, line->LineTypeId());
        EXPECT_DOUBLE_EQ(0.2, line->LineTypeScale());
      }
      const auto texts = Of<cad::TMText_>(group);
      if (linie == 2) {
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(c.text, Shown(texts[0]));
        EXPECT_EQ(4, texts[0]->TextFlags());
      } else {
        EXPECT_TRUE(texts.empty());  // only Vorn letters its sheets
      }
      // The second product line draws the same kinds under the same names. Without clearing, the
      // search by name could meet the nodes of the first pass.
      V().ClearGroup(Node("Test"));
    }
  }
}

TEST_F(Blechumriss, TheOutlineRunsDownTheSlopeFromItsCorner) {
  Zeichne1(1);
  const auto lines = Of<cad::TLine_>("Blech1");
  ASSERT_EQ(4u, lines.size());
  // The default sheet is 1000 mm long and 500 mm wide. On the 30 degree face its length becomes
  // 866 mm towards -Y and 500 mm down in Z, while the width runs along X. The outline goes down
  // the left side, across, up and back to the corner.
  const double a = 1000 * std::cos(Rad(30)), b = 1000 * std::sin(Rad(30));
  const TPoint3D c0 = V().ScalePoint({1000, 2000, 4000}), c1 = V().ScalePoint({1000, 2000 - a, 4000 - b}),
                 c2 = V().ScalePoint({1500, 2000 - a, 4000 - b}), c3 = V().ScalePoint({1500, 2000, 4000});
  const std::pair<TPoint3D, TPoint3D> expected[] = {{c0, c1}, {c1, c2}, {c2, c3}, {c3, c0}};
  for (int i = 0; i < 4; ++i) {
    ExpectPoint(expected[i].first, lines[i]->StartPoint());
    ExpectPoint(expected[i].second, lines[i]->EndPoint());
  }
}

class Symbole : public KonstruktionsTest {
 protected:
  // The symbol helpers draw into the current entity group, so one is opened before each test.
  void SetUp() override {
    V().FindOrAddGroup("Test");
    V().AddEntityGroup("Symbol");
  }
};

// The ends count as sharing Y up to a difference of about 1 mm: 0.9 still gives a strip down the
// slope, 1.1 gives one shifted sideways along X.
TEST_F(Symbole, CrossRailStripLiesDownTheSlopeOnlyWhenItsEndsShareY) {
  const double c = std::cos(Rad(30)), s = std::sin(Rad(30)), w = 30.0 / 50;
  struct Case {
    double dy;
    bool alongEave;
  };
  for (const Case& k : {Case{0.9, true}, Case{1.1, false}}) {
    SCOPED_TRACE(k.dy);
    // Clearing removes the entity group from SetUp or from the previous case as well, so a new one
    // has to be opened before drawing.
    V().ClearGroup(Node("Test"));
    V().AddEntityGroup("Symbol");
    const TPoint3D p1{0, 2000, 4000}, p2{3000, 2000 + k.dy, 4000};
    V().DrawXRailUmriss(p1, p2);
    const auto lines = Of<cad::TLine_>("Symbol");
    ASSERT_EQ(4u, lines.size());
    const TPoint3D s1 = V().ScalePoint(p1), s2 = V().ScalePoint(p2);
    const TPoint3D a = k.alongEave ? cad::SubPoint3D(s1, {0, w * c, w * s}) : cad::SubPoint3D(s1, {w, 0, 0});
    // In the strip down the slope, the far corner takes Y and Z from the near one instead of being
    // offset from its own end. The lower edge is thus level even when the ends differ by 0.9 mm.
    const TPoint3D b = k.alongEave ? TPoint3D{s2.X, a.Y, a.Z} : cad::SubPoint3D(s2, {w, 0, 0});
    ExpectPoint(s1, lines[0]->StartPoint());
    ExpectPoint(a, lines[0]->EndPoint());
    ExpectPoint(b, lines[1]->EndPoint());
    ExpectPoint(s2, lines[2]->EndPoint());
    ExpectPoint(s1, lines[3]->EndPoint());
  }
}

TEST_F(Symbole, HookCrossIsTheDiagonalsOfA90By150Rectangle) {
  V().DrawHakenSymbol({1000, 2000, 4000});
  const auto lines = Of<cad::TLine_>("Symbol");
  ASSERT_EQ(2u, lines.size());
  const double c = std::cos(Rad(30)), s = std::sin(Rad(30));
  const TPoint3D p = V().ScalePoint({1000, 2000, 4000});
  // Half of 90 mm is 0.9 drawing units and half of 150 mm is 1.5. The first diagonal starts at the
  // upper left corner and ends 1.8 to the right and 3 down the slope.
  const TPoint3D k1 = cad::AddPoint3D(p, {-0.9, 1.5 * c, 1.5 * s});
  ExpectPoint(k1, lines[0]->StartPoint());
  ExpectPoint(cad::AddPoint3D(k1, {1.8, -3 * c, -3 * s}), lines[0]->EndPoint());
  for (cad::TLine_* line : lines) EXPECT_EQ(3, line->LineWidth());
}

TEST_F(Symbole, TelescopeSymbolRunsItsLengthFromTheEndWithADashedAxis) {
  V().DrawXRailMitAchse({0, 1000, 3000}, {0, 3000, 4000}, 400);
  const auto lines = Of<cad::TLine_>("Symbol");
  ASSERT_EQ(5u, lines.size());
  EXPECT_EQ(1, lines[4]->LineTypeId());
  EXPECT_DOUBLE_EQ(0.1, lines[4]->LineTypeScale());
  // Up the slope: both ends moved 5 mm along X; the axis 20 mm left of them.
  const TPoint3D p2 = {0, 3000, 4000};
  // The unit vector from the upper end towards the lower one; the distance between them is about
  // 2236 mm. Going 400 mm along it from (0, 3000, 4000) leads to about (0, 2642, 3821), where the
  // first outline line starts before the sideways shift.
  const cad::TPoint3D dir = cad::ScalePoint3D(cad::SubPoint3D({0, 1000, 3000}, p2), 1.0 / std::sqrt(2000.0 * 2000 + 1000 * 1000));
  const TPoint3D s1 = cad::AddPoint3D(V().ScalePoint(cad::AddPoint3D(p2, cad::ScalePoint3D(dir, 400))), {0.1, 0, 0});
  ExpectPoint(s1, lines[0]->StartPoint());
  ExpectPoint(cad::SubPoint3D(s1, {0.4, 0, 0}), lines[4]->StartPoint());
}

}  // namespace
}  // namespace planner::views
