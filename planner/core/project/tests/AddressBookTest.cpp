// The creator and contact lists: their files in the application-data folder,
// new entries, the default creator, and what happens to a damaged file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "planner/core/common/tests/UserListTestSupport.h"
#include "planner/core/project/ErstellerListe.h"
#include "planner/core/project/KontaktListe.h"

namespace planner {
namespace {

namespace fs = std::filesystem;
using platform::test::ReadFile;
using platform::test::WriteFile;

// Each TEST_F body is a class derived from this one, so protected inheritance is enough for the
// tests to use the members of the fixture base.
class AddressBookTest : public ::testing::Test, protected test::UserListFixture {};

TEST_F(AddressBookTest, FirstUseCreatesBothFilesWithEmptyLists) {
  // Pins the starting state: with no folder yet, the files found further down can only have been
  // made by the two Load calls.
  ASSERT_FALSE(fs::exists(TrelmarFolder()));
  TErstellerList creators;
  TKontaktList contacts;
  EXPECT_EQ(creators.FilePath(), (TrelmarFolder() / "Ersteller.db").string());
  EXPECT_EQ(contacts.FilePath(), (TrelmarFolder() / "Kontakte.db").string());
  // Missing is a normal result and not an error: Load reports that there was no file, writes one
  // with an empty list and shows no message.
  EXPECT_EQ(creators.Load(), UserListLoad::Missing);
  EXPECT_EQ(contacts.Load(), UserListLoad::Missing);
  ASSERT_TRUE(fs::is_regular_file(creators.FilePath()));
  ASSERT_TRUE(fs::is_regular_file(contacts.FilePath()));
  EXPECT_TRUE(Messages().empty());

  TErstellerList again;
  // The entry is added before Load so that the count of 0 proves that loading replaces what the
  // list held instead of adding to it.
  again.NewItem();
  EXPECT_EQ(again.Load(), UserListLoad::Loaded);
  EXPECT_EQ(again.Count(), 0);
}

TEST_F(AddressBookTest, NewEntriesHoldTheGermanPlaceholders) {
  TErstellerList creators;
  TKontaktList contacts;
  struct Case {
    TAddressBook* list;
    const char* itemName;
    const char* name;
  };
  // Both list classes run through the same checks by way of their base class; they differ in the
  // item name and in the placeholder for the name.
  for (const Case& c : {Case{&creators, "Ersteller", "neuer Aufsteller"}, Case{&contacts, "Kontakt", "neuer Kontakt"}}) {
    SCOPED_TRACE(c.itemName);
    TUniversalObject* first = c.list->NewItem();
    TUniversalObject* second = c.list->NewItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Key, 22000);
    EXPECT_EQ(first->Name, c.itemName);
    // The two entries have the same content, so the Id is what tells them apart.
    EXPECT_NE(first->Id, second->Id);
    EXPECT_EQ(TAddressBook::GetName(first), c.name);
    EXPECT_EQ(TAddressBook::GetAdresse(first), "Adresse");
    EXPECT_EQ(TAddressBook::GetTelefon(first), "Telefon");
    EXPECT_EQ(TAddressBook::GetFax(first), "Fax");
    EXPECT_EQ(TAddressBook::GetEmail(first), "Email");
    EXPECT_EQ(c.list->GetItem(1), second);
    EXPECT_EQ(c.list->GetItem(2), nullptr);
    EXPECT_EQ(c.list->GetItem(-1), nullptr);
  }
  EXPECT_FALSE(TErstellerList::GetIsDefault(creators.GetItem(0)));
  EXPECT_TRUE(Messages().empty()) << "an index outside the list is no error";
}

TEST_F(AddressBookTest, FindDefaultTakesTheFirstMarkedEntryElseTheFirst) {
  struct Case {
    std::vector<bool> marks;
    int expected;  // index, -1 for none
  };
  const Case cases[] = {
      {{}, -1},
      {{false, false, false}, 0},
      {{false, true, false}, 1},
      {{false, true, true}, 1},
      {{true, false, true}, 0},
  };
  for (const Case& c : cases) {
    TErstellerList list;
    // The empty row of the table adds no entry, which covers the search in an empty list.
    for (bool mark : c.marks) TErstellerList::SetIsDefault(list.NewItem(), mark);
    SCOPED_TRACE(::testing::PrintToString(c.marks));
    // Turns the expected index into the entry pointer that FindDefault returns. With marks {false,
    // true, true} that is entry 1, with no mark at all entry 0, and with no entries nullptr.
    EXPECT_EQ(list.FindDefault(), c.expected < 0 ? nullptr : list.GetItem(c.expected));
  }
}

TEST_F(AddressBookTest, SavedEntriesLoadBackWithEveryField) {
  {
    // This list lives in its own block and is gone before the second one loads, so the values
    // checked below must have come from the file.
    TErstellerList list;
    list.Load();
    TUniversalObject* entry = list.NewItem();
    TErstellerList::SetName(entry, "Solartechnik Müller GmbH");
    // The umlauts, the sharp s and the CR LF between the address lines must come back byte for
    // byte.
    TErstellerList::SetAdresse(entry, "Hauptstraße 5\r\n80331 München");
    TErstellerList::SetTelefon(entry, "+49 89 123456");
    TErstellerList::SetFax(entry, "+49 89 123457");
    TErstellerList::SetEmail(entry, "info@solar-mueller.example");
    // The mark goes on the second entry because an unmarked list falls back to the first; a lost
    // mark would then show as entry 0 instead of 1.
    TErstellerList::SetIsDefault(list.NewItem(), true);
    ASSERT_TRUE(list.Save());
  }
  TErstellerList list;
  ASSERT_EQ(list.Load(), UserListLoad::Loaded);
  ASSERT_EQ(list.Count(), 2);
  const TUniversalObject* entry = list.GetItem(0);
  EXPECT_EQ(TErstellerList::GetName(entry), "Solartechnik Müller GmbH");
  EXPECT_EQ(TErstellerList::GetAdresse(entry), "Hauptstraße 5\r\n80331 München");
  EXPECT_EQ(TErstellerList::GetTelefon(entry), "+49 89 123456");
  EXPECT_EQ(TErstellerList::GetFax(entry), "+49 89 123457");
  EXPECT_EQ(TErstellerList::GetEmail(entry), "info@solar-mueller.example");
  EXPECT_EQ(list.FindDefault(), list.GetItem(1));
  // Nothing but the list file is left in the folder (no temporary file).
  EXPECT_EQ(platform::test::FileNamesIn(TrelmarFolder()), std::vector<std::string>{"Ersteller.db"});
}

TEST_F(AddressBookTest, NilEntryReadsEmptyAndIgnoresWrites) {
  // The accessors are static and take the entry as an argument, so a null from GetItem or
  // FindDefault can be passed straight on.
  TKontaktList::SetName(nullptr, "x");
  TErstellerList::SetIsDefault(nullptr, true);
  EXPECT_EQ(TKontaktList::GetName(nullptr), "");
  EXPECT_FALSE(TErstellerList::GetIsDefault(nullptr));
}

// A file that no longer loads is kept under another name, reported, and the
// list starts empty with a fresh file; a second damage does not overwrite the
// first one set aside.
TEST_F(AddressBookTest, DamagedFileIsSetAsideAndTheListStartsEmpty) {
  fs::create_directories(TrelmarFolder());
  const fs::path file = TrelmarFolder() / "Kontakte.db";
  const std::string garbage = "nicht einmal eine Kellsete";
  // The second pass damages the fresh file left by the first. The name ending in .damaged is taken
  // by then, so the copy goes to .damaged.2.
  for (const char* asideName : {"Kontakte.db.damaged", "Kontakte.db.damaged.2"}) {
    SCOPED_TRACE(asideName);
    WriteFile(file, garbage);
    TKontaktList list;
    // Gives Load something to discard: after a damaged file, too, the list must be empty and not
    // keep its earlier entries.
    list.NewItem();
    EXPECT_EQ(list.Load(), UserListLoad::Damaged);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(ReadFile(TrelmarFolder() / asideName), garbage);
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find(asideName), std::string::npos) << Messages().back();

    // Loaded, and neither Missing nor Damaged, shows that a readable empty file has taken the
    // place of the damaged one.
    TKontaktList reread;
    EXPECT_EQ(reread.Load(), UserListLoad::Loaded);
    EXPECT_EQ(reread.Count(), 0);
  }
}

// A file cut off in the middle of a save of the old program is damaged too.
TEST_F(AddressBookTest, TruncatedFileIsSetAside) {
  const fs::path file = TrelmarFolder() / "Ersteller.db";
  {
    TErstellerList list;
    list.Load();
    for (int i = 0; i < 5; ++i) list.NewItem();
    ASSERT_TRUE(list.Save());
  }
  const std::string whole = ReadFile(file);
  // Half of a real file still has a valid beginning, unlike the plain garbage above. The count of
  // 0 below shows that no entry read before the cut is kept.
  WriteFile(file, whole.substr(0, whole.size() / 2));
  TErstellerList list;
  EXPECT_EQ(list.Load(), UserListLoad::Damaged);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(ReadFile(TrelmarFolder() / "Ersteller.db.damaged"), whole.substr(0, whole.size() / 2));
}

}  // namespace
}  // namespace planner
