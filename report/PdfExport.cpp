#include "report/PdfExport.h"

#include "report/PageRenderer.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <exception>

namespace roofplan::report {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr int kPdfResolution = 1200;

QPageLayout layoutFor(const Page& page) {
  return QPageLayout(QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter),
                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool paintPages(const PageList& pages, const QString& path, QString* error) {
  QPdfWriter writer(path);
  writer.setResolution(kPdfResolution);
  writer.setCreator(QStringLiteral("RoofPlan"));
  writer.setPageLayout(layoutFor(pages.pages.front()));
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

QPDFObjectHandle real(double value) { return QPDFObjectHandle::newReal(value, 2); }

QPDFObjectHandle mediaBox(const Page& page) {
  return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
      QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0), real(page.widthMm * kPointsPerMm),
      real(page.heightMm * kPointsPerMm)});
}

// Links the items of one level (siblings) under their parent and returns how
// many items lie below the parent, all open.
int linkChildren(QPDFObjectHandle parent, const std::vector<QPDFObjectHandle>& items,
                 const std::vector<std::vector<size_t>>& children, const std::vector<size_t>& mine) {
  if (mine.empty()) return 0;
  int count = 0;
  for (size_t k = 0; k < mine.size(); ++k) {
    QPDFObjectHandle item = items[mine[k]];
    item.replaceKey("/Parent", parent);
    if (k > 0) item.replaceKey("/Prev", items[mine[k - 1]]);
    if (k + 1 < mine.size()) item.replaceKey("/Next", items[mine[k + 1]]);
    const int below = linkChildren(item, items, children, children[mine[k]]);
    if (below > 0) item.replaceKey("/Count", QPDFObjectHandle::newInteger(below));
    count += 1 + below;
  }
  parent.replaceKey("/First", items[mine.front()]);
  parent.replaceKey("/Last", items[mine.back()]);
  return count;
}

// Sets exact paper sizes (Qt rounds page sizes to whole points) and writes the
// outline with its destinations: page and the top of the drawn heading.
void finishDocument(const PageList& pages, const QString& in, const QString& out) {
  QPDF pdf;
  pdf.processFile(QFile::encodeName(in).constData());
  std::vector<QPDFPageObjectHelper> pdfPages = QPDFPageDocumentHelper(pdf).getAllPages();
  if (pdfPages.size() != pages.pages.size()) throw std::runtime_error("page count of the PDF does not match");
  for (size_t i = 0; i < pdfPages.size(); ++i) {
    QPDFObjectHandle pageObject = pdfPages[i].getObjectHandle();
    pageObject.replaceKey("/MediaBox", mediaBox(pages.pages[i]));
    pageObject.removeKey("/CropBox");
  }

  const auto& outline = pages.outline;
  if (!outline.empty()) {
    std::vector<QPDFObjectHandle> items;
    std::vector<std::vector<size_t>> children(outline.size());
    std::vector<size_t> topLevel;
    for (size_t i = 0; i < outline.size(); ++i) {
      const OutlineEntry& entry = outline[i];
      const size_t pageIndex = static_cast<size_t>(std::clamp(entry.page, 1, static_cast<int>(pdfPages.size())) - 1);
      const Page& page = pages.pages[pageIndex];
      QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(entry.title.toStdString()));
      item.replaceKey("/Dest", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                   pdfPages[pageIndex].getObjectHandle(), QPDFObjectHandle::newName("/XYZ"),
                                   QPDFObjectHandle::newNull(), real((page.heightMm - entry.topMm) * kPointsPerMm),
                                   QPDFObjectHandle::newNull()}));
      items.push_back(item);
      // A parent must come before its child; anything else stays at top level.
      if (entry.parent >= 0 && static_cast<size_t>(entry.parent) < i) {
        children[static_cast<size_t>(entry.parent)].push_back(i);
      } else {
        topLevel.push_back(i);
      }
    }
    QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    root.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    const int count = linkChildren(root, items, children, topLevel);
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
    pdf.getRoot().replaceKey("/Outlines", root);
    pdf.getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
  }

  QPDFWriter writer(pdf, QFile::encodeName(out).constData());
  writer.setStaticID(false);
  writer.write();
}

}  // namespace

bool writePdf(const PageList& pages, const QString& path, QString* error) {
  QString ignored;
  if (error == nullptr) error = &ignored;
  if (pages.pages.empty()) {
    *error = QStringLiteral("Der Bericht hat keine Seiten.");
    return false;
  }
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
    finishDocument(pages, drawn, finished);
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
