/*
 * Imitates an OpenGL driver without drawing, so that drawing code can be checked by the calls it
 * makes. The GL calls are turned into text such as "Scissor(0,0,10,20)" and passed to the log,
 * which can be searched by call name. Matrix calls also update float copies of the three matrix
 * stacks, and vertex calls use the modelview copy to store where each point lands. Names for
 * lists, textures and other objects come from counters, and queries get fixed or blank answers.
 * Tessellators keep the vertex pointers they are given and replay them through the callbacks when
 * the polygon ends.
 */
#include "cad/scene/RecordingGl.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <type_traits>

namespace cad {

// The text used for a value in the log. The index is the enumerator's integer value, so the order
// must follow the enum and agree with the matching table in the real implementation; otherwise the
// log names a different setting from the one GL gets. Tests that compare log text depend on these
// spellings.
const char* GlName(GlCap v) {
  static const char* const names[] = {
      "DepthTest", "Lighting",   "Blend",      "AlphaTest",  "CullFace",     "Normalize", "PolygonOffsetFill",
      "ScissorTest", "StencilTest", "Texture2D", "TextureGenS", "TextureGenT", "Fog",      "ColorMaterial",
      "LineSmooth", "PointSmooth", "LineStipple", "Light0",    "Light1",      "Light2",    "Light3",
      "Light4",     "Light5",      "Light6",      "Light7"};
  return names[static_cast<int>(v)];
}
const char* GlName(GlPrimitive v) {
  static const char* const names[] = {"Points",        "Lines",       "LineLoop", "LineStrip", "Triangles",
                                      "TriangleStrip", "TriangleFan", "Quads",    "QuadStrip", "Polygon"};
  return names[static_cast<int>(v)];
}
const char* GlName(GlFace v) {
  static const char* const names[] = {"Front", "Back", "FrontAndBack"};
  return names[static_cast<int>(v)];
}
const char* GlName(GlPolygonMode v) {
  static const char* const names[] = {"Fill", "Line", "Point"};
  return names[static_cast<int>(v)];
}
const char* GlName(GlMaterialParam v) {
  static const char* const names[] = {"Ambient", "Diffuse", "Specular", "Emission"};
  return names[static_cast<int>(v)];
}
const char* GlName(GlMatrixMode v) {
  static const char* const names[] = {"ModelView", "Projection", "Texture"};
  return names[static_cast<int>(v)];
}
const char* GlName(GlBlendFactor v) {
  static const char* const names[] = {"Zero", "One", "SrcAlpha", "OneMinusSrcAlpha", "DstColor", "SrcColor"};
  return names[static_cast<int>(v)];
}
const char* GlName(GlCompare v) {
  static const char* const names[] = {"Never", "Less", "Equal", "LEqual", "Greater", "NotEqual", "GEqual", "Always"};
  return names[static_cast<int>(v)];
}
const char* GlName(GlStencilAction v) {
  static const char* const names[] = {"Keep", "Zero", "Replace", "Incr", "Decr", "Invert"};
  return names[static_cast<int>(v)];
}
const char* GlName(GlLightParam v) {
  static const char* const names[] = {"Ambient",       "Diffuse",     "Specular",
                                      "Position",      "SpotDirection", "SpotExponent",
                                      "SpotCutoff",    "ConstantAttenuation", "LinearAttenuation",
                                      "QuadraticAttenuation"};
  return names[static_cast<int>(v)];
}

namespace {

// These overloads have to stay above the Put template for enums. A template finds names in this
// unnamed namespace where it is defined, while the overloads outside it are found through the
// enum's own namespace when the template is used.
const char* GlName(GlTexCoord v) { return v == GlTexCoord::S ? "S" : "T"; }
const char* GlName(GlTexGenMode v) { return v == GlTexGenMode::ObjectLinear ? "ObjectLinear" : "EyeLinear"; }
const char* GlName(GlTexEnvMode v) {
  static const char* const names[] = {"Modulate", "Replace", "Decal"};
  return names[static_cast<int>(v)];
}
const char* GlName(GlTexWrap v) {
  static const char* const names[] = {"Repeat", "Clamp", "ClampToEdge"};
  return names[static_cast<int>(v)];
}
const char* GlName(GlTexFilter v) { return v == GlTexFilter::Nearest ? "Nearest" : "Linear"; }
const char* GlName(GluDrawStyle v) {
  static const char* const names[] = {"Fill", "Line", "Silhouette", "Point"};
  return names[static_cast<int>(v)];
}
const char* GlName(GluNormals v) {
  static const char* const names[] = {"None", "Flat", "Smooth"};
  return names[static_cast<int>(v)];
}
const char* GlName(GluOrientation v) { return v == GluOrientation::Outside ? "Outside" : "Inside"; }
const char* GlName(GluWinding v) {
  static const char* const names[] = {"Odd", "NonZero", "Positive", "Negative", "AbsGeqTwo"};
  return names[static_cast<int>(v)];
}

// Without its own overload a bool would be logged as 1 or 0 instead of a word.
void Put(std::ostringstream& out, bool v) { out << (v ? "true" : "false"); }
// "%g" keeps six significant digits and drops trailing zeros: 1.0 prints as "1", 0.5 as "0.5" and
// 1234567 as "1.23457e+06". Values that differ beyond the sixth digit therefore look the same in
// the log. The longest such text fits easily in 32 characters.
void Put(std::ostringstream& out, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  out << buf;
}
void Put(std::ostringstream& out, float v) { Put(out, static_cast<double>(v)); }
void Put(std::ostringstream& out, std::int32_t v) { out << v; }
void Put(std::ostringstream& out, std::uint32_t v) { out << v; }
// Needed because a character pointer would otherwise convert to bool and print as "true".
void Put(std::ostringstream& out, const char* v) { out << v; }
// Takes enum types and prints the text from their GlName overload, so an enum without one fails to
// compile when it is logged.
template <class E>
  requires std::is_enum_v<E>
void Put(std::ostringstream& out, E v) {
  out << GlName(v);
}

// Formats a call as its name and comma-separated arguments. The fold runs Put on the arguments
// from left to right, and first holds back the comma before the initial one: Line("Vertex2f",
// 1.0f, 2.5f) gives "Vertex2f(1,2.5)". The Put overloads must be declared above this template to
// be found for built-in types.
template <class... A>
std::string Line(const char* name, const A&... args) {
  std::ostringstream out;
  out << name << '(';
  bool first = true;
  ((out << (first ? "" : ","), Put(out, args), first = false), ...);
  out << ')';
  return out.str();
}

// Like Line, but for an array of n floats. The prefix holds arguments that come before the array,
// already joined by commas: "Front,Diffuse" with the values 1, 0, 0, 1 gives
// "Materialfv(Front,Diffuse,1,0,0,1)".
std::string Floats(const char* name, const std::string& prefix, const float* v, int n) {
  std::ostringstream out;
  out << name << '(' << prefix;
  for (int i = 0; i < n; ++i) {
    // The first value gets a comma only when a prefix stands before it.
    if (i > 0 || !prefix.empty()) out << ',';
    Put(out, v[i]);
  }
  out << ')';
  return out.str();
}

// Bit masks read better in hexadecimal, so 255 becomes "0xFF". These are the interface's own bits,
// not GL's. Sixteen characters suffice for a 32-bit value, which needs at most ten and the
// terminator.
std::string BitsText(std::uint32_t bits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", bits);
  return buf;
}

// Result goes into r first because each element of the product still needs the old values of
// current.
void Multiply(std::vector<float>& current, const float m[16]) {
  // Column-major images: current = current * m.
  float r[16];
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      // The element at a given row and column is stored at col * 4 + row. With a scale by 2 in
      // current and a translation by 5 along x in m, element 12 becomes 2 * 5 = 10: the newest
      // transform reaches a vertex first, as in GL.
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += current[static_cast<std::size_t>(k * 4 + row)] * m[col * 4 + k];
      r[col * 4 + row] = sum;
    }
  current.assign(r, r + 16);
}

}  // namespace

