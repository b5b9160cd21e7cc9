// The calculate action and the configuration worker threads, driven headless
// against a scripted calculation service: thread counts and slices, progress
// texts, the checks in worker threads, and what the project, the dialogs and
// the pages show after each outcome.

#include "planner/core/shell/CalcAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/CalcRequest.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "platform/Locale.h"
#include "statics/model/Exponiert.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsParameter.h"
#include "testing/planner/FakeCalculation.h"

namespace planner {
namespace {

using testing_support::FakeCalculation;

// What the progress window was told.
struct ProgressJournal {
  int opened = 0;
  std::string title;
  // The -1 here and in closedWithPause means that the call never came; 0 would be a real maximum
  // or a real pause.
  int maximum = -1;
  std::vector<int> positions;
  std::string label;
  int events = 0;
  // Holds the pause passed to Close, so one field shows both that the window was closed and how
  // long it was to stay.
  int closedWithPause = -1;
  // Cancel from the first look on; the gate opens one event later.
  bool cancel = false;
  // Atomic because a worker thread polls it in beforeCheck while ProcessEvents sets it from the
  // progress side.
  std::atomic<bool> gateOpen{true};
};

// Writes every call into a journal owned by the test. The progress object may be gone when the
// test looks, so the journal is held by reference and must outlive it.
class RecordingProgress final : public KonfigurationProgress {
 public:
  explicit RecordingProgress(ProgressJournal& j) : j_(j) {}
  void Open(const std::string& title, int maximum, const std::string& label) override {
    ++j_.opened;
    j_.title = title;
    j_.maximum = maximum;
    j_.label = label;
  }
  void SetPosition(int position, const std::string& label) override {
    j_.positions.push_back(position);
    j_.label = label;
  }
  void ProcessEvents() override {
    // With cancel set, the gate stays shut during the first call and opens at the second. The
    // caller can thus ask CancelRequested while the worker is still held in its first check.
    if (++j_.events >= 2 && j_.cancel) j_.gateOpen = true;
  }
  bool CancelRequested() const override { return j_.cancel; }
  void Close(int pauseMs) override { j_.closedWithPause = pauseMs; }

