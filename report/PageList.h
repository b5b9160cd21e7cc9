#pragma once

// The laid-out report: pages of drawing operations in millimetres from the
// page's top-left corner, and the outline collected while laying out.

#include <QColor>
#include <QImage>
#include <QPicture>
#include <QString>

#include <variant>
#include <vector>

#include "report/ReportDefinition.h"

namespace roofplan::report {

struct TextOp {
  double x = 0, y = 0, width = 0, height = 0;  // the text's box
  QString text;
  FontSpec font;
  Align align = Align::Left;
  int outlineEntry = -1;  // index into PageList::outline when this is a heading
  QColor colour = Qt::black;
};

struct LineOp {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double weightPt = 1.0;
};

struct RectOp {
  double x = 0, y = 0, width = 0, height = 0;
  double weightPt = 0.75;
};

struct ImageOp {
  double x = 0, y = 0, width = 0, height = 0;
  QImage picture;
  bool keepAspect = true;
  QPicture vector;  // drawn instead of the raster picture when not empty
  FormulaDrawing formula;  // drawn as text instead of both when not empty
  QString name;            // of the layout's image
};

// Formatted text laid out at its width; height is what it takes.
struct RichTextOp {
  double x = 0, y = 0, width = 0, height = 0;
  QString text;
  FontSpec font;
  bool bulleted = false;
};

using DrawOp = std::variant<TextOp, LineOp, RectOp, ImageOp, RichTextOp>;

struct Page {
  double widthMm = 210.0;
  double heightMm = 297.0;
  std::vector<DrawOp> ops;
};

struct OutlineEntry {
  QString title;
  int parent = -1;    // index of the parent entry, -1 at top level
  int page = 0;       // 1-based
  double topMm = 0;   // top of the drawn heading on its page
};

struct PageList {
  std::vector<Page> pages;
  std::vector<OutlineEntry> outline;
  QString title;     // the document's title in the PDF's properties
  QString language;  // its language tag ("de-DE"); empty: not stated
};

}  // namespace roofplan::report
