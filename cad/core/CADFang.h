#pragma once
// TCAD_Fang: the document's component for choosing drawn things with the
// mouse. It keeps the ids of the picked content-tree nodes, which the
// document's drawing highlights and the views read, how they are highlighted,
// the pick mode and the parents that restrict click picking, and the state of
// the object-snap marker and the pick window. The pick and snap operations
// themselves belong to the interaction layer.

#include <cstdint>
#include <functional>
#include <memory>

#include "cad/core/ZoomRect.h"
#include "cad/geom/CADPointLists.h"
#include "objectstore/NumberLists.h"

namespace cad {

class TCAD_DocumentContext;

// Highlight modes.
inline constexpr std::uint8_t kHighlightNone = 0;
inline constexpr std::uint8_t kHighlightPickedAndDim = 1;
inline constexpr std::uint8_t kHighlightPickedOnly = 3;

class TCAD_Fang {
 public:
  // Picked: on a change the view repaints; on adding or deleting an id, that
  // node's entities notify a change (they draw again with or without highlight).
  explicit TCAD_Fang(TCAD_DocumentContext* document);
  ~TCAD_Fang();
  TCAD_Fang(const TCAD_Fang&) = delete;
  TCAD_Fang& operator=(const TCAD_Fang&) = delete;

  TCAD_DocumentContext* Document() const { return document_; }

  bool MarkerShown = false;
  TPoint3D MarkerPoint;
  std::int32_t MarkerKind = 0;
  bool SnapFound = false;
  std::int32_t LastX = 0;
  std::int32_t LastY = 0;
  bool ZoomToPicks = true;
  TMarkPointList SnapPoints;
  std::uint8_t PickWindowMode = 0;  // 0 idle, 1 first corner awaited, 2 second corner awaited
  TPoint3D PickWindowFirst;
  TZoomrect PickWindowRect;
  std::int32_t HighlightColor = 1;  // colour index of picked entity lists
  std::int32_t DimColor = 9;        // colour index of dimmed lists in highlight mode 1

  std::function<void(TCAD_Fang* sender)> OnPick;
  std::function<void(TCAD_Fang* sender)> OnPicked;

  // 0 no highlight, 1 picked highlighted and the rest dimmed, 3 picked highlighted only.
  std::uint8_t HighlightMode() const { return highlightMode_; }
  void SetHighlightMode(std::uint8_t mode) { highlightMode_ = mode; }
  // 0 clicks pick nothing, 1 a click picks; 2 also empties the picks.
  std::uint8_t PickMode() const { return pickMode_; }
  void SetPickMode(std::uint8_t mode);

  TIntegerList& Picked() { return picked_; }
  const TIntegerList& Picked() const { return picked_; }
  TIntegerList& LastDrawnPicks() { return lastDrawn_; }
  // Parent ids that restrict click picking.
  TIntegerList& PickLocks() { return pickLocks_; }

  bool IsPicked(std::int32_t id) const { return picked_.IndexOf(id) >= 0; }
  void ClearPicks() { picked_.Clear(); }

 private:
  void NotifyNode(std::int32_t id) const;

  TCAD_DocumentContext* document_;
  std::uint8_t highlightMode_ = kHighlightPickedAndDim;
  std::uint8_t pickMode_ = 0;
  TIntegerList picked_;
  TIntegerList lastDrawn_;
  TIntegerList pickLocks_;
};

// Saved interaction modes while zoom, pan or rotate run.
struct TFangStackItem {
  bool ZoomToObjects = false;
  std::uint8_t PickMode = 0;
  std::int16_t ZoomStep = 0;
};

}  // namespace cad
