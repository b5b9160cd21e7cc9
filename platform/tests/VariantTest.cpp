/*
 * Pins down how a Variant keeps its type and what each conversion yields or refuses. Scalars
 * convert through AsInteger, AsDouble, AsBoolean and AsString, while byte arrays and arrays are
 * reached only through their own accessors. A conversion that has no sensible result raises
 * EVariantTypeError instead of giving a default. The tables hold one value per row, so a new rule
 * is usually a new row.
 */
#include "platform/Variant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

TEST(VariantTest, EachConstructorGivesItsType) {
  const std::vector<std::pair<Variant, VariantType>> cases{
      {Variant(), VariantType::Empty},
      {Variant::Null(), VariantType::Null},
      {Variant(int32_t{5}), VariantType::Integer},
      {Variant(int64_t{5}), VariantType::Integer},
      {Variant(2.5), VariantType::Double},
      {Variant(CurrencyValue{12345}), VariantType::Currency},
      {Variant(DateValue{36526.5}), VariantType::Date},
      {Variant(true), VariantType::Boolean},
      {Variant("text"), VariantType::String},
      {Variant(ByteArray{1, 2}), VariantType::Bytes},
      {Variant(VariantArray{Variant(1), Variant("a")}), VariantType::Array},
  };
  for (const auto& [variant, type] : cases) EXPECT_EQ(variant.Type(), type);
}

// One value with the expected result of each of the four conversions; name labels the row in
// failure messages.
struct ConversionCase {
  const char* name;
  Variant value;
  int64_t integer;
  double number;
  bool boolean;
  std::string text;
};

TEST(VariantTest, ConversionsByTable) {
  // Currency counts ten-thousandths: 12345 is 1.2345, and 1 as an integer. The date 36526.75
  // rounds up to 36527. True is -1 as a number, not 1. Doubles print with 15 significant digits,
  // hence 0.333333333333333. In a text either a point or a comma may mark the decimals, and blanks
  // around the number are ignored, but AsString returns the text exactly as stored: "12,5" keeps
  // its comma.
  const std::vector<ConversionCase> cases{
      {"empty", Variant(), 0, 0.0, false, ""},
      {"integer", Variant(int64_t{-42}), -42, -42.0, true, "-42"},
      {"zero", Variant(0), 0, 0.0, false, "0"},
      {"double", Variant(2.5), 2, 2.5, true, "2.5"},  // to integer: halves to even
      {"double odd half", Variant(3.5), 4, 3.5, true, "3.5"},
      {"negative half", Variant(-2.5), -2, -2.5, true, "-2.5"},
      {"third", Variant(1.0 / 3.0), 0, 1.0 / 3.0, true, "0.333333333333333"},
      {"currency", Variant(CurrencyValue{12345}), 1, 1.2345, true, "1.2345"},
      {"date", Variant(DateValue{36526.75}), 36527, 36526.75, true, "36526.75"},
      {"true", Variant(true), -1, -1.0, true, "True"},
      {"false", Variant(false), 0, 0.0, false, "False"},
      {"decimal point", Variant("12.5"), 12, 12.5, true, "12.5"},
      {"decimal comma", Variant("12,5"), 12, 12.5, true, "12,5"},
      {"exponent", Variant("-1.5E3"), -1500, -1500.0, true, "-1.5E3"},
      {"blanks and plus", Variant(" +7 "), 7, 7.0, true, " +7 "},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.AsInteger(), c.integer);
    // Allows a few units in the last place, since values such as 1.2345 have no exact binary form.
    EXPECT_DOUBLE_EQ(c.value.AsDouble(), c.number);
    EXPECT_EQ(c.value.AsBoolean(), c.boolean);
    EXPECT_EQ(c.value.AsString(), c.text);
  }
}

// The words count in any of the three spellings tried, and "0" is false by its number. Other words
// raise, even a German yes.
TEST(VariantTest, TextsTrueAndFalseAreBooleans) {
  for (const char* text : {"True", "true", "TRUE"}) EXPECT_TRUE(Variant(text).AsBoolean()) << text;
  for (const char* text : {"False", "false", "FALSE", "0"}) EXPECT_FALSE(Variant(text).AsBoolean()) << text;
  EXPECT_THROW(Variant("Ja").AsBoolean(), EVariantTypeError);
}

