/*
 * Paints each picture with QPainter into a new pixmap, which needs a running GUI application.
 * Flags come from a table of stripe colours, over which ActionFlag lays crosses, stars or a corner
 * field where stripes are not enough; language actions are first mapped to a country action.
 * Banner and product pictures scale with the requested size, and the window icon is a small
 * product picture.
 */
#include "planner/ui/shell/ShellPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <vector>

#include "planner/core/shell/ShellTables.h"

namespace planner::ui {

namespace {

// Stripes of equal share, from left to right when vertical, otherwise from top to bottom. A colour
// listed twice in a row gives a band of double width, as in the middle of actLandE.
struct Flag {
  const char* action;
  bool vertical;
  std::vector<QColor> stripes;
};

// A single stripe, as for actLandGB and actLandAU, is just the ground colour for what ActionFlag
// paints on top.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> kFlags = {
      {"actLandD", false, {Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)}},
      {"actLandF", true, {QColor(0, 85, 164), Qt::white, QColor(239, 65, 53)}},
      {"actLandE", false, {QColor(170, 21, 27), QColor(241, 191, 0), QColor(241, 191, 0), QColor(170, 21, 27)}},
      {"actLandI", true, {QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)}},
      {"actLandAUT", false, {QColor(200, 16, 46), Qt::white, QColor(200, 16, 46)}},
      {"actLandGB", false, {QColor(1, 33, 105)}},
      {"actLandAU", false, {QColor(1, 33, 105)}},
      {"actLandUSA_CBC", false, {QColor(178, 34, 52), Qt::white, QColor(178, 34, 52), Qt::white, QColor(178, 34, 52)}},
      {"actLandUSA_IBC", false, {QColor(178, 34, 52), Qt::white, QColor(178, 34, 52), Qt::white, QColor(178, 34, 52)}},
  };
  return kFlags;
}

// The country whose flag a language shows.
QString FlagOfLanguage(const QString& action) {
  if (action == "actLangDeu") return "actLandD";
  if (action == "actLangEng") return "actLandGB";
  if (action == "actLangFra") return "actLandF";
  if (action == "actLangEsp") return "actLandE";
  if (action == "actLangIta") return "actLandI";
  // Country actions pass through unchanged, and so do unknown names, which then match no flag.
  return action;
}

}  // namespace

QIcon ActionFlag(const QString& actionName) {
  const QString name = FlagOfLanguage(actionName);
  for (const Flag& flag : Flags()) {
    if (name != flag.action) continue;
    QPixmap pixmap(24, 16);
    QPainter p(&pixmap);
    const int n = static_cast<int>(flag.stripes.size());
    for (int i = 0; i < n; ++i) {
      // Both edges of a band come from the same integer division, so neighbours meet without a gap
      // even when the size does not divide evenly: three horizontal stripes get edges 0, 5, 10 and
      // 16, hence heights 5, 5 and 6.
      const QRect band = flag.vertical ? QRect(i * 24 / n, 0, (i + 1) * 24 / n - i * 24 / n, 16)
                                       : QRect(0, i * 16 / n, 24, (i + 1) * 16 / n - i * 16 / n);
      p.fillRect(band, flag.stripes[i]);
    }
    if (name == "actLandGB") {
      // White is painted first and wider than the red above it, which leaves the red bars a white
      // edge: 4 pixels from x 10 under 2 pixels from x 11 show one white pixel on either side.
      p.setPen(QPen(Qt::white, 4));
      p.drawLine(0, 0, 24, 16);
      p.drawLine(0, 16, 24, 0);
      p.fillRect(10, 0, 4, 16, Qt::white);
      p.fillRect(0, 6, 24, 4, Qt::white);
      p.fillRect(11, 0, 2, 16, QColor(200, 16, 46));
      p.fillRect(0, 7, 24, 2, QColor(200, 16, 46));
    } else if (name == "actLandAU") {
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      for (const QPoint& star : {QPoint(17, 4), QPoint(20, 8), QPoint(17, 12), QPoint(14, 8), QPoint(6, 12)}) {
        p.drawEllipse(star, 1, 1);
      }
      p.fillRect(0, 0, 10, 7, QColor(200, 16, 46));
    } else if (name.startsWith("actLandUSA")) {
      p.fillRect(0, 0, 11, 9, QColor(60, 59, 110));
    }
    p.setPen(QColor(90, 90, 90));
    // The brush is still white after the stars of actLandAU, and drawRect would fill the whole
    // flag with it.
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the given size, so 23 x 15 frames the full 24 x
    // 16.
    p.drawRect(0, 0, 23, 15);
    return QIcon(pixmap);
  }
  return {};
}

