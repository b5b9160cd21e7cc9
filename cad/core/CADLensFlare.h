#pragma once
// TLensFlare_: a camera lens flare drawn in window pixels at the window place
// of its position: a glow, a ring, streaks, rays and secondary flares along
// the line through the window centre, each coloured by a two-colour
// gradient, with an optional test whether something hides the position.
// Random lengths and places come from the flare's own generator seeded by
// Seed, so every frame draws the same flare and nothing else's random
// sequence moves.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADPoint.h"
#include "cad/scene/GLPersistent.h"

namespace cad {

// Two colours an element fades between, centre to rim.
class TGLFlareGradient : public TPersistent {
 public:
  TGLFlareGradient(const TVector4f& from, const TVector4f& to) : FromColor(nullptr, from), ToColor(nullptr, to) {}

  TGLColor FromColor;
  TGLColor ToColor;

  void Assign(const TPersistent* source) override;
};

// Elements of a flare (set bits).
enum TFlareElement : std::uint8_t {
  feGlow = 1,
  feRing = 2,
  feStreaks = 4,
  feRays = 8,
  feSecondaries = 16,
};
inline constexpr std::uint8_t kAllFlareElements = feGlow | feRing | feStreaks | feRays | feSecondaries;

class TLensFlare_ : public TPoint_ {
 public:
  // The defaults of every setting, the five gradients and the angle tables.
  TLensFlare_(const TEntityBaseValues& values, const TPoint3D& position, TCAD_EntityList* owner, std::string handle);
  ~TLensFlare_() override;

  std::int32_t Size() const { return size_; }
  std::int32_t Seed() const { return seed_; }
  float Squeeze() const { return squeeze_; }
  std::int32_t NumStreaks() const { return numStreaks_; }
  float StreakWidth() const { return streakWidth_; }
  float StreakAngle() const { return streakAngle_; }
  std::int32_t NumSecs() const { return numSecs_; }
  std::int32_t Resolution() const { return resolution_; }
  bool AutoZTest() const { return autoZTest_; }
  std::uint8_t Elements() const { return elements_; }
  TGLFlareGradient& GlowGradient() { return *glow_; }
  TGLFlareGradient& RingGradient() { return *ring_; }
  TGLFlareGradient& StreaksGradient() { return *streaks_; }
  TGLFlareGradient& RaysGradient() { return *rays_; }
  TGLFlareGradient& SecondariesGradient() { return *secondaries_; }

  // Time since the previous frame (seconds); the size fades by it when Dynamic.
  float DeltaTime = 0.0f;
  // The size drawn this frame.
  float CurrentSize = 0.0f;
  // Fade the size in and out and use the hardware occlusion test.
  bool Dynamic = true;
  // Result of the last occlusion test.
  bool FlareIsNotOccluded = true;

  // Each stores and marks the structure changed.
  void SetSize(std::int32_t value);
  void SetSeed(std::int32_t value);
  void SetSqueeze(float value);
  void SetNumStreaks(std::int32_t value);
  void SetStreakWidth(float value);
  void SetStreakAngle(float value);
  void SetNumSecs(std::int32_t value);
  // Only a different value changes anything.
  void SetAutoZTest(bool value);
  void SetElements(std::uint8_t value);
  // Only a different value: also refills the angle tables.
  void SetResolution(std::int32_t value);
  void SetGlowGradient(const TGLFlareGradient& g);
  void SetRingGradient(const TGLFlareGradient& g);
  void SetStreaksGradient(const TGLFlareGradient& g);
  void SetRaysGradient(const TGLFlareGradient& g);
  void SetSecondariesGradient(const TGLFlareGradient& g);

  // The flare in window pixels; nothing while picking.
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void AssignEntity(const TPersistent* source) override;

 private:
  // The window place of the position (Y up) and whether it lies in the window in front of the camera.
  bool ProjectToWindow(TRenderContextInfo& rci, float& x, float& y);
  void TestOcclusion(TRenderContextInfo& rci, float x, float y, float sx, float sy);
  void DrawElements(TRenderContextInfo& rci, float sx, float sy);
  void FillTables();

  std::int32_t size_ = 50;
  std::int32_t seed_ = 1465;
  float squeeze_ = 1.0f;
  std::int32_t numStreaks_ = 4;
  float streakWidth_ = 2.0f;
  float streakAngle_ = 45.0f;
  std::int32_t numSecs_ = 8;
  std::int32_t resolution_ = 64;
  bool autoZTest_ = true;
  std::uint8_t elements_ = kAllFlareElements;
  std::vector<float> sines_, cosines_, raySines_, rayCosines_;
  std::uint32_t query_ = 0;
  GlApi* queryGl_ = nullptr;
  std::unique_ptr<TGLFlareGradient> glow_, ring_, streaks_, rays_, secondaries_;
};

}  // namespace cad
