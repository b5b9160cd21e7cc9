/*
 * Draws, measures and picks two kinds of surface stored as polylines: a grid indexed by row and
 * column, and triangles that index a shared point list. Both keep their points in outline_ in
 * object coordinates and apply GetMatrix() when drawing, computing extents or projecting to the
 * screen. Grid drawing and crossing tests depend on GridComplete() before they index. The face
 * code derives outline_ and faces_ in BuildFaces(), which has to run again whenever the vertex
 * list or the counts change.
 */
#include "cad/core/CADMesh.h"

#include <algorithm>
#include <cstdlib>

#include "cad/core/CADOutlineTests.h"
#include "cad/geom/ScreenRegion.h"

namespace cad {

namespace {

void Vertex(GlApi& gl, const TPoint3D& p) { gl.Vertex3d(p.X, p.Y, p.Z); }

void Normal(GlApi& gl, const TPoint3D& n) {
  gl.Normal3f(static_cast<float>(n.X), static_cast<float>(n.Y), static_cast<float>(n.Z));
}

void MultiplyObjectMatrix(GlApi& gl, const TCADMatrix* m) {
  if (m == nullptr) return;
  double d[16];
  MatrixToGLDouble(*m, d);
  gl.MultMatrixd(d);
}

// Each point is transformed before it is compared, because under a rotation the extreme points
// along the object's axes need not be extreme along the world axes.
void UpdateExtents(const TPointList& points, const TCADMatrix& m, TPoint3D& max, TPoint3D& min) {
  for (const TPoint3D& p : points) {
    const TPoint3D w = TransformPoint(p, m);
    MaxPoint3D(max, w);
    MinPoint3D(min, w);
  }
}

}  // namespace

// ---- polygon mesh -------------------------------------------------------------------------------

TPolygon_mesh_::TPolygon_mesh_(const TEntityBaseValues& values, const TPoint3D& basePoint, const TVertexList& vertices,
                               std::uint8_t polylineFlags, std::uint8_t mVertexCount, std::uint8_t nVertexCount,
                               std::uint8_t mDensity, std::uint8_t nDensity, std::uint8_t smoothSurface,
                               TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TPolyline_([&] {
        // The base is constructed before the members, so the thickness is cleared in a copy made
        // inside the initializer; the caller's values stay unchanged.
        TEntityBaseValues v = values;
        v.Thickness = 0.0;
        return v;
      }(), basePoint, vertices, 0.0, 0.0, polylineFlags, owner, kind, std::move(handle)),
      mVertexCount_(mVertexCount),
      nVertexCount_(nVertexCount),
      mDensity_(mDensity),
      nDensity_(nDensity),
      smoothSurface_(smoothSurface) {}

bool TPolygon_mesh_::GridComplete() const {
  // A smoothed surface is checked against its densities: 3 rows of 4 columns need at least 12
  // points, and surplus points still pass.
  return static_cast<std::int64_t>(outline_.size()) >= static_cast<std::int64_t>(GridRows()) * GridColumns();
}

// Row r, column c is point r * n + c. The column lines follow both the filled strips and the row
// lines. An incomplete grid draws nothing but leaves the matrix stack balanced.
void TPolygon_mesh_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  BeginRead();
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  MultiplyObjectMatrix(gl, GetMatrix());
  const std::int32_t m = GridRows();
  const std::int32_t n = GridColumns();
  if (GridComplete()) {
    const auto p = [this](std::int32_t k) -> const TPoint3D& { return outline_[static_cast<std::size_t>(k)]; };
    const bool closedM = (PolylineFlags() & kPolylineClosed) != 0;
    const bool closedN = (PolylineFlags() & kMeshClosedN) != 0;
    if (GetPolygonMode() != GlPolygonMode::Line && (Flags() & kFillTopFace) != 0) {
      for (std::int32_t r = 0; r + 1 < m; ++r) {
        gl.Begin(GlPrimitive::TriangleStrip);
        // With n = 4 and r = 1, k runs from 4 to 7 and emits the pairs (4, 8), (5, 9), (6, 10),
        // (7, 11); each pair after the first adds two triangles.
        for (std::int32_t k = r * n; k < (r + 1) * n; ++k) {
          // The last pair of a row keeps the normal of the pair before it.
          if (k != (r + 1) * n - 1) Normal(gl, CrossProduct(SubPoint3D(p(k + n), p(k)), SubPoint3D(p(k + 1), p(k))));
          Vertex(gl, p(k));
          Vertex(gl, p(k + n));
        }
        // Repeating the row's first pair, (4, 8) in that example, joins the last column to the
        // first under the normal last set at k = 6.
        if (closedN) {
          Vertex(gl, p(r * n));
          Vertex(gl, p((r + 1) * n));
        }
        gl.End();
      }
      if (closedM && m > 0) {
        gl.Begin(GlPrimitive::TriangleStrip);
        // The closing strip pairs the last row with row 0, since k % n leaves only the column:
        // with m = 3 and n = 4, point 9 pairs with point 1.
        for (std::int32_t k = (m - 1) * n; k < m * n; ++k) {
          if (k != m * n - 1) Normal(gl, CrossProduct(SubPoint3D(p(k % n), p(k)), SubPoint3D(p(k + 1), p(k))));
          Vertex(gl, p(k));
          Vertex(gl, p(k % n));
        }
        if (closedN) {
          Vertex(gl, p((m - 1) * n));
          Vertex(gl, p(0));
        }
        gl.End();
      }
    } else {
      for (std::int32_t r = 0; r < m && n > 0; ++r) {
        gl.Begin(GlPrimitive::LineStrip);
        for (std::int32_t k = r * n; k < (r + 1) * n; ++k) Vertex(gl, p(k));
        if (closedN) Vertex(gl, p(r * n));
        gl.End();
      }
    }
    for (std::int32_t c = 0; c < n && m > 0; ++c) {
      gl.Begin(GlPrimitive::LineStrip);
      for (std::int32_t r = 0; r < m; ++r) Vertex(gl, p(r * n + c));
      if (closedM) Vertex(gl, p(c));
      gl.End();
    }
  }
  gl.PopMatrix();
  EndRead();
}

void TPolygon_mesh_::CalcExtents() {
  // Without points the dirty bit stays set, so the extents remain marked as not computed.
  if (outline_.empty()) return;
  UpdateExtents(outline_, *GetMatrix(), extentsMax_, extentsMin_);
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TPolygon_mesh_::AssignEntity(const TPersistent* source) {
  TPolyline_::AssignEntity(source);
  if (const auto* other = dynamic_cast<const TPolygon_mesh_*>(source)) {
    mVertexCount_ = other->mVertexCount_;
    nVertexCount_ = other->nVertexCount_;
    mDensity_ = other->mDensity_;
    nDensity_ = other->nDensity_;
    smoothSurface_ = other->smoothSurface_;
  }
}

bool TPolygon_mesh_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1,
                                   const TScreenPoint& c2) {
  // This check must precede the at() calls, which do no bounds check. A 3 by 4 grid then tests up
  // to 9 row segments and 8 column segments.
  if (outline_.size() < 2 || !GridComplete()) return false;
  const std::int32_t m = GridRows();
  const std::int32_t n = GridColumns();
  const auto s = ProjectOutline(projection, GetMatrix(), outline_, 0.0);
  const auto at = [&s](std::int32_t k) { return s[static_cast<std::size_t>(k)]; };
  for (std::int32_t i = 0; i < m; ++i)
    for (std::int32_t j = 0; j + 1 < n; ++j)
      if (SegmentCrossesRect(at(i * n + j), at(i * n + j + 1), c1, c2)) return true;
  for (std::int32_t c = 0; c < n; ++c)
    for (std::int32_t r = 0; r + 1 < m; ++r)
      if (SegmentCrossesRect(at(r * n + c), at((r + 1) * n + c), c1, c2)) return true;
  return false;
}

void TPolygon_mesh_::Translate(const TPoint3D& offset) {
  BeginWrite();
  TPolyline_::Translate(offset);
  EndWrite();
}

// ---- polyface mesh ------------------------------------------------------------------------------

TPolyface_mesh_::TPolyface_mesh_(const TEntityBaseValues& values, const TVertexList& vertices, double startWidth,
                                 double endWidth, std::uint8_t polylineFlags, std::int32_t vertexCount,
                                 std::int32_t faceCount, TCAD_EntityList* owner, std::uint8_t kind,
                                 std::string handle)
    : TPolyline_([&] {
        TEntityBaseValues v = values;
        v.Thickness = 0.0;
        return v;
      }(), Origin3D, vertices, startWidth, endWidth, polylineFlags, owner, kind, std::move(handle)),
      vertexCount_(vertexCount),
      faceCount_(faceCount) {
  BuildFaces();
}

TPolyface_mesh_::~TPolyface_mesh_() { faces_.clear(); }

// Points come first in the vertex list, face records directly after them. With vertexCount_ 8,
// faceCount_ 6 and 10 entries, entries 0 to 7 become points and only 8 and 9 become faces. A
// negative vertex count is clamped to 0.
void TPolyface_mesh_::BuildFaces() {
  const TVertexList& list = VertexList();
  // Counts beyond the vertex list take what is there.
  const std::int32_t points = std::clamp(vertexCount_, 0, list.Count());
  outline_.clear();
  for (std::int32_t i = 0; i < points; ++i) outline_.push_back(list.GetVertex(i)->Point);
  faces_.clear();
  for (std::int32_t i = 0; i < faceCount_ && points + i < list.Count(); ++i) {
    const TDQVertex& record = *list.GetVertex(points + i);
    faces_.push_back({{record.FaceVertex1, record.FaceVertex2, record.FaceVertex3, record.FaceVertex4}});
  }
}

// Callers here skip a face when this returns false, so one bad number does not stop the rest of
// the mesh. The number -3 yields index 2, while 0 fails. After a failure corners may be partly
// written and must not be read.
bool TPolyface_mesh_::FaceCorners(std::size_t i, std::int32_t (&corners)[3]) const {
  if (i >= faces_.size()) return false;
  const auto points = static_cast<std::int32_t>(outline_.size());
  for (int k = 0; k < 3; ++k) {
    const std::int32_t number = std::abs(faces_[i].V[k]);
    if (number < 1 || number > points) return false;
    corners[k] = number - 1;
  }
  return true;
}

void TPolyface_mesh_::NotifyChange(TPersistent* sender) {
  // outline_ and faces_ are copies derived from the vertex list, so they are rebuilt before the
  // notification is passed on.
  BuildFaces();
  TCAD_Entity::NotifyChange(sender);
}

void TPolyface_mesh_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  BeginRead();
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  MultiplyObjectMatrix(gl, GetMatrix());
  const bool textured = !TextureName().empty() && GetPolygonMode() == GlPolygonMode::Fill;
  if (textured) {
    rci.GLStates->Enable(GlCap::TextureGenS);
    rci.GLStates->Enable(GlCap::TextureGenT);
  }
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    std::int32_t c[3];
    if (!FaceCorners(i, c)) continue;
    const TPoint3D& a = outline_[static_cast<std::size_t>(c[0])];
    const TPoint3D& b = outline_[static_cast<std::size_t>(c[1])];
    const TPoint3D& d = outline_[static_cast<std::size_t>(c[2])];
    TPoint3D normal = CrossProduct(SubPoint3D(b, a), SubPoint3D(d, a));
    // Collinear or coincident corners give a zero cross product, which has no length to divide by;
    // the zero vector is then kept as the normal.
    if (VectorLength(normal) > 0.0) normal = NormalizeVector(normal);
    Normal(gl, normal);
    if (textured) {
      const TPoint3D s = DQSToWCS(normal, XAxis3D);
      const TPoint3D t = DQSToWCS(normal, YAxis3D);
      // OpenGL converts an eye-linear plane with the modelview matrix current when it is set, so
      // these planes follow the object matrix multiplied above. They have to be set before Begin,
      // as texture generation calls are not allowed between Begin and End.
      const float sPlane[4] = {static_cast<float>(s.X), static_cast<float>(s.Y), static_cast<float>(s.Z), 0};
      const float tPlane[4] = {static_cast<float>(t.X), static_cast<float>(t.Y), static_cast<float>(t.Z), 0};
      gl.TexGenPlane(GlTexCoord::S, GlTexGenMode::EyeLinear, sPlane);
      gl.TexGenPlane(GlTexCoord::T, GlTexGenMode::EyeLinear, tPlane);
    }
    gl.Begin(GlPrimitive::Triangles);
    Vertex(gl, a);
    Vertex(gl, b);
    Vertex(gl, d);
    gl.End();
  }
  if (textured) {
    rci.GLStates->Disable(GlCap::TextureGenS);
    rci.GLStates->Disable(GlCap::TextureGenT);
  }
  gl.PopMatrix();
  EndRead();
}