QIcon TabIcon(int image) {
  QPixmap pixmap(16, 16);
  // A new pixmap has undefined content, so the corners around the disc must be cleared first.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (image == kIconComplete) {
    p.setBrush(QColor(46, 160, 67));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(QPen(Qt::white, 2));
    p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 5)}));
  } else {
    // Any value other than kIconComplete gets the orange disc with the exclamation mark.
    p.setBrush(QColor(230, 140, 20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(8, 4, 8, 9);
    p.drawPoint(8, 12);
  }
  return QIcon(pixmap);
}

QPixmap Banner(int width, int height) {
  QPixmap pixmap(width, height);
  QPainter p(&pixmap);
  QLinearGradient sky(0, 0, width, 0);
  sky.setColorAt(0, QColor(16, 62, 120));
  sky.setColorAt(1, QColor(96, 160, 220));
  p.fillRect(pixmap.rect(), sky);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setPixelSize(height / 2);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRect(12, 0, width, height), Qt::AlignVCenter | Qt::AlignLeft, "Trelmar");
  return pixmap;
}

QPixmap ProductPicture(const QString& name, int width, int height) {
  QPixmap pixmap(width, height);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QColor tone = name == "Pendix"  ? QColor(196, 80, 40)
                : name == "Quarn" ? QColor(70, 110, 150)
                : name == "Vorn"  ? QColor(80, 120, 60)
                                  : QColor(120, 120, 130);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(200, 225, 250));
  sky.setColorAt(1, Qt::white);
  p.fillRect(pixmap.rect(), sky);
  // A house with a pitched roof carrying modules.
  const int w = width, h = height;
  QPainterPath roof;
  roof.moveTo(w * 0.15, h * 0.55);
  roof.lineTo(w * 0.5, h * 0.2);
  roof.lineTo(w * 0.85, h * 0.55);
  roof.closeSubpath();
  p.fillRect(QRectF(w * 0.22, h * 0.55, w * 0.56, h * 0.3), QColor(235, 228, 210));
  p.setPen(QPen(tone.darker(140), 2));
  p.setBrush(tone);
  p.drawPath(roof);
  if (name != "Trelmar") {
    p.setPen(QPen(QColor(200, 210, 230), 1));
    p.setBrush(QColor(30, 45, 90));
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 3; ++col) {
        // Columns lie 0.09 of the width apart for modules 0.08 wide, which leaves a narrow gap.
        // The second row moves left by half a column to follow the roof's slope: at width 200 the
        // first row starts at 74, the second at 65.
        const double x = w * (0.37 + col * 0.09 - row * 0.045);
        const double y = h * (0.36 + row * 0.08);
        p.drawRect(QRectF(x, y, w * 0.08, h * 0.065));
      }
    }
  }
  p.setPen(tone.darker(160));
  QFont font = p.font();
  // Small pictures keep a 12 pixel font: a height of 64 would give only 7.
  font.setPixelSize(std::max(12, h / 9));
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRect(0, static_cast<int>(h * 0.86), w, h / 7), Qt::AlignCenter, name);
  return pixmap;
}

QIcon WindowIcon() { return QIcon(ProductPicture("Trelmar", 64, 64)); }

}  // namespace planner::ui
