/*
 * Passes the renderer's GL calls on to the OpenGL and GLU libraries. Enum arguments are translated
 * to GL constants by small helper functions, while numbers, matrices and pixel pointers go through
 * almost unchanged. GL calls act on the context current in the calling thread, so one has to be
 * current before drawing. GLU quadrics and tessellators live in id-keyed maps in the private
 * state; callers hold just the ids, and a call with an unknown id does nothing. A tessellator is
 * created, given callbacks, then fed polygon, contour and vertices, and its output returns through
 * static handlers to those callbacks.
 */
#include "cad/scene/RealGl.h"

// Must come before the GL headers: they declare the newer entry points, such as glGenQueries and
// glBeginQuery, as callable functions when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstring>

namespace cad {

namespace {

// The enumerator's integer value is the index into the table, with no bounds check, so the entries
// must stay in the declaration order of the enum. Value 0 gives GL_DEPTH_TEST and 17 gives
// GL_LIGHT0. A new enumerator needs its entry at the same position here and in the name table of
// the recording implementation. The other table-based overloads below follow the same rule.
GLenum ToGl(GlCap v) {
  static const GLenum map[] = {GL_DEPTH_TEST,   GL_LIGHTING,     GL_BLEND,         GL_ALPHA_TEST,
                               GL_CULL_FACE,    GL_NORMALIZE,    GL_POLYGON_OFFSET_FILL, GL_SCISSOR_TEST,
                               GL_STENCIL_TEST, GL_TEXTURE_2D,   GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,
                               GL_FOG,          GL_COLOR_MATERIAL, GL_LINE_SMOOTH, GL_POINT_SMOOTH,
                               GL_LINE_STIPPLE, GL_LIGHT0,       GL_LIGHT1,        GL_LIGHT2,
                               GL_LIGHT3,       GL_LIGHT4,       GL_LIGHT5,        GL_LIGHT6,
                               GL_LIGHT7};
  return map[static_cast<int>(v)];
}
GLenum ToGl(GlPrimitive v) {
  static const GLenum map[] = {GL_POINTS,         GL_LINES,        GL_LINE_LOOP, GL_LINE_STRIP, GL_TRIANGLES,
                               GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS,     GL_QUAD_STRIP, GL_POLYGON};
  return map[static_cast<int>(v)];
}
// The reverse direction, needed for the primitive types GLU reports while tessellating. GLU emits
// fans, strips and separate triangles, or line loops in boundary-only mode, so the default branch
// stands for GL_TRIANGLES.
GlPrimitive FromGl(GLenum v) {
  switch (v) {
    case GL_TRIANGLE_FAN: return GlPrimitive::TriangleFan;
    case GL_TRIANGLE_STRIP: return GlPrimitive::TriangleStrip;
    case GL_LINE_LOOP: return GlPrimitive::LineLoop;
    default: return GlPrimitive::Triangles;
  }
}
GLenum ToGl(GlFace v) {
  static const GLenum map[] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
  return map[static_cast<int>(v)];
}
GLenum ToGl(GlPolygonMode v) {
  static const GLenum map[] = {GL_FILL, GL_LINE, GL_POINT};
  return map[static_cast<int>(v)];
}
GLenum ToGl(GlMaterialParam v) {
  static const GLenum map[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION};
  return map[static_cast<int>(v)];
}
GLenum ToGl(GlMatrixMode v) {
  static const GLenum map[] = {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE};
  return map[static_cast<int>(v)];
}
GLenum ToGl(GlBlendFactor v) {
  static const GLenum map[] = {GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_COLOR, GL_SRC_COLOR};
  return map[static_cast<int>(v)];
}
GLenum ToGl(GlCompare v) {
  static const GLenum map[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return map[static_cast<int>(v)];
}
GLenum ToGl(GlStencilAction v) {
  static const GLenum map[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
  return map[static_cast<int>(v)];
}
GLenum ToGl(GlLightParam v) {
  static const GLenum map[] = {GL_AMBIENT,        GL_DIFFUSE,        GL_SPECULAR,
                               GL_POSITION,       GL_SPOT_DIRECTION, GL_SPOT_EXPONENT,
                               GL_SPOT_CUTOFF,    GL_CONSTANT_ATTENUATION, GL_LINEAR_ATTENUATION,
                               GL_QUADRATIC_ATTENUATION};
  return map[static_cast<int>(v)];
}
GLenum ToGl(GlTexCoord v) { return v == GlTexCoord::S ? GL_S : GL_T; }
// Returns GLint rather than GLenum because glTexGeni takes its value as a signed integer.
GLint ToGl(GlTexGenMode v) { return v == GlTexGenMode::ObjectLinear ? GL_OBJECT_LINEAR : GL_EYE_LINEAR; }
// Builds the mask for glPushAttrib bit by bit, since the interface's own bits need not equal GL's.
// Bits without a table entry are dropped. For example, kGlEnableBit | kGlLineBit becomes
// GL_ENABLE_BIT | GL_LINE_BIT.
GLbitfield AttribBits(std::uint32_t bits) {
  // Tested first because GL_ALL_ATTRIB_BITS also covers attribute groups that the table does not
  // list; going through the table would save less.
  if (bits == kGlAllAttribBits) return GL_ALL_ATTRIB_BITS;
  GLbitfield out = 0;
  const std::pair<std::uint32_t, GLbitfield> map[] = {
      {kGlCurrentBit, GL_CURRENT_BIT},         {kGlPointBit, GL_POINT_BIT},
      {kGlLineBit, GL_LINE_BIT},               {kGlPolygonBit, GL_POLYGON_BIT},
      {kGlLightingBit, GL_LIGHTING_BIT},       {kGlDepthBufferBit, GL_DEPTH_BUFFER_BIT},
      {kGlEnableBit, GL_ENABLE_BIT},           {kGlColorBufferBit, GL_COLOR_BUFFER_BIT},
      {kGlStencilBufferBit, GL_STENCIL_BUFFER_BIT}, {kGlScissorBit, GL_SCISSOR_BIT},
      {kGlTextureBit, GL_TEXTURE_BIT}};
  for (const auto& [ours, gl] : map)
    if (bits & ours) out |= gl;
  return out;
}

// Ties a GLU tessellator to the callbacks of its user. GLU carries a raw pointer to this object
// through a polygon, so its address must not change; holding it by unique_ptr in the map ensures
// that.
struct TessState {
  GLUtesselator* tess = nullptr;
  GluTessCallbacks callbacks;
};

// GLU calls this with the TessState that was passed to gluTessBeginPolygon as user data. The
// handlers need GLAPIENTRY because GLU calls them with that convention, and an unset callback is
// skipped.
void GLAPIENTRY OnTessBegin(GLenum type, void* user) {
  auto* s = static_cast<TessState*>(user);
  if (s->callbacks.Begin) s->callbacks.Begin(FromGl(type));
}
// Here data is the pointer the caller gave to TessVertex, or the one Combine returned for a vertex
// made by GLU.
void GLAPIENTRY OnTessVertex(void* data, void* user) {
  auto* s = static_cast<TessState*>(user);
  if (s->callbacks.Vertex) s->callbacks.Vertex(data);
}
void GLAPIENTRY OnTessEnd(void* user) {
  auto* s = static_cast<TessState*>(user);
  if (s->callbacks.End) s->callbacks.End();
}
// GLU asks for a new vertex where edges cross or points are merged. Whatever is stored in *out
// later arrives at the Vertex callback as that vertex's data. With no Combine callback the result
// is null, so polygons that intersect themselves need one set.
void GLAPIENTRY OnTessCombine(GLdouble coords[3], void* neighbours[4], GLfloat weights[4], void** out, void* user) {
  auto* s = static_cast<TessState*>(user);
  *out = s->callbacks.Combine ? s->callbacks.Combine(coords, neighbours, weights) : nullptr;
}
// The code is GLU's own error number, passed on untranslated.
void GLAPIENTRY OnTessError(GLenum code, void* user) {
  auto* s = static_cast<TessState*>(user);
  if (s->callbacks.Error) s->callbacks.Error(code);
}

}  // namespace

// Owns the GLU objects. Quadrics are raw pointers that have to be released with gluDeleteQuadric.
// The unique_ptr frees a TessState but not the GLUtesselator inside it, so that needs its own
// gluDeleteTess before the entry goes.
struct RealGl::Impl {
  std::map<GlQuadric, GLUquadric*> quadrics;
  std::map<GlTess, std::unique_ptr<TessState>> tessellators;
  // One counter serves both maps, so a quadric and a tessellator never get the same id: creating a
  // quadric, a tessellator and a quadric gives 1, 2 and 3. Starting at 1 keeps 0 free to mean that
  // creation failed.
  std::uint32_t nextId = 1;

  // Gives null for an id that was not issued, is 0 or was deleted. The public methods test for
  // that, which turns such calls into no-ops. It uses find instead of operator[] so that a lookup
  // cannot add an empty entry.
  GLUquadric* Quadric(GlQuadric q) {
    const auto it = quadrics.find(q);
    return it == quadrics.end() ? nullptr : it->second;
  }
  TessState* Tess(GlTess t) {
    const auto it = tessellators.find(t);
    return it == tessellators.end() ? nullptr : it->second.get();
  }
};

RealGl::RealGl() : impl_(std::make_unique<Impl>()) {}

// Frees whatever the caller has not deleted. The GLU objects go first, while the maps that hold
// their pointers still exist; the map entries are destroyed afterwards with impl_.
RealGl::~RealGl() {
  for (auto& [id, q] : impl_->quadrics) gluDeleteQuadric(q);
  for (auto& [id, t] : impl_->tessellators) gluDeleteTess(t->tess);
}

// glGetString returns null when no context is current, which makes it a cheap probe.
bool RealGl::HasContext() const { return glGetString(GL_VERSION) != nullptr; }

void RealGl::MatrixMode(GlMatrixMode mode) { glMatrixMode(ToGl(mode)); }
void RealGl::PushMatrix() { glPushMatrix(); }
void RealGl::PopMatrix() { glPopMatrix(); }
void RealGl::LoadIdentity() { glLoadIdentity(); }
// Matrices are 16 values in column-major order, so the translation sits in elements 12 to 14. This
// holds for the other matrix calls too.
void RealGl::LoadMatrixf(const float m[16]) { glLoadMatrixf(m); }
void RealGl::LoadMatrixd(const double m[16]) { glLoadMatrixd(m); }
void RealGl::MultMatrixf(const float m[16]) { glMultMatrixf(m); }
void RealGl::MultMatrixd(const double m[16]) { glMultMatrixd(m); }
void RealGl::Translatef(float x, float y, float z) { glTranslatef(x, y, z); }
void RealGl::Rotatef(float angleDeg, float x, float y, float z) { glRotatef(angleDeg, x, y, z); }
void RealGl::Scalef(float x, float y, float z) { glScalef(x, y, z); }
void RealGl::PushAttrib(std::uint32_t bits) { glPushAttrib(AttribBits(bits)); }
void RealGl::PopAttrib() { glPopAttrib(); }
void RealGl::Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  glViewport(x, y, width, height);
}

void RealGl::Begin(GlPrimitive mode) { glBegin(ToGl(mode)); }
void RealGl::End() { glEnd(); }
void RealGl::Vertex2f(float x, float y) { glVertex2f(x, y); }
void RealGl::Vertex3f(float x, float y, float z) { glVertex3f(x, y, z); }
void RealGl::Vertex3d(double x, double y, double z) { glVertex3d(x, y, z); }
void RealGl::Normal3f(float x, float y, float z) { glNormal3f(x, y, z); }
void RealGl::Color4f(float r, float g, float b, float a) { glColor4f(r, g, b, a); }
void RealGl::TexCoord2f(float s, float t) { glTexCoord2f(s, t); }
void RealGl::LineWidth(float width) { glLineWidth(width); }
void RealGl::PointSize(float size) { glPointSize(size); }

// Returns the first of range consecutive list names, or 0 when GL could not reserve them.
std::uint32_t RealGl::GenLists(std::int32_t range) { return glGenLists(range); }
// GL_COMPILE stores the commands without running them, so nothing appears until CallList is used
// after EndList.
void RealGl::NewList(std::uint32_t list) { glNewList(list, GL_COMPILE); }
void RealGl::EndList() { glEndList(); }
void RealGl::CallList(std::uint32_t list) { glCallList(list); }
void RealGl::DeleteLists(std::uint32_t list, std::int32_t range) { glDeleteLists(list, range); }
void RealGl::ListBase(std::uint32_t base) { glListBase(base); }
// GL adds each offset to the value set by ListBase: with base 1000, the offsets {65, 66} run lists
// 1065 and 1066. An empty vector is skipped, as its data() may be null and there is nothing to
// run.
void RealGl::CallLists(const std::vector<std::uint16_t>& offsets) {
  if (!offsets.empty()) glCallLists(static_cast<GLsizei>(offsets.size()), GL_UNSIGNED_SHORT, offsets.data());
}

void RealGl::Enable(GlCap cap) { glEnable(ToGl(cap)); }
void RealGl::Disable(GlCap cap) { glDisable(ToGl(cap)); }
void RealGl::PolygonMode(GlFace face, GlPolygonMode mode) { glPolygonMode(ToGl(face), ToGl(mode)); }
void RealGl::Materialfv(GlFace face, GlMaterialParam param, const float rgba[4]) {
  glMaterialfv(ToGl(face), ToGl(param), rgba);
}
// GL accepts a shininess from 0 to 128; other values raise a GL error and leave the material as it
// was.
void RealGl::Materiali(GlFace face, std::int32_t shininess) { glMateriali(ToGl(face), GL_SHININESS, shininess); }
void RealGl::BlendFunc(GlBlendFactor source, GlBlendFactor dest) { glBlendFunc(ToGl(source), ToGl(dest)); }
void RealGl::AlphaFunc(GlCompare func, float ref) { glAlphaFunc(ToGl(func), ref); }
void RealGl::DepthFunc(GlCompare func) { glDepthFunc(ToGl(func)); }
void RealGl::DepthMask(bool write) { glDepthMask(write ? GL_TRUE : GL_FALSE); }
void RealGl::ColorMask(bool r, bool g, bool b, bool a) { glColorMask(r, g, b, a); }
void RealGl::PolygonOffset(float factor, float units) { glPolygonOffset(factor, units); }
void RealGl::ClearColor(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
void RealGl::ClearStencil(std::int32_t value) { glClearStencil(value); }
// Translates the interface's buffer bits one at a time. glClear obeys the scissor rectangle and
// the write masks, so after DepthMask(false) the depth buffer keeps its contents even if it is
// asked for here.
void RealGl::Clear(std::uint32_t buffers) {
  GLbitfield bits = 0;
  if (buffers & kGlColorBuffer) bits |= GL_COLOR_BUFFER_BIT;
  if (buffers & kGlDepthBuffer) bits |= GL_DEPTH_BUFFER_BIT;
  if (buffers & kGlStencilBuffer) bits |= GL_STENCIL_BUFFER_BIT;
  glClear(bits);
}
// The mask is applied to both ref and the stored stencil value before they are compared; with mask
// 0x0F just the low four bits count.
void RealGl::StencilFunc(GlCompare func, std::int32_t ref, std::uint32_t mask) {
  glStencilFunc(ToGl(func), ref, mask);
}
void RealGl::StencilOp(GlStencilAction fail, GlStencilAction zfail, GlStencilAction zpass) {
  glStencilOp(ToGl(fail), ToGl(zfail), ToGl(zpass));
}
void RealGl::Scissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  glScissor(x, y, width, height);
}

// The light is an index from 0, and GL defines GL_LIGHTi as GL_LIGHT0 + i, so 2 addresses
// GL_LIGHT2. Positions and spot directions are transformed by the modelview matrix in force at
// this call, so the matrix has to be set up first.
void RealGl::Lightfv(std::int32_t light, GlLightParam param, const float values[4]) {
  glLightfv(GL_LIGHT0 + static_cast<GLenum>(light), ToGl(param), values);
}
void RealGl::Lightf(std::int32_t light, GlLightParam param, float value) {
  glLightf(GL_LIGHT0 + static_cast<GLenum>(light), ToGl(param), value);
}
void RealGl::LightModelAmbient(const float rgba[4]) { glLightModelfv(GL_LIGHT_MODEL_AMBIENT, rgba); }
void RealGl::LightModelTwoSide(bool twoSide) { glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, twoSide ? 1 : 0); }

void RealGl::TexGenMode(GlTexCoord coord, GlTexGenMode mode) { glTexGeni(ToGl(coord), GL_TEXTURE_GEN_MODE, ToGl(mode)); }
// The mode chooses which plane is set and should match the one given to TexGenMode. An eye plane
// is transformed by the inverse of the modelview matrix current at this call, while an object
// plane is stored as given.
void RealGl::TexGenPlane(GlTexCoord coord, GlTexGenMode mode, const float plane[4]) {
  glTexGenfv(ToGl(coord), mode == GlTexGenMode::ObjectLinear ? GL_OBJECT_PLANE : GL_EYE_PLANE, plane);
}
// The name starts at 0, so a failed call returns 0, which GL never hands out as a texture name.
std::uint32_t RealGl::GenTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return name;
}
// GL ignores the name 0 here, so deleting a texture that was never created is harmless.
void RealGl::DeleteTexture(std::uint32_t name) { glDeleteTextures(1, &name); }
void RealGl::BindTexture2D(std::uint32_t name) { glBindTexture(GL_TEXTURE_2D, name); }
// Fills level 0 of the bound texture from rows of 4 bytes per pixel without padding. A null rgba
// reserves the storage and leaves its contents undefined. The unpack alignment stays at 1 in the
// context afterwards.
void RealGl::TexImage2D(std::int32_t width, std::int32_t height, const std::uint8_t* rgba) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}
void RealGl::CopyTexImage2D(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, x, y, width, height, 0);
}
// Acts on the texture currently bound, so BindTexture2D has to come first; the same goes for the
// filter below.
void RealGl::TexWrap(GlTexWrap wrap) {
  const GLint mode = wrap == GlTexWrap::Repeat ? GL_REPEAT : wrap == GlTexWrap::Clamp ? GL_CLAMP : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}
