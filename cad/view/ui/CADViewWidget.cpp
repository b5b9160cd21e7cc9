/*
 * Ties a TCAD_View to Qt in both directions. Mouse and key events of the viewer and signals of the
 * buttons and bars go into the view; the view answers through callbacks that repaint, switch the
 * context, drive the snap timer or run ApplyLayout. The viewer holds a reference to the widget's
 * own view_ pointer, so it can be made before the view and sees null once the destructor clears
 * it. The constructor therefore makes the child widgets first, then the view, then the callbacks,
 * and lays out last.
 */
#include "cad/view/ui/CADViewWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QSurfaceFormat>
#include <QTimer>
#include <QToolButton>

#include "cad/scene/RealGl.h"
#include "cad/view/ui/ZoomButtonGlyphs.h"

namespace cad {

namespace {

// A button other than right or middle, such as a side button, counts as Left.
TMouseButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton: return TMouseButton::Right;
    case Qt::MiddleButton: return TMouseButton::Middle;
    default: return TMouseButton::Left;
  }
}

Qt::CursorShape ShapeOf(TViewCursor cursor) {
  switch (cursor) {
    case TViewCursor::HandPoint: return Qt::PointingHandCursor;
    case TViewCursor::SizeAll: return Qt::SizeAllCursor;
    case TViewCursor::SizeNS: return Qt::SizeVerCursor;
    case TViewCursor::SizeWE: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
  }
}

// A hint has the form "short|long", split at the first bar: "Zoom Alles|Komplette Zeichnung
// anzeigen" gives the tool tip and the status tip. Without a bar both functions return the whole
// text.
QString ShortHint(const char* hint) { return QString::fromUtf8(hint).section(QLatin1Char('|'), 0, 0); }
QString LongHint(const char* hint) {
  const QString all = QString::fromUtf8(hint);
  return all.contains(QLatin1Char('|')) ? all.section(QLatin1Char('|'), 1) : all;
}

}  // namespace

std::int32_t ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  std::int32_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= kShiftShift;
  if (modifiers & Qt::AltModifier) shift |= kShiftAlt;
  if (modifiers & Qt::ControlModifier) shift |= kShiftCtrl;
  if (buttons & Qt::LeftButton) shift |= kShiftLeft;
  if (buttons & Qt::RightButton) shift |= kShiftRight;
  if (buttons & Qt::MiddleButton) shift |= kShiftMiddle;
  return shift;
}

// ---- viewer -------------------------------------------------------------------------

TCADViewer::TCADViewer(TCAD_View*& view, QWidget* parent) : QOpenGLWidget(parent), view_(view) {
  setObjectName(QStringLiteral("Viewer"));
  // Without tracking Qt sends moves only while a button is held, and the view would miss plain
  // hovering.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

// Qt calls this once for each new context, so a replacement context gets its own connection too.
void TCADViewer::initializeGL() {
  // Qt replaces the context when the viewer moves to another window; the
  // glyph lists of the old one must not be called in the new one.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this]() {
    if (view_ != nullptr) view_->ReleaseGlResources();
  });
}

void TCADViewer::paintGL() {
  if (view_ != nullptr) view_->Paint();
}

