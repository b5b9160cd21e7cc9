#pragma once

// Formatted text of the report: laid out once in millimetres on a fine
// measuring device, so the height the layout reserves is the height drawn on
// screen, printer and PDF alike.

#include <QString>
#include <QTextDocument>

#include <memory>

#include "report/FontMapping.h"

class QPainter;

namespace roofplan::report {

// Text that looks like HTML is read as HTML, anything else as plain
// paragraphs. Bulleted turns every paragraph into a bullet item.
std::unique_ptr<QTextDocument> makeRichTextDocument(const QString& text, const FontSpec& font, bool bulleted,
                                                    double widthMm);
double richTextHeightMm(const QString& text, const FontSpec& font, bool bulleted, double widthMm);
// Draws the text with its top-left corner at (xMm, yMm) of a painter whose unit is one millimetre.
void drawRichText(QPainter& painter, const QString& text, const FontSpec& font, bool bulleted, double xMm, double yMm,
                  double widthMm);

}  // namespace roofplan::report
