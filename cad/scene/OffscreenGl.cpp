/*
 * Creates an OpenGL context without a window and reads its pictures back as pixels or PNG. The
 * constructor takes the shared EGL display, makes a compatibility context current, builds a
 * framebuffer with colour, depth and stencil storage, and then creates the RealGl that callers
 * draw through. Drawing and reading act on whichever context is current on the thread, so
 * MakeCurrent must come first when another one has been in use. Setup failures surface as
 * EOffscreenGlError.
 */
#include "cad/scene/OffscreenGl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
// Must stand before the OpenGL headers, because glext.h declares its function prototypes only when
// it is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <QImage>

#include <cstring>
#include <mutex>

#include "cad/scene/RealGl.h"

namespace cad {

namespace {

constexpr const char* kDriverHint =
    " (offscreen drawing needs Mesa's EGL and software driver: Debian packages libegl-mesa0 and libgl1-mesa-dri)";

// Entry points for framebuffer objects, looked up at run time. Load runs once the context is
// current and gives false when a single one is missing, so the constructor need not check them one
// at a time.
struct FboFunctions {
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
  PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
  PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;

  bool Load() {
    GenFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(eglGetProcAddress("glGenFramebuffers"));
    BindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(eglGetProcAddress("glBindFramebuffer"));
    DeleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(eglGetProcAddress("glDeleteFramebuffers"));
    GenRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(eglGetProcAddress("glGenRenderbuffers"));
    BindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(eglGetProcAddress("glBindRenderbuffer"));
    DeleteRenderbuffers = reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(eglGetProcAddress("glDeleteRenderbuffers"));
    RenderbufferStorage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(eglGetProcAddress("glRenderbufferStorage"));
    FramebufferRenderbuffer =
        reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(eglGetProcAddress("glFramebufferRenderbuffer"));
    CheckFramebufferStatus =
        reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(eglGetProcAddress("glCheckFramebufferStatus"));
    return GenFramebuffers && BindFramebuffer && DeleteFramebuffers && GenRenderbuffers && BindRenderbuffer &&
           DeleteRenderbuffers && RenderbufferStorage && FramebufferRenderbuffer && CheckFramebufferStatus;
  }
};

// One EGL display for the process, initialised once and kept.
EGLDisplay SurfacelessDisplay() {
  static std::once_flag once;
  static EGLDisplay display = EGL_NO_DISPLAY;
  static std::string failure;
  std::call_once(once, [] {
    // Asked without a display, EGL lists its client extensions, or returns null if it cannot
    // answer such a query. Both cases must be settled before a platform display is requested.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions == nullptr || std::strstr(extensions, "EGL_MESA_platform_surfaceless") == nullptr) {
      // The lambda returns normally on failure, so call_once counts as done and does not try
      // again. Keeping the reason in a static lets each later call throw the same message.
      failure = "EGL offers no surfaceless platform";
      return;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
      failure = "eglGetPlatformDisplayEXT is missing";
      return;
    }
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
      failure = "the surfaceless EGL display could not be initialised";
      return;
    }
    // Stored only after eglInitialize succeeded, so a display other than EGL_NO_DISPLAY is ready
    // for use.
    display = d;
  });
  if (display == EGL_NO_DISPLAY) throw EOffscreenGlError("Offscreen OpenGL unavailable: " + failure + kDriverHint);
  return display;
}

}  // namespace

struct OffscreenGl::Impl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  FboFunctions fbo;
  GLuint framebuffer = 0;
  GLuint colour = 0;
  GLuint depthStencil = 0;
  std::unique_ptr<RealGl> gl;
};

