/*
 * Reads a tagged value either by conversion or by exact type. The As functions switch on the
 * stored type and convert where a rule exists; numbers, dates and strings mostly pass through
 * AsDouble, which makes it the shared path for AsInteger, AsBoolean and AsString. The accessors
 * named after a type convert nothing and return the stored value. Both kinds report a mismatch by
 * throwing EVariantTypeError through Fail.
 */
#include "platform/Variant.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/NumberFormat.h"

namespace platform {

namespace {
const char* TypeName(VariantType t) {
  switch (t) {
    case VariantType::Empty: return "Empty";
    case VariantType::Null: return "Null";
    case VariantType::Integer: return "Integer";
    case VariantType::Double: return "Double";
    case VariantType::Currency: return "Currency";
    case VariantType::Date: return "Date";
    case VariantType::Boolean: return "Boolean";
    case VariantType::String: return "String";
    case VariantType::Bytes: return "Array of Byte";
    case VariantType::Array: return "Array of Variant";
  }
  return "?";
}

// A decimal number with '.' or ',' as separator and an optional exponent,
// blanks around it allowed. Independent of the C library's LC_NUMERIC; hex,
// "inf", "nan" and values beyond the double range are no numbers here.
std::optional<double> ParseDecimal(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars accepts a leading minus but no plus, so one plus is dropped here. "+5" gives 5,
  // while "+-5" keeps its plus and is rejected below.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  std::string t(text);
  // With both separators the text is no number: "1,5" reads as 1.5, but "1.234,5" becomes
  // "1.234.5", where parsing stops at the second point and the end check fails.
  for (char& c : t) {
    if (c == ',') c = '.';
  }
  double d = 0.0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), d, std::chars_format::general);
  // The whole text must be consumed, so "12 kg" fails although 12 was read. from_chars does parse
  // "inf" and "nan"; the isfinite test turns them away.
  if (t.empty() || error != std::errc() || end != t.data() + t.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

// Being noreturn lets the conversion functions end in a call to Fail without a return value after
// it.
[[noreturn]] void Fail(VariantType from, const char* to) {
  throw EVariantTypeError(std::string("Variant des Typs (") + TypeName(from) + ") konnte nicht in Typ (" + to +
                          ") konvertiert werden");
}
}  // namespace

// The enumerators of VariantType must stand in the same order as the alternatives of data_, since
// the index is cast directly: index 2 is int64_t and Integer. A new type has to go into both at
// the same position.
VariantType Variant::Type() const { return static_cast<VariantType>(data_.index()); }

// True converts to -1, as in AsDouble, so code that compares the result with 1 misses it. Null,
// byte arrays and arrays raise; Empty gives 0.
int64_t Variant::AsInteger() const {
  switch (Type()) {
    case VariantType::Empty: return 0;
    case VariantType::Integer: return std::get<int64_t>(data_);
    case VariantType::Boolean: return std::get<bool>(data_) ? -1 : 0;
    case VariantType::Double:
    case VariantType::Date:
    case VariantType::Currency:
    case VariantType::String: {
      const double d = AsDouble();
      // Casting a double outside the int64_t range is undefined behaviour. The limit 9.2e18 lies a
      // little below 2^63, about 9.223e18, so whatever passes fits after rounding. A stored double
      // may be infinite or NaN, hence the first test.
      if (!std::isfinite(d) || std::fabs(d) > 9.2e18) Fail(Type(), "Integer");
      return static_cast<int64_t>(RoundHalfEven(d));
    }
    default: Fail(Type(), "Integer");
  }
}

double Variant::AsDouble() const {
  switch (Type()) {
    case VariantType::Empty: return 0.0;
    case VariantType::Integer: return static_cast<double>(std::get<int64_t>(data_));
    case VariantType::Double: return std::get<double>(data_);
    case VariantType::Currency: return MoneyToAmount(std::get<CurrencyValue>(data_).value);
    case VariantType::Date: return std::get<DateValue>(data_).value;
    case VariantType::Boolean: return std::get<bool>(data_) ? -1.0 : 0.0;
    case VariantType::String: {
      const std::optional<double> d = ParseDecimal(std::get<std::string>(data_));
      if (!d) Fail(Type(), "Double");
      return *d;
    }
    default: Fail(Type(), "Double");
  }
}

// Three spellings of each word are recognised; other text must be a number. "0,5" gives true, "0"
// gives false, and "yes" raises from AsDouble with Double as the target type in its message.
bool Variant::AsBoolean() const {
  switch (Type()) {
    case VariantType::Empty: return false;
    case VariantType::Boolean: return std::get<bool>(data_);
    case VariantType::String: {
      const std::string& s = std::get<std::string>(data_);
      if (s == "True" || s == "true" || s == "TRUE") return true;
      if (s == "False" || s == "false" || s == "FALSE") return false;
      return AsDouble() != 0.0;
    }
    case VariantType::Integer:
    case VariantType::Double:
    case VariantType::Currency:
    case VariantType::Date: return AsDouble() != 0.0;
    default: Fail(Type(), "Boolean");
  }
}

// A date comes out as its day number, not as a calendar date. Numbers are written with '.'
// whatever the locale, and the words for booleans are ones AsBoolean reads back.
std::string Variant::AsString() const {
  switch (Type()) {
    case VariantType::Empty: return std::string();
    case VariantType::String: return std::get<std::string>(data_);
    case VariantType::Integer: return std::to_string(std::get<int64_t>(data_));
    case VariantType::Boolean: return std::get<bool>(data_) ? "True" : "False";
    case VariantType::Double:
    case VariantType::Currency:
    case VariantType::Date: return FloatToStrGeneral(AsDouble(), '.');
    default: Fail(Type(), "String");
  }
}

// Unlike AsString, this raises for an Integer instead of converting it. The reference points into
// this Variant, so it must not be used after the Variant is assigned another value or destroyed.
const std::string& Variant::String() const {
  if (Type() != VariantType::String) Fail(Type(), "String");
  return std::get<std::string>(data_);
}

std::string& Variant::String() {
  if (Type() != VariantType::String) Fail(Type(), "String");
  return std::get<std::string>(data_);
}

const ByteArray& Variant::Bytes() const {
  if (Type() != VariantType::Bytes) Fail(Type(), "Array of Byte");
  return std::get<ByteArray>(data_);
}

ByteArray& Variant::Bytes() {
  if (Type() != VariantType::Bytes) Fail(Type(), "Array of Byte");
  return std::get<ByteArray>(data_);
}

const VariantArray& Variant::Array() const {
  if (Type() != VariantType::Array) Fail(Type(), "Array of Variant");
  return std::get<VariantArray>(data_);
}

VariantArray& Variant::Array() {
  if (Type() != VariantType::Array) Fail(Type(), "Array of Variant");
  return std::get<VariantArray>(data_);
}

CurrencyValue Variant::Currency() const {
  if (Type() != VariantType::Currency) Fail(Type(), "Currency");
  return std::get<CurrencyValue>(data_);
}

DateValue Variant::Date() const {
  if (Type() != VariantType::Date) Fail(Type(), "Date");
  return std::get<DateValue>(data_);
}

}  // namespace platform
