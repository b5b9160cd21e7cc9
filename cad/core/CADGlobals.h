#pragma once
// The system variables of a document: fill mode, handle counter, line-type
// scale, object-snap mode, text size, each a record of an object-store list
// keyed by its id with its value under property 0 and its editing limits, and
// the document's own dimension variables. Readers never fail: a missing record
// reads as 0, 0.0 or an empty text.

#include <cstdint>
#include <memory>
#include <string>

#include "cad/core/CADDimStyles.h"

class TUniversalList;
class TUniversalObject;

namespace cad {

class TCAD_DocumentContext;

// Ids of the system-variable records.
inline constexpr std::int32_t kVarFillMode = 3;
inline constexpr std::int32_t kVarHandling = 4;
inline constexpr std::int32_t kVarHandSeed = 5;
inline constexpr std::int32_t kVarLTScale = 6;
inline constexpr std::int32_t kVarPointDisplayMode = 7;
inline constexpr std::int32_t kVarPointDisplaySize = 8;
inline constexpr std::int32_t kVarSplineSetting = 11;
inline constexpr std::int32_t kVarOSMode = 14;
inline constexpr std::int32_t kVarTextSize = 15;

// Property ids of a record.
inline constexpr std::int32_t kVarValueProperty = 0;
inline constexpr std::int32_t kVarMinValueProperty = 1000;
inline constexpr std::int32_t kVarMaxValueProperty = 1001;
inline constexpr std::int32_t kVarEditableProperty = 1002;

class TCAD_Globals {
 public:
  // Document may be none (then the line-type cache is not touched).
  explicit TCAD_Globals(TCAD_DocumentContext* document);
  ~TCAD_Globals();
  TCAD_Globals(const TCAD_Globals&) = delete;
  TCAD_Globals& operator=(const TCAD_Globals&) = delete;

  TUniversalList& Records() const { return *records_; }
  TCAD_DimStyle& GetDimVars() const { return *dimVars_; }

  void SetFillMode(std::int16_t value);
  void SetHandling(std::int16_t value);
  // The limits are stored, not enforced.
  void SetOSMode(std::int16_t value);
  void SetHandSeed(const std::string& hex);
  // 0 is stored as 1; a new value first frees the dashed geometry of all entities.
  void SetLTScale(double value);
  void SetTextSize(double value);

  std::int16_t GetFillMode() const { return SmallInt(kVarFillMode); }
  std::int16_t GetHandling() const { return SmallInt(kVarHandling); }
  std::int16_t GetOSMode() const { return SmallInt(kVarOSMode); }
  std::int16_t GetPointDisplayMode() const { return SmallInt(kVarPointDisplayMode); }
  std::int16_t GetSplineSetting() const { return SmallInt(kVarSplineSetting); }
  // 0.0 without the record; 1.0 with a record that holds no double value.
  double GetLTScale() const { return Double(kVarLTScale); }
  double GetPointDisplaySize() const { return Double(kVarPointDisplaySize); }
  double GetTextSize() const { return Double(kVarTextSize); }
  std::string GetHandSeed() const;

  // The current seed; the seed then moves on by one (upper-case hexadecimal
  // without leading zeros). A seed that is not hexadecimal stays.
  std::string NextHandle();
  void Clear();
  // HANDLING 1, OSMODE 0, FILLMODE 1, HANDSEED "01", LTSCALE 1, TEXTSIZE 3.5;
  // then the dimension variables take the first handle and their defaults.
  void SetDefaults();

 private:
  TUniversalObject* Record(std::int32_t id) const;
  std::int16_t SmallInt(std::int32_t id) const;
  double Double(std::int32_t id) const;
  void SetSmallIntVar(std::int32_t id, const char* name, std::int16_t value, bool editable, bool limits,
                      std::int16_t minValue, std::int16_t maxValue);
  void SetDoubleVar(std::int32_t id, const char* name, double value, double minValue);

  std::unique_ptr<TUniversalList> records_;
  TCAD_DocumentContext* document_;
  std::unique_ptr<TCAD_DimStyle> dimVars_;
};

}  // namespace cad
