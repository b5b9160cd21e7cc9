/*
 * Draws a flare as blended 2D shapes over the finished view, once per BuildList call. BuildList
 * projects the origin to the window, moves CurrentSize towards full size or zero, sets up a pixel
 * coordinate system, then runs TestOcclusion and DrawElements. The occlusion answer is kept in
 * FlareIsNotOccluded and read at the start of the next call, so the size follows it with a delay.
 * The sine and cosine tables depend on the resolution alone and must be refilled whenever it
 * changes.
 */
#include "cad/core/CADLensFlare.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "cad/core/CADViewLink.h"
#include "cad/scene/GLCamera.h"
#include "cad/scene/GLSceneBuffer.h"

namespace cad {

namespace {

// Rays are drawn this many times more densely than circles.
constexpr std::int32_t kRaysPerPoint = 20;

void SetGlColor(GlApi& gl, const TGLColor& c) {
  const TVector4f& v = c.Color();
  gl.Color4f(v.X, v.Y, v.Z, v.W);
}

// Additive blending over everything, with no depth and no lighting.
class FlareOptions {
 public:
  explicit FlareOptions(TRenderContextInfo& rci) : rci_(rci) {
    TGLStateCache& s = *rci.GLStates;
    // Saves the enable switches changed below, so the destructor can bring them back with one
    // PopAttrib.
    s.PushAttrib(kGlEnableBit);
    s.Disable(GlCap::Lighting);
    s.Disable(GlCap::DepthTest);
    s.Disable(GlCap::Fog);
    s.Disable(GlCap::ColorMaterial);
    s.Disable(GlCap::CullFace);
    s.SetDepthMask(false);
    s.Enable(GlCap::Blend);
    // Each colour is scaled by its alpha and added to the picture, so a rim colour with alpha 0
    // adds nothing and the shape fades out without an edge.
    s.SetBlendFunc(GlBlendFactor::SrcAlpha, GlBlendFactor::One);
  }
  ~FlareOptions() {
    // The depth mask is not among the enable bits saved by PushAttrib, so it has to be switched
    // back on by hand.
    rci_.GLStates->SetDepthMask(true);
    rci_.GLStates->PopAttrib();
  }
  FlareOptions(const FlareOptions&) = delete;
  FlareOptions& operator=(const FlareOptions&) = delete;

 private:
  TRenderContextInfo& rci_;
};

}  // namespace

// A null source or one of another type is left to the base class; otherwise both colours are
// copied into this object's own.
void TGLFlareGradient::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TGLFlareGradient*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  FromColor.Assign(&other->FromColor);
  ToColor.Assign(&other->ToColor);
}

TLensFlare_::TLensFlare_(const TEntityBaseValues& values, const TPoint3D& position, TCAD_EntityList* owner,
                         std::string handle)
    : TPoint_(values, 0.0, position, owner, 0, std::move(handle)),
      // A warm glow fading out, a faint orange ring, white streaks fading to
      // blue, soft yellow rays and bluish-green secondaries.
      glow_(std::make_unique<TGLFlareGradient>(TVector4f{1, 1, 0.8f, 0.3f}, TVector4f{1, 0.2f, 0, 0})),
      ring_(std::make_unique<TGLFlareGradient>(TVector4f{0.5f, 0.2f, 0, 0.1f}, TVector4f{0.5f, 0.4f, 0, 0.1f})),
      streaks_(std::make_unique<TGLFlareGradient>(TVector4f{1, 1, 1, 0.2f}, TVector4f{0.2f, 0, 1, 0})),
      rays_(std::make_unique<TGLFlareGradient>(TVector4f{1, 0.8f, 0.5f, 0.05f}, TVector4f{0.5f, 0.2f, 0, 0})),
      secondaries_(std::make_unique<TGLFlareGradient>(TVector4f{0, 0.2f, 1, 0}, TVector4f{0, 0.8f, 0.2f, 0.15f})) {
  // The body runs after the member initialisers, so resolution_ already holds its default of 64
  // here.
  FillTables();
}

