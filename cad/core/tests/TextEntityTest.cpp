// TEXT and MTEXT on a recording GL with the document's font manager and the
// installed Liberation Sans ("Arial", 2048 units per em): H rises 1409 units
// and advances 1479, g falls 425 and advances 1139, A and B rise 1409.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cad/core/CADMText.h"
#include "cad/core/CADText.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

// Checks TEXT and MTEXT mainly through the GL calls they leave on a recorder. A test adds an
// entity to the document's current list, draws it, and reads the scale, move, turn and glyph-list
// calls back as text or numbers. Draw empties the recording first, so whatever is read belongs to
// the last entity drawn. Expected sizes are font units divided by the constant below, while the
// extents of an MTEXT are built from glyph sizes in whole pixels. Other tests follow the same
// entities through extents, picking, snapping, change events, copying and moving.
constexpr double kEm = 2048.0;

class TextEntity : public EntityTest {
 protected:
  // The width factor is passed as 0, and with a height of 0 as well the entity records no Scalef
  // at all, which the alignment test relies on.
  TText_* AddText(const std::string& text, double height, std::uint8_t horz = 0, std::uint8_t vert = 0,
                  const TPoint3D& position = {}, const TPoint3D& alignPoint = {}) {
    return CurrentEntities().AddText(1, false, 1.0, ZAxis3D, 0.0, 0.0, position, alignPoint, text, "", height, 0.0,
                                     0.0, 0, horz, vert);
  }
  TMText_* AddMText(const std::string& text, double height, std::uint8_t attachment = 1, const TPoint3D& position = {},
                    const TPoint3D& direction = {}, double rotation = 0.0, double spacing = 1.0) {
    return CurrentEntities().AddMText(1, false, 1.0, ZAxis3D, 0.0, rotation, position, direction, text, "", height,
                                      1.0, 1000.0, 0.0, spacing, 0.0, attachment, 0, 1);
  }
  void Draw(TCAD_Entity& e) {
    gl.ClearCalls();
    e.DoRender(rci, true, false, 0);
  }
  // The float arguments of every call named Name, in order.
  std::vector<std::vector<double>> Args(const std::string& name) const {
    // Turns "Scalef(2,1,1)" into {2, 1, 1}: the start pointer skips the name and its bracket, then
    // strtod reads a number and the comma after it is stepped over. The arguments must all be
    // numbers, since strtod is what moves the pointer on.
    std::vector<std::vector<double>> result;
    for (const std::string& call : gl.CallsNamed(name)) {
      std::vector<double> values;
      const char* p = call.c_str() + name.size() + 1;
      while (*p != '\0' && *p != ')') {
        char* end = nullptr;
        values.push_back(std::strtod(p, &end));
        p = *end == ',' ? end + 1 : end;
      }
      result.push_back(values);
    }
    return result;
  }
  // Calls from the first CallLists or Scalef/Translatef after the entity matrix.
  std::string PlacementCalls() const {
    std::string s;
    bool inside = false;
    for (const std::string& call : gl.Calls()) {
      // Moves made before the entity matrix are left out. From there the scales, shifts and turns
      // are joined by blanks until the first CallLists, so only the placement of the first glyph
      // run is returned.
      if (call.rfind("MultMatrixd", 0) == 0) inside = true;
      else if (inside && (call.rfind("Scalef", 0) == 0 || call.rfind("Translatef", 0) == 0 ||
                          call.rfind("Rotatef", 0) == 0))
        s += (s.empty() ? "" : " ") + call;
      else if (call.rfind("CallLists", 0) == 0) break;
    }
    return s;
  }
};