TEST(VariantTest, TextsThatAreNoNumbersRaise) {
  // A comma is a decimal mark, never a thousands separator, so "1,000,000" fails on its second
  // comma. "nan", "inf" and "0x10" are forms that strtod would take, and "1e400" exceeds the range
  // of a double.
  for (const char* text : {"", "abc", "12abc", "1.2.3", "1,000,000", "nan", "inf", "-infinity", "0x10", "1e400",
                           "--1", "1 2"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Variant(text).AsDouble(), EVariantTypeError);
    EXPECT_THROW(Variant(text).AsInteger(), EVariantTypeError);
  }
}

TEST(VariantTest, ValuesBeyondTheIntegerRangeRaise) {
  // int64_t ends near 9.22e18, so 1e19 is too large while 9.1e18 below still fits. NaN and
  // infinity have no integer value at all.
  for (const double value : {1e19, -1e19, std::nan(""), double{INFINITY}}) {
    EXPECT_THROW(Variant(value).AsInteger(), EVariantTypeError) << value;
  }
  EXPECT_EQ(Variant(9.1e18).AsInteger(), int64_t{9100000000000000000});
}

TEST(VariantTest, NullAndArraysConvertToNoScalar) {
  for (const Variant& v : {Variant::Null(), Variant(ByteArray{1}), Variant(VariantArray{Variant(1)})}) {
    SCOPED_TRACE(static_cast<int>(v.Type()));
    EXPECT_THROW(v.AsInteger(), EVariantTypeError);
    EXPECT_THROW(v.AsDouble(), EVariantTypeError);
    EXPECT_THROW(v.AsBoolean(), EVariantTypeError);
    EXPECT_THROW(v.AsString(), EVariantTypeError);
  }
  try {
    Variant::Null().AsInteger();
    // Reached only if the conversion did not raise; the test then fails instead of passing without
    // having checked the message.
    FAIL();
  } catch (const EVariantTypeError& e) {
    EXPECT_STREQ(e.what(), "Variant des Typs (Null) konnte nicht in Typ (Integer) konvertiert werden");
  }
}

TEST(VariantTest, ByteArraysCarryTheirBytesAndRefuseOtherAccess) {
  // Includes a zero byte and values above 0x7F, which handling as text could cut short or change.
  ByteArray bytes{0x00, 0xFF, 0x10, 0x80};
  Variant v(bytes);
  EXPECT_TRUE(v.IsBytes());
  EXPECT_EQ(v.Bytes(), bytes);
  // Bytes() gives access to the stored array itself, so the fifth byte stays in the variant.
  v.Bytes().push_back(0x7F);
  EXPECT_EQ(v.Bytes().size(), 5u);
  EXPECT_EQ(v.Bytes().back(), 0x7F);
  EXPECT_THROW(v.Array(), EVariantTypeError);

  const Variant text("\x01\x02");
  // A text is not reinterpreted as bytes, whatever characters it holds.
  EXPECT_THROW(text.Bytes(), EVariantTypeError);
  EXPECT_THROW(Variant().Bytes(), EVariantTypeError);
  // An empty byte array is still of type Bytes and can be accessed, unlike the empty variant
  // above.
  EXPECT_TRUE(Variant(ByteArray{}).Bytes().empty());
}

TEST(VariantTest, ArraysHoldVariantsOfAnyType) {
  Variant v(VariantArray{Variant(int64_t{1}), Variant("zwei"), Variant(ByteArray{3}), Variant::Null()});
  ASSERT_TRUE(v.IsArray());
  ASSERT_EQ(v.Array().size(), 4u);
  EXPECT_EQ(v.Array()[1].AsString(), "zwei");
  EXPECT_EQ(v.Array()[2].Bytes(), ByteArray{3});
  EXPECT_TRUE(v.Array()[3].IsNull());
  // Builds a Double variant from 2.5 directly in the stored array, which shows that Array() is
  // writable too.
  v.Array().emplace_back(2.5);
  EXPECT_EQ(v.Array().back().AsDouble(), 2.5);
  EXPECT_THROW(v.Bytes(), EVariantTypeError);
}

// The type is compared as well as the value, so the same number as Integer and Double, or as Date
// and Double, is unequal.
TEST(VariantTest, EqualityComparesTypeAndValue) {
  EXPECT_EQ(Variant(ByteArray{1, 2}), Variant(ByteArray{1, 2}));
  EXPECT_NE(Variant(ByteArray{1, 2}), Variant(ByteArray{1, 3}));
  EXPECT_NE(Variant(int64_t{1}), Variant(1.0));  // same number, other type
  EXPECT_NE(Variant(), Variant::Null());
  EXPECT_EQ(Variant(DateValue{1.5}), Variant(DateValue{1.5}));
  EXPECT_NE(Variant(DateValue{1.5}), Variant(1.5));
}

}  // namespace
}  // namespace platform
