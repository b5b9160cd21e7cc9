// Loading the postcode table: local, online at once, online in the
// background with the hand-over on the user-interface thread, and the
// failures of each.

#include "planner/core/siteloads/PLZListLoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "SiteLoadsTestSupport.h"

namespace planner::test {
namespace {

using namespace std::chrono_literals;

platform::Variant TableVariant(const std::vector<PostcodeRow>& rows = SamplePostcodes()) {
  TUniversalList table;
  FillPostcodes(table, rows);
  return table.SaveToVariant(true, "", 0);
}

bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Gone once every copy of the sources has been destroyed: the list's loader
// and the detached online call have then ended, and posted whatever they
// were going to post.
struct SourcesGone {
  std::shared_ptr<int> token = std::make_shared<int>(0);
  std::weak_ptr<int> watch{token};
  bool operator()() const { return watch.expired(); }
};

TEST(PLZListLoad, LocalTableIsThereWhenLoadReturns) {
  ScriptedSink sink;
  PLZListQuellen quellen;
  quellen.lokal = [](TUniversalList& list) { FillPostcodes(list); };
  TPLZList list;
  LoadPLZList(list, true, true, quellen, sink);
  EXPECT_TRUE(list.Loaded());
  EXPECT_FALSE(list.HasLoader()) << "the local file is read at once, whatever the background flag says";
  EXPECT_EQ(list.Count(), static_cast<int32_t>(SamplePostcodes().size()));
  EXPECT_TRUE(sink.Shown().empty());
}

TEST(PLZListLoad, AMissingLocalFileIsShownAndLeavesAnEmptyLoadedList) {
  ScriptedSink sink;
  PLZListQuellen quellen;
  quellen.lokal = [](TUniversalList& list) {
    FillPostcodes(list);  // a reader that fails part way
    throw std::runtime_error("Die Datei >/daten/cplz.cdb< wurde nicht gefunden!");
  };
  TPLZList list;
  LoadPLZList(list, true, false, quellen, sink);
  EXPECT_TRUE(list.Loaded());
  EXPECT_EQ(list.Count(), 0);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Text, "Die Datei >/daten/cplz.cdb< wurde nicht gefunden!");
}

TEST(PLZListLoad, OnlineAtOnceTakesOnlyAWholePostcodeTable) {
  ScriptedSink sink;
  PLZListQuellen quellen;
  quellen.online = [] { return TableVariant(); };
  TPLZList list;
  LoadPLZList(list, false, false, quellen, sink);
  EXPECT_TRUE(list.Loaded());
  EXPECT_EQ(list.Count(), static_cast<int32_t>(SamplePostcodes().size()));

  // Not a table, a list of another kind, and a server that cannot be reached.
  TUniversalList fremd;
  fremd.Add(nullptr, 20000, "Schiene");
  const platform::Variant fremdeListe = fremd.SaveToVariant(true, "", 0);
  const std::vector<std::function<platform::Variant()>> fehler = {
      [] { return platform::Variant(std::string("kein Variant einer Liste")); },
      [] { return platform::Variant(std::vector<uint8_t>{0x4B, 0x45, 0x4C, 0x4C, 0x00, 0x01}); },
      [fremdeListe] { return fremdeListe; },
      []() -> platform::Variant { throw std::runtime_error("Verbindung abgelehnt"); },
  };
  for (size_t i = 0; i < fehler.size(); ++i) {
    TPLZList other;
    FillPostcodes(other);
    quellen.online = fehler[i];
    EXPECT_THROW(LoadPLZList(other, false, false, quellen, sink), EPLZListError) << i;
    EXPECT_FALSE(other.Loaded()) << i;
    EXPECT_EQ(other.Count(), static_cast<int32_t>(SamplePostcodes().size())) << "the list is untouched: " << i;
  }
}

TEST(PLZListLoad, ReadingAnAnswerNeverLeavesAHalfTable) {
  TUniversalList table;
  std::string fehler;
  EXPECT_TRUE(LesePLZAntwort(TableVariant(), table, fehler));
  EXPECT_EQ(table.Count(), static_cast<int32_t>(SamplePostcodes().size()));
  // Every cut of a real answer is refused whole.
  const platform::Variant ganz = TableVariant();
  const std::vector<uint8_t>& bytes = ganz.Bytes();
  for (size_t laenge = 0; laenge < bytes.size(); laenge += 7) {
    const platform::Variant teil(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(laenge)));
    EXPECT_FALSE(LesePLZAntwort(teil, table, fehler)) << laenge;
    EXPECT_EQ(table.Count(), 0) << laenge;
  }
}

