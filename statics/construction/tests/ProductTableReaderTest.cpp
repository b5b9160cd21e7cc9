// The article readers against both sources: the product files of the shared
// data folder and the product database (here a table reader over in-memory
// tables). The same rows go into both, so each case shows where the two
// roads agree and where the database statement differs from the local filter.

#include "statics/construction/ProductTableReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/tests/TestSupport.h"
#include "statics/construction/pendix/ArticlesByBaseRail.h"
#include "testing/HermeticRoot.h"

namespace statics {
namespace {

namespace fs = std::filesystem;
namespace A = ArticleId;

// One article: its number and the fields that matter to a case.
struct Row {
  std::string itemNo;
  // The maps are keyed by the article's field id. A field left out here is not written to the
  // article at all, which lets a case cover articles that lack a value.
  std::map<int32_t, double> doubles;
  std::map<int32_t, int32_t> ints;
  std::map<int32_t, bool> flags;
  std::map<int32_t, std::string> texts;
};

// Put stores the same rows in both places, then a test asks local_ and online_ the same question.
// Cases that loop over both readers state what the two have in common; cases that name one reader
// pin down a difference in selection or order.
class ProductTables : public ::testing::Test {
 protected:
  // Put saves its product files into this folder, so it has to exist before the first call.
  ProductTables() { fs::create_directories(root_.DataFolder()); }

  // The database: a copy of the stored table, or the driver's error for an unknown one.
  std::unique_ptr<TUniversalList> ReadTable(const std::string& table) {
    // Looking up with find keeps an unknown name out of the map; operator[] would insert a null
    // list for it.
    auto it = tables_.find(table);
    if (it == tables_.end()) throw std::runtime_error("no such table: " + table);
    auto copy = std::make_unique<TUniversalList>();
    // The caller gets a list of its own, so whatever a reader removes or reorders leaves the
    // stored table intact for the next read.
    copy->Assign(it->second.get(), false, true, 0, false);
    return copy;
  }

  // The rows as table `table` of the database and as the kind's product file.
  template <class TList>
  void Put(const char* table, const std::vector<Row>& rows) {
    auto list = std::make_unique<TList>();
    for (const Row& row : rows) {
      TUniversalObject* item = list->Add(nullptr, TList::ItemKey, TList::ItemName);
      article::WriteText(item, A::ItemNo, row.itemNo);
      // Written before the row's own flags, so that a row can switch itself off with IsActive
      // false.
      article::WriteBoolean(item, A::IsActive, true);
      for (const auto& [id, v] : row.doubles) article::WriteDouble(item, id, v);
      for (const auto& [id, v] : row.ints) article::WriteLongInt(item, id, v);
      for (const auto& [id, v] : row.flags) article::WriteBoolean(item, id, v);
      for (const auto& [id, v] : row.texts) article::WriteText(item, id, v);
    }
    // A failed save leaves only this function, not the test that called it; the table is then not
    // stored either.
    ASSERT_TRUE(list->SaveToFile((root_.DataFolder() / TList::DataFileName).string(), true, "", false, 0));
    // This comes after saving because the move leaves the local pointer empty. A second Put with
    // the same table name replaces the first.
    tables_[table] = std::move(list);
  }

  // The numbers come in list order, so comparing them checks the sorting as well as the selection.
  static std::vector<std::string> ItemNos(const TUniversalList& list) {
    std::vector<std::string> numbers;
    for (int32_t i = 0; i < list.Count(); ++i) numbers.push_back(article::ReadText(list.At(i), A::ItemNo));
    return numbers;
  }

  using Names = std::vector<std::string>;