// Neither mode uses mipmaps. That matters because the uploads here fill level 0 alone, and GL's
// default minifying filter expects a full mipmap chain and would treat such a texture as
// incomplete.
void RealGl::TexFilter(GlTexFilter filter) {
  const GLint mode = filter == GlTexFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}
// This is state of the texture environment, not of the bound texture, so it stays in force when
// another texture is bound.
void RealGl::TexEnvMode(GlTexEnvMode mode) {
  const GLint m = mode == GlTexEnvMode::Modulate ? GL_MODULATE : mode == GlTexEnvMode::Replace ? GL_REPLACE : GL_DECAL;
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, m);
}

bool RealGl::HasOcclusionQuery() const {
  // Occlusion queries are core from OpenGL 1.5 on.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version == nullptr) return false;
  int major = 0;
  int minor = 0;
  // The version string begins with the two numbers, so "4.5 ..." reads as 4 and 5 and passes,
  // while "1.4" fails the test below. Text that does not start with a number, such as "OpenGL ES
  // 3.0", counts as having no support.
  if (std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  return major > 1 || (major == 1 && minor >= 5);
}
std::uint32_t RealGl::GenQuery() {
  GLuint name = 0;
  glGenQueries(1, &name);
  return name;
}
void RealGl::DeleteQuery(std::uint32_t name) { glDeleteQueries(1, &name); }
// Counts the samples that pass the depth and stencil tests until EndQuery. GL allows one active
// query of this kind at a time, so pairs must not be nested.
void RealGl::BeginQuery(std::uint32_t name) { glBeginQuery(GL_SAMPLES_PASSED, name); }
void RealGl::EndQuery() { glEndQuery(GL_SAMPLES_PASSED); }
// Asking for GL_QUERY_RESULT waits until the GPU has finished the query, so calling this right
// after EndQuery can stall. The query must have been ended first.
std::uint32_t RealGl::QueryResult(std::uint32_t name) {
  GLuint result = 0;
  glGetQueryObjectuiv(name, GL_QUERY_RESULT, &result);
  return result;
}

void RealGl::GetModelViewMatrix(float m[16]) { glGetFloatv(GL_MODELVIEW_MATRIX, m); }
void RealGl::GetProjectionMatrix(float m[16]) { glGetFloatv(GL_PROJECTION_MATRIX, m); }
std::int32_t RealGl::GetStencilBits() {
  GLint bits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &bits);
  return bits;
}
std::int32_t RealGl::GetMaxTextureSize() {
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}
// GL counts y from the bottom and delivers the lowest row first. The caller's buffer must hold
// width * height * 4 bytes, for example 16 for a 2 by 2 area.
void RealGl::ReadPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        std::uint8_t* rgba) {
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}
// Starts from 1.0, the far end of the default depth range, so a read that fails looks like empty
// background.
float RealGl::ReadDepth(std::int32_t x, std::int32_t y) {
  GLfloat depth = 1.0f;
  glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  return depth;
}
void RealGl::Finish() { glFinish(); }

