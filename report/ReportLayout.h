#pragma once

#include "report/PageList.h"
#include "report/ReportDefinition.h"

namespace roofplan::report {

// Lays the report out in two passes: the first counts the pages, the second
// draws with the total known, so "page n of m" is right on the first page.
// Needs a QGuiApplication (fonts).
PageList layoutReport(const ReportDefinition& report);

// Width in millimetres of a text in a layout font.
double textWidthMm(const QString& text, const FontSpec& font);
// Line height in millimetres of a layout font.
double lineHeightMm(const FontSpec& font);
// Greedy word wrap at the given width; a word wider than the width is broken
// between its characters.
std::vector<QString> wrapText(const QString& text, const FontSpec& font, double widthMm);

}  // namespace roofplan::report
