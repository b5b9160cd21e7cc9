#pragma once
// An OpenGL context without any window or X server: EGL on Mesa's surfaceless
// platform (llvmpipe), a compatibility context, and a framebuffer object with
// an RGBA8 colour buffer and a 24-bit depth / 8-bit stencil buffer that
// everything renders into. Report pictures and pixel tests draw here.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cad/scene/GlApi.h"

namespace cad {

// No offscreen context could be made; the message says which step failed and
// which packages provide the driver.
class EOffscreenGlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TRgba8 {
  std::uint8_t R = 0, G = 0, B = 0, A = 0;
  friend bool operator==(const TRgba8&, const TRgba8&) = default;
};

class OffscreenGl {
 public:
  // Makes the context current with its framebuffer bound; raises EOffscreenGlError.
  OffscreenGl(std::int32_t width, std::int32_t height);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  GlApi& Gl();
  void MakeCurrent();
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // GL_RENDERER of the context ("llvmpipe ..." on Mesa's software driver).
  std::string Renderer() const;

  // The framebuffer, rows from the top, RGBA.
  std::vector<std::uint8_t> ReadRgba();
  // One pixel, Y counted from the top.
  TRgba8 Pixel(std::int32_t x, std::int32_t y);
  // Writes the framebuffer as a PNG file; false when it cannot be written.
  bool WritePng(const std::string& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::int32_t width_;
  std::int32_t height_;
};

}  // namespace cad
