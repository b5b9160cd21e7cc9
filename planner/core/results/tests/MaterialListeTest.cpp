/*
 * Checks how a material list is named on disk, loaded and filtered. Articles are built in memory
 * from an ArticleSpec, travel through a variant returned by a scripted server callback or through
 * a local file, and are compared by count or by article number in list order. The loading tests
 * vary the kind and record which server method is asked for. The filter tests vary kind, customer
 * code and country, and set up the articles so that a single rule decides who survives.
 */
#include "planner/core/results/MaterialListe.h"

#include <gtest/gtest.h>

#include <vector>

#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "testing/HermeticRoot.h"
#include "testing/ScriptedMessageSink.h"

namespace planner {
namespace {

// Tests fill this by position, as in {"inactive", 3, false}, so reordering the members silently
// changes what they build. The defaults pass the customer codes 1 and 2 and the active filter,
// which lets a test spoil just the one field it is about.
struct ArticleSpec {
  const char* nr;
  int assignment = 3;        // 10098
  bool active = true;        // 10004
  const char* regions = nullptr;  // 10105; none: the field is missing
  const char* lines = "0,1,2";    // 10106
  const char* german = "";
};

TUniversalObject* AddArticle(TUniversalList& list, const ArticleSpec& fields) {
  TUniversalObject* item = article::NewItem(list, 20002, "Artikel");
  article::WriteText(item, ArticleId::ItemNo, fields.nr);
  article::WriteEnum(item, ArticleId::ArtikelZugehoerigkeit, fields.assignment);
  article::WriteBoolean(item, ArticleId::IsActive, fields.active);
  if (fields.regions) article::WriteText(item, ArticleId::Artikelregionen, fields.regions);
  article::WriteText(item, ArticleId::AttachmentSystem, fields.lines);
  article::WriteText(item, ArticleId::DescriptionDEU, fields.german);
  article::WriteText(item, ArticleId::DescriptionENG, std::string("EN ") + fields.german);
  return item;
}

std::vector<std::string> Numbers(const TUniversalList& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(article::ReadText(list.At(i), ArticleId::ItemNo));
  return out;
}

TEST(MaterialFileName, KindsAndDelimiter) {
  struct Case {
    int kind;
    const char* folder;
    const char* path;
  };
  // A folder with or without a trailing slash must give the same single separator. Kinds 21 and
  // 255 lie past the last known kind and yield an empty path.
  const Case cases[] = {
      {0, "/c", "/c/Trelmar Shared/Data/cbracket.cdb"},
      {13, "/c", "/c/Trelmar Shared/Data/cbaserail.cdb"},
      {14, "/c/", "/c/Trelmar Shared/Data/cpavrock.cdb"},
      {15, "/opt/common files", "/opt/common files/Trelmar Shared/Data/clmhook.cdb"},
      {19, "/c", "/c/Trelmar Shared/Data/csogsicherung.db"},
      {20, "/c/", "/c/Trelmar Shared/Data/cgummi.db"},
      {21, "/c", ""},
      {255, "/c", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaterialFileName(static_cast<uint8_t>(c.kind), c.folder), c.path) << c.kind << " " << c.folder;
  }
}

TEST(LoadMaterialList, OnlineCallsTheKindsMethod) {
  TMaterialList served;
  AddArticle(served, {"A-1"});
  AddArticle(served, {"A-2"});
  const platform::Variant answer = served.SaveToVariant(false, "", 0);

  struct Case {
    int kind;
    const char* method;  // none: no call
    int32_t count;
  };
  const Case cases[] = {{0, "getBrackets", 2},    {7, "getRails", 2},         {14, "getPavrocks", 2},
                        {15, "getAdapter", 2},    {16, "getQuarnBleche", 2},  {19, "getSogsicherung", 2},
                        {20, nullptr, 0},         {21, nullptr, 0}};
  for (const Case& c : cases) {
    std::vector<std::string> calls;
    TMaterialList list;
    // The old entry tells replacing from appending: a served kind must end at 2, not 3. Kinds 20
    // and 21 make no call and still end at 0, so the online path empties the list even when
    // nothing is fetched.
    AddArticle(list, {"alt"});
    LoadMaterialList(list, false, static_cast<uint8_t>(c.kind), [&](const std::string& method) {
      calls.push_back(method);
      return answer;
    });
    EXPECT_EQ(calls, c.method ? std::vector<std::string>{c.method} : std::vector<std::string>{}) << c.kind;
    EXPECT_EQ(list.Count(), c.count) << c.kind;
  }
}

TEST(LoadMaterialList, ServerFailureReachesTheCaller) {
  TMaterialList list;
  // The return type is spelled out because the body only throws; deduced, it would be void and
  // would not fit a callback that yields a Variant.
  EXPECT_THROW(LoadMaterialList(list, false, 7, [](const std::string&) -> platform::Variant {
                 throw std::runtime_error("keine Verbindung");
               }),
               std::runtime_error);
}

TEST(LoadMaterialList, LocalFileOrNothing) {
  testsupport::HermeticRoot root;
  root.CreateDataFolder();
  TMaterialList rails;
  AddArticle(rails, {"R-1"});
  // Saves under the default path of kind 7, which the local load below has to work out by itself;
  // finding R-1 proves that both agree.
  ASSERT_TRUE(rails.SaveToFile(MaterialFileName(7), false, "", false, 0));

  TMaterialList list;
  LoadMaterialList(list, true, 7);
  EXPECT_EQ(Numbers(list), std::vector<std::string>{"R-1"});

  // A missing file reads nothing and leaves the list as it was.
  LoadMaterialList(list, true, 8);
  EXPECT_EQ(Numbers(list), std::vector<std::string>{"R-1"});
}

TEST(FilterMaterialList, CustomerCodes) {
  struct Case {
    int code;
    int assignment;
    bool kept;
  };
  // Code 1 keeps assignments 1 and 3, code 2 keeps 2 and 3, so 3 belongs to both. Codes 0 and 5
  // show that other codes do not restrict: 0 keeps even assignment 0, which code 1 drops.
  const Case cases[] = {{1, 1, true},  {1, 2, false}, {1, 3, true},  {1, 0, false}, {2, 1, false},
                        {2, 2, true},  {2, 3, true},  {0, 0, true},  {0, 2, true},  {5, 1, true}};
  for (const Case& c : cases) {
    for (uint8_t kind : {0, 10, 17}) {
      TMaterialList list;
      AddArticle(list, {"X", c.assignment});
      FilterMaterialList(list, kind, c.code, 0);
      EXPECT_EQ(list.Count(), c.kept ? 1 : 0) << "code " << c.code << " assignment " << c.assignment;
    }
  }
}

TEST(FilterMaterialList, ActiveOnlyForScrewsSuctionProtectionsAndRubber) {
  for (int kind = 0; kind <= 20; ++kind) {
    TMaterialList list;
    AddArticle(list, {"active"});
    // Assignment 3 passes customer code 1 and the missing regions pass the region rule, so the
    // active flag alone can remove this article.
    AddArticle(list, {"inactive", 3, false});
    FilterMaterialList(list, static_cast<uint8_t>(kind), 1, 0);
    const bool activeOnly = kind == 1 || kind == 19 || kind == 20;
    EXPECT_EQ(list.Count(), activeOnly ? 1 : 2) << kind;
  }
}

TEST(FilterMaterialList, RegionsOfRailsAndSheetMetal) {
  // Each article is sold in one region only; the names say which.
  auto survivors = [](uint8_t kind, uint8_t country) {
    TMaterialList list;
    const char* regions[] = {"0", "1", "2", "3", "4", "5", "6"};
    for (const char* r : regions) AddArticle(list, {r, 3, true, r});
    AddArticle(list, {"all", 3, true, nullptr});
    // The field names region 1, yet kind 7 in country 0 drops the article although it keeps region
    // 1: one unreadable entry spoils the whole field.
    AddArticle(list, {"broken", 3, true, "x,1"});
    FilterMaterialList(list, kind, 1, country);
    return Numbers(list);
  };
  using V = std::vector<std::string>;
  struct Case {
    uint8_t kind, country;
    V kept;
  };
  const V everything = {"0", "1", "2", "3", "4", "5", "6", "all", "broken"};
  // Kind 7 looks for region 1 in countries 0 to 2 and for region 0 in countries 3 and 8. Kind 16
  // has a region for each of the countries 0 to 3; country 1, for example, needs region 5 and
  // keeps "5" and "all". Countries 4 and 7 leave kind 16 unfiltered, as does kind 8 in country 0,
  // so even "broken" stays.
  const Case cases[] = {
      {7, 0, {"1", "all"}}, {7, 1, {"1", "all"}}, {7, 2, {"1", "all"}}, {7, 3, {"0", "all"}},
      {7, 8, {"0", "all"}}, {16, 0, {"3", "all"}}, {16, 1, {"5", "all"}}, {16, 2, {"6", "all"}},
      {16, 3, {"4", "all"}}, {16, 4, everything}, {16, 7, everything}, {8, 0, everything},
  };
  for (const Case& c : cases) EXPECT_EQ(survivors(c.kind, c.country), c.kept) << int(c.kind) << "/" << int(c.country);
}

}  // namespace
}  // namespace planner
