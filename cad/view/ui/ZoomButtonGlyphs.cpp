/*
 * Paints a button's symbol with a thin dark blue pen on a transparent pixmap and returns it as an
 * icon. Magnifier and Arrow draw the parts that several symbols share, using the pen the caller
 * has set. Nothing is cached, so each call paints anew.
 */
#include "cad/view/ui/ZoomButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "cad/view/CAD_View.h"

namespace cad {

namespace {

void Magnifier(QPainter& p) {
  p.drawEllipse(QRectF(1.5, 1.5, 8, 8));
  p.drawLine(QPointF(8.5, 8.5), QPointF(12.5, 12.5));
}

// d is the unit direction and n its normal; the head's strokes run 3 back and 2 to either side.
// From (7, 7) to (7, 1), d is (0, -1) and the strokes end at (9, 4) and (5, 4). The 1e-9 avoids a
// division by zero when both points coincide.
void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::max(1e-9, std::hypot(to.x() - from.x(), to.y() - from.y()));
  const QPointF n(-d.y(), d.x());
  p.drawLine(to, to - 3 * d + 2 * n);
  p.drawLine(to, to - 3 * d - 2 * n);
}

}  // namespace

QIcon ZoomButtonGlyph(std::int32_t bit) {
  QPixmap pixmap(14, 14);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(20, 40, 120), 1.2));
  switch (bit) {
    case kZoomAllButton:
      p.drawRect(QRectF(1.5, 1.5, 11, 11));
      p.drawRect(QRectF(4.5, 4.5, 5, 5));
      break;
    case kZoomPreviousButton: {
      QPainterPath path;
      path.moveTo(11.5, 11);
      path.cubicTo(12.5, 3, 5, 2, 3, 6);
      p.drawPath(path);
      Arrow(p, QPointF(4.5, 4), QPointF(2.5, 7));
      break;
    }
    case kZoomWindowButton:
      p.setPen(QPen(QColor(20, 40, 120), 1.2, Qt::DashLine));
      p.drawRect(QRectF(1.5, 3.5, 11, 7));
      break;
    case kZoomInButton:
      Magnifier(p);
      p.drawLine(QPointF(3.5, 5.5), QPointF(7.5, 5.5));
      p.drawLine(QPointF(5.5, 3.5), QPointF(5.5, 7.5));
      break;
    case kZoomOutButton:
      Magnifier(p);
      p.drawLine(QPointF(3.5, 5.5), QPointF(7.5, 5.5));
      break;
    case kPanButton:
      Arrow(p, QPointF(7, 7), QPointF(7, 1));
      Arrow(p, QPointF(7, 7), QPointF(7, 13));
      Arrow(p, QPointF(7, 7), QPointF(1, 7));
      Arrow(p, QPointF(7, 7), QPointF(13, 7));
      break;
    case kRotateButton:
      // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock: this one
      // starts at the top, where the arrow's tip lies, and leaves the upper right quarter open.
      p.drawArc(QRectF(2, 2, 10, 10), 90 * 16, 270 * 16);
      Arrow(p, QPointF(4, 2), QPointF(7, 2));
      break;
    case kZoomOriginalButton:
      Magnifier(p);
      p.drawLine(QPointF(5.5, 3.5), QPointF(5.5, 7.5));
      break;
    case kZoomSpecialButton:
      p.drawRect(QRectF(1.5, 3.5, 11, 7));
      for (QPointF c : {QPointF(4, 6), QPointF(10, 6), QPointF(4, 8), QPointF(10, 8)}) p.drawPoint(c);
      break;
    default:
      return QIcon();
  }
  p.end();
  return QIcon(pixmap);
}

}  // namespace cad
