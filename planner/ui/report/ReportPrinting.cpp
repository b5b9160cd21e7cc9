/*
 * Sends chosen pages of a laid-out report to a printer through one painter. Page numbers outside
 * the report are dropped first, then either the printer is told the copies and collation or the
 * sequence itself repeats the pages, never both. Each page gets its own paper size before it is
 * drawn.
 */
#include "planner/ui/report/ReportPrinting.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "planner/core/common/Dictionary.h"
#include "report/PageRenderer.h"

namespace planner::ui {

namespace {

QPageLayout LayoutFor(const roofplan::report::Page& page) {
  return QPageLayout(QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter), QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

std::vector<int> PrintSequence(const std::vector<int>& pages, int copies, bool collate) {
  std::vector<int> sequence;
  if (collate) {
    for (int copy = 0; copy < copies; ++copy) sequence.insert(sequence.end(), pages.begin(), pages.end());
  } else {
    // Pages 1 and 2 in two copies give 1, 1, 2, 2 here and 1, 2, 1, 2 when collated; a negative
    // count becomes 0, since the cast would make it huge.
    for (int page : pages) sequence.insert(sequence.end(), static_cast<size_t>(std::max(copies, 0)), page);
  }
  return sequence;
}

bool PrintReportPages(const roofplan::report::PageList& pages, QPrinter& printer, const PrintJob& job,
                      QString* error) {
  QString ignored;
  if (error == nullptr) error = &ignored;
  std::vector<int> chosen;
  for (int page : job.pages) {
    if (page >= 1 && page <= static_cast<int>(pages.pages.size())) chosen.push_back(page);
  }
  if (chosen.empty()) {
    *error = QString::fromStdString(GetText(1143032));
    return false;
  }
  std::vector<int> sequence = chosen;
  if (printer.supportsMultipleCopies()) {
    printer.setCopyCount(job.copies);
    printer.setCollateCopies(job.collate);
  } else {
    sequence = PrintSequence(chosen, job.copies, job.collate);
  }
  printer.setFullPage(true);
  // The first paper must be set before begin(), which opens page one; later papers take effect at
  // newPage().
  printer.setPageLayout(LayoutFor(pages.pages[static_cast<size_t>(sequence.front() - 1)]));
  QPainter painter;
  if (!painter.begin(&printer)) {
    *error = QString::fromStdString(GetText(1144020));
    return false;
  }
  for (size_t i = 0; i < sequence.size(); ++i) {
    const roofplan::report::Page& page = pages.pages[static_cast<size_t>(sequence[i] - 1)];
    if (i > 0) {
      printer.setPageLayout(LayoutFor(page));
      printer.newPage();
    }
    // Without save and restore the scale would multiply from page to page; at 300 dpi it is about
    // 11.8 device units per millimetre.
    painter.save();
    // One world unit is one millimetre from the paper's top-left corner.
    painter.scale(printer.resolution() / 25.4, printer.resolution() / 25.4);
    roofplan::report::renderPage(page, painter);
    painter.restore();
  }
  if (!painter.end()) {
    *error = QString::fromStdString(GetText(1144020));
    return false;
  }
  return true;
}

}  // namespace planner::ui
