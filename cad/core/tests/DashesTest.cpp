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
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

class DashesTest : public EntityTest {
 protected:
  TCAD_EntityList out{&doc, kListOrdinary};

  TCAD_LType& LineType(const std::string& name) {
    for (std::int32_t i = 0; i < doc.LineTypes().Count(); ++i)
      if (doc.LineTypes().Item(i)->Name() == name) return *doc.LineTypes().Item(i);
    throw std::runtime_error("no line type " + name);
  }
  // The output as "x0-x1" for lines along X, "(x,y)-(x,y)" otherwise, ".x" for points.
  std::string Drawn(bool alongX = true) const {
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
  ApplyLineTypePattern(*line, LineType("Strichlierte Linie"), out);
  EXPECT_EQ("0-5 10-15 20-25 30-35 40-45 50-55 60-65 70-75 80-85 90-95 100-100", Drawn());
  EXPECT_EQ(kListLineTypeGeometry, out.ListKind());
  EXPECT_EQ(2, out.GetEntity(0)->LineWidth());

  doc.Globals().SetLTScale(0.1);  // repeat 1: exactly a hundredth of the line, still dashed
  ApplyLineTypePattern(*line, LineType("Strichlierte Linie"), out);
  EXPECT_GE(out.Count(), 100);
  doc.Globals().SetLTScale(0.05);
  ApplyLineTypePattern(*line, LineType("Strichlierte Linie"), out);
  EXPECT_EQ("0-100", Drawn());
  doc.Globals().SetLTScale(1.0);
  line->SetLineTypeScale(2.0);  // the entity's own scale doubles the pattern
  ApplyLineTypePattern(*line, LineType("Strichlierte Linie"), out);
  EXPECT_EQ("0-10 20-30 40-50 60-70 80-90 100-100", Drawn());
}

TEST_F(DashesTest, DotsGapsAndEmptyLines) {
  TLine_* line = CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {20, 0, 0});
  ApplyLineTypePattern(*line, LineType("Punktierte Linie"), out);
  EXPECT_EQ(".5 .10 .15 .20", Drawn()) << "a gap first, then a dot";
  ApplyLineTypePattern(*line, LineType("Strichpunktlinie"), out);
  EXPECT_EQ("0-5 .10 15-20", Drawn());
  TLine_* dot = CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {3, 3, 0}, {3, 3, 1e-11});
  ApplyLineTypePattern(*dot, LineType("Strichlierte Linie"), out);
  EXPECT_EQ(0, out.Count());
}

TEST_F(DashesTest, APatternOfZeroDashesIsDrawnSolidInsteadOfWalkingForever) {
  TCAD_LType zero("Null", nullptr);
  zero.Pattern().SetElementCount(2);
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
    EXPECT_NEAR(10, Distance3D(dash->StartPoint(), {50, 0, 0}), 0.05) << "on the circle, in world coordinates";
  }
  EXPECT_NEAR(30 + (640 * std::sin(std::numbers::pi / 32) - 60), dashed, 1e-9);
  TLine_* thick = CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 2.0, {0, 0, 0}, {20, 0, 0});
  ApplyLineTypePattern(*thick, LineType("Strichlierte Linie"), out);
  // Dashes 0-5, 10-15, 20-20 below and above, then a post at each of the six recorded ends.
  ASSERT_EQ(3 + 3 + 6, out.Count());
  auto* raised = dynamic_cast<TLine_*>(out.GetEntity(3));
  EXPECT_EQ((TPoint3D{0, 0, 2}), raised->StartPoint());
  auto* post = dynamic_cast<TLine_*>(out.GetEntity(7));
  EXPECT_EQ((TPoint3D{5, 0, 0}), post->StartPoint());
  EXPECT_EQ((TPoint3D{5, 0, 2}), post->EndPoint());
}

TEST_F(DashesTest, OutputTakesTheEntitysColourLayerAndVisibilityAndTheDocumentKeepsItsCurrentEntries) {
  ASSERT_EQ(1, doc.Layers().Add("Kanten"));
  const std::int32_t layer = doc.Layers().GetLayer(1)->Id();
  doc.CurrentColor = 3;
  TLine_* line = CurrentEntities().AddLine(1, true, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {20, 0, 0});
  line->SetColor(5);
  line->SetLayer(layer);
  TCAD_Layer* currentLayer = doc.CurrentLayer();
  TCAD_LType* currentType = doc.GetCurrentLineType();
  doc.CurrentEntityName = "Name";
  ApplyLineTypePattern(*line, LineType("Strichlierte Linie"), out);
  ASSERT_GT(out.Count(), 0);
  TCAD_Entity* dash = out.GetEntity(0);
  EXPECT_EQ(5, dash->Color());
  EXPECT_EQ(layer, dash->LayerId());
  EXPECT_FALSE(dash->Visible());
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
  EXPECT_EQ(11u, gl.Count("Begin")) << "ten dashes and the last one of length 0";
  ASSERT_NE(nullptr, line->LineTypeGeometry());
  line->SetEndPoint({50, 0, 0});
  EXPECT_EQ(nullptr, line->LineTypeGeometry()) << "a change drops the dashes";
  gl.ClearCalls();
  line->BuildList(rci, 0);
  EXPECT_EQ(6u, gl.Count("Begin"));
}

}  // namespace
}  // namespace cad
