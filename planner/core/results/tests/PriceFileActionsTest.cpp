/*
 * Exercises price workbooks in both directions: building and saving the price template, importing
 * a filled workbook into the price list, and exporting the parts list page. File choice, texts,
 * messages, progress and the server reach PriceFileActions through callbacks in its Env, so a test
 * scripts what the user picks and then inspects the message sink and the files. Material files
 * have to be saved before a local template is built, because its articles come from them. The
 * import tests start from one stored price, which shows whether a run replaced the list or left it
 * alone.
 */
#include "planner/core/results/PriceFileActions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "planner/core/project/DBPrices_.h"
#include "planner/core/results/tests/ResultFixtures.h"
#include "planner/core/sheets/XlsxReader.h"
#include "planner/core/sheets/tests/SheetTestSupport.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "testing/HermeticRoot.h"
#include "testing/ScriptedMessageSink.h"

namespace planner {
namespace {

using namespace results_test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

std::string Texts(int32_t id) {
  switch (id) {
    case 1000238: return "Preisliste";
    // The two blanks before "wurden" and the one at the end are part of the expected text; the
    // import tests compare the whole message with the count appended directly.
    case 112283: return "Artikel für die neue Preise importiert  wurden: ";
    default: return "#" + std::to_string(id);
  }
}

// Writes one kind's material file to its default path, where a local template build looks for it.
// Every article is active and has assignment 3, so the product line in lines and the kind decide
// whether it is listed.
void SaveKind(uint8_t kind, const std::vector<std::pair<std::string, std::string>>& articles,
              const char* lines = "0,1,2") {
  TMaterialList list;
  for (const auto& [nr, text] : articles) {
    TUniversalObject* item = article::NewItem(list, 20002, "Artikel");
    article::WriteText(item, ArticleId::ItemNo, nr);
    article::WriteEnum(item, ArticleId::ArtikelZugehoerigkeit, 3);
    article::WriteBoolean(item, ArticleId::IsActive, true);
    article::WriteText(item, ArticleId::AttachmentSystem, lines);
    article::WriteText(item, ArticleId::DescriptionDEU, text);
    article::WriteText(item, ArticleId::DescriptionENG, "EN " + text);
  }
  // ASSERT_ needs a function returning void, and a failure here leaves just this helper: the
  // calling test goes on, already marked as failed.
  ASSERT_TRUE(list.SaveToFile(MaterialFileName(kind), false, "", false, 0));
}

TEST(BuildPriceTemplate, KindsLineAndFirstOccurrence) {
  testsupport::HermeticRoot root;
  root.CreateDataFolder();
  SaveKind(0, {{"B-1", "Winkel"}, {"DUP", "erst"}});
  SaveKind(3, {{"LC-1", "Laminatklemme"}});
  SaveKind(4, {{"LE-1", "Laminatendklemme"}});
  SaveKind(13, {{"BR-1", "Basisschiene"}});
  // DUP was already saved for kind 0. Kinds are read in ascending order, so the text "erst" must
  // win over "zweit", whatever the order of these saves.
  SaveKind(7, {{"DUP", "zweit"}, {"R-1", "Schiene"}});
  SaveKind(9, {{"S-0", "nur Pendix"}}, "0");
  SaveKind(12, {{"T-12", "Pendix und Quarn"}}, "0,1");

  PriceTemplateSetup setup;
  setup.productLine = 1;
  const sheets::PriceTemplate t = BuildPriceTemplate(setup, Texts);
  EXPECT_EQ(t.title, "Preisliste Quarn");
  EXPECT_EQ(t.headerNr, "#1000000");
  EXPECT_EQ(t.headerText, "#122026");
  EXPECT_EQ(t.headerPrice, "#1000239");
  std::vector<std::string> rows;
  for (const auto& a : t.articles) rows.push_back(a.nr + " " + a.text);
  EXPECT_THAT(rows, ElementsAre("B-1 Winkel", "DUP erst", "R-1 Schiene", "T-12 Pendix und Quarn"));

  struct Case {
    uint8_t line;
    const char* title;
  };
  for (const Case& c : {Case{0, "Preisliste Pendix"}, Case{2, "Preisliste Vorn"}}) {
    setup.productLine = c.line;
    EXPECT_EQ(BuildPriceTemplate(setup, Texts).title, c.title);
  }
  setup.productLine = 0;
  setup.language = 1;
  EXPECT_EQ(BuildPriceTemplate(setup, Texts).articles.at(3).text, "EN nur Pendix");
}

TEST(BuildPriceTemplate, OnlineAsksEveryKindButThreeAndGoesOnWithoutRubber) {
  std::vector<std::string> calls;
  TMaterialList served;
  TUniversalObject* item = article::NewItem(served, 20002, "Artikel");
  article::WriteText(item, ArticleId::ItemNo, "X");
  article::WriteText(item, ArticleId::AttachmentSystem, "0");
  article::WriteEnum(item, ArticleId::ArtikelZugehoerigkeit, 1);
  article::WriteBoolean(item, ArticleId::IsActive, true);
  const platform::Variant answer = served.SaveToVariant(false, "", 0);
  PriceTemplateSetup setup;
  setup.local = false;
  const sheets::PriceTemplate t = BuildPriceTemplate(setup, Texts, [&](const std::string& method) {
    calls.push_back(method);
    // The same article answers every call, so the single row expected at the end also shows that
    // repeated numbers are dropped across kinds when online.
    return answer;
  });
  EXPECT_EQ(calls.size(), 17u) << "21 kinds without 3, 4, 13 and the rubber parts";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "getBaseRails"), 0);
  // Kind 20 has no server method, so the call for kind 19 is the last one, and the build still has
  // to finish.
  EXPECT_EQ(calls.back(), "getSogsicherung");
  ASSERT_EQ(t.articles.size(), 1u);
}