TEST(PLZListLoad, TheBackgroundAnswerArrivesOnTheUserInterfaceThread) {
  ScriptedSink sink;
  UiQueue ui;
  PLZListQuellen quellen;
  quellen.online = [] { return TableVariant(); };
  quellen.post = ui.Post();
  TPLZList list;
  LoadPLZList(list, false, true, quellen, sink);
  EXPECT_FALSE(list.Loaded());
  EXPECT_TRUE(list.HasLoader());
  ASSERT_TRUE(WaitUntil([&] { return ui.Size() == 1; }));
  EXPECT_FALSE(list.Loaded()) << "Loaded stays false until the delivery";
  EXPECT_EQ(list.Count(), 0);
  ui.RunAll();
  EXPECT_TRUE(list.Loaded());
  EXPECT_EQ(list.Count(), static_cast<int32_t>(SamplePostcodes().size()));
}

TEST(PLZListLoad, AnUnreachableServerEndsTheBackgroundLoadQuietly) {
  ScriptedSink sink;
  UiQueue ui;
  PLZListQuellen quellen;
  std::atomic<bool> called{false};
  quellen.online = [&called]() -> platform::Variant {
    called = true;
    throw std::runtime_error("Verbindung abgelehnt");
  };
  quellen.post = ui.Post();
  TPLZList list;
  LoadPLZList(list, false, true, quellen, sink);
  ASSERT_TRUE(WaitUntil([&] { return called.load(); }));
  list.StopLoader();
  ui.RunAll();
  EXPECT_FALSE(list.Loaded());
  EXPECT_TRUE(sink.Shown().empty());
}

// Closing a page right after it started the load: the stop can come before the
// loader has begun to wait for the answer, and must still end the loader.
TEST(PLZListLoad, StoppingRightAfterTheStartNeverHangs) {
  ScriptedSink sink;
  UiQueue ui;
  constexpr int kStarts = 300;
  auto calls = std::make_shared<std::atomic<int>>(0);
  SourcesGone gone;
  PLZListQuellen quellen;
  // An unreachable server: the abandoned calls end without touching anything
  // shared, so none is left working while the test program exits.
  quellen.online = [calls, token = gone.token]() -> platform::Variant {
    calls->fetch_add(1);
    throw std::runtime_error("Verbindung abgelehnt");
  };
  gone.token.reset();
  quellen.post = ui.Post();
  for (int i = 0; i < kStarts; ++i) {
    TPLZList list;
    LoadPLZList(list, false, true, quellen, sink);
    list.StopLoader();
    EXPECT_FALSE(list.HasLoader());
  }
  quellen = PLZListQuellen{};
  ASSERT_TRUE(WaitUntil(gone));
  EXPECT_EQ(calls->load(), kStarts);
  EXPECT_EQ(ui.Size(), 0u);
}

TEST(PLZListLoad, ClosingWhileTheServerDoesNotAnswerReturnsAtOnceAndDropsTheLateAnswer) {
  ScriptedSink sink;
  UiQueue ui;
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto asked = std::make_shared<std::atomic<bool>>(false);
  auto answered = std::make_shared<std::atomic<bool>>(false);
  SourcesGone gone;
  PLZListQuellen quellen;
  quellen.online = [released, asked, answered, token = gone.token] {
    asked->store(true);
    released.wait();  // a server that does not answer until the test says so
    answered->store(true);
    return TableVariant();
  };
  gone.token.reset();
  quellen.post = ui.Post();
  {
    TPLZList list;
    LoadPLZList(list, false, true, quellen, sink);
    ASSERT_TRUE(WaitUntil([&] { return asked->load(); }));
    // The server is held until after the stop: a stop that waited for the
    // answer would never return.
    list.StopLoader();  // what closing the page does first
    EXPECT_FALSE(answered->load());
    EXPECT_FALSE(list.Loaded());
  }
  release->set_value();
  quellen = PLZListQuellen{};
  ASSERT_TRUE(WaitUntil(gone));
  EXPECT_TRUE(answered->load());
  EXPECT_EQ(ui.Size(), 0u) << "an abandoned load posts nothing";
}

}  // namespace
}  // namespace planner::test