TEST_F(TextEntity, HeightMakesTheHighestGlyphTopEqualToIt) {
  TText_* text = AddText("Hg", 10.0);
  Draw(*text);
  ASSERT_NE(nullptr, text->FontEntry());
  const auto scales = Args("Scalef");
  ASSERT_EQ(1u, scales.size());
  // The scale is 10 x 2048 / 1409, about 14.535, which brings the 1409 units of H up to exactly
  // 10.
  EXPECT_NEAR(10.0, scales[0][0] * 1409 / kEm, 1e-4);
  EXPECT_EQ(scales[0][0], scales[0][1]);
  EXPECT_EQ(1u, gl.Count("ListBase"));
  // The glyph lists are called by character code: H is 72 and g is 103.
  EXPECT_EQ("CallLists(72,103)", gl.CallsNamed("CallLists").at(0));
  EXPECT_EQ(gl.Count("PushMatrix"), gl.Count("PopMatrix"));
  double w = 0, d = 0, a = 0;
  text->MeasureText(nullptr, w, d, a);
  // The measures are in ems and leave the height of 10 out: 2618 / 2048 is about 1.278, whatever
  // the text height.
  EXPECT_NEAR((1479 + 1139) / kEm, w, 1e-6);
  EXPECT_NEAR(-425 / kEm, d, 1e-6);
  EXPECT_NEAR(1409 / kEm, a, 1e-6);
}

TEST_F(TextEntity, AlignmentsShiftByTheMeasuredString) {
  // "Hg" in glyph units: width 2618/2048, ascent 1409/2048, descent -425/2048.
  char w[32], half[32], a[32], d[32], mid[32];
  // The expected shifts are printed with %g because they are compared as text with the recorded
  // calls.
  std::snprintf(w, sizeof w, "%g", -2618 / kEm);
  std::snprintf(half, sizeof half, "%g", -2618 / kEm / 2);
  std::snprintf(a, sizeof a, "%g", -1409 / kEm);
  std::snprintf(d, sizeof d, "%g", 425 / kEm);
  // Half way between descent and ascent lies (1409 - 425) / 2 = 492 units above the baseline, so
  // the string moves down by 492 / 2048, about 0.240.
  std::snprintf(mid, sizeof mid, "%g", (425 / kEm - 1409 / kEm) / 2);
  // Horizontal 1 and 2 move left by half and by the full width, while 3, 4 and 5 move nothing.
  // Vertical 1 lifts by the descent, 2 centres and 3 lowers by the ascent. When both apply, the
  // horizontal shift is a call of its own and comes first.
  const struct {
    std::uint8_t horz, vert;
    std::string calls;
  } cases[] = {
      {0, 0, ""},
      {1, 0, std::string("Translatef(") + half + ",0,0)"},
      {2, 0, std::string("Translatef(") + w + ",0,0)"},
      {3, 0, ""},
      {4, 0, ""},
      {5, 0, ""},
      {0, 3, std::string("Translatef(0,") + a + ",0)"},
      {0, 1, std::string("Translatef(0,") + d + ",0)"},
      {0, 2, std::string("Translatef(0,") + mid + ",0)"},
      {2, 3, std::string("Translatef(") + w + ",0,0) Translatef(0," + a + ",0)"},
  };
  for (const auto& c : cases) {
    Draw(*AddText("Hg", 0.0, c.horz, c.vert));
    EXPECT_EQ(c.calls, PlacementCalls()) << int(c.horz) << "," << int(c.vert);
  }
}

TEST_F(TextEntity, WidthFactorAndRotationComeFirst) {
  // Here 30 is the rotation and 2 the width factor. The order of the calls matters: GL applies the
  // later one to the glyphs first, so turning and stretching would give another shape if swapped.
  TText_* text = CurrentEntities().AddText(1, false, 1.0, ZAxis3D, 0.0, 30.0, {}, {}, "H", "", 0.0, 2.0, 0.0, 0, 0, 0);
  Draw(*text);
  EXPECT_EQ("Scalef(2,1,1) Rotatef(30,0,0,1)", PlacementCalls());
}

