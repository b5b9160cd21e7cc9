// The dashed geometry of lines, circles and polylines drawn with a line
// type: where the dashes fall, when a segment turns solid, how the pattern
// runs on across vertices, thickness, and what the document keeps.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "cad/core/CADCircle.h"
#include "cad/core/CADDashes.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADLtype.h"
#include "cad/core/CADPoint.h"
#include "cad/core/CADStyles.h"
#include "cad/core/CADText.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

// Runs ApplyLineTypePattern on lines, circles and polylines and reads the dashes, dots and gap
// texts back from an output list. A test looks up or builds a line type, applies it to an entity
// and compares the list as text or item by item. The list is refilled on each application, so
// results must be read before the next one. It belongs to the derived fixture and is therefore
// destroyed before the document it refers to. One test goes through BuildList instead, where the
// line makes and drops its dashes itself.
class DashesTest : public EntityTest {
 protected:
  TCAD_EntityList out{&doc, kListOrdinary};

  // The lookup goes by name and throws when nothing matches, so a missing line type fails the test
  // at once instead of handing back a null reference. The result still belongs to the document.
  TCAD_LType& LineType(const std::string& name) {
    for (std::int32_t i = 0; i < doc.LineTypes().Count(); ++i)
      if (doc.LineTypes().Item(i)->Name() == name) return *doc.LineTypes().Item(i);
    throw std::runtime_error("no line type " + name);
  }
  // The output as "x0-x1" for lines along X, "(x,y)-(x,y)" otherwise, ".x" for points.
  std::string Drawn(bool alongX = true) const {
    // Lines are tried first, then points. Any other entity leaves just its separating space, and a
    // dash of length 0 shows as "100-100".
    std::ostringstream s;
    for (std::int32_t i = 0; i < out.Count(); ++i) {
      if (i > 0) s << ' ';
      TCAD_Entity* e = out.GetEntity(i);
      if (auto* line = dynamic_cast<TLine_*>(e)) {
        if (alongX) s << line->StartPoint().X << '-' << line->EndPoint().X;
        else
          s << '(' << line->StartPoint().X << ',' << line->StartPoint().Y << ")-(" << line->EndPoint().X << ','
            << line->EndPoint().Y << ')';
      } else if (auto* point = dynamic_cast<TPoint_*>(e)) {
        s << '.' << point->Position().X;
      }
    }
    return s.str();
  }
};

TEST_F(DashesTest, ALineOfLength100WithTheDashedLineTypeAndItsScales) {
  TLine_* line = CurrentEntities().AddLine(2, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {100, 0, 0});
  // Five on and five off repeat every 10 units, so dashes start at 0, 10 and so on up to 100. The
  // last one starts exactly at the line's end and is kept with length 0.
  ApplyLineTypePattern(*line, LineType("Strichlierte Linie"), out);
  EXPECT_EQ("0-5 10-15 20-25 30-35 40-45 50-55 60-65 70-75 80-85 90-95 100-100", Drawn());
  EXPECT_EQ(kListLineTypeGeometry, out.ListKind());
  EXPECT_EQ(2, out.GetEntity(0)->LineWidth());

  doc.Globals().SetLTScale(0.1);  // repeat 1: exactly a hundredth of the line, still dashed
  ApplyLineTypePattern(*line, LineType("Strichlierte Linie"), out);
  EXPECT_GE(out.Count(), 100);
  // The repeat is now 0.5, less than a hundredth of the line's 100 units, so the whole line comes
  // back as one solid piece.
  doc.Globals().SetLTScale(0.05);
  ApplyLineTypePattern(*line, LineType("Strichlierte Linie"), out);
  EXPECT_EQ("0-100", Drawn());
  // The document's scale is put back first, as 0.05 would otherwise still shrink the pattern that
  // the entity's own scale is meant to double.
  doc.Globals().SetLTScale(1.0);
  line->SetLineTypeScale(2.0);  // the entity's own scale doubles the pattern
  ApplyLineTypePattern(*line, LineType("Strichlierte Linie"), out);
  EXPECT_EQ("0-10 20-30 40-50 60-70 80-90 100-100", Drawn());
}

