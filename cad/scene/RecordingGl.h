/*
 * Captures GL traffic as test evidence in two forms: text lines in calls_, added through Log, and
 * transformed points in placed_. Where a vertex lands depends on the matrices in force, so a test
 * has to set up its transforms before it draws. Names for lists, textures and other objects come
 * from counters, and tessellator input is kept in tess_ under its handle. ClearCalls empties the
 * two records but leaves matrices, mode, counters and tessellators as they are.
 */
#pragma once
// A GlApi that draws nothing and logs every call with its arguments as one
// line ("Materialfv(Front,Emission,1,0,0,1)"), so tests assert draw order and
// state changes as tables. It hands out names for lists, textures, queries,
// quadrics and tessellators, follows the model-view and projection matrices
// for read-back, and reports each tessellated contour as one polygon.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cad/scene/GlApi.h"

namespace cad {

// All state sits in plain members, so two recorders in one test do not affect each other, and a
// name handed out by one means nothing to the other.
class RecordingGl final : public GlApi {
 public:
  // This is a reference to the live log: later calls show up in it and ClearCalls empties it. Copy
  // it to compare the calls before and after a step.
  const std::vector<std::string>& Calls() const { return calls_; }
  // Lets a test drop the calls of its set-up and assert on the rest. Names go on counting from
  // where they were and pushed matrices stay pushed, so expected names and positions after it
  // still depend on what ran before.
  void ClearCalls() {
    calls_.clear();
    placed_.clear();
  }
  // Every vertex drawn so far, carried through the model-view matrix in force
  // when it was drawn (where a drawing lands after all pushed transforms).
  const std::vector<std::array<float, 3>>& PlacedVertices() const { return placed_; }
  // Calls whose name (the text before the bracket) is Name.
  std::size_t Count(const std::string& name) const;
  // Calls whose name is Name, in order.
  std::vector<std::string> CallsNamed(const std::string& name) const;
  // Without a context, GenLists answers 0 as libGL does.
  void SetHasContext(bool value) { hasContext_ = value; }

  bool HasContext() const override { return hasContext_; }

  // As in GL, the mode stays in force until it is changed, so code that switches to the projection
  // has to switch back before it places objects.
  void MatrixMode(GlMatrixMode mode) override;
  void PushMatrix() override;
  void PopMatrix() override;
  void LoadIdentity() override;
  // GL order is column by column: element 4 * column + row. A move by (5, 0, 0) therefore has its
  // 5 in m[12], not in m[3].
  void LoadMatrixf(const float m[16]) override;
  void LoadMatrixd(const double m[16]) override;
  // GL multiplies on the right, so the transform given last acts on a vertex first:
  // Translatef(10,0,0) then Scalef(2,2,2) takes x = 1 to 12, not to 22.
  void MultMatrixf(const float m[16]) override;
  void MultMatrixd(const double m[16]) override;
  void Translatef(float x, float y, float z) override;
  void Rotatef(float angleDeg, float x, float y, float z) override;
  void Scalef(float x, float y, float z) override;
  // No member holds an attribute stack or the values of caps, blending or depth. Assert on the
  // logged push and pop, not on restored state.
  void PushAttrib(std::uint32_t bits) override;
  void PopAttrib() override;
  void Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;

  void Begin(GlPrimitive mode) override;
  void End() override;
  void Vertex2f(float x, float y) override;
  void Vertex3f(float x, float y, float z) override;
  // Placed vertices are stored as floats, so large coordinates lose digits there: 16777217 becomes
  // 16777216.
  void Vertex3d(double x, double y, double z) override;
  void Normal3f(float x, float y, float z) override;
  void Color4f(float r, float g, float b, float a) override;
  void TexCoord2f(float s, float t) override;
  void LineWidth(float width) override;
  void PointSize(float size) override;

  std::uint32_t GenLists(std::int32_t range) override;
  // For lists, the members hold the next name but no recorded contents, so there is nothing from
  // which CallList could replay a list's vertices.
  void NewList(std::uint32_t list) override;
  void EndList() override;
  void CallList(std::uint32_t list) override;
  void DeleteLists(std::uint32_t list, std::int32_t range) override;
  void ListBase(std::uint32_t base) override;
  // GL adds the ListBase value to each offset: with base 1000, offset 65 means list 1065. No
  // member keeps the base, so a test has to read it from the ListBase call.
  void CallLists(const std::vector<std::uint16_t>& offsets) override;

  void Enable(GlCap cap) override;
  void Disable(GlCap cap) override;
  void PolygonMode(GlFace face, GlPolygonMode mode) override;
  void Materialfv(GlFace face, GlMaterialParam param, const float rgba[4]) override;
  void Materiali(GlFace face, std::int32_t shininess) override;
  void BlendFunc(GlBlendFactor source, GlBlendFactor dest) override;
  void AlphaFunc(GlCompare func, float ref) override;
  void DepthFunc(GlCompare func) override;
  void DepthMask(bool write) override;
  void ColorMask(bool r, bool g, bool b, bool a) override;
  void PolygonOffset(float factor, float units) override;
  void ClearColor(float r, float g, float b, float a) override;
  void ClearStencil(std::int32_t value) override;
  void Clear(std::uint32_t buffers) override;
  void StencilFunc(GlCompare func, std::int32_t ref, std::uint32_t mask) override;
  void StencilOp(GlStencilAction fail, GlStencilAction zfail, GlStencilAction zpass) override;
  void Scissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;

  void Lightfv(std::int32_t light, GlLightParam param, const float values[4]) override;
  void Lightf(std::int32_t light, GlLightParam param, float value) override;
  void LightModelAmbient(const float rgba[4]) override;
  void LightModelTwoSide(bool twoSide) override;