std::size_t RecordingGl::Count(const std::string& name) const { return CallsNamed(name).size(); }

// Returns the logged calls with exactly this name, in log order and with their arguments. The
// bracket after the name is part of the match, so "Lightf" does not pick up "Lightfv(...)". The
// length test comes first so that the character after the name exists.
std::vector<std::string> RecordingGl::CallsNamed(const std::string& name) const {
  std::vector<std::string> out;
  for (const auto& c : calls_)
    if (c.size() > name.size() && c.compare(0, name.size(), name) == 0 && c[name.size()] == '(') out.push_back(c);
  return out;
}

// The top of the stack chosen by the last MatrixMode, as a reference the caller changes in place.
// The stacks must never be empty, since back() is taken without a check.
std::vector<float>& RecordingGl::Current() {
  switch (mode_) {
    case GlMatrixMode::Projection: return projection_.back();
    case GlMatrixMode::Texture: return texture_.back();
    default: return modelView_.back();
  }
}

void RecordingGl::MultiplyCurrent(const float m[16]) { Multiply(Current(), m); }

void RecordingGl::MatrixMode(GlMatrixMode mode) {
  mode_ = mode;
  Log(Line("MatrixMode", mode));
}
// The new top starts as a copy, as in GL, so later transforms build on the existing matrix and
// PopMatrix brings the old one back.
void RecordingGl::PushMatrix() {
  auto& stack = mode_ == GlMatrixMode::Projection ? projection_ : mode_ == GlMatrixMode::Texture ? texture_ : modelView_;
  stack.push_back(stack.back());
  Log("PushMatrix()");
}
void RecordingGl::PopMatrix() {
  auto& stack = mode_ == GlMatrixMode::Projection ? projection_ : mode_ == GlMatrixMode::Texture ? texture_ : modelView_;
  // The last matrix stays even when there are more pops than pushes, which keeps back() valid. The
  // surplus call is still logged.
  if (stack.size() > 1) stack.pop_back();
  Log("PopMatrix()");
}
void RecordingGl::LoadIdentity() {
  Current() = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Log("LoadIdentity()");
}
void RecordingGl::LoadMatrixf(const float m[16]) {
  Current().assign(m, m + 16);
  Log(Floats("LoadMatrixf", "", m, 16));
}
// The stacks hold floats, so the values are narrowed first. The log shows these narrowed values
// under the name of the double call.
void RecordingGl::LoadMatrixd(const double m[16]) {
  float f[16];
  for (int i = 0; i < 16; ++i) f[i] = static_cast<float>(m[i]);
  Current().assign(f, f + 16);
  Log(Floats("LoadMatrixd", "", f, 16));
}
void RecordingGl::MultMatrixf(const float m[16]) {
  MultiplyCurrent(m);
  Log(Floats("MultMatrixf", "", m, 16));
}
void RecordingGl::MultMatrixd(const double m[16]) {
  float f[16];
  for (int i = 0; i < 16; ++i) f[i] = static_cast<float>(m[i]);
  MultiplyCurrent(f);
  Log(Floats("MultMatrixd", "", f, 16));
}
// In column-major order the offsets take elements 12 to 14.
void RecordingGl::Translatef(float x, float y, float z) {
  const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
  MultiplyCurrent(m);
  Log(Line("Translatef", x, y, z));
}
// Builds the rotation matrix for an arbitrary axis. The axis is scaled to length 1 first, and the
// log gets that scaled axis: Rotatef(90, 0, 0, 2) is logged as "Rotatef(90,0,0,1)".
void RecordingGl::Rotatef(float angleDeg, float x, float y, float z) {
  const float len = std::sqrt(x * x + y * y + z * z);
  // A zero axis has no direction and would lead to a division by zero, so the matrix is left alone
  // and just the call is logged.
  if (len > 0) {
    x /= len;
    y /= len;
    z /= len;
    const float a = angleDeg * 3.14159265358979f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float t = 1 - c;
    // Each source line is one column. For 90 degrees about z, c is about 0 while s and t are about
    // 1, so the first column is (0, 1, 0, 0) and the x axis turns to y.
    const float m[16] = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                         t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                         t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                         0,                 0,                 0,                 1};
    MultiplyCurrent(m);
  }
  Log(Line("Rotatef", angleDeg, x, y, z));
}
void RecordingGl::Scalef(float x, float y, float z) {
  const float m[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
  MultiplyCurrent(m);
  Log(Line("Scalef", x, y, z));
}
// The temporary string lives until the whole statement ends, so its c_str() stays valid while Line
// formats it. No state is saved here, and PopAttrib restores none: the matrix mode and stacks are
// unaffected by both.
void RecordingGl::PushAttrib(std::uint32_t bits) { Log(Line("PushAttrib", BitsText(bits).c_str())); }
void RecordingGl::PopAttrib() { Log("PopAttrib()"); }
void RecordingGl::Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  Log(Line("Viewport", x, y, width, height));
}

