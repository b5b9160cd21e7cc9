// The item factory of every kind: the key and name it gives a new item, and
// exactly the default fields it writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <variant>

#include "ArticleTestSupport.h"
#include "platform/com/Guid.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBBrackets_.h"
#include "productstore/DBGummi_.h"
#include "productstore/DBHangerBolt_.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBModulClamps_.h"
#include "productstore/DBModulEndClamps_.h"
#include "productstore/DBModulList.h"
#include "productstore/DBNuts_.h"
#include "productstore/DBPavrock_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBRailCap_.h"
#include "productstore/DBRailFastener_.h"
#include "productstore/DBRailSplice_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBRoofHook_.h"
#include "productstore/DBSlippingProtection_.h"
#include "productstore/DBSogsicherung_.h"
#include "productstore/DBTelescopeRail_.h"
#include "productstore/DBWlzSlz_.h"
#include "productstore/DBWoodScrew_.h"

namespace {

using Value = std::variant<std::string, int32_t, double, bool>;

// One field that a factory must write. The active alternative of the value states the expected
// kind as well: int32_t 0, double 0.0 and false are three different expectations, and HoldsDefault
// reads each with its own typed getter.
struct Default {
  int32_t id;
  Value value;
};

// What one factory must produce. NewItem is a static function, so its address fits newItem
// directly, and the list passed in receives the item. An empty defaults list is a strict statement
// too: the new item must hold no short field at all.
struct FactoryCase {
  std::string kind;
  std::function<TUniversalObject*(TUniversalList&)> newItem;
  int32_t key;
  std::string name;
  std::vector<Default> defaults;
};

// Expects the same text under each id, empty unless given. A different text needs a call of its
// own, as in Texts({10000}, "new Bracket"), combined with the rest through Join.
std::vector<Default> Texts(std::initializer_list<int32_t> ids, const std::string& text = "") {
  std::vector<Default> d;
  for (const int32_t id : ids) d.push_back({id, text});
  return d;
}
std::vector<Default> Doubles(std::initializer_list<int32_t> ids) {
  std::vector<Default> d;
  for (const int32_t id : ids) {
    d.emplace_back();
    d.back().id = id;
    // Names the alternative outright, so the conversion rules among int32_t, double and bool have
    // no say in which kind is expected. Booleans does the same.
    d.back().value.emplace<double>(0.0);
  }
  return d;
}
std::vector<Default> Booleans(std::initializer_list<int32_t> ids, bool value) {
  std::vector<Default> d;
  for (const int32_t id : ids) {
    d.emplace_back();
    d.back().id = id;
    d.back().value.emplace<bool>(value);
  }
  return d;
}
// Appends the parts in order and does not remove duplicates. An id given in two parts stays twice
// in the expected list, which then no longer equals the ids of an item that holds it once.
std::vector<Default> Join(std::initializer_list<std::vector<Default>> parts) {
  std::vector<Default> all;
  for (const auto& part : parts) {
    for (const Default& d : part) all.push_back(d);
  }
  return all;
}

const std::vector<int32_t> kDescriptions{10076, 10077, 10078, 10079, 10080};

// Shared by the roof hook and the Lumora hook. It lists 36 fields: 16 texts, 9 booleans, 2
// integers and 9 doubles. The Lumora row adds three booleans and one integer and so expects 40; a
// change here shifts both kinds.
std::vector<Default> RoofHookDefaults() {
  return Join({Texts({10000, 10076, 10077, 10078, 10079, 10080, 10005, 10006, 10007, 10047, 10048, 10072, 10024, 10030,
                      10071, 10073}),
               Booleans({10004, 10034, 10035, 10036, 10050, 10051, 10052, 10053, 10087}, false),
               {{10046, int32_t{1}}, {10037, int32_t{0}}},
               Doubles({10070, 10008, 10011, 10017, 10014, 10031, 10032, 10033, 10038})});
}

// Each row gives kind, factory, key, name and defaults. Similar kinds differ in their values, so
// do not copy rows blindly: the hanger bolt starts active with its application flags true and also
// writes 10012, while the roof hook starts with these flags false and writes no 10012. The module
// catalogue is not in the table, because its field 2008 holds a fresh GUID that no fixed value can
// describe; it has its own test below.
std::vector<FactoryCase> Cases() {
  return {
      {"module clamp", &TModuleClamps::NewItem, 20000, "ModuleClamp", {}},
      {"module end clamp", &TModuleEndClamps::NewItem, 20001, "ModuleClamp", {}},
      {"rail", &TRails::NewItem, 20002, "Rail", {}},
      {"rail fastener", &TRailFasteners::NewItem, 20003, "RailFastener", {}},
      {"bracket", &TBrackets::NewItem, 20004, "Bracket",
       Join({Texts({10000}, "new Bracket"), Texts({10076, 10077, 10078, 10079, 10080, 10005, 10006, 10007, 10047, 10048,
                                                  10072, 10024}),
             {{10004, false}, {10046, int32_t{1}}}, Doubles({10070, 10014, 10025, 10026}), {{10029, int32_t{0}}}})},
      {"wood screw", &TWoodScrews::NewItem, 20005, "WoodScrew",
       Join({Texts({10000, 10076, 10077, 10078, 10079, 10080, 10005, 10006, 10007, 10047, 10048, 10024, 10028}),
             {{10004, false}, {10046, int32_t{0}}, {10029, int32_t{0}}}, Doubles({10014, 10025, 10026, 10027})})},
      {"hanger bolt", &THangerBolts::NewItem, 20006, "HangerBolt",
       Join({{{10012, int32_t{0}}},
             Texts({10000, 10076, 10077, 10078, 10079, 10080, 10005, 10006, 10007, 10047, 10048, 10072, 10024, 10030,
                    10043, 10073}),
             {{10004, true}, {10046, int32_t{1}}}, Doubles({10070, 10014, 10008, 10049, 10031, 10032, 10033}),
             Booleans({10034, 10035, 10036, 10050, 10051, 10052, 10053}, true)})},
      {"rail splice", &TRailSplices::NewItem, 20007, "RailSplice", {}},
      {"roof hook", &TRoofHooks::NewItem, 20008, "RoofHook", RoofHookDefaults()},
      {"slipping protection", &TSlippingProtections::NewItem, 20009, "SlippingProtection", {}},
      {"telescope rail", &TTelescopeRails::NewItem, 20010, "TelescopeRail", {}},
      {"base rail", &TBaseRails::NewItem, 20011, "BaseRail", Doubles({10018, 10019, 10020, 10021})},
      {"pavrock", &TPavrocks::NewItem, 20014, "Pavrock",
       Join({Texts({10000, 10076, 10077, 10078, 10079, 10080, 10005, 10006, 10007, 10047, 10048}),
             {{10004, false}, {10046, int32_t{0}}}, Doubles({10070, 10031, 10032, 10033})})},
      {"lumora hook", &TLumoraHooks::NewItem, 20015, "Adapter",
       Join({RoofHookDefaults(), Booleans({10088, 10089, 10090}, false), {{10092, int32_t{0}}}})},
      {"quarn sheet", &TQuarnBleche::NewItem, 20018, "QuarnBlech",
       Join({Texts({10000}, "new Blech"),
             Texts({10076, 10077, 10078, 10079, 10080, 10005, 10006, 10007, 10047, 10048, 10072}),
             {{10004, false}, {10046, int32_t{1}}}, Doubles({10070, 10008, 10011, 10017}), {{10091, int32_t{0}}}})},
      {"nut", &TNuts::NewItem, 20021, "Nut",
       Join({Texts({10000, 10076, 10077, 10078, 10079, 10080, 10005, 10006, 10007, 10047, 10048, 10072, 10024}),
             {{10004, false}, {10046, int32_t{0}}}, Doubles({10070, 10014, 10026})})},
      {"rail cap", &TRailCaps::NewItem, 20025, "RailCap", {}},
      {"rubber part", &TGummis::NewItem, 20032, "Gummi", {}},
      {"suction protection", &TSogsicherungen::NewItem, 20033, "Sogsicherung", {}},
      {"postcode", &TPLZList::NewItem, 10000, "PLZ", {}},
  };
}

// Tries the alternatives in turn. get_if gives null for an inactive one, so after three misses
// only bool is left and std::get cannot throw.
bool HoldsDefault(const TUniversalObject* item, const Default& d) {
  if (const auto* text = std::get_if<std::string>(&d.value)) {
    std::string stored;
    return item->GetShortText(d.id, stored) != nullptr && stored == *text;
  }
  if (const auto* number = std::get_if<int32_t>(&d.value)) {
    // Starts at -1, which no row expects, so a getter that reports success without writing cannot
    // pass for a stored 0. The double below does the same.
    int32_t stored = -1;
    return item->GetShortLongInt(d.id, stored) != nullptr && stored == *number;
  }
  if (const auto* real = std::get_if<double>(&d.value)) {
    double stored = -1;
    return item->GetShortDouble(d.id, stored) != nullptr && stored == *real;
  }
  // A boolean has no spare value to start from, so it starts as the opposite of what is expected.
  bool stored = !std::get<bool>(d.value);
  return item->GetShortBoolean(d.id, stored) != nullptr && stored == std::get<bool>(d.value);
}

void PrintTo(const FactoryCase& c, std::ostream* os) { *os << c.kind; }

class FactoryTest : public ::testing::TestWithParam<FactoryCase> {};

// Makes two items in one list: the first is checked in full, the second only shows that the
// automatic id moves on.
TEST_P(FactoryTest, NewItemCarriesKeyNameAndExactlyItsDefaults) {
  const FactoryCase& c = GetParam();
  TUniversalList list;
  TUniversalObject* first = c.newItem(list);
  TUniversalObject* second = c.newItem(list);
  ASSERT_NE(first, nullptr);
  // The factory itself must have added both items; the test never does. As an ASSERT it ends the
  // test before items that are not in the list are examined.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(first->Key, c.key);
  EXPECT_EQ(first->Name, c.name);
  // Automatic ids of the list itself: -2, -3, ...
  EXPECT_EQ(first->Id, -2);
  EXPECT_EQ(second->Id, -3);

  std::vector<int32_t> expectedIds;
  for (const Default& d : c.defaults) {
    EXPECT_TRUE(HoldsDefault(first, d)) << c.kind << ": field " << d.id;
    expectedIds.push_back(d.id);
  }
  // Rows group their ids by kind and not by number, for example 10080 before 10005. Sorting makes
  // the comparison independent of that order.
  std::sort(expectedIds.begin(), expectedIds.end());
  // The loop above shows that no default is missing; this shows that none is surplus. For rows
  // without defaults it demands an empty list.
  EXPECT_EQ(articletest::ShortIds(first), expectedIds) << c.kind;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, FactoryTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FactoryCase>& info) {
                           std::string name;
                           for (const char ch : info.param.kind) {
                             // Blanks are the only characters in the kinds that GoogleTest does
                             // not accept in a name, so "module end clamp" becomes moduleendclamp.
                             // A kind with a hyphen or other sign would need more than this.
                             if (ch != ' ') name.push_back(ch);
                           }
                           return name;
                         });