// A query name belongs to the GL that generated it, so it is deleted through queryGl_ and only
// while that still has a context. The flare does not own queryGl_, which must still exist at this
// point.
TLensFlare_::~TLensFlare_() {
  if (query_ != 0 && queryGl_ != nullptr && queryGl_->HasContext()) queryGl_->DeleteQuery(query_);
}

// Angles run from 0 to 360 degrees. At resolution 64 the circle tables are asked for 64 entries
// and the ray tables for 20 * 64 = 1280.
void TLensFlare_::FillTables() {
  SinCosTable(sines_, cosines_, 0.0, 360.0, resolution_);
  SinCosTable(raySines_, rayCosines_, 0.0, 360.0, kRaysPerPoint * resolution_);
}

// ---- setters ----------------------------------------------------------------------------------------

void TLensFlare_::SetSize(std::int32_t value) {
  // CurrentSize is left alone. While the flare shows, the next BuildList cuts it to a smaller size
  // at once, but a larger size is reached by fading when Dynamic.
  size_ = value;
  StructureChanged();
}
void TLensFlare_::SetSeed(std::int32_t value) {
  seed_ = value;
  StructureChanged();
}
void TLensFlare_::SetSqueeze(float value) {
  squeeze_ = value;
  StructureChanged();
}
void TLensFlare_::SetNumStreaks(std::int32_t value) {
  numStreaks_ = value;
  StructureChanged();
}
void TLensFlare_::SetStreakWidth(float value) {
  streakWidth_ = value;
  StructureChanged();
}
void TLensFlare_::SetStreakAngle(float value) {
  streakAngle_ = value;
  StructureChanged();
}
void TLensFlare_::SetNumSecs(std::int32_t value) {
  numSecs_ = value;
  StructureChanged();
}
void TLensFlare_::SetAutoZTest(bool value) {
  if (value == autoZTest_) return;
  autoZTest_ = value;
  StructureChanged();
}
void TLensFlare_::SetElements(std::uint8_t value) {
  if (value == elements_) return;
  elements_ = value;
  StructureChanged();
}
void TLensFlare_::SetResolution(std::int32_t value) {
  if (value == resolution_) return;
  resolution_ = value;
  StructureChanged();
  FillTables();
}
void TLensFlare_::SetGlowGradient(const TGLFlareGradient& g) {
  // The colours are copied into the existing gradient, so references handed out by GlowGradient
  // stay valid.
  glow_->Assign(&g);
  StructureChanged();
}
void TLensFlare_::SetRingGradient(const TGLFlareGradient& g) {
  ring_->Assign(&g);
  StructureChanged();
}
void TLensFlare_::SetStreaksGradient(const TGLFlareGradient& g) {
  streaks_->Assign(&g);
  StructureChanged();
}
void TLensFlare_::SetRaysGradient(const TGLFlareGradient& g) {
  rays_->Assign(&g);
  StructureChanged();
}
void TLensFlare_::SetSecondariesGradient(const TGLFlareGradient& g) {
  secondaries_->Assign(&g);
  StructureChanged();
}

// A source that is no lens flare passes on only what TPoint_ takes from it. CurrentSize,
// FlareIsNotOccluded and the query are running state of each flare and are not copied.
void TLensFlare_::AssignEntity(const TPersistent* source) {
  TPoint_::AssignEntity(source);
  const auto* other = dynamic_cast<const TLensFlare_*>(source);
  if (other == nullptr) return;
  size_ = other->size_;
  seed_ = other->seed_;
  squeeze_ = other->squeeze_;
  numStreaks_ = other->numStreaks_;
  streakWidth_ = other->streakWidth_;
  streakAngle_ = other->streakAngle_;
  numSecs_ = other->numSecs_;
  autoZTest_ = other->autoZTest_;
  elements_ = other->elements_;
  Dynamic = other->Dynamic;
  DeltaTime = other->DeltaTime;
  glow_->Assign(other->glow_.get());
  ring_->Assign(other->ring_.get());
  streaks_->Assign(other->streaks_.get());
  rays_->Assign(other->rays_.get());
  secondaries_->Assign(other->secondaries_.get());
  // Goes through the setter so that the tables are refilled; storing resolution_ directly would
  // leave them at the old length.
  SetResolution(other->resolution_);
  // SetResolution returns early on an equal value, so the other copied settings are reported here.
  StructureChanged();
}

