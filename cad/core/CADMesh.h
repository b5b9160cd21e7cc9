#pragma once
// The mesh entities, polylines whose vertex list holds a surface:
// TPolygon_mesh_ (kind 16) is an M x N grid of vertices, row by row, drawn as
// rows and columns of lines or as triangle strips between neighbouring rows,
// optionally closed in either direction; TPolyface_mesh_ (kind 15) is a set of
// mesh points followed by face records that number them from 1, each face
// drawn as the triangle of its first three points. Both are drawn solid: the
// dash patterns have no path for a surface.

#include <cstdint>
#include <string>

#include "cad/core/CADPolyline.h"

namespace cad {

// PolylineFlags of a polygon mesh: closed in the N direction (kPolylineClosed: in M).
inline constexpr std::int32_t kMeshClosedN = 32;

class TPolygon_mesh_ : public TPolyline_ {
 public:
  TPolygon_mesh_(const TEntityBaseValues& values, const TPoint3D& basePoint, const TVertexList& vertices,
                 std::uint8_t polylineFlags, std::uint8_t mVertexCount, std::uint8_t nVertexCount,
                 std::uint8_t mDensity, std::uint8_t nDensity, std::uint8_t smoothSurface, TCAD_EntityList* owner,
                 std::uint8_t kind, std::string handle);

  std::uint8_t MVertexCount() const { return mVertexCount_; }
  std::uint8_t NVertexCount() const { return nVertexCount_; }
  std::uint8_t MDensity() const { return mDensity_; }
  std::uint8_t NDensity() const { return nDensity_; }
  std::uint8_t SmoothSurface() const { return smoothSurface_; }
  // Rows and points per row of the drawn grid: the densities of a smoothed surface.
  std::int32_t GridRows() const { return smoothSurface_ != 0 ? mDensity_ : mVertexCount_; }
  std::int32_t GridColumns() const { return smoothSurface_ != 0 ? nDensity_ : nVertexCount_; }
  // The outline holds the whole grid; a mesh that does not is neither drawn nor crossed.
  bool GridComplete() const;

  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // A row or column segment touches the box; closing segments are not tested.
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  void Translate(const TPoint3D& offset) override;

 private:
  std::uint8_t mVertexCount_;
  std::uint8_t nVertexCount_;
  std::uint8_t mDensity_;
  std::uint8_t nDensity_;
  std::uint8_t smoothSurface_;
};

class TPolyface_mesh_ : public TPolyline_ {
 public:
  TPolyface_mesh_(const TEntityBaseValues& values, const TVertexList& vertices, double startWidth, double endWidth,
                  std::uint8_t polylineFlags, std::int32_t vertexCount, std::int32_t faceCount,
                  TCAD_EntityList* owner, std::uint8_t kind, std::string handle);
  ~TPolyface_mesh_() override;

  std::int32_t VertexCount() const { return vertexCount_; }
  std::int32_t FaceCount() const { return faceCount_; }
  const TFaceList& Faces() const { return faces_; }
  // Outline: the first VertexCount vertex positions; Faces: the face records after them.
  void BuildFaces();
  // The three corners of face I as point indices; false for a face that
  // numbers a point outside 1 ... VertexCount. A negative number (an
  // invisible edge in the exchange format) stands for its point all the same.
  bool FaceCorners(std::size_t i, std::int32_t (&corners)[3]) const;

  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void NotifyChange(TPersistent* sender) override;
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // Every mesh point inside; a mesh without points is in no window.
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Inside one of the face triangles.
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  // An edge of a face triangle touches the box.
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  void Translate(const TPoint3D& offset) override;

 protected:
  std::int32_t PointVertexCount() const override { return vertexCount_; }

 private:
  std::int32_t vertexCount_;
  std::int32_t faceCount_;
  TFaceList faces_;
};

}  // namespace cad
