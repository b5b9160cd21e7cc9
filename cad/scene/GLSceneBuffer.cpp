/*
 * Draws a scene through a camera with fixed-function OpenGL and maps points between world and
 * window. Render empties the state cache, clears, loads the matrices, sets default states, places
 * the lights and then draws the tree; later steps rely on state left by earlier ones. The
 * coordinate methods compute their matrices afresh from the camera and viewport size, so they
 * match the picture only while neither has changed since it was drawn.
 */
#include "cad/scene/GLSceneBuffer.h"

#include <cmath>
#include <vector>

namespace cad {

namespace {

// Walks depth first, adding a light before those below it; this order decides which lights get a
// slot in SetupLights.
void CollectLights(TGLBaseSceneObject& node, std::vector<TGLLightSource*>& out) {
  for (std::int32_t i = 0; i < node.Count(); ++i) {
    TGLBaseSceneObject* child = node.Child(i);
    if (auto* light = dynamic_cast<TGLLightSource*>(child)) out.push_back(light);
    CollectLights(*child, out);
  }
}

}  // namespace

void TGLSceneBuffer::Resize(std::int32_t width, std::int32_t height) {
  // A size of at least 1 keeps the divisions by width and height in ScreenToWorld defined.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
}

void TGLSceneBuffer::EndUpdate() {
  if (updateCount_ <= 0) return;
  if (--updateCount_ == 0 && OnRedraw) OnRedraw();
}

TSingleMatrix TGLSceneBuffer::ProjectionMatrix() const {
  return camera_ ? camera_->ProjectionMatrix(width_, height_) : TSingleMatrix{};
}

TSingleMatrix TGLSceneBuffer::ViewMatrix() const { return camera_ ? camera_->ViewMatrix() : TSingleMatrix{}; }

void TGLSceneBuffer::Render() {
  TRenderContextInfo rci(*gl_, states_);
  rci.Buffer = this;
  rci.Camera = camera_;
  rci.ViewportWidth = width_;
  rci.ViewportHeight = height_;
  rci.ModelViewMatrix = ViewMatrix();
  // With nothing cached, the state settings below reach OpenGL even if other code changed the
  // context since the last frame.
  states_.Invalidate();

  gl_->Viewport(0, 0, width_, height_);
  gl_->ClearColor(background_.X, background_.Y, background_.Z, background_.W);
  // glClear leaves the depth buffer alone while depth writes are off, so the mask must be on
  // first.
  states_.SetDepthMask(true);
  gl_->Clear(kGlColorBuffer | kGlDepthBuffer | kGlStencilBuffer);
  const TSingleMatrix projection = ProjectionMatrix();
  gl_->MatrixMode(GlMatrixMode::Projection);
  gl_->LoadMatrixf(&projection.M[0][0]);
  gl_->MatrixMode(GlMatrixMode::ModelView);
  // Only the view matrix is loaded here: OpenGL transforms a light's position by the current
  // model-view matrix when it is set, and SetupLights depends on that.
  gl_->LoadMatrixf(&rci.ModelViewMatrix.M[0][0]);

  states_.Enable(GlCap::DepthTest);
  gl_->DepthFunc(GlCompare::LEqual);
  states_.Enable(GlCap::Lighting);
  states_.Enable(GlCap::Normalize);
  states_.Disable(GlCap::Blend);
  states_.Disable(GlCap::AlphaTest);
  states_.Disable(GlCap::Texture2D);
  states_.Disable(GlCap::CullFace);
  states_.ResetPolygonMode();
  states_.ResetMaterialColors();
  SetupLights(rci);

  if (scene_ != nullptr) scene_->Objects().RenderChildren(rci);
}

void TGLSceneBuffer::SetupLights(TRenderContextInfo& rci) {
  std::vector<TGLLightSource*> lights;
  if (scene_ != nullptr) CollectLights(scene_->Objects(), lights);
  int slot = 0;
  for (TGLLightSource* light : lights) {
    if (slot >= kGlMaxLights) break;
    if (!light->Shining || !light->Visible()) continue;
    // Skipped lights use no slot: with the first light off and two more shining, those two become
    // lights 0 and 1.
    const int i = slot++;
    gl_->PushMatrix();
    // A light's position is given in its parent's frame, so the parent's absolute matrix applies,
    // not the light's own.
    if (light->Parent() != nullptr) {
      const TSingleMatrix frame = light->Parent()->AbsoluteMatrix();
      gl_->MultMatrixf(&frame.M[0][0]);
    }
    const TVector4f& p = light->Position();
    const bool parallel = light->LightStyle == TLightStyle::lsParallel;
    // With W = 0 OpenGL takes the position as a direction to an infinitely distant light.
    const float position[4] = {p.X, p.Y, p.Z, parallel ? 0.0f : 1.0f};
    gl_->Lightfv(i, GlLightParam::Position, position);
    const TVector4f& a = light->Ambient.Color();
    const TVector4f& d = light->Diffuse.Color();
    const TVector4f& s = light->Specular.Color();
    const float ambient[4] = {a.X, a.Y, a.Z, a.W};
    const float diffuse[4] = {d.X, d.Y, d.Z, d.W};
    const float specular[4] = {s.X, s.Y, s.Z, s.W};
    gl_->Lightfv(i, GlLightParam::Ambient, ambient);
    gl_->Lightfv(i, GlLightParam::Diffuse, diffuse);
    gl_->Lightfv(i, GlLightParam::Specular, specular);
    const bool spot = light->LightStyle == TLightStyle::lsSpot;
    const float direction[4] = {light->SpotDirection.X, light->SpotDirection.Y, light->SpotDirection.Z, 0.0f};
    gl_->Lightfv(i, GlLightParam::SpotDirection, direction);
    // A cutoff of 180 turns the cone off, so omni and parallel lights ignore their stored spot
    // values.
    gl_->Lightf(i, GlLightParam::SpotCutoff, spot ? light->SpotCutOff : 180.0f);
    gl_->Lightf(i, GlLightParam::SpotExponent, spot ? light->SpotExponent : 0.0f);
    gl_->Lightf(i, GlLightParam::ConstantAttenuation, light->ConstAttenuation);
    gl_->Lightf(i, GlLightParam::LinearAttenuation, light->LinearAttenuation);
    gl_->Lightf(i, GlLightParam::QuadraticAttenuation, light->QuadraticAttenuation);
    gl_->PopMatrix();
    rci.GLStates->Enable(GlLight(i));
  }
  // Slots filled by an earlier frame would go on shining if left enabled.
  for (int i = slot; i < kGlMaxLights; ++i) rci.GLStates->Disable(GlLight(i));
}

TAffineVector TGLSceneBuffer::WorldToScreen(const TAffineVector& world) const {
  const TSingleMatrix m = MultiplySingle(ViewMatrix(), ProjectionMatrix());
  const TVector4f clip = TransformVector4({world.X, world.Y, world.Z, 1.0f}, m);
  // Dividing by W gives -1 ... 1 inside the view, then scaled to the viewport: 0 at width 800
  // becomes (0 + 1) * 0.5 * 800 = 400.
  return {(clip.X / clip.W + 1.0f) * 0.5f * static_cast<float>(width_),
          (clip.Y / clip.W + 1.0f) * 0.5f * static_cast<float>(height_), (clip.Z / clip.W + 1.0f) * 0.5f};
}

TAffineVector TGLSceneBuffer::ScreenToWorld(const TAffineVector& window) const {
  const TSingleMatrix inverse = InvertSingle(MultiplySingle(ViewMatrix(), ProjectionMatrix()));
  const TVector4f ndc{2.0f * window.X / static_cast<float>(width_) - 1.0f,
                      2.0f * window.Y / static_cast<float>(height_) - 1.0f, 2.0f * window.Z - 1.0f, 1.0f};
  const TVector4f w = TransformVector4(ndc, inverse);
  return {w.X / w.W, w.Y / w.W, w.Z / w.W};
}

TAffineVector TGLSceneBuffer::ScreenToWorld(std::int32_t x, std::int32_t y) const {
  return ScreenToWorld(TAffineVector{static_cast<float>(x), static_cast<float>(height_ - y), 0.0f});
}

bool TGLSceneBuffer::ScreenVectorIntersectWithPlaneXY(const TAffineVector& window, float z, TAffineVector& hit) const {
  const TAffineVector nearPoint = ScreenToWorld(TAffineVector{window.X, window.Y, 0.0f});
  const TAffineVector farPoint = ScreenToWorld(TAffineVector{window.X, window.Y, 1.0f});
  const float dz = farPoint.Z - nearPoint.Z;
  if (!(std::fabs(dz) > 1e-12f)) return false;
  // Fraction of the way from near to far point: near Z 10, far Z -90 and z 0 give -10 / -100 =
  // 0.1. Values above 1 pass, so a plane beyond the far point is still hit. The negated tests also
  // reject NaN, and hit stays unchanged on failure.
  const float t = (z - nearPoint.Z) / dz;
  if (!(t >= 0.0f) || !std::isfinite(t)) return false;
  hit = {nearPoint.X + t * (farPoint.X - nearPoint.X), nearPoint.Y + t * (farPoint.Y - nearPoint.Y), z};
  return true;
}

float TGLSceneBuffer::PixelToDistance(std::int32_t x, std::int32_t y) {
  // Reads the current framebuffer, so the frame must already be drawn there with the same camera
  // and size; Y counts from the bottom.
  const float depth = gl_->ReadDepth(x, y);
  const TAffineVector world = ScreenToWorld(TAffineVector{static_cast<float>(x), static_cast<float>(y), depth});
  const TAffineVector eye = camera_ ? camera_->AbsolutePosition() : TAffineVector{};
  const float dx = world.X - eye.X;
  const float dy = world.Y - eye.Y;
  const float dz = world.Z - eye.Z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace cad
