#pragma once
// Selection by a rubber-band window: the selected entities (highlighted while
// listed) and the component that collects them. The window and crossing
// operations belong to the interaction layer.

#include <cstdint>
#include <vector>

#include "cad/core/ZoomRect.h"
#include "cad/geom/CADUtilities.h"

namespace cad {

class TCAD_Entity;
class TCAD_DocumentContext;

class TCAD_ChooseList {
 public:
  // Appends (duplicates allowed) and highlights the entity; its index.
  std::int32_t Add(TCAD_Entity* entity);
  // Removes the entry and takes its highlight away; ignored outside the list.
  void Delete(std::int32_t index);
  // Deletes from the last entry to the first.
  void Clear();
  std::int32_t Count() const { return static_cast<std::int32_t>(entities_.size()); }
  TCAD_Entity* Get(std::int32_t index) const;
  void TranslateAll(const TPoint3D& offset);
  // Keeps the first entry of every entity; the highlights stay.
  void DropRepeats();

 private:
  std::vector<TCAD_Entity*> entities_;  // not owned
};

class TCAD_Choose {
 public:
  explicit TCAD_Choose(TCAD_DocumentContext* document) : document_(document) {}

  TCAD_DocumentContext* Document() const { return document_; }
  std::uint8_t Mode = 0;  // 0 idle, 1 first corner awaited, 2 second corner awaited
  TPoint3D FirstCorner;
  TCAD_ChooseList List;
  TZoomrect Rect;

 private:
  TCAD_DocumentContext* document_;
};

}  // namespace cad
