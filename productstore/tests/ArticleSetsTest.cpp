// Enumerated fields, the region and product-line lists with their set forms,
// the comma text they are split by, and the module GUID.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "ArticleTestSupport.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBGummi_.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBModulList.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBRailCap_.h"
#include "productstore/DBRoofHook_.h"
#include "productstore/DBSogsicherung_.h"

namespace {

using articletest::ScratchItem;

// Checks that the typed accessors of the article lists and the raw stored properties agree. A case
// bundles a class's static accessors as function objects, so one parameterised test body runs over
// several list classes. Values go in through the setter and are read back both raw by property id
// and through the getter; other tests store raw values first, so that each direction of a
// conversion is checked on its own. The splitting and number conversion behind the set forms are
// also tested directly. Scratch items are created afresh where an earlier value could hide a
// missing write.
struct EnumCase {
  const char* name;
  int32_t id;
  std::function<void(TUniversalObject*, int32_t)> set;
  std::function<int(const TUniversalObject*)> get;
};

// Builds the accessor names by token pasting and the case name by stringising. The cast to int
// gives getters with different return types one signature. The id is written by hand and must be
// the one the setter stores under, or the raw read in the test finds nothing.
#define ENUM_CASE(Class, Field, Id)                                                   \
  EnumCase{#Class "::" #Field, Id, [](TUniversalObject* o, int32_t v) { Class::Set##Field(o, v); }, \
           [](const TUniversalObject* o) { return static_cast<int>(Class::Get##Field(o)); }}

std::vector<EnumCase> EnumCases() {
  // The general accessor and the one of TBaseRails for ArtikelZugehoerigkeit are both listed with
  // 10098, so both must reach the same field.
  return {ENUM_CASE(TCustomArtikelList, ArtikelRegion, 10096),
          ENUM_CASE(TCustomArtikelList, ArtikelZugehoerigkeit, 10098),
          ENUM_CASE(TBaseRails, ArtikelZugehoerigkeit, 10098),
          ENUM_CASE(TLumoraHooks, Typ, 10092),
          ENUM_CASE(TRoofHooks, BefestigungsArt, 10100),
          ENUM_CASE(TSogsicherungen, SogsicherungsType, 10111),
          ENUM_CASE(TQuarnBleche, BlechTyp, 10091),
          ENUM_CASE(TRailCaps, Position, 10114),
          ENUM_CASE(TGummis, GummiType, 10110)};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EnumCase. Failures then show the case name instead of raw bytes.
void PrintTo(const EnumCase& c, std::ostream* os) { *os << c.name; }

class EnumerationTest : public ::testing::TestWithParam<EnumCase> {};

TEST_P(EnumerationTest, SetterKeepsTheLowSevenBitsGetterReadsTheLowByte) {
  const EnumCase& c = GetParam();
  struct Row {
    int32_t written;
    int32_t stored;
  };
  // 300 is 0x12C, whose low seven bits are 0x2C, or 44. 128 has only the eighth bit set and so
  // becomes 0, which tells a seven-bit mask from an eight-bit one. -1 has all bits set and becomes
  // 127.
  for (const Row& row : {Row{300, 44}, Row{127, 127}, Row{128, 0}, Row{-1, 127}, Row{5, 5}}) {
    ScratchItem scratch;
    c.set(scratch.item, row.written);
    // The setter can't produce a negative value, so a read that left this start value untouched
    // would fail the comparison.
    int32_t stored = -99;
    ASSERT_NE(scratch.item->GetShortLongInt(c.id, stored), nullptr) << c.name;
    EXPECT_EQ(stored, row.stored) << c.name << " writing " << row.written;
    EXPECT_EQ(c.get(scratch.item), row.stored) << c.name;
  }
  // A value stored by other means (the product database) reads as its low byte.
  ScratchItem scratch;
  // 0x1C8 has the low byte 0xC8, or 200. As this is above 127, the getter must not apply the
  // setter's seven-bit mask.
  scratch.item->SetShortLongInt(0x1C8, c.id);
  EXPECT_EQ(c.get(scratch.item), 0xC8) << c.name;
}

INSTANTIATE_TEST_SUITE_P(AllEnumerations, EnumerationTest, ::testing::ValuesIn(EnumCases()),
                         [](const ::testing::TestParamInfo<EnumCase>& info) {
                           std::string name;
                           // Test names may not contain colons, so "TGummis::GummiType" becomes
                           // "TGummisGummiType". The results must stay distinct within the suite.
                           // The cast is needed because isalnum is undefined for negative char
                           // values.
                           for (const char* p = info.param.name; *p; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name.push_back(*p);
                           }
                           return name;
                         });

TEST(CommaTextTest, SplitsAtCommasAndBlanksAndKeepsQuotedEntries) {
  struct Case {
    std::string text;
    std::vector<std::string> entries;
  };
  // Blanks separate entries like commas do, but a blank next to a comma adds no empty entry, while
  // a doubled or trailing comma does. Inside quotes blanks are kept and a doubled quote stands for
  // one. The umlauts check that multi-byte characters are not cut.
  const std::vector<Case> cases{
      {"", {}},
      {"   ", {}},
      {"0,2", {"0", "2"}},
      {"2, 1", {"2", "1"}},
      {" 3 4 ,5", {"3", "4", "5"}},
      {"1,,2", {"1", "", "2"}},
      {"1,", {"1", ""}},
      {"\"a b\",c", {"a b", "c"}},
      {"\"x\"\"y\"", {"x\"y"}},
      {"Größe,ä", {"Größe", "ä"}},
  };
  for (const Case& c : cases) EXPECT_EQ(article::SplitCommaText(c.text), c.entries) << "'" << c.text << "'";
}

TEST(CommaTextTest, IntegerConversionAcceptsSignedDecimalsOnly) {
  EXPECT_EQ(article::StrToInt("17"), 17);
  EXPECT_EQ(article::StrToInt("-3"), -3);
  EXPECT_EQ(article::StrToInt("+4"), 4);
  EXPECT_EQ(article::StrToInt("2147483647"), 2147483647);
  // The whole text must be a number, so a leading blank or trailing letter fails. 2147483648 is
  // one above the largest 32-bit value and must raise instead of wrapping round.
  for (const char* bad : {"", "x", "1.5", "+-1", "+", "2147483648", "12a", " 1"}) {
    EXPECT_THROW(article::StrToInt(bad), EConvertError) << "'" << bad << "'";
  }
}

TEST(ArtikelregionenTest, MissingFieldMeansAllSevenRegionsStoredEmptyTextMeansNone) {
  ScratchItem scratch;
  EXPECT_EQ(TQuarnBleche::GetArtikelregionen(scratch.item), "0,1,2,3,4,5,6");
  // A bitset text starts with the highest bit, so this one has bits 0 to 6 set and bit 7 clear.
  EXPECT_EQ(TQuarnBleche::GetArtikelregionenSet(scratch.item), TArtikelregionenSet("01111111"));
  EXPECT_EQ(TQuarnBleche::GetArtikelregionen(nullptr), "0,1,2,3,4,5,6");

  // Writing an empty text still creates the property, which is what separates "no region" from the
  // default for a missing field.
  TQuarnBleche::SetArtikelregionen(scratch.item, "");
  EXPECT_EQ(TQuarnBleche::GetArtikelregionen(scratch.item), "");
  EXPECT_TRUE(TQuarnBleche::GetArtikelregionenSet(scratch.item).none());

  // The entries are 6, 2, 9 and 7. Bits 7, 6 and 2 are set, so 7 is accepted although the default
  // list ends at 6.
  TQuarnBleche::SetArtikelregionen(scratch.item, "6, 2,9 7");
  EXPECT_EQ(TQuarnBleche::GetArtikelregionen(scratch.item), "6, 2,9 7") << "stored unchanged";
  EXPECT_EQ(TQuarnBleche::GetArtikelregionenSet(scratch.item), TArtikelregionenSet("11000100")) << "9 is ignored";

  // The setter stores the text without parsing it; the error comes only when the set form is read.
  TQuarnBleche::SetArtikelregionen(scratch.item, "2,x");
  EXPECT_THROW(TQuarnBleche::GetArtikelregionenSet(scratch.item), EConvertError);
}

// The three kinds that carry the product lines, each with its own accessors.
struct AttachmentKind {
  const char* name;
  std::function<void(TUniversalObject*, TAttachmentSystemSet)> set;
  std::function<std::string(const TUniversalObject*)> getText;
  std::function<TAttachmentSystemSet(const TUniversalObject*)> getSet;
};

// The setter takes a set and the two getters return text and set, so one kind covers both forms of
// the same field.
#define ATTACHMENT_KIND(Class)                                                                                 \
  AttachmentKind{#Class, [](TUniversalObject* o, TAttachmentSystemSet s) { Class::SetAttachmentSystem(o, s); }, \
                 [](const TUniversalObject* o) { return Class::GetAttachmentSystem(o); },                     \
                 [](const TUniversalObject* o) { return Class::GetAttachmentSystemSet(o); }}

void PrintTo(const AttachmentKind& k, std::ostream* os) { *os << k.name; }

class AttachmentSystemTest : public ::testing::TestWithParam<AttachmentKind> {};

TEST_P(AttachmentSystemTest, SetIsStoredAsAscendingCommaText) {
  const AttachmentKind& k = GetParam();
  struct Case {
    TAttachmentSystemSet systems;
    std::string text;
  };
  // "101" has bits 0 and 2 set and is stored as "0,2". The empty set must be stored too, as an
  // empty text, since the raw read has to find the property.
  for (const Case& c : {Case{TAttachmentSystemSet("101"), "0,2"}, Case{TAttachmentSystemSet("010"), "1"},
                        Case{TAttachmentSystemSet("111"), "0,1,2"}, Case{TAttachmentSystemSet(), ""}}) {
    ScratchItem scratch;
    k.set(scratch.item, c.systems);
    std::string stored;
    ASSERT_NE(scratch.item->GetShortText(10106, stored), nullptr) << k.name;
    EXPECT_EQ(stored, c.text) << k.name;
    EXPECT_EQ(k.getText(scratch.item), c.text) << k.name;
    EXPECT_EQ(k.getSet(scratch.item), c.systems) << k.name;
  }
}

TEST_P(AttachmentSystemTest, SetFormTakesOnlyExactEntriesZeroToTwo) {
  const AttachmentKind& k = GetParam();
  struct Case {
    std::string text;
    TAttachmentSystemSet systems;
  };
  // Entries are compared as text, so "01" is not taken for 1. Unknown ones such as 3 or x are
  // skipped without an error, unlike the regions, where x raises.
  for (const Case& c : {Case{"2, 1", TAttachmentSystemSet("110")}, Case{"3", TAttachmentSystemSet()},
                        Case{"01", TAttachmentSystemSet()}, Case{"3,4", TAttachmentSystemSet()},
                        Case{"2 0 x", TAttachmentSystemSet("101")}, Case{"", TAttachmentSystemSet()}}) {
    ScratchItem scratch;
    // Written raw because the setter takes only a set and could not produce texts like these.
    scratch.item->SetShortText(c.text, 10106);
    EXPECT_EQ(k.getText(scratch.item), c.text) << k.name << ": the text reads unchanged";
    EXPECT_EQ(k.getSet(scratch.item), c.systems) << k.name << " '" << c.text << "'";
  }
  // A missing field means no product line here, whereas missing regions mean all of them.
  ScratchItem missing;
  EXPECT_TRUE(k.getSet(missing.item).none());
}

INSTANTIATE_TEST_SUITE_P(ThreeKinds, AttachmentSystemTest,
                         ::testing::Values(ATTACHMENT_KIND(TBaseRails), ATTACHMENT_KIND(TQuarnBleche),
                                           ATTACHMENT_KIND(TSogsicherungen)),
                         [](const ::testing::TestParamInfo<AttachmentKind>& info) { return info.param.name; });

TEST(ModuleGuidTest, StoredAsBracedUpperCaseTextAndParsedBack) {
  ScratchItem scratch;
  // Given in lower case, so that the upper case of the stored text must come from the setter.
  const platform::com::Guid guid = platform::com::ParseGuid("{c93f6b79-c2dc-4430-b630-3e0be5da9fa6}");
  TModulListe::SetGUID(scratch.item, guid);
  std::string text;
  ASSERT_NE(scratch.item->GetShortText(2008, text), nullptr);
  EXPECT_EQ(text, "{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6}");
  EXPECT_EQ(TModulListe::GetGUID(scratch.item), guid);
}

TEST(ModuleGuidTest, MissingModuleOrEmptyTextGivesNullGuidInvalidTextRaises) {
  EXPECT_TRUE(TModulListe::GetGUID(nullptr).IsNull());
  ScratchItem scratch;
  EXPECT_TRUE(TModulListe::GetGUID(scratch.item).IsNull());
  // A property that exists but is empty counts the same as one that was never written.
  scratch.item->SetShortText("", 2008);
  EXPECT_TRUE(TModulListe::GetGUID(scratch.item).IsNull());
  // Text that is present but not a GUID must not pass for a null GUID. It raises
  // std::invalid_argument, not the EConvertError of the number conversion.
  scratch.item->SetShortText("kein GUID", 2008);
  EXPECT_THROW(TModulListe::GetGUID(scratch.item), std::invalid_argument);
}

}  // namespace