// A plain TEST beside the parameterised tests of the same name is fine here: those run under
// AllKinds/FactoryTest. The name "ModuleClamp" cannot tell the two clamps apart, so code that has
// to distinguish them needs the key, 20000 or 20001.
TEST(FactoryTest, TwoKindsShareTheItemNameAndDifferInTheirKey) {
  TUniversalList list;
  TUniversalObject* clamp = TModuleClamps::NewItem(list);
  TUniversalObject* endClamp = TModuleEndClamps::NewItem(list);
  EXPECT_EQ(clamp->Name, endClamp->Name);
  EXPECT_EQ(clamp->Key, 20000);
  EXPECT_EQ(endClamp->Key, 20001);
}

// An empty id list alone would not show whether the short list exists, so its pointer is checked
// first. The getters then have to fall back to an empty text and false.
TEST(FactoryTest, PostcodeItemHasItsShortListButNoField) {
  TPLZList list;
  TUniversalObject* row = TPLZList::NewItem(list);
  EXPECT_NE(row->ShortProperties(), nullptr);
  EXPECT_TRUE(articletest::ShortIds(row).empty());
  EXPECT_EQ(TPLZList::GetPLZ(row), "");
  EXPECT_FALSE(TPLZList::GetFussnote3(row));
}

// Writes 2001 to 2008 and 2011 to 2013. The other module fields, such as 2009 and 2014, must be
// absent rather than zero.
TEST(FactoryTest, NewModuleHasAFreshGuidEmptyTextsAndZeroMeasures) {
  TModulListe list;
  TUniversalObject* a = TModulListe::NewItem(list);
  TUniversalObject* b = TModulListe::NewItem(list);
  EXPECT_EQ(a->Key, 2000);
  EXPECT_EQ(a->Name, "Modul");
  EXPECT_EQ(articletest::ShortIds(a), (std::vector<int32_t>{2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2011,
                                                            2012, 2013}));
  for (const int32_t id : {2001, 2002, 2011, 2012, 2013}) EXPECT_TRUE(HoldsDefault(a, {id, std::string()})) << id;
  // 2008 is missing from both loops because its text is new for each item; the checks below look
  // at its form instead.
  for (const int32_t id : {2003, 2004, 2005, 2006, 2007}) EXPECT_TRUE(HoldsDefault(a, {id, 0.0})) << id;

  std::string text;
  ASSERT_NE(a->GetShortText(2008, text), nullptr);
  // 32 hex digits, 4 hyphens and 2 braces make 38. It is an ASSERT because front and back must not
  // be called on an empty string.
  ASSERT_EQ(text.size(), 38u);
  EXPECT_EQ(text.front(), '{');
  EXPECT_EQ(text.back(), '}');
  // Parsing and formatting again yields the standard form, so the two are equal only if the stored
  // text already had it; lower-case digits would fail here.
  EXPECT_EQ(text, platform::com::GuidToString(platform::com::ParseGuid(text))) << "braced upper-case form";
  EXPECT_FALSE(TModulListe::GetGUID(a).IsNull());
  // Two items made one after the other must not share a GUID, which a constant or cached value
  // would show.
  EXPECT_NE(TModulListe::GetGUID(a), TModulListe::GetGUID(b));
}

TEST(FactoryTest, GetItemAnswersNilOutsideTheListWithoutAMessage) {
  // Created before the first GetItem call, so that a message from one of the calls below would be
  // recorded; the last line expects none.
  articletest::CapturedMessages messages;
  TRails rails;
  TRails::NewItem(rails);
  TUniversalObject* only = TRails::GetItem(&rails, 0);
  // With one item in the list, 0 is the only valid index; -1 and 1 are the nearest ones outside on
  // either side.
  EXPECT_NE(only, nullptr);
  EXPECT_EQ(TRails::GetItem(&rails, -1), nullptr);
  EXPECT_EQ(TRails::GetItem(&rails, 1), nullptr);
  EXPECT_EQ(TRails::GetItem(nullptr, 0), nullptr);
  // The same rails list goes through the GetItem of other classes, so the quiet answer is checked
  // for each of them and not only for TRails.
  EXPECT_EQ(TBaseRails::GetItem(&rails, 1), nullptr);
  EXPECT_EQ(TPLZList::GetItem(&rails, 5), nullptr);
  EXPECT_EQ(TModulListe::GetItem(&rails, -1), nullptr);
  EXPECT_TRUE(messages.Texts().empty());
}

}  // namespace