void TCADViewer::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QPoint p = event->position().toPoint();
  if (view_ != nullptr)
    view_->ViewerMouseDown(ButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TCADViewer::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (view_ != nullptr) view_->ViewerMouseMove(ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

// Qt leaves the released button out of buttons(), so its bit is missing from the shift state here,
// while on a press it is set.
void TCADViewer::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (view_ != nullptr)
    view_->ViewerMouseUp(ButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TCADViewer::keyPressEvent(QKeyEvent* event) {
  if (view_ != nullptr) view_->KeyDown(event->key(), ShiftStateOf(event->modifiers(), Qt::NoButton));
  // QWidget's handler ignores the key, so the event still travels on to the parent widgets after
  // the view has seen it.
  QOpenGLWidget::keyPressEvent(event);
}

void TCADViewer::keyReleaseEvent(QKeyEvent* event) {
  if (view_ != nullptr) view_->KeyUp(event->key(), ShiftStateOf(event->modifiers(), Qt::NoButton));
  QOpenGLWidget::keyReleaseEvent(event);
}

// ---- the view widget ----------------------------------------------------------------

TCADViewWidget::TCADViewWidget(QWidget* parent, bool antiAliasing)
    : QWidget(parent), gl_(std::make_unique<RealGl>()) {
  setObjectName(QStringLiteral("CAD_View"));
  viewer_ = new TCADViewer(view_, this);
  // Display lists belong to the old fixed-function OpenGL, hence the compatibility profile.
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  if (antiAliasing) format.setSamples(4);
  viewer_->setFormat(format);

  rightPanel_ = new QWidget(this);
  rightPanel_->setObjectName(QStringLiteral("RightPanel"));
  bottomPanel_ = new QWidget(this);
  bottomPanel_->setObjectName(QStringLiteral("BottomPanel"));
  // kZoomButtons, buttons_ and the button arrays of the view's layout share one index, so their
  // orders must agree.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const TZoomButtonInfo& info = kZoomButtons[i];
    auto* b = new QToolButton(bottomPanel_);
    b->setObjectName(QString::fromLatin1(info.Name));
    b->setAutoRaise(true);
    b->setCheckable(info.Toggle);
    b->setIcon(ZoomButtonGlyph(info.Bit));
    b->setIconSize(QSize(14, 14));
    b->setToolTip(ShortHint(info.Hint));
    b->setStatusTip(LongHint(info.Hint));
    b->setFocusPolicy(Qt::NoFocus);
    const std::int32_t bit = info.Bit;
    // view_ is still null at this point; the handler reads it only when the user clicks.
    connect(b, &QToolButton::clicked, this, [this, bit](bool checked) { view_->ButtonClicked(bit, checked); });
    buttons_[i] = b;
  }
  auto makeBar = [this](Qt::Orientation o, QWidget* parentPanel, const char* name) {
    auto* bar = new QScrollBar(o, parentPanel);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, kScrollMax);
    bar->setPageStep(kScrollPage);
    bar->setValue(kScrollMiddle);
    bar->setFocusPolicy(Qt::NoFocus);
    const bool horizontal = o == Qt::Horizontal;
    // Connected after the initial setValue on purpose: valueChanged would otherwise call through
    // view_ while it is null.
    connect(bar, &QScrollBar::valueChanged, this,
            [this, horizontal](int value) { view_->Scroll(horizontal, TScrollCode::Moved, value); });
    // Letting go of a dragged handle sends EndScroll with the final value; wheel steps and arrow
    // clicks give Moved alone.
    connect(bar, &QScrollBar::sliderReleased, this,
            [this, horizontal, bar]() { view_->Scroll(horizontal, TScrollCode::EndScroll, bar->value()); });
    return bar;
  };
  horzBar_ = makeBar(Qt::Horizontal, bottomPanel_, "HorzScrollBar");
  vertBar_ = makeBar(Qt::Vertical, rightPanel_, "VertScrollBar");

  ownedView_ = std::make_unique<TCAD_View>(*gl_, width(), height());
  view_ = ownedView_.get();
  view_->SetAntiAliasing(antiAliasing);
  // A view that asks for multisampling after the widget was made (the
  // planner's views do, right after creating their form) still gets it, as
  // long as the viewer has not made its surface yet.
  view_->OnAntiAliasing = [this](bool on) {
    if (viewer_->isValid()) return;
    QSurfaceFormat format = viewer_->format();
    format.setSamples(on ? 4 : 0);
    viewer_->setFormat(format);
  };
  view_->OnInvalidate = [this]() { viewer_->update(); };
  view_->OnLayout = [this]() { ApplyLayout(); };
  view_->OnMakeCurrent = [this](bool current) {
    if (current)
      viewer_->makeCurrent();
    else
      viewer_->doneCurrent();
  };
  // snapTimer_ follows the Active flag and Interval of the view's SnapTimer and calls Fire at each
  // timeout, repeating until a state change finds it inactive. Starting a QTimer that already runs
  // begins its interval anew.
  snapTimer_ = new QTimer(this);
  connect(snapTimer_, &QTimer::timeout, this, [this]() { view_->SnapTimer().Fire(); });
  view_->SnapTimer().OnStateChanged = [this]() {
    if (view_->SnapTimer().Active())
      snapTimer_->start(view_->SnapTimer().Interval);
    else
      snapTimer_->stop();
  };
  view_->SetScrollBarExtent(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  ApplyLayout();
}

TCADViewWidget::~TCADViewWidget() {
  // GLU objects and display lists go while the viewer's context is current.
  view_->ReleaseGlResources();
  // From here the widget holds the context itself: with OnMakeCurrent gone, the view cannot let go
  // of it before its own destruction is done. The other callbacks are cleared so that the dying
  // view cannot call back into the widget.
  view_->OnMakeCurrent = nullptr;
  viewer_->makeCurrent();
  view_->OnInvalidate = nullptr;
  view_->OnLayout = nullptr;
  view_->OnAntiAliasing = nullptr;
  view_->SnapTimer().OnStateChanged = nullptr;
  ownedView_.reset();
  // The viewer is a child and is deleted only after this body; its handlers test view_ for null.
  // gl_ goes after the view that was built on it.
  view_ = nullptr;
  gl_.reset();
  viewer_->doneCurrent();
}

// The bit must equal the Bit of a table entry; otherwise the result is null.
QToolButton* TCADViewWidget::Button(std::int32_t bit) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (kZoomButtons[i].Bit == bit) return buttons_[i];
  return nullptr;
}

void TCADViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (view_ != nullptr) view_->Resize(width(), height());
}

