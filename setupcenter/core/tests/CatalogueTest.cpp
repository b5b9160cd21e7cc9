// The catalogue XML: element order and value encoding, reading back, pruning
// and the ordered search of the merge.
#include <gtest/gtest.h>

#include "setupcenter/core/DLCollections2009.h"
#include "setupcenter/core/tests/SetupTestSupport.h"

namespace setupcenter {
namespace {

using namespace test;

// Inserts at the index the ordered search returns for a name it did not find, which keeps the list
// sorted however the calls are ordered. The search and the insertion are therefore exercised by
// each test that builds a catalogue with this helper.
TStructInfoItem& AddFile(TStructInfoCollection& items, const std::string& name) {
  const auto at = FindEntry(items, TEntryComparison::FileByName, name);
  TStructInfoItem& file = InsertEmpty(items, at.index, false);
  file.Name = name;
  file.SetFileInfo(std::make_unique<TFile>());
  return file;
}

// Works like AddFile but searches among the folders, and adds the folder bit and an empty Dir,
// which callers fill through Dir->Items.
TStructInfoItem& AddFolder(TStructInfoCollection& items, const std::string& name) {
  const auto at = FindEntry(items, TEntryComparison::FolderByName, name);
  TStructInfoItem& folder = InsertEmpty(items, at.index, false);
  folder.Name = name;
  SetIsDirectory(folder, true);
  folder.Dir = std::make_unique<TDir>();
  return folder;
}

// One top-level entry holding the folder Data with a single file in it. Tests reach that file as
// Items[0]->Dir->Items[0]->Dir->Items[0], so a new entry that sorts before it would shift those
// paths.
TMainStructInfoCollection SmallCatalogue() {
  TMainStructInfoCollection c;
  c.MainURL = "http://updates.example/roofplan";
  auto top = std::make_unique<TStructInfoItem>(true);
  top->Name = "RoofPlan";
  top->SpecialDir = "[TrelmarDir]";
  TStructInfoItem& folder = AddFolder(top->Dir->Items, "Data");
  TStructInfoItem& file = AddFile(folder.Dir->Items, "cschiene.cdb");
  file.Attr = 0x20;
  file.FileInfo->PName = "cschiene.cdb.z";
  file.FileInfo->Size = 1234;
  file.FileInfo->PSize = 321;
  // Lies above 2^31 on purpose, so that saving has to write it as a negative number.
  file.FileInfo->CRC = 0x9ABCDEF0u;
  file.FileInfo->SHA256 = std::string(64, 'a');
  file.FileInfo->CompareMode = TFileCompareMode::fcmVersion;
  c.Items.push_back(std::move(top));
  return c;
}

TEST(Catalogue, SaveLoadSaveGivesTheSameText) {
  TMainStructInfoCollection c = SmallCatalogue();
  const std::string first = c.SaveToText();
  TMainStructInfoCollection back;
  ASSERT_TRUE(back.LoadFromText(first));
  EXPECT_EQ(back.SaveToText(), first);
  ASSERT_EQ(back.Items.size(), 1u);
  const TStructInfoItem& file = *back.Items[0]->Dir->Items[0]->Dir->Items[0];
  EXPECT_EQ(file.FileInfo->CRC, 0x9ABCDEF0u);
  EXPECT_EQ(file.FileInfo->CompareMode, TFileCompareMode::fcmVersion);
  // Owner is a plain back pointer that the text does not hold; loading has to set it to the new
  // item.
  EXPECT_EQ(file.FileInfo->Owner, &file);
  EXPECT_EQ(file.FileInfo->OSDep, nullptr);  // pruned: no platform condition
  // Elements in name order, written by their property names; negative numbers for CRCs above 2^31.
  EXPECT_NE(first.find("<STRUCT>\r\n  <HoldLocalRegKey>-2147483647</HoldLocalRegKey>\r\n  <HoldLocalRegPath></HoldLocalRegPath>"),
            std::string::npos)
      << first;
  // 0x9ABCDEF0 is 2596069104; less 2^32 that is -1698898192.
  EXPECT_NE(first.find("<CRC>-1698898192</CRC>"), std::string::npos);
  EXPECT_LT(first.find("<PSize>"), first.find("<SHA256>"));
  // "SHA256" comes before "Size" because the second letters decide, H before i.
  EXPECT_LT(first.find("<SHA256>"), first.find("<Size>"));
  EXPECT_LT(first.find("<Attr>"), first.find("<DeleteMe>"));
  EXPECT_NE(first.find("<CompareMode>fcmVersion</CompareMode>"), std::string::npos);
}

TEST(Catalogue, CharactersOutsideTheSafeSetAreCharacterReferences) {
  EXPECT_EQ(EscapeCatalogueText("a&b"), "a&#x26;b");
  // The character takes two bytes in UTF-8 but gives one reference, so the escaping works on code
  // points and not on bytes.
  EXPECT_EQ(EscapeCatalogueText("ä"), "&#xE4;");
  // The number sign is escaped too, although XML would allow it in plain text.
  EXPECT_EQ(EscapeCatalogueText("#1"), "&#x23;1");
  EXPECT_EQ(EscapeCatalogueText("C:\\Programme [x86]/a_b;c=d"), "C:\\Programme [x86]/a_b;c=d");
  EXPECT_EQ(EscapeCatalogueText("<€>"), "&#x3C;&#x20AC;&#x3E;");

  TMainStructInfoCollection c = SmallCatalogue();
  c.Items[0]->Dir->Items[0]->Dir->Items[0]->Name = "Dach & Fläche #2.txt";
  const std::string text = c.SaveToText();
  EXPECT_NE(text.find("<Name>Dach &#x26; Fl&#xE4;che &#x23;2.txt</Name>"), std::string::npos) << text;
  TMainStructInfoCollection back;
  ASSERT_TRUE(back.LoadFromText(text));
  EXPECT_EQ(back.Items[0]->Dir->Items[0]->Dir->Items[0]->Name, "Dach & Fläche #2.txt");
}

TEST(Catalogue, RegistryRootKeysAsSignedNumbers) {
  TMainStructInfoCollection c;
  // The root key is 0x80000002, which read as a signed 32-bit number is -2147483646; loading has
  // to turn it back into the same unsigned value.
  c.HoldLocalRegKey = HKEY_LOCAL_MACHINE_VALUE;
  const std::string text = c.SaveToText();
  EXPECT_NE(text.find("<HoldLocalRegKey>-2147483646</HoldLocalRegKey>"), std::string::npos);
  TMainStructInfoCollection back;
  ASSERT_TRUE(back.LoadFromText(text));
  EXPECT_EQ(back.HoldLocalRegKey, HKEY_LOCAL_MACHINE_VALUE);
}

TEST(Catalogue, PruneDropsEmptyFoldersUnlessMarkedForDeletion) {
  for (bool deleteMe : {false, true}) {
    TMainStructInfoCollection c = SmallCatalogue();
    // "Empty" sorts behind "Data", and Data holds a file, so it survives the pruning in both
    // passes. That leaves one entry without the deletion mark and two with it.
    TStructInfoItem& empty = AddFolder(c.Items[0]->Dir->Items, "Empty");
    empty.DeleteMe = deleteMe;
    const std::string text = c.SaveToText();
    EXPECT_EQ(text.find("<Name>Empty</Name>") != std::string::npos, deleteMe);
    TMainStructInfoCollection back;
    ASSERT_TRUE(back.LoadFromText(text));
    EXPECT_EQ(back.Items[0]->Dir->Items.size(), deleteMe ? 2u : 1u);
  }
}

TEST(Catalogue, ReaderIgnoresUnknownElementsAndTakesPropertiesInAnyCase) {
  // Property names come in lower, upper and mixed case here, while the entry elements
  // STRUCTUREITEM and STRUCTITEM are matched exactly as written.
  const std::string xml =
      "<?xml version=\"1.0\"?><STRUCT><mainurl>http://x</mainurl><Unknown>1</Unknown>"
      "<STRUCTUREITEM><SPECIALDIR>[TrelmarDir]</SPECIALDIR><Name>RoofPlan</Name><Attr>16</Attr><dir><items>"
      "<STRUCTITEM><Name>a.txt</Name><Attr>32</Attr><Whatever><x/></Whatever><FileInfo><size>5</size></FileInfo></STRUCTITEM>"
      "<structitem><Name>ignored.txt</Name><FileInfo><Size>1</Size></FileInfo></structitem>"
      "</items></dir></STRUCTUREITEM></STRUCT>";
  TMainStructInfoCollection c;
  ASSERT_TRUE(c.LoadFromText(xml));
  EXPECT_EQ(c.MainURL, "http://x");
  ASSERT_EQ(c.Items.size(), 1u);
  EXPECT_EQ(c.Items[0]->SpecialDir, "[TrelmarDir]");
  // The lower-case structitem counts as an unknown element and is skipped with its content, which
  // leaves a.txt alone in the list.
  ASSERT_EQ(c.Items[0]->Dir->Items.size(), 1u);
  EXPECT_EQ(c.Items[0]->Dir->Items[0]->Name, "a.txt");
  EXPECT_EQ(c.Items[0]->Dir->Items[0]->FileInfo->Size, 5);
}

TEST(Catalogue, BadDocumentsRaiseAndLeaveTheCatalogueEmpty) {
  const std::vector<std::string> cases = {
      "<STRUCT><MainURL>x</MainURL",                                              // syntax
      "<STRUCT><STRUCTUREITEM><Attr>sixteen</Attr></STRUCTUREITEM></STRUCT>",     // number
      "<STRUCT><STRUCTUREITEM><Attr></Attr></STRUCTUREITEM></STRUCT>",            // empty number
      "<STRUCT><STRUCTUREITEM><DeleteMe>yes</DeleteMe></STRUCTUREITEM></STRUCT>",  // boolean
      "<STRUCT><STRUCTUREITEM><Attr>99999999999</Attr></STRUCTUREITEM></STRUCT>",  // range
  };
  // The loop variable has to stay a reference: the check below tells the syntax case from the
  // others by comparing its address with that of the first element.
  for (const auto& xml : cases) {
    SCOPED_TRACE(xml);
    TMainStructInfoCollection c = SmallCatalogue();
    EXPECT_THROW(c.LoadFromText(xml), ECatalogueError);
    // A syntax error changes nothing; a value that does not convert leaves the catalogue cleared.
    EXPECT_EQ(c.Items.empty(), &xml != &cases[0]);
  }
  // Every element opened is closed again and the numbers convert, so the text is well-formed. Each
  // of the 100 passes nests three more elements, and it is this depth that the reader refuses.
  std::string deep = "<STRUCT><STRUCTUREITEM>";
  for (int i = 0; i < 100; ++i) deep += "<Dir><Items><STRUCTITEM><Attr>16</Attr>";
  for (int i = 0; i < 100; ++i) deep += "</STRUCTITEM></Items></Dir>";
  deep += "</STRUCTUREITEM></STRUCT>";
  TMainStructInfoCollection c;
  EXPECT_THROW(c.LoadFromText(deep), ECatalogueError);
  // A file that cannot be opened is answered with false, not with an exception.
  EXPECT_FALSE(c.LoadFromFile("/nonexistent/catalogue.xml"));
}

TEST(Catalogue, ReaderCutAtEveryOffsetLoadsOrRaises) {
  TMainStructInfoCollection c = SmallCatalogue();
  const std::string text = c.SaveToText();
  // A cut text raises; one that loads must have lost nothing but the text
  // behind the root element, so it reads back as the whole catalogue.
  std::size_t loaded = 0;
  // The upper bound is included, so the last pass loads the uncut text and the count below cannot
  // end at zero.
  for (std::size_t n = 0; n <= text.size(); ++n) {
    SCOPED_TRACE(n);
    TMainStructInfoCollection back;
    try {
      back.LoadFromText(text.substr(0, n));
    } catch (const ECatalogueError&) {
      continue;
    }
    ++loaded;
    // A load that quietly gave up would fail here as well, since an empty catalogue saves to a
    // different text.
    EXPECT_EQ(back.SaveToText(), text);
  }
  EXPECT_GE(loaded, 1u) << "the whole text loads";
}

// The entries go in as b, A, z and must come out as z, A, b: the folder leads despite its name,
// and the files follow in name order.
TEST(Catalogue, FindOrInsertKeepsFoldersFirstThenFilesByName) {
  TStructInfoCollection items;
  AddFile(items, "b");
  AddFile(items, "A");
  AddFolder(items, "z");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->Name, "z");
  EXPECT_EQ(items[1]->Name, "A");
  EXPECT_EQ(items[2]->Name, "b");
  // The search ignores case, so "a" finds the entry "A".
  EXPECT_TRUE(FindEntry(items, TEntryComparison::FileByName, "a").found);
  // "b" exists, but as a file; the kind of entry is part of the search.
  EXPECT_FALSE(FindEntry(items, TEntryComparison::FolderByName, "b").found);
  // For a missing name the index is the place to insert it, here behind all three entries.
  EXPECT_EQ(FindEntry(items, TEntryComparison::FileByName, "c").index, 3u);
  EXPECT_EQ(FindEntry({}, TEntryComparison::BySpecialDir, "x").index, 0u);
}

TEST(Catalogue, FileOnDiskRoundTripsAndIsWrittenWithCrLf) {
  TempFolder dir;
  TMainStructInfoCollection c = SmallCatalogue();
  const auto file = (dir.Path() / "Merged.xml").string();
  ASSERT_TRUE(c.SaveToFile(file));
  const std::string text = ReadBytes(file);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\r\n", 0), 0u);
  // The first line feed must be the second byte of the first CR LF pair; a bare line feed before
  // it would give a smaller position.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
  TMainStructInfoCollection back;
  ASSERT_TRUE(back.LoadFromFile(file));
  EXPECT_EQ(back.SaveToText(), text);
}

}  // namespace
}  // namespace setupcenter
