/*
 * Stores system variables as records of an object-store list, one per id. A setter creates the
 * record on its first call, with editing limits where it has them, and later calls change only the
 * value; readers look the record up each time, so after Clear they fall back to zero or empty
 * text. The handle counter is one of these records, kept as hexadecimal text, which NextHandle
 * reads, returns and advances.
 */
#include "cad/core/CADGlobals.h"

#include <stdexcept>

#include "cad/core/CADDimStyles.h"
#include "cad/core/CADDocumentContext.h"
#include "objectstore/ScalarProperties.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"

namespace cad {

namespace {

constexpr const char* kEditable = "EDITABLE";
constexpr const char* kMinValue = "MINVALUE";
constexpr const char* kMaxValue = "MAXVALUE";

// The hexadecimal number of a seed; false for anything else.
bool ParseHex(const std::string& text, unsigned long long& value) {
  // 15 digits are 60 bits, so neither the multiplication below nor the increment in NextHandle can
  // overflow 64 bits.
  if (text.empty() || text.size() > 15) return false;
  value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      return false;
    value = value * 16 + static_cast<unsigned long long>(digit);
  }
  return true;
}

// Upper-case hexadecimal without leading zeros, as "%llX" writes it; every
// entity made takes one, so without the formatting machinery.
std::string FormatHex(unsigned long long value) {
  // 64 bits make at most 16 digits; no terminator is needed because the string is built from the
  // pointer range.
  char buffer[16];
  char* end = buffer + sizeof buffer;
  char* p = end;
  // Tested at the end so that 0 still writes one digit.
  do {
    *--p = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  return std::string(p, end);
}

}  // namespace

TCAD_Globals::TCAD_Globals(TCAD_DocumentContext* document)
    : records_(std::make_unique<TUniversalList>(nullptr)),
      document_(document),
      dimVars_(std::make_unique<TCAD_DimStyle>(kDefaultEntryName, nullptr)) {}

TCAD_Globals::~TCAD_Globals() = default;

TUniversalObject* TCAD_Globals::Record(std::int32_t id) const { return records_->FindById(id, 0, true); }

std::int16_t TCAD_Globals::SmallInt(std::int32_t id) const {
  std::int16_t value = 0;
  if (const TUniversalObject* r = Record(id)) r->GetPropertySmallInt(kVarValueProperty, value);
  return value;
}

double TCAD_Globals::Double(std::int32_t id) const {
  const TUniversalObject* r = Record(id);
  if (r == nullptr) return 0.0;
  double value = 0.0;
  if (r->GetPropertyDouble(kVarValueProperty, value) == nullptr) return 1.0;
  return value;
}

std::string TCAD_Globals::GetHandSeed() const {
  std::string text;
  if (const TUniversalObject* r = Record(kVarHandSeed)) r->GetPropertyText(kVarValueProperty, text);
  return text;
}

// Name, limits and types are fixed when the record is made; a later call with other limits changes
// only the value. The value is not compared with the limits.
void TCAD_Globals::SetSmallIntVar(std::int32_t id, const char* name, std::int16_t value, bool editable, bool limits,
                                  std::int16_t minValue, std::int16_t maxValue) {
  TUniversalObject* r = Record(id);
  if (r == nullptr) {
    r = records_->AddNew(id, 0, 0, name);
    r->AddPropertySmallInt(name, value, kVarValueProperty);
    r->AddPropertyBoolean(kEditable, editable, kVarEditableProperty);
    if (limits) {
      r->AddPropertySmallInt(kMinValue, minValue, kVarMinValueProperty);
      r->AddPropertySmallInt(kMaxValue, maxValue, kVarMaxValueProperty);
    }
    r->SetObjectTypes(document_ != nullptr ? document_->DefaultObjectTypes() : 0x7FFFFFFF);
  }
  r->SetPropertySmallInt(value, kVarValueProperty);
}

void TCAD_Globals::SetDoubleVar(std::int32_t id, const char* name, double value, double minValue) {
  TUniversalObject* r = Record(id);
  if (r == nullptr) {
    r = records_->AddNew(id, 0, 0, name);
    r->AddPropertyDouble(name, value, kVarValueProperty);
    r->AddPropertyBoolean(kEditable, true, kVarEditableProperty);
    r->AddPropertyDouble(kMinValue, minValue, kVarMinValueProperty);
    r->SetObjectTypes(document_ != nullptr ? document_->DefaultObjectTypes() : 0x7FFFFFFF);
  }
  r->SetPropertyDouble(value, kVarValueProperty);
}

void TCAD_Globals::SetFillMode(std::int16_t value) { SetSmallIntVar(kVarFillMode, "FILLMODE", value, true, true, 0, 1); }

void TCAD_Globals::SetHandling(std::int16_t value) {
  SetSmallIntVar(kVarHandling, "HANDLING", value, false, false, 0, 0);
}

void TCAD_Globals::SetOSMode(std::int16_t value) {
  SetSmallIntVar(kVarOSMode, "OSMODE", value, true, true, 0, 16384);
}

void TCAD_Globals::SetHandSeed(const std::string& hex) {
  TUniversalObject* r = Record(kVarHandSeed);
  if (r == nullptr) {
    r = records_->AddNew(kVarHandSeed, 0, 0, "HANDSEED");
    r->AddPropertyText("HANDSEED", hex, kVarValueProperty);
    r->AddPropertyBoolean(kEditable, false, kVarEditableProperty);
    r->SetObjectTypes(document_ != nullptr ? document_->DefaultObjectTypes() : 0x7FFFFFFF);
  }
  r->SetPropertyText(hex, kVarValueProperty);
}

void TCAD_Globals::SetLTScale(double value) {
  const double stored = value == 0.0 ? 1.0 : value;
  // A missing record is made first, so the comparison below finds the values equal and no geometry
  // is freed for it.
  if (Record(kVarLTScale) == nullptr) SetDoubleVar(kVarLTScale, "LTSCALE", stored, 0.01);
  if (stored == GetLTScale()) return;
  // Only a real change gets here; setting 0 while the scale is 1 has already returned, since 0
  // became 1.
  if (document_ != nullptr) document_->FreeLineTypeGeometry();
  SetDoubleVar(kVarLTScale, "LTSCALE", stored, 0.01);
}

void TCAD_Globals::SetTextSize(double value) { SetDoubleVar(kVarTextSize, "TEXTSIZE", value, 0.01); }

std::string TCAD_Globals::NextHandle() {
  const std::string seed = GetHandSeed();
  unsigned long long value = 0;
  if (ParseHex(seed, value)) {
    // The text returned is the seed as it stood: "01" is handed out unchanged and leaves "2", "9"
    // leaves "A", "FF" leaves "100".
    SetHandSeed(FormatHex(value + 1));
  }
  return seed;
}

// The dimension variables are not records and stay.
void TCAD_Globals::Clear() { records_->Clear(); }

void TCAD_Globals::SetDefaults() {
  SetHandling(1);
  SetOSMode(0);
  SetFillMode(1);
  SetHandSeed("01");
  SetLTScale(1.0);
  SetTextSize(3.5);
  // Takes "01" and leaves the seed at "2", so the seed has to be set before this line.
  dimVars_->SetHandle(NextHandle());
  dimVars_->SetDefaults();
}

}  // namespace cad
