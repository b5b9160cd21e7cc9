#pragma once
// TCAD_View: the view in which a CAD document is seen, without any widget.
// It owns the scene (camera with its root object, arcball and saved views),
// the scene buffer that renders it through a GlApi, the colour-index material
// pool and the material library; it keeps the view matrix for projections
// between world and screen, counts nested updates so that a batch of changes
// repaints once, offers the zooms, pan and rotation, and computes the layout
// of its parts: the viewer, the right panel with the vertical scroll bar and
// the bottom panel with the nine zoom buttons and the horizontal scroll bar.
// A widget (or a test) shows that layout, forwards mouse, key, scroll and
// button events, and repaints when asked (OnInvalidate, OnLayout).
//
// Screen points are view pixels with Y growing downward; window points count
// from the bottom left.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "cad/core/CADViewLink.h"
#include "cad/geom/CADConst.h"
#include "cad/scene/ACADColors.h"
#include "cad/scene/CADCamera.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/scene/GLSceneBuffer.h"
#include "cad/scene/GLZorObjects.h"

namespace cad {

class TCAD_Space;

// Mouse buttons and shift-state bits as the view's events carry them.
enum class TMouseButton : std::uint8_t { Left, Right, Middle };
inline constexpr std::int32_t kShiftShift = 1;
inline constexpr std::int32_t kShiftAlt = 2;
inline constexpr std::int32_t kShiftCtrl = 4;
inline constexpr std::int32_t kShiftLeft = 8;
inline constexpr std::int32_t kShiftRight = 16;
inline constexpr std::int32_t kShiftMiddle = 32;
inline constexpr std::int32_t kShiftButtons = kShiftLeft | kShiftRight | kShiftMiddle;

// Bits of VisibleZoomButtons, in the buttons' order on the bottom panel.
inline constexpr std::int32_t kZoomAllButton = 1;
inline constexpr std::int32_t kZoomPreviousButton = 2;
inline constexpr std::int32_t kZoomWindowButton = 4;
inline constexpr std::int32_t kZoomInButton = 8;
inline constexpr std::int32_t kZoomOutButton = 16;
inline constexpr std::int32_t kPanButton = 32;
inline constexpr std::int32_t kRotateButton = 64;
inline constexpr std::int32_t kZoomOriginalButton = 128;
inline constexpr std::int32_t kZoomSpecialButton = 256;
inline constexpr std::int32_t kAllZoomButtons = 511;
inline constexpr std::int32_t kZoomButtonCount = 9;
inline constexpr std::int32_t kZoomButtonWidth = 15;

struct TZoomButtonInfo {
  std::int32_t Bit;
  const char* Name;  // the button's object name
  bool Toggle;       // toggle buttons may all be up
  const char* Hint;  // short hint, then after the bar the long hint
};
extern const std::array<TZoomButtonInfo, kZoomButtonCount> kZoomButtons;

// Cursors the view shows over its viewer.
enum class TViewCursor : std::uint8_t { Default, HandPoint, SizeAll, SizeNS, SizeWE };

// Scroll codes of the scroll handler: only the end of a scroll is told apart.
enum class TScrollCode : std::uint8_t { Moved, EndScroll };

// What the widget shows: sizes in pixels.
struct TViewLayout {
  std::int32_t Width = 0;   // the whole view
  std::int32_t Height = 0;
  std::int32_t ScrollBarExtent = 17;  // right panel width and bottom panel height
  bool RightPanelVisible = true;
  bool BottomPanelVisible = true;
  std::array<bool, kZoomButtonCount> ButtonVisible{};
  std::array<std::int32_t, kZoomButtonCount> ButtonLeft{};
  std::array<bool, kZoomButtonCount> ButtonDown{};
  bool HorzBarVisible = true;
  bool VertBarVisible = true;
  std::int32_t HorzBarLeft = 0;
  std::int32_t HorzBarWidth = 0;
  std::int32_t HorzPosition = 500;
  std::int32_t VertPosition = 500;
  TViewCursor Cursor = TViewCursor::Default;

  std::int32_t ViewerWidth() const { return Width - (RightPanelVisible ? ScrollBarExtent : 0); }
  std::int32_t ViewerHeight() const { return Height - (BottomPanelVisible ? ScrollBarExtent : 0); }
};

// Scroll bars: range 0 to 1000, page 917.
inline constexpr std::int32_t kScrollMax = 1000;
inline constexpr std::int32_t kScrollMiddle = 500;
inline constexpr std::int32_t kScrollPage = 917;

// A single-shot-or-repeating timer the widget backs with a real one; tests fire it by hand.
class TViewTimer {
 public:
  std::int32_t Interval = 200;  // ms
  bool Active() const { return active_; }
  void Start() {
    active_ = true;
    if (OnStateChanged) OnStateChanged();
  }
  void Stop() {
    active_ = false;
    if (OnStateChanged) OnStateChanged();
  }
  // Called by whatever backs the timer when the interval ran out.
  void Fire() {
    if (active_ && OnTimer) OnTimer();
  }
  std::function<void()> OnTimer;
  std::function<void()> OnStateChanged;