  void TexGenMode(GlTexCoord coord, GlTexGenMode mode) override;
  void TexGenPlane(GlTexCoord coord, GlTexGenMode mode, const float plane[4]) override;
  std::uint32_t GenTexture() override;
  void DeleteTexture(std::uint32_t name) override;
  void BindTexture2D(std::uint32_t name) override;
  void TexImage2D(std::int32_t width, std::int32_t height, const std::uint8_t* rgba) override;
  void CopyTexImage2D(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
  void TexWrap(GlTexWrap wrap) override;
  void TexFilter(GlTexFilter filter) override;
  void TexEnvMode(GlTexEnvMode mode) override;

  // Fixed answer without a log line, so code under test takes its occlusion query path with this
  // class.
  bool HasOcclusionQuery() const override { return true; }
  std::uint32_t GenQuery() override;
  void DeleteQuery(std::uint32_t name) override;
  void BeginQuery(std::uint32_t name) override;
  void EndQuery() override;
  std::uint32_t QueryResult(std::uint32_t name) override;

  void GetModelViewMatrix(float m[16]) override;
  void GetProjectionMatrix(float m[16]) override;
  // This and the texture size are constants that log nothing. Code that adapts to them behaves the
  // same on every machine, and asking for them does not disturb an expected call table.
  std::int32_t GetStencilBits() override { return 8; }
  std::int32_t GetMaxTextureSize() override { return 4096; }
  void ReadPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  std::uint8_t* rgba) override;
  float ReadDepth(std::int32_t x, std::int32_t y) override;
  void Finish() override;

  GlQuadric NewQuadric() override;
  void DeleteQuadric(GlQuadric q) override;
  void QuadricDrawStyle(GlQuadric q, GluDrawStyle style) override;
  void QuadricNormals(GlQuadric q, GluNormals normals) override;
  void QuadricOrientation(GlQuadric q, GluOrientation orientation) override;
  void QuadricTexture(GlQuadric q, bool texture) override;
  void Cylinder(GlQuadric q, double base, double top, double height, std::int32_t slices,
                std::int32_t stacks) override;
  void Disk(GlQuadric q, double inner, double outer, std::int32_t slices, std::int32_t loops) override;
  void PartialDisk(GlQuadric q, double inner, double outer, std::int32_t slices, std::int32_t loops,
                   double startDeg, double sweepDeg) override;
  void Sphere(GlQuadric q, double radius, std::int32_t slices, std::int32_t stacks) override;

  GlTess NewTess() override;
  void DeleteTess(GlTess t) override;
  void TessCallbacks(GlTess t, GluTessCallbacks callbacks) override;
  void TessWinding(GlTess t, GluWinding winding) override;
  void TessBoundaryOnly(GlTess t, bool boundaryOnly) override;
  void TessNormal(GlTess t, double x, double y, double z) override;
  void TessBeginPolygon(GlTess t) override;
  void TessBeginContour(GlTess t) override;
  // The data pointer is the caller's own. As with GLU, what it points to has to stay alive until
  // TessEndPolygon, because the vertices are handed back through the callbacks.
  void TessVertex(GlTess t, const double coords[3], void* data) override;
  void TessEndContour(GlTess t) override;
  void TessEndPolygon(GlTess t) override;

 private:
  // Appends in call order, which is what makes the log usable for checking draw order.
  void Log(const std::string& line) { calls_.push_back(line); }
  // Has the type of one stack entry and is a reference, so a matrix can be changed in place. Do
  // not hold it across a push: a growing vector may move its entries.
  std::vector<float>& Current();
  void MultiplyCurrent(const float m[16]);
  void Place(float x, float y, float z);

  std::vector<std::string> calls_;
  std::vector<std::array<float, 3>> placed_;
  // True from the start, so a test has to act only when it wants the case without a context.
  bool hasContext_ = true;
  // The counters start at 1 because 0 is taken: GenLists answers it for failure, and in GL texture
  // 0 is the default texture.
  std::uint32_t nextList_ = 1;
  std::uint32_t nextTexture_ = 1;
  std::uint32_t nextQuery_ = 1;
  std::uint32_t nextQuadric_ = 1;
  std::uint32_t nextTess_ = 1;
  // Model-view is also the mode in which a new GL context starts.
  GlMatrixMode mode_ = GlMatrixMode::ModelView;
  // One stack per matrix mode, the last entry being the top. Each begins with an identity matrix,
  // so there is a matrix to read or multiply before the first load.
  std::vector<std::vector<float>> modelView_{std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  std::vector<std::vector<float>> projection_{std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  std::vector<std::vector<float>> texture_{std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  struct Tess {
    GluTessCallbacks callbacks;
    // One inner vector per contour, holding the data pointers of its vertices in order. The
    // pointers are not owned.
    std::vector<std::vector<void*>> contours;
  };
  std::map<GlTess, Tess> tess_;
};

// Names of the enums as RecordingGl writes them.
const char* GlName(GlCap v);
// Overloads let logging code write GlName(x) for several enum types. The text ends up in the
// logged lines, so changing a name breaks the tests that compare those lines.
const char* GlName(GlPrimitive v);
const char* GlName(GlFace v);
const char* GlName(GlPolygonMode v);
const char* GlName(GlMaterialParam v);
const char* GlName(GlMatrixMode v);
const char* GlName(GlBlendFactor v);
const char* GlName(GlCompare v);
const char* GlName(GlStencilAction v);
const char* GlName(GlLightParam v);

}  // namespace cad