TEST_F(DashesTest, DotsGapsAndEmptyLines) {
  TLine_* line = CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {20, 0, 0});
  // With the gap of 5 in front, dots fall at 5, 10, 15 and 20, so a dot exactly on the line's end
  // is still drawn.
  ApplyLineTypePattern(*line, LineType("Punktierte Linie"), out);
  EXPECT_EQ(".5 .10 .15 .20", Drawn()) << "a gap first, then a dot";
  // Dash 5, gap 5, dot, gap 5 repeats every 15 units, so the second dash runs from 15 to the end
  // at 20.
  ApplyLineTypePattern(*line, LineType("Strichpunktlinie"), out);
  EXPECT_EQ("0-5 .10 15-20", Drawn());
  // The ends differ by 1e-11 in Z alone. Such a length counts as zero and gives an empty list, not
  // the solid line that an unusable pattern gives.
  TLine_* dot = CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {3, 3, 0}, {3, 3, 1e-11});
  ApplyLineTypePattern(*dot, LineType("Strichlierte Linie"), out);
  EXPECT_EQ(0, out.Count());
}

TEST_F(DashesTest, APatternOfZeroDashesIsDrawnSolidInsteadOfWalkingForever) {
  TCAD_LType zero("Null", nullptr);
  zero.Pattern().SetElementCount(2);
  // The stated pattern length of 10 is well above a hundredth of the line, so that check would let
  // the pattern through. The dashes themselves add up to 0, and a walk along them would not
  // advance, so the solid fallback has to look at the dash lengths.
  zero.Pattern().SetPatternLength(10);
  zero.Pattern().DashLengths().Add(0.0);
  zero.Pattern().DashLengths().Add(0.0);
  TLine_* line = CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {30, 0, 0});
  ApplyLineTypePattern(*line, zero, out);
  EXPECT_EQ("0-30", Drawn());
  TCAD_LType none("Leer", nullptr);  // no dash lengths at all
  ApplyLineTypePattern(*line, none, out);
  EXPECT_EQ("0-30", Drawn());
}

TEST_F(DashesTest, ThePatternRunsOnAcrossPolylineVertices) {
  TLWPolyline_* p = CurrentEntities().AddLWPolyline(1, false, 1.0, ZAxis3D, 0.0, {{0, 0, 0}, {3, 0, 0}, {3, 10, 0}},
                                                     {}, 0, 0.0, 0.0);
  // The first dash spends 3 of its 5 units up to the corner and the other 2 going up. The gap then
  // covers Y 2 to 7, and the next dash is cut off at the end after 3 units.
  ApplyLineTypePattern(*p, LineType("Strichlierte Linie"), out);
  EXPECT_EQ("(0,0)-(3,0) (3,0)-(3,2) (3,7)-(3,10)", Drawn(false)) << "the first dash's rest continues upwards";
}

