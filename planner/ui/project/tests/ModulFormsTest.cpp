// The module table and the module choice dialog through their widgets:
// editing a user module in the grid, catalogue rows that refuse the focus,
// CSV export and re-import from the toolbar, choosing a module and finding
// it remembered, and adopting the table's ticked module.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "planner/core/project/tests/ModulKatalogTestSupport.h"
#include "planner/core/shell/StartParameters.h"
#include "planner/ui/project/ModulAuswahlForm.h"
#include "planner/ui/project/ModulTableForm.h"
#include "planner/ui/shell/NumericEdit.h"
#include "platform/Locale.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::ui {
namespace {

using namespace modultest;

// Prepares `act` for a dialog that is about to open. Call it before the step that opens the
// dialog, because that step returns only after the dialog has closed; the timer then fires inside
// the dialog's own event loop.
void WhenModal(std::function<void(QWidget*)> act) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act = std::move(act), poll] {
    // A dialog can already be the active modal widget before it is on screen, so visibility is
    // checked too.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      act(modal);
    } else {
      // Nothing to act on yet: try again in 10 ms.
      QTimer::singleShot(10, *poll);
    }
  };
  QTimer::singleShot(0, *poll);
}

// Does nothing unless ROOFPLAN_SCREENSHOTS names a folder, which is created if needed.
void Screenshot(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("ROOFPLAN_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  widget->grab().save(folder + "/" + name + ".png");
}

// Stands in for the file dialogs. Open and save draw from the same queue in the order of the
// calls, so a test lists its paths in the order it triggers the actions; an empty queue yields no
// file.
class ScriptedFiles : public ProjectFileDialogs {
 public:
  std::deque<std::string> answers;
  std::optional<std::string> ChooseOpenFile(const FileFilter&) override { return Next(); }
  std::optional<std::string> ChooseSaveFile(const FileFilter&) override { return Next(); }
  // Each confirmation is answered with yes, so an export is not held up by a question.
  int ConfirmationBox(const std::string&) override { return kResultYes; }
  void FocusToolbar() override {}

 private:
  std::optional<std::string> Next() {
    if (answers.empty()) return std::nullopt;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class ModulFormsTest : public ::testing::Test {
 protected:
  ModulFormsTest() {
    languages::FillLangList_DEU(german_);
    // The catalogue files must exist before OpenTable or a choice dialog reads them through env.
    folders.WriteShared();
    folders.WriteUser();
    env.sink = &sink;
    env.texts = [this](int32_t id) { return german_.GetText(id); };
  }
  // The locale is set for the whole process, so the former one is put back for the tests that
  // follow.
  ~ModulFormsTest() override { platform::SetCurrentLocale(previousLocale_); }

  std::unique_ptr<TModulTableForm> OpenTable() {
    auto form = std::make_unique<TModulTableForm>(env, &files);
    form->Initialize(true);
    form->show();
    // The focus and editor checks need an active window, and the wait makes sure it is really on
    // screen.
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }

  // The grid row (as shown) of a module type.
  static int ViewRow(TModulTableForm& form, const std::string& modell) {
    // Searches the rows as the grid shows them, so the number holds only until the rows are sorted
    // or filtered anew. The result is -1 if the type is not shown.
    QAbstractItemModel* model = form.Grid()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      if (model->index(row, kColTyp).data().toString().toStdString() == modell) return row;
    }
    return -1;
  }

  // Sets the check state through the model, without a mouse click. A failed ASSERT leaves only
  // this helper; the test itself goes on.
  static void Tick(TModulTableForm& form, int viewRow) {
    QAbstractItemModel* model = form.Grid()->model();
    ASSERT_TRUE(model->setData(model->index(viewRow, kColCheck), Qt::Checked, Qt::CheckStateRole));
  }

  static void ClickCell(TModulTableForm& form, int viewRow, int column) {
    // The focus moves as the keyboard and the editors move it.
    form.Grid()->FocusCell(viewRow, column);
  }

  // As the first member this runs before the others are constructed: it switches to the German
  // locale and keeps the former one for the destructor.
  platform::LocaleSettings previousLocale_ = platform::SetCurrentLocale(platform::GermanLocale());
  languages::TLangList german_;
  KatalogFolders folders;
  testing_support::ScriptedMessageSink sink;
  ScriptedFiles files;
  ModulKatalogEnv env;
};

// Follows one edit from the grid to the file: the focus opens the editor, Enter commits the
// number, saving writes the user's list, and closing then has nothing left to ask.
TEST_F(ModulFormsTest, AUserModuleIsEditedInPlaceAndSaved) {
  auto form = OpenTable();
  EXPECT_EQ(form->windowTitle(), "Modultabelle");
  EXPECT_EQ(form->Grid()->model()->headerData(kColHersteller, Qt::Horizontal).toString(), "Hersteller");
  EXPECT_EQ(form->Grid()->model()->index(0, kColHersteller).data().toString(), "Eigenbau") << "sorted by maker";
  EXPECT_FALSE(form->Action("actSaveModule")->isEnabled());
  EXPECT_FALSE(form->Action("actImport")->isEnabled());

  // A catalogue row refuses the focus.
  const int maker = ViewRow(*form, "SW-300");
  ClickCell(*form, maker, kColLeistung);
  EXPECT_NE(form->Grid()->currentIndex().row(), maker);

  // A user module's cell opens its editor at once.
  const int user = ViewRow(*form, "EB-1");
  ClickCell(*form, user, kColLeistung);
  EXPECT_EQ(form->Grid()->currentIndex().row(), user);
  EXPECT_TRUE(form->Action("actDeleteModul")->isEnabled());
  // Waits up to two seconds, with events being processed, for the number editor to appear in the
  // grid.
  QTest::qWaitFor([&] { return form->Grid()->findChild<NumericEdit*>() != nullptr; }, 2000);
  auto* editor = form->Grid()->findChild<NumericEdit*>();
  ASSERT_NE(editor, nullptr) << "the number editor has the focus";
  Screenshot(form.get(), "modultabelle");
  // Selecting everything first makes 333 replace the old number instead of being added to it.
  editor->selectAll();
  QTest::keyClicks(editor, "333");
  QTest::keyClick(editor, Qt::Key_Return);
  // The jump to the weight column shows that Enter has been handled, so the new value can be
  // checked next.
  QTest::qWaitFor([&] { return form->Grid()->currentIndex().column() == kColGewicht; }, 2000);
  EXPECT_EQ(form->Grid()->model()->index(user, kColLeistung).data().toString(), "333");
  EXPECT_EQ(form->Grid()->currentIndex().column(), kColGewicht) << "Enter moves to the next column";
  EXPECT_TRUE(form->Action("actSaveModule")->isEnabled());

  form->Action("actSaveModule")->trigger();
  EXPECT_FALSE(form->Action("actSaveModule")->isEnabled());
  TModulListe stored;
  // Loading the file into a fresh list shows that the value reached the disk, not just the table's
  // memory.
  ASSERT_TRUE(stored.LoadFromFile(folders.UserFile().string(), "", false));
  // Looked up by GUID, so the check does not depend on the order in the file.
  const TUniversalObject* saved = TModulListe::FindByGUID(&stored, platform::com::ParseGuid(kGuidUser1));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(TModulListe::GetPower(saved), 333);

  // Closing without changes: Close.
  form->reject();
  // reject() normally ends a dialog with Rejected; with the changes saved, the table turns it into
  // Accepted.
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

// EB-2 cannot be clamped on its short side. Its row still takes the focus, unlike a catalogue row,
// but this one cell is not editable and opens no editor.
TEST_F(ModulFormsTest, NoEditorInTheShortSideColumnWhenTheModuleCannotBeClampedThere) {
  auto form = OpenTable();
  const int noShort = ViewRow(*form, "EB-2");
  ClickCell(*form, noShort, kColAbstandKurz);
  QTest::qWaitFor([&] { return form->Grid()->currentIndex().row() == noShort; }, 2000);
  EXPECT_EQ(form->Grid()->currentIndex().row(), noShort);
  EXPECT_FALSE(form->Grid()->Editing());
  EXPECT_FALSE(form->Grid()->model()->flags(form->Grid()->model()->index(noShort, kColAbstandKurz)) &
               Qt::ItemIsEditable);
}

TEST_F(ModulFormsTest, TickedModulesAreExportedAndImportedAgainFromTheToolbar) {
  auto form = OpenTable();
  Tick(*form, ViewRow(*form, "EB-1"));
  Tick(*form, ViewRow(*form, "LB-250"));
  const std::string path = (folders.Root() / "export.csv").string();
  // The export takes the first answer and the import the second, so the file just written is read
  // back.
  files.answers = {path, path};
  form->Action("actExportSelectedToCSV")->trigger();
  const std::string csv = platform::test::ReadFile(path);
  EXPECT_NE(csv.find("\"Eigenbau\",\"EB-1\",\"1650\",\"990\""), std::string::npos) << csv;
  form->Action("actImportFromCSV")->trigger();
  EXPECT_EQ(form->Grid()->model()->rowCount(), 7);
  // The import alone counts as an unsaved change, which is why the close below asks.
  EXPECT_TRUE(form->Action("actSaveModule")->isEnabled());

  // Discarding the changes on close: Cancel.
  sink.Answer(kResultNo);
  form->reject();
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_EQ(sink.Shown().back().Instruction, "Änderungen speichern");
}

// Chooses EB-2 in one dialog and opens a second one. The first is destroyed at the end of its
// block, so the second has to find the choice again from what was stored.
TEST_F(ModulFormsTest, TheChosenModuleIsRememberedAsFavourite) {
  const platform::Registry registry = platform::Registry::ForThisProcess();
  {
    TModulAuswahlForm dialog(nullptr, true, 0, nullptr, registry, env);
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Modulfläche");
    EXPECT_EQ(dialog.cbHersteller->currentText(), "Sonnwerk");
    EXPECT_EQ(dialog.cbTyp->currentText(), "SW-300");
    Screenshot(&dialog, "modulauswahl");

    const int eigenbau = dialog.cbHersteller->findText("Eigenbau");
    dialog.cbHersteller->setCurrentIndex(eigenbau);
    // setCurrentIndex does not emit activated, the signal of a user's pick, so the test emits it
    // as well.
    emit dialog.cbHersteller->activated(eigenbau);
    // Index 1 among the types of Eigenbau is EB-2, as the next check confirms.
    dialog.cbTyp->setCurrentIndex(1);
    emit dialog.cbTyp->activated(1);
    EXPECT_EQ(TModulListe::GetModell(dialog.Modul()), "EB-2");
    EXPECT_FALSE(dialog.chkKlemmungKurzeSeite->isEnabled());

    // A click into the column editor selects its radio button.
    QTest::mouseClick(dialog.editSpaltenanzahl, Qt::LeftButton);
    EXPECT_TRUE(dialog.rbColsRows->isChecked());
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  // The registry holds the module's GUID, not its name; kGuidUser2 is the one of EB-2.
  EXPECT_EQ(registry.ReadString(platform::RegistryHive::CurrentUser, kSettingsKey, kModulFavoritValue), kGuidUser2);

  TModulAuswahlForm again(nullptr, true, 0, nullptr, registry, env);
  EXPECT_EQ(again.cbHersteller->currentText(), "Eigenbau");
  EXPECT_EQ(again.cbTyp->currentText(), "EB-2");
  EXPECT_EQ(TModulListe::GetModell(again.Modul()), "EB-2");
}

// Opens the module table from the choice dialog, ticks EB-1 there and expects maker and type to
// follow.
TEST_F(ModulFormsTest, TheModuleTablesTickedModuleBecomesTheChoice) {
  TModulAuswahlForm dialog(nullptr, true, 2, nullptr, platform::Registry::ForThisProcess(), env);
  EXPECT_TRUE(dialog.grpSchienen->isHidden()) << "Vorn line";
  EXPECT_EQ(dialog.cbHersteller->findText("Lichtbau"), -1) << "only framed modules";
  dialog.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  bool seen = false;
  // Set up before the click on btnModuleTable, which returns only when the table has closed; so
  // the references captured here stay valid.
  WhenModal([&](QWidget* modal) {
    auto* table = dynamic_cast<TModulTableForm*>(modal);
    ASSERT_NE(table, nullptr);
    seen = true;
    Screenshot(table, "modultabelle-aus-auswahl");
    Tick(*table, ViewRow(*table, "EB-1"));
    table->reject();  // ticking is no change: closes with Close
  });
  QTest::mouseClick(dialog.btnModuleTable, Qt::LeftButton);
  // Shows that the callback really ran; without it, a table that never opened would go unnoticed
  // here.
  EXPECT_TRUE(seen);
  EXPECT_EQ(dialog.cbHersteller->currentText(), "Eigenbau");
  EXPECT_EQ(dialog.cbTyp->currentText(), "EB-1");
  EXPECT_EQ(TModulListe::GetModell(dialog.Modul()), "EB-1");
  // EB-1 can be clamped on its short side, so the box is enabled, unlike for EB-2 in the test
  // above.
  EXPECT_TRUE(dialog.chkKlemmungKurzeSeite->isEnabled());
}

TEST_F(ModulFormsTest, TheDetailsDialogShowsItsFourFields) {
  auto form = OpenTable();
  const int user = ViewRow(*form, "EB-2");
  ClickCell(*form, user, kColHersteller);
  // The details action needs a current user module, so the test waits for the focus change to
  // reach it.
  QTest::qWaitFor([&] { return form->Action("actEditDetials")->isEnabled(); }, 2000);
  ASSERT_TRUE(form->Action("actEditDetials")->isEnabled());
  WhenModal([&](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Moduldetails - Eigenbau: EB-2");
    Screenshot(modal, "moduldetails");
    auto* a = modal->findChild<NumericEdit*>("edtA");
    auto* b = modal->findChild<NumericEdit*>("edtB");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isEnabled()) << "EB-2 cannot be clamped on its short side";
    a->SetValue(420);
    QTest::mouseClick(modal->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
  });
  // Blocks until the callback has clicked btnOk.
  form->Action("actEditDetials")->trigger();
  // Reads the table's list in memory: OK in the details dialog changes the list but not the file,
  // so saving is enabled afterwards.
  EXPECT_EQ(TModulListe::GetKlemmenAbstandLang(TModulListe::FindByGUID(&form->Presenter().List(),
                                                                       platform::com::ParseGuid(kGuidUser2))),
            420);
  EXPECT_TRUE(form->Action("actSaveModule")->isEnabled());
}

}  // namespace
}  // namespace planner::ui
