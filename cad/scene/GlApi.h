/*
 * Declares the drawing interface as pure virtual calls plus the small enums and callback set they
 * take. Lists, textures, queries, quadrics and tessellators are plain integer names or handles
 * that a caller obtains, uses and gives back through the same interface. Most calls act on the
 * current context's state, so order matters: a matrix mode or bound texture chosen by one call
 * governs the later ones. Several calls form brackets that must be closed in turn, such as
 * PushMatrix and PopMatrix, Begin and End, or NewList and EndList.
 */
#pragma once
// The fixed-function OpenGL and GLU calls the CAD library draws with, as one
// interface with enums of its own, so that no header above the scene layer
// names GL. RealGl sends them to libGL and GLU; RecordingGl logs them for
// tests. Matrices are 16 values in OpenGL's memory order (TCADMatrix and
// TSingleMatrix images).

#include <cstdint>
#include <functional>
#include <vector>

namespace cad {

// The values serve as array indices in the state cache, and the lights must stay consecutive and
// last: GlLight adds to Light0, and the count below is taken from Light7.
enum class GlCap : std::uint8_t {
  DepthTest, Lighting, Blend, AlphaTest, CullFace, Normalize, PolygonOffsetFill, ScissorTest,
  StencilTest, Texture2D, TextureGenS, TextureGenT, Fog, ColorMaterial, LineSmooth, PointSmooth,
  LineStipple, Light0, Light1, Light2, Light3, Light4, Light5, Light6, Light7
};
// Light7 has the value 24, so the count is 25. A switch added after Light7 would fall outside
// arrays of this size.
inline constexpr int kGlCapCount = static_cast<int>(GlCap::Light7) + 1;
inline constexpr int kGlMaxLights = 8;
// The index must lie in 0 to 7, as it is not checked. With Light0 at 17, index 3 gives 20, which
// is Light3.
inline GlCap GlLight(int index) { return static_cast<GlCap>(static_cast<int>(GlCap::Light0) + index); }

enum class GlPrimitive : std::uint8_t {
  Points, Lines, LineLoop, LineStrip, Triangles, TriangleStrip, TriangleFan, Quads, QuadStrip, Polygon
};
enum class GlFace : std::uint8_t { Front, Back, FrontAndBack };
enum class GlPolygonMode : std::uint8_t { Fill, Line, Point };
enum class GlMaterialParam : std::uint8_t { Ambient, Diffuse, Specular, Emission };
enum class GlMatrixMode : std::uint8_t { ModelView, Projection, Texture };
enum class GlBlendFactor : std::uint8_t { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, SrcColor };
enum class GlCompare : std::uint8_t { Never, Less, Equal, LEqual, Greater, NotEqual, GEqual, Always };
enum class GlStencilAction : std::uint8_t { Keep, Zero, Replace, Incr, Decr, Invert };
// The first four take four values and go through Lightfv, as does SpotDirection, of which OpenGL
// uses three; the rest are single numbers for Lightf. OpenGL transforms Position and SpotDirection
// by the model-view matrix current at the call, so a light set before the camera matrix moves with
// the camera.
enum class GlLightParam : std::uint8_t {
  Ambient, Diffuse, Specular, Position, SpotDirection, SpotExponent, SpotCutoff,
  ConstantAttenuation, LinearAttenuation, QuadraticAttenuation
};
enum class GlTexCoord : std::uint8_t { S, T };
// ObjectLinear measures against the plane in object coordinates. EyeLinear fixes the plane in eye
// space, using the model-view matrix current when the plane is set.
enum class GlTexGenMode : std::uint8_t { ObjectLinear, EyeLinear };
enum class GlTexEnvMode : std::uint8_t { Modulate, Replace, Decal };
enum class GlTexWrap : std::uint8_t { Repeat, Clamp, ClampToEdge };
enum class GlTexFilter : std::uint8_t { Nearest, Linear };

// Attribute groups of PushAttrib, combinable.
enum GlAttribBits : std::uint32_t {
  // These bits are numbered for this interface and differ from OpenGL's masks: kGlLightingBit is
  // 16, while GL_LIGHTING_BIT is 64. An implementation has to translate them one by one.
  kGlCurrentBit = 1u << 0,
  kGlPointBit = 1u << 1,
  kGlLineBit = 1u << 2,
  kGlPolygonBit = 1u << 3,
  kGlLightingBit = 1u << 4,
  kGlDepthBufferBit = 1u << 5,
  kGlEnableBit = 1u << 6,
  kGlColorBufferBit = 1u << 7,
  kGlStencilBufferBit = 1u << 8,
  kGlScissorBit = 1u << 9,
  kGlTextureBit = 1u << 10,
  kGlAllAttribBits = 0xFFFFFFFFu,
};
// Buffers of Clear, combinable.
enum GlBufferBits : std::uint32_t { kGlColorBuffer = 1u, kGlDepthBuffer = 2u, kGlStencilBuffer = 4u };

// GLU quadrics.
enum class GluDrawStyle : std::uint8_t { Fill, Line, Silhouette, Point };
enum class GluNormals : std::uint8_t { None, Flat, Smooth };
enum class GluOrientation : std::uint8_t { Outside, Inside };
// The rule decides which regions count as inside. Where two counter-clockwise contours overlap,
// the winding number is 2: Odd leaves the overlap out as a hole, NonZero fills it, and AbsGeqTwo
// keeps nothing but the overlap.
enum class GluWinding : std::uint8_t { Odd, NonZero, Positive, Negative, AbsGeqTwo };

// What the GLU tessellator reports while it splits a polygon; vertex data are
// the pointers passed to TessVertex (or returned by Combine).
struct GluTessCallbacks {
  // GLU picks the primitive itself: triangles, strips or fans, or line loops when only the
  // boundary is asked for. A receiver therefore has to handle each of these kinds.
  std::function<void(GlPrimitive)> Begin;
  std::function<void(void* vertexData)> Vertex;
  std::function<void()> End;
  // A new vertex where edges cross: its coordinates, up to four neighbours
  // with their weights; returns the data to report for it.
  std::function<void*(const double coords[3], void* const neighbours[4], const float weights[4])> Combine;
  std::function<void(std::uint32_t errorCode)> Error;
};

using GlQuadric = std::uint32_t;  // 0: none
using GlTess = std::uint32_t;     // 0: none

class GlApi {
 public:
  // Virtual, so that an implementation can be deleted through a GlApi pointer.
  virtual ~GlApi() = default;

