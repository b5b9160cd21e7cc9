#pragma once
// The layout list of a document. Nothing in the system adds a layout; the
// document's reset empties the list.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace cad {

class TCAD_DocumentContext;

class TCAD_Layout {
 public:
  virtual ~TCAD_Layout() = default;
};

class TCAD_LayoutList {
 public:
  explicit TCAD_LayoutList(TCAD_DocumentContext* document) : document_(document) {}

  TCAD_DocumentContext* Document() const { return document_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t TableId() const { return -7; }
  std::int32_t ObjectTypes() const { return 0x7FFFFFFF; }

  // Frees every layout, then OnChange.
  void Clear() {
    items_.clear();
    if (OnChange) OnChange(this);
  }

  std::function<void(TCAD_LayoutList* sender)> OnChange;

 private:
  std::vector<std::unique_ptr<TCAD_Layout>> items_;
  TCAD_DocumentContext* document_;
};

}  // namespace cad
