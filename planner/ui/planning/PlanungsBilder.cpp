/*
 * Paints the button pictures on a transparent 32 x 32 pixmap and wraps the result in an icon.
 * PlanungsIcon prepares the painter, and Zeichne picks the picture and composes it from a few
 * helpers, with coordinates fixed to that 32-pixel grid. Pen and brush carry over from one step to
 * the next, so a step that needs other settings must set them itself.
 */
#include "planner/ui/planning/PlanungsBilder.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace planner::ui {

namespace {

const QColor kModulBlau(32, 64, 140);
const QColor kModulRand(200, 210, 230);
const QColor kSchiene(120, 120, 120);
const QColor kRot(200, 30, 30);
const QColor kGruen(20, 140, 40);

// A module face of w x h cells at (x, y).
void Modul(QPainter& p, QRectF r, int spalten, int zeilen) {
  p.setPen(QPen(kModulRand, 1));
  p.setBrush(kModulBlau);
  p.drawRect(r);
  // Only inner dividers are drawn, since the rectangle already gives the border. Three columns on
  // a face 22 wide starting at x 2 put lines at about 9.3 and 16.7; a single column adds none.
  for (int i = 1; i < spalten; ++i) {
    const double x = r.left() + r.width() * i / spalten;
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
  }
  for (int j = 1; j < zeilen; ++j) {
    const double y = r.top() + r.height() * j / zeilen;
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
}

// The stroke scales with the arm: r 6 gives a pen about 2.7 wide. The round caps add half of that,
// so a plus centred at x 24 ends near 31.4, still inside the pixmap.
void Plus(QPainter& p, QPointF c, double r) {
  p.setPen(QPen(kGruen, r / 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
  p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
}

void Kreuz(QPainter& p, QRectF r, double breite) {
  p.setPen(QPen(kRot, breite, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
}

void Pfeil(QPainter& p, QPointF von, QPointF nach, const QColor& farbe, double breite) {
  p.setPen(QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(von, nach);
  const QPointF d = nach - von;
  const double l = std::hypot(d.x(), d.y());
  // Equal end points give no direction, and the division below would be by zero.
  if (l <= 0) return;
  const QPointF u = d / l, n(-u.y(), u.x());
  const double k = breite * 2.2;
  QPainterPath spitze;
  spitze.moveTo(nach + u * k * 0.4);
  spitze.lineTo(nach - u * k + n * k);
  spitze.lineTo(nach - u * k - n * k);
  spitze.closeSubpath();
  // Without an outline the head keeps exactly the size computed above.
  p.setPen(Qt::NoPen);
  p.setBrush(farbe);
  p.drawPath(spitze);
}

// An empty zeichen leaves the lens blank for the caller to fill. Any other text draws the
// horizontal bar, and "+" adds the vertical one, so "-" needs no case of its own.
void Lupe(QPainter& p, const QString& zeichen) {
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(230, 240, 255));
  p.drawEllipse(QRectF(3, 3, 18, 18));
  p.setPen(QPen(QColor(90, 60, 30), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 19), QPointF(28, 28));
  if (zeichen.isEmpty()) return;
  p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7, 12), QPointF(17, 12));
  if (zeichen == "+") p.drawLine(QPointF(12, 7), QPointF(12, 17));
}

// There is no default branch: a value outside the listed pictures draws nothing and leaves the
// icon transparent.
void Zeichne(QPainter& p, PlanungsBild bild) {
  switch (bild) {
    case PlanungsBild::ModuleEinfuegen:
      Modul(p, QRectF(2, 8, 22, 18), 3, 2);
      Plus(p, QPointF(24, 8), 6);
      break;
    case PlanungsBild::HindernisEinfuegen:
      p.setPen(QPen(QColor(110, 60, 20), 2));
      p.setBrush(QColor(150, 200, 230));
      p.drawRect(QRectF(4, 10, 16, 16));
      p.drawLine(QPointF(12, 10), QPointF(12, 26));
      p.drawLine(QPointF(4, 18), QPointF(20, 18));
      Plus(p, QPointF(24, 8), 6);
      break;
    case PlanungsBild::ModulHochkant:
      Modul(p, QRectF(9, 2, 14, 28), 1, 2);
      break;
    case PlanungsBild::ModulQuer:
      Modul(p, QRectF(2, 9, 28, 14), 2, 1);
      break;
    case PlanungsBild::SchienenVertikal:
    case PlanungsBild::SchienenHorizontal: {
      // Both rail pictures share one drawing with x and y swapped.
      const bool vertikal = bild == PlanungsBild::SchienenVertikal;
      p.setPen(Qt::NoPen);
      p.setBrush(kSchiene);
      for (const double a : {7.0, 20.0}) {
        p.drawRect(vertikal ? QRectF(a, 2, 5, 28) : QRectF(2, a, 28, 5));
      }
      p.setBrush(QColor(60, 60, 60));
      for (const double a : {7.0, 20.0}) {
        for (const double b : {6.0, 16.0, 26.0}) {
          // Adding 2.5 centres the dots on the bar, which is 5 wide: the bar from 7 to 12 has its
          // dots at 9.5.
          p.drawEllipse(vertikal ? QPointF(a + 2.5, b) : QPointF(b, a + 2.5), 1.6, 1.6);
        }
      }
      break;
    }
    case PlanungsBild::ModuleZeigen:
      Modul(p, QRectF(2, 4, 28, 18), 3, 2);
      p.setPen(QPen(Qt::black, 1.5));
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(9, 20, 14, 9));
      p.setBrush(Qt::black);
      // The pupil sits at the centre of the white ellipse: 9 + 7 = 16 and 20 + 4.5 = 24.5.
      p.drawEllipse(QPointF(16, 24.5), 2.5, 2.5);
      break;
    case PlanungsBild::PlanungLoeschen:
      Modul(p, QRectF(2, 6, 24, 20), 3, 2);
      Kreuz(p, QRectF(14, 14, 14, 14), 3.5);
      break;
    case PlanungsBild::Rueckgaengig: {
      QPainterPath bogen;
      bogen.moveTo(24, 26);
      bogen.cubicTo(32, 14, 22, 4, 10, 10);
      p.setPen(QPen(QColor(30, 80, 170), 3.5, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      p.drawPath(bogen);
      Pfeil(p, QPointF(13, 8.5), QPointF(7, 12), QColor(30, 80, 170), 3.5);
      break;
    }
    case PlanungsBild::ZoomAlles:
      Lupe(p, "");
      p.setPen(QPen(Qt::black, 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(7, 7, 10, 10));
      break;
    case PlanungsBild::ZoomIn: Lupe(p, "+"); break;
    case PlanungsBild::ZoomOut: Lupe(p, "-"); break;
    case PlanungsBild::RotationAuf:
    case PlanungsBild::RotationAb: {
      // The two pictures mirror each other about y 16, so paired heights add up to 32, such as 6
      // and 26 or 8.5 and 23.5.
      const bool auf = bild == PlanungsBild::RotationAuf;
      QPainterPath bogen;
      bogen.moveTo(8, auf ? 26 : 6);
      bogen.quadTo(26, 16, 8, auf ? 6 : 26);
      p.setPen(QPen(QColor(30, 80, 170), 3.5, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      p.drawPath(bogen);
      Pfeil(p, QPointF(12, auf ? 8.5 : 23.5), QPointF(7, auf ? 6 : 26), QColor(30, 80, 170), 3.5);
      break;
    }
    case PlanungsBild::ModuleMarkieren:
      Modul(p, QRectF(6, 8, 20, 16), 2, 2);
      p.setPen(QPen(kRot, 2, Qt::DashLine));
      // Modul leaves its blue brush set; without this the dashed frame would be filled and cover
      // the module.
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(2, 4, 28, 24));
      break;
    case PlanungsBild::Loeschen: Kreuz(p, QRectF(6, 6, 20, 20), 5); break;
    case PlanungsBild::ModuleVerschieben:
      Modul(p, QRectF(10, 10, 12, 12), 1, 1);
      Pfeil(p, QPointF(16, 8), QPointF(16, 2), Qt::black, 2);
      Pfeil(p, QPointF(16, 24), QPointF(16, 30), Qt::black, 2);
      Pfeil(p, QPointF(8, 16), QPointF(2, 16), Qt::black, 2);
      Pfeil(p, QPointF(24, 16), QPointF(30, 16), Qt::black, 2);
      break;
  }
}

}  // namespace

QIcon PlanungsIcon(PlanungsBild bild) {
  QPixmap pixmap(32, 32);
  // A new pixmap has undefined content, so it is cleared before anything is painted.
  pixmap.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is handed to the icon.
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Zeichne(p, bild);
  }
  return QIcon(pixmap);
}

}  // namespace planner::ui
