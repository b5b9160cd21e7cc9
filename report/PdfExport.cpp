#include "report/PdfExport.h"

#include "report/PageRenderer.h"

#include <QBuffer>
#include <QFile>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "report/PdfOutline.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <unordered_map>

namespace roofplan::report {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr int kPdfResolution = 1200;

QPageLayout layoutFor(const Page& page) {
  return QPageLayout(QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter),
                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The picture's pixels as the finishing step stores them: colours packed as
// RGB, transparency apart and only when some pixel is not opaque.
PdfPicture pictureData(const QImage& image) {
  PdfPicture picture;
  picture.width = image.width();
  picture.height = image.height();
  const auto w = static_cast<size_t>(image.width());
  const auto h = static_cast<size_t>(image.height());
  picture.rgb.resize(w * h * 3);
  char* rgb = picture.rgb.data();
  if (!image.hasAlphaChannel()) {
    const QImage packed = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < packed.height(); ++y, rgb += w * 3) {
      std::copy_n(reinterpret_cast<const char*>(packed.constScanLine(y)), w * 3, rgb);
    }
    return picture;
  }
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  picture.alpha.resize(w * h);
  char* alpha = picture.alpha.data();
  bool opaque = true;
  for (int y = 0; y < rgba.height(); ++y) {
    const uchar* line = rgba.constScanLine(y);
    for (size_t x = 0; x < w; ++x, line += 4) {
      *rgb++ = static_cast<char>(line[0]);
      *rgb++ = static_cast<char>(line[1]);
      *rgb++ = static_cast<char>(line[2]);
      *alpha++ = static_cast<char>(line[3]);
      opaque = opaque && line[3] == 255;
    }
  }
  if (opaque) picture.alpha.clear();
  return picture;
}

QImage standInImage(size_t index) {
  const std::string pixels = pictureStandIn(index);
  QImage image(kStandInWidth, 1, QImage::Format_RGB32);
  for (int x = 0; x < kStandInWidth; ++x) {
    const auto at = [&](int k) { return static_cast<unsigned char>(pixels[static_cast<size_t>(x * 3 + k)]); };
    image.setPixel(x, 0, qRgb(at(0), at(1), at(2)));
  }
  return image;
}

// One stand-in for pictures of equal pixels: a report may load the same
// picture afresh for every page it shows it on.
class StandInsByContent {
 public:
  QImage standInFor(const QImage& picture, std::vector<PdfPicture>& pictures) {
    const size_t hash = qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes()),
                                  static_cast<size_t>(picture.width()));
    auto range = known_.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second.picture == picture) return it->second.standIn;
    }
    pictures.push_back(pictureData(picture));
    const QImage standIn = standInImage(pictures.size() - 1);
    known_.emplace(hash, Known{picture, standIn});
    return standIn;
  }

 private:
  struct Known {
    QImage picture;
    QImage standIn;
  };
  std::unordered_multimap<size_t, Known> known_;
};

// The pages with a stand-in for every raster picture (one per distinct
// picture), each in the box its picture takes; the pictures go to `pictures`.
PageList withStandIns(const PageList& pages, std::vector<PdfPicture>& pictures) {
  PageList drawn = pages;
  std::unordered_map<qint64, QImage> standIns;  // by the picture's cache key
  StandInsByContent sameContent;
  for (Page& page : drawn.pages) {
    for (DrawOp& drawOp : page.ops) {
      auto* op = std::get_if<ImageOp>(&drawOp);
      if (op == nullptr || !op->formula.empty() || !op->vector.isNull() || op->picture.isNull() || op->width <= 0 ||
          op->height <= 0) {
        continue;
      }
      if (op->keepAspect) {
        const QSizeF fitted = QSizeF(op->picture.size()).scaled(QSizeF(op->width, op->height), Qt::KeepAspectRatio);
        op->width = fitted.width();
        op->height = fitted.height();
        op->keepAspect = false;
      }
      auto [standIn, added] = standIns.try_emplace(op->picture.cacheKey());
      if (added) standIn->second = sameContent.standInFor(op->picture, pictures);
      op->picture = standIn->second;
    }
  }
  return drawn;
}

bool paintPages(const PageList& pages, QIODevice& target, const QString& path, QString* error) {
  QPdfWriter writer(&target);
  writer.setResolution(kPdfResolution);
  writer.setCreator(QStringLiteral("RoofPlan"));
  if (!pages.title.isEmpty()) writer.setTitle(pages.title);
  writer.setPageLayout(layoutFor(pages.pages.front()));
  QPainter painter;
  if (!painter.begin(&writer)) {
    *error = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden: %1").arg(path);
    return false;
  }
  // Pictures are kept as drawn (the stand-ins must stay readable); the
  // finishing step stores each of them as JPEG once.
  painter.setRenderHint(QPainter::LosslessImageRendering);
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

}  // namespace

bool writePdf(const PageList& pages, const QString& path, QString* error) {
  QString ignored;
  if (error == nullptr) error = &ignored;
  if (pages.pages.empty()) {
    *error = QStringLiteral("Der Bericht hat keine Seiten.");
    return false;
  }
  const QString finished = path + QStringLiteral(".tmp");
  std::vector<PdfPicture> pictures;
  QByteArray drawn;
  {
    QBuffer buffer(&drawn);
    buffer.open(QIODevice::WriteOnly);
    if (!paintPages(withStandIns(pages, pictures), buffer, path, error)) return false;
  }
  try {
    std::vector<PdfPageBox> boxes;
    for (const Page& page : pages.pages) boxes.push_back({page.widthMm * kPointsPerMm, page.heightMm * kPointsPerMm});
    std::vector<PdfOutlineItem> items;
    for (const OutlineEntry& entry : pages.outline) {
      const size_t pageIndex = static_cast<size_t>(std::clamp(entry.page, 1, static_cast<int>(boxes.size())) - 1);
      items.push_back({entry.title.toStdString(), entry.parent, static_cast<int>(pageIndex) + 1,
                       (pages.pages[pageIndex].heightMm - entry.topMm) * kPointsPerMm});
    }
    finishPdf(drawn.constData(), static_cast<size_t>(drawn.size()), QFile::encodeName(finished).toStdString(), boxes,
              items, pictures, 50, pages.language.toStdString());
  } catch (const std::exception& failure) {
    *error = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden: %1").arg(QString::fromUtf8(failure.what()));
    QFile::remove(finished);
    return false;
  }
  // rename(2) replaces the target in one step: a reader sees the old file or the new one.
  if (std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(path).constData()) != 0) {
    *error = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden: %1").arg(path);
    QFile::remove(finished);
    return false;
  }
  return true;
}

}  // namespace roofplan::report