void TCADViewWidget::ApplyLayout() {
  if (view_ == nullptr) return;
  const TViewLayout& l = view_->Layout();
  const int ext = l.ScrollBarExtent;
  // A widget smaller than its bars could give a negative size, hence the clamp to 0.
  viewer_->setGeometry(0, 0, std::max(0, l.ViewerWidth()), std::max(0, l.ViewerHeight()));
  viewer_->setCursor(ShapeOf(l.Cursor));
  rightPanel_->setVisible(l.RightPanelVisible);
  // The corner belongs to the bottom panel. With 600 x 400 and an extent of 16, the right panel is
  // 16 x 384 at (584, 0) and the bottom one 600 x 16 at (0, 384); without the bottom panel the
  // right one is 400 high.
  rightPanel_->setGeometry(l.Width - ext, 0, ext, l.Height - (l.BottomPanelVisible ? ext : 0));
  vertBar_->setVisible(l.VertBarVisible);
  vertBar_->setGeometry(0, 0, ext, rightPanel_->height());
  bottomPanel_->setVisible(l.BottomPanelVisible);
  bottomPanel_->setGeometry(0, l.Height - ext, l.Width, ext);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setVisible(l.ButtonVisible[i]);
    buttons_[i]->setGeometry(l.ButtonLeft[i], 0, kZoomButtonWidth, ext);
    // Qt flips a checkable button on the click itself; the view's ButtonDown has the last word and
    // is set without signals.
    if (buttons_[i]->isCheckable() && buttons_[i]->isChecked() != l.ButtonDown[i]) {
      const QSignalBlocker block(buttons_[i]);
      buttons_[i]->setChecked(l.ButtonDown[i]);
    }
  }
  horzBar_->setVisible(l.HorzBarVisible);
  horzBar_->setGeometry(l.HorzBarLeft, 0, l.HorzBarWidth, ext);
  {
    // Unblocked, setValue would send the view's own positions back to it through Scroll as if the
    // user had moved the bars.
    const QSignalBlocker blockH(horzBar_);
    const QSignalBlocker blockV(vertBar_);
    horzBar_->setValue(l.HorzPosition);
    vertBar_->setValue(l.VertPosition);
  }
  viewer_->update();
}

}  // namespace cad
