#pragma once
// The edit-command component of a document (delete, move, copy of the
// selection): its mode byte and the base point. The commands belong to the
// interaction layer.

#include <cstdint>
#include <functional>

#include "cad/geom/CADPointLists.h"

namespace cad {

class TCAD_DocumentContext;

inline constexpr std::uint8_t kEditNone = 0;
inline constexpr std::uint8_t kEditDelete = 1;
inline constexpr std::uint8_t kEditMove = 2;
inline constexpr std::uint8_t kEditCopy = 4;

class TCAD_Edit {
 public:
  explicit TCAD_Edit(TCAD_DocumentContext* document) : document_(document) {}

  TCAD_DocumentContext* Document() const { return document_; }
  std::uint8_t Mode = kEditNone;
  TPoint3DList Points;  // the base point once given
  std::function<void(TCAD_Edit* sender)> OnDone;

 private:
  TCAD_DocumentContext* document_;
};

}  // namespace cad
