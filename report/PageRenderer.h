#pragma once

#include <QImage>

#include "report/PageList.h"

class QPainter;

namespace roofplan::report {

// Draws one laid-out page. The painter's world unit must be one millimetre
// with the page's top-left corner at the origin; fonts are sized for the
// painter's device, so screen, printer and PDF show the same page.
void renderPage(const Page& page, QPainter& painter);

// The page as a white picture at the given resolution.
QImage renderPageImage(const Page& page, double pixelsPerMm);

}  // namespace roofplan::report
