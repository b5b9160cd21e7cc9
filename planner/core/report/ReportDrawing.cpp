/*
 * Turns a CAD document into a picture that fills an image component of the report.
 * RenderCadToImage picks a scale, draws the document offscreen, measures the non-white content and
 * draws again with swapped sides if the content will be turned; FitDrawingToImage then crops and
 * turns the result. The helpers in between work on plain pixel arrays and return new pictures,
 * leaving their input unchanged. WithWhiteMargin is a separate step on a finished picture.
 */
#include "planner/core/report/ReportDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "cad/core/CADDocument.h"
#include "cad/view/CADMetafile.h"
#include "platform/NumberFormat.h"

namespace planner::report {

namespace {

constexpr uint32_t kOpaque = 0xff000000u;

// The mask drops the alpha byte, so 0xffffffff and 0x00ffffff both count as white.
bool IsWhite(uint32_t pixel) { return (pixel & 0x00ffffffu) == 0x00ffffffu; }

int32_t RoundedPixels(double value) { return static_cast<int32_t>(platform::RoundHalfEven(value)); }

}  // namespace

ImagePixels ImagePixelsOfMm(double widthMm, double heightMm) {
  constexpr double kScreenPixelsPerMm = 96.0 / 25.4;
  return {RoundedPixels(widthMm * kScreenPixelsPerMm), RoundedPixels(heightMm * kScreenPixelsPerMm)};
}

double DrawingScaleFactor(int32_t widthPx, int32_t heightPx) {
  // An image of 1000 x 2000 pixels needs 54,000,000 bytes at 3.0 and 45,375,000 at 2.75, so 2.75
  // is taken. The test f >= 1 still allows the step from 1.0 to 0.75 and then ends the loop.
  // Quarters are exact in binary, so the repeated subtraction gathers no rounding error.
  double f = 3.0;
  while ((heightPx * f) * (widthPx * f) * 3 > kMaxDrawingBytes && f >= 1) f -= 0.25;
  return f;
}

ContentRect FindContentRect(const ReportImage& bitmap) {
  // The sides start the wrong way round so that the first content pixel sets all four. In a 100 x
  // 50 bitmap they begin as left 99, top 49, right 0, bottom 0; a single dark pixel at (10, 5)
  // turns them into 10, 5, 10, 5.
  ContentRect r{bitmap.width - 1, bitmap.height - 1, 0, 0};
  // A pixel array shorter than width times height is not scanned, since the loops would read past
  // its end.
  if (bitmap.IsNull() || bitmap.pixels.size() < static_cast<size_t>(bitmap.width) * bitmap.height) return r;
  for (int32_t y = 0; y < bitmap.height; ++y) {
    const uint32_t* row = bitmap.pixels.data() + static_cast<size_t>(y) * bitmap.width;
    for (int32_t x = 0; x < bitmap.width; ++x) {
      if (IsWhite(row[x])) continue;
      r.left = std::min(r.left, x);
      r.right = std::max(r.right, x);
      r.top = std::min(r.top, y);
      r.bottom = std::max(r.bottom, y);
    }
  }
  return r;
}

ReportImage CropToContent(const ReportImage& bitmap) {
  const ContentRect r = FindContentRect(bitmap);
  if (r.IsEmpty()) return bitmap;
  ReportImage out;
  // The right and bottom sides are inclusive, hence the + 1: content in columns 10 to 14 is 5
  // pixels wide.
  out.width = r.right - r.left + 1;
  out.height = r.bottom - r.top + 1;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int32_t y = 0; y < out.height; ++y) {
    const auto from = bitmap.pixels.begin() + static_cast<ptrdiff_t>(r.top + y) * bitmap.width + r.left;
    std::copy_n(from, out.width, out.pixels.begin() + static_cast<ptrdiff_t>(y) * out.width);
  }
  return out;
}

ReportImage TurnCounterClockwise(const ReportImage& bitmap) {
  ReportImage out;
  if (bitmap.IsNull()) return out;
  out.width = bitmap.height;
  out.height = bitmap.width;
  out.pixels.resize(bitmap.pixels.size());
  const int32_t w = bitmap.width;
  // In a 3 x 2 bitmap the top left pixel (0, 0) goes to row 2, column 0 of the 2 x 3 result, and
  // the top right pixel (2, 0) to row 0, column 0. The pixel array must hold width times height
  // entries.
  for (int32_t y = 0; y < bitmap.height; ++y)
    for (int32_t x = 0; x < w; ++x)
      out.pixels[static_cast<size_t>(w - 1 - x) * out.width + y] = bitmap.pixels[static_cast<size_t>(y) * w + x];
  return out;
}

