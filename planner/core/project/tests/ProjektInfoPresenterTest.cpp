// The project info page without widgets: what it stores in the project info
// section, what it shows, and when it tells the main window.

#include "planner/core/project/ProjektInfoPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/tests/UserListTestSupport.h"
#include "planner/core/project/AddressEditorPresenter.h"

namespace planner {
namespace {

using F = ProjektInfoField;

// A page presenter is run on the info object of a fresh project, with creator and contact lists
// that live as files in the user's folder. A test first writes the address books or project texts
// it needs, then makes the page and calls Initialize, which loads the lists and fills in author
// and installer. After that it leaves fields or selects entries and compares three things: the
// stored property, the text the page shows and the number of change notices.
class ProjektInfoPresenterTest : public ::testing::Test, protected test::UserListFixture {
 protected:
  // A creator list on disk with the given entries (name, marked as default).
  void WriteCreators(const std::vector<std::pair<std::string, bool>>& entries) {
    TErstellerList list;
    for (const auto& [name, isDefault] : entries) {
      TUniversalObject* entry = list.NewItem();
      TErstellerList::SetName(entry, name);
      // The details are derived from the name, so a test can tell from a stored text which entry
      // it was copied from.
      TErstellerList::SetAdresse(entry, "Adresse von " + name);
      TErstellerList::SetTelefon(entry, "Tel " + name);
      TErstellerList::SetFax(entry, "Fax " + name);
      TErstellerList::SetEmail(entry, name + "@example.de");
      TErstellerList::SetIsDefault(entry, isDefault);
    }
    // The list is gone when this helper returns; the page sees the entries only by loading the
    // file, so this must run before Initialize.
    ASSERT_TRUE(list.Save());
  }

  // Each page gets new, empty lists and a fixed login name, so results do not depend on the
  // account running the test. Change notices are counted in changes_.
  std::unique_ptr<ProjektInfoPresenter> MakePage() {
    auto page = std::make_unique<ProjektInfoPresenter>(std::make_unique<TErstellerList>(),
                                                       std::make_unique<TKontaktList>(), [] { return "mmuster"; });
    page->OnChange = [this] { ++changes_; };
    return page;
  }

  // Gives an empty text both for a missing property and for a stored empty one; use Has to tell
  // them apart.
  std::string Stored(int32_t id) const {
    std::string text;
    info()->GetShortText(id, text);
    return text;
  }
  bool Has(int32_t id) const { return info()->FindShortProperty(id) != nullptr; }
  TUniversalObject* info() const { return project_.GetProjectInfos(); }

