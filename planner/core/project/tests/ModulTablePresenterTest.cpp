// The module table without widgets: which rows and cells may be edited, the
// editors' ranges, storing edits, the toolbar actions, the close question,
// and export then import of ticked modules through catalogue and CSV files.

#include <gtest/gtest.h>

#include <deque>

#include "ModulKatalogTestSupport.h"
#include "planner/core/project/ModulCsv.h"
#include "planner/core/project/ModulTablePresenter.h"
#include "platform/Locale.h"
#include "testing/ScriptedMessageSink.h"

namespace {

using namespace modultest;
using planner::ModulCellValue;
using planner::ModulEditorKind;
using planner::ModulTablePresenter;
using planner::ModulTableResult;

class ScriptedFiles : public planner::ProjectFileDialogs {
 public:
  std::deque<std::optional<std::string>> answers;
  // Holds the filter of each open or save request, in order, so a test can check the filter text
  // or that no dialog was opened at all.
  std::vector<planner::FileFilter> asked;
  std::optional<std::string> ChooseOpenFile(const planner::FileFilter& filter) override { return Next(filter); }
  std::optional<std::string> ChooseSaveFile(const planner::FileFilter& filter) override { return Next(filter); }
  // Agrees to everything. Tests that need a No or a Cancel script it through the message sink
  // instead.
  int ConfirmationBox(const std::string&) override { return planner::kResultYes; }
  void FocusToolbar() override {}

