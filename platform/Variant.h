#pragma once
// The Variant that crosses server calls: empty, null, integer, double,
// currency (int64 ten-thousandths), date (days since 1899-12-30), boolean,
// UTF-8 string, byte array (how a serialised object list travels) and array
// of Variants.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform {

enum class VariantType { Empty, Null, Integer, Double, Currency, Date, Boolean, String, Bytes, Array };

class Variant;
using VariantArray = std::vector<Variant>;
using ByteArray = std::vector<uint8_t>;

// A Variant of one type asked for as another it cannot become.
class EVariantTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CurrencyValue {
  int64_t value = 0;  // ten-thousandths
  bool operator==(const CurrencyValue&) const = default;
};
struct DateValue {
  double value = 0.0;
  bool operator==(const DateValue&) const = default;
};
struct NullValue {
  bool operator==(const NullValue&) const = default;
};

class Variant {
 public:
  Variant() = default;
  Variant(int32_t v) : data_(static_cast<int64_t>(v)) {}
  Variant(int64_t v) : data_(v) {}
  Variant(double v) : data_(v) {}
  Variant(bool v) : data_(v) {}
  Variant(const char* v) : data_(std::string(v)) {}
  Variant(std::string v) : data_(std::move(v)) {}
  Variant(ByteArray v) : data_(std::move(v)) {}
  Variant(VariantArray v) : data_(std::move(v)) {}
  Variant(CurrencyValue v) : data_(v) {}
  Variant(DateValue v) : data_(v) {}

  static Variant Null() {
    Variant v;
    v.data_ = NullValue{};
    return v;
  }

  VariantType Type() const;
  bool IsEmpty() const { return Type() == VariantType::Empty; }
  bool IsNull() const { return Type() == VariantType::Null; }
  bool IsBytes() const { return Type() == VariantType::Bytes; }
  bool IsArray() const { return Type() == VariantType::Array; }

  // Conversions follow the usual Variant rules; a value that cannot convert
  // raises EVariantTypeError.
  int64_t AsInteger() const;
  double AsDouble() const;
  bool AsBoolean() const;
  std::string AsString() const;

  // The stored text, without a copy; raise unless a string.
  const std::string& String() const;
  std::string& String();
  const ByteArray& Bytes() const;  // raises unless a byte array
  ByteArray& Bytes();
  const VariantArray& Array() const;  // raises unless an array
  VariantArray& Array();
  // The stored values of the two typed numbers; raise unless of that type.
  CurrencyValue Currency() const;
  DateValue Date() const;

  bool operator==(const Variant& other) const = default;

 private:
  std::variant<std::monostate, NullValue, int64_t, double, CurrencyValue, DateValue, bool, std::string, ByteArray,
               VariantArray>
      data_;
};

}  // namespace platform
