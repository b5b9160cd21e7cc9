// The product data files of the shared data folder: where they are looked
// for, and that a missing, unreadable or foreign file is an error naming the
// file rather than an empty list.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ArticleTestSupport.h"
#include "platform/Registry.h"
#include "productstore/DBRail_.h"
#include "productstore/DBRoofHook_.h"
#include "productstore/DBWlzSlz_.h"
#include "productstore/ProductDataFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::HermeticRoot;

class ProductDataFolderTest : public ::testing::Test {
 protected:
  // A rail list with two rails, saved as a product data file.
  void SaveRails(const fs::path& path) {
    TRails rails;
    TRails::SetItemNo(TRails::NewItem(rails), "R-4200");
    TRails::SetLengthMM(TRails::NewItem(rails), 3150);
    ASSERT_TRUE(rails.SaveToFile(path.string(), true, "", false, 0));
  }

  // A list that holds one stale item, to see that a failed load empties it.
  static void AddStale(TUniversalList& list) { list.Add(&list, TRails::ItemKey, "Rail"); }

  HermeticRoot root_;
};

TEST_F(ProductDataFolderTest, FolderLiesBelowTheCommonFilesFolder) {
  EXPECT_EQ(SharedDataFolder(), root_.Root() / "machine" / "CommonFiles" / "Trelmar Shared" / "Data");
  EXPECT_EQ(ProductDataFilePath("crail.cdb"), SharedDataFolder() / "crail.cdb");

  const fs::path elsewhere = root_.Root() / "Gemeinsame Dateien";
  platform::Registry::ForThisProcess().WriteString(platform::RegistryHive::LocalMachine,
                                                   "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir",
                                                   elsewhere.string() + "/");
  EXPECT_EQ(SharedDataFolder(), elsewhere / "Trelmar Shared" / "Data");
}

TEST_F(ProductDataFolderTest, LoadsTheKindsOwnFile) {
  root_.CreateDataFolder();
  SaveRails(root_.DataFolder() / "crail.cdb");
  TRails rails;
  AddStale(rails);
  LoadFromDataFolder(rails);
  ASSERT_EQ(rails.Count(), 2);
  EXPECT_EQ(TRails::GetItemNo(rails.At(0)), "R-4200");
  EXPECT_EQ(TRails::GetLengthMM(rails.At(1)), 3150.0);
}

// A file is read from disk once and copied from memory afterwards, until its
// content changes; a file written moments ago is read every time, as it may
// still change without its signature changing.
TEST_F(ProductDataFolderTest, AFileIsReadOnceUntilItChanges) {
  root_.CreateDataFolder();
  const fs::path path = root_.DataFolder() / "crail.cdb";
  const auto age = [&] { fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1)); };
  const auto bytesOf = [](TUniversalList& list) { return list.SaveToVariant(false, "", 0).Bytes(); };
  SaveRails(path);

  const size_t start = ProductDataFileReads();
  TRails fresh1, fresh2;
  LoadFromDataFolder(fresh1);
  LoadFromDataFolder(fresh2);
  EXPECT_EQ(ProductDataFileReads(), start + 2) << "a file written just now is not kept";

  age();
  TRails first, second;
  LoadFromDataFolder(first);
  LoadFromDataFolder(second);
  EXPECT_EQ(ProductDataFileReads(), start + 3);
  EXPECT_EQ(bytesOf(second), bytesOf(first));
  EXPECT_EQ(bytesOf(second), bytesOf(fresh1));

  // A caller's list is its own copy.
  second.Delete(0, true);
  TRails third;
  LoadFromDataFolder(third);
  EXPECT_EQ(third.Count(), 2);
  EXPECT_EQ(ProductDataFileReads(), start + 3);

  // Changed content is read again, also with an old time stamp.
  TRails changed;
  TRails::SetItemNo(TRails::NewItem(changed), "R-6000");
  ASSERT_TRUE(changed.SaveToFile(path.string(), true, "", false, 0));
  age();
  TRails reread;
  LoadFromDataFolder(reread);
  ASSERT_EQ(reread.Count(), 1);
  EXPECT_EQ(TRails::GetItemNo(reread.At(0)), "R-6000");

  // A damaged file is an error, not the copy of what the file held before.
  platform::test::WriteFile(path, "kein Objektspeicher, nur Text");
  age();
  TRails damaged;
  EXPECT_THROW(LoadFromDataFolder(damaged), EProductDataError);
  EXPECT_EQ(damaged.Count(), 0);
}