void TPolyface_mesh_::CalcExtents() {
  if (outline_.empty()) return;
  UpdateExtents(outline_, *GetMatrix(), extentsMax_, extentsMin_);
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TPolyface_mesh_::AssignEntity(const TPersistent* source) {
  TPolyline_::AssignEntity(source);
  if (const auto* other = dynamic_cast<const TPolyface_mesh_*>(source)) {
    VertexList().Assign(other->VertexList());
    vertexCount_ = other->vertexCount_;
    faceCount_ = other->faceCount_;
    // Has to come last, since it reads the vertices and both counts just copied. A source of
    // another type gets only the base class's assignment.
    BuildFaces();
  }
}

bool TPolyface_mesh_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  // Needed because ScreenPointsInBox returns true for an empty list.
  if (outline_.empty()) return false;
  return ScreenPointsInBox(ProjectOutline(projection, GetMatrix(), outline_, 0.0), c1, c2);
}

bool TPolyface_mesh_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1,
                                    const TScreenPoint& c2) {
  // s has one entry per outline_ point, so indices that FaceCorners checked against outline_ are
  // valid in s too.
  const auto s = ProjectOutline(projection, GetMatrix(), outline_, 0.0);
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    std::int32_t c[3];
    if (!FaceCorners(i, c)) continue;
    const TScreenPoint& p = s[static_cast<std::size_t>(c[0])];
    const TScreenPoint& q = s[static_cast<std::size_t>(c[1])];
    const TScreenPoint& r = s[static_cast<std::size_t>(c[2])];
    if (SegmentCrossesRect(p, q, c1, c2) || SegmentCrossesRect(q, r, c1, c2) || SegmentCrossesRect(p, r, c1, c2))
      return true;
  }
  return false;
}

// The polygon mode is not consulted, so a mesh drawn as lines is also hit inside its faces, not
// just on their edges.
bool TPolyface_mesh_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  const auto s = ProjectOutline(projection, GetMatrix(), outline_, 0.0);
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    std::int32_t c[3];
    if (!FaceCorners(i, c)) continue;
    if (PixelInPolygon(point, {s[static_cast<std::size_t>(c[0])], s[static_cast<std::size_t>(c[1])],
                               s[static_cast<std::size_t>(c[2])]}))
      return true;
  }
  return false;
}

void TPolyface_mesh_::Translate(const TPoint3D& offset) {
  BeginWrite();
  TPolyline_::Translate(offset);
  EndWrite();
}

}  // namespace cad
