#pragma once
// The text-style table of a document; the reset gives it "Standard". Names
// compare without regard to case.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cad {

class TCAD_DocumentContext;
class TCAD_StyleList;

class TCAD_Style {
 public:
  TCAD_Style(const std::string& name, TCAD_StyleList* owner) : Name(name), Owner(owner) {}

  std::string Name;
  std::string WideName;  // the name complex line types look styles up by
  std::int32_t Id = 0;
  // A positive height scales the texts of complex line types; 0 means scale 1.
  double Height = 0.0;
  TCAD_StyleList* Owner;
};

class TCAD_StyleList {
 public:
  explicit TCAD_StyleList(TCAD_DocumentContext* document);

  TCAD_DocumentContext* Document() const { return document_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t TableId() const { return -5; }
  std::int32_t ObjectTypes() const { return 0x7FFFFFFF; }
  std::int32_t Flags() const { return flags_; }

  // Empties the table; with Recreate adds "Standard" as the document's current text style.
  void Reset(bool recreate);
  // The index of the new style, -1 when the name exists in any case; an empty name is accepted.
  std::int32_t Add(const std::string& name);
  std::int32_t NextStyleId() const;
  std::int32_t IndexOfName(const std::string& name) const;
  std::int32_t IndexOfWideName(const std::string& name) const;
  TCAD_Style* FindByWideName(const std::string& name) const;
  TCAD_Style* GetStyle(std::int32_t index) const;

 private:
  std::vector<std::unique_ptr<TCAD_Style>> items_;
  TCAD_DocumentContext* document_;
  std::int32_t flags_ = 8;
};

}  // namespace cad