// ---- drawing -------------------------------------------------------------------------------------------

bool TLensFlare_::ProjectToWindow(TRenderContextInfo& rci, float& x, float& y) {
  // A true result therefore guarantees a buffer and a camera, which TestOcclusion uses without
  // checking.
  if (rci.Buffer == nullptr || rci.Camera == nullptr) return false;
  TCADMatrix m = *GetMatrix();
  if (ICADView* view = View()) {
    TCADMatrix placed;
    MatrixMultiply(m, view->ViewMatrix(), placed);
    m = placed;
  }
  const TAffineVector world = Point3DToAffine(TransformPoint(Origin3D, m));
  const TAffineVector eye = rci.Camera->AbsolutePosition();
  const TAffineVector look = rci.Camera->AbsoluteDirection();
  const float ahead = look.X * (world.X - eye.X) + look.Y * (world.Y - eye.Y) + look.Z * (world.Z - eye.Z);
  // The dot product is the distance along the view direction. A point behind the camera could
  // otherwise project to a place inside the window; the negated form also rejects NaN.
  if (!(ahead > 0)) return false;
  const TAffineVector window = rci.Buffer->WorldToScreen(world);
  x = window.X;
  y = window.Y;
  // The upper bounds are exclusive: a window 800 wide accepts x from 0 to just below 800, so
  // truncating x gives a valid pixel column.
  return x >= 0 && x < static_cast<float>(rci.Buffer->Width()) && y >= 0 &&
         y < static_cast<float>(rci.Buffer->Height());
}

