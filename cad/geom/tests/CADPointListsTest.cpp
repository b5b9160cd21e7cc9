/*
 * Checks the point and vertex lists through their public calls: capacity growth, indices outside
 * the list, copying, appending and clearing. The FilledList tests start from five points whose
 * coordinates are computed from their index, so a lost or misplaced point shows in the value read
 * back. The vertex tests also cover ownership, since those lists hold heap objects that callers
 * reach by pointer.
 */
#include "cad/geom/CADPointLists.h"

#include <gtest/gtest.h>

namespace cad {
namespace {

// The quarter is cut to a whole number: 76 + 19 = 95, then 95 + 23 = 118. At 60 the step is still
// 16, because a quarter would be only 15.
TEST(Point3DList, GrowthSteps) {
  TPoint3DList list;
  EXPECT_EQ(0, list.Capacity());
  // Capacity after adding the n-th point: 4 at a time up to 12, then 16, then a quarter.
  const std::pair<int, int> expected[] = {{1, 4},   {4, 4},   {5, 8},   {9, 12},  {13, 28},
                                          {29, 44}, {45, 60}, {61, 76}, {77, 95}, {96, 118}};
  // Carries over from row to row, so the counts in the table must ascend.
  int added = 0;
  for (const auto& [count, capacity] : expected) {
    while (added < count) list.Add(Point3D(added, 0, 0)), ++added;
    EXPECT_EQ(capacity, list.Capacity()) << "after " << count << " points";
  }
  EXPECT_EQ(96, list.Count());
  TPoint3D p;
  // X equals the index, so this last point also shows that the values are right after all the
  // regrowth.
  list.GetPoint(95, p);
  EXPECT_EQ(Point3D(95, 0, 0), p);
}

// 68 / 4 = 17 is already more than the fixed step of 16, so the result is 68 + 17 = 85.
TEST(Point3DList, GrowFromSixtyEightStepsByAQuarter) {
  TPoint3DList list;
  list.SetCapacity(68);
  list.Grow();
  EXPECT_EQ(85, list.Capacity());
}

TEST(Point3DList, SetCapacityNeverShrinks) {
  TPoint3DList list;
  list.SetCapacity(10);
  EXPECT_EQ(10, list.Capacity());
  list.SetCapacity(5);
  EXPECT_EQ(10, list.Capacity());
  EXPECT_EQ(0, list.Count());
}

// Point i is (i, 10 * i, 0). Googletest builds a new fixture for each test, so changes made to the
// list in one test do not reach another.
class FilledList : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 5; ++i) list.Add(Point3D(i, 10 * i, 0));
  }
  TPoint3D At(int i) const {
    // GetPoint leaves its output alone for a bad index, so a failed read returns (-1, -1, -1),
    // which matches no point of the fixture.
    TPoint3D p{-1, -1, -1};
    list.GetPoint(i, p);
    return p;
  }
  TPoint3DList list;
};

TEST_F(FilledList, DeleteMovesLaterPointsDown) {
  EXPECT_TRUE(list.Delete(1));
  ASSERT_EQ(4, list.Count());
  EXPECT_EQ(Point3D(0, 0, 0), At(0));
  EXPECT_EQ(Point3D(2, 20, 0), At(1));
  EXPECT_EQ(Point3D(4, 40, 0), At(3));
  // Index 3 is now the last point, so nothing has to move down and the point before it must stay
  // as it was.
  EXPECT_TRUE(list.Delete(3));
  EXPECT_EQ(3, list.Count());
  EXPECT_EQ(Point3D(3, 30, 0), At(2));
}

// Index 5 equals the count and is the first one past the end. Reads and writes there are ignored
// without an error; only Delete reports the failure.
TEST_F(FilledList, IndexOutsideAnswersNothing) {
  EXPECT_FALSE(list.Delete(-1));
  EXPECT_FALSE(list.Delete(5));
  EXPECT_EQ(5, list.Count());
  TPoint3D untouched{7, 7, 7};
  list.GetPoint(5, untouched);
  EXPECT_EQ(Point3D(7, 7, 7), untouched);
  list.GetPoint(-1, untouched);
  EXPECT_EQ(Point3D(7, 7, 7), untouched);
  list.SetPoint(5, Point3D(1, 1, 1));
  list.SetPoint(-1, Point3D(1, 1, 1));
  EXPECT_EQ(Point3D(4, 40, 0), At(4));
  list.SetPoint(4, Point3D(1, 1, 1));
  EXPECT_EQ(Point3D(1, 1, 1), At(4));
}

TEST_F(FilledList, TranslateMovesEveryPoint) {
  list.Translate(Point3D(1, 2, 3));
  EXPECT_EQ(Point3D(1, 2, 3), At(0));
  EXPECT_EQ(Point3D(5, 42, 3), At(4));
}

