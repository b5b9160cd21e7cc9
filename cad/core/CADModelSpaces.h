#pragma once
// The drawing spaces of a document. The model-space table always holds
// exactly one space, "Modellbereich", which the view shows and measures; the
// paper-space table stays empty (nothing in the system adds a paper space)
// but answers the search for an entity by handle.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADEntityList.h"

namespace cad {

// What a document can show: a model space or a paper space.
class TCAD_Space {
 public:
  virtual ~TCAD_Space() = default;
};

class TCAD_ModelSpace : public TCAD_Space {
 public:
  const std::string& Name() const { return name_; }
  std::string DisplayName;
  // Fires the change event with the space when the name differs.
  void SetName(const std::string& name);

  std::function<void(TCAD_ModelSpace* sender)> OnChange;

 private:
  std::string name_;
};

class TCAD_ModelSpaceList {
 public:
  // Holds the default space at once.
  explicit TCAD_ModelSpaceList(TCAD_DocumentContext* document);

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t TableId() const { return -8; }
  std::int32_t ObjectTypes() const { return 0x7FFFFFFF; }
  // The one space: when the table holds one, the last is returned unchanged.
  TCAD_ModelSpace* Add(const std::string& name);
  // Add ("Modellbereich") with that display name.
  TCAD_ModelSpace* AddDefault();
  // Frees the spaces and adds the default one again.
  void Clear();
  TCAD_ModelSpace* Items(std::int32_t index) const;

  std::function<void(void* sender)> OnChange;

 private:
  void Changed(void* sender) {
    if (OnChange) OnChange(sender);
  }

  std::vector<std::unique_ptr<TCAD_ModelSpace>> items_;
  TCAD_DocumentContext* document_;
};

class TCAD_PaperSpace : public TCAD_Space {
 public:
  explicit TCAD_PaperSpace(TCAD_DocumentContext* document) : Entities(document, kListOrdinary) {}

  std::string Name;
  TCAD_EntityList Entities;
  TCADMatrix Matrix;

  TCAD_Entity* FindEntity(const std::string& handle) const { return Entities.FindByHandle(handle); }
  bool GetExtents(TPoint3D& maxAcc, TPoint3D& minAcc) { return Entities.GetExtents(maxAcc, minAcc); }
};

class TCAD_PaperSpaceList {
 public:
  explicit TCAD_PaperSpaceList(TCAD_DocumentContext* document) : document_(document) {}

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t TableId() const { return -6; }
  std::int32_t ObjectTypes() const { return 0x7FFFFFFF; }
  void Clear() {
    items_.clear();
    if (OnChange) OnChange(this);
  }
  TCAD_Entity* FindEntity(const std::string& handle) const;

  std::function<void(void* sender)> OnChange;

 private:
  std::vector<std::unique_ptr<TCAD_PaperSpace>> items_;
  TCAD_DocumentContext* document_;
};

}  // namespace cad