TEST_F(DashesTest, ACircleIsDashedAlongItsOutlineAndAThickLineGetsItsRaisedCopyAndPosts) {
  TCircle_* circle = CurrentEntities().AddCircle(1, false, 1.0, ZAxis3D, 0.0, 0.0, {50, 0, 0}, 10);
  ApplyLineTypePattern(*circle, LineType("Strichlierte Linie"), out);
  // The 32-gon's perimeter is 62.73: six dashes of 5 and 2.73 of a seventh,
  // split where they run over the outline's vertices.
  double dashed = 0;
  for (std::int32_t i = 0; i < out.Count(); ++i) {
    auto* dash = dynamic_cast<TLine_*>(out.GetEntity(i));
    ASSERT_NE(nullptr, dash);
    dashed += Distance3D(dash->StartPoint(), dash->EndPoint());
    // Dashes lie on the chords, whose midpoints are 10 * cos(pi/32) = 9.952 from the centre. The
    // tolerance of 0.05 covers that sag of 0.048.
    EXPECT_NEAR(10, Distance3D(dash->StartPoint(), {50, 0, 0}), 0.05) << "on the circle, in world coordinates";
  }
  // The perimeter is 32 chords of 20 * sin(pi/32). Six full repeats use up 60 units and give 30 of
  // dash, and the rest belongs to the seventh dash.
  EXPECT_NEAR(30 + (640 * std::sin(std::numbers::pi / 32) - 60), dashed, 1e-9);
  TLine_* thick = CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 2.0, {0, 0, 0}, {20, 0, 0});
  ApplyLineTypePattern(*thick, LineType("Strichlierte Linie"), out);
  // Dashes 0-5, 10-15, 20-20 below and above, then a post at each of the six recorded ends.
  ASSERT_EQ(3 + 3 + 6, out.Count());
  // The order is fixed: items 0 to 2 are the lower dashes, 3 to 5 the raised ones, and 6 to 11 the
  // posts at X 0, 5, 10, 15, 20 and 20. Item 7 is therefore the post at 5.
  auto* raised = dynamic_cast<TLine_*>(out.GetEntity(3));
  EXPECT_EQ((TPoint3D{0, 0, 2}), raised->StartPoint());
  auto* post = dynamic_cast<TLine_*>(out.GetEntity(7));
  EXPECT_EQ((TPoint3D{5, 0, 0}), post->StartPoint());
  EXPECT_EQ((TPoint3D{5, 0, 2}), post->EndPoint());
}

TEST_F(DashesTest, OutputTakesTheEntitysColourLayerAndVisibilityAndTheDocumentKeepsItsCurrentEntries) {
  ASSERT_EQ(1, doc.Layers().Add("Kanten"));
  const std::int32_t layer = doc.Layers().GetLayer(1)->Id();
  // The document's colour differs from the line's 5, so a dash that took the current colour would
  // show up as 3.
  doc.CurrentColor = 3;
  // The second argument hides the line, and the dashes are expected to be hidden as well.
  TLine_* line = CurrentEntities().AddLine(1, true, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {20, 0, 0});
  line->SetColor(5);
  line->SetLayer(layer);
  // The current layer and line type are noted before the call, because the dashes are made in the
  // same document and must leave its current entries as they were.
  TCAD_Layer* currentLayer = doc.CurrentLayer();
  TCAD_LType* currentType = doc.GetCurrentLineType();
  doc.CurrentEntityName = "Name";
  ApplyLineTypePattern(*line, LineType("Strichlierte Linie"), out);
  ASSERT_GT(out.Count(), 0);
  TCAD_Entity* dash = out.GetEntity(0);
  EXPECT_EQ(5, dash->Color());
  EXPECT_EQ(layer, dash->LayerId());
  EXPECT_FALSE(dash->Visible());
  // Dashes get the document's first line type. A dashed type on them would have them broken up
  // again when they are drawn.
  EXPECT_EQ(doc.LineTypes().Item(0)->Id(), dash->LineTypeId());
  EXPECT_NE(out.GetEntity(0)->Handle(), out.GetEntity(1)->Handle());
  EXPECT_NE("Name", dash->Handle());
  EXPECT_EQ(3, doc.CurrentColor);
  EXPECT_EQ(currentLayer, doc.CurrentLayer());
  EXPECT_EQ(currentType, doc.GetCurrentLineType());
  EXPECT_EQ("Name", doc.CurrentEntityName);
}