void RecordingGl::Begin(GlPrimitive mode) { Log(Line("Begin", mode)); }
void RecordingGl::End() { Log("End()"); }
// Stores the point in eye space: the modelview matrix is applied, projection is not. After
// Translatef(1, 2, 3) on an identity matrix, the vertex (1, 0, 0) is stored as (2, 2, 3). It reads
// the modelview stack directly, so the result does not depend on which matrix mode is active.
void RecordingGl::Place(float x, float y, float z) {
  const std::vector<float>& m = modelView_.back();
  placed_.push_back({m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                     m[2] * x + m[6] * y + m[10] * z + m[14]});
}
void RecordingGl::Vertex2f(float x, float y) {
  Place(x, y, 0);
  Log(Line("Vertex2f", x, y));
}
void RecordingGl::Vertex3f(float x, float y, float z) {
  Place(x, y, z);
  Log(Line("Vertex3f", x, y, z));
}
// The stored point is narrowed to float, while the log text is made from the original doubles.
void RecordingGl::Vertex3d(double x, double y, double z) {
  Place(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  Log(Line("Vertex3d", x, y, z));
}
void RecordingGl::Normal3f(float x, float y, float z) { Log(Line("Normal3f", x, y, z)); }
void RecordingGl::Color4f(float r, float g, float b, float a) { Log(Line("Color4f", r, g, b, a)); }
void RecordingGl::TexCoord2f(float s, float t) { Log(Line("TexCoord2f", s, t)); }
void RecordingGl::LineWidth(float width) { Log(Line("LineWidth", width)); }
void RecordingGl::PointSize(float size) { Log(Line("PointSize", size)); }

// Hands out a block of consecutive names: if the next free one is 1, a range of 3 returns 1 and
// the following call starts at 4. Without a context, or with a range of zero or less, it returns 0
// and uses up no names. The call is logged in either case.
std::uint32_t RecordingGl::GenLists(std::int32_t range) {
  std::uint32_t name = 0;
  if (hasContext_ && range > 0) {
    name = nextList_;
    nextList_ += static_cast<std::uint32_t>(range);
  }
  Log(Line("GenLists", range));
  return name;
}
// Nothing is compiled: calls made up to EndList are logged and their vertices placed as they
// happen. CallList logs its own line and does not repeat them.
void RecordingGl::NewList(std::uint32_t list) { Log(Line("NewList", list)); }
void RecordingGl::EndList() { Log("EndList()"); }
void RecordingGl::CallList(std::uint32_t list) { Log(Line("CallList", list)); }
void RecordingGl::DeleteLists(std::uint32_t list, std::int32_t range) { Log(Line("DeleteLists", list, range)); }
void RecordingGl::ListBase(std::uint32_t base) { Log(Line("ListBase", base)); }
// Written by hand because Line takes its arguments one by one, not from a vector. An empty vector
// is still logged, as "CallLists()", whereas the real implementation makes no GL call for it.
void RecordingGl::CallLists(const std::vector<std::uint16_t>& offsets) {
  std::ostringstream out;
  out << "CallLists(";
  for (std::size_t i = 0; i < offsets.size(); ++i) out << (i > 0 ? "," : "") << offsets[i];
  out << ')';
  Log(out.str());
}

void RecordingGl::Enable(GlCap cap) { Log(Line("Enable", cap)); }
void RecordingGl::Disable(GlCap cap) { Log(Line("Disable", cap)); }
void RecordingGl::PolygonMode(GlFace face, GlPolygonMode mode) { Log(Line("PolygonMode", face, mode)); }
void RecordingGl::Materialfv(GlFace face, GlMaterialParam param, const float rgba[4]) {
  Log(Floats("Materialfv", std::string(GlName(face)) + "," + GlName(param), rgba, 4));
}
void RecordingGl::Materiali(GlFace face, std::int32_t shininess) { Log(Line("Materiali", face, shininess)); }
void RecordingGl::BlendFunc(GlBlendFactor source, GlBlendFactor dest) { Log(Line("BlendFunc", source, dest)); }
void RecordingGl::AlphaFunc(GlCompare func, float ref) { Log(Line("AlphaFunc", func, ref)); }
void RecordingGl::DepthFunc(GlCompare func) { Log(Line("DepthFunc", func)); }
void RecordingGl::DepthMask(bool write) { Log(Line("DepthMask", write)); }
void RecordingGl::ColorMask(bool r, bool g, bool b, bool a) { Log(Line("ColorMask", r, g, b, a)); }
void RecordingGl::PolygonOffset(float factor, float units) { Log(Line("PolygonOffset", factor, units)); }
void RecordingGl::ClearColor(float r, float g, float b, float a) { Log(Line("ClearColor", r, g, b, a)); }
void RecordingGl::ClearStencil(std::int32_t value) { Log(Line("ClearStencil", value)); }
void RecordingGl::Clear(std::uint32_t buffers) { Log(Line("Clear", BitsText(buffers).c_str())); }
// The mask is logged in decimal, unlike the hexadecimal of Clear and PushAttrib, so 0xFF appears
// as 255.
void RecordingGl::StencilFunc(GlCompare func, std::int32_t ref, std::uint32_t mask) {
  Log(Line("StencilFunc", func, ref, mask));
}
void RecordingGl::StencilOp(GlStencilAction fail, GlStencilAction zfail, GlStencilAction zpass) {
  Log(Line("StencilOp", fail, zfail, zpass));
}
void RecordingGl::Scissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  Log(Line("Scissor", x, y, width, height));
}

