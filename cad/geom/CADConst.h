#pragma once
// The box a drawing occupies (one min/max range per axis), the fits of such a
// box into a view, and the constants the whole CAD library shares.

#include <cstdint>
#include <functional>

#include "cad/geom/CADUtilities.h"
#include "cad/geom/CADUtilitiesGL.h"

namespace cad {

// ---- Constants -------------------------------------------------------------------

// Start values of a running minimum and maximum of screen or drawing points.
inline constexpr std::int32_t kSearchMinStart = 2147483647;
inline constexpr std::int32_t kSearchMaxStart = -2147483647;

// Object-snap mode bits (the document's OSMODE).
inline constexpr std::int32_t kOsnapEndPoint = 1;
inline constexpr std::int32_t kOsnapMidPoint = 2;
inline constexpr std::int32_t kOsnapCentre = 4;
inline constexpr std::int32_t kOsnapNode = 8;
inline constexpr std::int32_t kOsnapQuadrant = 16;
inline constexpr std::int32_t kOsnapIntersection = 32;
inline constexpr std::int32_t kOsnapUnused64 = 64;
inline constexpr std::int32_t kOsnapPerpendicular = 128;

// Kinds of content-tree nodes.
inline constexpr std::uint8_t kNodeModel = 100;
inline constexpr std::uint8_t kNodeGroup = 101;
inline constexpr std::uint8_t kNodeEntityGroup = 102;

// Fixed ids of a document and its tables; content-tree nodes count down from -100.
inline constexpr std::int32_t kIdDocument = -1;
inline constexpr std::int32_t kIdLayerTable = -2;
inline constexpr std::int32_t kIdLineTypeTable = -3;
inline constexpr std::int32_t kIdBlockTable = -4;
inline constexpr std::int32_t kIdTextStyleTable = -5;
inline constexpr std::int32_t kIdPaperSpaceList = -6;
inline constexpr std::int32_t kIdLayoutList = -7;
inline constexpr std::int32_t kIdModelSpaceList = -8;
inline constexpr std::int32_t kIdDimStyleTable = -10;
inline constexpr std::int32_t kIdFirstNode = -100;

// Side in pixels of the square around the cursor within which picking and
// snapping consider an entity.
inline constexpr std::uint8_t kPickBox = 10;

inline constexpr const char* kDefaultEntryName = "Standard";
inline constexpr const char* kDefaultModelSpaceName = "Modellbereich";
inline constexpr const char* kMsgNotEnoughMemory = "Not enought memory";
inline constexpr const char* kMsgInvalidLayerName = "Invalid layer name";

// ---- View extents ------------------------------------------------------------------

// The range of one axis; nothing enforces Min <= Max.
class TCAD_ViewDimension {
 public:
  long double Min = 0.0L;
  long double Max = 0.0L;

  void SetRange(long double max, long double min) {
    Max = max;
    Min = min;
  }
  void SetMax(long double value) { Max = value; }
  void SetMin(long double value) { Min = value; }
  void Assign(const TCAD_ViewDimension& source) {
    Min = source.Min;
    Max = source.Max;
  }
  long double Extent() const { return Max - Min; }
};

class TCAD_ViewDimensions {
 public:
  TCAD_ViewDimension X;
  TCAD_ViewDimension Y;
  TCAD_ViewDimension Z;

  // The three maxima first, then the three minima.
  void SetBounds(long double maxX, long double maxY, long double maxZ, long double minX, long double minY,
                 long double minZ);
  void Assign(const TCAD_ViewDimensions& source);
};

// Corner i takes the maximum of X, Y, Z when bit value 1, 2, 4 of i is set:
// corner 0 is the minimum corner, corner 7 the maximum.
void ViewBoxCorners(const TCAD_ViewDimensions& dimensions, TPointList& corners);

// The zoom (percent) that fits the box's X and Y extent into Width x Height
// pixels; 1 for a box without X and Y extent or an area without pixels. A box
// without Y extent fits by its X extent alone.
double FitZoomPercent(const TCAD_ViewDimensions& dimensions, std::int32_t width, std::int32_t height);

// The view's world-to-screen routine: a point carried through the view matrix
// to window pixels.
using TProjectPoint = std::function<TScreenPoint(const TPoint3D& point, const TCADMatrix& viewMatrix)>;

// The factor that fits the projected box into Width x Height pixels, times 0.95.
double FitScaleForView(const TCAD_ViewDimensions& dimensions, std::int32_t width, std::int32_t height,
                       const TCADMatrix& viewMatrix, const TProjectPoint& project);

}  // namespace cad
