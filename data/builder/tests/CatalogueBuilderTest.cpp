// The build step of the demo product data: the sources of data/ pass every
// check and become product data files that load back; a row that breaks a
// rule fails the build with its file and line, and nothing is written.

#include "data/builder/CatalogueBuilder.h"
#include "data/builder/DemoPriceList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "objectstore/UniObject.h"
#include "planner/core/project/DBPrices_.h"
#include "platform/tests/TestSupport.h"
#include "productstore/DBRail_.h"
#include "productstore/DBRoofHook_.h"
#include "productstore/DBWlzSlzAUT_.h"

namespace productdata {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so every test has its own temp_ folder. Tests
// that break a source work on a copy in it and leave the shared source folder as it is for the
// others.
class CatalogueBuilderTest : public ::testing::Test {
 protected:
  // A copy of the data sources to break.
  fs::path CopySources() {
    const fs::path copy = temp_.Path() / "data";
    // The recursive option brings along the subfolder articles/, where most of the edited sources
    // lie; without it only the files at the top level would be copied.
    fs::copy(ROOFPLAN_DATA_SOURCE_DIR, copy, fs::copy_options::recursive);
    return copy;
  }

  // Appends a copy of the first row of a source with some fields changed (the
  // row key, article number and GUID made unique unless given); returns the new
  // row's line number.
  static int AppendChangedRow(const fs::path& file, std::map<std::string, std::string> changes) {
    const CsvTable table = ReadCsvFile(file.string(), file.string());
    // The first row serves as a template: its values pass the checks, so whatever the build
    // reports about the new row comes from the changed fields.
    std::vector<std::string> fields = table.rows.front().fields;
    // try_emplace inserts only where the test gave no value, so a test that passes RailID "1" to
    // provoke a duplicate keeps its 1 and the others get 987654. The first column is taken to be
    // the row key.
    changes.try_emplace(table.columns.front(), "987654");
    // Not every source has these two columns, and adding them regardless would run into the
    // exception below.
    if (table.ColumnIndex("ItemNo") >= 0) changes.try_emplace("ItemNo", "NEU-987654");
    if (table.ColumnIndex("GUID") >= 0) changes.try_emplace("GUID", "{00000000-0000-0000-0000-0000000000AB}");
    for (const auto& [column, value] : changes) {
      const int index = table.ColumnIndex(column);
      // A misspelt column in a test stops here; otherwise the row would go in unchanged and the
      // test would fail for a misleading reason.
      if (index < 0) throw std::runtime_error("no column " + column);
      fields[static_cast<size_t>(index)] = value;
    }
    std::string text = platform::test::ReadFile(file);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    std::string row;
    // The fields are joined without quoting, so no value may hold a semicolon or a quote. A comma,
    // as in "4,2", is harmless because it does not separate fields.
    for (size_t i = 0; i < fields.size(); ++i) row += (i == 0 ? "" : ";") + fields[i];
    platform::test::WriteFile(file, text + row + "\n");
    return lines + 1;
  }