void RecordingGl::Lightfv(std::int32_t light, GlLightParam param, const float values[4]) {
  // A spot direction has three components; reading a fourth could run past the end of the caller's
  // array.
  const int n = (param == GlLightParam::SpotDirection) ? 3 : 4;
  Log(Floats("Lightfv", std::to_string(light) + "," + GlName(param), values, n));
}
void RecordingGl::Lightf(std::int32_t light, GlLightParam param, float value) {
  Log(Line("Lightf", light, param, value));
}
void RecordingGl::LightModelAmbient(const float rgba[4]) { Log(Floats("LightModelAmbient", "", rgba, 4)); }
void RecordingGl::LightModelTwoSide(bool twoSide) { Log(Line("LightModelTwoSide", twoSide)); }

void RecordingGl::TexGenMode(GlTexCoord coord, GlTexGenMode mode) { Log(Line("TexGenMode", coord, mode)); }
void RecordingGl::TexGenPlane(GlTexCoord coord, GlTexGenMode mode, const float plane[4]) {
  Log(Floats("TexGenPlane", std::string(GlName(coord)) + "," + GlName(mode), plane, 4));
}
// Returns 0 without a context, as a failed GL call would, and leaves the counter where it was.
// GenQuery works the same way with its own counter.
std::uint32_t RecordingGl::GenTexture() {
  Log("GenTexture()");
  return hasContext_ ? nextTexture_++ : 0;
}
void RecordingGl::DeleteTexture(std::uint32_t name) { Log(Line("DeleteTexture", name)); }
void RecordingGl::BindTexture2D(std::uint32_t name) { Log(Line("BindTexture2D", name)); }
// The pixels are neither read nor kept, so a null pointer is fine and the log shows the size
// alone.
void RecordingGl::TexImage2D(std::int32_t width, std::int32_t height, const std::uint8_t*) {
  Log(Line("TexImage2D", width, height));
}
void RecordingGl::CopyTexImage2D(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  Log(Line("CopyTexImage2D", x, y, width, height));
}
void RecordingGl::TexWrap(GlTexWrap wrap) { Log(Line("TexWrap", wrap)); }
void RecordingGl::TexFilter(GlTexFilter filter) { Log(Line("TexFilter", filter)); }
void RecordingGl::TexEnvMode(GlTexEnvMode mode) { Log(Line("TexEnvMode", mode)); }

