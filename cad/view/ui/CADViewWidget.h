#pragma once
// The CAD view as a widget: an OpenGL viewer (compatibility profile, depth 24,
// stencil 8, optionally 4x multisampled), a right panel with the vertical
// scroll bar and a bottom panel with the nine zoom buttons and the horizontal
// scroll bar, laid out as the view computes it. The widget only forwards
// mouse, key, scroll and button events to the view and shows what it asks.

#include <QOpenGLWidget>
#include <QWidget>

#include <array>
#include <memory>

#include "cad/view/CAD_View.h"

class QScrollBar;
class QTimer;
class QToolButton;

namespace cad {

class RealGl;

// The OpenGL part: draws the view's frames.
class TCADViewer : public QOpenGLWidget {
  Q_OBJECT
 public:
  TCADViewer(TCAD_View*& view, QWidget* parent);

 protected:
  // Hooks the context's end: what was compiled into it is freed while it still lives.
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  TCAD_View*& view_;
};

class TCADViewWidget : public QWidget {
  Q_OBJECT
 public:
  // With AntiAliasing the viewer's surface is multisampled four times.
  explicit TCADViewWidget(QWidget* parent = nullptr, bool antiAliasing = false);
  ~TCADViewWidget() override;

  TCAD_View& View() { return *view_; }
  TCADViewer* Viewer() const { return viewer_; }
  QToolButton* Button(std::int32_t bit) const;
  QScrollBar* HorizontalBar() const { return horzBar_; }
  QScrollBar* VerticalBar() const { return vertBar_; }
  QWidget* RightPanel() const { return rightPanel_; }
  QWidget* BottomPanel() const { return bottomPanel_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplyLayout();

  std::unique_ptr<RealGl> gl_;
  TCAD_View* view_ = nullptr;
  std::unique_ptr<TCAD_View> ownedView_;
  TCADViewer* viewer_;
  QWidget* rightPanel_;
  QWidget* bottomPanel_;
  QScrollBar* horzBar_;
  QScrollBar* vertBar_;
  std::array<QToolButton*, kZoomButtonCount> buttons_{};
  QTimer* snapTimer_;
};

// The shift bits of a Qt event's modifiers and held buttons.
std::int32_t ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace cad
