/*
 * Turns a decoded map into the picture a ZoneMapView shows, at the size computed for the view as
 * it is now; LoadMapPicture reads the resource first and hands over only a finished bitmap.
 */
#include "planner/ui/siteloads/MapPicture.h"

#include <cstring>

#include "planner/core/siteloads/MapPictureFit.h"
#include "planner/ui/siteloads/ZResPicture.h"
#include "planner/ui/siteloads/ZoneMapView.h"

namespace planner::ui {

void FitPictureToImage(const QImage& bitmap, ZoneMapView* image) {
  const PictureSize size = FitPictureSize(bitmap.width(), bitmap.height(), image->width(), image->height());
  if (size.width == 0 || size.height == 0) {
    image->SetPicture(QImage());
    return;
  }
  // The resampler takes 32-bit pixels, so other formats are converted first, keeping alpha only
  // where the map has it.
  const QImage source = bitmap.convertToFormat(bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // The stride is passed in pixels: 4000 bytes per line become 1000.
  const std::vector<uint32_t> pixels =
      ResampleLanczos3(reinterpret_cast<const uint32_t*>(source.constBits()), source.width(), source.height(),
                       static_cast<size_t>(source.bytesPerLine()) / sizeof(uint32_t), size.width, size.height);
  QImage fitted(size.width, size.height, source.format());
  // The result is packed without row gaps, so row y starts at y * width.
  for (int y = 0; y < size.height; ++y) {
    std::memcpy(fitted.scanLine(y), pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(size.width),
                static_cast<size_t>(size.width) * sizeof(uint32_t));
  }
  image->SetPicture(std::move(fitted));
}

void LoadMapPicture(const QString& name, ZoneMapView* image) {
  QImage bitmap;
  LoadZResPicture(name, bitmap);
  FitPictureToImage(bitmap, image);
}

}  // namespace planner::ui