class PriceImportTest : public ::testing::Test {
 protected:
  PriceImportTest() {
    // The folder must exist before the price file can be saved into it.
    fs::create_directories(fs::path(list_.FilePath()).parent_path());
    AddPrice(list_, "ALT", 1.0);
    // EXPECT_ is used because ASSERT_ returns from the function, which a constructor does not
    // allow.
    EXPECT_TRUE(SavePreisListe(list_));
  }
  // A workbook with the given inner XML of <sheetData>.
  std::string Workbook(const std::string& rows) {
    const std::string path = (root_.Root() / "preise.xlsx").string();
    sheettest::WriteBytes(path, sheettest::MakeWorkbook(rows));
    return path;
  }
  // Reads the file into a fresh list, so prices that changed in memory but were not saved cannot
  // pass for stored ones.
  std::vector<std::string> Stored() {
    TPreisListe back(list_.FilePath());
    LoadPreisListe(back);
    return Entries(back);
  }
  static std::vector<std::string> Entries(const TPreisListe& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.Count(); ++i) {
      // std::to_string prints six decimals and the cut leaves five characters: 2.5 becomes
      // "2.500". A price from 10 up would show fewer decimals, 12.5 as "12.50".
      out.push_back(GetPreisArtikelNr(list.At(i)) + "=" + std::to_string(GetPreis(list.At(i))).substr(0, 5));
    }
    return out;
  }
  PriceFileActions Actions(std::optional<std::string> file) {
    PriceFileActions::Env env;
    env.messages = &sink_;
    env.texts = Texts;
    // The choice is captured by value because the callback outlives this function's argument; an
    // empty optional stands for a cancelled dialog.
    env.chooseOpenFile = [file] { return file; };
    env.progress = [this](bool show) { progress_.push_back(show); };
    return PriceFileActions(env);
  }

  // Declared first so that it is in place before list_ is constructed and is destroyed after it.
  testsupport::HermeticRoot root_;
  TPreisListe list_;
  testing_support::ScriptedMessageSink sink_;
  std::vector<bool> progress_;
};