// Returns 0 if GLU cannot allocate; otherwise the map owns the quadric until DeleteQuadric or the
// destructor.
GlQuadric RealGl::NewQuadric() {
  GLUquadric* q = gluNewQuadric();
  if (q == nullptr) return 0;
  const GlQuadric id = impl_->nextId++;
  impl_->quadrics[id] = q;
  return id;
}
void RealGl::DeleteQuadric(GlQuadric q) {
  if (GLUquadric* p = impl_->Quadric(q)) {
    gluDeleteQuadric(p);
    impl_->quadrics.erase(q);
  }
}
void RealGl::QuadricDrawStyle(GlQuadric q, GluDrawStyle style) {
  static const GLenum map[] = {GLU_FILL, GLU_LINE, GLU_SILHOUETTE, GLU_POINT};
  if (GLUquadric* p = impl_->Quadric(q)) gluQuadricDrawStyle(p, map[static_cast<int>(style)]);
}
void RealGl::QuadricNormals(GlQuadric q, GluNormals normals) {
  static const GLenum map[] = {GLU_NONE, GLU_FLAT, GLU_SMOOTH};
  if (GLUquadric* p = impl_->Quadric(q)) gluQuadricNormals(p, map[static_cast<int>(normals)]);
}
void RealGl::QuadricOrientation(GlQuadric q, GluOrientation orientation) {
  if (GLUquadric* p = impl_->Quadric(q))
    gluQuadricOrientation(p, orientation == GluOrientation::Outside ? GLU_OUTSIDE : GLU_INSIDE);
}
void RealGl::QuadricTexture(GlQuadric q, bool texture) {
  if (GLUquadric* p = impl_->Quadric(q)) gluQuadricTexture(p, texture ? GL_TRUE : GL_FALSE);
}
// This and the shapes below issue their vertices at once with the current matrix and attributes,
// or into the display list being compiled.
void RealGl::Cylinder(GlQuadric q, double base, double top, double height, std::int32_t slices,
                      std::int32_t stacks) {
  if (GLUquadric* p = impl_->Quadric(q)) gluCylinder(p, base, top, height, slices, stacks);
}
void RealGl::Disk(GlQuadric q, double inner, double outer, std::int32_t slices, std::int32_t loops) {
  if (GLUquadric* p = impl_->Quadric(q)) gluDisk(p, inner, outer, slices, loops);
}
void RealGl::PartialDisk(GlQuadric q, double inner, double outer, std::int32_t slices, std::int32_t loops,
                         double startDeg, double sweepDeg) {
  if (GLUquadric* p = impl_->Quadric(q)) gluPartialDisk(p, inner, outer, slices, loops, startDeg, sweepDeg);
}
void RealGl::Sphere(GlQuadric q, double radius, std::int32_t slices, std::int32_t stacks) {
  if (GLUquadric* p = impl_->Quadric(q)) gluSphere(p, radius, slices, stacks);
}

