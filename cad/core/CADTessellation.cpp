/*
 * Fills one closed contour by handing its corners to the GLU tessellator, whose callbacks replay
 * the resulting primitives as immediate-mode calls on the same GlApi. Corners and added
 * intersection points share one container that outlives the tessellation. A contour below three
 * points, or a tessellator that cannot be created, draws nothing.
 */
#include "cad/core/CADTessellation.h"

#include <array>
#include <deque>

namespace cad {

namespace {

// Frees the tessellator however drawing ends.
class TessGuard {
 public:
  explicit TessGuard(GlApi& gl) : gl_(gl), tess_(gl.NewTess()) {}
  ~TessGuard() {
    if (tess_ != 0) gl_.DeleteTess(tess_);
  }
  TessGuard(const TessGuard&) = delete;
  TessGuard& operator=(const TessGuard&) = delete;
  GlTess Get() const { return tess_; }

 private:
  GlApi& gl_;
  GlTess tess_;
};

}  // namespace

void DrawTessellatedPolygon(GlApi& gl, const TPointList& contour, const TPoint3D& normal, bool textured) {
  if (contour.size() < 3) return;
  TessGuard guard(gl);
  const GlTess t = guard.Get();
  if (t == 0) return;
  // Stable storage for the corners and for the vertices the tessellator adds.
  std::deque<std::array<double, 3>> vertices;
  for (const TPoint3D& p : contour) vertices.push_back({p.X, p.Y, p.Z});
  GluTessCallbacks callbacks;
  callbacks.Begin = [&gl](GlPrimitive mode) { gl.Begin(mode); };
  callbacks.Vertex = [&gl, textured](void* data) {
    const auto* v = static_cast<const std::array<double, 3>*>(data);
    if (textured) gl.TexCoord2f(static_cast<float>((*v)[0]), static_cast<float>((*v)[1]));
    gl.Vertex3d((*v)[0], (*v)[1], (*v)[2]);
  };
  callbacks.End = [&gl] { gl.End(); };
  // Runs where contour edges cross: the new vertex joins the deque, and its address is what Vertex
  // receives later. A push_back on a deque leaves existing elements in place, so pointers already
  // given stay valid; a vector could move them.
  callbacks.Combine = [&vertices](const double coords[3], void* const[4], const float[4]) -> void* {
    vertices.push_back({coords[0], coords[1], coords[2]});
    return &vertices.back();
  };
  callbacks.Error = [](std::uint32_t) {};
  gl.TessCallbacks(t, callbacks);
  gl.TessNormal(t, normal.X, normal.Y, normal.Z);
  gl.Normal3f(static_cast<float>(normal.X), static_cast<float>(normal.Y), static_cast<float>(normal.Z));
  gl.TessBeginPolygon(t);
  gl.TessBeginContour(t);
  const std::size_t corners = contour.size();
  // GLU keeps these pointers until TessEndPolygon, so vertices must not shrink before then.
  for (std::size_t i = 0; i < corners; ++i) gl.TessVertex(t, vertices[i].data(), &vertices[i]);
  gl.TessEndContour(t);
  gl.TessEndPolygon(t);
}

}  // namespace cad
