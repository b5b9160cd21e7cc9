#pragma once
// Dimension styles: named sets of dimension variables (the variables of the
// DXF dimension-style table with their metric defaults) and the document's
// table of them. Names compare without regard to case.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cad {

class TCAD_DocumentContext;
class TCAD_DimStyleList;

// The dimension variables with the defaults a new style gets.
struct TDimVariables {
  std::int16_t DIMADEC = 0;
  std::int16_t DIMALT = 0;
  std::int16_t DIMALTD = 4;
  double DIMALTF = 0.0394;
  double DIMALTRND = 0;
  std::int16_t DIMALTTD = 4;
  std::int16_t DIMALTTZ = 0;
  std::int16_t DIMALTU = 8;
  std::int16_t DIMALTZ = 0;
  std::string DIMAPOST;
  double DIMASZ = 2.5;
  std::int16_t DIMATFIT = 3;
  std::int16_t DIMAUNIT = 0;
  std::int16_t DIMAZIN = 0;
  std::string DIMBLK = "00";  // "00": the plain arrow
  std::string DIMBLK1 = "00";
  std::string DIMBLK2 = "00";
  double DIMCEN = 2.5;
  std::int16_t DIMCLRD = 0;
  std::int16_t DIMCLRE = 0;
  std::int16_t DIMCLRT = 0;
  std::int16_t DIMDEC = 4;
  double DIMDLE = 0;
  double DIMDLI = 3.75;
  char16_t DIMDSEP = u',';
  double DIMEXE = 1.25;
  double DIMEXO = 0.625;
  std::int16_t DIMFRAC = 0;
  double DIMGAP = 0.625;
  std::int16_t DIMJUST = 0;
  std::string DIMLDRBLK = "00";
  double DIMLFAC = 1.0;
  std::int16_t DIMLIM = 0;
  std::int16_t DIMLWD = -2;
  std::int16_t DIMLWE = -2;
  std::string DIMPOST;
  double DIMRND = 0;
  std::int16_t DIMSAH = 0;
  double DIMSCALE = 1.0;
  std::int16_t DIMSD1 = 0;
  std::int16_t DIMSD2 = 0;
  std::int16_t DIMSE1 = 0;
  std::int16_t DIMSE2 = 0;
  std::int16_t DIMSOXD = 0;
  std::int16_t DIMTAD = 1;
  std::int16_t DIMTDEC = 4;
  double DIMTFAC = 1.0;
  std::int16_t DIMTIH = 0;
  std::int16_t DIMTIX = 0;
  double DIMTM = 0;
  std::int16_t DIMTMOVE = 0;
  std::int16_t DIMTOFL = 1;
  std::int16_t DIMTOH = 0;
  std::int16_t DIMTOL = 0;
  std::int16_t DIMTOLJ = 1;
  double DIMTP = 0;
  double DIMTSZ = 0;
  double DIMTVP = 0;
  std::string DIMTXSTY = "STANDARD";
  double DIMTXT = 2.5;
  std::int16_t DIMTZIN = 0;
  std::int16_t DIMUPT = 0;
  std::int16_t DIMZIN = 8;

  bool operator==(const TDimVariables&) const = default;
};

class TCAD_DimStyle {
 public:
  // With a table: the table's next free id and the document's next handle;
  // without: id -1 and no handle.
  TCAD_DimStyle(const std::string& name, TCAD_DimStyleList* table);

  const std::string& Name() const { return name_; }
  const std::string& Handle() const { return handle_; }
  std::int32_t Id() const { return id_; }
  TCAD_DimStyleList* Owner() const { return owner_; }
  const TDimVariables& Vars() const { return vars_; }

  void SetName(const std::string& name);
  void SetHandle(const std::string& handle);
  void SetId(std::int32_t id) { id_ = id; }
  // The setter of one variable: SetVar(&TDimVariables::DIMASZ, 3.5). A change
  // marks the owning table modified; doubles compare exactly.
  template <class T, class V>
  void SetVar(T TDimVariables::*variable, const V& value) {
    if (vars_.*variable == value) return;
    vars_.*variable = value;
    MarkOwnerModified();
  }
  // Every variable to its default (through the setters).
  void SetDefaults();

 private:
  void MarkOwnerModified();

  std::string name_;
  std::string handle_;
  std::int32_t id_;
  TDimVariables vars_;
  TCAD_DimStyleList* owner_;
};

class TCAD_DimStyleList {
 public:
  explicit TCAD_DimStyleList(TCAD_DocumentContext* document);

  TCAD_DocumentContext* Document() const { return document_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t TableId() const { return -10; }
  std::int32_t ObjectTypes() const { return objectTypes_; }
  std::uint8_t State() const { return state_; }
  std::int32_t Flags() const { return flags_; }

  // Empties the table; with Standard adds "Standard" and makes it the
  // document's current dimension style (else the document has none).
  void Clear(bool withStandard);
  // The index of the new style; -1 when the name exists in any case.
  std::int32_t Add(const std::string& name);
  std::int32_t IndexOfName(const std::string& name) const;
  std::int32_t IndexOfHandle(const std::string& handle) const;
  TCAD_DimStyle* FindByHandle(const std::string& handle) const;
  // None outside the table, without a message.
  TCAD_DimStyle* GetItem(std::int32_t index) const;
  // The smallest id of 0 or more that no style has.
  std::int32_t NextFreeId() const;
  void SetModified(bool on);

 private:
  std::vector<std::unique_ptr<TCAD_DimStyle>> items_;
  TCAD_DocumentContext* document_;
  std::int32_t objectTypes_;
  std::uint8_t state_ = 0;
  std::int32_t flags_ = 8;
};

}  // namespace cad