 private:
  bool active_ = false;
};

class TCAD_View : public ICADView {
 public:
  using TDimensionsEvent = std::function<void(bool inViewSpace, TCAD_ViewDimensions& dimensions)>;
  using TNotifyEvent = std::function<void()>;
  using TMouseEvent = std::function<void(TMouseButton button, std::int32_t shift, std::int32_t x, std::int32_t y)>;
  using TMouseMoveEvent = std::function<void(std::int32_t shift, std::int32_t x, std::int32_t y)>;
  using TKeyEvent = std::function<void(std::int32_t key, std::int32_t shift)>;

  // Frames draw through Gl; the view is Width x Height pixels with all nine
  // buttons and both scroll bars.
  explicit TCAD_View(GlApi& gl, std::int32_t width = 400, std::int32_t height = 300);
  ~TCAD_View() override;
  TCAD_View(const TCAD_View&) = delete;
  TCAD_View& operator=(const TCAD_View&) = delete;

  // ---- parts
  TCADCamera& Camera() { return *camera_; }
  const TCADCamera& Camera() const { return *camera_; }
  TGLZorBaseRootClass& Root() { return *camera_->RootObject(); }
  TGLSceneBuffer& Buffer() { return buffer_; }
  GlApi& Gl() { return buffer_.Gl(); }
  const TViewLayout& Layout() const { return layout_; }
  std::int32_t ViewerWidth() const { return layout_.ViewerWidth(); }
  std::int32_t ViewerHeight() const { return layout_.ViewerHeight(); }
  bool Ready() const { return ready_; }
  TViewTimer& SnapTimer() { return snapTimer_; }

  // ---- owner callbacks
  TDimensionsEvent OnGetDimensions;
  TNotifyEvent OnCancelMode;
  TGLOnBaseRootRender OnRender;
  TGLOnBaseRootRender OnAfterRender;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnZoomWindowClick, OnPanClick, OnRotateClick;
  TNotifyEvent OnZoomAllClick, OnZoomPreviousClick, OnZoomInClick, OnZoomOutClick, OnZoomSpecialClick;
  TNotifyEvent OnZoomOriginalClick;
  // What shows the view: repaint it; show the layout again.
  TNotifyEvent OnInvalidate;
  TNotifyEvent OnLayout;
  // The owner frees what it compiled into the view's context (glyph lists).
  std::function<void(GlApi& gl)> OnReleaseGl;
  // What holds the context makes it current (true) and lets it go again (false).
  std::function<void(bool current)> OnMakeCurrent;

  // The context the frames draw into is going, or the drawing leaves it:
  // OnReleaseGl runs with that context current, so display lists are deleted
  // where they live instead of leaking or being called in another context.
  void ReleaseGlResources();

  // ---- update bracket
  void BeginUpdate() override;
  // The outermost EndUpdate invalidates once; an EndUpdate without a
  // BeginUpdate changes nothing.
  void EndUpdate() override;
  bool PaintLock() const { return updateCounter_ > 0; }
  // Asks for a repaint (counted).
  void Invalidate();
  std::int32_t InvalidateCount() const { return invalidates_; }
  // Draws one frame unless an update is open or a paint is running; false when it drew nothing.
  bool Paint();

  // ---- ICADView
  void Redraw() override { Invalidate(); }
  TCADMatrix ViewMatrix() const override { return viewMatrix_; }
  TScreenPoint WorldToScreen(const TPoint3D& point, const TCADMatrix* matrix) const override;
  TPoint3D ScreenToWorld(const TScreenPoint& point) const override;
  void ClearSavedViews() override { camera_->ViewMemory().Clear(); }
  void SetRubberBand(bool on) override;
  TZorCADColors& ColorPool() override { return colors_; }
  TGLMaterialLibrary* MaterialLibrary() override { return &library_; }
  void AddLightSource(TGLLightSource* light) override;
  void RemoveLightSources() override;

  // ---- projection
  // The current view matrix: p x arcball x root.
  TCADMatrix GetViewMatrix() const;
  // World point to screen pixels through Matrix (the current view matrix when
  // none). False, with Screen untouched and the camera left as it is, when the
  // point has no place on the screen (not a number, or beyond the pixel range).
  bool WorldToScreen(const TPoint3D& point, const TCADMatrix* matrix, TScreenPoint& screen) const;
  // The ray from the camera through the screen point met with the plane Z = z
  // of the scene; false when the ray runs parallel to it or away from it.
  bool ScreenRayIntersectPlane(const TScreenPoint& point, double z, TPoint3D& hit) const;
  // The projection record the entities' screen tests receive.
  TProjectPoint Projector() const;
  const TCADMatrix& ViewMatrixRef() const { return viewMatrix_; }
  // The view matrix the screen tests use becomes the current one.
  void TakeViewMatrix() { viewMatrix_ = GetViewMatrix(); }