TEST_F(TextEntity, EmptyTextsAreNotAddedAndDrawNothing) {
  const std::int32_t before = CurrentEntities().Count();
  EXPECT_EQ(nullptr, AddText("", 5.0));
  EXPECT_EQ(nullptr, AddMText("", 5.0));
  EXPECT_EQ(before, CurrentEntities().Count());
  // CreateEntity gets past the check for an empty string in the Add methods, so an entity without
  // text can exist and must cope with being drawn and measured.
  auto* made = static_cast<TText_*>(CurrentEntities().CreateEntity(kEntityText));
  ASSERT_NE(nullptr, made);
  Draw(*made);
  EXPECT_EQ(nullptr, made->FontEntry());
  EXPECT_EQ(0u, gl.Count("CallLists"));
  // Starting from 1 shows that MeasureText writes zeros for an empty text instead of leaving the
  // arguments alone.
  double w = 1, d = 1, a = 1;
  made->MeasureText(nullptr, w, d, a);
  EXPECT_EQ(0.0, w + d + a);
  auto* mtext = static_cast<TMText_*>(CurrentEntities().CreateEntity(kEntityMText));
  ASSERT_NE(nullptr, mtext);
  EXPECT_EQ(0, mtext->Lines().Count());
  Draw(*mtext);
  EXPECT_EQ(0u, gl.Count("CallLists"));
}

TEST_F(TextEntity, CodesPastTheSetDrawTheSubstitute) {
  // The euro sign takes three bytes in UTF-8 but gives a single code, 63, the question mark; the
  // digit after it stays 49.
  TText_* text = AddText("\u20AC1", 0.0);
  Draw(*text);
  EXPECT_EQ("CallLists(63,49)", gl.CallsNamed("CallLists").at(0));
}

TEST_F(TextEntity, AlignPointDefaultsToThePositionAndMovesWithIt) {
  TText_* text = AddText("x", 1.0, 0, 0, {5, 6, 0});
  // An align point left at zero takes over the position, and a later Translate moves both by the
  // same amount. A point that was given, such as (9, 9, 0) below, is kept.
  EXPECT_EQ((TPoint3D{5, 6, 0}), text->AlignPoint());
  text->Translate({1, 2, 3});
  EXPECT_EQ((TPoint3D{6, 8, 3}), text->Position());
  EXPECT_EQ((TPoint3D{6, 8, 3}), text->AlignPoint());
  TText_* other = AddText("x", 1.0, 0, 0, {5, 6, 0}, {9, 9, 0});
  EXPECT_EQ((TPoint3D{9, 9, 0}), other->AlignPoint());
}

TEST_F(TextEntity, ATextIsNeverPickedButAnMTextOfTheSamePlaceIs) {
  // Mode 64 is the one under which the MTEXT offers its position as a snap point at the end of
  // this test.
  doc.Globals().SetOSMode(64);
  TText_* text = AddText("HHHH", 10.0, 0, 0, {100, 100, 0});
  TMText_* mtext = AddMText("HHHH", 10.0, 7, {100, 100, 0});
  for (TText_* e : {static_cast<TText_*>(text), static_cast<TText_*>(mtext)}) Draw(*e);
  TPoint3D max = Max(), min = Min();
  EXPECT_FALSE(text->GetExtents(max, min));
  ASSERT_TRUE(mtext->GetExtents(max, min));
  // Attachment 7 puts the bottom left corner at the position. At height 10 a pixel is a fifth of a
  // unit, so four H give a box from (100, 100) to (128.8, 107). The edge window cuts through its
  // top and bottom, and the wide one holds it whole.
  const TScreenPoint inside{110, 104}, wideA{0, 0}, wideB{400, 400}, edgeA{105, 90}, edgeB{115, 110};
  EXPECT_FALSE(text->HitTest(projection, inside));
  EXPECT_FALSE(text->CrossesWindow(projection, edgeA, edgeB));
  EXPECT_FALSE(text->InWindow(projection, wideA, wideB));
  EXPECT_TRUE(mtext->HitTest(projection, inside));
  EXPECT_TRUE(mtext->CrossesWindow(projection, edgeA, edgeB));
  EXPECT_FALSE(mtext->CrossesWindow(projection, {108, 102}, {112, 106}));  // wholly inside the box
  EXPECT_TRUE(mtext->InWindow(projection, wideA, wideB));
  // This window starts at x = 101 and leaves out the left edge at 100, so the box is no longer
  // wholly inside.
  EXPECT_FALSE(mtext->InWindow(projection, {101, 0}, wideB));

  TSnapResult best;
  // The TEXT must leave the result empty, which lets the same result serve for the MTEXT right
  // after it.
  text->FindSnapPoints({100, 102}, projection, best);
  EXPECT_TRUE(best.Entities.empty());
  mtext->FindSnapPoints({100, 102}, projection, best);
  ASSERT_EQ(1u, best.Entities.size());
  EXPECT_EQ(mtext, best.Best);
  EXPECT_EQ((TPoint3D{100, 100, 0}), best.Point);
  EXPECT_EQ(64, best.SnapMode);
}