// Builds a cell that carries its text itself, so the workbook needs no shared string table. The
// text goes into the XML unescaped and must not contain characters such as & or <.
std::string Inline(const char* cell, const char* text) {
  return std::string(R"(<c r=")") + cell + R"(" t="inlineStr"><is><t>)" + text + "</t></is></c>";
}

TEST_F(PriceImportTest, RowsReplaceTheListAndAreSaved) {
  const std::string path = Workbook(
      "<row r=\"2\">" + Inline("B2", "SKU") + "</row>" +                                   //
      "<row r=\"3\">" + Inline("B3", "A-1") + R"(<c r="D3"><v>2.5</v></c></row>)" +     //
      "<row r=\"4\">" + Inline("B4", "B-2") + "</row>" +                                   // empty price
      "<row r=\"5\">" + Inline("B5", "A-1") + R"(<c r="D5"><v>9</v></c></row>)");        // duplicate
  EXPECT_TRUE(Actions(path).LoadPriceFile(list_));
  // ALT is gone, the empty price is read as 0 and the duplicate stays as an entry of its own,
  // which is why the message counts 3.
  EXPECT_THAT(Entries(list_), ElementsAre("A-1=2.500", "B-2=0.000", "A-1=9.000"));
  EXPECT_EQ(Stored(), Entries(list_));
  double price = 0.0;
  EXPECT_TRUE(FindPreis(list_, "A-1", price));
  EXPECT_EQ(price, 2.5) << "the first of two counts";
  EXPECT_THAT(progress_, ElementsAre(true, false));
  ASSERT_EQ(sink_.Shown().size(), 1u);
  EXPECT_EQ(sink_.Shown()[0].Instruction, "#112282");
  EXPECT_EQ(sink_.Shown()[0].Text, "Artikel für die neue Preise importiert  wurden: 3");
  EXPECT_EQ(sink_.Shown()[0].Kind, platform::DialogType::Information);
}

TEST_F(PriceImportTest, EmptyB3EmptiesTheListAndItsFile) {
  // Row 2 alone leaves B3 without a cell, so reading ends before the first article. That counts as
  // a successful import of nothing, not as a failure, and ALT disappears from memory and file.
  const std::string path = Workbook("<row r=\"2\">" + Inline("B2", "SKU") + "</row>");
  EXPECT_TRUE(Actions(path).LoadPriceFile(list_));
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(sink_.Shown().at(0).Text, "Artikel für die neue Preise importiert  wurden: 0");
}

TEST_F(PriceImportTest, TextPriceFailsAndChangesNothing) {
  // The valid row comes before the bad one on purpose: if rows were taken over as they are read,
  // A-1 would already have replaced ALT when D4 fails.
  const std::string path = Workbook("<row r=\"3\">" + Inline("B3", "A-1") + R"(<c r="D3"><v>2.5</v></c></row>)" +
                                    "<row r=\"4\">" + Inline("B4", "B-2") + Inline("D4", "teuer") + "</row>");
  EXPECT_FALSE(Actions(path).LoadPriceFile(list_));
  EXPECT_THAT(Entries(list_), ElementsAre("ALT=1.000"));
  EXPECT_THAT(Stored(), ElementsAre("ALT=1.000"));
  EXPECT_THAT(progress_, ElementsAre(true, false)) << "closed before the message";
  ASSERT_EQ(sink_.Shown().size(), 1u);
  EXPECT_EQ(sink_.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_THAT(sink_.Shown()[0].Text, HasSubstr("Zeile 4, Zelle D4: \"teuer\" ist kein gültiger Preis."));
  EXPECT_THAT(sink_.Shown()[0].Text, HasSubstr("die Preisliste bleibt, wie sie war"));
}

TEST_F(PriceImportTest, CancelledMissingOrUnreadableFiles) {
  // A cancelled dialog and a missing file both end before the progress display starts and without
  // a message, unlike a file that exists but cannot be read.
  EXPECT_FALSE(Actions(std::nullopt).LoadPriceFile(list_));
  EXPECT_FALSE(Actions((root_.Root() / "fehlt.xlsx").string()).LoadPriceFile(list_));
  EXPECT_TRUE(sink_.Shown().empty());
  EXPECT_TRUE(progress_.empty());

  const std::string old = (root_.Root() / "alt.xls").string();
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // import opens the file. The blank after the last escape matters too, since a hex escape takes
  // in any hex digits that follow.
  std::ofstream(old, std::ios::binary) << "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 und mehr";
  EXPECT_FALSE(Actions(old).LoadPriceFile(list_));
  ASSERT_EQ(sink_.Shown().size(), 1u);
  EXPECT_THAT(sink_.Shown()[0].Text, HasSubstr("alten Excel-Format (.xls)"));
  EXPECT_THAT(Stored(), ElementsAre("ALT=1.000"));
}

class PartsListExportTest : public ::testing::Test {
 protected:
  PartsListExportTest() {
    chosen_ = konfigurationen_.AddKonfiguration();
    WriteShortBoolean(chosen_, statics::kKonfigurationAusgewaehlt, true);
    AddItem(chosen_, "A-1", 10, 2, 500.0);
    AddItem(chosen_, "B-2", 3, 0, 1250.0);
  }
  // Kept out of the constructor so that a test can add prices first; Initialize computes the rows
  // from what the lists hold at that moment.
  void Init() {
    StueckPageSetup setup;
    setup.konfigurationen = &konfigurationen_;
    setup.preise = &prices_;
    page_.Initialize(setup);
  }
  PointLocale locale_;
  statics::TKonfigurationen konfigurationen_;
  TUniversalObject* chosen_;
  // Points to a path that does not exist, so the only prices are those a test adds.
  TPreisListe prices_{"/nonexistent/cprices.cdb"};
  StuecklistePresenter page_{IdText};
};

TEST_F(PartsListExportTest, RowsWithPrices) {
  AddPrice(prices_, "A-1", 2.5);
  Init();
  // Row 3 is the discount: two articles and the subtotal come before it. The edit must precede the
  // export, which takes the amounts the page has computed.
  ASSERT_TRUE(page_.EndEdit(page_.Rows()[3], 7, 10.0));  // 10 % discount
  const sheets::PartsListWorkbook book = BuildPartsListWorkbook(page_, page_.Rows(), IdText);
  EXPECT_TRUE(book.withPrices);
  EXPECT_THAT(book.headers, ElementsAre("#122025", "#122026", "#122027", "#122028", "#122029", "#1000233", "#1000234",
                                        "#122030"));
  ASSERT_EQ(book.rows.size(), 5u);
  const sheets::PartsListRow& a = book.rows[0];
  EXPECT_EQ(a.nr, "A-1");
  EXPECT_EQ(a.text, "Artikel A-1");
  EXPECT_EQ(a.unitPrice, 2.5);
  EXPECT_EQ(a.weightKg, 0.5);
  EXPECT_EQ(a.count, 10);
  EXPECT_EQ(a.additional, 2);
  // The additional pieces are charged as well: (10 + 2) x 2.5. B-2 has no price and adds nothing
  // to the sums.
  EXPECT_EQ(a.amount, 30.0);
  EXPECT_EQ(book.rows[2].kind, sheets::PartsListRow::Kind::Subtotal);
  EXPECT_EQ(book.rows[2].weightKg, 9.75) << "12 x 0.5 + 3 x 1.25";
  EXPECT_EQ(book.rows[3].kind, sheets::PartsListRow::Kind::Discount);
  // The discount row carries the percentage, not the 3.0 it takes off; the total below is 30 less
  // 10 %, that is 27.
  EXPECT_EQ(book.rows[3].amount, 10.0);
  EXPECT_EQ(book.rows[4].nr, "#112143");
  EXPECT_EQ(book.rows[4].amount, 27.0);
}

TEST_F(PartsListExportTest, WithoutPricesAndInTheGivenOrder) {
  Init();
  page_.SetUnitSystem(1);  // the page shows pounds; the workbook keeps kilograms
  std::vector<StueckRow> rows = page_.Rows();
  // Swaps a copy, so the page keeps its own order and B-2 can come first only if the export
  // follows the rows it is given.
  std::swap(rows[0], rows[1]);
  const sheets::PartsListWorkbook book = BuildPartsListWorkbook(page_, rows, IdText);
  EXPECT_FALSE(book.withPrices);
  EXPECT_EQ(book.headers.size(), 6u);
  // Without prices the subtotal and discount rows are missing, which leaves two articles and the
  // total; the headers likewise shrink from eight to six.
  ASSERT_EQ(book.rows.size(), 3u);
  EXPECT_EQ(book.rows[0].nr, "B-2");
  EXPECT_EQ(book.rows[0].weightKg, 1.25);
  EXPECT_EQ(book.rows[2].kind, sheets::PartsListRow::Kind::Total);
}

TEST_F(PartsListExportTest, SaveToXlsWritesTheChosenFileOrReportsWhyNot) {
  testsupport::HermeticRoot root;
  Init();
  testing_support::ScriptedMessageSink sink;
  std::optional<std::string> file = (root.Root() / "liste.xlsx").string();
  PriceFileActions::Env env;
  env.messages = &sink;
  env.texts = IdText;
  // Captured by reference, so assigning to file below changes what the next dialog returns without
  // building new actions.
  env.chooseSaveFile = [&file] { return file; };
  PriceFileActions actions(env);
  EXPECT_TRUE(actions.SaveToXls(page_, page_.Rows()));
  const sheets::XlsxSheet sheet = sheets::ReadFirstSheetFile(*file);
  // At takes row, then column, both counted from 1, and gives null for a missing cell; the
  // assertion guards the dereference that follows.
  ASSERT_NE(sheet.At(8, 1), nullptr);
  EXPECT_EQ(sheet.At(8, 1)->text, "A-1");
  EXPECT_TRUE(sink.Shown().empty());

  // The export does not create missing folders, so this path fails on writing and has to be
  // reported with its name.
  file = (root.Root() / "kein Ordner" / "liste.xlsx").string();
  EXPECT_FALSE(actions.SaveToXls(page_, page_.Rows()));
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_THAT(sink.Shown()[0].Text, HasSubstr("kein Ordner/liste.xlsx\" konnte nicht geschrieben werden"));

  file.reset();
  EXPECT_FALSE(actions.SaveToXls(page_, page_.Rows()));
  EXPECT_EQ(sink.Shown().size(), 1u) << "a cancelled dialog writes and says nothing";
}

}  // namespace
}  // namespace planner

