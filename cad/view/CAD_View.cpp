/*
 * Keeps a camera, a scene and a GL buffer together as one view and turns paint, mouse, button and
 * scroll input into camera changes or callbacks. The view holds no drawing: it asks
 * OnGetDimensions for extents and OnRender for content, and projects with the product of arcball
 * and root rotation, of which viewMatrix_ is a stored copy to be renewed after a turn. Zooms save
 * the camera view first, so that ZoomPrevious can go back, then change the scale and ask for a
 * repaint. Layout changes are written to layout_ and reported through OnLayout. Nothing is drawn
 * until the host calls Paint.
 */
#include "cad/view/CAD_View.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cad/core/CADEntity.h"
#include "cad/core/CADModelSpaces.h"

namespace cad {

// The position of an entry is also its index in layout_.ButtonVisible, ButtonLeft and ButtonDown,
// and gives the order from left to right. The third field marks toggle buttons, whose pressed
// state ButtonClicked stores.
const std::array<TZoomButtonInfo, kZoomButtonCount> kZoomButtons{{
    {kZoomAllButton, "ZoomAlles", false, "Zoom Alles|Komplette Zeichnung anzeigen"},
    {kZoomPreviousButton, "ZoomVorher", false, "Zoom Vorher|Wiederherstellung des letzten Zoomfaktors"},
    {kZoomWindowButton, "ZoomFenster", true, "Zoom Fenster|Darstellung eines wählbaren Bereiches"},
    {kZoomInButton, "ZoomGroesser", false, "Zoom größer|Vergrößerung der Ansicht"},
    {kZoomOutButton, "ZoomKleiner", false, "Zoom kleiner|Verkleinerung der Ansicht"},
    {kPanButton, "Pan", true, "Pan|Verschiebung des Anzeigebereiches"},
    {kRotateButton, "ZOOMROTATENEU", true, "Rotation|Rotation um X-,Y- und Z-Achse"},
    {kZoomOriginalButton, "ZOOMORIGIN", false, "Zoom Original"},
    {kZoomSpecialButton, "ZoomSpecial", false, "Zoom Ankerplatte"},
}};

namespace {

// Compares the whole value, so a combination of several bits finds no button and gives -1, just as
// an unknown bit does. Callers must test for that before they index the layout arrays.
int ButtonIndex(std::int32_t bit) {
  for (int i = 0; i < kZoomButtonCount; ++i)
    if (kZoomButtons[static_cast<std::size_t>(i)].Bit == bit) return i;
  return -1;
}

bool Finite(const TPoint3D& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

// Restores the scroll handlers when a block of the view ends, also on failure.
class ScrollHandlersDetached {
 public:
  // was_ takes the old value before the body clears the flag. Blocks may therefore nest: an inner
  // one restores false, and only the outermost brings the handlers back.
  explicit ScrollHandlersDetached(bool& attached) : attached_(attached), was_(attached) { attached_ = false; }
  ~ScrollHandlersDetached() { attached_ = was_; }

 private:
  bool& attached_;
  bool was_;
};

}  // namespace

// Builds the scene before any size is set, because Resize already works on the arcball and the
// buffer. No callback is installed yet, so the layout and repaint notices raised in here reach
// nobody.
TCAD_View::TCAD_View(GlApi& gl, std::int32_t width, std::int32_t height)
    : camera_(new TCADCamera(nullptr)), buffer_(gl) {
  camera_->RootObject()->OnRender = [this](TRenderContextInfo& rci, bool self, bool children) {
    FrameHandler(rci, self, children);
  };
  camera_->SetDefaults();
  scene_.Objects().AddChild(camera_->RootObject());
  scene_.Objects().AddChild(camera_);
  buffer_.SetScene(&scene_);
  buffer_.SetCamera(camera_);
  SetClientAreaColor(0xFFFFFF);
  colors_.FillColorTable();
  snapTimer_.Interval = 200;
  layout_.Width = width;
  layout_.Height = height;
  LayoutButtons();
  Resize(width, height);
  viewMatrix_ = GetViewMatrix();
  // Set last: Paint, ZoomByFactor and ViewerMouseMove return at once while this is false.
  ready_ = true;
}

// Empties these callbacks before the members are destroyed, so that tearing down the scene or the
// timer cannot call out through them.
TCAD_View::~TCAD_View() {
  OnRender = nullptr;
  OnAfterRender = nullptr;
  snapTimer_.OnTimer = nullptr;
  snapTimer_.OnStateChanged = nullptr;
}

// ---- update bracket ---------------------------------------------------------------

void TCAD_View::ReleaseGlResources() {
  // Without a handler the context is not switched at all. Otherwise it has to be current during
  // the call, since GL objects can only be freed in a context that owns them.
  if (!OnReleaseGl) return;
  if (OnMakeCurrent) OnMakeCurrent(true);
  OnReleaseGl(Gl());
  if (OnMakeCurrent) OnMakeCurrent(false);
}

void TCAD_View::BeginUpdate() {
  ++updateCounter_;
  buffer_.BeginUpdate();
}

// Brackets are counted: after two BeginUpdate calls the first EndUpdate lowers the counter from 2
// to 1 and only the second asks for a repaint. An EndUpdate without a partner is ignored and
// leaves the buffer's own bracket alone.
void TCAD_View::EndUpdate() {
  if (updateCounter_ <= 0) return;
  if (--updateCounter_ == 0) Invalidate();
  buffer_.EndUpdate();
}

// Only counts and passes on the request; the frame is drawn when the host answers with Paint.
void TCAD_View::Invalidate() {
  ++invalidates_;
  if (OnInvalidate) OnInvalidate();
}

// Returns false without drawing while painting is locked, while a frame is already being drawn (a
// callback of that frame may ask for another) or before construction ends. The local guard clears
// painting_ even when Render throws; otherwise no later frame would be drawn.
bool TCAD_View::Paint() {
  if (PaintLock() || painting_ || !ready_) return false;
  painting_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{painting_};
  buffer_.Resize(ViewerWidth(), ViewerHeight());
  buffer_.Render();
  return true;
}

void TCAD_View::FrameHandler(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  // The arcball rotation goes on top of the root's matrix, the same two factors GetViewMatrix
  // combines. Both must stay alike, or picks would miss what is drawn.
  gl.MultMatrixf(&camera_->Arcball().MatrixNow().M[0][0]);
  if (OnRender) OnRender(rci, renderSelf, renderChildren);
  // From here on overlays are drawn: without depth test they cover the scene whatever their depth,
  // and without lighting they keep their plain colours. They come after OnRender for that reason
  // and still lie inside the pushed matrix.
  rci.GLStates->PushAttrib(kGlAllAttribBits);
  rci.GLStates->Disable(GlCap::DepthTest);
  rci.GLStates->Disable(GlCap::Lighting);
  camera_->Arcball().Draw(gl);
  if (OnAfterRender) OnAfterRender(rci, renderSelf, renderChildren);
  rci.GLStates->Enable(GlCap::Lighting);
  rci.GLStates->Enable(GlCap::DepthTest);
  rci.GLStates->PopAttrib();
  gl.PopMatrix();
}

// ---- projection ---------------------------------------------------------------------

TCADMatrix TCAD_View::GetViewMatrix() const {
  TCADMatrix arcball;
  TCADMatrix root;
  GLSingleToMatrix(camera_->Arcball().MatrixNow(), arcball);
  GLSingleToMatrix(camera_->RootObject()->LocalMatrix(), root);
  TCADMatrix result;
  MatrixMultiply(arcball, root, result);
  return result;
}

// A null matrix means the current view matrix. Returns false and leaves screen untouched when the
// result is not finite or does not fit 32 bits, because casting such a value would be undefined.
bool TCAD_View::WorldToScreen(const TPoint3D& point, const TCADMatrix* matrix, TScreenPoint& screen) const {
  TPoint3D p = MatrixTransformPoint(matrix != nullptr ? *matrix : GetViewMatrix(), point);
  if (!Finite(p)) p = {kSearchMaxStart, kSearchMaxStart, kSearchMaxStart};
  const TAffineVector window = buffer_.WorldToScreen(Point3DToAffine(p));
  constexpr double limit = 2147483647.0;
  const double x = std::nearbyint(static_cast<double>(window.X));
  // Window Y counts from the bottom, screen Y from the top: with a viewer 600 high, window Y 150
  // becomes 450.
  const double y = static_cast<double>(ViewerHeight()) - std::nearbyint(static_cast<double>(window.Y));
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > limit || std::fabs(y) > limit) return false;
  screen = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
  return true;
}

TScreenPoint TCAD_View::WorldToScreen(const TPoint3D& point, const TCADMatrix* matrix) const {
  // A point without a place on the screen lies far outside every pick box and window.
  TScreenPoint screen{kSearchMaxStart, kSearchMaxStart};
  // The result can be ignored: on failure screen keeps the far-off start value.
  WorldToScreen(point, matrix, screen);
  return screen;
}

TPoint3D TCAD_View::ScreenToWorld(const TScreenPoint& point) const {
  return AffineToPoint3D(buffer_.ScreenToWorld(point.X, point.Y));
}

// Used where a pixel alone gives no depth, as in perspective: the ray through the pixel is cut
// with the plane at height z. Y is turned to count from the bottom first. When the buffer finds no
// intersection the result is false and hit stays as it was.
bool TCAD_View::ScreenRayIntersectPlane(const TScreenPoint& point, double z, TPoint3D& hit) const {
  TAffineVector h{};
  const TAffineVector window{static_cast<float>(point.X), static_cast<float>(ViewerHeight() - point.Y), 0.0f};
  if (!buffer_.ScreenVectorIntersectWithPlaneXY(window, static_cast<float>(z), h)) return false;
  hit = AffineToPoint3D(h);
  return true;
}

// The returned function holds a pointer to this view and must not outlive it. Points that cannot
// be projected come back as the far-off point.
TProjectPoint TCAD_View::Projector() const {
  return [this](const TPoint3D& p, const TCADMatrix& m) { return WorldToScreen(p, &m); };
}

void TCAD_View::SetRubberBand(bool on) {
  rubberBand_ = on;
  // Makes the next mouse move record only its position. Without this a new pan would jump by the
  // distance from where the last one ended.
  panStarted_ = false;
  UpdateScrollBars();
}

void TCAD_View::AddLightSource(TGLLightSource* light) { Root().AddChild(light); }

void TCAD_View::RemoveLightSources() {
  TGLZorBaseRootClass& root = Root();
  // Runs from the end, so that deleting a child does not shift the ones still to be visited. Only
  // direct children of the root are looked at.
  for (std::int32_t i = root.Count() - 1; i >= 0; --i)
    if (auto* light = dynamic_cast<TGLLightSource*>(root.Child(i))) delete light;
}

// ---- navigation ---------------------------------------------------------------------

void TCAD_View::SetSceneScaleChecked(double scale) {
  // The camera refuses scales that are not positive numbers; such a zoom changes nothing.
  const float s = static_cast<float>(scale);
  // Tested after the conversion to float, since a tiny positive double such as 1e-50 becomes 0
  // there.
  if (std::isfinite(s) && s > 0.0f) camera_->SetSceneScale(s);
}

void TCAD_View::ResetView() {
  Root().ResetRotation();
  viewMatrix_ = GetViewMatrix();
  camera_->Arcball().Init();
}

// Shifts the camera and refits its depth range to the drawing, but asks for no repaint; the caller
// does that, as Scroll shows.
void TCAD_View::MoveCamera(double dx, double dy, double dz) {
  TVector4f p = camera_->Position();
  p.X += static_cast<float>(dx);
  p.Y += static_cast<float>(dy);
  p.Z += static_cast<float>(dz);
  camera_->SetPosition(p);
  RefreshDimensions();
  viewMatrix_ = GetViewMatrix();
}

// Axis 0 pitches, 1 turns and 2 rolls, by degrees. Another axis rotates nothing, though the
// refresh and the repaint still run.
void TCAD_View::RotateCamera(std::uint8_t axis, double angleDeg) {
  buffer_.BeginUpdate();
  const float a = static_cast<float>(angleDeg);
  switch (axis) {
    case 0: Root().Pitch(a); break;
    case 1: Root().Turn(a); break;
    case 2: Root().Roll(a); break;
    default: break;
  }
  RefreshDimensions();
  viewMatrix_ = GetViewMatrix();
  buffer_.EndUpdate();
  UpdateScrollBars();
  Invalidate();
}

// Asks for the extents in view space (true), because the depth range depends on how the drawing is
// turned. Without a handler the camera keeps its depth.
void TCAD_View::RefreshDimensions() {
  if (!OnGetDimensions) return;
  TCAD_ViewDimensions dims;
  OnGetDimensions(true, dims);
  camera_->FitDepth(dims);
}

// The view is saved before the scale changes, so one ZoomPrevious undoes one step. The factor is
// relative: scale 2 with factor 1.5 gives 3.
void TCAD_View::ZoomByFactor(double factor) {
  if (!ready_) return;
  camera_->PushView();
  SetSceneScaleChecked(static_cast<double>(camera_->SceneScale()) * factor);
  UpdateScrollBars();
  Invalidate();
}

void TCAD_View::ZoomIn() {
  if (OnCancelMode) OnCancelMode();
  ZoomByFactor(zoomStep_);
}

// Uses the reciprocal of the ZoomIn step, so one step in and one out return to the same scale
// apart from rounding.
void TCAD_View::ZoomOut() {
  if (OnCancelMode) OnCancelMode();
  ZoomByFactor(1.0 / zoomStep_);
}

void TCAD_View::ZoomPrevious() {
  // With no saved view left nothing changes and no repaint is requested.
  if (!camera_->PopView()) return;
  // The restored view may turn the drawing: the screen tests follow it.
  viewMatrix_ = GetViewMatrix();
  RefreshDimensions();
  UpdateScrollBars();
  Invalidate();
}

// Fits the whole drawing as OnGetDimensions reports it. Orthogonal cameras get their scale
// straight from the view-space size; others are first centred, then corrected by measuring the
// projected box. The outer bracket merges the repaint requests into one at the end.
void TCAD_View::ZoomExtents(TCAD_Space*) {
  camera_->PushView();
  if (OnCancelMode) OnCancelMode();
  BeginUpdate();
  {
    ScrollHandlersDetached detached(scrollHandlersAttached_);
    layout_.HorzPosition = layout_.VertPosition = kScrollMiddle;
    buffer_.BeginUpdate();
    if (OnGetDimensions) {
      TCAD_ViewDimensions dims;
      // Renewed before the extents are asked for, since their view-space form depends on the
      // current rotation.
      viewMatrix_ = GetViewMatrix();
      OnGetDimensions(true, dims);
      camera_->FitToDimensions(dims);
      if (camera_->CameraStyle() != TGLCameraStyle::csOrthogonal && ViewerWidth() >= 1 && ViewerHeight() >= 1) {
        camera_->SetFocalLength(perspectiveFocalLength_);
        TCAD_ViewDimensions world;
        OnGetDimensions(false, world);
        const double f = FitScaleForView(world, ViewerWidth(), ViewerHeight(), viewMatrix_, Projector());
        // f corrects the scale the box was just projected with, so it is multiplied in; the
        // orthogonal branch sets an absolute scale instead. The 0.95 leaves a margin: a fit of 2
        // becomes 1.9.
        SetSceneScaleChecked(static_cast<double>(camera_->SceneScale()) * f * 0.95);
      } else {
        camera_->SetFocalLength(1.0f);
        SetSceneScaleChecked(FitZoomPercent(dims, ViewerWidth(), ViewerHeight()) * 0.95);
      }
      viewMatrix_ = GetViewMatrix();
    }
    buffer_.EndUpdate();
  }
  Changed();
  EndUpdate();
}

void TCAD_View::ZoomToBox(TCAD_Space* space, const TPoint3D& corner1, const TPoint3D& corner2) {
  // Only a model space is measured through the view matrix; the box of any
  // other space would stay empty and throw the camera far off, so nothing happens.
  if (space != nullptr && dynamic_cast<TCAD_ModelSpace*>(space) == nullptr) return;
  camera_->PushView();
  if (OnCancelMode) OnCancelMode();
  BeginUpdate();
  {
    ScrollHandlersDetached detached(scrollHandlersAttached_);
    layout_.HorzPosition = layout_.VertPosition = kScrollMiddle;
    buffer_.BeginUpdate();
    viewMatrix_ = GetViewMatrix();
    // Rotates the corners into view space and bounds them again, because a turned box needs more
    // room: a 10 x 10 square turned by 45 degrees about Z is about 14.14 wide.
    auto boxInView = [&]() {
      TPointList corners;
      BoxCornersOf(corner1, corner2, corners);
      TPoint3D lo = kEmptyExtentsMin;
      TPoint3D hi = kEmptyExtentsMax;
      for (const TPoint3D& c : corners) {
        const TPoint3D p = MatrixTransformPoint(viewMatrix_, c);
        MinPoint3D(lo, p);
        MaxPoint3D(hi, p);
      }
      TCAD_ViewDimensions dims;
      dims.SetBounds(hi.X, hi.Y, hi.Z, lo.X, lo.Y, lo.Z);
      return dims;
    };
    TCAD_ViewDimensions dims = boxInView();
    camera_->FitToDimensions(dims);
    if (camera_->CameraStyle() != TGLCameraStyle::csOrthogonal && ViewerWidth() >= 1 && ViewerHeight() >= 1) {
      camera_->SetFocalLength(perspectiveFocalLength_);
      TCAD_ViewDimensions world;
      // The two corners may come in any order; the maxima go in first, then the minima.
      world.SetBounds(std::max(corner1.X, corner2.X), std::max(corner1.Y, corner2.Y), std::max(corner1.Z, corner2.Z),
                      std::min(corner1.X, corner2.X), std::min(corner1.Y, corner2.Y), std::min(corner1.Z, corner2.Z));
      const double f = FitScaleForView(world, ViewerWidth(), ViewerHeight(), viewMatrix_, Projector());
      // Unlike ZoomExtents this keeps no margin, so the chosen box fills the view.
      SetSceneScaleChecked(static_cast<double>(camera_->SceneScale()) * f);
    } else {
      camera_->SetFocalLength(1.0f);
      SetSceneScaleChecked(FitZoomPercent(dims, ViewerWidth(), ViewerHeight()));
    }
    viewMatrix_ = GetViewMatrix();
    buffer_.EndUpdate();
  }
  Changed();
  EndUpdate();
}

// Moves the camera against the drag, so that the drawing follows the cursor: dragging from world X
// 10 to 14 moves the camera by -4.
void TCAD_View::PanByMouse(std::int32_t x, std::int32_t y) {
  const TScreenPoint next{x, y};
  TPoint3D from;
  TPoint3D to;
  bool ok = true;
  if (camera_->CameraStyle() == TGLCameraStyle::csOrthogonal) {
    from = ScreenToWorld(lastMouse_);
    to = ScreenToWorld(next);
  } else {
    // In perspective a pixel has no single world point, so both positions are taken on the plane Z
    // = 0. If either ray misses it, this step moves nothing.
    ok = ScreenRayIntersectPlane(lastMouse_, 0.0, from) && ScreenRayIntersectPlane(next, 0.0, to);
  }
  if (ok && Finite(from) && Finite(to)) {
    TVector4f p = camera_->Position();
    p.X += static_cast<float>(from.X - to.X);
    p.Y += static_cast<float>(from.Y - to.Y);
    p.Z += static_cast<float>(from.Z - to.Z);
    camera_->SetPosition(p);
    UpdateScrollBars();
    Invalidate();
  }
  // Advances even when the step was skipped; otherwise the next valid move would make up the whole
  // distance in one jump.
  lastMouse_ = next;
}

// ---- layout -------------------------------------------------------------------------

void TCAD_View::Changed() {
  if (OnLayout) OnLayout();
}

// Negative sizes count as 0. The arcball needs half the viewer size (800 wide gives 400), so it
// has to follow each change of size.
void TCAD_View::Resize(std::int32_t width, std::int32_t height) {
  layout_.Width = std::max(width, 0);
  layout_.Height = std::max(height, 0);
  camera_->Arcball().SetHalfWidth(static_cast<float>(ViewerWidth()) / 2.0f);
  camera_->Arcball().SetHalfHeight(static_cast<float>(ViewerHeight()) / 2.0f);
  LayoutButtons();
  buffer_.Resize(ViewerWidth(), ViewerHeight());
  UpdateScrollBars();
  Changed();
}

void TCAD_View::SetScrollBarExtent(std::int32_t extent) {
  layout_.ScrollBarExtent = std::max(extent, 1);
  Resize(layout_.Width, layout_.Height);
}

void TCAD_View::LayoutButtons() {
  std::int32_t visible = 0;
  for (int i = 0; i < kZoomButtonCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const bool on = (zoomButtons_ & kZoomButtons[k].Bit) != 0;
    layout_.ButtonVisible[k] = on;
    // Visible buttons are packed without gaps: if only the first and third are on, they stand at 0
    // and at one button width. A hidden button keeps its old position.
    if (on) layout_.ButtonLeft[k] = kZoomButtonWidth * visible++;
  }
  layout_.BottomPanelVisible = scrollsVisible_ || zoomButtons_ > 0;
  // The bar starts behind the buttons: with three visible it begins at 76, and at a width of 800
  // and a bar extent of 16 it is 708 wide.
  layout_.HorzBarLeft = (visible + 1) * 19;
  layout_.HorzBarWidth = std::max(0, layout_.Width - layout_.ScrollBarExtent - layout_.HorzBarLeft);
  buffer_.Resize(ViewerWidth(), ViewerHeight());
}

void TCAD_View::SetVisibleZoomButtons(std::int32_t bits) {
  // Bits that belong to no known button are dropped.
  zoomButtons_ = bits & kAllZoomButtons;
  LayoutButtons();
  Changed();
}

std::int32_t TCAD_View::GetVisibleZoomButtons() const {
  std::int32_t bits = 0;
  for (int i = 0; i < kZoomButtonCount; ++i)
    if (layout_.ButtonVisible[static_cast<std::size_t>(i)]) bits |= kZoomButtons[static_cast<std::size_t>(i)].Bit;
  return bits;
}

// Switches both bars together. While on, UpdateScrollBars may still hide either one when the
// drawing fits in its direction; while off, it leaves them alone.
void TCAD_View::SetScrollsVisible(bool on) {
  scrollsVisible_ = on;
  layout_.HorzBarVisible = layout_.VertBarVisible = on;
  layout_.RightPanelVisible = layout_.VertBarVisible;
  layout_.BottomPanelVisible = layout_.HorzBarVisible;
  LayoutButtons();
  Changed();
}

// Changes the look only and fires no click event. An unknown bit or an unchanged state raises no
// layout notice.
void TCAD_View::SetButtonDown(std::int32_t bit, bool down) {
  const int i = ButtonIndex(bit);
  if (i < 0 || layout_.ButtonDown[static_cast<std::size_t>(i)] == down) return;
  layout_.ButtonDown[static_cast<std::size_t>(i)] = down;
  Changed();
}

bool TCAD_View::ButtonDown(std::int32_t bit) const {
  const int i = ButtonIndex(bit);
  return i >= 0 && layout_.ButtonDown[static_cast<std::size_t>(i)];
}

// Moves only the bars; the camera stays where it is.
void TCAD_View::CentreScrollBars() {
  layout_.HorzPosition = layout_.VertPosition = kScrollMiddle;
  Changed();
}

// Derives both bars from where the drawing's box falls on the screen. Scroll is shut off
// meanwhile, so that a host reacting to the new positions in OnLayout does not move the camera.
void TCAD_View::UpdateScrollBars() {
  ScrollHandlersDetached detached(scrollHandlersAttached_);
  const TCADMatrix matrix = GetViewMatrix();
  const std::int32_t w = ViewerWidth();
  const std::int32_t h = ViewerHeight();
  const std::int32_t cx = w / 2;
  const std::int32_t cy = h / 2;
  if (!OnGetDimensions) return;
  TCAD_ViewDimensions dims;
  OnGetDimensions(false, dims);
  if (!scrollsVisible_) return;
  TPointList corners;
  ViewBoxCorners(dims, corners);
  // Starting from the viewer's centre keeps the centre inside the range, so the positions below
  // stay within 0 to 1000 even when the drawing lies wholly to one side.
  double minX = cx, maxX = cx, minY = cy, maxY = cy;
  for (const TPoint3D& c : corners) {
    TScreenPoint s;
    if (!WorldToScreen(c, &matrix, s)) continue;
    minX = std::min(minX, static_cast<double>(s.X));
    maxX = std::max(maxX, static_cast<double>(s.X));
    minY = std::min(minY, static_cast<double>(s.Y));
    maxY = std::max(maxY, static_cast<double>(s.Y));
  }
  // A bar appears once the drawing leaves the middle 80 percent: at a width of 1000 it must stay
  // within 100 to 900 to do without.
  const bool horz = !(minX >= 0.1 * w && maxX <= 0.9 * w);
  const bool vert = !(minY >= 0.1 * h && maxY <= 0.9 * h);
  layout_.HorzBarVisible = horz;
  layout_.VertBarVisible = vert;
  if (layout_.RightPanelVisible != vert) layout_.RightPanelVisible = vert;
  LayoutButtons();
  if (horz) {
    double range = maxX - minX;
    // The range can be 0 in a viewer one pixel wide, where the division below would fail.
    if (range < 1e-10) range = 1;
    // Tells where the viewer's centre lies along the drawing, in thousandths. With minX 200, maxX
    // 1200 and cx 500 the result is 1000 - 700 = 300.
    layout_.HorzPosition = static_cast<std::int32_t>(1000 - std::trunc(1000.0 / range * (maxX - cx)));
  }
  if (vert) {
    double range = maxY - minY;
    if (range < 1e-10) range = 1;
    layout_.VertPosition = static_cast<std::int32_t>(1000 - std::trunc(1000.0 / range * (maxY - cy)));
  }
  Changed();
}

// Converts the change of position into a camera move, 1000 steps being the full extent of the
// drawing: 50 steps over a width of 400 move by 20. Vertically the sign turns, as the bar counts
// downwards and Y upwards. Calls made while the view sets the bars itself are ignored.
void TCAD_View::Scroll(bool horizontal, TScrollCode code, std::int32_t newPosition) {
  if (!scrollHandlersAttached_) return;
  std::int32_t& position = horizontal ? layout_.HorzPosition : layout_.VertPosition;
  const std::int32_t moved = newPosition - position;
  position = newPosition;
  double dx = 0;
  double dy = 0;
  if (moved != 0 && OnGetDimensions) {
    TCAD_ViewDimensions dims;
    OnGetDimensions(true, dims);
    if (horizontal)
      dx = moved * static_cast<double>(dims.X.Extent()) / 1000.0;
    else
      dy = -moved * static_cast<double>(dims.Y.Extent()) / 1000.0;
  }
  if (code == TScrollCode::EndScroll) UpdateScrollBars();
  if (dx == 0 && dy == 0) return;
  MoveCamera(dx, dy, 0);
  Invalidate();
}

void TCAD_View::SetCursor(TViewCursor cursor) {
  if (layout_.Cursor == cursor) return;
  layout_.Cursor = cursor;
  Changed();
}

// ---- look ---------------------------------------------------------------------------

void TCAD_View::SetClientAreaColor(std::uint32_t color) {
  clientAreaColor_ = color & 0xFFFFFF;
  // The lowest byte is red, then green, then blue: 0x0000FF gives pure red.
  buffer_.SetBackgroundColor({static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                              static_cast<float>((color >> 16) & 0xFF) / 255.0f, 1.0f});
  Invalidate();
}

void TCAD_View::CopyCamera(const TCAD_View& source) {
  camera_->Assign(&source.Camera());
  // Set again after Assign, so that the root calls this view's FrameHandler and not one bound to
  // the source view.
  camera_->RootObject()->OnRender = [this](TRenderContextInfo& rci, bool self, bool children) {
    FrameHandler(rci, self, children);
  };
  viewMatrix_ = GetViewMatrix();
}

void TCAD_View::SetMaterialLibrary(const TGLMaterialLibrary* library) {
  // Copies into the view's own library; null keeps the present content.
  if (library != nullptr) library_.Assign(library);
}

// ---- events -------------------------------------------------------------------------

void TCAD_View::ViewerMouseDown(TMouseButton button, std::int32_t shift, std::int32_t x, std::int32_t y) {
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
}

void TCAD_View::ViewerMouseUp(TMouseButton button, std::int32_t shift, std::int32_t x, std::int32_t y) {
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
}

void TCAD_View::ViewerMouseMove(std::int32_t shift, std::int32_t x, std::int32_t y) {
  if (!ready_) return;
  // Runs before rubberBand_ is tested, so a handler that switches panning here takes effect within
  // the same event. Without ForceMouseMoveEvent the handler hears nothing while a pan runs.
  if (ForceMouseMoveEvent && OnMouseMove) OnMouseMove(shift, x, y);
  if (rubberBand_) {
    if (panStarted_) {
      PanByMouse(x, y);
    } else {
      lastMouse_ = {x, y};
      panStarted_ = true;
    }
  } else if (!ForceMouseMoveEvent && OnMouseMove) {
    OnMouseMove(shift, x, y);
  }
}

void TCAD_View::KeyDown(std::int32_t key, std::int32_t shift) {
  if (OnKeyDown) OnKeyDown(key, shift);
}

void TCAD_View::KeyUp(std::int32_t key, std::int32_t shift) {
  if (OnKeyUp) OnKeyUp(key, shift);
}

// Stores the state of toggle buttons and passes the click on; the zooming itself is left to the
// handlers. An unknown bit does nothing.
void TCAD_View::ButtonClicked(std::int32_t bit, bool down) {
  const int i = ButtonIndex(bit);
  if (i < 0) return;
  if (kZoomButtons[static_cast<std::size_t>(i)].Toggle) layout_.ButtonDown[static_cast<std::size_t>(i)] = down;
  auto fire = [](const TNotifyEvent& e) {
    if (e) e();
  };
  switch (bit) {
    case kZoomWindowButton:
    case kPanButton:
    case kRotateButton:
      // Saved once as the mode starts, so that ZoomPrevious can return to the view before it. Zoom
      // all, in and out need no save here, because ZoomExtents and ZoomByFactor make their own.
      camera_->PushView();
      fire(OnCancelMode);
      // Cancelling released the toggle buttons; the one clicked keeps its new state.
      layout_.ButtonDown[static_cast<std::size_t>(i)] = down;
      fire(bit == kZoomWindowButton ? OnZoomWindowClick : bit == kPanButton ? OnPanClick : OnRotateClick);
      break;
    case kZoomOriginalButton:
      camera_->PushView();
      fire(OnZoomOriginalClick);
      break;
    case kZoomAllButton: fire(OnZoomAllClick); break;
    case kZoomPreviousButton: fire(OnZoomPreviousClick); break;
    case kZoomInButton: fire(OnZoomInClick); break;
    case kZoomOutButton: fire(OnZoomOutClick); break;
    case kZoomSpecialButton: fire(OnZoomSpecialClick); break;
    default: break;
  }
  Changed();
}

}  // namespace cad