// ---- MTEXT --------------------------------------------------------------------------------------

TEST_F(TextEntity, SecondBaselineLiesFiveThirdsOfTheFirstAscentTimesTheFactorBelow) {
  for (double factor : {1.0, 1.5}) {
    TMText_* m = AddMText("AB\\PCD", 2.5, 1, {}, {}, 0.0, factor);
    ASSERT_EQ(2, m->Lines().Count());
    Draw(*m);
    const double a0 = 2.5 * 1409 / kEm;
    // Each line is drawn inside its own push; the block moves down after each.
    std::vector<double> steps;
    // Only downward moves without a sideways part are kept, which leaves the steps from line to
    // line. With factor 1.0 they are about 1.720, 2.867 and 2.867; with 1.5 the last two grow to
    // 4.300.
    for (const auto& t : Args("Translatef"))
      if (t[0] == 0 && t[1] < 0) steps.push_back(-t[1]);
    ASSERT_EQ(3u, steps.size()) << factor;  // the first ascent, then one step per line
    EXPECT_NEAR(a0, steps[0], 1e-5);
    EXPECT_NEAR(a0 * 5 / 3 * factor, steps[1], 1e-5);
    EXPECT_NEAR(a0 * 5 / 3 * factor, steps[2], 1e-5);
    EXPECT_EQ(2u, gl.Count("CallLists"));
    EXPECT_EQ(gl.Count("PushMatrix"), gl.Count("PopMatrix"));
    // The block: "CD" is the wider line (C and D advance 1479, A and B 1366);
    // C falls 20 units below the baseline.
    EXPECT_NEAR(2.5 * 2958 / kEm, m->BlockSize()[0], 1e-5);
    // The factor does not enter the block height: it is about 4.611 for both 1.0 and 1.5, though
    // the drawn lines lie further apart with 1.5.
    EXPECT_NEAR(a0 * (1 + 5.0 / 3.0) + 2.5 * 20 / kEm, m->BlockSize()[1], 1e-5);
  }
}

TEST_F(TextEntity, DirectionAtCreationTurnsTheText) {
  EXPECT_NEAR(90.0, AddMText("x", 1, 1, {5, 5, 0}, {0, 1, 0})->Rotation(), 1e-9);
  // A direction wins over the rotation passed with it: along the X axis it gives 0 and the 30 is
  // dropped.
  EXPECT_EQ(0.0, AddMText("x", 1, 1, {5, 5, 0}, {1, 0, 0}, 30.0)->Rotation());
  // The views pass the position as direction: the rotation given stays.
  EXPECT_EQ(30.0, AddMText("x", 1, 1, {5, 5, 0}, {5, 5, 0}, 30.0)->Rotation());
}

TEST_F(TextEntity, AttachmentPointsPlaceTheBlock) {
  const TPoint3D at{100, 50, 0};
  // "HH" at height 50 measures 72 x 35 (whole pixels at 50 pixels per unit).
  const struct {
    std::uint8_t attachment;
    double minX, minY, maxX, maxY;
  } cases[] = {{1, 100, 15, 172, 50}, {5, 64, 32.5, 136, 67.5}, {9, 28, 50, 100, 85}, {7, 100, 50, 172, 85}};
  // With a block of 72 x 35, attachment 1 hangs it below and to the right of the point, 5 centres
  // it (100 - 36 = 64, 50 - 17.5 = 32.5), 9 puts it above and to the left, and 7 above and to the
  // right.
  for (const auto& c : cases) {
    TMText_* m = AddMText("HH", 50.0, c.attachment, at);
    TPoint3D max = Max(), min = Min();
    ASSERT_TRUE(m->GetExtents(max, min));
    EXPECT_NEAR(c.minX, min.X, 1e-3) << int(c.attachment);
    EXPECT_NEAR(c.minY, min.Y, 1e-3) << int(c.attachment);
    EXPECT_NEAR(c.maxX, max.X, 1e-3) << int(c.attachment);
    EXPECT_NEAR(c.maxY, max.Y, 1e-3) << int(c.attachment);
    ASSERT_EQ(4u, m->Corners().size());
  }
}

