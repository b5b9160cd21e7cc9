/*
 * Holds one picture and paints it fitted and centred, working out the place anew from the current
 * widget size at each paint.
 */
#include "planner/ui/siteloads/ZoneMapView.h"

#include <QPainter>

namespace planner::ui {

ZoneMapView::ZoneMapView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(120, 120);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ZoneMapView::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

// A 200 x 100 picture in a 300 x 300 widget is fitted to 300 x 150 and placed at (0, 75). Without
// a picture the rectangle is empty.
QRect ZoneMapView::PictureRect() const {
  if (picture_.isNull()) return {};
  const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
  return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void ZoneMapView::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(PictureRect(), picture_);
}

}  // namespace planner::ui

namespace planner::ui {

void ZoneMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (OnResize) OnResize();
}

}  // namespace planner::ui