  // True while an OpenGL context is current for this interface.
  virtual bool HasContext() const = 0;

  // ---- matrices and attribute stacks
  virtual void MatrixMode(GlMatrixMode mode) = 0;
  // Acts on the stack chosen by MatrixMode. Each push needs its pop in the same mode, since the
  // stacks are of limited depth.
  virtual void PushMatrix() = 0;
  virtual void PopMatrix() = 0;
  virtual void LoadIdentity() = 0;
  virtual void LoadMatrixf(const float m[16]) = 0;
  virtual void LoadMatrixd(const double m[16]) = 0;
  // Multiplies the current matrix from the right, so the transformation issued last is applied to
  // the vertices first. In OpenGL's memory order a translation stands in elements 12 to 14.
  virtual void MultMatrixf(const float m[16]) = 0;
  virtual void MultMatrixd(const double m[16]) = 0;
  virtual void Translatef(float x, float y, float z) = 0;
  virtual void Rotatef(float angleDeg, float x, float y, float z) = 0;
  virtual void Scalef(float x, float y, float z) = 0;
  virtual void PushAttrib(std::uint32_t bits) = 0;
  virtual void PopAttrib() = 0;
  virtual void Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) = 0;

  // ---- immediate mode
  virtual void Begin(GlPrimitive mode) = 0;
  virtual void End() = 0;
  virtual void Vertex2f(float x, float y) = 0;
  virtual void Vertex3f(float x, float y, float z) = 0;
  virtual void Vertex3d(double x, double y, double z) = 0;
  // Normal, colour and texture coordinate are current values that OpenGL attaches when a vertex is
  // issued, so they must be set before the vertex they belong to.
  virtual void Normal3f(float x, float y, float z) = 0;
  virtual void Color4f(float r, float g, float b, float a) = 0;
  virtual void TexCoord2f(float s, float t) = 0;
  virtual void LineWidth(float width) = 0;
  virtual void PointSize(float size) = 0;

