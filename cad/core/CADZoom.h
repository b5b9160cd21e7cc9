#pragma once
// The view-navigation component of a document: its mode byte and settings.
// The zoom, pan and rotate operations belong to the interaction layer.

#include <cstdint>

#include "cad/core/ZoomRect.h"
#include "cad/geom/CADUtilities.h"

namespace cad {

class TCAD_DocumentContext;

// Modes.
inline constexpr std::uint8_t kZoomIdle = 0;
inline constexpr std::uint8_t kZoomWindowFirst = 1;
inline constexpr std::uint8_t kZoomWindowSecond = 2;
inline constexpr std::uint8_t kZoomPanArmed = 3;
inline constexpr std::uint8_t kZoomPanning = 4;
inline constexpr std::uint8_t kZoomRotateArmed = 5;
inline constexpr std::uint8_t kZoomRotating = 6;
inline constexpr std::uint8_t kZoomMouseRotate = 7;
inline constexpr std::uint8_t kZoomMousePan = 8;

class TCAD_Zoom {
 public:
  explicit TCAD_Zoom(TCAD_DocumentContext* document) : document_(document) {}

  TCAD_DocumentContext* Document() const { return document_; }
  std::uint8_t Mode = kZoomIdle;
  TPoint3D FirstCorner;
  bool ZoomToObjects = false;
  std::int16_t ZoomStep = 100;
  TZoomrect Rect;
  double RotateFactor = 1.5;  // degrees per pixel of mouse movement
  TScreenPoint LastMouse;
  std::uint8_t RotateAxis = 0;  // 0 not decided, 1 about X, 2 about Y
  bool RotateLock = false;
  bool PanLock = false;

 private:
  TCAD_DocumentContext* document_;
};

}  // namespace cad