TEST_F(DashesTest, ALineWithADashedLineTypeDrawsItsDashesInsteadOfItself) {
  TLine_* line = CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {100, 0, 0});
  line->SetLineType(LineType("Strichlierte Linie").Id());
  line->BuildList(rci, 0);
  // One Begin per dash means that the line itself is not drawn as well.
  EXPECT_EQ(11u, gl.Count("Begin")) << "ten dashes and the last one of length 0";
  ASSERT_NE(nullptr, line->LineTypeGeometry());
  // The stored dashes belong to the old end point, so the setter discards them and the next
  // BuildList makes new ones: at length 50 there are five dashes and one of length 0.
  line->SetEndPoint({50, 0, 0});
  EXPECT_EQ(nullptr, line->LineTypeGeometry()) << "a change drops the dashes";
  gl.ClearCalls();
  line->BuildList(rci, 0);
  EXPECT_EQ(6u, gl.Count("Begin"));
}

// A dash-gap pattern whose gap carries the text "T" (flag bit 1), sized by
// the text style "LT" of height 2 with factor 1.5, offset (1, 0.5).
struct GapTextCase {
  const char* what;
  // Bit 1 turns the text on. Bit 0 makes the rotation absolute; without it the rotation is added
  // to the segment's direction. Both are seen in the values 2 and 3 below.
  std::uint8_t flags;
  double rotation;
  const char* style;
  double entityScale;
  TPoint3D end;
  // Each text as "x,y angle height", rounded to 1e-3.
  const char* expected;
};

class DashGapTextTest : public DashesTest, public ::testing::WithParamInterface<GapTextCase> {};

TEST_P(DashGapTextTest, TextsSitAtTheEndOfEachGapThatStillFitsBeforeTheLineEnds) {
  const GapTextCase& c = GetParam();
  ASSERT_GE(doc.TextStyles().Add("Beschriftung"), 0);
  // The pattern finds its text style by WideName, not by the name the style was added under, so
  // the cases ask for "LT".
  doc.TextStyles().GetStyle(doc.TextStyles().IndexOfName("Beschriftung"))->WideName = "LT";
  doc.TextStyles().GetStyle(doc.TextStyles().IndexOfName("Beschriftung"))->Height = 2.0;
  TCAD_LType type("Mit Text", nullptr);
  TLinestyle& pattern = type.Pattern();
  pattern.SetElementCount(2);
  pattern.SetPatternLength(10);
  pattern.DashLengths().Add(5.0);
  pattern.DashLengths().Add(-5.0);
  // Complex elements run parallel to the dash lengths, so the dash needs an entry too, and index 1
  // is the one for the gap.
  for (int i = 0; i < 2; ++i) pattern.ComplexElements().Add(std::make_unique<TComplexLineType>());
  TComplexLineType& gap = *pattern.ComplexElements().GetItem(1);
  gap.Flags = c.flags;
  gap.Rotation = c.rotation;
  gap.StyleName = c.style;
  // With the style found, the text height is the style's 2 times this 1.5, so 3. With an unknown
  // style neither number counts, and the height is the entity's scale.
  gap.Scale = 1.5;
  gap.OffsetX = 1.0;
  gap.OffsetY = 0.5;
  gap.Text = "T";

  TLine_* line = CurrentEntities().AddLine(1, false, c.entityScale, ZAxis3D, 0.0, {0, 0, 0}, c.end);
  ApplyLineTypePattern(*line, type, out);
  std::ostringstream texts;
  // Adding 0.0 turns a rounded -0 into 0, which would otherwise print as "-0" and break the text
  // comparison.
  auto r = [](double v) { return std::round(v * 1000) / 1000 + 0.0; };
  for (std::int32_t i = 0; i < out.Count(); ++i)
    if (auto* t = dynamic_cast<TText_*>(out.GetEntity(i))) {
      EXPECT_EQ("T", t->Text());
      EXPECT_EQ("", t->StyleName());
      EXPECT_EQ(t->Position(), t->AlignPoint());
      texts << (texts.tellp() > 0 ? " " : "") << r(t->Position().X) << ',' << r(t->Position().Y) << ' '
            << r(t->Rotation()) << ' ' << r(t->Height());
    }
  EXPECT_EQ(c.expected, texts.str()) << c.what;
}