  // ---- display lists
  virtual std::uint32_t GenLists(std::int32_t range) = 0;
  // In compile mode, list commands are recorded without being executed. Lists cannot be nested
  // this way: a second NewList before EndList is an error in OpenGL.
  virtual void NewList(std::uint32_t list) = 0;  // compile mode
  virtual void EndList() = 0;
  virtual void CallList(std::uint32_t list) = 0;
  virtual void DeleteLists(std::uint32_t list, std::int32_t range) = 0;
  // Offset added to every name CallLists draws.
  virtual void ListBase(std::uint32_t base) = 0;
  // Draws the lists ListBase + offset, one per entry, in order.
  virtual void CallLists(const std::vector<std::uint16_t>& offsets) = 0;

  // ---- state
  virtual void Enable(GlCap cap) = 0;
  virtual void Disable(GlCap cap) = 0;
  virtual void PolygonMode(GlFace face, GlPolygonMode mode) = 0;
  virtual void Materialfv(GlFace face, GlMaterialParam param, const float rgba[4]) = 0;
  virtual void Materiali(GlFace face, std::int32_t shininess) = 0;
  virtual void BlendFunc(GlBlendFactor source, GlBlendFactor dest) = 0;
  virtual void AlphaFunc(GlCompare func, float ref) = 0;
  virtual void DepthFunc(GlCompare func) = 0;
  // With writing off, Clear leaves the depth buffer untouched as well, so switch it on before
  // clearing depth.
  virtual void DepthMask(bool write) = 0;
  virtual void ColorMask(bool r, bool g, bool b, bool a) = 0;
  // Takes effect on filled polygons only while PolygonOffsetFill is enabled; positive values push
  // them away from the viewer.
  virtual void PolygonOffset(float factor, float units) = 0;
  virtual void ClearColor(float r, float g, float b, float a) = 0;
  virtual void ClearStencil(std::int32_t value) = 0;
  virtual void Clear(std::uint32_t buffers) = 0;
  // OpenGL masks both sides and puts the reference first: Less passes when ref & mask is less than
  // stencil & mask.
  virtual void StencilFunc(GlCompare func, std::int32_t ref, std::uint32_t mask) = 0;
  // The actions apply, in order, when the stencil test fails, when it passes but the depth test
  // fails, and when both pass.
  virtual void StencilOp(GlStencilAction fail, GlStencilAction zfail, GlStencilAction zpass) = 0;
  virtual void Scissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) = 0;

  // ---- lights
  virtual void Lightfv(std::int32_t light, GlLightParam param, const float values[4]) = 0;
  virtual void Lightf(std::int32_t light, GlLightParam param, float value) = 0;
  virtual void LightModelAmbient(const float rgba[4]) = 0;
  virtual void LightModelTwoSide(bool twoSide) = 0;

  // ---- textures and texture-coordinate generation
  virtual void TexGenMode(GlTexCoord coord, GlTexGenMode mode) = 0;
  virtual void TexGenPlane(GlTexCoord coord, GlTexGenMode mode, const float plane[4]) = 0;
  virtual std::uint32_t GenTexture() = 0;
  virtual void DeleteTexture(std::uint32_t name) = 0;
  virtual void BindTexture2D(std::uint32_t name) = 0;
  // RGBA, 8 bits per channel, rows bottom-up.
  virtual void TexImage2D(std::int32_t width, std::int32_t height, const std::uint8_t* rgba) = 0;
  virtual void CopyTexImage2D(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) = 0;
  // Wrap and filter belong to the texture bound at the time, so they have to be set for each
  // texture after binding it.
  virtual void TexWrap(GlTexWrap wrap) = 0;
  virtual void TexFilter(GlTexFilter filter) = 0;
  virtual void TexEnvMode(GlTexEnvMode mode) = 0;

  // ---- occlusion queries (samples passed)
  virtual bool HasOcclusionQuery() const = 0;
  virtual std::uint32_t GenQuery() = 0;
  virtual void DeleteQuery(std::uint32_t name) = 0;
  // Samples are counted between BeginQuery and EndQuery, and the result may be asked for only
  // after the latter.
  virtual void BeginQuery(std::uint32_t name) = 0;
  virtual void EndQuery() = 0;
  virtual std::uint32_t QueryResult(std::uint32_t name) = 0;

  // ---- read-back
  virtual void GetModelViewMatrix(float m[16]) = 0;
  virtual void GetProjectionMatrix(float m[16]) = 0;
  virtual std::int32_t GetStencilBits() = 0;
  virtual std::int32_t GetMaxTextureSize() = 0;
  // Rows bottom-up, RGBA 8 bits per channel.
  virtual void ReadPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::uint8_t* rgba) = 0;
  // Window depth 0 ... 1 of one pixel.
  virtual float ReadDepth(std::int32_t x, std::int32_t y) = 0;
  virtual void Finish() = 0;

  // ---- GLU quadrics
  virtual GlQuadric NewQuadric() = 0;
  virtual void DeleteQuadric(GlQuadric q) = 0;
  virtual void QuadricDrawStyle(GlQuadric q, GluDrawStyle style) = 0;
  virtual void QuadricNormals(GlQuadric q, GluNormals normals) = 0;
  virtual void QuadricOrientation(GlQuadric q, GluOrientation orientation) = 0;
  virtual void QuadricTexture(GlQuadric q, bool texture) = 0;
  // Runs along z from 0 to height and has no end caps; a radius of 0 at one end gives a cone.
  // Closing it takes a Disk at either end.
  virtual void Cylinder(GlQuadric q, double base, double top, double height, std::int32_t slices,
                        std::int32_t stacks) = 0;
  virtual void Disk(GlQuadric q, double inner, double outer, std::int32_t slices, std::int32_t loops) = 0;
  // Angles start at +y and run towards +x, so start 0 with sweep 90 covers the quadrant where x
  // and y are both positive.
  virtual void PartialDisk(GlQuadric q, double inner, double outer, std::int32_t slices, std::int32_t loops,
                           double startDeg, double sweepDeg) = 0;
  virtual void Sphere(GlQuadric q, double radius, std::int32_t slices, std::int32_t stacks) = 0;

  // ---- GLU tessellator
  virtual GlTess NewTess() = 0;
  virtual void DeleteTess(GlTess t) = 0;
  virtual void TessCallbacks(GlTess t, GluTessCallbacks callbacks) = 0;
  virtual void TessWinding(GlTess t, GluWinding winding) = 0;
  virtual void TessBoundaryOnly(GlTess t, bool boundaryOnly) = 0;
  // A zero normal makes GLU work out the plane from the vertices; giving the known normal avoids
  // that and fixes the orientation.
  virtual void TessNormal(GlTess t, double x, double y, double z) = 0;
  // The order is polygon, then each contour with its vertices, then the end of the polygon. GLU
  // may hold back its output until TessEndPolygon, so coordinates and vertex data must stay alive
  // until that call returns.
  virtual void TessBeginPolygon(GlTess t) = 0;
  virtual void TessBeginContour(GlTess t) = 0;
  virtual void TessVertex(GlTess t, const double coords[3], void* data) = 0;
  virtual void TessEndContour(GlTess t) = 0;
  virtual void TessEndPolygon(GlTess t) = 0;
};

}  // namespace cad
