/*
 * Draws a progress bar with cylinder-like shading and tracks its range and position. The range and
 * position setters end in Apply, which clamps the position, caches the percentage and asks for a
 * repaint when the fill edge or the percentage changed. paintEvent has Render compute the whole
 * image and copies it to the widget. The public colour, style and text fields are read at
 * painting, so call update() after writing one.
 */
#include "setupcenter/ui/ProgressCyl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace setupcenter {

namespace {

int RoundHalfEven(double v) { return int(std::nearbyint(v)); }
int Limited(double v) { return std::clamp(int(std::trunc(v)), 0, 255); }

// The channel base of a colour under a style: lightened towards white, 0 to 1.
double Base(int channel, const TPCColorStyle& s) {
  // With the default style, 255 gives ((-255 + 255) / 4 + 255) / 255 = 1 and 0 gives (255 / 4) /
  // 255 = 0.25, so even black keeps some light.
  return ((channel * s.IntensityFactor + s.IntensityRGB) / s.Intensity + channel) / s.RangeRGB;
}

}  // namespace

TzorProgressor::TzorProgressor(QWidget* parent) : QWidget(parent) {
  resize(150, 22);
  QFont f("Arial", 9);
  f.setBold(true);
  setFont(f);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int TzorProgressor::PercentOf(int min, int max, int position) {
  if (max <= min) return 0;
  return RoundHalfEven(double(position - min) / double(max - min) * 100.0);
}

QColor TzorProgressor::Shade(const QColor& color, const TPCColorStyle& s, int counter, int step) {
  // By default light falls from 255 by step per line away from the highlight: white at counter 5
  // and step 18 becomes 255 - 90 = 165. Far out it turns negative, which Limited makes 0.
  const double light = std::abs(counter) * step * s.ColorFactor + s.ColorRGB;
  return QColor(Limited(light * Base(color.red(), s)), Limited(light * Base(color.green(), s)),
                Limited(light * Base(color.blue(), s)));
}

void TzorProgressor::SetMin(int value) {
  // min_ < max_ must hold, since Apply and Render divide by the difference. With max_ 100, 100
  // becomes 99 and 150 is ignored; to move 0..100 up to 200..300, call SetMax first.
  if (value == max_) value = max_ - 1;
  if (value < max_) min_ = value;
  Apply();
}

void TzorProgressor::SetMax(int value) {
  if (value == min_) value = min_ + 1;
  if (value > min_) max_ = value;
  Apply();
}

void TzorProgressor::SetPosition(int value) {
  position_ = std::clamp(value, min_, max_);
  Apply();
}

void TzorProgressor::SetVertical(bool vertical) {
  vertical_ = vertical;
  // Overwrites the text orientation, so set a different one after this call.
  FontOrientation = vertical ? TFontOrientation::foBottomToTop : TFontOrientation::foLeftToRight;
  update();
}

void TzorProgressor::Apply() {
  // Needed for range changes: position 80 under a new maximum of 50 drops to 50 and counts as
  // done.
  position_ = std::clamp(position_, min_, max_);
  const int percent = PercentOf(min_, max_, position_);
  const int g = BorderWidth + 2 * BevelWidth;
  const double k = 1.0 / double(max_ - min_), f = position_ - min_;
  const int e = vertical_ ? RoundHalfEven(height() * f * k) + 2 * g - RoundHalfEven(2 * g * f * k)
                          : RoundHalfEven(width() * f * k) + 2 * g - RoundHalfEven(g * f * k * 2);
  // At an unchanged size, setting the maximum again neither repaints nor fires OnProgressDone
  // twice.
  if (e == edge_ && percent == percent_) return;
  edge_ = e;
  percent_ = percent;
  if (position_ == max_ && OnProgressDone) OnProgressDone();
  update();
}

QString TzorProgressor::CurrentText() const {
  // percent_ is rounded, so 999 of 1000 already shows TextDone, while OnProgressDone waits for the
  // maximum itself.
  QString text = !TextDone.isEmpty() && percent_ == 100 ? TextDone : QString::number(percent_) + Text;
  if (OnPaintText) OnPaintText(text, percent_);
  return text;
}

QImage TzorProgressor::Render() const {
  const int w = width(), h = height();
  QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_RGB888);
  image.fill(palette().color(QPalette::Window));
  const int g = BorderWidth + 2 * BevelWidth;
  if (w <= 2 * g || h <= 2 * g || w <= 2 * (BevelWidth + BorderWidth) || h <= 2 * (BevelWidth + BorderWidth))
    return image;
  const int strength = int(CylinderEffect);
  const double k = 1.0 / double(max_ - min_), f = position_ - min_;
  if (!vertical_) {
    const int inner = h - 2 * g;
    const int step = inner > 0 ? strength / inner : 0;
    const int e = RoundHalfEven(w * f * k) + 2 * g - RoundHalfEven(g * f * k * 2);
    // At width 150, g 4 and 50 percent, e is 75 + 8 - 4 = 79 and the line falls on column 75. At 0
    // the lower bound puts it on column 5, just inside the border.
    const int edge = std::max(e - g, g + 1);
    // At height 22 inner is 14, step 18 and i starts at trunc(14 / -3) = -4, so the highlight
    // (counter 0) lies four rows below the top of the inside.
    int i = int(std::trunc(inner / ForeStyle.LightAngle)), j = int(std::trunc(inner / BackStyle.LightAngle));
    for (int y = g; y < h - g; ++y, ++i, ++j) {
      auto* line = image.scanLine(y);
      const QColor fore = Shade(ForeColor, ForeStyle, i, step), foreLine = Shade(ForeLineColor, ForeStyle, i, step);
      const QColor back = Shade(BackColor, BackStyle, j, step);
      for (int x = g; x < w - g; ++x) {
        const QColor& c = x < edge ? fore : (x == edge ? foreLine : back);
        line[3 * x] = uchar(c.red());
        line[3 * x + 1] = uchar(c.green());
        line[3 * x + 2] = uchar(c.blue());
      }
    }
  } else {
    const int inner = w - 2 * g;
    const int step = inner > 0 ? strength / inner : 0;
    const int e = RoundHalfEven(h * f * k) + 2 * g - RoundHalfEven(2 * g * f * k);
    // The fill grows upwards: at height 150 and 50 percent the edge row is 146 - 71 = 75; at 0 it
    // is 146, below the last row, so no line shows.
    const int edgeRow = (h - g) - (e - 2 * g);
    for (int y = g; y < h - g; ++y) {
      auto* line = image.scanLine(y);
      int b = int(std::trunc(inner / ForeStyle.LightAngle)), c = int(std::trunc(inner / BackStyle.LightAngle));
      for (int x = g; x < w - g; ++x, ++b, ++c) {
        const QColor col = y < edgeRow ? Shade(BackColor, BackStyle, c, step)
                                       : (y == edgeRow ? Shade(ForeLineColor, ForeStyle, b, step)
                                                       : Shade(ForeColor, ForeStyle, b, step));
        line[3 * x] = uchar(col.red());
        line[3 * x + 1] = uchar(col.green());
        line[3 * x + 2] = uchar(col.blue());
      }
    }
  }
  // Frames: the border line and the two bevels.
  QPainter p(&image);
  p.setPen(BackBorderColor);
  p.drawRect(g, g, w - 2 * g - 1, h - 2 * g - 1);
  const QColor face = palette().color(QPalette::Button);
  // Draws nested one-pixel frames from inset inwards. With default widths the outer bevel takes
  // pixel 0, the inner pixel 2 and the border line pixel 4.
  auto frame = [&](int inset, const QColor& top, const QColor& bottom) {
    for (int n = 0; n < BevelWidth; ++n) {
      const int a = inset + n;
      p.setPen(top);
      p.drawLine(a, a, w - a - 1, a);
      p.drawLine(a, a, a, h - a - 1);
      p.setPen(bottom);
      p.drawLine(a, h - a - 1, w - a - 1, h - a - 1);
      p.drawLine(w - a - 1, a, w - a - 1, h - a - 1);
    }
  };
  frame(BevelWidth + BorderWidth - 1, face.lighter(130), face.darker(140));  // inner, raised
  frame(0, face.darker(140), face.lighter(130));                              // outer, lowered
  if (ShowText) {
    const QString text = CurrentText();
    p.setFont(font());
    const QFontMetrics m(font());
    const int tw = m.horizontalAdvance(text), th = m.height();
    p.save();
    if (FontOrientation == TFontOrientation::foLeftToRight) {
      p.translate((w - tw) / 2, (h - th) / 2 + 1 + m.ascent());
    } else if (FontOrientation == TFontOrientation::foBottomToTop) {
      // The origin is the start of the baseline, here the lower end: height 150 and text width 30
      // run from 90 up to 60.
      p.translate((w - th) / 2 + 1 + m.ascent(), tw + (h - tw) / 2);
      p.rotate(-90);
    } else {
      p.translate(th + (w - th) / 2 - 1 - m.ascent(), (h - tw) / 2);
      p.rotate(90);
    }
    if (FontEffect == TFontEffect::feShadowBottomRight || FontEffect == TFontEffect::feShadowTopLeft) {
      const int d = FontEffect == TFontEffect::feShadowBottomRight ? 1 : -1;
      p.setPen(FontShadowColor);
      p.drawText(d, d, text);
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(0, 0, text);
    p.restore();
  }
  return image;
}

void TzorProgressor::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, Render());
}

}  // namespace setupcenter