std::uint32_t RecordingGl::GenQuery() {
  Log("GenQuery()");
  return hasContext_ ? nextQuery_++ : 0;
}
void RecordingGl::DeleteQuery(std::uint32_t name) { Log(Line("DeleteQuery", name)); }
void RecordingGl::BeginQuery(std::uint32_t name) { Log(Line("BeginQuery", name)); }
void RecordingGl::EndQuery() { Log("EndQuery()"); }
// A fixed answer of one passed sample, so code that tests visibility behaves as if the object
// could be seen.
std::uint32_t RecordingGl::QueryResult(std::uint32_t name) {
  Log(Line("QueryResult", name));
  return 1;
}

// Copies the tracked matrix, so callers read back the effect of their own transforms. It relies on
// the stored matrix having 16 elements, which the load and multiply calls preserve.
void RecordingGl::GetModelViewMatrix(float m[16]) {
  std::memcpy(m, modelView_.back().data(), 16 * sizeof(float));
  Log("GetModelViewMatrix()");
}
void RecordingGl::GetProjectionMatrix(float m[16]) {
  std::memcpy(m, projection_.back().data(), 16 * sizeof(float));
  Log("GetProjectionMatrix()");
}
void RecordingGl::ReadPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                             std::uint8_t* rgba) {
  // Delivers transparent black, 4 bytes per pixel, so a 2 by 3 area clears 24 bytes. The test
  // matters because a negative size would turn into a huge unsigned one.
  if (width > 0 && height > 0) std::memset(rgba, 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  Log(Line("ReadPixels", x, y, width, height));
}
// The far value of the default depth range, as if nothing had been drawn at that place.
float RecordingGl::ReadDepth(std::int32_t x, std::int32_t y) {
  Log(Line("ReadDepth", x, y));
  return 1.0f;
}
void RecordingGl::Finish() { Log("Finish()"); }

// Unlike list and texture names, this number is given out even without a context. Nothing is
// stored for it, so the quadric calls below accept any number.
GlQuadric RecordingGl::NewQuadric() {
  Log("NewQuadric()");
  return nextQuadric_++;
}
void RecordingGl::DeleteQuadric(GlQuadric q) { Log(Line("DeleteQuadric", q)); }
void RecordingGl::QuadricDrawStyle(GlQuadric q, GluDrawStyle style) { Log(Line("QuadricDrawStyle", q, style)); }
void RecordingGl::QuadricNormals(GlQuadric q, GluNormals normals) { Log(Line("QuadricNormals", q, normals)); }
void RecordingGl::QuadricOrientation(GlQuadric q, GluOrientation orientation) {
  Log(Line("QuadricOrientation", q, orientation));
}
void RecordingGl::QuadricTexture(GlQuadric q, bool texture) { Log(Line("QuadricTexture", q, texture)); }
// The shape calls are logged but generate no vertices, so they add nothing to the placed points.
void RecordingGl::Cylinder(GlQuadric q, double base, double top, double height, std::int32_t slices,
                           std::int32_t stacks) {
  Log(Line("Cylinder", q, base, top, height, slices, stacks));
}
void RecordingGl::Disk(GlQuadric q, double inner, double outer, std::int32_t slices, std::int32_t loops) {
  Log(Line("Disk", q, inner, outer, slices, loops));
}
void RecordingGl::PartialDisk(GlQuadric q, double inner, double outer, std::int32_t slices, std::int32_t loops,
                              double startDeg, double sweepDeg) {
  Log(Line("PartialDisk", q, inner, outer, slices, loops, startDeg, sweepDeg));
}
void RecordingGl::Sphere(GlQuadric q, double radius, std::int32_t slices, std::int32_t stacks) {
  Log(Line("Sphere", q, radius, slices, stacks));
}

GlTess RecordingGl::NewTess() {
  Log("NewTess()");
  const GlTess t = nextTess_++;
  // Indexing creates the empty record for the new id.
  tess_[t];
  return t;
}
void RecordingGl::DeleteTess(GlTess t) {
  tess_.erase(t);
  Log(Line("DeleteTess", t));
}
// Indexing adds a record if the id is unknown, so here the call takes effect where the real
// implementation would ignore it.
void RecordingGl::TessCallbacks(GlTess t, GluTessCallbacks callbacks) {
  tess_[t].callbacks = std::move(callbacks);
  Log(Line("TessCallbacks", t));
}
// Winding, boundary mode and normal are logged without being stored, so they do not change what
// TessEndPolygon replays.
void RecordingGl::TessWinding(GlTess t, GluWinding winding) { Log(Line("TessWinding", t, winding)); }
void RecordingGl::TessBoundaryOnly(GlTess t, bool boundaryOnly) { Log(Line("TessBoundaryOnly", t, boundaryOnly)); }
void RecordingGl::TessNormal(GlTess t, double x, double y, double z) { Log(Line("TessNormal", t, x, y, z)); }
// Drops contours left from a polygon that was begun but not ended, so they cannot leak into this
// one.
void RecordingGl::TessBeginPolygon(GlTess t) {
  tess_[t].contours.clear();
  Log(Line("TessBeginPolygon", t));
}
void RecordingGl::TessBeginContour(GlTess t) {
  tess_[t].contours.emplace_back();
  Log(Line("TessBeginContour", t));
}
// Keeps the data pointer for the replay; the coordinates go to the log alone. A vertex that
// arrives before any contour was begun opens one, since back() needs an element.
void RecordingGl::TessVertex(GlTess t, const double coords[3], void* data) {
  auto& tess = tess_[t];
  if (tess.contours.empty()) tess.contours.emplace_back();
  tess.contours.back().push_back(data);
  Log(Line("TessVertex", t, coords[0], coords[1], coords[2]));
}
void RecordingGl::TessEndContour(GlTess t) { Log(Line("TessEndContour", t)); }
// Replays the polygon without triangulating it: each contour comes back as one Polygon with its
// vertices in the order given. A square with a triangular hole yields Begin, four vertices, End,
// then Begin, three vertices, End. Combine and Error are not called. Logging comes first, so GL
// calls made by the callbacks appear after this line in the log.
void RecordingGl::TessEndPolygon(GlTess t) {
  Log(Line("TessEndPolygon", t));
  auto& tess = tess_[t];
  // The callbacks run while this loop walks the stored contours, so they must not delete this
  // tessellator or feed it new vertices.
  for (const auto& contour : tess.contours) {
    if (tess.callbacks.Begin) tess.callbacks.Begin(GlPrimitive::Polygon);
    if (tess.callbacks.Vertex)
      for (void* v : contour) tess.callbacks.Vertex(v);
    if (tess.callbacks.End) tess.callbacks.End();
  }
  tess.contours.clear();
}

}  // namespace cad
