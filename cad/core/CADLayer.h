#pragma once
// The layer table of a document. Every entity names its layer by id; a layer
// that is off hides its entities from drawing, extents, selection and picking.
// Names compare without regard to case.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cad {

class TCAD_DocumentContext;
class TCAD_LayerList;

class TCAD_Layer {
 public:
  TCAD_Layer(const std::string& name, TCAD_LayerList* owner);

  const std::string& Name() const { return name_; }
  std::int32_t Id() const { return id_; }
  bool On() const { return on_; }
  std::uint8_t Color() const { return color_; }
  std::int32_t LineTypeId() const { return lineTypeId_; }
  TCAD_LayerList* Owner() const { return owner_; }

  // A change marks the table modified.
  void SetName(const std::string& name);
  void SetId(std::int32_t id);
  void SetOn(bool on);
  void SetColor(std::uint8_t color);
  void SetLineTypeId(std::int32_t id);
  void SetOwner(TCAD_LayerList* owner) { owner_ = owner; }

 private:
  void Changed();

  std::string name_;
  std::int32_t id_ = 0;
  bool on_ = true;
  std::uint8_t color_ = 7;
  std::int32_t lineTypeId_ = 0;
  TCAD_LayerList* owner_;
};

class TCAD_LayerList {
 public:
  explicit TCAD_LayerList(TCAD_DocumentContext* document);

  TCAD_DocumentContext* Document() const { return document_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t TableId() const { return -2; }
  std::int32_t ObjectTypes() const { return 0x7FFFFFFF; }
  std::uint8_t State() const { return state_; }
  std::int32_t Flags() const { return flags_; }

  // Empties the table; with Recreate adds layer "0" as the document's current layer.
  void Reset(bool recreate);
  // The index of the new layer; -1 for an empty name ("Invalid layer name"
  // is shown), a name that exists in any case (nothing shown) or when memory
  // runs out ("Not enought memory" is shown).
  std::int32_t Add(const std::string& name);
  std::int32_t NextLayerId() const;
  std::int32_t IndexOfName(const std::string& name) const;
  std::int32_t IndexOfId(std::int32_t id) const;
  // False for an unknown id.
  bool IsLayerOn(std::int32_t id) const;
  TCAD_Layer* GetLayer(std::int32_t index) const;
  void SetModified();
  // Counts every change of the table or a layer in it (what is on can have changed).
  std::uint32_t Changes() const { return changes_; }

 private:
  std::vector<std::unique_ptr<TCAD_Layer>> items_;
  TCAD_DocumentContext* document_;
  std::uint8_t state_ = 0;
  std::int32_t flags_ = 8;
  std::uint32_t changes_ = 0;
};

}  // namespace cad