OffscreenGl::OffscreenGl(std::int32_t width, std::int32_t height)
    : impl_(std::make_unique<Impl>()), width_(width), height_(height) {
  // Checked before EGL is touched, so there is nothing to release. At the upper limit one RGBA
  // picture takes 16384 x 16384 x 4 bytes, which is 1 GiB, and the row length of 65536 bytes still
  // fits an int.
  if (width < 1 || height < 1 || width > 16384 || height > 16384)
    throw EOffscreenGlError("Offscreen picture size out of range: " + std::to_string(width) + " x " +
                            std::to_string(height));
  impl_->display = SurfacelessDisplay();
  // Decides what eglCreateContext makes; without it EGL defaults to OpenGL ES.
  if (!eglBindAPI(EGL_OPENGL_API)) throw EOffscreenGlError(std::string("EGL cannot bind desktop OpenGL") + kDriverHint);
  // EGL_SURFACE_TYPE defaults to windows, which a surfaceless platform does not offer, so pbuffer
  // support is requested instead although no pbuffer is created.
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(impl_->display, configAttribs, &config, 1, &count) || count < 1)
    throw EOffscreenGlError(std::string("EGL has no configuration for desktop OpenGL") + kDriverHint);
  // Matrix stacks, display lists and immediate mode exist only in the compatibility profile; a
  // core context would reject them.
  const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                   EGL_NONE};
  impl_->context = eglCreateContext(impl_->display, config, EGL_NO_CONTEXT, contextAttribs);
  if (impl_->context == EGL_NO_CONTEXT)
    throw EOffscreenGlError(std::string("EGL cannot create a compatibility OpenGL context") + kDriverHint);
  if (!eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->context)) {
    // The destructor does not run when a constructor throws, and Impl holds plain handles. Each
    // failure from here on therefore releases what was made so far by hand.
    eglDestroyContext(impl_->display, impl_->context);
    throw EOffscreenGlError(std::string("EGL cannot make a context current without a surface") + kDriverHint);
  }
  if (!impl_->fbo.Load()) {
    eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(impl_->display, impl_->context);
    throw EOffscreenGlError("The OpenGL context has no framebuffer objects");
  }
  auto& f = impl_->fbo;
  // A context without a surface has no default framebuffer to draw into, so this object supplies
  // the storage.
  f.GenFramebuffers(1, &impl_->framebuffer);
  f.BindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
  f.GenRenderbuffers(1, &impl_->colour);
  f.BindRenderbuffer(GL_RENDERBUFFER, impl_->colour);
  f.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  f.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl_->colour);
  f.GenRenderbuffers(1, &impl_->depthStencil);
  f.BindRenderbuffer(GL_RENDERBUFFER, impl_->depthStencil);
  // Depth and stencil share one packed renderbuffer, which is why the same name is attached at
  // both points below.
  f.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  f.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, impl_->depthStencil);
  f.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, impl_->depthStencil);
  if (f.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    f.DeleteRenderbuffers(1, &impl_->depthStencil);
    f.DeleteRenderbuffers(1, &impl_->colour);
    f.DeleteFramebuffers(1, &impl_->framebuffer);
    eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(impl_->display, impl_->context);
    throw EOffscreenGlError("The offscreen framebuffer (RGBA8, depth 24, stencil 8) is incomplete");
  }
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glViewport(0, 0, width, height);
  // Created last, with the context current and the framebuffer bound.
  impl_->gl = std::make_unique<RealGl>();
}

OffscreenGl::~OffscreenGl() {
  if (impl_->context == EGL_NO_CONTEXT) return;
  // Deletions act on the current context, and another may have been made current meanwhile. The
  // RealGl goes first, while its context is still usable.
  eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->context);
  impl_->gl.reset();
  impl_->fbo.DeleteRenderbuffers(1, &impl_->depthStencil);
  impl_->fbo.DeleteRenderbuffers(1, &impl_->colour);
  impl_->fbo.DeleteFramebuffers(1, &impl_->framebuffer);
  // EGL postpones destroying a context that is current, so it is released first. The display stays
  // open because other instances share it.
  eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(impl_->display, impl_->context);
}

GlApi& OffscreenGl::Gl() { return *impl_->gl; }

// Binds the framebuffer again too, in case something else was bound in this context. The viewport
// is left as the context last had it.
void OffscreenGl::MakeCurrent() {
  eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->context);
  impl_->fbo.BindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
}

std::string OffscreenGl::Renderer() const {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString gives null when no context is current, and a std::string must not be built from
  // null.
  return r ? r : "";
}

// OpenGL delivers the bottom row first, so the rows are copied in reverse: with height 3, output
// row 0 comes from row 2, row 1 from row 1 and row 2 from row 0. The context and its framebuffer
// must be current.
std::vector<std::uint8_t> OffscreenGl::ReadRgba() {
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
  glFinish();
  impl_->gl->ReadPixels(0, 0, width_, height_, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (std::int32_t y = 0; y < height_; ++y)
    std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row], row);
  return topDown;
}

TRgba8 OffscreenGl::Pixel(std::int32_t x, std::int32_t y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  std::uint8_t p[4] = {0, 0, 0, 0};
  glFinish();
  // The caller counts y from the top: with height 100, y 0 reads OpenGL row 99. Coordinates
  // outside the picture have already returned a default value.
  impl_->gl->ReadPixels(x, height_ - 1 - y, 1, 1, p);
  return {p[0], p[1], p[2], p[3]};
}

bool OffscreenGl::WritePng(const std::string& path) {
  const std::vector<std::uint8_t> rgba = ReadRgba();
  // This QImage constructor uses the given pixels without copying them, so rgba must outlive the
  // image. The result is false when Qt cannot write the file.
  const QImage image(rgba.data(), width_, height_, width_ * 4, QImage::Format_RGBA8888);
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace cad