  testsupport::HermeticRoot root_;
  std::map<std::string, std::unique_ptr<TUniversalList>> tables_;
  DataFolderArticleSource files_;
  // The lambda looks into tables_ when a table is read, not when the source is built, so tables
  // added later by Put are found.
  DatabaseArticleSource database_{[this](const std::string& table) { return ReadTable(table); }};
  // Members are built in the order of their declaration, so both sources have to stay above the
  // readers made from them.
  ProductTableReader local_{files_};
  ProductTableReader online_{database_};
};

Row Group(const char* no, int group) { return Row{no, {}, {{A::ArtikelZugehoerigkeit, group}}, {}, {}}; }

TEST_F(ProductTables, CustomerGroupKeepsItsOwnAndSharedArticles) {
  Put<TBrackets>("Brackets", {Group("B1", 1), Group("B2", 2), Group("B3", 3), Group("B0", 0)});
  for (ProductTableReader* reader : {&local_, &online_}) {
    // An article of group 3 belongs to both customer groups, while one of group 0 is offered to
    // neither.
    EXPECT_EQ(ItemNos(*reader->ReadBrackets(1)), (Names{"B1", "B3"}));
    EXPECT_EQ(ItemNos(*reader->ReadBrackets(2)), (Names{"B2", "B3"}));
    // Groups 0 and 4 set no condition, so even B0 is returned.
    EXPECT_EQ(ItemNos(*reader->ReadBrackets(0)), (Names{"B1", "B2", "B3", "B0"}));
    EXPECT_EQ(ItemNos(*reader->ReadBrackets(4)), (Names{"B1", "B2", "B3", "B0"}));
  }
}

TEST_F(ProductTables, CoveringSelectsHooksAndHangerBolts) {
  const std::vector<Row> rows = {
      {"Pfanne", {}, {{A::NumberOfPiecesInArticle, 4}}, {{A::ForPfanne, true}}, {}},
      {"Schiefer", {}, {{A::NumberOfPiecesInArticle, 2}}, {{A::ForSchiefer, true}}, {}},
      {"Biber", {}, {{A::NumberOfPiecesInArticle, 1}}, {{A::ForBiberschwanz, true}}, {}},
      {"Welle", {}, {{A::NumberOfPiecesInArticle, 1}}, {{A::ForWelleternit, true}}, {}},
      {"Schiefer2", {}, {{A::NumberOfPiecesInArticle, 1}}, {{A::ForSchiefer, true}, {A::ForPfanne, true}}, {}},
  };
  Put<TRoofHooks>("Roofhook", rows);
  Put<THangerBolts>("Hangerbolts", rows);
  for (ProductTableReader* reader : {&local_, &online_}) {
    // Coverings 3 and 4 select the same articles, for hanger bolts and for roof hooks.
    EXPECT_EQ(ItemNos(*reader->ReadHangerbolts(3, 0)), ItemNos(*reader->ReadHangerbolts(4, 0)));
    EXPECT_EQ(ItemNos(*reader->ReadRoofhook(3, 0, 0, false)), ItemNos(*reader->ReadRoofhook(4, 0, 0, false)));
    EXPECT_EQ(ItemNos(*reader->ReadHangerbolts(5, 0)), (Names{"Welle"}));
    EXPECT_EQ(ItemNos(*reader->ReadHangerbolts(0, 0)).size(), 5u);  // no covering, no condition
  }
  // Schiefer2 carries two covering flags and is therefore found here and under covering 1 below.
  EXPECT_EQ(ItemNos(*local_.ReadHangerbolts(3, 0)), (Names{"Schiefer", "Schiefer2"}));
  // The database orders the hooks of a covering by pieces per article.
  EXPECT_EQ(ItemNos(*online_.ReadRoofhook(1, 0, 0, false)), (Names{"Schiefer2", "Pfanne"}));
  // The product files keep the order in which the rows were stored. By pieces, Schiefer2 with 1
  // would come before Pfanne with 4.
  EXPECT_EQ(ItemNos(*local_.ReadRoofhook(1, 0, 0, false)), (Names{"Pfanne", "Schiefer2"}));
}

TEST_F(ProductTables, RoofHooksForBattensAndVerticalRails) {
  Put<TRoofHooks>("Roofhook", {
                                  {"Sparren", {}, {{A::BefestigungsArt, 0}}, {{A::ForPfanne, true}}, {}},
                                  {"Latte", {}, {{A::BefestigungsArt, 2}}, {{A::ForPfanne, true}}, {}},
                                  {"LatteVert", {}, {{A::BefestigungsArt, 2}},
                                   {{A::ForPfanne, true}, {A::AnVertSchiene, true}}, {}},
                              });
  // Product files and database alike offer only the hooks made for the base:
  // a batten hook's capacities say nothing of a rafter.
  for (ProductTableReader* reader : {&local_, &online_}) {
    // Without the last argument hooks for vertical rails are not excluded; setting it narrows the
    // list to them.
    EXPECT_EQ(ItemNos(*reader->ReadRoofhook(1, 0, 2, false)), (Names{"Latte", "LatteVert"}));
    EXPECT_EQ(ItemNos(*reader->ReadRoofhook(1, 0, 0, false)), (Names{"Sparren"}));
    EXPECT_EQ(ItemNos(*reader->ReadRoofhook(1, 0, 1, false)), (Names{}));
    EXPECT_EQ(ItemNos(*reader->ReadRoofhook(1, 0, 2, true)), (Names{"LatteVert"}));
    // Both conditions have to hold: the only hook for vertical rails is made for base 2, so base 0
    // yields an empty list.
    EXPECT_EQ(ItemNos(*reader->ReadRoofhook(1, 0, 0, true)), (Names{}));
    // Listings name every base.
    EXPECT_EQ(ItemNos(*reader->ReadRoofhook(1, 0, kJedeBefestigungsart, false)).size(), 3u);
  }
}

TEST_F(ProductTables, RailsOfTheBaseRailAndRegionLongestFirst) {
  auto rail = [](const char* no, int baseRail, int region, double length) {
    return Row{no, {{A::LengthMM, length}}, {{A::BaseRail, baseRail}, {A::ArtikelRegion, region}}, {}, {}};
  };
  // The rows are deliberately out of order by length. The two rails of 3150 show that equal
  // lengths keep their stored order.
  Put<TRails>("Rail", {rail("A2100", 7, 1, 2100), rail("A4200", 7, 1, 4200), rail("B4200", 8, 1, 4200),
                       rail("A3150", 7, 1, 3150), rail("A6000x", 7, 0, 6000), rail("A3150b", 7, 1, 3150)});
  for (ProductTableReader* reader : {&local_, &online_}) {
    for (int region : {0, 1, 2}) {
      // Regions 0, 1 and 2 all lead to the rails stored with region 1, whereas 3 and 6 below lead
      // to the one stored with region 0.
      EXPECT_EQ(ItemNos(*reader->ReadRail(7, region, 0)), (Names{"A4200", "A3150", "A3150b", "A2100"}));
    }
    EXPECT_EQ(ItemNos(*reader->ReadRail(7, 3, 0)), (Names{"A6000x"}));
    EXPECT_EQ(ItemNos(*reader->ReadRail(7, 6, 0)), (Names{"A6000x"}));
    // An unknown base rail gives an empty list, not a null pointer and not an error.
    EXPECT_TRUE(reader->ReadRail(9, 0, 0)->Count() == 0);
  }
}

TEST_F(ProductTables, EndClampHeightMatchesDifferently) {
  auto clamp = [](const char* no, double h) { return Row{no, {{A::HeightOfModuleFrameMM, h}}, {}, {}, {}}; };
  Put<TModuleEndClamps>("ModuleEndClamp", {clamp("E34.2", 34.2), clamp("E35", 35.0), clamp("E40", 40.0)});
  EXPECT_EQ(ItemNos(*local_.ReadModuleEndClamp(0, 34.2)), (Names{"E34.2"}));
  // For 34.2 the database returns the clamp for 35 and passes over the one stored with exactly
  // 34.2. A whole height such as 40.0 finds its own clamp in the next check.
  EXPECT_EQ(ItemNos(*online_.ReadModuleEndClamp(0, 34.2)), (Names{"E35"}));
  EXPECT_EQ(ItemNos(*online_.ReadModuleEndClamp(0, 40.0)), (Names{"E40"}));
}

TEST_F(ProductTables, ModuleClampRangeOfTheProductLine) {
  auto clamp = [](const char* no, double min, double max, double minQ, double maxQ, int pieces) {
    return Row{no,
               {{A::MinHeightOfModuleFrameMM, min},
                {A::MaxHeightOfModuleFrameMM, max},
                {A::MinHeightOfModuleFrameQuarnMM, minQ},
                {A::MaxHeightOfModuleFrameQuarnMM, maxQ}},
               {{A::NumberOfPiecesInArticle, pieces}},
               {},
               {}};
  };
  Put<TModuleClamps>("ModuleClamp", {clamp("K35-40", 35, 40, 0, 0, 10), clamp("K30-35", 30, 35, 30, 50, 1),
                                     clamp("K40-50", 40, 50, 35, 36, 5)});
  // The minimum itself stays in the local list, not in the database's.
  EXPECT_EQ(ItemNos(*local_.ReadModuleClamp(0, 35, 0)), (Names{"K35-40", "K30-35"}));
  // At 35 the database drops K35-40, whose minimum is 35, but keeps K30-35, whose maximum is 35:
  // the lower bound is exclusive and the upper one inclusive.
  EXPECT_EQ(ItemNos(*online_.ReadModuleClamp(0, 35, 0)), (Names{"K30-35"}));
  EXPECT_EQ(ItemNos(*local_.ReadModuleClamp(1, 35, 0)), (Names{"K30-35", "K40-50"}));
  EXPECT_EQ(ItemNos(*local_.ReadModuleClamp(2, 35, 0)).size(), 3u);
  // Ordered by pieces per article in the database.
  EXPECT_EQ(ItemNos(*online_.ReadModuleClamp(0, 40, 0)), (Names{"K35-40"}));
  EXPECT_EQ(ItemNos(*online_.ReadModuleClamp(1, 38, 0)), (Names{"K35-40"}));
}

TEST_F(ProductTables, BaseRailsOfTheAttachmentKind) {
  auto baseRail = [](const char* no, const char* systems, bool active, int group) {
    Row r{no, {}, {{A::ArtikelZugehoerigkeit, group}}, {{A::IsActive, active}}, {}};
    // A null pointer leaves the field unwritten, which makes a base rail without any attachment
    // system.
    if (systems) r.texts[A::AttachmentSystem] = systems;
    return r;
  };
  Put<TBaseRails>("BaseRail", {baseRail("P", "0", true, 3), baseRail("PV", "0,2", true, 1),
                               baseRail("alt", "0,1,2", false, 3), baseRail("ohne", nullptr, true, 3),
                               baseRail("Q", "1", true, 2)});
  for (ProductTableReader* reader : {&local_, &online_}) {
    // The inactive rail stays out although its systems include 0, and so does the one without
    // systems. PV shows that the field is a list: it is found for kind 0 and for kind 2.
    EXPECT_EQ(ItemNos(*reader->ReadBaseRail(0, 0)), (Names{"P", "PV"}));
    EXPECT_EQ(ItemNos(*reader->ReadBaseRail(0, 2)), (Names{"PV"}));
    EXPECT_EQ(ItemNos(*reader->ReadBaseRail(2, 1)), (Names{"Q"}));
    // PV fits kind 0 but belongs to customer group 1; P is in the shared group 3 and stays.
    EXPECT_EQ(ItemNos(*reader->ReadBaseRail(2, 0)), (Names{"P"}));
    // Kinds without a matching rail, even a negative one, read as an empty list and don't throw.
    for (int kind : {3, 7, 8, -1}) EXPECT_EQ(reader->ReadBaseRail(0, kind)->Count(), 0) << kind;
  }
}

TEST_F(ProductTables, RubberPartsSuctionGuardsAndSheets) {
  Put<TGummis>("Gummis", {{"G0", {{A::MaxModuleHeight, 0}}, {}, {}, {}},
                          {"G40", {{A::MaxModuleHeight, 40}}, {}, {}, {}},
                          {"G50", {{A::MaxModuleHeight, 50}}, {}, {}, {}},
                          {"Gaus", {}, {}, {{A::IsActive, false}}, {}}});
  Put<TSogsicherungen>("Sogsicherungen", {{"S1", {}, {{A::SogsicherungsType, 1}}, {}, {}},
                                          {"S2", {}, {{A::SogsicherungsType, 2}}, {}, {}},
                                          {"S2aus", {}, {{A::SogsicherungsType, 2}}, {{A::IsActive, false}}, {}}});
  Put<TQuarnBleche>("QuarnBleche", {{"alle", {}, {}, {}, {}},
                                    {"DE", {}, {}, {}, {{A::Artikelregionen, "3"}}},
                                    {"FR-IT", {}, {}, {}, {{A::Artikelregionen, "5, 6"}}},
                                    {"keine", {}, {}, {}, {{A::Artikelregionen, ""}}}});
  for (ProductTableReader* reader : {&local_, &online_}) {
    // A maximum height of 0 fits every module. Other heights have to be equal, so G40 is not
    // offered for 50.
    EXPECT_EQ(ItemNos(*reader->ReadGummis(0, 50)), (Names{"G0", "G50"}));
    EXPECT_EQ(ItemNos(*reader->ReadSogsicherungen(2, 0)), (Names{"S2"}));
    // Type 0 asks for every type, but inactive articles still stay out.
    EXPECT_EQ(ItemNos(*reader->ReadSogsicherungen(0, 0)), (Names{"S1", "S2"}));
    EXPECT_EQ(ItemNos(*reader->ReadQuarnBleche(0, 0)), (Names{"alle", "DE"}));
    // Regions 1 and 2 both find the sheet listed for "5, 6", so a blank after the comma does no
    // harm. A sheet without the field is offered in every region.
    EXPECT_EQ(ItemNos(*reader->ReadQuarnBleche(0, 1)), (Names{"alle", "FR-IT"}));
    EXPECT_EQ(ItemNos(*reader->ReadQuarnBleche(0, 2)), (Names{"alle", "FR-IT"}));
    EXPECT_EQ(ItemNos(*reader->ReadQuarnBleche(0, 3)), (Names{"alle"}));
    EXPECT_EQ(ItemNos(*reader->ReadQuarnBleche(0, 7)).size(), 4u);
  }
}

TEST_F(ProductTables, AdapterTypesAreNarrowedInTheProductFiles) {
  Put<TLumoraHooks>("Adapter", {{"T0", {}, {{A::Typ, 0}}, {}, {}},
                                {"T3", {}, {{A::Typ, 3}}, {}, {}},
                                {"T2", {}, {{A::Typ, 2}}, {}, {}}});
  // Choice 0 keeps only type 3, choice 1 the other types, and choice 2 everything.
  EXPECT_EQ(ItemNos(*local_.ReadAdapter(0, 0)), (Names{"T3"}));
  EXPECT_EQ(ItemNos(*local_.ReadAdapter(1, 0)), (Names{"T0", "T2"}));
  EXPECT_EQ(ItemNos(*local_.ReadAdapter(2, 0)).size(), 3u);
  // The database returns all types whatever is chosen, so its callers can't rely on this argument
  // to narrow the list.
  EXPECT_EQ(ItemNos(*online_.ReadAdapter(0, 0)).size(), 3u);
}

TEST_F(ProductTables, PerBaseRailKindsAndTheirGroupings) {
  auto part = [](const char* no, int baseRail, double minLength) {
    return Row{no, {{A::MinLengthMM, minLength}}, {{A::BaseRail, baseRail}}, {}, {}};
  };
  Put<TTelescopeRails>("TelescopeRail", {part("T7a", 7, 100), part("T8", 8, 50), part("T7b", 7, 300)});
  Put<TRailSplices>("RailSplice", {part("V7", 7, 0), part("V8", 8, 0)});
  Put<TRailCaps>("RailCap", {part("C8", 8, 0), part("C7", 7, 0)});
  EXPECT_EQ(ItemNos(*local_.ReadTelescopeRail(7, 0)), (Names{"T7a", "T7b"}));
  // The product files keep the stored order; the database puts the larger minimum length first,
  // 300 before 100.
  EXPECT_EQ(ItemNos(*online_.ReadTelescopeRail(7, 0)), (Names{"T7b", "T7a"}));
  EXPECT_EQ(ItemNos(*local_.ReadRailSplice(8, 0)), (Names{"V8"}));
  EXPECT_EQ(ItemNos(*online_.ReadRailCap(7, 0)), (Names{"C7"}));

  TTelescopeRailsByBaseRail telescopes;
  for (int baseRail : {7, 8}) {
    auto list = local_.ReadTelescopeRail(baseRail, 0);
    // The articles move out of the list into the group, which is why the list is empty afterwards.
    // The groups stay readable once the list is gone at the end of each pass.
    TUniversalObject* group = telescopes.LoadForBaseRail(*list, baseRail);
    EXPECT_EQ(group->Key, baseRail);
    EXPECT_EQ(group->Name, "RailsForBaseRail");
    EXPECT_EQ(list->Count(), 0);
  }
  ASSERT_NE(telescopes.GetForBaseRail(7), nullptr);
  EXPECT_EQ(ItemNos(*telescopes.GetForBaseRail(7)), (Names{"T7a", "T7b"}));
  EXPECT_EQ(ItemNos(*telescopes.GetForBaseRail(8)), (Names{"T8"}));
  // A base rail that was never loaded has no group, so callers have to check for null.
  EXPECT_EQ(telescopes.GetForBaseRail(9), nullptr);
  EXPECT_EQ(TRailCapsByBaseRail().Count(), 0);
}

TEST_F(ProductTables, MissingFileOrTableFailsNamingIt) {
  try {
    local_.ReadNuts(0);
    // Reached only if nothing was thrown. An exception of another type isn't caught here and fails
    // the test as well.
    FAIL() << "a missing product file must not read as an empty list";
  } catch (const EArticleSourceError& e) {
    EXPECT_NE(std::string(e.what()).find("cnut.cdb"), std::string::npos) << e.what();
  }
  try {
    online_.ReadNuts(0);
    FAIL() << "a missing table must not read as an empty list";
  } catch (const EArticleSourceError& e) {
    EXPECT_NE(std::string(e.what()).find(">Nuts<"), std::string::npos) << e.what();
    // The message has to carry the driver's own error text along with the table name.
    EXPECT_NE(std::string(e.what()).find("no such table: Nuts"), std::string::npos) << e.what();
  }
  // A file of another kind is refused too.
  Put<TBrackets>("Brackets", {Group("B1", 1)});
  // The nut file now exists but holds brackets, so its presence alone must not be enough for the
  // reader.
  fs::copy_file(root_.DataFolder() / "cbracket.cdb", root_.DataFolder() / "cnut.cdb");
  EXPECT_THROW(local_.ReadNuts(0), EArticleSourceError);
  // A database without a reader fails naming the table as well.
  DatabaseArticleSource none{nullptr};
  ProductTableReader unconfigured{none};
  EXPECT_THROW(unconfigured.ReadWoodScrew(0), EArticleSourceError);
}

TEST_F(ProductTables, DemoCatalogueReadsForEveryKind) {
  // The constructor has already created an empty data folder, which is cleared away before the
  // demo data takes its place.
  fs::remove_all(root_.DataFolder());
  root_.LinkDemoData();
  EXPECT_GT(local_.ReadBaseRail(0, 0)->Count(), 0);
  EXPECT_GT(local_.ReadRoofhook(1, 0, 0, false)->Count(), 0);
  EXPECT_GT(local_.ReadHangerbolts(1, 0)->Count(), 0);
  EXPECT_GT(local_.ReadWoodScrew(0)->Count(), 0);
  EXPECT_GT(local_.ReadBrackets(0)->Count(), 0);
  EXPECT_GT(local_.ReadPavrock(0)->Count(), 0);
  EXPECT_GT(local_.ReadSlippingProtection(0)->Count(), 0);
  EXPECT_GT(local_.ReadRailFastener(0)->Count(), 0);
  EXPECT_GT(local_.ReadNuts(0)->Count(), 0);
  EXPECT_GT(local_.ReadAdapter(1, 0)->Count(), 0);
  EXPECT_GT(local_.ReadQuarnBleche(0, 0)->Count(), 0);
  EXPECT_GT(local_.ReadSogsicherungen(0, 0)->Count(), 0);
  EXPECT_GT(local_.ReadGummis(0, 0)->Count(), 0);
  const auto baseRails = local_.ReadBaseRail(0, 0);
  // Rails are read per base rail, so the id has to come from the catalogue itself; a fixed number
  // would tie the test to its contents.
  const int32_t id = TBaseRails::GetBaseRailID(baseRails->At(0));
  EXPECT_GT(local_.ReadRail(id, 0, 0)->Count(), 0);
}

}  // namespace
}  // namespace statics