 private:
  std::optional<std::string> Next(const planner::FileFilter& filter) {
    // Recorded before the queue is looked at, so a request without a scripted answer still shows
    // up in asked.
    asked.push_back(filter);
    if (answers.empty()) return std::nullopt;
    // Copied out first, because pop_front destroys the element.
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class ModulTablePresenterTest : public ::testing::Test {
 protected:
  // The order matters: both catalogue files must be on disk before Initialize loads them, and env
  // must be filled before the presenter receives it.
  ModulTablePresenterTest() {
    folders.WriteShared();
    folders.WriteUser();
    planner::ModulKatalogEnv env;
    env.sink = &sink;
    // Only the two yes/no words get real texts, as cells display them. Other ids come back as "#"
    // plus the number, so a test can recognise a message by its id, for example "#113017".
    env.texts = [](int32_t id) -> std::string {
      if (id == 118021) return "Ja";
      if (id == 118022) return "Nein";
      return "#" + std::to_string(id);
    };
    table = std::make_unique<ModulTablePresenter>(files, env);
    table->Initialize(true);
  }
  ~ModulTablePresenterTest() override { platform::SetCurrentLocale(previousLocale); }

  // Finds the first row with this model, or -1 if there is none. The result is a position, so it
  // goes stale once rows are deleted; look it up again after such a step.
  int RowOf(const std::string& modell) const {
    for (int row = 0; row < table->RowCount(); ++row) {
      if (TModulListe::GetModell(table->Module(row)) == modell) return row;
    }
    return -1;
  }

  // Member order is part of the setup: the German locale is in force before the table is built,
  // and the table, declared last, is destroyed first, while the folders, sink and dialogs still
  // exist.
  platform::LocaleSettings previousLocale = platform::SetCurrentLocale(platform::GermanLocale());
  KatalogFolders folders;
  testing_support::ScriptedMessageSink sink;
  ScriptedFiles files;
  std::unique_ptr<ModulTablePresenter> table;
};

TEST_F(ModulTablePresenterTest, OnlyUserModulesTakeTheFocusAndOpenEditors) {
  // Three maker modules plus two of the user's. The user's "Schatten" has the GUID of SW-300 and
  // is left out.
  ASSERT_EQ(table->RowCount(), 5);
  const int maker = RowOf("SW-300");
  const int user = RowOf("EB-1");  // short side allowed
  // EB-2 is stored without the user flag, yet counts as a user module because it comes from the
  // user's file.
  const int noShort = RowOf("EB-2");
  EXPECT_FALSE(table->FocusRow(maker));
  EXPECT_FALSE(table->DeleteEnabled());
  EXPECT_EQ(table->Editor(maker, planner::kColLaenge).kind, ModulEditorKind::None);
  // The refusal also holds when EndEdit is called directly, without an editor having been opened.
  EXPECT_FALSE(table->EndEdit(maker, planner::kColHersteller, {"geändert"}));

  EXPECT_TRUE(table->FocusRow(user));
  EXPECT_TRUE(table->DeleteEnabled());
  EXPECT_TRUE(table->DetailsEnabled());
  EXPECT_TRUE(table->OpensEditorOnFocus(user, planner::kColAbstandKurz));
  EXPECT_FALSE(table->OpensEditorOnFocus(user, planner::kColCheck));

  // EB-2 does not allow clamping on the short side, so the short-side distance has no editor at
  // all. The short-side delta keeps its number editor but does not open it on focus.
  EXPECT_EQ(table->Editor(noShort, planner::kColAbstandKurz).kind, ModulEditorKind::None);
  EXPECT_FALSE(table->OpensEditorOnFocus(noShort, planner::kColAbstandKurz));
  EXPECT_FALSE(table->OpensEditorOnFocus(noShort, planner::kColDeltaKurz));
  EXPECT_EQ(table->Editor(noShort, planner::kColDeltaKurz).kind, ModulEditorKind::Number);

  // Ticking a catalogue row never enables the details.
  table->SetChecked(maker, true);
  EXPECT_FALSE(table->DetailsEnabled());
  // With both rows ticked, the user module among them is enough to enable the details.
  table->SetChecked(user, true);
  EXPECT_TRUE(table->DetailsEnabled());
}

// Fixed limits apply to sizes, power, weight and pressure. The clamp distances go up to the larger
// module dimension and the clamp deltas up to half of it: for 1650 x 990 that is 1650 and 825.
TEST_F(ModulTablePresenterTest, EditorRangesFollowTheModulesDimensions) {
  const int user = RowOf("EB-1");  // 1650 x 990
  struct Case {
    int column;
    ModulEditorKind kind;
    int decimals;
    double max;
  };
  for (const Case& c : {Case{planner::kColHersteller, ModulEditorKind::Text, 0, 0},
                        Case{planner::kColLaenge, ModulEditorKind::Number, 0, 5000},
                        Case{planner::kColBreite, ModulEditorKind::Number, 0, 5000},
                        Case{planner::kColDicke, ModulEditorKind::Number, 1, 500},
                        Case{planner::kColLeistung, ModulEditorKind::Number, 0, 10000},
                        Case{planner::kColGewicht, ModulEditorKind::Number, 1, 50000},
                        Case{planner::kColMaxDruck, ModulEditorKind::Number, 2, 50000},
                        Case{planner::kColKurzeSeite, ModulEditorKind::YesNo, 0, 0},
                        Case{planner::kColAbstandKurz, ModulEditorKind::Number, 0, 1650},
                        Case{planner::kColAbstandLang, ModulEditorKind::Number, 0, 1650},
                        Case{planner::kColDeltaKurz, ModulEditorKind::Number, 0, 825},
                        Case{planner::kColDeltaLang, ModulEditorKind::Number, 0, 825},
                        Case{planner::kColFirstSolar, ModulEditorKind::YesNo, 0, 0},
                        Case{planner::kColCheck, ModulEditorKind::None, 0, 0}}) {
    // The rule is asked for anew for each column, because its maximum depends on the dimensions
    // the module has at that moment.
    const planner::ModulEditorRule rule = table->Editor(user, c.column);
    EXPECT_EQ(rule.kind, c.kind) << c.column;
    EXPECT_EQ(rule.decimals, c.decimals) << c.column;
    EXPECT_EQ(rule.max, c.max) << c.column;
  }
  // A wider module: the larger dimension counts.
  ASSERT_TRUE(table->EndEdit(user, planner::kColBreite, {"", 2400}));
  // The width of 2400 now exceeds the length of 1650, so the delta limit is 2400 / 2 = 1200.
  EXPECT_EQ(table->Editor(user, planner::kColDeltaLang).max, 1200);
  // Values beyond the range are clamped, decimals rounded.
  ASSERT_TRUE(table->EndEdit(user, planner::kColDeltaLang, {"", 1300}));
  // 1300 was entered and the limit of 1200 is stored; EndEdit still reports a change.
  EXPECT_EQ(TModulListe::GetKlemmDeltaLang(table->Module(user)), 1200);
  ASSERT_TRUE(table->EndEdit(user, planner::kColMaxDruck, {"", 5.456}));
  // The pressure column has two decimals, so 5.456 is stored as 5.46.
  EXPECT_DOUBLE_EQ(TModulListe::GetMaxPressure(table->Module(user)), 5.46);
}

// A cell value carries a text, a number and a yes/no flag, and the column decides which of them
// counts. EndEdit returns true only if the stored value changed.
TEST_F(ModulTablePresenterTest, EndEditStoresOnlyChangesAndMarksTheTableModified) {
  const int user = RowOf("EB-1");
  EXPECT_FALSE(table->Modified());
  EXPECT_FALSE(table->EndEdit(user, planner::kColLaenge, {"", 1650})) << "the same value is not stored";
  // The fixture does not set this property. Since a missing one reads as yes, entering yes is no
  // change and must not mark the table modified.
  EXPECT_FALSE(table->EndEdit(user, planner::kColHorizontal, {"", 0, true})) << "missing reads as Ja";
  EXPECT_FALSE(table->Modified());
  EXPECT_TRUE(table->EndEdit(user, planner::kColHorizontal, {"", 0, false}));
  EXPECT_TRUE(table->Modified());
  EXPECT_TRUE(table->SaveEnabled());
  EXPECT_EQ(table->CellText(user, planner::kColHorizontal), "Nein");
  EXPECT_TRUE(table->EndEdit(user, planner::kColDicke, {"", 32.5}));
  // The decimal comma comes from the German locale set by the fixture.
  EXPECT_EQ(table->CellText(user, planner::kColDicke), "32,5");
}

// CompareRows returns a negative number when the first row belongs before the second.
TEST_F(ModulTablePresenterTest, SortingTicksFirstTextsByLocaleNumbersByValueFlagsNot) {
  const int a = RowOf("SW-300"), b = RowOf("LB-250"), c = RowOf("EB-2");
  EXPECT_LT(table->CompareRows(planner::kColHersteller, b, a), 0) << "Lichtbau before Sonnwerk";
  EXPECT_LT(table->CompareRows(planner::kColLaenge, c, a), 0) << "1200 before 1650";
  EXPECT_EQ(table->CompareRows(planner::kColGerahmt, a, c), 0);
  EXPECT_FALSE(ModulTablePresenter::IsSortable(planner::kColKurzeSeite));
  // Ticked only now, after the comparisons by text and value; EB-2 then sorts before the unticked
  // SW-300.
  table->SetChecked(c, true);
  EXPECT_LT(table->CompareRows(planner::kColCheck, c, a), 0) << "ticked first";
}

// Up and Down keep the column and wrap over the five rows, 0 to 4. Enter keeps the row and moves
// one column on; from column 17 it returns to column 1, neither to column 0 nor to the next row.
TEST_F(ModulTablePresenterTest, EditingMovesWrapAround) {
  using planner::ModulEditMove;
  EXPECT_EQ(table->MoveTarget(0, 3, ModulEditMove::Up), std::make_pair(4, 3));
  EXPECT_EQ(table->MoveTarget(4, 3, ModulEditMove::Down), std::make_pair(0, 3));
  EXPECT_EQ(table->MoveTarget(2, 5, ModulEditMove::Enter), std::make_pair(2, 6));
  EXPECT_EQ(table->MoveTarget(2, 17, ModulEditMove::Enter), std::make_pair(2, 1));
}

// Follows one list through inserting, deleting, a cancelled close, a saving close and a reload.
TEST_F(ModulTablePresenterTest, InsertDeleteSaveAndTheCloseQuestion) {
  table->Insert();
  ASSERT_EQ(table->RowCount(), 6);
  // The new module is appended as row 5 and carries the user flag; its model is still empty, which
  // is why "" appears in the lists below.
  EXPECT_TRUE(TModulListe::GetIsEditable(table->Module(5)));
  table->SetChecked(RowOf("SW-300"), true);
  table->SetChecked(RowOf("EB-2"), true);
  // Deletes by tick, whoever owns the module: of six rows the maker's SW-300 and the user's EB-2
  // go, and four remain.
  table->DeleteChecked();
  EXPECT_EQ(Modelle(table->List()), (std::vector<std::string>{"SW-320 Glas", "LB-250", "EB-1", ""}));

  // The answer has to be queued before CloseQuery, which asks its question during the call.
  sink.Answer(planner::kResultCancel);
  EXPECT_EQ(table->CloseQuery(), ModulTableResult::StayOpen);
  EXPECT_EQ(sink.Shown().back().Instruction, "#113017");
  EXPECT_EQ(sink.Shown().back().Text, "#112307");
  sink.Answer(planner::kResultYes);
  EXPECT_EQ(table->CloseQuery(), ModulTableResult::Close);
  // Answering yes saved the list, which clears the modified state; the next CloseQuery relies on
  // that.
  EXPECT_FALSE(table->Modified());

  // The saved user file holds the list; the deleted maker module returns
  // from the maker's file on the next load.
  TModulListe again;
  planner::ModulKatalogEnv env;
  env.sink = &sink;
  planner::LoadLocal(again, env);
  EXPECT_EQ(Modelle(again), (std::vector<std::string>{"SW-300", "SW-320 Glas", "LB-250", "EB-1", ""}));

  EXPECT_EQ(table->CloseQuery(), ModulTableResult::Close) << "nothing changed: no question";
  // Changing ticks alone is enough to bring the question back.
  table->ToggleAllChecks();
  sink.Answer(planner::kResultNo);
  // A No gives Cancel rather than Close, so the caller can tell a discarded table from a saved or
  // unchanged one.
  EXPECT_EQ(table->CloseQuery(), ModulTableResult::Cancel);
}

// Without ticks the export stops at a message, before any file is asked for. With ticks, an
// existing target is overwritten only after a yes.
TEST_F(ModulTablePresenterTest, ExportWithoutTicksSaysSoAndAnExistingFileIsKeptOnNo) {
  table->ExportSelectedToCsv();
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Text, "#113004");
  EXPECT_TRUE(files.asked.empty());

  const std::string path = (folders.Root() / "vorhanden.csv").string();
  platform::test::WriteFile(path, "alt");
  table->SetChecked(0, true);
  files.answers.push_back(path);
  // The overwrite question goes through the message sink, not through ConfirmationBox, which would
  // have agreed.
  sink.Answer(planner::kResultNo);
  table->ExportSelectedToCsv();
  EXPECT_EQ(sink.Shown().back().Text, "#113010");
  EXPECT_EQ(platform::test::ReadFile(path), "alt");
  EXPECT_EQ(files.asked.back().filter, "Comma-Separated Values|*.csv");
  EXPECT_EQ(files.asked.back().defaultExtension, "csv");
}

// A CSV file carries no GUID, so an import cannot recognise modules that are already in the list:
// it appends them as new ones.
TEST_F(ModulTablePresenterTest, CsvExportThenImportDoublesTheTickedModulesUnderNewGuids) {
  const int shown = RowOf("EB-2");
  const int maker = RowOf("SW-300");
  // Gives EB-2 a thickness with a fraction, so that the export has to write a decimal comma.
  ASSERT_TRUE(table->EndEdit(RowOf("EB-2"), planner::kColDicke, {"", 32.5}));
  table->SetChecked(maker, true);
  table->SetChecked(shown, true);
  const std::string path = (folders.Root() / "module.csv").string();
  files.answers.push_back(path);
  table->ExportSelectedToCsv();
  const std::string csv = platform::test::ReadFile(path);
  // The comma in "32,5" is also the field separator; the quotes keep it inside one field.
  EXPECT_NE(csv.find("\"Eigenbau\",\"EB-2\",\"1200\",\"600\",\"32,5\""), std::string::npos) << csv;
  EXPECT_EQ(csv.find("{"), std::string::npos) << "no GUID";
  // The last record ends with a line break too.
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");

  // The path is queued again because the export used up the first one.
  files.answers.push_back(path);
  table->ImportFromCsv();
  // Five rows plus two imported ones. The copies follow at 5 and 6 in the order of the exported
  // rows, maker module first.
  ASSERT_EQ(table->RowCount(), 7);
  // Row 0 is SW-300, ticked before the export; the import refills the table and drops the ticks.
  EXPECT_FALSE(table->Checked(0)) << "refilled";
  const TUniversalObject* copyMaker = table->Module(5);
  const TUniversalObject* copyUser = table->Module(6);
  EXPECT_EQ(TModulListe::GetModell(copyMaker), "SW-300");
  EXPECT_FALSE(TModulListe::GetIsEditable(copyMaker)) << "field 18 carries the user flag as exported";
  // The copy needs a GUID of its own: a user module sharing a maker's GUID is hidden on loading,
  // as "Schatten" is.
  EXPECT_NE(TModulListe::GetGUID(copyMaker), TModulListe::GetGUID(table->Module(maker)));
  EXPECT_EQ(TModulListe::GetHeight(copyUser), 32.5);
  EXPECT_TRUE(TModulListe::GetIsEditable(copyUser));
  EXPECT_TRUE(table->Modified());
}

// The file has one good record and then a line with only two fields. The import is all or nothing,
// so the good record "Neu" is not added either.
TEST_F(ModulTablePresenterTest, ABadCsvLineIsReportedWithItsNumberAndNothingIsTaken) {
  const std::string path = (folders.Root() / "kaputt.csv").string();
  planner::ModulCsvRecord record;
  record.hersteller = "Neu";
  platform::test::WriteFile(path, planner::WriteModulCsv({record}, ',') + "\"zu\",\"kurz\"\r\n");
  files.answers.push_back(path);
  int refills = 0;
  // Set after the fixture has initialised the table, so only refills caused by the import are
  // counted. One happens even though the import fails.
  table->OnRefill = [&] { ++refills; };
  table->ImportFromCsv();
  EXPECT_EQ(table->RowCount(), 5);
  EXPECT_EQ(refills, 1);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_NE(sink.Shown()[0].Text.find("Zeile 2"), std::string::npos) << sink.Shown()[0].Text;
  EXPECT_FALSE(table->Modified());
}

// Unlike the CSV export, a catalogue file keeps each module's GUID and user flag.
TEST_F(ModulTablePresenterTest, CatalogueExportCarriesGuidAndFlagsOfTheTickedRowsInDisplayOrder) {
  table->SetChecked(RowOf("EB-1"), true);
  table->SetChecked(RowOf("LB-250"), true);
  // The grid shows the rows reversed.
  table->DisplayOrder = [this] {
    // For five rows this gives 4, 3, 2, 1, 0, which puts EB-1 (row 3) before LB-250 (row 2).
    std::vector<int> order;
    for (int row = table->RowCount() - 1; row >= 0; --row) order.push_back(row);
    return order;
  };
  // The first ticked module is taken in display order; in list order it would be LB-250.
  EXPECT_EQ(TModulListe::GetModell(table->CheckedModul()), "EB-1");
  const std::string path = (folders.Root() / "export.db").string();
  files.answers.push_back(path);
  table->ExportSelected();
  EXPECT_EQ(files.asked.back().filter, "Datenbank|*.db");
  TModulListe exported;
  ASSERT_TRUE(exported.LoadFromFile(path, "", false));
  EXPECT_EQ(Modelle(exported), (std::vector<std::string>{"EB-1", "LB-250"}));
  EXPECT_EQ(TModulListe::GetGUID(exported.At(0)), platform::com::ParseGuid(kGuidUser1));
  EXPECT_TRUE(TModulListe::GetIsEditable(exported.At(0)));
  EXPECT_FALSE(TModulListe::GetIsEditable(exported.At(1)));
}

// The details belong to a user module that is ticked or, with no tick set, focused. With neither,
// there is no module to show.
TEST_F(ModulTablePresenterTest, DetailsEditTheFourClampValuesOfAUserModule) {
  EXPECT_EQ(table->DetailsModule(), nullptr);
  table->SetChecked(RowOf("SW-300"), true);
  EXPECT_EQ(table->DetailsModule(), nullptr) << "a catalogue module has no details";
  // The tick is removed first so that the focused row decides in the next step.
  table->SetChecked(RowOf("SW-300"), false);
  ASSERT_TRUE(table->FocusRow(RowOf("EB-2")));
  TUniversalObject* module = table->DetailsModule();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(table->DetailsCaption(module), "#1000231 - Eigenbau: EB-2");
  ModulTablePresenter::Details details = ModulTablePresenter::ReadDetails(module);
  EXPECT_FALSE(details.shortSideEnabled);
  // Details is a copy, so these values reach the module only through ApplyDetails. The A values
  // are those of the long side, the B values those of the short side.
  details.abstandA = 350;
  details.abstandB = 120;
  details.deltaA = 50;
  details.deltaB = -3;
  table->ApplyDetails(module, details);
  EXPECT_EQ(TModulListe::GetKlemmenAbstandLang(module), 350);
  // The short-side distance is stored although shortSideEnabled is false for this module.
  EXPECT_EQ(TModulListe::GetKlemmenAbstandKurz(module), 120);
  EXPECT_EQ(TModulListe::GetKlemmDeltaLang(module), 50);
  EXPECT_EQ(TModulListe::GetKlemmDeltaKurz(module), 0) << "not below 0";
  EXPECT_TRUE(table->Modified());
}

}  // namespace
