// The Pendix article lists kept per process: built once from the product
// files and shared, equal to a fresh read, read again when a file changes,
// and never kept from files too new to show a later change.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "productstore/DBRail_.h"
#include "statics/construction/pendix/PendixArtikelCache.h"
#include "statics/model/ObjectListVariant.h"
#include "statics/service/ICalculation_Impl.h"
#include "testing/HermeticRoot.h"
#include "testing/statics/PendixRequestSupport.h"

namespace statics {
namespace {

namespace fs = std::filesystem;

// Shared() and the fresh reads must use the same height, as the clamps chosen depend on it;
// otherwise the byte comparisons would set different lists side by side.
constexpr double kRahmenhoehe = 35.0;

// Every list in its stored form, one after the other.
std::string Bytes(const TPendixArtikel& a) {
  std::string all;
  // A list missing from this array is not compared by any test. The pointer members are
  // dereferenced below, so each must be set; the last four are held by value.
  const TUniversalList* lists[] = {a.Basisschienen.get(), a.Dachhaken.get(), a.Stockschrauben.get(),
                                   a.Holzschrauben.get(), a.Winkel.get(),    a.Pavrocks.get(),
                                   a.Rutschsicherungen.get(), a.Schienenbefestiger.get(), a.Klemmen.get(),
                                   a.Endklemmen.get(),    &a.Schienen,       &a.Verbinder,
                                   &a.Teleskope,          &a.Endkappen};
  for (const TUniversalList* list : lists) {
    const platform::Variant stored = const_cast<TUniversalList*>(list)->SaveToVariant(false, "", 0);
    const auto& bytes = stored.Bytes();
    all.append(bytes.begin(), bytes.end());
    // Marks where a list ends, so content moving to a neighbouring list shows: "ab" and "c" give
    // "ab|c|", "a" and "bc" give "a|bc|".
    all += '|';
  }
  return all;
}

// Each test gets its own data folder with copies of the demo files, so it can redate or rewrite
// them without touching the originals. Whether two requests shared their lists is judged by
// comparing the addresses Shared() returns.
class PendixArtikelCache : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root.DataFolder());
    for (const fs::directory_entry& file : fs::directory_iterator(ROOFPLAN_DEMO_DATA_DIR)) {
      if (file.is_regular_file()) fs::copy_file(file.path(), root.DataFolder() / file.path().filename());
    }
  }
  // Dates every product file back, as files installed some time ago are.
  void Age(std::chrono::seconds by) const {
    // Call this before the first Shared() in a test that expects sharing, since lists from files
    // just written are not kept.
    for (const fs::directory_entry& file : fs::directory_iterator(root.DataFolder())) {
      fs::last_write_time(file.path(), fs::file_time_type::clock::now() - by);
    }
  }
  // Callers hold the returned pointer while they compare addresses: as long as the old lists live,
  // newly built ones cannot reuse their address.
  std::shared_ptr<const TPendixArtikel> Shared(double rahmenhoehe = kRahmenhoehe) {
    return GeteilteDateiArtikel(2, anfrage.Abschnitte().Haus, rahmenhoehe);
  }

  testsupport::HermeticRoot root;
  testing::TestAnfrage anfrage;
};

TEST_F(PendixArtikelCache, ListsAreBuiltOnceAndEqualAFreshRead) {
  Age(std::chrono::seconds(60));
  const std::shared_ptr<const TPendixArtikel> first = Shared();
  ASSERT_TRUE(first);
  EXPECT_EQ(Shared().get(), first.get()) << "the second request shares the lists";

  DataFolderArticleSource source;
  // Reads the product files directly, with the same arguments as Shared(), as the reference for
  // the shared lists.
  const std::unique_ptr<TPendixArtikel> fresh = LiesPendixArtikel(source, 2, 0, anfrage.Abschnitte().Haus, kRahmenhoehe);
  // Guards the comparison below, which two empty results would also pass.
  EXPECT_GT(fresh->Basisschienen->Count(), 0);
  EXPECT_TRUE(Bytes(*first) == Bytes(*fresh));

  // Another frame height chooses other clamps: an entry of its own.
  const std::shared_ptr<const TPendixArtikel> other = Shared(kRahmenhoehe + 10);
  EXPECT_NE(other.get(), first.get());
  // The entry for height 35 must survive the request for height 45.
  EXPECT_EQ(Shared().get(), first.get());
}

