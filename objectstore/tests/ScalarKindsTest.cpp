/*
 * Checks the single-value property kinds (numbers, dates and times, money, texts, truth values) in
 * their long form, which carries its own range, and their short form, which can take range and
 * default from a long definition. The tests drive setters, assignments and comparisons directly,
 * or walk tables whose properties come from the two factory functions. Messages the store would
 * show land in the fixture's list, so a test can tell a silent refusal from a reported one.
 * Payload tests compare written bytes with hand-built records, then load the records through
 * ReadLong or ReadShort. The fixture starts each test in the German locale, on which the expected
 * message texts depend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "objectstore/CompoundProperties.h"
#include "objectstore/ScalarProperties.h"
#include "objectstore/tests/PropertyTestSupport.h"
#include "platform/DateTime.h"

using proptest::Bytes;

namespace {

// gtest builds a new fixture for every test, so the list of shown messages starts empty. Within
// one test it only grows, which is why some tests clear it before a step whose messages they
// compare as a whole.
class ScalarKindsTest : public proptest::StoreFixture {};

using proptest::Payload;
using proptest::ReadLong;
using proptest::ReadShort;

// ---------------------------------------------------------------------------
// Ranges

struct RangeCase {
  // One expected default range. The limits are doubles because every kind in the table, up to the
  // cardinal maximum of 4294967295, has limits a double holds exactly, so the test can compare
  // with plain equality.
  uint8_t kind;
  double minimum;
  double maximum;
};

// The range getters sit on separate base classes, so the function tries one after the other. The
// last cast is to a reference: a property outside these four families throws std::bad_cast instead
// of giving a wrong number. Money answers through the real-number getter here, in whole units and
// not in its stored fixed-point count.
double MinOf(const TPropertyObject& p) {
  if (const auto* i = dynamic_cast<const TPr_CustomNumInteger*>(&p)) return i->GetMinAsInteger();
  if (const auto* r = dynamic_cast<const TPr_CustomNumReal*>(&p)) return r->GetMinAsFloat();
  if (const auto* d = dynamic_cast<const TLongDateValue*>(&p)) return d->GetMinValue();
  return dynamic_cast<const TPr_Cardinal&>(p).GetMinValue();
}
// Has to know the same families as MinOf. A new numeric kind in the range table needs a branch in
// both functions unless it derives from one of these classes.
double MaxOf(const TPropertyObject& p) {
  if (const auto* i = dynamic_cast<const TPr_CustomNumInteger*>(&p)) return i->GetMaxAsInteger();
  if (const auto* r = dynamic_cast<const TPr_CustomNumReal*>(&p)) return r->GetMaxAsFloat();
  if (const auto* d = dynamic_cast<const TLongDateValue*>(&p)) return d->GetMaxValue();
  return dynamic_cast<const TPr_Cardinal&>(p).GetMaxValue();
}

// The smallest long integer allowed by default is -2147483647, one above the smallest int32. The
// limits of the single kind are written as float literals and then widened, because -3.3e37 as a
// double is a different number from -3.3e37f and would fail the exact comparison.
TEST_F(ScalarKindsTest, DefaultRanges) {
  const std::vector<RangeCase> cases = {
      {pkByte, 0, 255},
      {pkSmallInt, -32768, 32767},
      {pkLongInt, -2147483647, 2147483647},
      {pkCardinal, 0, 4294967295.0},
      {pkSingle, static_cast<double>(-3.3e37f), static_cast<double>(3.4e37f)},
      {pkDouble, -1.6e307, 1.7e307},
      {pkMoney, -910000000000000.0, 910000000000000.0},
      {pkDate, -53688.0, 2958465.0},
      {pkTime, 0.0, 0.99999999},
      {pkDateTime, -53688.0, 2958465.0},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(PropertyKindName(c.kind));
    auto p = CreateLongProperty(c.kind, nullptr, 1, "n");
    EXPECT_EQ(MinOf(*p), c.minimum);
    EXPECT_EQ(MaxOf(*p), c.maximum);
  }
  // The stored money value counts ten-thousandths: 910000000000000 units times 10000 is
  // 9100000000000000000, which still fits an int64.
  EXPECT_EQ(TPr_Money(nullptr, 1, "").GetMaxValue(), 9100000000000000000LL);
}

// The current day is read before any property is built, so it is a valid lower bound for the
// defaults. Comparing a date with its own floor proves that it has no time part, and the decoded
// millisecond must be 0 for the kinds that carry a time.
TEST_F(ScalarKindsTest, DateAndTimeDefaultToNowWithoutMilliseconds) {
  const double before = platform::Today();
  TPr_Date date(nullptr, 1, "");
  TPr_Date_Short shortDate(nullptr, nullptr);
  EXPECT_EQ(date.GetValue(), shortDate.GetValue());
  EXPECT_GE(date.GetValue(), before);
  EXPECT_EQ(date.GetValue(), std::floor(date.GetValue()));
  TPr_Time time(nullptr, 1, "");
  EXPECT_GE(time.GetValue(), 0.0);
  EXPECT_LT(time.GetValue(), 1.0);
  EXPECT_EQ(platform::DecodeDateTime(time.GetValue()).millisecond, 0);
  TPr_DateTime now(nullptr, 1, "");
  EXPECT_GE(now.GetValue(), before);
  EXPECT_EQ(platform::DecodeDateTime(now.GetValue()).millisecond, 0);
}

// The smallest int32 fits the type but lies one below the default minimum, so it is the range
// check that refuses it. The flags are reset first, because only then does the unmodified state
// afterwards show that a refused value leaves no mark.
TEST_F(ScalarKindsTest, RefusedValueWarnsWithThreeDecimalsInTheLocale) {
  TPr_LongInt p(nullptr, 1, "");
  p.ResetFlags(false, false);
  p.SetValue(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(p.GetValue(), 0);
  EXPECT_FALSE(p.GetModified());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Der neue Wert (-2147483648,000) ist kleiner als der minimal erforderliche Wert von -2147483647,000. "
            "Der Wert wird nicht übernommen.");
  EXPECT_EQ(shown[0].type, platform::DialogType::Warning);

  shown.clear();
  // The locale changes only the number in the message, 11.000 instead of 11,000; the sentence
  // itself stays German.
  platform::SetCurrentLocale(platform::EnglishLocale());
  TPr_Byte b(nullptr, 1, "");
  b.SetValueAndRange(5, 0, 10);
  b.SetValue(11);
  EXPECT_EQ(b.GetValue(), 5);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Der neue Wert (11.000) ist größer als der maximal zulässige Wert von "
                                               "10.000. Der Wert wird nicht übernommen."}));

  shown.clear();
  // Turning the switch off silences the range message. The value 10 that follows is the maximum
  // itself and is taken, so the limits are inclusive. TearDown turns the switch on again for later
  // tests.
  ShowRangeMessages = false;
  b.SetValue(11);
  EXPECT_TRUE(shown.empty());
  b.SetValue(10);
  EXPECT_EQ(b.GetValue(), 10);
}

// With the value at 3, a minimum of 5 or a maximum of 2 would leave the value outside its own
// range, so both are refused and the old limits 0 and 255 stay. These refusals are reported as
// errors, whereas a refused value is reported as a warning.
TEST_F(ScalarKindsTest, LimitsCannotCrossTheCurrentValue) {
  TPr_Byte p(nullptr, 1, "");
  p.SetValue(3);
  p.SetMinValue(5);
  EXPECT_EQ(p.GetMinValue(), 0);
  p.SetMaxValue(2);
  EXPECT_EQ(p.GetMaxValue(), 255);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text,
            "Der neue Minimalwert ist größer als der aktuelle Wert. Bitte ändern Sie zuerst den aktuellen Wert, bevor "
            "der Minimalwert auf den gewünschten Wert gesetzt werden kann.");
  EXPECT_EQ(shown[0].type, platform::DialogType::Error);
  // Searching backwards from position 0 can match only at the start, so this compares the first
  // sentence and leaves the rest of the text open.
  EXPECT_EQ(shown[1].text.rfind("Der neue Maximalwert ist kleiner als der aktuelle Wert.", 0), 0u);
  EXPECT_EQ(shown[1].type, platform::DialogType::Error);

  // Limits equal to the value are allowed, even when the range shrinks to the single number 3. The
  // flags are cleared before, so the modified state must come from the changed limits.
  p.ResetFlags(false, false);
  p.SetMinValue(3);
  p.SetMaxValue(3);
  EXPECT_EQ(p.GetMinValue(), 3);
  EXPECT_EQ(p.GetMaxValue(), 3);
  EXPECT_TRUE(p.GetModified());
  EXPECT_EQ(shown.size(), 2u);
}

// SetValueAndRange(5, 10, 1) through each kind's own signature.
bool SetFiveTenOne(TPropertyObject& p) {
  // The arguments are value, minimum and maximum, so the minimum 10 lies above the maximum 1. All
  // three numbers fit every kind tested, which keeps the check for arguments outside the type out
  // of the result.
  if (auto* i = dynamic_cast<TPr_CustomNumInteger*>(&p)) return i->SetValueAndRange(5, 10, 1);
  if (auto* r = dynamic_cast<TPr_CustomNumReal*>(&p)) return r->SetValueAndRange(5, 10, 1);
  if (auto* d = dynamic_cast<TLongDateValue*>(&p)) return d->SetValueAndRange(5, 10, 1);
  return dynamic_cast<TPr_Cardinal&>(p).SetValueAndRange(5, 10, 1);
}

// The value 5 is also below the given minimum and above the given maximum, yet exactly one message
// may appear. The inverted range therefore has to be found before the value is compared with the
// limits. For the time kind the numbers also exceed its default range, and the answer must still
// be the same.
TEST_F(ScalarKindsTest, SetValueAndRangeRefusesAnInvertedRange) {
  for (uint8_t kind : {pkByte, pkSmallInt, pkLongInt, pkCardinal, pkSingle, pkDouble, pkMoney, pkDate, pkTime,
                       pkDateTime}) {
    SCOPED_TRACE(PropertyKindName(kind));
    shown.clear();
    auto p = CreateLongProperty(kind, nullptr, 1, "");
    EXPECT_FALSE(SetFiveTenOne(*p));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Der neue Maximalwert ist kleiner als der neue Minimalwert!"}));
    EXPECT_EQ(shown[0].type, platform::DialogType::Error);
  }
}

// Two kinds of refusal are kept apart. An argument the type cannot take, such as 300 or -1 for a
// byte, gives false without a message; a value that fits the type but not the new range gives
// false with a warning. For money, -1e16 units would be -1e20 ten-thousandths, far outside an
// int64.
TEST_F(ScalarKindsTest, SetValueAndRangeRefusesArgumentsOutsideTheType) {
  TPr_Byte byte(nullptr, 1, "");
  EXPECT_FALSE(byte.SetValueAndRange(5, 0, 300));
  EXPECT_FALSE(byte.SetValueAndRange(-1, -1, 3));
  TPr_SmallInt small(nullptr, 1, "");
  EXPECT_FALSE(small.SetValueAndRange(5, -40000, 10));
  TPr_Single single(nullptr, 1, "");
  // The type bound of the single kind is wider than its default range: -3.3e38 is accepted as a
  // new minimum although the default is -3.3e37, while -3.35e38 is already too low.
  EXPECT_FALSE(single.SetValueAndRange(0, -3.35e38, 1));
  EXPECT_TRUE(single.SetValueAndRange(0, -3.3e38, 3.4e38));
  TPr_Money money(nullptr, 1, "");
  EXPECT_FALSE(money.SetValueAndRange(0, -1e16, 1));
  EXPECT_TRUE(shown.empty());

  // A value outside the new range is refused with the range warning.
  EXPECT_FALSE(byte.SetValueAndRange(20, 0, 10));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type, platform::DialogType::Warning);

  // The earlier refusals must not have spoiled the property: a valid call still sets value,
  // minimum and maximum together and marks it as modified.
  byte.ResetFlags(false, false);
  EXPECT_TRUE(byte.SetValueAndRange(7, 2, 9));
  EXPECT_EQ(byte.GetValue(), 7);
  EXPECT_EQ(byte.GetMinValue(), 2);
  EXPECT_EQ(byte.GetMaxValue(), 9);
  EXPECT_TRUE(byte.GetModified());
}

// False has two meanings here: the value was stored rounded, or it was not stored at all. A caller
// who needs to know which must read the value back. 0.1 has no exact float and gives false
// although it is stored; 0.5 is a power of two and gives true.
TEST_F(ScalarKindsTest, SetAsFloatAnswersWhetherTheValueWasTakenExactly) {
  TPr_Single single(nullptr, 1, "");
  EXPECT_FALSE(single.SetAsFloat(0.1));
  EXPECT_EQ(single.GetValue(), 0.1f);
  EXPECT_TRUE(single.SetAsFloat(0.5));
  TPr_Double dbl(nullptr, 1, "");
  EXPECT_TRUE(dbl.SetAsFloat(0.1));
  EXPECT_EQ(dbl.GetValue(), 0.1);

  TPr_Money money(nullptr, 1, "");
  // 0.03125 times 10000 is 312.5, which cannot be stored as a whole count. The value read back is
  // 0.0312, not the number passed in, hence false.
  EXPECT_FALSE(money.SetAsFloat(0.03125));
  EXPECT_EQ(money.GetValue(), 312);  // the half 312.5 goes to the even 312
  EXPECT_EQ(money.GetAsFloat(), 0.0312);
  EXPECT_TRUE(money.SetAsFloat(1.5));
  EXPECT_EQ(money.GetValue(), 15000);
  EXPECT_FALSE(money.SetAsFloat(1e16));  // beyond the money type: no message
  EXPECT_TRUE(shown.empty());
  // 9.2e14 units are 9.2e18 ten-thousandths. That fits an int64, whose largest value is about
  // 9.22e18, but exceeds the default maximum of 9.1e18, so the range check answers and shows its
  // warning.
  EXPECT_FALSE(money.SetAsFloat(9.2e14));  // within the type, above the maximum: refused with a warning
  EXPECT_EQ(money.GetValue(), 15000);
  EXPECT_EQ(shown.size(), 1u);

  EXPECT_TRUE(money.SetMaxAsFloat(2.5));
  EXPECT_EQ(money.GetMaxValue(), 25000);
  EXPECT_FALSE(money.SetMinAsFloat(2.0));  // above the value 1.5
  EXPECT_TRUE(single.SetMinAsFloat(-1.0));
  EXPECT_EQ(single.GetMinAsFloat(), -1.0);
}

// Numbers that do not fit a byte (300, -1, and 256 as a maximum) are refused silently, because the
// type check comes before the range check. 251 fits a byte but exceeds the maximum of 250 set just
// before, so it is the first to cause a message.
TEST_F(ScalarKindsTest, SetAsIntegerChecksTheType) {
  TPr_Byte byte(nullptr, 1, "");
  EXPECT_FALSE(byte.SetAsInteger(300));
  EXPECT_FALSE(byte.SetAsInteger(-1));
  EXPECT_TRUE(byte.SetAsInteger(200));
  EXPECT_EQ(byte.GetValue(), 200);
  EXPECT_FALSE(byte.SetMaxAsInteger(256));
  EXPECT_TRUE(byte.SetMaxAsInteger(250));
  EXPECT_TRUE(byte.SetMinAsInteger(100));
  EXPECT_EQ(byte.GetMinAsInteger(), 100);
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(byte.SetAsInteger(251));  // above the maximum
  EXPECT_EQ(shown.size(), 1u);
  TPr_LongInt longInt(nullptr, 1, "");
  EXPECT_TRUE(longInt.SetAsInteger(2147483647));
}

// While DateTimeKind has its default, the long date-time takes -60000 although its minimum is
// -53688.
TEST_F(ScalarKindsTest, DateTimeChecksOnlyWithKindFour) {
  TPr_DateTime p(nullptr, 1, "");
  p.SetValue(-60000.0);
  EXPECT_EQ(p.GetValue(), -60000.0);
  EXPECT_TRUE(shown.empty());

  p.DateTimeKind = 4;
  // The value must return into the range first; otherwise it would already be -60000 and the
  // refusal of the same number could not be seen. The message prints plain numbers with three
  // decimals here, not dates.
  p.SetValue(0.0);
  p.SetValue(-60000.0);
  EXPECT_EQ(p.GetValue(), 0.0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Der neue Wert (-60000,000) ist kleiner als der minimal erforderliche "
                                               "Wert von -53688,000. Der Wert wird nicht übernommen."}));
}

// Dates are day counts and times are fractions of a day: 43000 is 22.09.2017, 44000 is 18.06.2020,
// 0.875 times 24 is 21:00 and 0.75 times 24 is 18:00. Unlike the long date-time, these two kinds
// put formatted dates and times into the warning.
TEST_F(ScalarKindsTest, DateAndTimeRangeTextsUseTheLocaleFormats) {
  TPr_Date date(nullptr, 1, "");
  ASSERT_TRUE(date.SetValueAndRange(45000.0, 44000.0, 46000.0));
  date.SetValue(43000.0);
  TPr_Time time(nullptr, 1, "");
  ASSERT_TRUE(time.SetValueAndRange(0.5, 0.25, 0.75));
  time.SetValue(0.875);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Der neue Wert (22.09.2017) ist kleiner als der minimal erforderliche Wert von 18.06.2020. "
                         "Der Wert wird nicht übernommen.",
                         "Der neue Wert (21:00:00) ist größer als der maximal zulässige Wert von 18:00:00. "
                         "Der Wert wird nicht übernommen."}));
  EXPECT_EQ(date.GetValue(), 45000.0);
  EXPECT_EQ(time.GetValue(), 0.5);
}

// A short value has no limits of its own. It is held to the 0 to 10 of its definition, so 11 is
// refused and 10 is taken. With CheckRange off even -5 goes in.
TEST_F(ScalarKindsTest, ShortValuesRespectTheirDefinition) {
  TPr_SmallInt definition(nullptr, 5, "def");
  ASSERT_TRUE(definition.SetValueAndRange(4, 0, 10));
  TPr_SmallInt_Short value(nullptr, &definition);
  value.SetValue(11);
  EXPECT_EQ(value.GetValue(), 0);
  EXPECT_EQ(shown.size(), 1u);
  value.SetValue(10);
  EXPECT_EQ(value.GetValue(), 10);
  value.CheckRange = false;
  value.SetValue(-5);
  EXPECT_EQ(value.GetValue(), -5);

  // Without a definition every value of the type is taken.
  TPr_Double_Short free(nullptr, nullptr);
  free.SetValue(1e300);
  EXPECT_EQ(free.GetValue(), 1e300);

  // A definition of another kind gives no range.
  TPr_Byte_Short byte(nullptr, &definition);
  // The definition allows 0 to 10 but is a small integer, while the value is a byte. Because the
  // kinds differ, its limits do not count and 255 is taken.
  byte.SetValue(255);
  EXPECT_EQ(byte.GetValue(), 255);

  // The short date-time checks with its definition's DateTimeKind, whatever it is.
  TPr_DateTime dtDefinition(nullptr, 1, "");
  ASSERT_TRUE(dtDefinition.SetValueAndRange(40000.0, 40000.0, 41000.0));
  dtDefinition.DateTimeKind = 1;
  TPr_DateTime_Short dt(nullptr, &dtDefinition);
  // Drops the message left by the refused 11 above, so that the following comparison sees only the
  // date-time warning.
  shown.clear();
  dt.SetValue(39950.0);
  EXPECT_NE(dt.GetValue(), 39950.0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Der neue Wert (17.05.2009) ist kleiner als der minimal erforderliche "
                                               "Wert von 06.07.2009. Der Wert wird nicht übernommen."}));
}

// The default may come from a definition of a related kind: a text definition serves a
// five-character value, which cuts "Vorgabe" to "Vorga" and takes over AuxWord as well.
TEST_F(ScalarKindsTest, TakeDefaultValueCopiesTheDefinition) {
  TPr_Text textDefinition(nullptr, 1, "");
  textDefinition.SetValue("Vorgabe");
  textDefinition.AuxWord = 4;
  TPr_CharN_Short chars(nullptr, &textDefinition, pkChar5);
  chars.TakeDefaultValue();
  EXPECT_EQ(chars.GetValue(), "Vorga");
  EXPECT_EQ(chars.AuxWord, 4);

  TPr_Double doubleDefinition(nullptr, 1, "");
  doubleDefinition.SetValue(2.5);
  TPr_Double_Short number(nullptr, &doubleDefinition);
  // Cleared so that the modified flag checked below can only come from TakeDefaultValue.
  number.ResetFlags(false, false);
  number.TakeDefaultValue();
  EXPECT_EQ(number.GetValue(), 2.5);
  EXPECT_TRUE(number.GetModified());

  TPr_Condition conditionDefinition(nullptr, 1, "");
  conditionDefinition.SetValue(true);
  TPr_Condition_Short condition(nullptr, &conditionDefinition);
  condition.TakeDefaultValue();
  EXPECT_TRUE(condition.GetValue());

  TPr_Cardinal cardinalDefinition(nullptr, 1, "");
  // 4000000000 is above the int32 maximum of 2147483647, so a default that passed through a signed
  // 32-bit number would arrive changed.
  cardinalDefinition.SetValueAndRange(4000000000u, 0, 4294967295u);
  TPr_Cardinal_Short cardinal(nullptr, &cardinalDefinition);
  cardinal.TakeDefaultValue();
  EXPECT_EQ(cardinal.GetValue(), 4000000000u);

  // Without a definition nothing happens.
  TPr_Double_Short alone(nullptr, nullptr);
  alone.SetValue(1.0);
  alone.TakeDefaultValue();
  EXPECT_EQ(alone.GetValue(), 1.0);
}

// Option bit 3 has the value 8. When it is set, the default is the current date or time instead of
// the definition's value, and the definition's range still holds it. The range here ends
// yesterday, so today is pulled back to today - 1.
TEST_F(ScalarKindsTest, DateDefaultsFollowOptionBitThree) {
  const double today = platform::Today();
  TPr_Date definition(nullptr, 1, "");
  ASSERT_TRUE(definition.SetValueAndRange(today - 10, today - 20, today - 1));
  TPr_Date_Short value(nullptr, &definition);
  value.TakeDefaultValue();
  EXPECT_EQ(value.GetValue(), today - 10);  // bit 3 clear: the definition's value
  definition.Options = 8;
  value.TakeDefaultValue();
  EXPECT_EQ(value.GetValue(), today - 1);  // today, held to the maximum of yesterday

  TPr_Time timeDefinition(nullptr, 1, "");
  // A range of 0 to 0 makes the result independent of the clock: whatever the time of day, it is
  // held to 0.0.
  ASSERT_TRUE(timeDefinition.SetValueAndRange(0.0, 0.0, 0.0));
  timeDefinition.Options = 8;
  TPr_Time_Short time(nullptr, &timeDefinition);
  time.TakeDefaultValue();
  EXPECT_EQ(time.GetValue(), 0.0);

  TPr_DateTime dtDefinition(nullptr, 1, "");
  ASSERT_TRUE(dtDefinition.SetValueAndRange(0.0, -53688.0, 2958465.0));
  dtDefinition.Options = 8;
  // DateTimeKind chooses which part of the current moment becomes the default. With 1 only the
  // whole day number stays, with 2 only the fraction below 1.
  dtDefinition.DateTimeKind = 1;
  TPr_DateTime_Short dt(nullptr, &dtDefinition);
  dt.TakeDefaultValue();
  EXPECT_EQ(dt.GetValue(), std::floor(dt.GetValue()));  // the current date only
  EXPECT_GE(dt.GetValue(), today);
  dtDefinition.DateTimeKind = 2;
  dt.TakeDefaultValue();
  EXPECT_LT(dt.GetValue(), 1.0);  // the current time of day only
}

// Texts longer than MaxLength are cut without being refused. The limit starts at the length
// belonging to the kind and can be lowered on the object. The accented example has seven
// characters of two UTF-8 bytes each; a cut after five bytes would keep two and a half of them.
TEST_F(ScalarKindsTest, CharNKeepsItsFirstCharacters) {
  TPr_Char5 p(nullptr, 1, "");
  EXPECT_EQ(p.MaxLength, 5);
  p.SetValue("ab");
  EXPECT_EQ(p.GetValue(), "ab");
  p.SetValue("abcdefg");
  EXPECT_EQ(p.GetValue(), "abcde");
  p.SetValue("äöüßéèê");  // characters, not bytes
  EXPECT_EQ(p.GetValue(), "äöüßé");
  TPr_CharN_Short s(nullptr, nullptr, pkChar100);
  EXPECT_EQ(s.MaxLength, 100);
  s.MaxLength = 3;
  s.SetValue("abcdef");
  EXPECT_EQ(s.GetValue(), "abc");
  // AssignValue cuts as well.
  TPr_Text text(nullptr, 1, "");
  text.SetValue("langer Text");
  EXPECT_TRUE(p.AssignValue(text));
  EXPECT_EQ(p.GetValue(), "lange");
}

// At version 17 the payload is a length, two bytes a character, AuxWord and MaxLength: 4 + 6 + 2 +
// 4 = 16 bytes. At version 15 characters take one byte and MaxLength is missing, giving 4 + 3 + 2
// = 9. The property name is empty, so the version 17 header size that Payload cuts off does not
// depend on the character width.
TEST_F(ScalarKindsTest, CharNMaxLengthIsStoredFromVersionSixteen) {
  TPr_Char20 p(nullptr, 1, "");
  p.MaxLength = 3;
  p.SetValue("abc");
  EXPECT_EQ(Payload(p, 17), Bytes().Str("abc").I16(-1).I32(3).Data());
  EXPECT_EQ(Payload(p, 15), Bytes().Str("abc", 15).I16(-1).Data());

  // Without a stored MaxLength the reader keeps the 20 that belongs to the kind; from version 16
  // on the stored 3 replaces it.
  auto read15 = ReadLong(pkChar20, 15, Bytes().Str("abc", 15).I16(-1).Data());
  EXPECT_EQ(dynamic_cast<TPr_CharN&>(*read15).MaxLength, 20);
  auto read16 = ReadLong(pkChar20, 16, Bytes().Str("abc", 16).I16(-1).I32(3).Data());
  EXPECT_EQ(dynamic_cast<TPr_CharN&>(*read16).MaxLength, 3);
  auto shortRead = ReadShort(pkChar10, 10, Bytes().Str("xy", 10).Data());
  auto& chars = dynamic_cast<TPr_CharN_Short&>(*shortRead);
  EXPECT_EQ(chars.MaxLength, 10);
  EXPECT_EQ(chars.AuxWord, -1);  // before version 11
  EXPECT_EQ(chars.GetValue(), "xy");
}

// ---------------------------------------------------------------------------
// AssignValue and Compare

struct AssignCase {
  // One source and target pair. The flag picks the form of the source only; each target is tested
  // in both forms and both must give the same answer.
  uint8_t target;
  uint8_t source;
  bool shortSource;
  bool accepted;
};

// Acceptance depends on the kinds, not on the values, so fresh properties are enough. The table is
// not symmetric: a double takes a byte, but a byte does not take a double. A date takes a
// date-time but no plain time, and a time takes a date-time but no plain date. A cardinal refuses
// even another cardinal.
TEST_F(ScalarKindsTest, AssignValueAcceptsTheListedSources) {
  const std::vector<AssignCase> cases = {
      {pkByte, pkSmallInt, false, true},    {pkByte, pkLongInt, true, true},    {pkByte, pkDouble, false, false},
      {pkLongInt, pkCardinal, false, false}, {pkDouble, pkByte, true, true},    {pkDouble, pkMoney, false, true},
      {pkMoney, pkSingle, true, true},       {pkSingle, pkText, false, false},  {pkDate, pkDateTime, true, true},
      {pkDate, pkTime, false, false},        {pkTime, pkDateTime, false, true}, {pkTime, pkDate, true, false},
      {pkDateTime, pkDate, true, true},      {pkDateTime, pkTime, false, true}, {pkText, pkChar5, true, true},
      {pkText, pkLink, false, true},         {pkChar10, pkText, true, true},    {pkText, pkByte, false, false},
      {pkBoolean, pkCondition, true, true},  {pkCondition, pkBoolean, false, true},
      {pkBoolean, pkByte, false, false},     {pkCardinal, pkCardinal, false, false},
      {pkCardinal, pkLongInt, true, false},
  };
  for (const AssignCase& c : cases) {
    SCOPED_TRACE(PropertyKindName(c.target) + " <- " + PropertyKindName(c.source) + (c.shortSource ? " short" : ""));
    std::unique_ptr<TCustomPropertyObject> source;
    if (c.shortSource) {
      source = CreateShortProperty(c.source, nullptr, nullptr);
    } else {
      source = CreateLongProperty(c.source, nullptr, 1, "");
    }
    auto longTarget = CreateLongProperty(c.target, nullptr, 1, "");
    auto shortTarget = CreateShortProperty(c.target, nullptr, nullptr);
    EXPECT_EQ(longTarget->AssignValue(*source), c.accepted);
    EXPECT_EQ(shortTarget->AssignValue(*source), c.accepted);
  }
}

// Each target keeps the part it can hold. 13:30 on day 39950 is 39950.5625: the date keeps 39950
// and the time keeps 0.5625, which is 13.5 / 24. The time is compared with a small tolerance,
// because splitting the fraction off a large number can cost its last bits.
TEST_F(ScalarKindsTest, AssignValueTakesTheValueThroughTheSetter) {
  TPr_DateTime_Short dt(nullptr, nullptr);
  dt.SetValue(platform::EncodeDateTime({2009, 5, 17, 13, 30, 0, 0}));
  TPr_Date date(nullptr, 1, "");
  EXPECT_TRUE(date.AssignValue(dt));
  EXPECT_EQ(date.GetValue(), 39950.0);  // 2009-05-17, midnight
  TPr_Time_Short time(nullptr, nullptr);
  EXPECT_TRUE(time.AssignValue(dt));
  EXPECT_DOUBLE_EQ(time.GetValue(), 13.5 / 24.0);

  TPr_Money_Short money(nullptr, nullptr);
  TPr_SmallInt_Short small(nullptr, nullptr);
  // Whole numbers are scaled on the way into money: -7 becomes -70000 ten-thousandths.
  small.SetValue(-7);
  EXPECT_TRUE(money.AssignValue(small));
  EXPECT_EQ(money.GetValue(), -70000);

  // The target's range applies: a refused value leaves it unchanged, and the
  // source is still accepted.
  TPr_Byte byte(nullptr, 1, "");
  TPr_LongInt big(nullptr, 1, "");
  big.SetValue(1000);
  EXPECT_TRUE(byte.AssignValue(big));
  EXPECT_EQ(byte.GetValue(), 0);

  TPr_Boolean_Short truth(nullptr, nullptr);
  TPr_Condition condition(nullptr, 1, "");
  condition.SetValue(true);
  truth.ResetFlags(false, false);
  EXPECT_TRUE(truth.AssignValue(condition));
  EXPECT_TRUE(truth.GetValue());
  EXPECT_TRUE(truth.GetModified());
}

// Compare answers -1, 0 or 1 for order and -2 when the two cannot be compared, so a caller must
// test for -2 before reading a negative result as "less".
TEST_F(ScalarKindsTest, ShortComparisons) {
  TPr_Boolean_Short yes(nullptr, nullptr), no(nullptr, nullptr), alsoNo(nullptr, nullptr);
  yes.SetValue(true);
  EXPECT_EQ(yes.Compare(no), 1);
  EXPECT_EQ(no.Compare(yes), -1);
  EXPECT_EQ(no.Compare(alsoNo), 0);
  TPr_Condition_Short condition(nullptr, nullptr);
  EXPECT_EQ(no.Compare(condition), -2);

  TPr_Double_Short a(nullptr, nullptr), b(nullptr, nullptr);
  a.SetValue(1.0);
  // Near 1.0 neighbouring doubles lie about 2.2e-16 apart, so this sum rounds back to exactly 1.0
  // and both sides hold the same value.
  b.SetValue(1.0 + 1e-16);
  EXPECT_EQ(a.Compare(b), 0);
  b.SetValue(2.0);
  EXPECT_EQ(a.Compare(b), -1);
  EXPECT_EQ(b.Compare(a), 1);
  TPr_Single_Short single(nullptr, nullptr);
  EXPECT_EQ(a.Compare(single), -2);

  TPr_Cardinal definition(nullptr, 1, "");
  definition.SetValueAndRange(4294967295u, 0, 4294967295u);
  TPr_Cardinal_Short big(nullptr, &definition), small(nullptr, nullptr);
  big.TakeDefaultValue();
  EXPECT_EQ(big.Compare(small), 1);  // unsigned: never -1 < 0

  TPr_Money_Short m1(nullptr, nullptr), m2(nullptr, nullptr);
  m1.SetValue(15000);
  m2.SetValue(14999);
  EXPECT_EQ(m1.Compare(m2), 1);

  TPr_Date_Short d1(nullptr, nullptr), d2(nullptr, nullptr);
  d1.SetValue(100.0);
  d2.SetValue(100.0);
  EXPECT_EQ(d1.Compare(d2), 0);
  TPr_DateTime_Short dt(nullptr, nullptr);
  // Date and date-time do not compare even though AssignValue accepts one for the other.
  EXPECT_EQ(d1.Compare(dt), -2);

  TPr_Text_Short t1(nullptr, nullptr);
  TPr_CharN_Short t2(nullptr, nullptr, pkChar20);
  t1.SetValue("apfel");
  t2.SetValue("Birne");
  // By bytes "apfel" would come after "Birne", because lower-case letters have higher codes than
  // capitals. The two sides are also of different kinds, so texts and fixed-length texts do
  // compare with each other.
  EXPECT_EQ(t1.Compare(t2), -1);  // locale order, not byte order
  EXPECT_EQ(t2.Compare(t1), 1);
  t2.SetValue("apfel");
  EXPECT_EQ(t1.Compare(t2), 0);
  EXPECT_EQ(t1.Compare(d1), -2);

  // Long properties are never comparable.
  TPr_Double l1(nullptr, 1, ""), l2(nullptr, 1, "");
  EXPECT_EQ(l1.Compare(l2), -2);
}

// ---------------------------------------------------------------------------
// Text forms

struct TextCase {
  const char* name;
  // Builds the property anew when its row runs, so nothing is created while the table is set up
  // and no state passes between rows.
  std::function<std::unique_ptr<TCustomPropertyObject>()> make;
  const char* german;
  const char* english;
};

// The single 0.1f appears with 15 significant digits of its widened value, which is why it does
// not read 0,1. Money 123456 is 12,3456. A date-time exactly at midnight leaves out its time. The
// truth values read Ja and Nein in both locales.
TEST_F(ScalarKindsTest, TextForms) {
  const std::vector<TextCase> cases = {
      {"byte", [] { auto p = std::make_unique<TPr_Byte>(nullptr, 1, ""); p->SetValue(200); return p; }, "200", "200"},
      {"smallint", [] { auto p = std::make_unique<TPr_SmallInt_Short>(nullptr, nullptr); p->SetValue(-12); return p; },
       "-12", "-12"},
      {"cardinal",
       [] {
         auto p = std::make_unique<TPr_Cardinal>(nullptr, 1, "");
         p->SetValueAndRange(4294967295u, 0, 4294967295u);
         return p;
       },
       "4294967295", "4294967295"},
      {"single", [] { auto p = std::make_unique<TPr_Single>(nullptr, 1, ""); p->SetValue(0.1f); return p; },
       "0,100000001490116", "0.100000001490116"},
      {"double", [] { auto p = std::make_unique<TPr_Double_Short>(nullptr, nullptr); p->SetValue(1.5); return p; },
       "1,5", "1.5"},
      {"double large", [] { auto p = std::make_unique<TPr_Double>(nullptr, 1, ""); p->SetValue(1e20); return p; },
       "1E20", "1E20"},
      {"money", [] { auto p = std::make_unique<TPr_Money>(nullptr, 1, ""); p->SetValue(123456); return p; },
       "12,3456", "12.3456"},
      {"date", [] { auto p = std::make_unique<TPr_Date>(nullptr, 1, ""); p->SetValue(39950.0); return p; },
       "17.05.2009", "5/17/2009"},
      {"time", [] { auto p = std::make_unique<TPr_Time_Short>(nullptr, nullptr); p->SetValue(0.5625); return p; },
       "13:30:00", "1:30:00 PM"},
      {"datetime",
       [] { auto p = std::make_unique<TPr_DateTime>(nullptr, 1, ""); p->SetValue(39950.5625); return p; },
       "17.05.2009 13:30:00", "5/17/2009 1:30:00 PM"},
      {"datetime midnight",
       [] { auto p = std::make_unique<TPr_DateTime_Short>(nullptr, nullptr); p->SetValue(39950.0); return p; },
       "17.05.2009", "5/17/2009"},
      {"boolean", [] { auto p = std::make_unique<TPr_Boolean>(nullptr, 1, ""); p->SetValue(true); return p; }, "Ja",
       "Ja"},
      {"condition", [] { return std::make_unique<TPr_Condition_Short>(nullptr, nullptr); }, "Nein", "Nein"},
      {"text", [] { auto p = std::make_unique<TPr_Char10>(nullptr, 1, ""); p->SetValue("Dach"); return p; }, "Dach",
       "Dach"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = c.make();
    // The locale is set right before each call because the text is formed at the moment of asking;
    // one property must give both forms.
    platform::SetCurrentLocale(platform::GermanLocale());
    EXPECT_EQ(p->GetAsText(), c.german);
    platform::SetCurrentLocale(platform::EnglishLocale());
    EXPECT_EQ(p->GetAsText(), c.english);
  }
}

TEST_F(ScalarKindsTest, OnGetTextMayReplaceTheText) {
  TPr_Double_Short p(nullptr, nullptr);
  p.SetValue(2.0);
  // The handler receives the finished text by reference, here "2", and what it leaves there is the
  // result. The trailing 14 is the kind number of the sending property.
  p.OnGetText = [](const TCustomPropertyObject& sender, std::string& text) {
    text = "[" + text + "] " + std::to_string(sender.Kind());
  };
  EXPECT_EQ(p.GetAsText(), "[2] 14");
}

// ---------------------------------------------------------------------------
// Payloads

struct PayloadCase {
  const char* name;
  std::function<std::unique_ptr<TCustomPropertyObject>()> make;
  // The bytes expected behind the header at version 17.
  std::vector<uint8_t> payload;
};

// A long number writes two int32 info fields, then value, minimum and maximum in the width of its
// type; the byte row makes 4 + 4 + 1 + 1 + 1 = 11 bytes. The long date-time adds one byte for
// DateTimeKind. A short number writes its value alone, since its range belongs to the definition.
TEST_F(ScalarKindsTest, PayloadsAreByteExactAndReadBack) {
  const std::vector<PayloadCase> cases = {
      {"text",
       [] {
         auto p = std::make_unique<TPr_Text>(nullptr, 1, "");
         p->SetValue("Ab");
         p->AuxWord = 3;
         return p;
       },
       Bytes().Str("Ab").I16(3).Data()},
      {"byte",
       [] {
         auto p = std::make_unique<TPr_Byte>(nullptr, 1, "");
         p->SetValueAndRange(7, 1, 9);
         p->NumInfo1 = 5;
         p->NumInfo2 = -6;
         return p;
       },
       Bytes().I32(5).I32(-6).U8(7).U8(1).U8(9).Data()},
      {"smallint", [] { auto p = std::make_unique<TPr_SmallInt>(nullptr, 1, ""); p->SetValue(-2); return p; },
       Bytes().I32(0).I32(0).I16(-2).I16(-32768).I16(32767).Data()},
      {"longint", [] { return std::make_unique<TPr_LongInt>(nullptr, 1, ""); },
       Bytes().I32(0).I32(0).I32(0).I32(-2147483647).I32(2147483647).Data()},
      {"cardinal", [] { return std::make_unique<TPr_Cardinal>(nullptr, 1, ""); },
       Bytes().I32(0).I32(0).U32(0).U32(0).U32(4294967295u).Data()},
      {"single", [] { auto p = std::make_unique<TPr_Single>(nullptr, 1, ""); p->SetValue(1.5f); return p; },
       Bytes().I32(0).I32(0).F32(1.5f).F32(-3.3e37f).F32(3.4e37f).Data()},
      {"double", [] { auto p = std::make_unique<TPr_Double>(nullptr, 1, ""); p->SetValue(0.25); return p; },
       Bytes().I32(0).I32(0).F64(0.25).F64(-1.6e307).F64(1.7e307).Data()},
      {"money", [] { auto p = std::make_unique<TPr_Money>(nullptr, 1, ""); p->SetValue(15000); return p; },
       Bytes().I32(0).I32(0).I64(15000).I64(-9100000000000000000LL).I64(9100000000000000000LL).Data()},
      {"date", [] { auto p = std::make_unique<TPr_Date>(nullptr, 1, ""); p->SetValue(39950.0); return p; },
       Bytes().I32(0).I32(0).F64(39950.0).F64(-53688.0).F64(2958465.0).Data()},
      {"time", [] { auto p = std::make_unique<TPr_Time>(nullptr, 1, ""); p->SetValue(0.5); return p; },
       Bytes().I32(0).I32(0).F64(0.5).F64(0.0).F64(0.99999999).Data()},
      {"datetime",
       [] {
         auto p = std::make_unique<TPr_DateTime>(nullptr, 1, "");
         p->SetValue(39950.5);
         p->DateTimeKind = 3;
         return p;
       },
       Bytes().I32(0).I32(0).F64(39950.5).F64(-53688.0).F64(2958465.0).U8(3).Data()},
      {"boolean", [] { auto p = std::make_unique<TPr_Boolean>(nullptr, 1, ""); p->SetValue(true); return p; },
       Bytes().U8(1).Data()},
      {"condition",
       [] {
         auto p = std::make_unique<TPr_Condition>(nullptr, 1, "");
         p->ConditionInfo2 = 9;
         return p;
       },
       Bytes().U8(0).U8(1).I32(9).Data()},
      {"short text", [] { auto p = std::make_unique<TPr_Text_Short>(nullptr, nullptr); p->SetValue("x"); return p; },
       Bytes().Str("x").I16(-1).Data()},
      {"short chars",
       [] { auto p = std::make_unique<TPr_CharN_Short>(nullptr, nullptr, pkChar35); p->SetValue("x"); return p; },
       Bytes().Str("x").I16(-1).I32(35).Data()},
      {"short byte", [] { auto p = std::make_unique<TPr_Byte_Short>(nullptr, nullptr); p->SetValue(200); return p; },
       Bytes().U8(200).Data()},
      {"short smallint",
       [] { auto p = std::make_unique<TPr_SmallInt_Short>(nullptr, nullptr); p->SetValue(-300); return p; },
       Bytes().I16(-300).Data()},
      {"short longint",
       [] { auto p = std::make_unique<TPr_LongInt_Short>(nullptr, nullptr); p->SetValue(-70000); return p; },
       Bytes().I32(-70000).Data()},
      {"short cardinal", [] { return std::make_unique<TPr_Cardinal_Short>(nullptr, nullptr); }, Bytes().U32(0).Data()},
      {"short single",
       [] { auto p = std::make_unique<TPr_Single_Short>(nullptr, nullptr); p->SetValue(-2.5f); return p; },
       Bytes().F32(-2.5f).Data()},
      {"short money", [] { auto p = std::make_unique<TPr_Money_Short>(nullptr, nullptr); p->SetValue(-1); return p; },
       Bytes().I64(-1).Data()},
      {"short date", [] { auto p = std::make_unique<TPr_Date_Short>(nullptr, nullptr); p->SetValue(2.0); return p; },
       Bytes().F64(2.0).Data()},
      {"short datetime",
       [] { auto p = std::make_unique<TPr_DateTime_Short>(nullptr, nullptr); p->SetValue(2.5); return p; },
       Bytes().F64(2.5).Data()},
      {"short condition",
       [] { auto p = std::make_unique<TPr_Condition_Short>(nullptr, nullptr); p->SetValue(true); return p; },
       Bytes().U8(1).Data()},
  };
  for (const PayloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = c.make();
    EXPECT_EQ(Payload(*p), c.payload);
    // Read back into a fresh property of the kind and written again: the same bytes.
    std::unique_ptr<TCustomPropertyObject> back;
    // Long and short records have different headers, so the class of the property decides which
    // reader builds the record. Both readers also check that loading leaves no byte over.
    if (dynamic_cast<TPropertyObject*>(p.get())) {
      back = ReadLong(p->Kind(), 17, c.payload);
    } else {
      back = ReadShort(p->Kind(), 17, c.payload);
    }
    EXPECT_EQ(Payload(*back), c.payload);
    // Comparing the texts too shows that the value has the same meaning after loading, not just
    // the same bytes when written again.
    EXPECT_EQ(back->GetAsText(), p->GetAsText());
  }
}

TEST_F(ScalarKindsTest, PayloadVersionGates) {
  // Text before version 11 has no AuxWord.
  auto text = ReadLong(pkText, 10, Bytes().Str("alt", 10).Data());
  EXPECT_EQ(dynamic_cast<TPr_Text&>(*text).AuxWord, -1);
  EXPECT_EQ(dynamic_cast<TPr_Text&>(*text).GetValue(), "alt");

  // DateTime before version 11 holds an int32 kind, taken when it fits a byte.
  auto dt = ReadLong(pkDateTime, 10, Bytes().I32(0).I32(0).F64(1.0).F64(0.0).F64(2.0).I32(4).Data());
  EXPECT_EQ(dynamic_cast<TPr_DateTime&>(*dt).DateTimeKind, 4);
  // 300 and -1 do not fit a byte. Both leave DateTimeKind at 0 instead of being cut down to their
  // low byte, which would give 44 and 255.
  auto dtWide = ReadLong(pkDateTime, 10, Bytes().I32(0).I32(0).F64(1.0).F64(0.0).F64(2.0).I32(300).Data());
  EXPECT_EQ(dynamic_cast<TPr_DateTime&>(*dtWide).DateTimeKind, 0);
  auto dtNegative = ReadLong(pkDateTime, 10, Bytes().I32(0).I32(0).F64(1.0).F64(0.0).F64(2.0).I32(-1).Data());
  EXPECT_EQ(dynamic_cast<TPr_DateTime&>(*dtNegative).DateTimeKind, 0);

  // Reading sets the fields without marking.
  auto number = ReadLong(pkDouble, 17, Bytes().I32(0).I32(0).F64(3.0).F64(0.0).F64(1.0).Data());
  // Loading bypasses the setter: 3.0 stays although the stored range is 0 to 1, and the state
  // remains 0. Code that relies on a value lying within its limits cannot assume this for a loaded
  // property.
  EXPECT_EQ(number->State(), 0);
  EXPECT_EQ(dynamic_cast<TPr_Double&>(*number).GetValue(), 3.0);  // stored as it stands, outside its range
}

// Assign takes over value, limits and info fields, where AssignValue passes only a value through
// the setter. The money value has 18 digits and exceeds 2^53, about 9.007e15, so a detour through
// a double would change its last digits.
TEST_F(ScalarKindsTest, AssignCopiesValueRangeAndHeader) {
  auto stored = ReadLong(pkMoney, 17,
                         Bytes().I32(1).I32(2).I64(987654321098765432LL).I64(-1).I64(9000000000000000000LL).Data());
  TPr_Money target(nullptr, 1, "");
  target.Assign(*stored);
  // Every digit of the fixed-point value survives.
  EXPECT_EQ(target.GetValue(), 987654321098765432LL);
  EXPECT_EQ(target.GetMinValue(), -1);
  EXPECT_EQ(target.GetMaxValue(), 9000000000000000000LL);
  EXPECT_EQ(target.NumInfo1, 1);
  EXPECT_EQ(target.NumInfo2, 2);
  EXPECT_EQ(target.State(), stored->State());

  TPr_DateTime dtSource(nullptr, 1, "");
  dtSource.DateTimeKind = 2;
  dtSource.SetValue(0.25);
  TPr_DateTime dtTarget(nullptr, 1, "");
  dtTarget.Assign(dtSource);
  EXPECT_EQ(dtTarget.DateTimeKind, 2);
  EXPECT_EQ(dtTarget.GetValue(), 0.25);

  TPr_Condition condition(nullptr, 1, "");
  condition.SetValue(true);
  condition.ConditionInfo1 = 5;
  TPr_Condition conditionCopy(nullptr, 2, "");
  conditionCopy.Assign(condition);
  EXPECT_TRUE(conditionCopy.GetValue());
  EXPECT_EQ(conditionCopy.ConditionInfo1, 5);

  // A short copy takes the value directly and the common header.
  TPr_LongInt_Short shortSource(nullptr, nullptr);
  shortSource.SetValue(-9);
  shortSource.SetId(4);
  // With the source flags cleared after its setters ran, a state of 0 on the copy shows that
  // Assign itself leaves no modified mark behind.
  shortSource.ResetFlags(false, false);
  TPr_LongInt_Short shortCopy(nullptr, nullptr);
  shortCopy.Assign(shortSource);
  EXPECT_EQ(shortCopy.GetValue(), -9);
  EXPECT_EQ(shortCopy.Id(), 4);
  EXPECT_EQ(shortCopy.State(), 0);
}

}  // namespace
