#pragma once

// Formula pictures: a formula in the markup of FormulaLayout drawn as a
// vector picture (QPicture) that a report image stretches, so it keeps its
// sharpness in print and PDF. Canvas units are screen pixels (96 per inch);
// sizes in points become pixel heights as on a screen canvas.

#include <QPicture>
#include <QSize>
#include <QString>

#include "report/FontMapping.h"
#include "report/ReportDefinition.h"

namespace roofplan::report {

constexpr double kScreenPixelsPerMm = 96.0 / 25.4;

// Pixel height of a font of the given point size on a 96 dpi canvas.
int canvasPixelSize(int pointSize);

class TFormelExpression {
 public:
  TFormelExpression();

  FontSpec Font;             // Arial 12 at creation
  QString Text;              // the formula markup
  double SmallCharFact;      // index size factor, 7/12 at creation
  QSize PictureSize;         // canvas size in pixels; set before rendering

  // Draws Text into the picture: plain text round(|s/4|) below the top, upper
  // indices at the top, lower indices round(|2s/3|) below the plain text's top.
  void RenderMetaFile();
  const QPicture& Picture() const { return picture_; }
  // The same formula as pieces of text in a frame that holds them all.
  const FormulaDrawing& Drawing() const { return drawing_; }

 private:
  QPicture picture_;
  FormulaDrawing drawing_;
};

// Renders one formula into a report image: the canvas is the image's size in
// screen pixels; Triple draws at three times the font size on a three times
// larger canvas, so the stretched picture prints at three times screen resolution.
void FormelToImage(const QString& Formula, Image& image, const FontSpec& font, bool Triple);

}  // namespace roofplan::report
