// The creator and contact editors without widgets, with the vCard import.

#include "planner/core/project/AddressEditorPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/core/common/tests/UserListTestSupport.h"
#include "planner/core/project/ErstellerListe.h"
#include "planner/core/project/KontaktListe.h"
#include "planner/core/project/VCardImportPresenter.h"
#include "testing/ScriptedMessageSink.h"

namespace planner {
namespace {

using A = AddressField;

class AddressEditorTest : public ::testing::Test, protected test::UserListFixture {
 protected:
  // Sets only the names; the other fields keep the placeholders of NewItem, which later checks
  // rely on.
  static void Named(TAddressBook& list, std::initializer_list<const char*> names) {
    for (const char* name : names) TAddressBook::SetName(list.NewItem(), name);
  }
};

TEST_F(AddressEditorTest, StartingEntryDefaultCreatorFirstContactOrNone) {
  TErstellerList creators;
  Named(creators, {"A", "B", "C"});
  // Marks the last creator so that starting at the default (2) can be told from starting at the
  // first entry (0).
  TErstellerList::SetIsDefault(creators.GetItem(2), true);
  TKontaktList contacts;
  Named(contacts, {"X", "Y"});
  TKontaktList emptyContacts;

  AddressEditorPresenter creatorEditor(creators);
  creatorEditor.Initialize();
  EXPECT_EQ(creatorEditor.Current(), 2);
  EXPECT_TRUE(creatorEditor.DefaultChecked());
  EXPECT_EQ(creatorEditor.Names(), (std::vector<std::string>{"A", "B", "C"}));

  AddressEditorPresenter contactEditor(contacts);
  contactEditor.Initialize();
  EXPECT_EQ(contactEditor.Current(), 0);
  EXPECT_FALSE(contactEditor.DefaultChecked());

  AddressEditorPresenter emptyEditor(emptyContacts);
  emptyEditor.Initialize();
  // -1 stands for no current entry; field texts then read as empty.
  EXPECT_EQ(emptyEditor.Current(), -1);
  EXPECT_EQ(emptyEditor.FieldText(A::Adresse), "");
}

TEST_F(AddressEditorTest, NewEntryShowsThePlaceholdersAndRenamingShowsAtOnce) {
  TKontaktList contacts;
  Named(contacts, {"X"});
  AddressEditorPresenter editor(contacts);
  int displays = 0;
  editor.OnDisplay = [&] { ++displays; };
  editor.Initialize();
  editor.New();
  EXPECT_EQ(editor.Current(), 1);
  EXPECT_EQ(editor.Names(), (std::vector<std::string>{"X", "neuer Kontakt"}));
  EXPECT_EQ(editor.FieldText(A::Adresse), "Adresse");
  EXPECT_EQ(editor.FieldText(A::Telefon), "Telefon");
  EXPECT_EQ(editor.FieldText(A::Fax), "Fax");
  EXPECT_EQ(editor.FieldText(A::Email), "Email");

  // Initialize and New may have raised the counter already, so only its growth during LeaveName
  // counts.
  const int before = displays;
  editor.LeaveName("Familie Sonnig");
  EXPECT_EQ(editor.Names()[1], "Familie Sonnig");
  EXPECT_EQ(TKontaktList::GetName(contacts.GetItem(1)), "Familie Sonnig");
  EXPECT_EQ(editor.Current(), 1);
  EXPECT_GT(displays, before);

  // The text goes into entry 1, the current one. Switching to entry 0 and back shows that it was
  // stored in the entry itself, and that entry 0 still has its placeholder.
  editor.LeaveField(A::Telefon, "0711 22");
  editor.SelectName(0);
  EXPECT_EQ(editor.FieldText(A::Telefon), "Telefon");
  editor.SelectName(1);
  EXPECT_EQ(editor.FieldText(A::Telefon), "0711 22");
}

TEST_F(AddressEditorTest, DeletingTheOnlyEntryLeavesNothingToStoreInto) {
  TKontaktList contacts;
  Named(contacts, {"X"});
  AddressEditorPresenter editor(contacts);
  editor.Initialize();
  editor.Delete();
  EXPECT_EQ(contacts.Count(), 0);
  EXPECT_EQ(editor.Current(), -1);
  EXPECT_TRUE(editor.Names().empty());
  EXPECT_EQ(editor.FieldText(A::Email), "");
  // With no current entry, leaving a field, leaving the name and deleting again must all do
  // nothing; in particular, none of them may create an entry.
  editor.LeaveField(A::Email, "a@b.de");
  editor.LeaveName("Neu");
  editor.Delete();
  EXPECT_EQ(contacts.Count(), 0);
  EXPECT_EQ(editor.FieldText(A::Email), "");
}

TEST_F(AddressEditorTest, DeletingACreatorShowsTheDefaultOneAndMarksAreKeptApart) {
  TErstellerList creators;
  Named(creators, {"A", "B", "C"});
  AddressEditorPresenter editor(creators);
  editor.Initialize();
  // No creator is marked yet, so the editor starts at the first.
  ASSERT_EQ(editor.Current(), 0);
  editor.SelectName(1);
  editor.SetDefault(true);
  editor.SelectName(2);
  // Marking C does not clear the mark of B: SetDefault changes the current entry alone, and
  // several creators can be marked at once.
  editor.SetDefault(true);
  EXPECT_TRUE(TErstellerList::GetIsDefault(creators.GetItem(1)));
  EXPECT_TRUE(TErstellerList::GetIsDefault(creators.GetItem(2)));
  EXPECT_FALSE(TErstellerList::GetIsDefault(creators.GetItem(0)));

  editor.SelectName(0);
  editor.Delete();  // A goes; B is the first marked
  EXPECT_EQ(editor.Names(), (std::vector<std::string>{"B", "C"}));
  // After a deletion the editor goes to the entry that FindDefault would give. With A gone, the
  // first marked one is B, now at index 0.
  EXPECT_EQ(editor.Current(), 0);
  EXPECT_TRUE(editor.DefaultChecked());
  // Takes the mark from B only; C still has its own, which is why the box is ticked again once B
  // is deleted.
  editor.SetDefault(false);
  editor.Delete();  // B goes; C is marked
  EXPECT_EQ(editor.Current(), 0);
  EXPECT_EQ(editor.Names(), (std::vector<std::string>{"C"}));
  EXPECT_TRUE(editor.DefaultChecked());
}

TEST_F(AddressEditorTest, OnlyOkWritesTheFile) {
  TErstellerList creators;
  // Loading first puts an empty list file on disk, so the check after Close(false) can expect
  // Loaded with 0 entries.
  creators.Load();
  AddressEditorPresenter editor(creators);
  editor.Initialize();
  editor.New();
  // Closing without OK succeeds but writes nothing. The new entry stays in the list in memory,
  // which is why the later Close(true) on the same editor saves one entry.
  EXPECT_TRUE(editor.Close(false));
  {
    TErstellerList onDisk;
    EXPECT_EQ(onDisk.Load(), UserListLoad::Loaded);
    EXPECT_EQ(onDisk.Count(), 0);
  }
  EXPECT_TRUE(editor.Close(true));
  TErstellerList onDisk;
  onDisk.Load();
  EXPECT_EQ(onDisk.Count(), 1);
}

// A save that fails keeps the dialog open and the edits in the list.
TEST_F(AddressEditorTest, FailedSaveKeepsTheDialogOpen) {
  std::filesystem::create_directories(TrelmarFolder() / "Kontakte.db");  // a folder where the file should be
  TKontaktList contacts;
  AddressEditorPresenter editor(contacts);
  editor.Initialize();
  editor.New();
  EXPECT_FALSE(editor.Close(true));
  EXPECT_EQ(contacts.Count(), 1);
  EXPECT_FALSE(Messages().empty());
}

// Twelve physical lines, seven and five; the test of the broken file counts on that. The second
// card has no FN, so its name is built from N as "Sven Schatten", and its one number is a fax
// number.
constexpr const char* kTwoCards =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Familie Sonnig\r\nTEL:0711 1\r\nEMAIL:s@example.de\r\n"
    "ADR:;;Weg 1;Ort;;12345;\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Schatten;Sven\r\nTEL;FAX:0711 9\r\nEND:VCARD\r\n";

TEST_F(AddressEditorTest, ImportedContactsBecomeEntriesInRowOrder) {
  const auto path = TrelmarFolder().parent_path() / "karten.vcf";
  std::filesystem::create_directories(path.parent_path());
  platform::test::WriteFile(path, kTwoCards);
  testing_support::ScriptedMessageSink sink;
  VCardImportPresenter import(sink);
  ASSERT_TRUE(import.LoadFile(path.string()));
  ASSERT_EQ(import.Rows().size(), 2u);
  EXPECT_EQ(import.Rows()[1].name, "Sven Schatten");

  TKontaktList contacts;
  contacts.Load();
  // An entry that exists before the import, to show that imported ones are appended behind it.
  Named(contacts, {"Bestand"});
  AddressEditorPresenter editor(contacts);
  editor.Initialize();
  editor.SelectName(0);

  // Nothing chosen adds nothing; the first entry is shown afterwards.
  EXPECT_EQ(editor.ImportContacts(import.Chosen({})), 0);
  EXPECT_EQ(contacts.Count(), 1);
  EXPECT_EQ(editor.Current(), 0);

  // Rows chosen out of order, twice, or outside the list.
  EXPECT_EQ(editor.ImportContacts(import.Chosen({1, 7, 0, 1, -1})), 2);
  EXPECT_EQ(editor.Names(), (std::vector<std::string>{"Bestand", "Familie Sonnig", "Sven Schatten"}));
  // The third ADR part is the street, the fourth the locality and the sixth the postal code; empty
  // parts give no line.
  EXPECT_EQ(TKontaktList::GetAdresse(contacts.GetItem(1)), "Weg 1\r\n12345 Ort");
  EXPECT_EQ(TKontaktList::GetFax(contacts.GetItem(2)), "0711 9");
  // The card has no phone, and the imported entry gets an empty field, not the placeholder
  // "Telefon" that a new entry starts with.
  EXPECT_EQ(TKontaktList::GetTelefon(contacts.GetItem(2)), "");
  // The import returns to the first entry instead of showing one of the new ones.
  EXPECT_EQ(editor.Current(), 0);

  // The same person again is a second entry.
  editor.ImportContacts(import.Chosen({0}));
  // One existing entry, two from the first import and one from the second; the import does not
  // look for duplicates.
  EXPECT_EQ(contacts.Count(), 4);
  EXPECT_EQ(TKontaktList::GetName(contacts.GetItem(3)), "Familie Sonnig");
  EXPECT_TRUE(sink.Shown().empty());

  ASSERT_TRUE(editor.Close(true));
  TKontaktList onDisk;
  onDisk.Load();
  EXPECT_EQ(onDisk.Count(), 4);
}

TEST_F(AddressEditorTest, BrokenVCardIsRefusedWithItsLine) {
  const auto path = TrelmarFolder().parent_path() / "kaputt.vcf";
  std::filesystem::create_directories(path.parent_path());
  platform::test::WriteFile(path, std::string(kTwoCards) + "BEGIN:VCARD\r\nVERSION:3.0\r\nFN Ohne Doppelpunkt\r\n");
  testing_support::ScriptedMessageSink sink;
  VCardImportPresenter import(sink);
  EXPECT_FALSE(import.LoadFile(path.string()));
  // The two valid cards before the fault are not offered either. With no rows, the indexes 0 and 1
  // lie outside the list and Chosen returns nothing.
  EXPECT_TRUE(import.Rows().empty());
  EXPECT_TRUE(import.Chosen({0, 1}).empty());
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_NE(sink.Shown()[0].Text.find("(Zeile 15)"), std::string::npos) << sink.Shown()[0].Text;
  EXPECT_NE(sink.Shown()[0].Text.find("kaputt.vcf"), std::string::npos);
}

}  // namespace
}  // namespace planner