void TLensFlare_::TestOcclusion(TRenderContextInfo& rci, float x, float y, float sx, float sy) {
  GlApi& gl = *rci.GL;
  if (Dynamic && gl.HasOcclusionQuery()) {
    // Stands as the answer when there is no earlier query to read, so a new flare starts out as
    // visible.
    FlareIsNotOccluded = true;
    gl.ColorMask(false, false, false, false);
    rci.GLStates->SetDepthMask(false);
    // The answer of the previous frame's query, when it was asked of this GL.
    if (query_ != 0 && queryGl_ == &gl) FlareIsNotOccluded = gl.QueryResult(query_) > 0;
    if (query_ == 0 || queryGl_ != &gl) {
      query_ = gl.GenQuery();
      queryGl_ = &gl;
    }
    // Beginning the query again discards its old result, which is why that is read first. The
    // answer to this query is picked up in the next tested frame and affects CurrentSize one frame
    // after that.
    gl.BeginQuery(query_);
    // The 4 by 4 pixel quad lies at z = 1, the far end of the default depth range. LEqual lets it
    // pass where the buffer still holds that far value; Less would reject it there.
    gl.DepthFunc(GlCompare::LEqual);
    gl.Begin(GlPrimitive::Quads);
    gl.Vertex3f(sx - 2, sy - 2, 1);
    gl.Vertex3f(sx + 2, sy - 2, 1);
    gl.Vertex3f(sx + 2, sy + 2, 1);
    gl.Vertex3f(sx - 2, sy + 2, 1);
    gl.End();
    gl.DepthFunc(GlCompare::Less);
    gl.EndQuery();
    rci.GLStates->SetDepthMask(true);
    gl.ColorMask(true, true, true, true);
    return;
  }
  // Without the hardware test: what the depth buffer holds under the position
  // must not lie clearly in front of it.
  const float depthDistance = rci.Buffer->PixelToDistance(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  TCADMatrix m = *GetMatrix();
  if (ICADView* view = View()) {
    TCADMatrix placed;
    MatrixMultiply(m, view->ViewMatrix(), placed);
    m = placed;
  }
  const TPoint3D world = TransformPoint(Origin3D, m);
  const TPoint3D eye = AffineToPoint3D(rci.Camera->AbsolutePosition());
  // Allows one unit of tolerance. With the flare at distance 100, a depth of 99.5 gives 0.5 and it
  // shows, while a depth of 60 gives 40 and it is hidden.
  FlareIsNotOccluded = Distance3D(eye, world) - depthDistance < 1;
}

void TLensFlare_::DrawElements(TRenderContextInfo& rci, float sx, float sy) {
  GlApi& gl = *rci.GL;
  // Rays and secondaries draw from this one sequence in turn. Switching the rays off or changing
  // the resolution therefore also moves and resizes the secondaries.
  std::mt19937 random(static_cast<std::uint32_t>(seed_));
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float size = CurrentSize;
  const std::size_t points = cosines_.size();
  const FlareOptions options(rci);
  if (elements_ & (feGlow | feRing | feStreaks | feRays)) {
    gl.PushMatrix();
    gl.Translatef(sx, sy, 0);
    if (elements_ & feGlow) {
      gl.Begin(GlPrimitive::TriangleFan);
      SetGlColor(gl, glow_->FromColor);
      gl.Vertex2f(0, 0);
      SetGlColor(gl, glow_->ToColor);
      for (std::size_t i = 0; i < points; ++i) gl.Vertex2f(size * cosines_[i], size * squeeze_ * sines_[i]);
      gl.End();
    }
    if ((elements_ & feStreaks) && numStreaks_ > 0) {
      rci.GLStates->Enable(GlCap::LineSmooth);
      gl.LineWidth(streakWidth_);
      const float length = 1.5f * size;
      gl.Begin(GlPrimitive::Lines);
      for (std::int32_t i = 0; i < numStreaks_; ++i) {
        // Spreads the streaks evenly from the start angle: 4 streaks at 45 degrees point to 45,
        // 135, 225 and 315.
        const double a = (streakAngle_ + i * 360.0 / numStreaks_) * 3.14159265358979323846 / 180.0;
        SetGlColor(gl, streaks_->FromColor);
        gl.Vertex2f(0, 0);
        SetGlColor(gl, streaks_->ToColor);
        gl.Vertex2f(length * static_cast<float>(std::cos(a)), squeeze_ * length * static_cast<float>(std::sin(a)));
      }
      gl.End();
      rci.GLStates->Disable(GlCap::LineSmooth);
    }
    if (elements_ & feRays) {
      gl.LineWidth(1);
      gl.Begin(GlPrimitive::Lines);
      for (std::size_t i = 0; i < rayCosines_.size(); ++i) {
        float r = size * unit(random);
        // Odd rays may reach half as far again: at size 50, even ones stay below 50 and odd ones
        // below 75.
        if (i % 2 == 1) r *= 1.5f;
        SetGlColor(gl, rays_->FromColor);
        gl.Vertex2f(0, 0);
        SetGlColor(gl, rays_->ToColor);
        gl.Vertex2f(r * rayCosines_[i], r * raySines_[i] * squeeze_);
      }
      gl.End();
    }
    if (elements_ & feRing) {
      // The factor 0.6 in pc, ps, c and s applies to all radii. At size 50 the unsqueezed ring
      // peaks at radius 30 and fades to 28 inside and 32 outside.
      const float w = size / 15.0f;
      const float rr = size;
      float pc = 0.6f, ps = 0.0f;
      gl.Begin(GlPrimitive::Quads);
      for (std::size_t i = 0; i < points; ++i) {
        const float c = 0.6f * cosines_[i];
        const float s = 0.6f * squeeze_ * sines_[i];
        SetGlColor(gl, glow_->ToColor);
        gl.Vertex2f((rr - w) * pc, (rr - w) * ps);
        SetGlColor(gl, ring_->FromColor);
        gl.Vertex2f(rr * pc, rr * ps);
        gl.Vertex2f(rr * c, rr * s);
        SetGlColor(gl, glow_->ToColor);
        gl.Vertex2f((rr - w) * c, (rr - w) * s);

        SetGlColor(gl, ring_->FromColor);
        gl.Vertex2f(rr * pc, rr * ps);
        gl.Vertex2f(rr * c, rr * s);
        SetGlColor(gl, glow_->ToColor);
        gl.Vertex2f((rr + w) * c, (rr + w) * s);
        gl.Vertex2f((rr + w) * pc, (rr + w) * ps);
        // The end of this segment becomes the start of the next, which leaves no gaps between the
        // quads.
        pc = c;
        ps = s;
      }
      gl.End();
    }
    gl.PopMatrix();
  }
  if (elements_ & feSecondaries) {
    for (std::int32_t k = 1; k <= numSecs_; ++k) {
      const float u = 2.0f * unit(random) - 1.0f;
      // The origin is the window centre, so a negative factor puts the secondary on the opposite
      // side. For a flare at (200, 100), u = 0.5 gives 0.4 and (80, 40), while u = -0.5 gives
      // (-100, -50).
      const float along = u >= 0 ? 0.8f * u : u;
      const float px = sx * along;
      const float py = sy * along;
      // Every third secondary takes the glow colours: with 8 of them, the third and the sixth.
      const TGLFlareGradient& g = k % 3 == 0 ? *glow_ : *secondaries_;
      // At size 50 the radius lies between 1.25 and 13.75 pixels.
      const float radius = (unit(random) + 0.1f) * size * 0.25f;
      gl.Begin(GlPrimitive::TriangleFan);
      SetGlColor(gl, g.FromColor);
      gl.Vertex2f(px, py);
      SetGlColor(gl, g.ToColor);
      for (std::size_t i = 0; i < points; ++i) gl.Vertex2f(px + radius * cosines_[i], py + radius * sines_[i]);
      gl.End();
    }
  }
}

void TLensFlare_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  if (rci.DrawState == TDrawState::Picking) return;
  float x = 0, y = 0;
  const bool visible = ProjectToWindow(rci, x, y);
  const bool shows = visible && FlareIsNotOccluded;
  if (Dynamic) {
    // A full fade takes a tenth of a second. With size 50 and DeltaTime 0.016 the step is 8, so
    // seven frames reach full size; a DeltaTime of 0 freezes the size.
    const float step = DeltaTime * 10.0f * static_cast<float>(size_);
    CurrentSize = shows ? std::min(CurrentSize + step, static_cast<float>(size_)) : std::max(CurrentSize - step, 0.0f);
  } else {
    CurrentSize = shows ? static_cast<float>(size_) : 0.0f;
  }
  // Comes after the size update, so a dynamic flare outside the window goes on shrinking undrawn
  // and fades in again on its return.
  if (!visible || rci.Buffer == nullptr) return;
  GlApi& gl = *rci.GL;
  const float w = static_cast<float>(rci.Buffer->Width());
  const float h = static_cast<float>(rci.Buffer->Height());
  // Pixels about the window centre.
  gl.MatrixMode(GlMatrixMode::Projection);
  gl.PushMatrix();
  gl.LoadIdentity();
  // Maps pixels about the centre to the range -1 to 1: in a window 800 wide, x = -400 becomes -1.
  gl.Scalef(2.0f / w, 2.0f / h, 1.0f);
  gl.MatrixMode(GlMatrixMode::ModelView);
  gl.PushMatrix();
  gl.LoadIdentity();
  const float sx = x - w / 2.0f;
  const float sy = y - h / 2.0f;
  try {
    // Has to run before DrawElements, whose options disable the depth test the query depends on.
    // It also runs at size 0, since a hidden flare could not reappear otherwise.
    if (autoZTest_) TestOcclusion(rci, x, y, sx, sy);
    if (CurrentSize > 0) DrawElements(rci, sx, sy);
  } catch (...) {
    gl.PopMatrix();
    gl.MatrixMode(GlMatrixMode::Projection);
    gl.PopMatrix();
    gl.MatrixMode(GlMatrixMode::ModelView);
    throw;
  }
  // ModelView is the current mode here, so its matrix is popped first; the mode is left on
  // ModelView at the end.
  gl.PopMatrix();
  gl.MatrixMode(GlMatrixMode::Projection);
  gl.PopMatrix();
  gl.MatrixMode(GlMatrixMode::ModelView);
}

}  // namespace cad