// The offset (1, 0.5) turns with the text's final angle. On the upward line the gap ends at (0,10)
// and the turned offset (-0.5, 1) gives (-0.5, 11); with absolute rotation 0 the offset stays as
// it is and gives (1, 10.5).
INSTANTIATE_TEST_SUITE_P(
    Cases, DashGapTextTest,
    ::testing::Values(
        // Gaps end at 10, 20 and 30 on a line of 30; the last leaves no room.
        GapTextCase{"along X", 2, 0, "LT", 1.0, {30, 0, 0}, "11,0.5 0 3 21,0.5 0 3"},
        GapTextCase{"turned with the line", 2, 0, "LT", 1.0, {0, 30, 0}, "-0.5,11 90 3 -0.5,21 90 3"},
        GapTextCase{"rotation added to the direction", 2, 90, "LT", 1.0, {30, 0, 0}, "9.5,1 90 3 19.5,1 90 3"},
        GapTextCase{"absolute rotation", 3, 0, "LT", 1.0, {0, 30, 0}, "1,10.5 0 3 1,20.5 0 3"},
        GapTextCase{"unknown style: the entity's scale", 2, 0, "Fehlt", 1.0, {30, 0, 0}, "11,0.5 0 1 21,0.5 0 1"},
        // Scale 2: gaps end at 20 and 40 on a line of 40, offsets and height doubled.
        GapTextCase{"entity scale", 2, 0, "LT", 2.0, {40, 0, 0}, "22,1 0 6"},
        GapTextCase{"no text flag", 0, 0, "LT", 1.0, {30, 0, 0}, ""}));

TEST_F(DashesTest, GapTextsFollowPolylinesAndAnEmptyTextAddsNothing) {
  TCAD_LType type("Mit Text", nullptr);
  TLinestyle& pattern = type.Pattern();
  pattern.SetElementCount(2);
  pattern.SetPatternLength(10);
  pattern.DashLengths().Add(5.0);
  pattern.DashLengths().Add(-5.0);
  for (int i = 0; i < 2; ++i) pattern.ComplexElements().Add(std::make_unique<TComplexLineType>());
  pattern.ComplexElements().GetItem(1)->Flags = 2;
  pattern.ComplexElements().GetItem(1)->Text = "T";
  // Along X to 20, then up to 20: the gaps end at (10,0), (20,0), (20,10) and
  // (20,20); the gap ending on the corner leaves no room on its segment, the
  // last none on the line.
  TLWPolyline_* p = CurrentEntities().AddLWPolyline(1, true, 1.0, ZAxis3D, 0.0, {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}},
                                                     {}, 0, 0.0, 0.0);
  // Offsets are left at their defaults, so the texts stand exactly on the gap ends. Their angles,
  // 0 and then 90, come from the segment on which the gap ends.
  ApplyLineTypePattern(*p, type, out);
  std::ostringstream texts;
  for (std::int32_t i = 0; i < out.Count(); ++i)
    if (auto* t = dynamic_cast<TText_*>(out.GetEntity(i))) {
      texts << t->Position().X << ',' << t->Position().Y << ' ' << t->Rotation() << ';';
      EXPECT_FALSE(t->Visible()) << "hidden like its entity";
    }
  EXPECT_EQ("10,0 0;20,10 90;", texts.str());

  // The flag still asks for a text, so it is the empty string alone that suppresses the entity.
  pattern.ComplexElements().GetItem(1)->Text.clear();
  ApplyLineTypePattern(*p, type, out);
  for (std::int32_t i = 0; i < out.Count(); ++i) EXPECT_EQ(nullptr, dynamic_cast<TText_*>(out.GetEntity(i)));
}

}  // namespace
}  // namespace cad