bool TurnsIntoImage(int32_t imageWidth, int32_t imageHeight, int32_t contentWidth, int32_t contentHeight) {
  if (imageHeight <= 0 || contentHeight <= 0) return false;
  // The casts keep the ratios from being cut to whole numbers. A square on either side has ratio 1
  // and is not turned.
  return static_cast<double>(imageWidth) / imageHeight < 1 && static_cast<double>(contentWidth) / contentHeight > 1;
}

ReportImage FitDrawingToImage(const ReportImage& rendered, ImagePixels image) {
  // Cropping comes first because the turn is judged by the shape of the content, not by that of
  // the framebuffer with its white surroundings.
  ReportImage cropped = CropToContent(rendered);
  if (TurnsIntoImage(image.width, image.height, cropped.width, cropped.height))
    return TurnCounterClockwise(cropped);
  return cropped;
}

ReportImage WithWhiteMargin(const ReportImage& picture, ImagePixels image, double marginMm) {
  if (picture.IsNull() || image.width <= 0 || image.height <= 0) return picture;
  const double m = marginMm * 96.0 / 25.4;  // screen pixels of the image
  // Both divisors below, the image side less twice the margin, have to be positive. An image too
  // small for the margin gets its picture back unchanged.
  if (2 * m >= image.width || 2 * m >= image.height) return picture;
  // Scaled by min(W / (w + 2p), H / (h + 2p)), a border of p pixels prints at
  // least m wide when p >= m w / (W - 2m) and p >= m h / (H - 2m).
  const auto border = static_cast<int32_t>(std::ceil(std::max(m * picture.width / (image.width - 2 * m),
                                                               m * picture.height / (image.height - 2 * m))));
  // With a margin of 5 mm (18.9 pixels), a 378 x 378 image and a 1000 x 500 picture, the two
  // quotients are 55.6 and 27.8. The larger is rounded up to 56, and the result measures 1112 x
  // 612.
  ReportImage out;
  out.width = picture.width + 2 * border;
  out.height = picture.height + 2 * border;
  // The whole area starts as opaque white, so copying the picture's rows inwards by the border is
  // all that remains.
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, kOpaque | 0x00ffffffu);
  for (int32_t y = 0; y < picture.height; ++y)
    std::copy_n(picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width, picture.width,
                out.pixels.begin() + static_cast<ptrdiff_t>(y + border) * out.width + border);
  return out;
}

namespace {

// The document drawn offscreen on a framebuffer of that many pixels, as a
// 24-bit bitmap (the framebuffer's colours, no transparency).
ReportImage RenderFramebuffer(cad::TCAD_Document& document, int32_t width, int32_t height,
                              const std::function<void()>& beforeOffscreen) {
  cad::TMetafileImage metafile;
  metafile.Height = height;
  metafile.Width = width;
  if (beforeOffscreen) beforeOffscreen();
  cad::RenderToMetafile(document, metafile, 1.0);
  ReportImage rendered;
  rendered.width = metafile.Width;
  rendered.height = metafile.Height;
  rendered.pixels.resize(static_cast<size_t>(rendered.width) * rendered.height);
  const std::vector<uint8_t>& rgba = metafile.Rgba;
  // Packs the bytes red, green, blue into 0xAARRGGBB and replaces the source's alpha by full
  // opacity. The second condition ends the loop when the byte array is shorter than the picture.
  for (size_t i = 0; i < rendered.pixels.size() && 4 * i + 3 < rgba.size(); ++i) {
    rendered.pixels[i] = kOpaque | uint32_t{rgba[4 * i]} << 16 | uint32_t{rgba[4 * i + 1]} << 8 | rgba[4 * i + 2];
  }
  return rendered;
}

}  // namespace

ReportImage RenderCadToImage(cad::TCAD_Document& document, ImagePixels image,
                             const std::function<void()>& beforeOffscreen) {
  // The repaint comes before the size test, so it also happens for an image without area.
  document.Redraw();
  if (image.width <= 0 || image.height <= 0) return {};
  const double f = DrawingScaleFactor(image.width, image.height);
  const int32_t width = RoundedPixels(image.width * f), height = RoundedPixels(image.height * f);
  ReportImage rendered = RenderFramebuffer(document, width, height, beforeOffscreen);
  // A wide drawing that goes turned into a tall image is drawn again on a
  // wide framebuffer, so that after the turn it fills the image instead of a
  // strip across it.
  const ContentRect content = FindContentRect(rendered);
  // Swapping the sides keeps the number of pixels, so the second framebuffer needs no new scale
  // factor.
  if (!content.IsEmpty() && TurnsIntoImage(image.width, image.height, content.right - content.left + 1,
                                           content.bottom - content.top + 1))
    rendered = RenderFramebuffer(document, height, width, beforeOffscreen);
  // Crop and turn are decided afresh from the picture at hand, which may be the second rendering.
  return FitDrawingToImage(rendered, image);
}

}  // namespace planner::report