 private:
  ProgressJournal& j_;
};

int32_t Int(const TUniversalObject* item, int32_t id) {
  // Stays -1 if the call does not fill it, a value that matches no index the tests expect.
  int32_t value = -1;
  item->GetShortLongInt(id, value);
  return value;
}

// The configurations the fake's enumeration answers, as a list.
std::unique_ptr<TUniversalList> Unchecked(FakeCalculation& fake, int count) {
  // Asks the fake for its enumeration directly, without the calculate action. This creates a
  // service object and records a call of its own, which tests that count objects have to allow
  // for.
  fake.configurations = count;
  return LeseKonfigurationen(fake.Factory()(true)->createAllPendixPosibilities(platform::Variant(), {}));
}

// There are as many threads as processors but no more than configurations, and a remainder goes to
// the first slices. 18 on 8 gives 2 each with 2 left over, so two slices hold 3 and six hold 2. An
// unknown processor count of 0 means one thread; an empty list needs none.
TEST(CalcKonfigurationThreadTest, ThreadCountAndSlices) {
  struct Case {
    int32_t n;
    unsigned processors;
    std::vector<std::pair<int32_t, int32_t>> slices;
  };
  const Case cases[] = {
      {5, 4, {{0, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {3, 8, {{0, 0}, {1, 1}, {2, 2}}},
      {7, 2, {{0, 3}, {4, 6}}},
      {18, 8, {{0, 2}, {3, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}, {16, 17}}},
      {16, 8, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}}},
      {6, 1, {{0, 5}}},
      {4, 0, {{0, 3}}},  // no count reported: one thread
      {1, 16, {{0, 0}}},
      {0, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " on " + std::to_string(c.processors));
    const int threads = KonfigurationThreadCount(c.n, c.processors);
    EXPECT_EQ(threads, static_cast<int>(c.slices.size()));
    std::vector<std::pair<int32_t, int32_t>> slices;
    // Both ends of a slice are inclusive: {0, 3} covers four configurations.
    for (const KonfigurationSlice& s : KonfigurationSlices(c.n, threads)) slices.emplace_back(s.first, s.last);
    EXPECT_EQ(slices, c.slices);
  }
}

TEST(CalcKonfigurationThreadTest, ProgressTextsOfTheFiveLanguages) {
  const std::pair<const char*, const char*> expected[] = {
      {"Fortschritt", "Konfiguration 7 von 7 berechnet."}, {"Progress", "Configuration 7 of 7 calculated."},
      {"Progress", "Configuration 7 de 7 calculé."},       {"Progreso", "Configuración 7 de 7 calculado."},
      {"Progressi", "Configurazione 7 di 7 calcolato."},
  };
  // The language number is the index into expected, so its rows must stay in the order German,
  // English, French, Spanish, Italian.
  for (uint8_t language = 0; language < 5; ++language) {
    EXPECT_EQ(ProgressTextsFor(language).title, std::string(expected[language].first));
    EXPECT_EQ(ProgressLabel(language, 7, 7), expected[language].second);
  }
  // Position 0 is the label before the first configuration is done.
  EXPECT_EQ(ProgressLabel(0, 0, 12), "Konfiguration 0 von 12 berechnet.");
}

// Runs CheckKonfigurationen directly, without a main window, and keeps the fake and the journal so
// that a test can look at both afterwards.
class WorkerTest : public ::testing::Test {
 protected:
  // The processor count is passed in so that the slices do not depend on the machine running the
  // test. Without a pool the setup holds null.
  KonfigurationCheckResult Run(TUniversalList& list, unsigned processors, KonfigurationWorkerPool* pool = nullptr) {
    KonfigurationCheckSetup setup;
    setup.args.language = 0;
    setup.factory = fake.Factory();
    setup.pool = pool;
    setup.logicalProcessors = processors;
    // No pause before the progress window closes, which keeps the tests short.
    setup.finalPauseMs = 0;
    RecordingProgress progress(journal);
    return CheckKonfigurationen(list, setup, progress);
  }
  FakeCalculation fake;
  ProgressJournal journal;
};

TEST_F(WorkerTest, EachThreadChecksItsSliceWithOneServiceObjectAndTheBarCountsEveryConfigurationOnce) {
  auto list = Unchecked(fake, 7);
  // The enumeration in Unchecked has already created one object; without this reset the count
  // below would be 3 and not 2.
  fake.objects = 0;
  const KonfigurationCheckResult result = Run(*list, 2);
  EXPECT_EQ(result.threads, 2);
  EXPECT_FALSE(result.cancelled);
  EXPECT_TRUE(result.errors.empty());
  EXPECT_EQ(result.unchecked, 0);
  EXPECT_EQ(fake.objects, 2);
  EXPECT_EQ(fake.CallsOf("CalcSingleConfiguration"), 7);
  ASSERT_EQ(list->Count(), 7);
  for (int32_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const TUniversalObject* k = list->At(i);
    // The index travels with the configuration, so finding i at position i shows that each worker
    // put its results back where they came from.
    EXPECT_EQ(Int(k, FakeCalculation::kIndex), i);  // back over its own range
    EXPECT_EQ(statics::GetNachgewiesen(k), 1);
    ASSERT_NE(k->Children(), nullptr);               // children travel there and back
    EXPECT_EQ(k->Children()->Count(), 1);
  }
  // One object per slice: 0 to 3 and 4 to 6.
  EXPECT_EQ(Int(list->At(0), FakeCalculation::kCheckedBy), Int(list->At(3), FakeCalculation::kCheckedBy));
  EXPECT_EQ(Int(list->At(4), FakeCalculation::kCheckedBy), Int(list->At(6), FakeCalculation::kCheckedBy));
  // Configurations 3 and 4 are neighbours on either side of the slice border, so different objects
  // must have checked them.
  EXPECT_NE(Int(list->At(3), FakeCalculation::kCheckedBy), Int(list->At(4), FakeCalculation::kCheckedBy));

  EXPECT_EQ(journal.opened, 1);
  EXPECT_EQ(journal.title, "Fortschritt");
  EXPECT_EQ(journal.maximum, 7);
  // The bar counts finished configurations and not their indices, so it rises by one each time,
  // whichever worker is ahead.
  EXPECT_EQ(journal.positions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(journal.label, "Konfiguration 7 von 7 berechnet.");
  EXPECT_EQ(journal.closedWithPause, 0);
  // The list covers the enumeration call as well as the checks.
  for (const FakeCalculation::Call& call : fake.Calls()) EXPECT_EQ(call.args.isLocal, 1);
}

// With two workers the slices are 0 to 3 and 4 to 6. The second fails at its first configuration,
// so 4, 5 and 6 stay unchecked, while the first worker finishes its four undisturbed.
TEST_F(WorkerTest, AFailingCheckIsReportedAndWhatItsWorkerLeftIsNotUsable) {
  auto list = Unchecked(fake, 7);
  // Starting from 2 makes the result telling: a 0 at the end must have been written, and cannot be
  // the value from before.
  for (int32_t i = 0; i < 7; ++i) statics::SetNachgewiesen(list->At(i), 2);  // as if the enumeration passed them
  fake.failingChecks = {4};
  const KonfigurationCheckResult result = Run(*list, 2);
  EXPECT_EQ(result.errors, (std::vector<std::string>{"Prüfung abgebrochen"}));
  EXPECT_EQ(result.unchecked, 3);
  const int32_t expected[] = {1, 1, 1, 1, 0, 0, 0};
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(statics::GetNachgewiesen(list->At(i)), expected[i]) << i;
  // The bar stops at 4, because failed and unreached configurations are not counted.
  EXPECT_EQ(journal.positions, (std::vector<int>{1, 2, 3, 4}));
}

// One worker has all five configurations and is held in the first. When the gate opens the cancel
// is already known, so the worker completes number 0, keeps its result and leaves the other four.
TEST_F(WorkerTest, CancellingStopsTheWorkersAtTheNextConfiguration) {
  auto list = Unchecked(fake, 5);
  journal.cancel = true;
  // Must be shut before the run, or the worker could finish all five before the cancel is noticed.
  journal.gateOpen = false;
  fake.beforeCheck = [this](int32_t) {
    while (!journal.gateOpen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  const KonfigurationCheckResult result = Run(*list, 1);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(fake.CallsOf("CalcSingleConfiguration"), 1);  // the one under way when the cancel came
  EXPECT_EQ(result.unchecked, 4);
  EXPECT_EQ(statics::GetNachgewiesen(list->At(0)), 1);
}

// Kept threads: the next check runs on the threads of the one before, its
// workers side by side (each slice's first check waits until every worker
// has reached its own), each slice on one thread; more workers add threads.
TEST_F(WorkerTest, AKeptPoolRunsTheNextCheckOnItsThreadsWithTheWorkersSideBySide) {
  // Lives outside the loop, so that all three runs share its threads.
  KonfigurationWorkerPool pool;
  // Guards threadOf, firsts and waiting, which the workers use at the same time. The loop below
  // resets them without the lock, between two checks.
  std::mutex mutex;
  std::condition_variable arrived;
  std::map<int32_t, std::thread::id> threadOf;
  std::set<int32_t> firsts;
  size_t waiting = 0;
  fake.beforeCheck = [&](int32_t index) {
    std::unique_lock<std::mutex> lock(mutex);
    threadOf[index] = std::this_thread::get_id();
    // Only the first configuration of a slice waits for the others; the later ones just record
    // their thread.
    if (firsts.count(index) == 0) return;
    ++waiting;
    arrived.notify_all();
    // Waiting gives up the lock, so the other workers can come in and count themselves. If they
    // ran one after another, the count would never be reached, and the 20 seconds turn that hang
    // into a failure.
    EXPECT_TRUE(arrived.wait_for(lock, std::chrono::seconds(20), [&] { return waiting == firsts.size(); }))
        << "the workers did not run side by side";
  };
  std::vector<std::set<std::thread::id>> used;
  // The second run with 2 shows that the threads are used again, the run with 3 that the pool
  // grows.
  for (const unsigned processors : {2u, 2u, 3u}) {
    SCOPED_TRACE(processors);
    // Must use the same count as the run itself, since firsts is taken from here: 6 on 2 starts
    // slices at 0 and 3, 6 on 3 at 0, 2 and 4.
    const std::vector<KonfigurationSlice> slices = KonfigurationSlices(6, static_cast<int>(processors));
    threadOf.clear();
    firsts.clear();
    waiting = 0;
    for (const KonfigurationSlice& s : slices) firsts.insert(s.first);
    auto list = Unchecked(fake, 6);
    const KonfigurationCheckResult result = Run(*list, processors, &pool);
    EXPECT_EQ(result.unchecked, 0);
    for (int32_t i = 0; i < 6; ++i) {
      EXPECT_EQ(Int(list->At(i), FakeCalculation::kIndex), i);
      EXPECT_EQ(statics::GetNachgewiesen(list->At(i)), 1);
    }
    std::set<std::thread::id> threads;
    for (const KonfigurationSlice& s : slices) {
      // A slice that moved to another thread halfway would show up as a different id here.
      for (int32_t i = s.first; i <= s.last; ++i) EXPECT_EQ(threadOf[i], threadOf[s.first]) << i;
      threads.insert(threadOf[s.first]);
    }
    // The set drops duplicates, so two slices on one thread would make it too small.
    EXPECT_EQ(threads.size(), processors);
    EXPECT_EQ(pool.Threads(), processors);
    used.push_back(threads);
  }
  EXPECT_EQ(used[1], used[0]);
  // std::includes needs sorted ranges, which std::set provides. The third run may add a thread but
  // has to keep both earlier ones.
  EXPECT_TRUE(std::includes(used[2].begin(), used[2].end(), used[0].begin(), used[0].end()));
}

// ---- the action in the main window ----------------------------------------------------

class CalcActionTest : public ::testing::Test {
 protected:
  CalcActionTest() {
    test::RegisterJournalPages(pages, journal);
    // Sets the German locale for the test and remembers the one before, which the destructor puts
    // back.
    previousLocale = platform::SetCurrentLocale(platform::GermanLocale());
  }
  ~CalcActionTest() override {
    // The action was built with a reference to *main, so it has to go first.
    action.reset();
    main.reset();
    LangList().Clear();
    platform::SetCurrentLocale(previousLocale);
  }

  // Builds the main window and takes it through start-up in the needed order: mode and product
  // line first, then ApplyHostParameters, StartUp and FormShow. Tests with several cases call it
  // once per case.
  MainPresenter& Start(bool local = true, uint8_t line = 0) {
    main = std::make_unique<MainPresenter>(view, sink, pages, temp.registry, test::FillDictionary);
    main->SetLocalMode(local);
    main->Params().AddParam("FixingSystem", static_cast<int32_t>(line));
    main->ApplyHostParameters();
    main->StartUp();
    main->FormShow();
    // The progress factory makes a new object at each call, and all of them write to the same
    // journal. The processor count comes from a function too, so it is the fixture's field that
    // decides the number of threads.
    action = std::make_unique<CalcAction>(
        *main, sink, fake->Factory(), [this] { return std::make_unique<RecordingProgress>(progress); },
        [this] { return processors; });
    // From here on Execute("actCalc") reaches this action.
    action->InstallHandler();
    // Drops the page events of start-up, so that a Refresh found later belongs to the calculation.
    journal.clear();
    return *main;
  }
  // Valid loads, a finished planning.
  void Complete() {
    // Sets the flags that the calculate action asks for, so that a test can take one away and see
    // the effect.
    TProjectData& project = main->Project();
    statics::LastParameterList::SetSchneelastGueltig(project.GetLastparameter(), true);
    statics::LastParameterList::SetWindlastGueltig(project.GetLastparameter(), true);
    statics::SetNachgewiesen(project.GetPlanungsparameter(), 1);
  }
  // One configuration from before, marked so it can be recognised.
  void OldConfiguration() {
    TUniversalObject* old = main->Project().GetKonfigurationen()->Add(nullptr, 20013, "Konfiguration");
    // The fake numbers its configurations from 0 upwards, so 4711 cannot come from a new
    // calculation.
    old->SetShortLongInt(4711, FakeCalculation::kIndex);
    statics::SetNachgewiesen(old, 1);
  }
  // Checks the count and the mark together: an added or replaced configuration makes it false.
  bool OnlyTheOldConfiguration() {
    const TUniversalList* list = main->Project().GetKonfigurationen();
    return list->Count() == 1 && Int(list->At(0), FakeCalculation::kIndex) == 4711;
  }
  void Calculate() { main->Execute("actCalc"); }
  // Gives one text per message, the instruction or, where a message has none, its plain text. The
  // order is the order of display.
  std::vector<std::string> Instructions() const {
    std::vector<std::string> shown;
    for (const Message& m : sink.Shown()) shown.push_back(m.Instruction.empty() ? m.Text : m.Instruction);
    return shown;
  }

  test::TempRegistry temp;
  test::RecordingView view;
  test::ScriptedSink sink;
  PageRegistry pages;
  std::vector<std::string> journal;
  // Held by pointer so that a test with several cases can put in a new fake before it calls Start
  // again.
  std::unique_ptr<FakeCalculation> fake = std::make_unique<FakeCalculation>();
  ProgressJournal progress;
  // More processors than the three configurations the fake answers here, so three threads are
  // expected by default.
  unsigned processors = 4;
  std::unique_ptr<MainPresenter> main;
  std::unique_ptr<CalcAction> action;
  platform::LocaleSettings previousLocale;
};

TEST_F(CalcActionTest, IncompleteInputsWarnAndSelectThePageOfTheFirstMissingOne) {
  MainPresenter& m = Start();
  Complete();
  // An exposed German site without its result: the warning, the page stays.
  statics::LastParameterList::SetExponierteLage(m.Project().GetLastparameter(), true);
  // Chooses a page before the calculation, so that staying on it can be told from a jump.
  m.PageControlChange(kPageGebaeude);
  Calculate();
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Warning);
  EXPECT_EQ(sink.Shown()[0].Instruction, "Unvollständige Eingaben");
  EXPECT_EQ(sink.Shown()[0].Text, "Schliessen Sie erst alle Eingaben ab, bevor Sie die Berechnung starten.");
  EXPECT_EQ(m.State().activePage, kPageGebaeude);
  // Still no service object: incomplete inputs end the action before the service is asked.
  EXPECT_EQ(fake->objects, 0);

  // A US site with its flags but planning status 0: the planning page.
  SetLand(m.Project().GetProjectInfos(), 7);
  m.Project().GetLastparameter()->SetShortBoolean(true, 80007);
  m.Project().GetLastparameter()->SetShortBoolean(true, 80008);
  // Takes back the one thing Complete() had set for the planning. The exposed site from above is
  // still in the project, yet this time the planning page is selected.
  statics::SetNachgewiesen(m.Project().GetPlanungsparameter(), 0);
  Calculate();
  EXPECT_EQ(m.State().activePage, kPagePlanung);
  EXPECT_EQ(fake->objects, 0);
}

TEST_F(CalcActionTest, ModeAndProductLineChooseTheServiceCallAndWhetherWorkersCheck) {
  struct Case {
    bool local;
    uint8_t line;
    const char* method;
    int threads;
  };
  const Case cases[] = {
      {true, 0, "createAllPendixPosibilities", 3},
      {false, 0, "calcAllPosibilities", 0},  // online Pendix: no threads
      {true, 1, "calcAllPosibilities", 0},
      {false, 2, "calcAllPosibilities", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.local ? "local" : "online") + " line " + std::to_string(c.line));
    // A new fake for each case, or its calls and objects would add up over the loop.
    fake = std::make_unique<FakeCalculation>();
    Start(c.local, c.line);
    Complete();
    Calculate();
    const std::vector<FakeCalculation::Call> calls = fake->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(calls[0].args.isLocal, c.local ? 1 : 0);
    EXPECT_EQ(calls[0].args.productLine, c.line);
    EXPECT_EQ(calls[0].args.country, 0);
    EXPECT_EQ(calls[0].args.customer, 1);
    EXPECT_EQ(action->Last().check.threads, c.threads);
    EXPECT_EQ(fake->CallsOf("CalcSingleConfiguration"), c.threads ? 3 : 0);
    // One object serves the main call and each worker adds one: 1 + 3 in the first case, 1 in the
    // others.
    EXPECT_EQ(fake->objects, 1 + c.threads);
    EXPECT_EQ(main->Project().GetKonfigurationen()->Count(), 3);
    EXPECT_EQ(main->State().activePage, kPageKonfigurationen);
    EXPECT_TRUE(sink.Shown().empty());
  }
}

TEST_F(CalcActionTest, ALocalPendixCalculationStoresTheCheckedConfigurationsAndShowsThem) {
  MainPresenter& m = Start();
  Complete();
  OldConfiguration();
  m.SetLanguage(4);
  // Follows SetLanguage and the preparation of the project, so the flag checked at the end must
  // come from the calculation.
  m.SetModifiedFlag(false);
  Calculate();
  // The request: the four sections under their keys.
  const auto request = statics::LoadObjectList(fake->Calls()[0].request);
  // Ends the test before the entries are indexed if a section is absent.
  ASSERT_EQ(request->Count(), 4);
  EXPECT_EQ(request->At(0)->Name, "Haus");
  EXPECT_EQ(request->At(3)->Key, 4);
  EXPECT_EQ(fake->Calls()[0].args.language, 4);
  // The workers' results replace the old configuration.
  const TUniversalList* list = m.Project().GetKonfigurationen();
  // Three and not four, so the new configurations took the place of the old one and were not added
  // to it.
  ASSERT_EQ(list->Count(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(statics::GetNachgewiesen(list->At(i)), 1);
  EXPECT_EQ(progress.title, "Progressi");
  EXPECT_EQ(progress.label, "Configurazione 3 di 3 calcolato.");
  // This pause is the action's own; the worker tests above set 0 themselves.
  EXPECT_EQ(progress.closedWithPause, 300);
  // The configurations page read them and is shown.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Konfigurationen:Refresh"), journal.end());
  EXPECT_EQ(m.State().activePage, kPageKonfigurationen);
  EXPECT_EQ(m.State().tabs[kPageKonfigurationen].icon, kIconComplete);
  EXPECT_TRUE(m.IsModified());
}

// When the call fails or its answer cannot be read, nothing is replaced. With an old configuration
// the error alone is shown and the configurations page opens; without one the message about the
// empty result follows the error.
TEST_F(CalcActionTest, AFailingOrUnreadableAnswerKeepsTheOldConfigurations) {
  struct Case {
    const char* name;
    std::string failure;
    platform::Variant raw;
    bool old;
    std::vector<std::string> shown;
  };
  // An empty shown list means that the wording is not compared; that case just has to show an
  // error first.
  const Case cases[] = {
      {"service error", "Die Datei >cbaserail.cdb< fehlt.", {}, true, {"Die Datei >cbaserail.cdb< fehlt."}},
      {"service error, nothing before", "Server nicht erreichbar", {}, false,
       {"Server nicht erreichbar", "Leere Ergebnismenge"}},
      {"unreadable answer", "", platform::Variant(platform::ByteArray{9, 9, 9, 9, 9, 9}), true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake = std::make_unique<FakeCalculation>();
    fake->failure = c.failure;
    fake->rawAnswer = c.raw;
    // Assigned in place because Start passes this same member to the new main window; the messages
    // of the last case are gone.
    sink = test::ScriptedSink();
    MainPresenter& m = Start();
    Complete();
    if (c.old) OldConfiguration();
    Calculate();
    EXPECT_EQ(fake->CallsOf("CalcSingleConfiguration"), 0);
    // States directly that the project's list was left alone, besides the check of its contents
    // below.
    EXPECT_FALSE(action->Last().replaced);
    ASSERT_FALSE(sink.Shown().empty());
    EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
    if (!c.shown.empty()) {
      EXPECT_EQ(Instructions(), c.shown);
    }
    if (c.old) {
      EXPECT_TRUE(OnlyTheOldConfiguration());
      EXPECT_EQ(m.State().activePage, kPageKonfigurationen);  // the configurations it still holds
    } else {
      EXPECT_EQ(m.Project().GetKonfigurationen()->Count(), 0);
    }
  }
}

// An empty answer is a valid one, unlike a failed call: it does replace the old list, and the user
// gets an information message and not an error. The progress window is not opened, as there is
// nothing to check.
TEST_F(CalcActionTest, AnEmptyPendixAnswerStartsNoWorkersAndSaysSo) {
  MainPresenter& m = Start();
  Complete();
  OldConfiguration();
  fake->configurations = 0;
  Calculate();
  EXPECT_EQ(action->Last().check.threads, 0);
  EXPECT_EQ(progress.opened, 0);
  EXPECT_EQ(fake->objects, 1);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Information);
  EXPECT_EQ(sink.Shown()[0].Instruction, "Leere Ergebnismenge");
  EXPECT_EQ(sink.Shown()[0].Text,
            "Zur gewählten Planung konnten keine passenden Materialien ermittelt werden. Verändern Sie bitte Ihre "
            "Eingaben.");
  EXPECT_EQ(m.Project().GetKonfigurationen()->Count(), 0);  // the answer holds none
}

TEST_F(CalcActionTest, AFailingWorkerIsReportedAndItsUncheckedConfigurationsAreNotUsable) {
  // One worker takes all three configurations, so its failure at index 1 leaves index 2 unreached
  // as well.
  processors = 1;
  MainPresenter& m = Start();
  Complete();
  OldConfiguration();
  fake->failingChecks = {1};
  Calculate();
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_EQ(sink.Shown()[0].Text, "Prüfung abgebrochen");
  // Unlike a cancel, a failing worker does not hold back the result: the new list is stored, with
  // 0 marking what was not checked.
  const TUniversalList* list = m.Project().GetKonfigurationen();
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(statics::GetNachgewiesen(list->At(0)), 1);
  EXPECT_EQ(statics::GetNachgewiesen(list->At(1)), 0);
  EXPECT_EQ(statics::GetNachgewiesen(list->At(2)), 0);
  EXPECT_EQ(m.State().activePage, kPageKonfigurationen);
}

TEST_F(CalcActionTest, CancellingTheCheckKeepsTheOldConfigurationsAndTheActivePage) {
  processors = 1;
  MainPresenter& m = Start();
  Complete();
  OldConfiguration();
  // A page other than the configurations page, so that an unwanted switch at the end would be
  // noticed.
  m.PageControlChange(kPagePlanung);
  progress.cancel = true;
  progress.gateOpen = false;
  // Holds the only worker in its first check until the progress side has seen the cancel; without
  // it the three checks could be over too early.
  fake->beforeCheck = [this](int32_t) {
    while (!progress.gateOpen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  Calculate();
  EXPECT_TRUE(action->Last().check.cancelled);
  EXPECT_TRUE(OnlyTheOldConfiguration());
  // A cancel is the user's own choice and brings up no message.
  EXPECT_TRUE(sink.Shown().empty());
  EXPECT_EQ(m.State().activePage, kPagePlanung);
}

// Writes the project to a file and reads it into a second TProjectData, so the values checked come
// from the file and not from memory.
TEST_F(CalcActionTest, TheCalculatedConfigurationsSurviveSavingAndOpeningTheProject) {
  MainPresenter& m = Start();
  Complete();
  Calculate();
  // Lies in the temporary directory that belongs to the test registry.
  const std::string path = (temp.temp.Path() / "Dach.vxp").string();
  ASSERT_TRUE(m.Project().SaveToFile(path, true, "", false, 0));
  TProjectData reopened;
  ASSERT_TRUE(reopened.LoadFromFile(path, "", false));
  const TUniversalList* list = reopened.GetKonfigurationen();
  // The pointer is tested before the count is read through it.
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Int(list->At(i), FakeCalculation::kIndex), i);
    EXPECT_EQ(statics::GetNachgewiesen(list->At(i)), 1);
    // The nested objects have to come back too, not just the fields of the configuration itself.
    ASSERT_NE(list->At(i)->Children(), nullptr);
    EXPECT_EQ(list->At(i)->Children()->At(0)->Name, "Modulkoords");
  }
}

}  // namespace
}  // namespace planner