  TProjectData project_;
  int changes_ = 0;
};

// The login name is stored as the author (60015), but for the installer (60009) it is only
// displayed until the user leaves that field.
TEST_F(ProjektInfoPresenterTest, EmptyCreatorListShowsTheLoginNameWithoutStoringIt) {
  auto page = MakePage();
  page->Initialize(info());
  EXPECT_EQ(Stored(60015), "mmuster");
  EXPECT_EQ(page->Text(F::Ersteller), "mmuster");
  EXPECT_EQ(page->Text(F::Aufsteller), "mmuster");
  EXPECT_FALSE(Has(60009));
  EXPECT_TRUE(page->InstallerNames().empty());
  // First use: both address books exist now.
  EXPECT_TRUE(std::filesystem::exists(TrelmarFolder() / "Ersteller.db"));
  EXPECT_TRUE(std::filesystem::exists(TrelmarFolder() / "Kontakte.db"));

  // Leaving the installer box stores what it shows.
  const int before = changes_;
  // The text equals what the box already shows, yet it counts as a change, because the comparison
  // is with the stored property, which is missing.
  EXPECT_TRUE(page->LeaveField(F::Aufsteller, page->Text(F::Aufsteller)));
  EXPECT_EQ(Stored(60009), "mmuster");
  EXPECT_EQ(changes_, before + 1);
}

// Two entries are marked as default; the first in list order wins, and its name and four details
// are copied into the project.
TEST_F(ProjektInfoPresenterTest, DefaultCreatorBecomesTheInstallerOfANewProject) {
  WriteCreators({{"Anna Dach", false}, {"Solar Süd GmbH", true}, {"Carl Ziegel", true}});
  auto page = MakePage();
  page->Initialize(info());
  EXPECT_EQ(page->InstallerNames(), (std::vector<std::string>{"Anna Dach", "Solar Süd GmbH", "Carl Ziegel"}));
  EXPECT_EQ(Stored(60009), "Solar Süd GmbH");
  EXPECT_EQ(Stored(60010), "Adresse von Solar Süd GmbH");
  EXPECT_EQ(Stored(60011), "Tel Solar Süd GmbH");
  EXPECT_EQ(Stored(60012), "Fax Solar Süd GmbH");
  EXPECT_EQ(Stored(60013), "Solar Süd GmbH@example.de");
  EXPECT_EQ(page->Text(F::AufstellerTelefon), "Tel Solar Süd GmbH");
}

TEST_F(ProjektInfoPresenterTest, AStoredProjectKeepsItsAuthorAndInstaller) {
  WriteCreators({{"Anna Dach", true}});
  // Stored before Initialize, so the page meets a project that already has an author and an
  // installer.
  info()->SetShortText("Bernd Alt", 60015);
  info()->SetShortText("Alter Aufsteller", 60009);
  auto page = MakePage();
  page->Initialize(info());
  EXPECT_EQ(Stored(60015), "Bernd Alt");
  EXPECT_EQ(Stored(60009), "Alter Aufsteller");
  // The default entry does not fill in missing details either; otherwise the old installer would
  // get the address of Anna Dach.
  EXPECT_FALSE(Has(60010));
  EXPECT_EQ(page->Text(F::Aufsteller), "Alter Aufsteller");
}

// Every field stores its text under its own id; the same text again stores
// nothing and raises no change.
TEST_F(ProjektInfoPresenterTest, LeavingAFieldStoresOnlyAChangedText) {
  auto page = MakePage();
  page->Initialize(info());
  for (const ProjektInfoFieldInfo& field : kProjektInfoFields) {
    SCOPED_TRACE(field.control);
    // Multi-line fields get a text with a line break, which must come back unchanged.
    const std::string text = std::string("Wert für ") + field.control + (field.multiLine ? "\r\nzweite Zeile" : "");
    int changes = changes_;
    EXPECT_TRUE(page->LeaveField(field.field, text));
    EXPECT_EQ(Stored(field.propertyId), text);
    EXPECT_EQ(page->Text(field.field), text);
    EXPECT_EQ(changes_, changes + 1);

    // Cleared so that the check below shows the repeated text does not mark the project object as
    // modified.
    info()->SetModified(false);
    changes = changes_;
    EXPECT_FALSE(page->LeaveField(field.field, text));
    EXPECT_EQ(changes_, changes);
    EXPECT_FALSE(info()->GetModified());
  }
  // Emptying a field is a change too.
  EXPECT_TRUE(page->LeaveField(F::Projektbemerkungen, ""));
  EXPECT_EQ(Stored(60003), "");
}

TEST_F(ProjektInfoPresenterTest, ChoosingAnEntryCopiesItsFiveValuesUnlessItIsTheStoredOne) {
  WriteCreators({{"Anna Dach", true}, {"Bernd Blech", false}});
  {
    TKontaktList contacts;
    TUniversalObject* entry = contacts.NewItem();
    TKontaktList::SetName(entry, "Familie Sonnig");
    TKontaktList::SetAdresse(entry, "Weg 1\r\n12345 Ort");
    ASSERT_TRUE(contacts.Save());
  }
  auto page = MakePage();
  page->Initialize(info());
  // Anna Dach is the default entry, so Initialize has already stored her as installer; selecting
  // index 0 below means choosing the same entry again.
  ASSERT_EQ(Stored(60009), "Anna Dach");

  // The stored installer again: nothing changes, not even a value typed over it.
  page->LeaveField(F::AufstellerTelefon, "eigene Nummer");
  // Taken after the phone number was stored, so that change is not counted.
  const int changes = changes_;
  // The entry's name equals the stored one, so nothing is copied and the typed phone number stays.
  page->SelectInstaller(0);
  EXPECT_EQ(Stored(60011), "eigene Nummer");
  EXPECT_EQ(changes_, changes);

  page->SelectInstaller(1);
  EXPECT_EQ(Stored(60009), "Bernd Blech");
  EXPECT_EQ(Stored(60011), "Tel Bernd Blech");
  // One selection raises a single notice, though it copies five values.
  EXPECT_EQ(changes_, changes + 1);

  page->SelectCustomer(0);
  EXPECT_EQ(Stored(60004), "Familie Sonnig");
  EXPECT_EQ(Stored(60005), "Weg 1\r\n12345 Ort");
  EXPECT_EQ(Stored(60006), "Telefon");  // the placeholder the entry holds
  EXPECT_EQ(page->Text(F::AuftraggeberAdresse), "Weg 1\r\n12345 Ort");

  // Indices outside the lists choose nothing.
  page->SelectCustomer(5);
  // A combo box without a selection typically reports -1, so this must neither fail nor clear the
  // stored installer.
  page->SelectInstaller(-1);
  EXPECT_EQ(Stored(60004), "Familie Sonnig");
  EXPECT_EQ(Stored(60009), "Bernd Blech");
}

// The page's lists hold the editor's edits even when the editor was
// cancelled; only the file stays as it was.
TEST_F(ProjektInfoPresenterTest, CancelledEditorStillShowsItsEditsOnThePage) {
  WriteCreators({{"Anna Dach", true}});
  auto page = MakePage();
  page->Initialize(info());
  {
    // The editor works directly on the page's own creator list, not on a copy, which is why its
    // edits outlive a cancel.
    AddressEditorPresenter editor(page->Creators());
    editor.Initialize();
    editor.LeaveName("Anna Dach & Söhne");
    editor.New();
    // False closes without saving; the changed names remain in memory only.
    EXPECT_TRUE(editor.Close(false));
  }
  const int changes = changes_;
  // The page has to be told that its list was edited. This raises one change notice but does not
  // touch the installer stored in the project.
  page->CreatorsEdited();
  EXPECT_EQ(page->InstallerNames(), (std::vector<std::string>{"Anna Dach & Söhne", "neuer Aufsteller"}));
  EXPECT_EQ(changes_, changes + 1);
  // The project keeps the name it stored.
  EXPECT_EQ(page->Text(F::Aufsteller), "Anna Dach");

  // A separate list read from disk shows the file's state: one entry under its old name, without
  // the added one.
  TErstellerList onDisk;
  onDisk.Load();
  ASSERT_EQ(onDisk.Count(), 1);
  EXPECT_EQ(TErstellerList::GetName(onDisk.GetItem(0)), "Anna Dach");
}

// The unreadable file is renamed and reported, and the page goes on as if there were no creators,
// showing the login name as installer.
TEST_F(ProjektInfoPresenterTest, DamagedAddressBookGivesAnEmptyListNotAFailure) {
  std::filesystem::create_directories(TrelmarFolder());
  platform::test::WriteFile(TrelmarFolder() / "Ersteller.db", "Müll");
  auto page = MakePage();
  page->Initialize(info());
  EXPECT_TRUE(page->InstallerNames().empty());
  EXPECT_EQ(page->Text(F::Aufsteller), "mmuster");
  EXPECT_TRUE(std::filesystem::exists(TrelmarFolder() / "Ersteller.db.damaged"));
  EXPECT_FALSE(Messages().empty());
}

// The captions come from the text tables: German and English by their ids.
TEST_F(ProjektInfoPresenterTest, CaptionsComeFromTheDictionary) {
  languages::TLangList german, english;
  languages::FillLangList_DEU(german);
  languages::FillLangList_ENG(english);
  // Looks up a caption by its control name and resolves it with the given language. An unknown
  // name gives "(missing)", so the comparison fails with a readable text.
  const auto text = [](const languages::TLangList& texts, const std::string& name) {
    for (const Caption& c : ProjektInfoPresenter::Captions()) {
      if (name == c.objectName) return CaptionText(c, [&](int32_t id) { return texts.GetText(id); });
    }
    return std::string("(missing)");
  };
  EXPECT_EQ(ProjektInfoPresenter::Captions().size(), 18u);
  // The wording comes from the dictionary and need not match the control's name: this label asks
  // for the planned start of construction.
  EXPECT_EQ(text(german, "labelProjektnummer"), "Angestrebter Baubeginn");
  EXPECT_EQ(text(german, "gbAuftraggeber"), "Kontakt");
  EXPECT_EQ(text(german, "labelErsteller"), "Ersteller");
  EXPECT_EQ(text(english, "gbAufsteller"), "Constructor");
}

}  // namespace
}  // namespace planner
