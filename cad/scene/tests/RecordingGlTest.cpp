/*
 * Pins down the recording GL that stands in for a driver in other scene tests. Calls become text
 * records with their arguments, tessellation callbacks run without any triangulating, and the
 * model-view matrix is tracked so that it can be read back.
 */
#include <gtest/gtest.h>

#include "cad/scene/RecordingGl.h"

namespace cad {
namespace {

TEST(RecordingGl, OneRecordPerQuadricCall) {
  RecordingGl gl;
  const GlQuadric q = gl.NewQuadric();
  gl.QuadricDrawStyle(q, GluDrawStyle::Line);
  gl.Cylinder(q, 1, 0.5, 2, 16, 1);
  gl.PartialDisk(q, 0, 3, 24, 1, 90, 180);
  gl.DeleteQuadric(q);
  const std::vector<std::string> expected = {"NewQuadric()", "QuadricDrawStyle(1,Line)", "Cylinder(1,1,0.5,2,16,1)",
                                             "PartialDisk(1,0,3,24,1,90,180)", "DeleteQuadric(1)"};
  EXPECT_EQ(expected, gl.Calls());
}

TEST(RecordingGl, TessellatorReportsEachContourAsOnePolygon) {
  RecordingGl gl;
  const GlTess t = gl.NewTess();
  std::vector<std::string> reported;
  GluTessCallbacks callbacks;
  callbacks.Begin = [&reported](GlPrimitive p) { reported.push_back(GlName(p)); };
  // The callback gets back the pointer given to TessVertex, so labels can serve as vertex data.
  callbacks.Vertex = [&reported](void* data) { reported.push_back(static_cast<const char*>(data)); };
  callbacks.End = [&reported] { reported.push_back("end"); };
  gl.TessCallbacks(t, callbacks);
  const double p[3] = {0, 0, 0};
  char a[] = "a", b[] = "b", c[] = "c";
  gl.TessBeginPolygon(t);
  gl.TessBeginContour(t);
  gl.TessVertex(t, p, a);
  gl.TessVertex(t, p, b);
  gl.TessEndContour(t);
  gl.TessBeginContour(t);
  gl.TessVertex(t, p, c);
  gl.TessEndContour(t);
  gl.TessEndPolygon(t);
  // The contours come back in order, one polygon each, although all three vertices share one
  // position.
  EXPECT_EQ((std::vector<std::string>{"Polygon", "a", "b", "end", "Polygon", "c", "end"}), reported);
}

TEST(RecordingGl, FollowsTheModelViewForReadBack) {
  RecordingGl gl;
  gl.MatrixMode(GlMatrixMode::ModelView);
  gl.LoadIdentity();
  gl.Translatef(1, 2, 3);
  gl.PushMatrix();
  gl.Scalef(2, 2, 2);
  float m[16];
  gl.GetModelViewMatrix(m);
  // The matrix is column-major: the X scale is at 0, the translation at 12 to 14. Scaling after
  // translating leaves the translation at 1.
  EXPECT_EQ(2.0f, m[0]);
  EXPECT_EQ(1.0f, m[12]);
  gl.PopMatrix();
  gl.GetModelViewMatrix(m);
  EXPECT_EQ(1.0f, m[0]);
  EXPECT_EQ(3.0f, m[14]);
  gl.SetHasContext(false);
  // Without a context no list can be reserved; 0 is never a valid list name.
  EXPECT_EQ(0u, gl.GenLists(1));
}

}  // namespace
}  // namespace cad