  // ---- navigation
  void ResetView();
  void MoveCamera(double dx, double dy, double dz);
  // Axis 0 pitches, 1 turns, 2 rolls the drawing (degrees); any other axis only refreshes.
  void RotateCamera(std::uint8_t axis, double angleDeg);
  void RefreshDimensions();
  void ZoomByFactor(double factor);
  void ZoomIn();
  void ZoomOut();
  void ZoomPrevious();
  void ZoomExtents(TCAD_Space* space);
  void ZoomToBox(TCAD_Space* space, const TPoint3D& corner1, const TPoint3D& corner2);
  double ZoomStep() const { return zoomStep_; }
  bool RubberBand() const { return rubberBand_; }
  void PanByMouse(std::int32_t x, std::int32_t y);

  // ---- layout
  void Resize(std::int32_t width, std::int32_t height);
  // The pixels a scroll bar is thick (the widget's style).
  void SetScrollBarExtent(std::int32_t extent);
  bool ScrollsVisible() const { return scrollsVisible_; }
  void SetScrollsVisible(bool on);
  std::int32_t GetVisibleZoomButtons() const;
  void SetVisibleZoomButtons(std::int32_t bits);
  void SetButtonDown(std::int32_t bit, bool down);
  bool ButtonDown(std::int32_t bit) const;
  void CentreScrollBars();
  void UpdateScrollBars();
  // A scroll bar moved to NewPosition (the view knows where it was).
  void Scroll(bool horizontal, TScrollCode code, std::int32_t newPosition);
  TViewCursor Cursor() const { return layout_.Cursor; }
  void SetCursor(TViewCursor cursor);

  // ---- look
  std::uint32_t ClientAreaColor() const { return clientAreaColor_; }
  // 0x00BBGGRR.
  void SetClientAreaColor(std::uint32_t color);
  // 4x multisampling of the widget's surface. The widget takes a change until
  // it is first shown (its surface is made then), through OnAntiAliasing.
  bool AntiAliasing() const { return antiAliasing_; }
  void SetAntiAliasing(bool on) {
    antiAliasing_ = on;
    if (OnAntiAliasing) OnAntiAliasing(on);
  }
  std::function<void(bool on)> OnAntiAliasing;
  // Mouse moves reach OnMouseMove also while pan tracking runs.
  bool ForceMouseMoveEvent = false;
  // Takes the camera settings, arcball state, root placement and lights of
  // Source; the frames still draw through this view's own handler.
  void CopyCamera(const TCAD_View& source);
  // Copies the materials of Library into the view's own.
  void SetMaterialLibrary(const TGLMaterialLibrary* library);

  // ---- events from the widget
  void ViewerMouseDown(TMouseButton button, std::int32_t shift, std::int32_t x, std::int32_t y);
  void ViewerMouseMove(std::int32_t shift, std::int32_t x, std::int32_t y);
  void ViewerMouseUp(TMouseButton button, std::int32_t shift, std::int32_t x, std::int32_t y);
  void KeyDown(std::int32_t key, std::int32_t shift);
  void KeyUp(std::int32_t key, std::int32_t shift);
  // A zoom button was pressed; Down is the toggle buttons' new state.
  void ButtonClicked(std::int32_t bit, bool down);

 private:
  void FrameHandler(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
  void LayoutButtons();
  void Changed();
  void SetSceneScaleChecked(double scale);

  TViewLayout layout_;
  bool ready_ = false;
  bool painting_ = false;
  std::int32_t updateCounter_ = 0;
  std::int32_t invalidates_ = 0;
  TCADMatrix viewMatrix_;
  bool rubberBand_ = false;
  bool panStarted_ = false;
  TScreenPoint lastMouse_;
  double zoomStep_ = 1.25;
  float perspectiveFocalLength_ = 100.0f;
  bool scrollsVisible_ = true;
  bool scrollHandlersAttached_ = true;
  std::int32_t zoomButtons_ = kAllZoomButtons;
  std::uint32_t clientAreaColor_ = 0xFFFFFF;
  bool antiAliasing_ = false;
  TViewTimer snapTimer_;

  TGLScene scene_;
  TCADCamera* camera_;  // owned by the scene
  TGLSceneBuffer buffer_;
  TGLMaterialLibrary library_;
  TZorCADColors colors_;
};

}  // namespace cad