// Registers the _DATA forms of the callbacks, which hand the handlers an extra user pointer; that
// is how one set of static functions can serve many tessellators. The casts are needed because
// gluTessCallback takes one generic function type, and GLU converts back according to the callback
// kind.
GlTess RealGl::NewTess() {
  GLUtesselator* t = gluNewTess();
  if (t == nullptr) return 0;
  auto state = std::make_unique<TessState>();
  state->tess = t;
  gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(&OnTessBegin));
  gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(&OnTessVertex));
  gluTessCallback(t, GLU_TESS_END_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(&OnTessEnd));
  gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(&OnTessCombine));
  gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(&OnTessError));
  const GlTess id = impl_->nextId++;
  impl_->tessellators[id] = std::move(state);
  return id;
}
void RealGl::DeleteTess(GlTess t) {
  if (TessState* s = impl_->Tess(t)) {
    gluDeleteTess(s->tess);
    impl_->tessellators.erase(t);
  }
}
// Replaces the whole set. The handlers look up the callbacks at each event, so the GLU
// registration made in NewTess need not be repeated.
void RealGl::TessCallbacks(GlTess t, GluTessCallbacks callbacks) {
  if (TessState* s = impl_->Tess(t)) s->callbacks = std::move(callbacks);
}
// The table holds doubles because gluTessProperty takes its value as one, even for symbolic
// constants.
void RealGl::TessWinding(GlTess t, GluWinding winding) {
  static const GLdouble map[] = {GLU_TESS_WINDING_ODD, GLU_TESS_WINDING_NONZERO, GLU_TESS_WINDING_POSITIVE,
                                 GLU_TESS_WINDING_NEGATIVE, GLU_TESS_WINDING_ABS_GEQ_TWO};
  if (TessState* s = impl_->Tess(t)) gluTessProperty(s->tess, GLU_TESS_WINDING_RULE, map[static_cast<int>(winding)]);
}
// With this on, GLU reports closed outlines rather than filled triangles, and the Begin callback
// then receives LineLoop.
void RealGl::TessBoundaryOnly(GlTess t, bool boundaryOnly) {
  if (TessState* s = impl_->Tess(t)) gluTessProperty(s->tess, GLU_TESS_BOUNDARY_ONLY, boundaryOnly ? GL_TRUE : GL_FALSE);
}
void RealGl::TessNormal(GlTess t, double x, double y, double z) {
  if (TessState* s = impl_->Tess(t)) gluTessNormal(s->tess, x, y, z);
}
// Passing s as the polygon data is what lets the handlers find their TessState; without it they
// would be called with no state to work on.
void RealGl::TessBeginPolygon(GlTess t) {
  if (TessState* s = impl_->Tess(t)) gluTessBeginPolygon(s->tess, s);
}
void RealGl::TessBeginContour(GlTess t) {
  if (TessState* s = impl_->Tess(t)) gluTessBeginContour(s->tess);
}
// GLU does not look into data; it hands the pointer back through the Vertex callback, or as a
// neighbour to Combine. The const_cast is there because the GLU signature lacks const.
void RealGl::TessVertex(GlTess t, const double coords[3], void* data) {
  // GLU keeps the coordinates until the polygon ends; callers keep them alive.
  if (TessState* s = impl_->Tess(t)) gluTessVertex(s->tess, const_cast<GLdouble*>(coords), data);
}
void RealGl::TessEndContour(GlTess t) {
  if (TessState* s = impl_->Tess(t)) gluTessEndContour(s->tess);
}
// GLU does its work here, so callbacks run before this returns. What the vertex data points to
// must therefore stay alive until then.
void RealGl::TessEndPolygon(GlTess t) {
  if (TessState* s = impl_->Tess(t)) gluTessEndPolygon(s->tess);
}

}  // namespace cad
