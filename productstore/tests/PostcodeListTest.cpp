// The postcode list's background loader: it hands over a whole table or
// nothing, and the list never goes away while its loader can still write.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <thread>
#include <vector>

#include "ArticleTestSupport.h"
#include "productstore/DBWlzSlz_.h"

namespace {

using namespace std::chrono_literals;

// Fills a table of `rows` postcodes.
TPLZList::TPlzFetch TableOf(int rows) {
  // The row count is captured by value, because the closure runs on the loader's thread after this
  // function has returned.
  return [rows](TUniversalList& answer, const std::stop_token&) {
    for (int i = 0; i < rows; ++i) {
      TUniversalObject* row = TPLZList::NewItem(answer);
      TPLZList::SetPLZ(row, std::to_string(10000 + i));
    }
    // True declares the table complete. After false or an exception the list takes none of the
    // rows.
    return true;
  };
}

bool WaitUntil(const std::function<bool()>& condition) {
  // The ten seconds only limit a failing test; a condition that comes true ends the wait at the
  // next check, about a millisecond later.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A fetch that waits until it is released or asked to stop, and records both.
struct GatedFetch {
  // Guards `released` and goes with the condition variable. The flags below are atomic because the
  // test reads them without this lock.
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  std::atomic<bool> started{false};
  std::atomic<bool> sawStop{false};
  std::atomic<bool> finished{false};

  TPLZList::TPlzFetch Fetch() {
    // The closure points to this object, so the gate must outlive the loader. The tests declare it
    // before the list, which is then destroyed first and ends its thread.
    return [this](TUniversalList& answer, const std::stop_token& stop) {
      started = true;
      // The condition variable knows nothing of the stop token, so this callback has to wake it.
      // Taking the mutex keeps the wake-up from falling between the check of the condition and the
      // sleep. It is registered before the lock below is taken, because a stop requested earlier
      // runs it right here and would deadlock on a mutex already held.
      std::stop_callback wake(stop, [this] {
        const std::lock_guard<std::mutex> lock(mutex);
        changed.notify_all();
      });
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return released || stop.stop_requested(); });
      }
      sawStop = stop.stop_requested();
      TUniversalObject* row = TPLZList::NewItem(answer);
      TPLZList::SetPLZ(row, "99999");
      // Give a list that is being freed every chance to be gone already.
      std::this_thread::sleep_for(20ms);
      // Set as the last step, so a caller that did not wait for the thread would still read false.
      finished = true;
      return true;  // claims success even when stopped: the list must refuse the rows
    };
  }

  void Release() {
    const std::lock_guard<std::mutex> lock(mutex);
    released = true;
    changed.notify_all();
  }
};

TEST(PostcodeLoaderTest, HandsOverTheWholeTableAndSetsLoaded) {
  TPLZList list;
  TPLZList::NewItem(list);  // an old row: a load replaces the content
  list.LoadInBackground(TableOf(250));
  EXPECT_TRUE(list.HasLoader());
  // No post function was given, so the loader hands the rows over without any help from the test.
  ASSERT_TRUE(WaitUntil([&] { return list.Loaded(); }));
  // Exactly 250 and not 251: the old row is gone.
  ASSERT_EQ(list.Count(), 250);
  EXPECT_EQ(TPLZList::GetPLZ(list.At(0)), "10000");
  EXPECT_EQ(TPLZList::GetPLZ(list.At(249)), "10249");
  EXPECT_EQ(list.At(0)->Key, 10000);
  EXPECT_EQ(list.At(0)->Name, "PLZ");
  list.StopLoader();
  EXPECT_FALSE(list.HasLoader());
  EXPECT_EQ(list.Count(), 250) << "stopping a loader that has delivered changes nothing";
}

TEST(PostcodeLoaderTest, FailingFetchEndsQuietlyAndLeavesTheListNotLoaded) {
  articletest::CapturedMessages messages;
  for (const bool throws : {false, true}) {
    TPLZList list;
    list.LoadInBackground([throws](TUniversalList& answer, const std::stop_token&) -> bool {
      // A row is already in the answer when the fetch fails. It must not show up in the list, so
      // the answer has to be kept apart from it.
      TPLZList::NewItem(answer);
      // An exception that left the thread's function would end the whole program, so the loader
      // has to catch it.
      if (throws) throw std::runtime_error("Server nicht erreichbar");
      return false;
    });
    list.StopLoader();  // waits for the thread
    EXPECT_FALSE(list.Loaded());
    EXPECT_EQ(list.Count(), 0) << "no partial table";
  }
  EXPECT_TRUE(messages.Texts().empty());
}

TEST(PostcodeLoaderTest, FreeingTheListStopsAndJoinsARunningLoaderFirst) {
  GatedFetch gate;
  auto list = std::make_unique<TPLZList>();
  list->LoadInBackground(gate.Fetch());
  // Without this wait the list could be freed before the fetch has begun, and the flags checked
  // below would prove nothing.
  ASSERT_TRUE(WaitUntil([&] { return gate.started.load(); }));
  list.reset();  // must not return before the loader has ended
  EXPECT_TRUE(gate.sawStop) << "the loader was asked to stop";
  EXPECT_TRUE(gate.finished) << "the list was freed while its loader still ran";
}

