// The project info page and the address-book editors through their widgets:
// typing into the page, adding an installer and a customer in the editors,
// and importing customers from a vCard file.

#include "planner/ui/project/ProjektInfoForm.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/tests/UserListTestSupport.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/ui/project/ProjektInfoPage.h"
#include "planner/ui/shell/PageWidget.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::ui {
namespace {

// Runs `act` on the next modal dialog as soon as it is shown.
void WhenModal(std::function<void(QWidget*)> act) {
  // Shared, so that the function can hand itself to the timer again for the next try.
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act = std::move(act), poll] {
    // The active modal widget is the innermost dialog. Calls can therefore be nested, as long as
    // each one is made just before its own dialog opens.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      act(modal);
    } else {
      QTimer::singleShot(10, *poll);
    }
  };
  // The first try waits for an event loop to run, normally the one of the dialog the caller opens
  // next.
  QTimer::singleShot(0, *poll);
}

template <class T>
T* Child(QWidget* root, const char* name) {
  // A missing child is recorded as a failure but null is still returned, since ASSERT works only
  // in functions without a return value.
  T* child = root->findChild<T*>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Types into a field and leaves it, as a user does with the Tab key.
void Type(QWidget* root, const char* name, const QString& text) {
  QWidget* field = Child<QWidget>(root, name);
  // A combo box takes its typing in its inner line edit, so the keys go there.
  if (auto* combo = qobject_cast<QComboBox*>(field)) field = combo->lineEdit();
  field->setFocus(Qt::MouseFocusReason);
  // Select all and delete, so the new text replaces what the field showed.
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  // Key by key with its text, as a keyboard sends them (also for umlauts).
  for (const QChar c : text) {
    if (c == QLatin1Char('\n')) {
      // A line break is typed as Return, because a memo starts a new line on that key.
      QTest::keyClick(field, Qt::Key_Return);
      continue;
    }
    // The text carried by the event is what gets inserted, so no key code is needed for letters
    // such as ü.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &release);
  }
  // Sent directly, without moving the real focus. When the next field takes the focus, this one
  // may be left a second time with the same text, which must not count as another change.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &leave);
}

// A click on the button; on a check box's indicator, which sits at its left.
void Click(QWidget* root, const char* name) {
  auto* button = Child<QAbstractButton>(root, name);
  // A wide check box does not react to clicks beyond its text, so its centre could miss.
  const QPoint at = qobject_cast<QCheckBox*>(button) ? QPoint(6, button->height() / 2) : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

// Shows the page in its own form, with an active window, over a new project. The presenter gets
// its own lists and a fixed login name, so the expected texts do not depend on the user running
// the tests.
class ProjektInfoFormTest : public ::testing::Test, protected test::UserListFixture {
 protected:
  ProjektInfoFormTest() {
    languages::FillLangList_DEU(german_);
    auto presenter = std::make_unique<ProjektInfoPresenter>(std::make_unique<TErstellerList>(),
                                                            std::make_unique<TKontaktList>(), [] { return "mmuster"; });
    form_ = std::make_unique<TProjektInfoForm>(std::move(presenter), sink_,
                                               [this](int32_t id) { return german_.GetText(id); });
    form_->resize(1000, 560);
    // No tab sheet: the panel stays in the form, and the tests find its controls from there.
    form_->Initialize(nullptr, info());
    form_->show();
    QApplication::setActiveWindow(form_.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  TUniversalObject* info() const { return project_.GetProjectInfos(); }
  std::string Stored(int32_t id) const {
    std::string text;
    info()->GetShortText(id, text);
    return text;
  }
  QComboBox* Combo(const char* name) { return Child<QComboBox>(form_.get(), name); }

  // Picks a name in a name box as the user does: the item, then activation.
  static void Choose(QComboBox* combo, const QString& name) {
    // findText gives -1 for a name that is not in the list, which ends the helper before anything
    // is picked.
    const int index = combo->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    combo->setCurrentIndex(index);
    // Setting the index alone does not send activated, the signal through which the form passes a
    // pick to its presenter.
    emit combo->activated(index);
  }

  // Saves a picture of the page when ROOFPLAN_SCREENSHOTS names a folder.
  void Screenshot(const QString& name) {
    const QString folder = qEnvironmentVariable("ROOFPLAN_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    form_->grab().save(folder + "/" + name + ".png");
  }

  // The form uses the texts, the sink and the project, so these are declared before it and
  // destroyed after it.
  languages::TLangList german_;
  testing_support::ScriptedMessageSink sink_;
  TProjectData project_;
  std::unique_ptr<TProjektInfoForm> form_;
};

TEST_F(ProjektInfoFormTest, CaptionsAndTheNewProject) {
  EXPECT_EQ(Child<QWidget>(form_.get(), "gbAufsteller")->property("title").toString(), "Aufsteller");
  EXPECT_EQ(Child<QLabel>(form_.get(), "labelProjektnummer")->text(), "Angestrebter Baubeginn");
  EXPECT_EQ(Child<QLineEdit>(form_.get(), "editErsteller")->text(), "mmuster");
  EXPECT_EQ(Combo("cbAufsteller")->currentText(), "mmuster");
  // The login name is only displayed in the installer box; nothing is stored under 60009 until the
  // user enters or picks one.
  EXPECT_EQ(info()->FindShortProperty(60009), nullptr);
}

// The main window puts the page into its tab sheet. When the form goes, its
// page goes with it, and the field that had the focus stores nothing on the
// way: its presenter is going too.
TEST_F(ProjektInfoFormTest, ThePageInATabSheetGoesWithItsForm) {
  QWidget tab;
  tab.resize(1000, 560);
  // A second Initialize, after the one in the fixture, moves the panel from the form into the tab
  // sheet.
  form_->Initialize(&tab, info());
  // A QPointer turns null when its widget is deleted, which is what the test checks at the end.
  QPointer<QWidget> panel = form_->ParentPanel();
  ASSERT_EQ(panel->parentWidget(), &tab);
  tab.show();
  QApplication::setActiveWindow(&tab);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
  auto* edit = Child<QLineEdit>(panel.data(), "editProjektBezeichnung");
  edit->setFocus();
  // The field keeps the focus, so this text is still waiting to be stored when the form is
  // destroyed.
  edit->setText("nicht verlassen");
  int changes = 0;
  form_->Presenter().OnChange = [&] { ++changes; };
  // Deletes the panel out of the living tab sheet; the last focus-out this causes must neither
  // count as a change nor store the text.
  form_.reset();
  EXPECT_TRUE(panel.isNull());
  EXPECT_EQ(changes, 0);
  EXPECT_NE(Stored(60000), "nicht verlassen");
}

// Types into eight fields of all three control kinds and checks what each one stores in the
// project.
TEST_F(ProjektInfoFormTest, FillingThePageStoresEveryField) {
  int changes = 0;
  form_->Presenter().OnChange = [&] { ++changes; };
  QWidget* page = form_.get();
  Type(page, "editProjektBezeichnung", "Einfamilienhaus Sonnig");
  Type(page, "editProjektnummer", "Frühjahr 2027");
  Type(page, "editProjektAdresse", "Sonnenweg 7\n70173 Stuttgart");
  Type(page, "memoProjektbemerkungen", "Ziegeldach, Sparren 80/160");
  Type(page, "cbAuftraggeber", "Familie Sonnig");
  Type(page, "editAuftraggeberTelefon", "0711 123");
  Type(page, "cbAufsteller", "Dachbau Süd");
  Type(page, "editErsteller", "M. Muster");
  EXPECT_EQ(Stored(60000), "Einfamilienhaus Sonnig");
  EXPECT_EQ(Stored(60001), "Frühjahr 2027");
  // The memo's single "\n" is stored as "\r\n".
  EXPECT_EQ(Stored(60002), "Sonnenweg 7\r\n70173 Stuttgart");
  EXPECT_EQ(Stored(60003), "Ziegeldach, Sparren 80/160");
  EXPECT_EQ(Stored(60004), "Familie Sonnig");
  EXPECT_EQ(Stored(60006), "0711 123");
  EXPECT_EQ(Stored(60009), "Dachbau Süd");
  EXPECT_EQ(Stored(60015), "M. Muster");
  // Eight fields left with a new text make eight changes; a second focus-out for the same field
  // adds none.
  EXPECT_EQ(changes, 8);

  // Leaving a field unchanged is no change.
  Type(page, "editProjektBezeichnung", "Einfamilienhaus Sonnig");
  EXPECT_EQ(changes, 8);
  Screenshot("projektinfo-filled");
}

TEST_F(ProjektInfoFormTest, InstallerAddedInTheCreatorEditor) {
  // Prepared before the click on btnErstellerListe, which returns only after the editor has
  // closed.
  WhenModal([](QWidget* editor) {
    EXPECT_EQ(editor->objectName(), "TErstellerListForm");
    EXPECT_EQ(editor->windowTitle(), "Adressliste bearbeiten");
    Click(editor, "btnNew");
    // A new entry starts with its caption as text; Type removes it before entering the number.
    EXPECT_EQ(Child<QLineEdit>(editor, "editAufstellerTelefon")->text(), "Telefon");
    Type(editor, "cbName", "Dachbau Süd GmbH");
    Type(editor, "editAufstellerAdresse", "Werkstraße 3\n72070 Tübingen");
    Type(editor, "editAufstellerTelefon", "07071 55");
    Type(editor, "editAufstellerFax", "07071 56");
    Type(editor, "editAufstellerEmail", "info@dachbau-sued.example");
    Click(editor, "cbDefault");
    Click(editor, "btnOk");
  });
  Click(form_.get(), "btnErstellerListe");

  QComboBox* installers = Combo("cbAufsteller");
  // The page's name box is refilled after the editor closes, so the new installer can be picked at
  // once.
  ASSERT_EQ(installers->count(), 1);
  EXPECT_EQ(installers->itemText(0), "Dachbau Süd GmbH");
  // Picking the name also copies the installer's other details from the list into the project.
  Choose(installers, "Dachbau Süd GmbH");
  EXPECT_EQ(Stored(60009), "Dachbau Süd GmbH");
  EXPECT_EQ(Stored(60010), "Werkstraße 3\r\n72070 Tübingen");
  EXPECT_EQ(Stored(60012), "07071 56");
  // The memo shows "\n" where the project holds "\r\n".
  EXPECT_EQ(Child<QPlainTextEdit>(form_.get(), "editAufstellerAdresse")->toPlainText(), "Werkstraße 3\n72070 Tübingen");

  // Saved with OK, as the default.
  TErstellerList onDisk;
  // A fresh list read from the file shows that OK saved the entry, including its default mark.
  ASSERT_EQ(onDisk.Load(), UserListLoad::Loaded);
  ASSERT_EQ(onDisk.Count(), 1);
  EXPECT_TRUE(TErstellerList::GetIsDefault(onDisk.FindDefault()));
  EXPECT_EQ(TErstellerList::GetEmail(onDisk.GetItem(0)), "info@dachbau-sued.example");
}

TEST_F(ProjektInfoFormTest, CustomerAddedInTheContactEditorAndCancelKeepsTheFile) {
  WhenModal([](QWidget* editor) {
    EXPECT_EQ(editor->objectName(), "TKontaktListForm");
    Click(editor, "btnNew");
    Type(editor, "cbName", "Familie Sonnig");
    Type(editor, "editAufstellerTelefon", "0711 123");
    // Cancel keeps the edit out of the file but does not take it back from the list.
    Click(editor, "btnCancel");
  });
  Click(form_.get(), "btnKontakt");
  // The page's list holds the edit; the file does not.
  Choose(Combo("cbAuftraggeber"), "Familie Sonnig");
  EXPECT_EQ(Stored(60004), "Familie Sonnig");
  EXPECT_EQ(Stored(60006), "0711 123");
  TKontaktList onDisk;
  onDisk.Load();
  // Nothing was written, although the page could offer the same customer just above.
  EXPECT_EQ(onDisk.Count(), 0);
}

TEST_F(ProjektInfoFormTest, CustomersImportedFromAVCardFile) {
  const QString path = QString::fromStdString((TrelmarFolder().parent_path() / "kunden.vcf").string());
  // Three contacts in different vCard versions. The second has no FN, so its name is put together
  // from N: "Weiß;Jürgen" becomes "Jürgen Weiß".
  platform::test::WriteFile(path.toStdString(),
                            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Élodie Dubois\r\nTEL;TYPE=WORK:+33 1 23\r\n"
                            "ADR:;;12 rue de la Paix;Paris;;75002;France\r\nEMAIL:e@dubois.example\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Weiß;Jürgen\r\nTEL;FAX:030 9\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Kim Nguyen\r\nEND:VCARD\r\n");
  // Replaces the file dialog, which would otherwise wait for a user.
  form_->ChooseVCardFile = [path](QWidget*) { return path; };

  WhenModal([](QWidget* editor) {
    // Nested and placed right before the click, so that the timer first fires in the import
    // dialog's loop; earlier, it would find the editor itself as the modal dialog.
    WhenModal([](QWidget* import) {
      EXPECT_EQ(import->windowTitle(), "vCard-Kontakte");
      auto* rows = Child<QTreeWidget>(import, "ListView1");
      ASSERT_EQ(rows->topLevelItemCount(), 3);
      EXPECT_EQ(rows->topLevelItem(1)->text(0), "Jürgen Weiß");
      // Chosen from the bottom up, yet imported in list order: rows 2 and 0 arrive as 0 and 2, so
      // the first contact comes first and is the one shown.
      rows->topLevelItem(2)->setSelected(true);
      rows->topLevelItem(0)->setSelected(true);
      Click(import, "btnImport");
    });
    Click(editor, "btnVCardImport");
    auto* names = Child<QComboBox>(editor, "cbName");
    EXPECT_EQ(names->count(), 2);
    EXPECT_EQ(names->currentText(), "Élodie Dubois");
    Click(editor, "btnOk");
  });
  Click(form_.get(), "btnKontakt");

  QComboBox* customers = Combo("cbAuftraggeber");
  ASSERT_EQ(customers->count(), 2);
  EXPECT_EQ(customers->itemText(1), "Kim Nguyen");
  Choose(customers, "Élodie Dubois");
  // The ADR parts are put in reading order: street, then postal code with town, then country. The
  // empty parts leave no blank lines.
  EXPECT_EQ(Stored(60005), "12 rue de la Paix\r\n75002 Paris\r\nFrance");
  EXPECT_EQ(Stored(60006), "+33 1 23");
  EXPECT_EQ(Stored(60008), "e@dubois.example");
  // A successful import shows no message.
  EXPECT_TRUE(sink_.Shown().empty());

  TKontaktList onDisk;
  onDisk.Load();
  EXPECT_EQ(onDisk.Count(), 2);
  Screenshot("projektinfo-customer");
}

TEST_F(ProjektInfoFormTest, BrokenVCardFileIsRefusedWithAMessage) {
  const QString path = QString::fromStdString((TrelmarFolder().parent_path() / "kaputt.vcf").string());
  // The third line, "FN Hans", has no colon, so the file cannot be read as a vCard.
  platform::test::WriteFile(path.toStdString(), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN Hans\r\nEND:VCARD\r\n");
  form_->ChooseVCardFile = [path](QWidget*) { return path; };
  WhenModal([](QWidget* editor) {
    Click(editor, "btnVCardImport");  // refused before any import dialog opens
    // Nothing is taken over from a broken file, not even in part.
    EXPECT_EQ(Child<QComboBox>(editor, "cbName")->count(), 0);
    Click(editor, "btnOk");
  });
  Click(form_.get(), "btnKontakt");
  ASSERT_EQ(sink_.Shown().size(), 1u);
  // The message names the line in the file where reading failed.
  EXPECT_NE(sink_.Shown()[0].Text.find("(Zeile 3)"), std::string::npos) << sink_.Shown()[0].Text;
  EXPECT_EQ(Combo("cbAuftraggeber")->count(), 0);
}

}  // namespace
}  // namespace planner::ui

namespace planner::ui {
namespace {

// The main window's side, counting the project info changes.
class CountingHost final : public PageHost {
 public:
  // Counts the one notification this page sends; the other callbacks have nothing to do here.
  void ProjektInfoChanged() override { ++changes; }
  void ExponiertChanged() override {}
  void HausChanged() override {}
  void LastenChanged() override {}
  void PlanungChanged() override {}
  void StuecklisteChanged() override {}
  void KonfigurationChanged() override {}
  void BeginBusy() override {}
  void EndBusy() override {}
  int changes = 0;
};

class ProjektInfoPageTest : public ::testing::Test, protected test::UserListFixture {};

TEST_F(ProjektInfoPageTest, RegisteredPageShowsItsWidgetAndReportsChanges) {
  PageRegistry registry;
  RegisterProjektInfoPage(registry);
  // Host and project are declared before the page, which keeps a reference to the host, so they
  // outlive it.
  CountingHost host;
  TProjectData project;
  const PageContext context{host, project, 0, 0, 0, 0, true, false, ""};
  std::unique_ptr<PlannerPage> page = registry.Create(PageKind::ProjectInfo, context);
  ASSERT_NE(page, nullptr);
  // A page from the registry is known only as a PlannerPage; the cast reaches its second base,
  // which gives the widget.
  auto* widget = dynamic_cast<PageWidget*>(page.get());
  ASSERT_NE(widget, nullptr);
  QWidget* form = widget->Widget();
  ASSERT_NE(form, nullptr);
  // Creating and filling the page is not reported as a change.
  EXPECT_EQ(host.changes, 0);
  Type(form, "editProjektBezeichnung", "Halle Nord");
  // Typing into one field and leaving it is one change, passed from the presenter through the page
  // to the host.
  EXPECT_EQ(host.changes, 1);
  std::string name;
  project.GetProjectInfos()->GetShortText(60000, name);
  EXPECT_EQ(name, "Halle Nord");
}

}  // namespace
}  // namespace planner::ui