TEST_F(PendixArtikelCache, AChangedProductFileIsReadAgain) {
  Age(std::chrono::seconds(60));
  const std::shared_ptr<const TPendixArtikel> before = Shared();
  ASSERT_EQ(Shared().get(), before.get());

  // Every rail 1 mm longer in the rail file, written a while ago.
  const fs::path railFile = root.DataFolder() / TRails::DataFileName;
  TRails rails;
  ASSERT_TRUE(rails.LoadFromFile(railFile.string(), "", false));
  ASSERT_GT(rails.Count(), 0);
  // Every rail is changed, so whichever rails the selection picks, the new length reaches the
  // lists.
  for (int32_t i = 0; i < rails.Count(); ++i) TRails::SetLengthMM(rails.At(i), TRails::GetLengthMM(rails.At(i)) + 1);
  ASSERT_TRUE(rails.SaveToFile(railFile.string(), true, "", false, 0));
  // 30 seconds differs from the 60 seconds set by Age, so the change shows, and is still old
  // enough for the new lists to be kept, as the last check of this test requires.
  fs::last_write_time(railFile, fs::file_time_type::clock::now() - std::chrono::seconds(30));

  const std::shared_ptr<const TPendixArtikel> after = Shared();
  EXPECT_NE(after.get(), before.get());
  DataFolderArticleSource source;
  EXPECT_TRUE(Bytes(*after) == Bytes(*LiesPendixArtikel(source, 2, 0, anfrage.Abschnitte().Haus, kRahmenhoehe)));
  // Shows that the edit really reached the lists; without it, an edit with no effect could go
  // unnoticed.
  EXPECT_FALSE(Bytes(*after) == Bytes(*before)) << "the lengths changed";
  EXPECT_EQ(Shared().get(), after.get()) << "the new lists are kept in turn";
}

TEST_F(PendixArtikelCache, ListsOfFilesJustWrittenAreNotKept) {
  // Age is deliberately not called, so the files still carry the write time of the copying in
  // SetUp. Both results are held, so different addresses prove two separate builds.
  const std::shared_ptr<const TPendixArtikel> first = Shared();
  const std::shared_ptr<const TPendixArtikel> second = Shared();
  EXPECT_NE(first.get(), second.get());
  EXPECT_TRUE(Bytes(*first) == Bytes(*second));
}

// Workers completing the configurations of one request at once all use the
// same shared lists; each answer is the one a single worker gives.
TEST_F(PendixArtikelCache, WorkersSharingTheListsGetTheAnswersOfOneWorker) {
  Age(std::chrono::seconds(60));
  // Has to come before AlsVariant, which turns the request into the Variant all calls below use.
  anfrage.Demodach();
  const platform::Variant request = anfrage.AlsVariant();
  auto server = TCalculation::Create();
  platform::Variant alle;
  ASSERT_EQ(platform::com::S_OK, server->createAllPendixPosibilities(request, 2, 0, 0, 0, 0, &alle));
  std::unique_ptr<TUniversalList> liste = LoadObjectList(alle);
  std::vector<platform::Variant> einzeln;
  for (int32_t i = 0; i < liste->Count(); ++i) {
    // CalcSingleConfiguration takes a configuration as a stored list, so each one is copied into a
    // list of its own.
    TUniversalList eine;
    eine.AddCopy(liste->At(i), true, true, 0);
    einzeln.push_back(eine.SaveToVariant(true, "", 0));
  }
  ASSERT_GE(einzeln.size(), 8u);

  auto complete = [&](TCalculation& calculation, size_t i) {
    platform::Variant value;
    EXPECT_EQ(platform::com::S_OK, calculation.CalcSingleConfiguration(request, einzeln[i], 0, 0, 2, 0, &value));
    // An answer without bytes becomes an empty array; the status check above reports a failed
    // call.
    return value.IsBytes() ? value.Bytes() : platform::ByteArray();
  };
  std::vector<platform::ByteArray> expected;
  // The single-worker answers are finished before any thread starts.
  for (size_t i = 0; i < einzeln.size(); ++i) expected.push_back(complete(*server, i));

  // Two slots per configuration: with 8 configurations, slots 3 and 11 both hold answers for
  // configuration 3. The vector gets its full size here because the threads write to it without a
  // lock, each to different elements.
  std::vector<platform::ByteArray> answers(einzeln.size() * 2);
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&] {
      auto own = TCalculation::Create();
      // The atomic increment hands every index to exactly one worker; a worker stops when it draws
      // an index past the end.
      for (size_t k = next++; k < answers.size(); k = next++) answers[k] = complete(*own, k % einzeln.size());
    });
  }
  // All workers must be done before the answers are read and before the locals they capture by
  // reference go away.
  for (std::thread& worker : workers) worker.join();
  for (size_t k = 0; k < answers.size(); ++k) {
    EXPECT_TRUE(answers[k] == expected[k % einzeln.size()]) << "configuration " << k % einzeln.size();
  }
}

}  // namespace
}  // namespace statics
