#pragma once
// CAD drawings as report pictures: a document rendered offscreen at up to
// three times the image's screen resolution (EGL surfaceless, framebuffer
// with depth and stencil), cropped to its non-white content and turned a
// quarter counter-clockwise when a wide drawing goes into a tall image, so
// that the report engine scales the real content into the image.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "planner/core/report/ReportComponentState.h"

namespace cad {
class TCAD_Document;
}

namespace planner::report {

// A rendered drawing stays at or below this many bytes as a 24-bit bitmap.
inline constexpr double kMaxDrawingBytes = 50'000'000.0;

// Size of an image component in screen pixels (96 per inch).
struct ImagePixels {
  int32_t width = 0;
  int32_t height = 0;
};
ImagePixels ImagePixelsOfMm(double widthMm, double heightMm);

// The render scale of an image: from 3.0 down in steps of 0.25 while the
// 24-bit bitmap of the scaled size is above kMaxDrawingBytes, never below 0.75.
double DrawingScaleFactor(int32_t widthPx, int32_t heightPx);

// The extreme non-white pixels (white: red, green and blue all 255). With no
// such pixel the rectangle stays (width - 1, height - 1, 0, 0), i.e. empty.
struct ContentRect {
  int32_t left = 0, top = 0, right = -1, bottom = -1;
  bool IsEmpty() const { return right < left || bottom < top; }
  bool operator==(const ContentRect&) const = default;
};
ContentRect FindContentRect(const ReportImage& bitmap);

// The content rectangle of the bitmap; the whole bitmap when all of it is white.
ReportImage CropToContent(const ReportImage& bitmap);

// A quarter turn counter-clockwise: source (x, y) lands at (y, W - 1 - x).
ReportImage TurnCounterClockwise(const ReportImage& bitmap);

// Whether content of that size goes turned into an image of that size: a
// portrait image (width / height below 1) and landscape content (above 1).
bool TurnsIntoImage(int32_t imageWidth, int32_t imageHeight, int32_t contentWidth, int32_t contentHeight);

// Crop and turn of a rendered bitmap for an image of the given screen size.
ReportImage FitDrawingToImage(const ReportImage& rendered, ImagePixels image);

// The picture with a white border wide enough that, scaled into an image of
// the given screen size with its aspect kept, at least `marginMm` of paper
// stays white on every side: a framed box's outline then never runs over the
// drawing's outermost texts.
ReportImage WithWhiteMargin(const ReportImage& picture, ImagePixels image, double marginMm);

// Renders the document's current view for an image of the given screen size:
// the document repaints its view, a framebuffer of round(size x scale) takes
// the picture, which is then cropped and turned. A drawing that is turned is
// taken a second time, on a framebuffer of swapped width and height, so that
// it fills the image after the turn. `beforeOffscreen` runs just
// before the offscreen context is made (a window system lets go of its own).
// Raises cad::EOffscreenGlError when no offscreen context can be made; an
// image without area gives an empty picture.
ReportImage RenderCadToImage(cad::TCAD_Document& document, ImagePixels image,
                             const std::function<void()>& beforeOffscreen = {});

// What the drawing steps need from the side that hosts the views.
struct ReportDrawingServices {
  // Handles pending window messages between zoom steps so the views repaint
  // on screen; nothing when missing.
  std::function<void()> processMessages;
  // Runs just before each offscreen rendering.
  std::function<void()> beforeOffscreen;
  // The layout's sizes of its image components (mm) by name; the component
  // state's width and height take precedence.
  std::map<std::string, std::pair<double, double>> imageSizesMm;
  // Renders a document for an image; RenderCadToImage when missing.
  std::function<ReportImage(cad::TCAD_Document&, ImagePixels)> render;
};

}  // namespace planner::report
