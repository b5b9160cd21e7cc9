// TLangList: lookups, the wire format of a table and filling from it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "languages/LangList.h"
#include "languages/ResLang.h"

namespace languages {
namespace {

using platform::Variant;
using platform::VariantArray;

// Builds a result by hand from single elements. It doesn't check that they form pairs, so tests
// can also pass odd counts and malformed ids.
Variant Pairs(const std::vector<std::string>& elements) {
  VariantArray array;
  for (const std::string& e : elements) array.emplace_back(e);
  return Variant(std::move(array));
}

TEST(LangListTest, MissingIdYieldsTheEmptyTextAndChangesNothing) {
  TLangList list;
  FillLangList_DEU(list);
  for (int32_t id : {0, 999999, -1, 1000102}) {
    EXPECT_EQ("", list.GetText(id)) << id;
  }
  // The lookups above must not insert entries for unknown ids, so the count stays at the 993 rows
  // of the table.
  EXPECT_EQ(993u, list.Count());
  EXPECT_FALSE(list.Contains(999999));

  TLangList empty;
  EXPECT_EQ("", empty.GetText(101000));
}

TEST(LangListTest, EmptyTextLooksLikeAMissingOne) {
  TLangList french;
  FillLangList_FRA(french);
  // GetText gives "" both for an empty text and for an unknown id; only Contains tells the two
  // apart.
  EXPECT_TRUE(french.Contains(122044));
  EXPECT_EQ("", french.GetText(122044));

  TLangList spanish;
  FillLangList_ESP(spanish);
  EXPECT_EQ("Rotar hacia arriba", spanish.GetText(122044));
}

TEST(LangListTest, RepeatedIdIsRefusedAndEarlierPairsStay) {
  TLangList list;
  list.AddText(5, "five");
  list.AddText(6, "");
  // A try block instead of EXPECT_THROW because the message is checked too. FAIL reports the case
  // where nothing is thrown.
  try {
    list.AddText(5, "again");
    FAIL() << "no error";
  } catch (const EListError& e) {
    EXPECT_STREQ("Duplicates not allowed", e.what());
  }
  // The refused call neither replaced the text of id 5 nor added an entry, and the empty text of
  // id 6 counts as a full entry.
  EXPECT_EQ(2u, list.Count());
  EXPECT_EQ("five", list.GetText(5));
}

TEST(LangListTest, EmptyListBecomesAnEmptyVariant) {
  TLangList list;
  // No pairs give an unassigned variant, not an array of length zero. FillFromVariant treats the
  // two differently: it throws on the first and accepts the second.
  EXPECT_TRUE(list.ToVariant().IsEmpty());
}

TEST(LangListTest, ToVariantPlacesPairsInAscendingIdOrder) {
  TLangList list;
  list.AddText(1000264, "Bitte wenden Sie sich an ");
  list.AddText(7, "");
  list.AddText(-3, "negative");
  list.AddText(101000, "Modul einfügen");
  const Variant v = list.ToVariant();
  ASSERT_TRUE(v.IsArray());
  // The order is by number, not by the id strings: as strings "101000" would come before "7". The
  // negative id comes first.
  const std::vector<std::string> expected = {"-3",     "negative", "7",       "",
                                             "101000", "Modul einfügen", "1000264", "Bitte wenden Sie sich an "};
  ASSERT_EQ(expected.size(), v.Array().size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(platform::VariantType::String, v.Array()[i].Type()) << i;
    EXPECT_EQ(expected[i], v.Array()[i].AsString()) << i;
  }
}

TEST(LangListTest, GermanTableAsSentByTheServer) {
  TLangList list;
  FillLangList_DEU(list);
  const Variant v = list.ToVariant();
  const VariantArray& a = v.Array();
  ASSERT_EQ(1986u, a.size());
  EXPECT_EQ("101000", a[0].AsString());
  EXPECT_EQ("Modul einfügen", a[1].AsString());
  EXPECT_EQ("1144092", a[1984].AsString());
  EXPECT_EQ("Senden", a[1985].AsString());
  // Starts below the smallest possible table id so that the first comparison holds. The strict
  // comparison also rules out repeated ids.
  int64_t previous = -1;
  for (size_t i = 0; i < a.size(); i += 2) {
    const int64_t id = std::stoll(a[i].AsString());
    EXPECT_LT(previous, id);
    // Turning the number back into text must give the same string, which catches signs and padding
    // that stoll would accept.
    EXPECT_EQ(a[i].AsString(), std::to_string(id));  // no leading zeros
    previous = id;
  }
}

TEST(LangListTest, FillFromVariantRoundTripsEveryLanguage) {
  for (auto fill : {FillLangList_DEU, FillLangList_ENG, FillLangList_FRA, FillLangList_ESP, FillLangList_ITA}) {
    TLangList source;
    fill(source);
    TLangList copy;
    copy.FillFromVariant(source.ToVariant());
    ASSERT_EQ(source.Count(), copy.Count());
    // Compares the whole wire form, so ids, texts, empty texts and order all have to survive the
    // trip, not just the count.
    EXPECT_EQ(source.ToVariant(), copy.ToVariant());
  }
}

TEST(LangListTest, RefillReplacesTheWholeContent) {
  TLangList german, english;
  FillLangList_DEU(german);
  FillLangList_ENG(english);
  TLangList dictionary;
  // No text table holds id 42, so its absence at the end shows that a fill clears the list first
  // and doesn't merge into it.
  dictionary.AddText(42, "left over");
  dictionary.FillFromVariant(german.ToVariant());
  EXPECT_EQ("Unbennant", dictionary.GetText(106000));
  dictionary.FillFromVariant(english.ToVariant());
  EXPECT_EQ("Unknown", dictionary.GetText(106000));
  dictionary.FillFromVariant(german.ToVariant());
  EXPECT_EQ("Unbennant", dictionary.GetText(106000));
  EXPECT_EQ(993u, dictionary.Count());
  EXPECT_FALSE(dictionary.Contains(42));
}

TEST(LangListTest, RepeatedIdInAResultFailsDuringTheFill) {
  TLangList list;
  // Pairs 1 and 2 are added, the third pair repeats id 1 and throws, and the pair with id 3 is
  // never reached. That leaves two entries, with "a" still under id 1.
  EXPECT_THROW(list.FillFromVariant(Pairs({"1", "a", "2", "b", "1", "c", "3", "d"})), EListError);
  EXPECT_EQ(2u, list.Count());
  EXPECT_EQ("a", list.GetText(1));
}

TEST(LangListTest, NonNumericIdFailsAndKeepsThePairsBeforeIt) {
  TLangList list;
  try {
    // The ids are converted pair by pair during the fill, so "10" and "11" are already stored when
    // "x12" fails, and "13" is not reached.
    list.FillFromVariant(Pairs({"10", "ten", "11", "eleven", "x12", "twelve", "13", "thirteen"}));
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ("'x12' ist kein gültiger Integerwert", e.what());
  }
  EXPECT_EQ(2u, list.Count());
  EXPECT_EQ("eleven", list.GetText(11));
}

TEST(LangListTest, UnassignedResultClearsAndFails) {
  TLangList list;
  list.AddText(1, "one");
  // The old content is gone although the fill failed: the list is cleared before the variant is
  // rejected. A caller that must keep its texts has to check the result first.
  EXPECT_THROW(list.FillFromVariant(Variant()), EVariantInvalidArgError);
  EXPECT_EQ(0u, list.Count());
  list.AddText(1, "one");
  // A variant that holds a plain string is refused like an unassigned one, even if the string
  // looks like an id.
  EXPECT_THROW(list.FillFromVariant(Variant("101000")), EVariantInvalidArgError);
  EXPECT_EQ(0u, list.Count());
}

TEST(LangListTest, OddElementCountAddsTheCompletePairsThenFails) {
  TLangList list;
  // Five elements make two full pairs and an id without a text. The error comes only after both
  // pairs are stored.
  EXPECT_THROW(list.FillFromVariant(Pairs({"1", "a", "2", "b", "3"})), EVariantInvalidArgError);
  EXPECT_EQ(2u, list.Count());
  EXPECT_EQ("b", list.GetText(2));
}

TEST(LangListTest, EmptyArrayEmptiesTheDictionary) {
  TLangList list;
  list.AddText(1, "one");
  // An array of length zero is a valid table without rows, so this clears the list and throws
  // nothing.
  list.FillFromVariant(Variant(VariantArray{}));
  EXPECT_EQ(0u, list.Count());
}

// The accepted range is exactly that of int32_t: 2147483647 passes and 2147483648 fails. Leading
// zeros don't mean octal, so "0042" is 42. Blanks, fractions and hexadecimal forms are refused.
TEST(LangListTest, StrToIntAcceptsDecimalIntegersOnly) {
  struct Case {
    const char* text;
    bool valid;
    // Compared only when valid is true; the zeros in the refused cases are fillers.
    int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},           {"101000", true, 101000},       {"-7", true, -7},
      {"+12", true, 12},        {"0042", true, 42},             {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},                         {"2147483648", false, 0},
      {"-2147483649", false, 0}, {"99999999999999999999", false, 0}, {"", false, 0},
      {"-", false, 0},          {" 1", false, 0},               {"1 ", false, 0},
      {"1.0", false, 0},        {"$1F", false, 0},              {"0x1F", false, 0},
  };
  for (const Case& c : cases) {
    if (c.valid) {
      EXPECT_EQ(c.value, StrToInt(c.text)) << c.text;
    } else {
      EXPECT_THROW(StrToInt(c.text), EConvertError) << c.text;
    }
  }
}

}  // namespace
}  // namespace languages