TEST_F(TextEntity, TurnedBoxCoversTheTurnedBlock) {
  // The direction (0, 1, 0) is a quarter turn, which takes (x, y) to (-y, x): the width of 72 runs
  // up the Y axis and the height of 35 goes to negative x.
  TMText_* m = AddMText("HH", 50.0, 7, {0, 0, 0}, {0, 1, 0});
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(m->GetExtents(max, min));
  // Bottom left at the origin, running up: x from -35 to 0, y from 0 to 72.
  EXPECT_NEAR(-35, min.X, 1e-3);
  EXPECT_NEAR(0, max.X, 1e-3);
  EXPECT_NEAR(0, min.Y, 1e-3);
  EXPECT_NEAR(72, max.Y, 1e-3);
}

TEST_F(TextEntity, SameTextKeepsTheLinesAndANewOneReplacesThem) {
  TMText_* m = AddMText("one two", 2.0);
  // The address of the first run shows whether the text was parsed again: setting an equal text
  // must leave this very object in place. The pointer must not be used once a different text is
  // set.
  const TGLTextItem* first = m->Lines().GetLine(0)->GetItem(0);
  m->SetText("one two");
  EXPECT_EQ(first, m->Lines().GetLine(0)->GetItem(0));
  int changes = 0;
  m->OnChange = [&](TCAD_Entity*) { ++changes; };
  m->SetText("a\\Pb\\Pc");
  EXPECT_EQ(3, m->Lines().Count());
  EXPECT_GT(changes, 0);
  EXPECT_TRUE(m->LayoutDirty());
  // A new height reaches the runs of the last line too, without the text being set again.
  m->SetHeight(4.0);
  EXPECT_EQ(4.0, m->Lines().GetLine(2)->GetItem(0)->TextDescription().TextHeight());
}

TEST_F(TextEntity, ACopiedMTextDrawsTheSameLines) {
  TMText_* m = AddMText("{\\H2x;big} small\\Pnext", 3.0, 5, {1, 2, 0});
  Draw(*m);
  // Kept as a copy, because the next Draw clears the recording.
  const std::vector<std::string> drawn = gl.CallsNamed("CallLists");
  auto* copy = static_cast<TMText_*>(CurrentEntities().AddCopy(*m));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(m->Text(), copy->Text());
  EXPECT_EQ(5, copy->TextFlags());
  EXPECT_EQ(1000.0, copy->BoxValue1());
  Draw(*copy);
  EXPECT_EQ(drawn, gl.CallsNamed("CallLists"));
  // The code H2x doubles the entity's height of 3 to 6, and the copy must carry the same run
  // height.
  EXPECT_EQ(6.0, copy->Lines().GetLine(0)->GetItem(0)->TextDescription().TextHeight());
}

TEST_F(TextEntity, MovingAnMTextMovesItsBoxNotItsDirection) {
  TMText_* m = AddMText("HH", 50.0, 7, {0, 0, 0}, {1, 0, 0});
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(m->GetExtents(max, min));
  m->Translate({10, 20, 0});
  EXPECT_NEAR(10, m->Position().X, 1e-5);
  // In an MTEXT the align point holds the direction, so Translate must leave it alone; moving it
  // would turn the text. A TEXT moves its align point along.
  EXPECT_EQ((TPoint3D{1, 0, 0}), m->AlignPoint());
  // The box starts afresh, so that the extents taken before the move cannot hold the minimum at 0.
  max = Max(), min = Min();
  ASSERT_TRUE(m->GetExtents(max, min));
  EXPECT_NEAR(10, min.X, 1e-3);
  EXPECT_NEAR(20, min.Y, 1e-3);
}

}  // namespace
}  // namespace cad
