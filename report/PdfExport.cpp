/*
 * Writes a laid-out report to a PDF file in three steps. paintPages draws the pages into a first
 * temporary file, finishPdf takes that file with the page sizes and outline and produces a second
 * one, and a rename puts the result at the requested path. A failure in any of these steps removes
 * the temporary files and reports false with a message.
 */
#include "report/PdfExport.h"

#include "report/PageRenderer.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "report/PdfOutline.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <exception>

namespace roofplan::report {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr int kPdfResolution = 1200;

// Zero margins put the painter's origin at the page corner, as renderPage requires. Portrait
// leaves width and height unswapped, so a page wider than tall keeps its shape.
QPageLayout layoutFor(const Page& page) {
  return QPageLayout(QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter),
                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Needs at least one page and a non-null error; writePdf ensures both before calling.
bool paintPages(const PageList& pages, const QString& path, QString* error) {
  QPdfWriter writer(path);
  writer.setResolution(kPdfResolution);
  writer.setCreator(QStringLiteral("RoofPlan"));
  if (!pages.title.isEmpty()) writer.setTitle(pages.title);
  writer.setPageLayout(layoutFor(pages.pages.front()));
  // Declared after the writer so that it is destroyed first: a painter must not outlive its
  // device.
  QPainter painter;
  if (!painter.begin(&writer)) {
    *error = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden: %1").arg(path);
    return false;
  }
  for (size_t i = 0; i < pages.pages.size(); ++i) {
    if (i > 0) {
      // The next page takes its own size (the construction pages may be A3).
      writer.setPageLayout(layoutFor(pages.pages[i]));
      writer.newPage();
    }
    painter.save();
    // Makes one world unit a millimetre, about 47.24 device units. The save and restore around it
    // keep the scales of successive pages from multiplying.
    painter.scale(kPdfResolution / 25.4, kPdfResolution / 25.4);
    renderPage(pages.pages[i], painter);
    painter.restore();
  }
  if (!painter.end()) {
    *error = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden: %1").arg(path);
    return false;
  }
  return true;
}

}  // namespace

bool writePdf(const PageList& pages, const QString& path, QString* error) {
  QString ignored;
  if (error == nullptr) error = &ignored;
  if (pages.pages.empty()) {
    *error = QStringLiteral("Der Bericht hat keine Seiten.");
    return false;
  }
  // Both temporary names extend the target path, so the files lie in its directory and the final
  // rename stays within one file system.
  const QString drawn = path + QStringLiteral(".drawn.tmp");
  const QString finished = path + QStringLiteral(".tmp");
  auto cleanUp = [&] {
    QFile::remove(drawn);
    QFile::remove(finished);
  };
  if (!paintPages(pages, drawn, error)) {
    cleanUp();
    return false;
  }
  try {
    std::vector<PdfPageBox> boxes;
    for (const Page& page : pages.pages) boxes.push_back({page.widthMm * kPointsPerMm, page.heightMm * kPointsPerMm});
    std::vector<PdfOutlineItem> items;
    for (const OutlineEntry& entry : pages.outline) {
      // Page numbers outside the report land on its first or last page. The clamp needs a
      // non-empty page list, checked above.
      const size_t pageIndex = static_cast<size_t>(std::clamp(entry.page, 1, static_cast<int>(boxes.size())) - 1);
      // PDF heights count upwards from the bottom edge: a heading 20 mm down a 297 mm page lies at
      // 277 mm, about 785.2 points. One item per entry keeps the parent indices valid.
      items.push_back({entry.title.toStdString(), entry.parent, static_cast<int>(pageIndex) + 1,
                       (pages.pages[pageIndex].heightMm - entry.topMm) * kPointsPerMm});
    }
    finishPdf(QFile::encodeName(drawn).toStdString(), QFile::encodeName(finished).toStdString(), boxes, items, 50,
              pages.language.toStdString());
  } catch (const std::exception& failure) {
    *error = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden: %1").arg(QString::fromUtf8(failure.what()));
    cleanUp();
    return false;
  }
  QFile::remove(drawn);
  // rename(2) replaces the target in one step: a reader sees the old file or the new one.
  if (std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(path).constData()) != 0) {
    *error = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden: %1").arg(path);
    cleanUp();
    return false;
  }
  return true;
}

}  // namespace roofplan::report