TEST_F(FilledList, AssignCopiesAndSizesToTheCount) {
  TPoint3DList copy;
  copy.Add(Point3D(9, 9, 9));
  copy.Assign(list);
  EXPECT_EQ(5, copy.Count());
  // Exactly the count, although five single adds gave the source a capacity of 8.
  EXPECT_EQ(5, copy.Capacity());
  TPoint3D p;
  copy.GetPoint(3, p);
  EXPECT_EQ(Point3D(3, 30, 0), p);
  copy.Assign(TPoint3DList());
  EXPECT_EQ(0, copy.Count());
  copy.Assign(copy);
  EXPECT_EQ(0, copy.Count());
}

TEST_F(FilledList, AddListAppendsInOrderAndToItself) {
  TPoint3DList other;
  other.Add(Point3D(-1, 0, 0));
  other.AddList(list);
  EXPECT_EQ(6, other.Count());
  TPoint3D p;
  other.GetPoint(5, p);
  EXPECT_EQ(Point3D(4, 40, 0), p);
  // The number of points to append has to be fixed before the first one is added; a loop that read
  // the growing count again would never reach its end.
  list.AddList(list);
  EXPECT_EQ(10, list.Count());
  EXPECT_EQ(Point3D(4, 40, 0), At(9));
  EXPECT_EQ(Point3D(0, 0, 0), At(5));
}

TEST_F(FilledList, ClearReleasesEverything) {
  list.Clear();
  EXPECT_EQ(0, list.Count());
  EXPECT_EQ(0, list.Capacity());
  list.Add(Point3D(1, 1, 1));
  // Growth starts again from nothing with the first step of 4.
  EXPECT_EQ(4, list.Capacity());
}

// AddVertex hands out a pointer to a vertex that the list owns, with its normal already set to +Z.
// Add takes over a vertex made elsewhere and refuses null without counting it.
TEST(VertexList, AddVertexDefaultsAndLookup) {
  TVertexList list;
  TDQVertex* v = list.AddVertex();
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(Point3D(0, 0, 0), v->Point);
  EXPECT_EQ(Point3D(0, 0, 1), v->Normal);
  EXPECT_EQ(0, v->FaceVertex4);
  EXPECT_TRUE(v->Text.empty());
  EXPECT_EQ(v, list.GetVertex(0));
  EXPECT_EQ(nullptr, list.GetVertex(1));
  EXPECT_EQ(nullptr, list.GetVertex(-1));
  // A vertex made outside the list has a null normal.
  auto own = std::make_unique<TDQVertex>();
  EXPECT_EQ(Point3D(0, 0, 0), own->Normal);
  EXPECT_TRUE(list.Add(std::move(own)));
  EXPECT_FALSE(list.Add(nullptr));
  EXPECT_EQ(2, list.Count());
}

// The fields get values different from their neighbours', so a field that is skipped or copied
// from the wrong place shows up.
TEST(VertexList, AssignCopiesEveryFieldIncludingTheNormal) {
  TVertexList source;
  TDQVertex* v = source.AddVertex();
  v->Point = Point3D(1, 2, 3);
  v->Text = "A";
  v->StartWidth = 0.1;
  v->EndWidth = 0.2;
  v->Bulge = 0.5;
  v->TangentDirection = 0.3;
  v->Normal = Point3D(0, 1, 0);
  v->FaceVertex1 = 1;
  v->FaceVertex2 = 2;
  v->FaceVertex3 = 3;
  v->FaceVertex4 = 16;
  source.AddVertex();

  TVertexList copy;
  // Three old vertices against two in the source: Assign has to drop the previous content, not
  // append or overwrite in part.
  copy.AddVertex();
  copy.AddVertex();
  copy.AddVertex();
  copy.Assign(source);
  ASSERT_EQ(2, copy.Count());
  const TDQVertex* c = copy.GetVertex(0);
  // The copy owns vertices of its own; sharing them would tie both lists to the same objects.
  ASSERT_NE(v, c);
  EXPECT_EQ(Point3D(1, 2, 3), c->Point);
  EXPECT_EQ("A", c->Text);
  EXPECT_EQ(0.1, c->StartWidth);
  EXPECT_EQ(0.2, c->EndWidth);
  EXPECT_EQ(0.5, c->Bulge);
  EXPECT_EQ(0.3, c->TangentDirection);
  EXPECT_EQ(Point3D(0, 1, 0), c->Normal);
  EXPECT_EQ(1, c->FaceVertex1);
  EXPECT_EQ(2, c->FaceVertex2);
  EXPECT_EQ(3, c->FaceVertex3);
  EXPECT_EQ(16, c->FaceVertex4);
  copy.Clear();
  EXPECT_EQ(0, copy.Count());
}

TEST(MarkPointList, StartsAndStaysEmpty) {
  TMarkPointList marks;
  EXPECT_EQ(0, marks.Count());
  marks.Clear();
  EXPECT_EQ(0, marks.Count());
}

// The second argument is the highest valid index, itself included, so an empty list passes -1 and
// accepts nothing.
TEST(CADList, InRange) {
  EXPECT_TRUE(TCAD_List::InRange(0, 0));
  EXPECT_TRUE(TCAD_List::InRange(3, 3));
  EXPECT_FALSE(TCAD_List::InRange(-1, 3));
  EXPECT_FALSE(TCAD_List::InRange(0, -1));
}

}  // namespace
}  // namespace cad
