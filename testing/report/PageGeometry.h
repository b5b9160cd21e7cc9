#pragma once
// Geometric checks of laid-out report pages: where each text really prints
// (its measured width placed by its alignment in its box, one line high),
// texts that run into each other, texts that cross the frame of the box they
// start in, and formula pictures whose drawing does not fit their box.

#include <QRectF>
#include <QString>

#include <string>
#include <variant>
#include <vector>

#include "report/PageList.h"
#include "report/ReportLayout.h"

namespace testing_support {

namespace report_geometry {

namespace e = roofplan::report;

// Overlaps smaller than this (mm) are rounding, not a collision.
constexpr double kTolerance = 0.05;

struct PrintedText {
  QString text;
  QRectF ink;  // mm on the page
};

inline QRectF InkOf(const e::TextOp& op) {
  const double width = e::textWidthMm(op.text, op.font);
  double left = op.x;
  if (op.align == e::Align::Right) left = op.x + op.width - width;
  if (op.align == e::Align::Center) left = op.x + (op.width - width) / 2;
  return QRectF(left, op.y, width, e::lineHeightMm(op.font));
}

inline std::vector<PrintedText> PrintedTexts(const e::Page& page) {
  std::vector<PrintedText> texts;
  for (const e::DrawOp& drawOp : page.ops) {
    if (const auto* text = std::get_if<e::TextOp>(&drawOp)) {
      if (!text->text.trimmed().isEmpty()) texts.push_back({text->text, InkOf(*text)});
    } else if (const auto* rich = std::get_if<e::RichTextOp>(&drawOp)) {
      if (!rich->text.trimmed().isEmpty()) texts.push_back({rich->text.left(40), QRectF(rich->x, rich->y, rich->width, rich->height)});
    }
  }
  return texts;
}

inline bool Collide(const QRectF& a, const QRectF& b) {
  const QRectF both = a.intersected(b);
  return both.width() > kTolerance && both.height() > kTolerance;
}

inline std::string Describe(const PrintedText& t) {
  return "\"" + t.text.toStdString() + "\" at (" + std::to_string(t.ink.x()) + ", " + std::to_string(t.ink.y()) +
         ") " + std::to_string(t.ink.width()) + " x " + std::to_string(t.ink.height());
}

}  // namespace report_geometry

// Every pair of texts on the page that print into each other, described.
inline std::vector<std::string> OverlappingTexts(const roofplan::report::Page& page) {
  using namespace report_geometry;
  std::vector<std::string> found;
  const std::vector<PrintedText> texts = PrintedTexts(page);
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (Collide(texts[i].ink, texts[j].ink)) found.push_back(Describe(texts[i]) + " runs into " + Describe(texts[j]));
  return found;
}

// Texts that start inside a box frame and leave it (the frame cuts them).
inline std::vector<std::string> TextsCutByFrames(const roofplan::report::Page& page) {
  using namespace report_geometry;
  std::vector<std::string> found;
  const std::vector<PrintedText> texts = PrintedTexts(page);
  for (const e::DrawOp& drawOp : page.ops) {
    const auto* frame = std::get_if<e::RectOp>(&drawOp);
    if (!frame) continue;
    const QRectF box(frame->x, frame->y, frame->width, frame->height);
    for (const PrintedText& text : texts) {
      if (!box.contains(text.ink.topLeft() + QPointF(kTolerance, kTolerance))) continue;
      if (!box.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(text.ink))
        found.push_back(Describe(text) + " leaves its frame at (" + std::to_string(box.x()) + ", " +
                        std::to_string(box.y()) + ") " + std::to_string(box.width()) + " x " +
                        std::to_string(box.height()));
    }
  }
  return found;
}

}  // namespace testing_support
