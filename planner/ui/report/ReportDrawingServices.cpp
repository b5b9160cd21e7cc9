#include "planner/ui/report/ReportDrawingServices.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QOpenGLContext>

#include <algorithm>

#include "planner/core/results/ArticlePictures.h"
#include "platform/ShellFolders.h"

namespace planner::report {

namespace e = roofplan::report;

namespace {

constexpr int kMaxDecodeMiB = 64;

constexpr const char* kDrawingImages[] = {"imageBefestiger",           "imageSchiene", "imageKonstruktionsansicht",
                                          "imageKonstruktionsansicht2", "ImageDach",    "ImageHausAnsicht"};

}  // namespace

ReportImage LoadReportPicture(const std::string& path) {
  QFile input(QString::fromStdString(path));
  if (!input.open(QIODevice::ReadOnly) || input.size() > static_cast<qint64>(kMaxPictureBytes)) return {};
  QByteArray bytes = input.read(static_cast<qint64>(kMaxPictureBytes) + 1);
  if (bytes.size() > static_cast<qsizetype>(kMaxPictureBytes)) return {};
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kMaxDecodeMiB);
  const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return {};
  ReportImage picture;
  picture.width = image.width();
  picture.height = image.height();
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    std::copy_n(row, picture.width, picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width);
  }
  return picture;
}

ReportDrawingServices PlannerDrawingServices(e::ReportDefinition& layout) {
  ReportDrawingServices services;
  // Paint and timer events only: a click during the run must not start
  // anything that changes the project or the views.
  services.processMessages = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  // A thread has one current context; the offscreen one takes its place and
  // Qt makes its own current again before it next paints.
  services.beforeOffscreen = [] {
    if (QOpenGLContext* current = QOpenGLContext::currentContext()) current->doneCurrent();
  };
  services.loadPicture = LoadReportPicture;
  services.commonFilesFolder = platform::CommonFilesFolder();
  for (const char* name : kDrawingImages) {
    e::Component* component = e::findComponent(layout, QString::fromLatin1(name));
    if (const auto* image = component ? std::get_if<e::Image>(component) : nullptr)
      services.imageSizesMm[name] = {image->width, image->height};
  }
  return services;
}

}  // namespace planner::report
