#pragma once
// Line types: named dash patterns that entities and layers refer to by id, and
// the document's table of them with its five built-in patterns. A dash length
// above 0 is a drawn dash, 0 a dot, below 0 a gap of that length (drawing
// units at scale 1).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/scene/GLPersistent.h"

class TDoubleList;

namespace cad {

class TCAD_DocumentContext;
class TCAD_LTypeList;

// A text placed along the line at the end of a gap (no built-in line type
// carries one).
class TComplexLineType : public TPersistent {
 public:
  std::uint8_t Flags = 0;  // bit 0 absolute rotation, bit 1 text in the gaps
  double Scale = 0;
  double OffsetY = 0;
  double OffsetX = 0;
  double Rotation = 0;  // degrees
  std::string StyleName;
  std::string Text;

  void Clear();
  // From another element every field; anything else raises EAssignError.
  void Assign(const TPersistent* source) override;
};

class TComplexLineTypeList : public TPersistent {
 public:
  std::int32_t Add(std::unique_ptr<TComplexLineType> element);
  void Clear() { items_.clear(); }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  // None outside the list.
  TComplexLineType* GetItem(std::int32_t index) const;
  void Assign(const TPersistent* source) override;

 private:
  std::vector<std::unique_ptr<TComplexLineType>> items_;
};

class TLinestyle : public TPersistent {
 public:
  TLinestyle();
  ~TLinestyle() override;

  TComplexLineTypeList& ComplexElements() { return complex_; }
  const TComplexLineTypeList& ComplexElements() const { return complex_; }
  std::uint8_t ElementCount() const { return elementCount_; }
  double PatternLength() const { return patternLength_; }
  // Unsorted, repeats allowed.
  TDoubleList& DashLengths() { return *dashes_; }
  const TDoubleList& DashLengths() const { return *dashes_; }
  void SetElementCount(std::uint8_t count) { elementCount_ = count; }
  void SetPatternLength(double length) { patternLength_ = length; }

  // Only from another pattern; anything else is ignored.
  void Assign(const TPersistent* source) override;

 private:
  TComplexLineTypeList complex_;
  std::uint8_t elementCount_ = 0;
  double patternLength_ = 0.0;
  std::unique_ptr<TDoubleList> dashes_;
};

class TCAD_LType {
 public:
  TCAD_LType(const std::string& name, TCAD_LTypeList* owner);

  const std::string& Name() const { return name_; }
  std::int32_t Id() const { return id_; }
  const std::string& Description() const { return description_; }
  const std::string& Handle() const { return handle_; }
  TLinestyle& Pattern() { return pattern_; }
  const TLinestyle& Pattern() const { return pattern_; }
  TCAD_LTypeList* Owner() const { return owner_; }

  // A change marks the owning table modified.
  void SetName(const std::string& name);
  void SetId(std::int32_t id);
  void SetDescription(const std::string& text);
  void SetHandle(const std::string& handle);

 private:
  void Changed();

  TCAD_LTypeList* owner_;
  std::string name_;
  std::int32_t id_ = 0;
  std::string description_;
  TLinestyle pattern_;
  std::string handle_;
};

// Names of the built-in line types that the resolution of an entity's line type treats specially.
inline constexpr const char* kLineTypeByLayer = "ByLayer";
inline constexpr const char* kLineTypeByBlock = "ByBlock";

class TCAD_LTypeList {
 public:
  explicit TCAD_LTypeList(TCAD_DocumentContext* document);
  ~TCAD_LTypeList();
  TCAD_LTypeList(const TCAD_LTypeList&) = delete;
  TCAD_LTypeList& operator=(const TCAD_LTypeList&) = delete;

  TCAD_DocumentContext* Document() const { return document_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t TableId() const { return -3; }
  std::int32_t Flags() const { return flags_; }
  std::uint8_t State() const { return state_; }

  // Empties the table; with defaults adds the built-ins and makes the first
  // the document's current line type (else none is current).
  void Clear(bool withDefaults);
  // Gives the line type a handle when it has none and the next free id; takes ownership.
  TCAD_LType* Add(std::unique_ptr<TCAD_LType> lineType);
  // The line type of that name (any case), added when missing.
  TCAD_LType* Provide(const std::string& name);
  std::int32_t IndexOfName(const std::string& name) const;
  TCAD_LType* FindByName(const std::string& name) const;
  std::int32_t IndexOfId(std::int32_t id) const;
  TCAD_LType* FindById(std::int32_t id) const;
  std::int32_t NextFreeId() const;
  // After CheckIndex; none outside the table.
  TCAD_LType* GetItem(std::int32_t index) const;
  // None outside the table, without a message (drawing code).
  TCAD_LType* Item(std::int32_t index) const;
  // False outside the table, with the message "Ungültiger Index in Modul > LTypeList <".
  bool CheckIndex(std::int32_t index) const;
  void AddDefaults();
  void SetModified(bool on);

 private:
  std::vector<std::unique_ptr<TCAD_LType>> items_;
  TCAD_DocumentContext* document_;
  std::int32_t flags_ = 8;
  std::uint8_t state_ = 0;
};

}  // namespace cad