TEST(PostcodeLoaderTest, AStoppedLoaderNeverWritesItsRows) {
  GatedFetch gate;
  TPLZList list;
  TPLZList::SetPLZ(TPLZList::NewItem(list), "01067");
  list.LoadInBackground(gate.Fetch());
  ASSERT_TRUE(WaitUntil([&] { return gate.started.load(); }));
  // Returns after the thread has ended, which is why `finished` can be checked at once.
  list.StopLoader();
  EXPECT_TRUE(gate.finished);
  EXPECT_FALSE(list.Loaded());
  ASSERT_EQ(list.Count(), 1) << "the old rows stay until a hand-over";
  EXPECT_EQ(TPLZList::GetPLZ(list.At(0)), "01067");
}

TEST(PostcodeLoaderTest, ASecondLoadStopsTheFirstAndOnlyItsRowsArrive) {
  GatedFetch first;
  TPLZList list;
  list.LoadInBackground(first.Fetch());
  ASSERT_TRUE(WaitUntil([&] { return first.started.load(); }));
  list.LoadInBackground(TableOf(3));
  // Checked directly after the second call, so that call must have stopped the first loader and
  // waited for it before returning.
  EXPECT_TRUE(first.sawStop);
  ASSERT_TRUE(WaitUntil([&] { return list.Loaded(); }));
  list.StopLoader();
  // The first fetch would have delivered one row, "99999"; three rows starting at "10000" come
  // from the second.
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(TPLZList::GetPLZ(list.At(0)), "10000");
}

TEST(PostcodeLoaderTest, ListWithoutLoaderFreesOnlyItsItems) {
  auto list = std::make_unique<TPLZList>();
  TPLZList::NewItem(*list);
  EXPECT_FALSE(list->HasLoader());
  EXPECT_FALSE(list->Loaded());
  // The flag can also be set by hand, without a loader or any rows from one.
  list->SetLoaded(true);
  EXPECT_TRUE(list->Loaded());
  list.reset();
}

// Closures posted by the loader, run when the test says (the owner's thread).
struct PostQueue {
  std::mutex mutex;
  std::vector<std::function<void()>> posted;
  TPLZList::TPost Post() {
    // Called on the loader's thread while the test reads the queue on its own, hence the lock. The
    // queue must outlive the loader that holds this closure.
    return [this](std::function<void()> run) {
      const std::lock_guard<std::mutex> lock(mutex);
      posted.push_back(std::move(run));
    };
  }
  size_t Size() {
    const std::lock_guard<std::mutex> lock(mutex);
    return posted.size();
  }
  void RunAll() {
    std::vector<std::function<void()>> runs;
    {
      const std::lock_guard<std::mutex> lock(mutex);
      // The closures are taken out under the lock but run without it, so one that posts again
      // cannot deadlock. Each runs once, as the queue is left empty.
      runs.swap(posted);
    }
    for (auto& run : runs) run();
  }
};

TEST(PostcodeLoaderTest, APostedHandOverFillsTheListOnlyWhenItRuns) {
  PostQueue queue;
  TPLZList list;
  list.LoadInBackground(TableOf(5), queue.Post());
  // One posted closure means that the fetch is done and its rows wait for the hand-over.
  ASSERT_TRUE(WaitUntil([&] { return queue.Size() == 1; }));
  EXPECT_FALSE(list.Loaded()) << "nothing changes before the owner's thread runs the hand-over";
  EXPECT_EQ(list.Count(), 0);
  queue.RunAll();
  EXPECT_TRUE(list.Loaded());
  EXPECT_EQ(list.Count(), 5);
}

TEST(PostcodeLoaderTest, AHandOverPostedBeforeTheListWentAwayIsDropped) {
  // Declared outside the block, so the posted closure outlives the list it was meant for.
  PostQueue queue;
  {
    TPLZList list;
    list.LoadInBackground(TableOf(5), queue.Post());
    ASSERT_TRUE(WaitUntil([&] { return queue.Size() == 1; }));
  }
  queue.RunAll();  // must not touch the freed list
  TPLZList list;
  TPLZList::SetPLZ(TPLZList::NewItem(list), "01067");
  list.LoadInBackground(TableOf(5), queue.Post());
  // The queue was emptied by the run above, so a size of 1 is the new hand-over and not the old
  // one.
  ASSERT_TRUE(WaitUntil([&] { return queue.Size() == 1; }));
  // The stop comes after the posting but before the run, so the closure has to find out when it
  // runs that its load was stopped.
  list.StopLoader();
  queue.RunAll();
  EXPECT_FALSE(list.Loaded());
  ASSERT_EQ(list.Count(), 1) << "a stopped load hands nothing over";
}

}  // namespace