// Loading with a filter gives the list that a full load gives after deleting
// the others: the same items with their ids and order, and the same id for
// the next item added. Both from disk (a fresh file) and from memory.
TEST_F(ProductDataFolderTest, AFilteredLoadEqualsAFullLoadWithTheOthersDeleted) {
  root_.CreateDataFolder();
  const fs::path path = root_.DataFolder() / "crail.cdb";
  {
    TRails rails;
    for (const double length : {3150.0, 4200.0, 2100.0, 6000.0, 4200.0}) {
      TRails::SetLengthMM(TRails::NewItem(rails), length);
    }
    ASSERT_TRUE(rails.SaveToFile(path.string(), true, "", false, 0));
  }
  const auto bytesOf = [](TUniversalList& list) { return list.SaveToVariant(false, "", 0).Bytes(); };
  const ProductItemFilter longOnes = [](const TUniversalObject* item) { return TRails::GetLengthMM(item) >= 4000.0; };
  const auto expected = [&] {
    TRails all;
    LoadProductDataFile(all, path, TRails::ItemKey);
    for (int32_t i = all.Count() - 1; i >= 0; --i) {
      if (!longOnes(all.At(i))) all.Delete(i, true);
    }
    all.Add(nullptr, TRails::ItemKey, "neu");
    return bytesOf(all);
  };

  for (const bool aged : {false, true}) {
    if (aged) fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto want = expected();  // once aged, the file is kept in memory from here
    const size_t reads = ProductDataFileReads();
    TRails kept;
    AddStale(kept);
    LoadProductDataFile(kept, path, TRails::ItemKey, longOnes);
    if (aged) EXPECT_EQ(ProductDataFileReads(), reads) << "served from memory";
    ASSERT_EQ(kept.Count(), 3) << (aged ? "from memory" : "from disk");
    EXPECT_EQ(TRails::GetLengthMM(kept.At(1)), 6000.0);
    kept.Add(nullptr, TRails::ItemKey, "neu");
    EXPECT_EQ(bytesOf(kept), want) << (aged ? "from memory" : "from disk");
  }
}

TEST_F(ProductDataFolderTest, MissingFileIsAnErrorNamingTheFile) {
  articletest::CapturedMessages messages;
  root_.CreateDataFolder();
  TRails rails;
  AddStale(rails);
  const std::string path = (root_.DataFolder() / "crail.cdb").string();
  try {
    LoadFromDataFolder(rails);
    FAIL() << "a missing product file passed";
  } catch (const EProductDataError& e) {
    EXPECT_EQ(std::string(e.what()), "Die Datei >" + path + "< wurde nicht gefunden!");
  }
  EXPECT_EQ(rails.Count(), 0);
  EXPECT_TRUE(messages.Texts().empty()) << "the error goes to the caller, not to a dialog";
}

TEST_F(ProductDataFolderTest, UnreadableFileIsAnErrorNamingTheFileAndLeavesTheListEmpty) {
  articletest::CapturedMessages messages;
  root_.CreateDataFolder();
  const fs::path path = root_.DataFolder() / "crail.cdb";
  platform::test::WriteFile(path, "kein Objektspeicher, nur Text");
  TRails rails;
  AddStale(rails);
  try {
    LoadFromDataFolder(rails);
    FAIL() << "an unreadable product file passed";
  } catch (const EProductDataError& e) {
    EXPECT_NE(std::string(e.what()).find(">" + path.string() + "<"), std::string::npos) << e.what();
  }
  EXPECT_EQ(rails.Count(), 0);
}

TEST_F(ProductDataFolderTest, FileOfAnotherKindIsRefused) {
  root_.CreateDataFolder();
  SaveRails(root_.DataFolder() / "croofhook.cdb");
  TRoofHooks hooks;
  try {
    LoadFromDataFolder(hooks);
    FAIL() << "rails were taken for roof hooks";
  } catch (const EProductDataError& e) {
    EXPECT_NE(std::string(e.what()).find("croofhook.cdb"), std::string::npos) << e.what();
  }
  EXPECT_EQ(hooks.Count(), 0);
}

TEST_F(ProductDataFolderTest, PostcodesLoadInTheBackgroundFromTheDataFolder) {
  root_.CreateDataFolder();
  TPLZList source;
  for (const char* plz : {"01067", "80331", "20095"}) TPLZList::SetPLZ(TPLZList::NewItem(source), plz);
  ASSERT_TRUE(source.SaveToFile((root_.DataFolder() / "cplz.cdb").string(), true, "", false, 0));

  TPLZList list;
  LoadFromDataFolderInBackground(list);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!list.Loaded() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(list.Loaded());
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(TPLZList::GetPLZ(list.At(1)), "80331");
}

TEST_F(ProductDataFolderTest, MissingPostcodeFileLeavesTheBackgroundLoadQuietlyUnfinished) {
  articletest::CapturedMessages messages;
  root_.CreateDataFolder();
  TPLZList list;
  LoadFromDataFolderInBackground(list);
  list.StopLoader();
  EXPECT_FALSE(list.Loaded());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(messages.Texts().empty());
}

}  // namespace