namespace planner {
namespace {

TEST(SavePriceFile, WritesTheTemplateOrReportsTheServersError) {
  testsupport::HermeticRoot root;
  testing_support::ScriptedMessageSink sink;
  root.CreateDataFolder();
  SaveKind(0, {{"B-1", "Winkel"}});
  std::optional<std::string> file = (root.Root() / "vorlage.xlsx").string();
  PriceFileActions::Env env;
  env.messages = &sink;
  env.texts = Texts;
  env.chooseSaveFile = [&file] { return file; };
  // Throws on any call, so the first save, which is local by default, also proves that the server
  // is left alone.
  env.server = [](const std::string&) -> platform::Variant { throw std::runtime_error("Server nicht erreichbar"); };
  PriceFileActions actions(env);

  PriceTemplateSetup setup;
  EXPECT_TRUE(actions.SavePriceFile(setup));
  const sheets::XlsxSheet sheet = sheets::ReadFirstSheetFile(*file);
  ASSERT_NE(sheet.At(1, 3), nullptr);
  EXPECT_EQ(sheet.At(1, 3)->text, "Preisliste Pendix");
  ASSERT_NE(sheet.At(3, 2), nullptr);
  EXPECT_EQ(sheet.At(3, 2)->text, "B-1");
  // One article was saved, so the row after it must be empty.
  EXPECT_EQ(sheet.At(4, 2), nullptr);
  EXPECT_TRUE(sink.Shown().empty());

  setup.local = false;
  // A new name is needed: the first file exists already and would defeat the check that a failed
  // build leaves no file behind.
  file = (root.Root() / "online.xlsx").string();
  EXPECT_FALSE(actions.SavePriceFile(setup));
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  // The text of the exception reaches the user unchanged.
  EXPECT_EQ(sink.Shown()[0].Text, "Server nicht erreichbar");
  EXPECT_FALSE(fs::exists(*file));
}

}  // namespace
}  // namespace planner