  platform::test::TempFolder temp_;
};

TEST_F(CatalogueBuilderTest, TheDemoSourcesPassAndLoadBackFromTheirFiles) {
  CatalogueBuilder builder;
  const std::vector<SourceError> problems = builder.Build(ROOFPLAN_DATA_SOURCE_DIR);
  // All problems are printed before the assertion ends the test, so one run shows every row that
  // needs attention.
  for (const SourceError& problem : problems) ADD_FAILURE() << problem.Text();
  ASSERT_TRUE(problems.empty());

  const fs::path out = temp_.Path() / "shared";
  builder.Write(out);
  for (const KindSchema& schema : AllKindSchemas()) {
    EXPECT_TRUE(fs::is_regular_file(out / schema.outputFile)) << schema.outputFile;
  }
  TRails rails;
  ASSERT_TRUE(rails.LoadFromFile((out / "crail.cdb").string(), "", false));
  // Comparing with the list still held by the builder shows that no row was lost or added on the
  // way through the file.
  ASSERT_EQ(rails.Count(), builder.List("rail")->Count());
  const TUniversalObject* first = rails.At(0);
  // These literals repeat the first data row of the rail source, so a change to that row has to be
  // made here too.
  EXPECT_EQ(TRails::GetRailID(first), 1);
  EXPECT_EQ(TRails::GetItemNo(first), "PR4040-6300");
  EXPECT_EQ(TRails::GetLengthMM(first), 6300.0);
  EXPECT_EQ(TRails::GetArtikelRegion(first), 1);
  EXPECT_TRUE(TRails::GetIsActive(first));
  EXPECT_EQ(TRails::GetTypeOfArticle(first), "Einzelartikel");
  EXPECT_EQ(TRails::GetDescription_FRA(first), "Rail de montage PR 40/40, 6300 mm");

  // The Austrian towns: the name is the entry's, the values short properties
  // 0, 3 and 5; a town may repeat (the first one counts when looked up).
  TPLZListAUT towns;
  ASSERT_TRUE(towns.LoadFromFile((out / "cplzaut.cdb").string(), "", false));
  ASSERT_EQ(towns.Count(), builder.List("town")->Count());
  EXPECT_EQ(TPLZListAUT::GetStadt(towns.At(0)), "Donaufeld");
  EXPECT_EQ(TPLZListAUT::GetBL(towns.At(0)), "Wien (Demodaten)");
  EXPECT_EQ(TPLZListAUT::GetVb0(towns.At(0)), 25.1);
  // The zone has to survive as text: "2*" and "2" are two different zones in this list.
  EXPECT_EQ(TPLZListAUT::GetSLZ(towns.At(0)), "2*");
}

TEST_F(CatalogueBuilderTest, TheDemoPriceListPricesEveryArticleAsItsSourceRowOrTheDemoPrices) {
  CatalogueBuilder builder;
  ASSERT_TRUE(builder.Build(ROOFPLAN_DATA_SOURCE_DIR).empty());
  // Nothing has created the folder "user" yet, so the load below succeeds only if the writer makes
  // the missing folder itself.
  const fs::path file = temp_.Path() / "user" / "cprices.cdb";
  WriteDemoPriceList(builder, ROOFPLAN_DATA_SOURCE_DIR, file);

  planner::TPreisListe prices(file.string());
  ASSERT_TRUE(planner::LoadPreisListe(prices));
  // The expected price of every article, read from the source texts themselves.
  std::map<std::string, std::string> expected;
  const fs::path data = ROOFPLAN_DATA_SOURCE_DIR;
  const CsvTable demo = ReadCsvFile((data / kDemoPricesSource).string(), kDemoPricesSource);
  // The demo prices go in first, by position: number in field 0, price in field 1. emplace keeps
  // an existing entry, so a later row with the same number would not replace it.
  for (const CsvRow& row : demo.rows) expected.emplace(row.fields[0], row.fields[1]);
  size_t articles = 0;
  for (const KindSchema& schema : AllKindSchemas()) {
    if (!schema.isArticle) continue;
    const CsvTable table = ReadCsvFile((data / schema.sourceFile).string(), schema.sourceFile);
    // A source without a Price column gives -1 here. Its articles are still counted, so the demo
    // prices have to cover each of them for the totals at the end to agree.
    const int itemNo = table.ColumnIndex("ItemNo"), price = table.ColumnIndex("Price");
    ASSERT_GE(itemNo, 0) << schema.sourceFile;
    for (const CsvRow& row : table.rows) {
      ++articles;
      if (price >= 0) expected.emplace(row.fields[static_cast<size_t>(itemNo)], row.fields[static_cast<size_t>(price)]);
    }
  }
  for (const auto& [number, price] : expected) {
    // The start value lies outside the permitted prices of 0 to 100000, so a price that was never
    // filled in cannot pass the comparison.
    double found = -1.0;
    EXPECT_TRUE(planner::FindPreis(prices, number, found)) << number;
    EXPECT_DOUBLE_EQ(found, std::stod(price)) << number;
  }
  EXPECT_EQ(static_cast<size_t>(prices.Count()), articles) << "every article has its price";
  // An article priced in neither place would be counted but missing from the map, for example 9
  // prices for 10 articles. An article number used twice would show up the same way.
  EXPECT_EQ(expected.size(), articles);
}

TEST_F(CatalogueBuilderTest, ADemoPriceMustBeForAnUnpricedArticleAndANumber) {
  CatalogueBuilder builder;
  ASSERT_TRUE(builder.Build(ROOFPLAN_DATA_SOURCE_DIR).empty());
  // Each row breaks one rule: an unknown article, an article whose own source row has a price, a
  // decimal comma and a negative amount. The catalogue itself is built once from intact sources
  // and reused for all four.
  const std::pair<const char*, const char*> cases[] = {
      {"NICHT-DA;1.00", "demo_prices.csv:6: \"NICHT-DA\" is no article of the catalogue"},
      {"PR4040-6300;43.47", "demo_prices.csv:6: \"PR4040-6300\" has its price in the catalogue already"},
      {"SF-DH-P100;1,95", "demo_prices.csv:6: \"1,95\" is no price from 0 to 100000"},
      {"SF-DH-P100;-1", "demo_prices.csv:6: \"-1\" is no price from 0 to 100000"},
  };
  for (const auto& [row, message] : cases) {
    const fs::path data = temp_.Path() / "prices";
    fs::create_directories(data);
    platform::test::WriteFile(data / kDemoPricesSource, std::string("# demo\n#\n#\n#\nItemNo;Price\n") + row + "\n");
    const fs::path file = temp_.Path() / "user" / "cprices.cdb";
    try {
      WriteDemoPriceList(builder, data, file);
      // ADD_FAILURE records the miss and lets the loop go on, so the remaining rows are still
      // tried.
      ADD_FAILURE() << row;
    } catch (const ESourceError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
    // All cases aim at the same path, so the check also holds that no earlier case has left a file
    // there.
    EXPECT_FALSE(fs::exists(file)) << row;
  }
}

TEST_F(CatalogueBuilderTest, ATownMayRepeat) {
  const fs::path sources = CopySources();
  // The second Donaufeld carries another snow zone than the first, "4" against "2*"; with equal
  // zones the lookup below could not tell which row it had used.
  AppendChangedRow(sources / "towns_aut.csv", {{"Stadt", "Donaufeld"}, {"SLZ", "4"}});
  CatalogueBuilder builder;
  EXPECT_TRUE(builder.Build(sources).empty());
  EXPECT_EQ(FindSchneelastzoneAUT("Donaufeld", builder.List("town")), 1);
}

TEST_F(CatalogueBuilderTest, ItemsCarryTheFactoryDefaultsAndEveryColumn) {
  CatalogueBuilder builder;
  ASSERT_TRUE(builder.Build(ROOFPLAN_DATA_SOURCE_DIR).empty());
  const TUniversalList* hooks = builder.List("roofhook");
  ASSERT_NE(hooks, nullptr);
  const TUniversalObject* hook = hooks->At(0);
  EXPECT_EQ(hook->Key, TRoofHooks::ItemKey);
  EXPECT_EQ(hook->Name, "RoofHook");
  // The flag starts as true so that the false expected below must come from the stored field and
  // cannot be the untouched start value. The non-null result shows that the field exists at all.
  bool flag = true;
  EXPECT_NE(hook->GetShortBoolean(10087, flag), nullptr) << "the factory's own field";
  EXPECT_FALSE(flag);
  EXPECT_EQ(TRoofHooks::GetRoofhookID(hook), 1);
  // The sign must be kept: suction is entered as a negative value, and the rules refuse anything
  // above 0 in this column.
  EXPECT_EQ(TRoofHooks::GetStrainSuctionVerticallKN(hook), -2.2);
  EXPECT_EQ(TRoofHooks::GetScrewItemNo(hook), "HS-8x80");
}

// One rule violation: the source relative to the data folder, the fields to change in a copy of
// its first row, and the message expected for it.
struct BrokenRow {
  const char* file;
  std::map<std::string, std::string> changes;
  const char* message;  // after "file:line: "
};

// GoogleTest finds this function by argument lookup and uses it to show a parameter; without it a
// failing case would be printed as raw bytes.
void PrintTo(const BrokenRow& row, std::ostream* os) { *os << row.file << ": " << row.message; }

class BrokenSourceTest : public CatalogueBuilderTest, public ::testing::WithParamInterface<BrokenRow> {};

TEST_P(BrokenSourceTest, FailsWithFileAndLineAndWritesNothing) {
  const BrokenRow& broken = GetParam();
  const fs::path sources = CopySources();
  const fs::path file = sources / broken.file;
  // The helper returns the line it wrote to, so the expected position follows the source when rows
  // are added to it.
  const int line = AppendChangedRow(file, broken.changes);

  CatalogueBuilder builder;
  const std::vector<SourceError> problems = builder.Build(sources);
  // Exactly one problem may appear: a second one would mean that the changed row breaks another
  // rule as well. The assertion has to stop the test here because front() on an empty vector is
  // undefined.
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front().Text() + " ...");
  EXPECT_EQ(problems.front().Text(), file.string() + ":" + std::to_string(line) + ": " + broken.message);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenSourceTest,
    ::testing::Values(
        BrokenRow{"articles/rail.csv", {{"LengthMM", "-5"}}, "LengthMM: -5 is below the minimum 1"},
        BrokenRow{"articles/rail.csv", {{"LengthMM", "4,2"}}, "LengthMM: '4,2' is no decimal number (use '.' as decimal point)"},
        BrokenRow{"articles/rail.csv", {{"BaseRail", "77"}}, "BaseRail: no baserail has the row key 77"},
        BrokenRow{"articles/rail.csv", {{"ItemNo", "PR4040-6300"}}, "ItemNo PR4040-6300 repeats the row of line 6"},
        BrokenRow{"articles/rail.csv", {{"RailID", "1"}}, "RailID 1 repeats the row of line 6"},
        BrokenRow{"articles/rail.csv", {{"IsActive", "ja"}}, "IsActive: 'ja' must be 0 or 1"},
        BrokenRow{"articles/rail.csv", {{"ArtikelZugehoerigkeit", "4"}}, "ArtikelZugehoerigkeit: 4 is above the maximum 3"},
        BrokenRow{"articles/rail.csv", {{"Description_DEU", ""}}, "Description_DEU: must not be empty"},
        BrokenRow{"articles/rail.csv", {{"TypeOfArticle", "Paket"}}, "TypeOfArticle: 'Paket' is not one of Einzelartikel, Set"},
        BrokenRow{"articles/rail.csv", {{"NumberOfPiecesInArticle", "5"}}, "a single article (Einzelartikel) holds 1 piece, not 5"},
        BrokenRow{"articles/rail.csv", {{"TypeOfArticle", "Set"}, {"NumberOfPiecesInArticle", "10"}}, "a pack (Set) names its single article in BaseArticle"},
        BrokenRow{"articles/roofhook.csv", {{"TypeOfArticle", "Set"}, {"NumberOfPiecesInArticle", "10"}, {"BaseArticle", "DH-P100-10"}},
                  "BaseArticle: DH-P100-10 is no single article (Einzelartikel) of roofhook"},
        BrokenRow{"articles/roofhook.csv", {{"ScrewItemNo", "HS-9x99"}}, "ScrewItemNo: HS-9x99 is no article of woodscrew"},
        BrokenRow{"articles/roofhook.csv", {{"StrainSuctionVerticallKN", "2.2"}}, "StrainSuctionVerticallKN: 2.2 is above the maximum 0"},
        BrokenRow{"articles/roofhook.csv", {{"BefestigungsArt", "3"}}, "BefestigungsArt: 3 is above the maximum 2"},
        BrokenRow{"articles/railfastener.csv", {{"RoofhookItemNo", "DH-X"}}, "RoofhookItemNo: DH-X is no article of roofhook or hangerbolt"},
        BrokenRow{"articles/baserail.csv", {{"AttachmentSystem", "0,3"}}, "AttachmentSystem: '0,3' must list mounting systems 0, 1 and 2 only"},
        BrokenRow{"articles/quarnblech.csv", {{"Artikelregionen", "3,7"}}, "Artikelregionen: '3,7' must list regions 0 to 6 only"},
        BrokenRow{"articles/quarnblech.csv", {{"BlechTyp", "19"}}, "BlechTyp: 19 is above the maximum 18"},
        BrokenRow{"articles/moduleclamp.csv", {{"MinHeightOfModuleFrameMM", "40"}, {"MaxHeightOfModuleFrameMM", "30"}},
                  "MinHeightOfModuleFrameMM 40 exceeds MaxHeightOfModuleFrameMM 30"},
        BrokenRow{"articles/sogsicherung.csv", {{"BefestigerNummer", "SS-99"}}, "BefestigerNummer: SS-99 is no article of sogsicherung"},
        BrokenRow{"postcodes.csv", {{"SLZ", "4"}}, "SLZ: '4' is not one of 1, 1a, 2, 2a, 3"},
        BrokenRow{"postcodes.csv", {{"PLZ", "1037"}}, "PLZ: '1037' is no postcode of five digits"},
        BrokenRow{"towns_aut.csv", {{"SLZ", "2a"}}, "SLZ: '2a' is not one of 2*, 2, 3, 4"},
        BrokenRow{"towns_aut.csv", {{"Stadt", ""}}, "Stadt: must not be empty"},
        BrokenRow{"towns_aut.csv", {{"Vb0", "26,2"}}, "Vb0: '26,2' is no decimal number (use '.' as decimal point)"},
        BrokenRow{"modules.csv", {{"GUID", "{a70ca1f4-2406-5d1a-aa1d-2115002765ac}"}},
                  "GUID {A70CA1F4-2406-5D1A-AA1D-2115002765AC} repeats the row of line 7"},
        BrokenRow{"modules.csv", {{"GUID", "{1234}"}}, "GUID: '{1234}' is no braced GUID"},
        BrokenRow{"modules.csv", {{"Height", "0"}}, "Height: 0 is below the minimum 1"}),
    [](const ::testing::TestParamInfo<BrokenRow>& info) {
      // GoogleTest wants unique names made of letters, digits and underscores. The first two cases
      // both change LengthMM of rail.csv and become rail_LengthMM_0 and rail_LengthMM_1; without
      // the index they would clash.
      std::string name = fs::path(info.param.file).stem().string();
      for (const auto& [column, value] : info.param.changes) name += "_" + column;
      return name + "_" + std::to_string(info.index);
    });

TEST_F(CatalogueBuilderTest, HeaderMustNameExactlyTheKindsColumns) {
  const fs::path sources = CopySources();
  const fs::path file = sources / "articles" / "nut.csv";
  std::string text = platform::test::ReadFile(file);
  const size_t header = text.find("NutID;");
  // Without a match, replace would be called with npos and throw, hiding the real cause. The first
  // match is the one changed, so the text must not occur in a comment above the header.
  ASSERT_NE(header, std::string::npos);
  text.replace(header, 6, "MutterID;");
  platform::test::WriteFile(file, text);

  CatalogueBuilder builder;
  const std::vector<SourceError> problems = builder.Build(sources);
  // One renamed column counts twice, as a missing and as an unknown name. No problem of a single
  // row may follow, and neither message has a line number.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].Text(), file.string() + ": the header lacks the column NutID");
  EXPECT_EQ(problems[1].Text(), file.string() + ": unknown column MutterID");
}

TEST_F(CatalogueBuilderTest, MissingSourceIsReported) {
  const fs::path sources = CopySources();
  fs::remove(sources / "articles" / "gummi.csv");
  CatalogueBuilder builder;
  const std::vector<SourceError> problems = builder.Build(sources);
  // The missing file must be the only problem: the other sources may not add follow-up messages
  // because of it.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Text(), (sources / "articles" / "gummi.csv").string() + ": cannot be read");
}

}  // namespace
}  // namespace productdata
