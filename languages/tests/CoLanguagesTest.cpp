// The server object of the language texts: its five methods, their result
// layout, its dispatch members and its failure path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "languages/ICoLanguages_Impl.h"
#include "languages/ResLang.h"
#include "platform/com/ErrorInfo.h"

namespace languages {
namespace {

using platform::Variant;
using platform::VariantArray;
using namespace platform::com;

using Method = HRESULT (ICoLanguages::*)(Variant*);

// One row per interface method, so that a test can loop over the languages and check the same
// rules for each.
struct LanguageMethod {
  const char* name;
  DispId dispId;
  Method method;
  // A pointer to the table function rather than the span itself: the rows are fetched when a test
  // calls it.
  std::span<const TextRow> (*rows)();
  const char* unnamedProject;  // text 106000
};

// In interface order, which is not the order of the language numbers.
const LanguageMethod kMethods[] = {
    {"getResUL_DEU", 301, &ICoLanguages::getResUL_DEU, TextTable_DEU, "Unbennant"},
    {"getResUL_ENG", 302, &ICoLanguages::getResUL_ENG, TextTable_ENG, "Unknown"},
    {"getResUL_ESP", 303, &ICoLanguages::getResUL_ESP, TextTable_ESP, "Desconocido"},
    {"getResUL_ITA", 304, &ICoLanguages::getResUL_ITA, TextTable_ITA, "Sconosciuto"},
    {"getResUL_FRA", 305, &ICoLanguages::getResUL_FRA, TextTable_FRA, "Inconnu"},
};

// The expected wire form of a table, built from its rows without TLangList.
VariantArray ExpectedPairs(std::span<const TextRow> rows) {
  // Works on a copy because the compiled rows are read-only and stand in the order of their file,
  // while the server sends them by ascending id.
  std::vector<TextRow> sorted(rows.begin(), rows.end());
  std::sort(sorted.begin(), sorted.end(), [](const TextRow& a, const TextRow& b) { return a.id < b.id; });
  VariantArray pairs;
  for (const TextRow& row : sorted) {
    // Ids travel as decimal strings, so each row gives two string elements: id 101000 becomes
    // "101000", followed by its text.
    pairs.emplace_back(std::to_string(row.id));
    pairs.emplace_back(std::string(row.text));
  }
  return pairs;
}

// Searches the even positions, where the ids stand. An absent id gives "<missing>" and not "", so
// that a test can tell a dropped pair from an empty text.
std::string TextOf(const Variant& table, int32_t id) {
  const VariantArray& a = table.Array();
  // The bound i + 1 keeps a[i + 1] inside the array even if the last id had no text after it.
  for (size_t i = 0; i + 1 < a.size(); i += 2) {
    if (a[i].AsString() == std::to_string(id)) return a[i + 1].AsString();
  }
  return "<missing>";
}

TEST(CoLanguagesTest, EachMethodHandsOutItsLanguageAsSortedPairs) {
  ComPtr<TCoLanguages> server = TCoLanguages::Create();
  ICoLanguages& languages = *server;
  for (const LanguageMethod& m : kMethods) {
    SCOPED_TRACE(m.name);
    // Starts with a string so that the checks below prove the method replaces what the caller's
    // variant held before.
    Variant table("stale");
    ASSERT_EQ(S_OK, (languages.*m.method)(&table));
    ASSERT_TRUE(table.IsArray());
    const VariantArray& a = table.Array();
    // 993 rows with two elements each make 1986.
    ASSERT_EQ(1986u, a.size());
    EXPECT_EQ("101000", a.front().AsString());
    // The last pair takes the last two positions, so its id stands at size minus 2, which is index
    // 1984.
    EXPECT_EQ("1144092", a[a.size() - 2].AsString());
    EXPECT_EQ(ExpectedPairs(m.rows()), a);
    for (const Variant& element : a) EXPECT_EQ(platform::VariantType::String, element.Type());
    EXPECT_EQ(m.unnamedProject, TextOf(table, 106000));
  }
}

TEST(CoLanguagesTest, GermanFirstAndLastPair) {
  ComPtr<TCoLanguages> server = TCoLanguages::Create();
  Variant table;
  ASSERT_EQ(S_OK, server->getResUL_DEU(&table));
  const VariantArray& a = table.Array();
  EXPECT_EQ("Modul einfügen", a[1].AsString());
  EXPECT_EQ("1144092", a[1984].AsString());
  EXPECT_EQ("Senden", a[1985].AsString());
}

TEST(CoLanguagesTest, EmptyEnglishTextsStillOccupyTheirTwoElements) {
  ComPtr<TCoLanguages> server = TCoLanguages::Create();
  Variant table;
  ASSERT_EQ(S_OK, server->getResUL_ENG(&table));
  const VariantArray& a = table.Array();
  ASSERT_EQ(1986u, a.size());
  // An empty result here means the pair is present with an empty text, because TextOf would answer
  // "<missing>" for an absent id.
  for (int32_t id = 1000219; id <= 1000224; ++id) EXPECT_EQ("", TextOf(table, id)) << id;
  EXPECT_EQ("Austria", TextOf(table, 1000218));
}

TEST(CoLanguagesTest, CallsOnOneObjectAreIndependent) {
  ComPtr<TCoLanguages> server = TCoLanguages::Create();
  std::vector<Variant> first;
  for (const LanguageMethod& m : kMethods) {
    Variant table;
    ASSERT_EQ(S_OK, (server.Get()->*m.method)(&table));
    first.push_back(std::move(table));
  }
  // Spoiling one result changes nothing of the next call.
  first[0].Array()[1] = Variant("verändert");
  // A fresh variant from the same object: had the results shared their elements, the changed text
  // would show up here.
  Variant again;
  ASSERT_EQ(S_OK, server->getResUL_DEU(&again));
  EXPECT_EQ("Modul einfügen", again.Array()[1].AsString());
  // The results stand in the order of kMethods, so index 2 is Spanish and index 4 is French, whose
  // text for this id is empty.
  EXPECT_EQ("Rotar hacia arriba", TextOf(first[2], 122044));
  EXPECT_EQ("", TextOf(first[4], 122044));
}

TEST(CoLanguagesTest, DispatchMembersByNameAndDispId) {
  ComPtr<TCoLanguages> server = TCoLanguages::Create();
  ComPtr<IDispatch> dispatch = server.As<IDispatch>();
  ASSERT_TRUE(dispatch);
  ASSERT_TRUE(server.As<ICoLanguages>());
  for (const LanguageMethod& m : kMethods) {
    SCOPED_TRACE(m.name);
    DispId id = 0;
    // The id found by name is used for the member query that follows, so both ways of addressing a
    // method are tied to the same entry.
    ASSERT_EQ(S_OK, dispatch->GetIDOfName(m.name, id));
    EXPECT_EQ(m.dispId, id);
    MemberInfo info;
    ASSERT_EQ(S_OK, dispatch->GetMemberInfo(id, InvokeKind::Method, info));
    EXPECT_EQ(m.name, info.name);
    ASSERT_EQ(1u, info.params.size());
    EXPECT_EQ("LangUL", info.params[0].name);
    EXPECT_EQ(ParamDirection::Out, info.params[0].direction);
    EXPECT_FALSE(info.changesData);

    // Late bound without arguments, as the planner calls it: the table comes
    // back in the slot of LangUL.
    CallResult call = InvokeByName(*dispatch, m.name);
    // The call passes no argument, yet one slot comes back. LoadLanguage reads its table from this
    // same slot, args[0], on the online path.
    ASSERT_EQ(1u, call.args.size());
    EXPECT_EQ(ExpectedPairs(m.rows()), call.args[0].Array());
  }
  DispId id = 0;
  // A name outside the interface has to be refused with the standard dispatch code instead of
  // being mapped to some other method.
  EXPECT_EQ(DISP_E_UNKNOWNNAME, dispatch->GetIDOfName("getResUL_NLD", id));
}

TEST(CoLanguagesTest, FailureOfAFillLeavesTheResultEmptyWithItsMessage) {
  ComPtr<TCoLanguages> server = TCoLanguages::Create();
  Variant table("stale");
  // Clears error information left by earlier calls, so that what is read below can only come from
  // this one.
  SetErrorInfo(std::nullopt);
  // GetResUL takes the fill step as a parameter, which lets the test force a failure. The second
  // AddText repeats id 101000 and throws; the caller sees a failed HRESULT and no exception.
  const HRESULT hr = server->GetResUL(&table, [](TLangList& list) {
    list.AddText(101000, "Modul einfügen");
    list.AddText(101000, "noch einmal");
  });
  EXPECT_TRUE(Failed(hr));
  // One pair had already been added when the fill failed. The caller gets neither that partial
  // table nor the old "stale" value.
  EXPECT_TRUE(table.IsEmpty());
  const std::optional<ErrorInfo> info = GetErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ("Duplicates not allowed", info->description);
  EXPECT_EQ(kCoLanguagesProgId, info->source);

  // The object serves the next call normally.
  ASSERT_EQ(S_OK, server->getResUL_ITA(&table));
  EXPECT_EQ(1986u, table.Array().size());
}

TEST(CoLanguagesTest, MissingOutParameterIsRefused) {
  ComPtr<TCoLanguages> server = TCoLanguages::Create();
  // Without a place for the result the method must return E_POINTER instead of writing through the
  // null pointer.
  EXPECT_EQ(E_POINTER, server->getResUL_FRA(nullptr));
}

}  // namespace
}  // namespace languages
