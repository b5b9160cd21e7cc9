#pragma once
// TzorProgressor: the setup center's progress bar, drawn like a lit
// cylinder: across the bar the colour runs from a bright highlight line to
// darker edges; the filled and the empty part have their own colour and
// shading, a line marks the edge of the fill, a one-pixel border and two
// bevels surround it, and a centred text shows the percentage (or the done
// text), horizontal or turned, with a shadow.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

namespace setupcenter {

// The shading of one part of the bar.
struct TPCColorStyle {
  int IntensityRGB = 255;
  float Intensity = 4.0f;
  float IntensityFactor = -1.0f;
  int RangeRGB = 255;
  int ColorRGB = 255;
  float ColorFactor = -1.0f;
  float LightAngle = -3.0f;
};

enum class TCylinderEffect { ceFlat = 1, ceUltraLow = 51, ceLow = 102, ceMedium = 153, ceHigh = 204, ceMaximum = 255 };
enum class TFontEffect { feNone, feInvert, feShadowTopLeft, feShadowBottomRight };
enum class TFontOrientation { foLeftToRight, foTopToBottom, foBottomToTop };

class TzorProgressor : public QWidget {
 public:
  explicit TzorProgressor(QWidget* parent = nullptr);

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  int Percent() const { return percent_; }
  void SetMin(int value);
  void SetMax(int value);
  void SetPosition(int value);
  void SetVertical(bool vertical);
  bool Vertical() const { return vertical_; }

  QColor ForeColor{Qt::white}, ForeLineColor{0, 120, 215}, BackColor{240, 240, 240}, BackBorderColor{Qt::black};
  QColor FontShadowColor{240, 240, 240};
  TPCColorStyle ForeStyle, BackStyle;
  TCylinderEffect CylinderEffect = TCylinderEffect::ceMaximum;
  TFontEffect FontEffect = TFontEffect::feShadowBottomRight;
  TFontOrientation FontOrientation = TFontOrientation::foLeftToRight;
  int BevelWidth = 1, BorderWidth = 2;
  bool ShowText = true;
  QString Text = "%";
  QString TextDone = "Done";
  std::function<void(QString& text, int percent)> OnPaintText;
  std::function<void()> OnProgressDone;

  // The text the bar shows now (after OnPaintText).
  QString CurrentText() const;
  // The body as painted, for tests.
  QImage Render() const;

  // Round(position in range × 100), halves to even.
  static int PercentOf(int min, int max, int position);
  // The colour of a part at `counter` steps from the highlight line.
  static QColor Shade(const QColor& color, const TPCColorStyle& style, int counter, int step);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Apply();
  int min_ = 0, max_ = 100, position_ = 0, percent_ = 0;
  int edge_ = -1;
  bool vertical_ = false;
};

}  // namespace setupcenter
