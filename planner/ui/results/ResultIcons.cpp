/*
 * Paints one of three small marks onto a transparent 16 by 16 pixmap and hands it back as an icon.
 * Nothing is cached here, so each call with a valid index paints the mark again.
 */
#include "planner/ui/results/ResultIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace planner::ui {

QIcon ResultIcon(int index) {
  // An index outside 0 to 2 gives a null icon, which leaves the default case below to mean 2 and
  // nothing else.
  if (index < 0 || index > 2) return {};
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 0:
      painter.setPen(QPen(QColor(210, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(3, 3, 13, 13);
      painter.drawLine(13, 3, 3, 13);
      break;
    case 1:
      painter.setPen(QPen(QColor(0, 160, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPolyline(QPolygon({QPoint(2, 8), QPoint(6, 12), QPoint(14, 3)}));
      break;
    default: {
      QPainterPath triangle;
      triangle.moveTo(8, 1);
      triangle.lineTo(15, 15);
      triangle.lineTo(1, 15);
      triangle.closeSubpath();
      painter.fillPath(triangle, QColor(240, 200, 0));
      painter.setPen(QPen(Qt::black, 2));
      painter.drawLine(8, 6, 8, 10);
      painter.drawPoint(8, 13);
      break;
    }
  }
  return QIcon(pixmap);
}

}  // namespace planner::ui
