/*
 * Runs VX_ReportBeforePrint of the report module from start to end and checks what reaches the
 * module, the progress window and the message sink. ProbeModule replaces the builders: three const
 * ones run on worker threads and fill a ReportPatch, and after them five run in turn on the
 * calling thread. RecordingProgress keeps the window calls and notes whether one came from a
 * foreign thread. The project is set before the first run, while the progress window may be null.
 * The last two tests use TDataModule_Report itself, so its real builders are run repeatedly.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/project/DBPrices_.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/Stueckliste.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

// Records what the flow does with the progress window, and on which thread.
class RecordingProgress : public ReportProgress {
 public:
  bool HasProgressBar() const override { return bar; }
  void SetRange(int minimum, int maximum) override { Log("range " + std::to_string(minimum) + "-" + std::to_string(maximum)); }
  void SetPosition(int position) override {
    positions.push_back(position);
    Log("position");
  }
  void SetMarquee(bool on) override { Log(on ? "marquee on" : "marquee off"); }
  void Show() override { Log("show"); }
  void Hide() override { Log("hide"); }
  void Repaint() override { Log("repaint"); }

  // The vectors have no lock, so the recorder relies on being called from one thread. A call from
  // another sets foreignThread, which stays set and can be checked once after the run.
  void Log(const std::string& what) {
    if (std::this_thread::get_id() != owner) foreignThread = true;
    events.push_back(what);
  }

  bool bar = true;
  // Taken at construction: the recorder has to be created on the thread that later calls
  // VX_ReportBeforePrint, or the run's own calls would count as foreign.
  std::thread::id owner = std::this_thread::get_id();
  bool foreignThread = false;
  std::vector<int> positions;
  std::vector<std::string> events;
};

// A parts list of `count` lines on the chosen configuration.
TUniversalObject* AddChosenKonfiguration(TProjectData& project, int count) {
  TUniversalObject* konfiguration = project.GetKonfigurationen()->Add(nullptr, statics::TKonfigurationen::ItemKey, "Konfiguration");
  planning::SetProperty10069(konfiguration, true);
  TUniversalObject* liste = konfiguration->ProvideChildren()->Add(nullptr, 11000, "Stueckliste");
  // Line i gets quantity i + 1, so 40 lines add up to 1 + 2 + ... + 40 = 40 * 41 / 2 = 820, the
  // total the tests expect.
  for (int i = 0; i < count; ++i)
    statics::AddStuecklistenItem(liste, "A-" + std::to_string(i), "Teil " + std::to_string(i), i + 1, 1.5, 100.0,
                                 "", "", "");
  return konfiguration;
}

// Builders that stand in for the real ones: the workers read the project
// (parts list, positions in lists, dictionary) as real builders do and turn
// it into rows; the calling-thread builders note their order.
class ProbeModule : public TDataModule_Report {
 public:
  using TDataModule_Report::TDataModule_Report;

  void BuildProjektDaten(ReportPatch& out) const override {
    Check(0);
    // Marks the rows as delivered even if there is no configuration and the list stays empty.
    // Check has run by then, so a failing worker leaves its patch untouched.
    out.Projekt.emplace();
    const TUniversalList* list = Project()->GetKonfigurationen();
    for (int32_t i = 0; i < list->Count(); ++i)
      out.Projekt->push_back({GetText(100 + i), std::to_string(list->At(i)->GetIndex())});
    out.state.visible["RegionProjekt"] = true;
  }
  void LoadKonfigurationBilder(ReportPatch& out) const override {
    Check(1);
    out.state.images["imageBefestiger"] = ReportImage{1, 1, {0xff000000u + static_cast<uint32_t>(ReadParts())}};
  }
  void SetZahlenFormate(ReportPatch& out) const override {
    Check(2);
    out.state.displayFormat["DBCalcWeight"] = "#,0.00 kg";
    // No parts rows are delivered here; the count is set directly to the ReadParts total. A value
    // computed on a worker thus ends up in the module's state: 820, not 40.
    out.state.recordCount[kPipelineStueckliste] = ReadParts();
  }
  void RenderKonstruktionsBilder(ReportPatch&) override { Note("RenderKonstruktionsBilder"); }
  void BuildLastFormeln(ReportPatch& out) override {
    Note("BuildLastFormeln");
    // Two rows but no record count: the count of 2 that the first test expects has to come from
    // the module when it takes over the patch.
    out.Bemessungshinweise = std::vector<THinweisRecord>{{"a"}, {"b"}};
  }
  void ZoomDachansicht(ReportPatch&) override { Note("ZoomDachansicht"); }
  void BuildBefestigerStatik(ReportPatch&) override { Note("BuildBefestigerStatik"); }
  void BuildDachDaten(ReportPatch&) override { Note("BuildDachDaten"); }

  int failWorker = -1;             // 0 to 2: that worker throws
  std::string failCalling;         // that calling-thread builder throws
  std::vector<std::string> calls;  // calling-thread builders in order
  // The const builders run on several threads and append to workerThreads, hence the lock and the
  // mutable members. calls needs none, because the builders that write it run on the calling
  // thread.
  mutable std::mutex mutex;
  mutable std::vector<std::thread::id> workerThreads;

 private:
  // Notes the thread before a possible throw, so a failing worker is counted too and three entries
  // can be expected. The inner block releases the lock before the builder goes on to read the
  // project, so that the workers can overlap there.
  void Check(int worker) const {
    {
      std::lock_guard<std::mutex> lock(mutex);
      workerThreads.push_back(std::this_thread::get_id());
    }
    if (worker == failWorker) throw std::runtime_error("Arbeiter " + std::to_string(worker) + " gescheitert");
  }
  // The name is recorded before the throw, so a failing builder counts as run:
  // BuildBefestigerStatik, the fourth, leaves four entries.
  void Note(const std::string& name) {
    calls.push_back(name);
    if (name == failCalling) throw std::runtime_error(name + " gescheitert");
  }
  // Walks the chosen configuration's parts list, asking each line for its place.
  int32_t ReadParts() const {
    const TUniversalObject* liste = Konfiguration() ? Konfiguration()->Children()->FindByKey(11000, true) : nullptr;
    int32_t sum = 0;
    // Ends at the first index that yields no item. GetIndex() - i is zero while a line reports its
    // true place, so the sum is that of the quantities; a single line whose position is one too
    // high would turn 820 into 821.
    for (int32_t i = 0; TUniversalObject* item = statics::GetStuecklistenItem(liste, i); ++i)
      sum += statics::GetStuecklistenAnzahl(item) + item->GetIndex() - i;
    return sum;
  }
};

class ReportPrintFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    AddChosenKonfiguration(project, 40);
    module.SetProject(&project, kMetric);
    module.SetProgress(&progress);
  }
  testing_support::ScriptedMessageSink sink;
  TProjectData project;
  RecordingProgress progress;
  // Declared last and so destroyed first, while the sink, project and progress window it was given
  // still exist.
  ProbeModule module{sink};
};

TEST_F(ReportPrintFlow, OneRunMovesTheProgressThroughItsStepsAndHidesTheWindow) {
  ASSERT_TRUE(module.VX_ReportBeforePrint());
  // 0 at the start, 12 to 36 for the three workers, 50 to 100 for the five calling-thread
  // builders. A builder's step is set after it has finished: in the failure cases below, the
  // positions stop at 75 when the fourth builder throws.
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 12, 24, 36, 50, 62, 75, 88, 100}));
  ASSERT_GE(progress.events.size(), 4u);
  EXPECT_EQ(progress.events[0], "range 0-100");
  EXPECT_EQ(progress.events[2], "marquee off");
  EXPECT_EQ(progress.events[3], "show");
  EXPECT_EQ(progress.events.back(), "hide");
  EXPECT_FALSE(progress.foreignThread);
  EXPECT_EQ(module.calls, (std::vector<std::string>{"RenderKonstruktionsBilder", "BuildLastFormeln",
                                                     "ZoomDachansicht", "BuildBefestigerStatik",
                                                     "BuildDachDaten"}));
  ASSERT_EQ(module.workerThreads.size(), 3u);
  for (std::thread::id id : module.workerThreads) EXPECT_NE(id, std::this_thread::get_id());
  // The workers' patches reached the module: rows with their record counts, pictures, formats.
  EXPECT_EQ(module.Rows().Projekt.size(), 1u);
  EXPECT_EQ(module.State().RecordCount(kPipelineProjektdata), 1);
  EXPECT_EQ(module.State().RecordCount(kPipelineBemessungshinweise), 2);
  EXPECT_EQ(module.State().RecordCount(kPipelineStueckliste), 40 * 41 / 2);
  EXPECT_EQ(module.State().displayFormat.at("DBCalcWeight"), "#,0.00 kg");
  EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(ReportPrintFlow, WithoutProgressBarOrWindowTheBuildersRunUnchanged) {
  progress.bar = false;
  ASSERT_TRUE(module.VX_ReportBeforePrint());
  EXPECT_TRUE(progress.positions.empty());
  EXPECT_EQ(progress.events.front(), "show");
  EXPECT_EQ(progress.events.back(), "hide");

  module.SetProgress(nullptr);
  module.calls.clear();
  ASSERT_TRUE(module.VX_ReportBeforePrint());
  EXPECT_EQ(module.calls.size(), 5u);
}

TEST_F(ReportPrintFlow, PrintingTwiceRebuildsTheRowsAndStartsTheOutlineEmpty) {
  ASSERT_TRUE(module.VX_ReportBeforePrint());
  const ReportRows first = module.Rows();
  module.AddTOCEntry(1, 20, "Projektdaten", -1);
  module.AddTOCEntry(2, 30, "Lasten", -1);
  ASSERT_TRUE(module.VX_ReportBeforePrint());
  EXPECT_EQ(module.Rows(), first);
  // Two, not four: the second run replaces the rows of the first instead of appending to them.
  EXPECT_EQ(module.Rows().Bemessungshinweise.size(), 2u);
  EXPECT_TRUE(module.TOC().empty());
}

TEST_F(ReportPrintFlow, AFailingBuilderEndsTheRunWithItsErrorAndTheWindowHidden) {
  struct Case {
    int failWorker;
    std::string failCalling;
    std::string text;
    size_t callingBuildersRun;
    std::vector<int> positions;
  };
  // The worker steps up to 36 are reached even if worker 0 throws, but then no calling-thread
  // builder starts. In the last case three builders finish (50, 62, 75) and the fourth throws, so
  // 88 and 100 are missing.
  const Case cases[] = {
      {0, "", "Arbeiter 0 gescheitert", 0, {0, 12, 24, 36}},
      {2, "", "Arbeiter 2 gescheitert", 0, {0, 12, 24, 36}},
      {-1, "RenderKonstruktionsBilder", "RenderKonstruktionsBilder gescheitert", 1, {0, 12, 24, 36}},
      {-1, "BuildBefestigerStatik", "BuildBefestigerStatik gescheitert", 4, {0, 12, 24, 36, 50, 62, 75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // New objects for each case, because calls, workerThreads, positions and the shown messages
    // accumulate.
    testing_support::ScriptedMessageSink errors;
    RecordingProgress window;
    ProbeModule failing(errors);
    failing.SetProject(&project, kMetric);
    failing.SetProgress(&window);
    failing.failWorker = c.failWorker;
    failing.failCalling = c.failCalling;
    EXPECT_FALSE(failing.VX_ReportBeforePrint());
    ASSERT_EQ(errors.Shown().size(), 1u);
    EXPECT_EQ(errors.Shown()[0].Kind, platform::DialogType::Error);
    EXPECT_EQ(errors.Shown()[0].Text, c.text);
    EXPECT_EQ(window.events.back(), "hide");
    EXPECT_EQ(failing.calls.size(), c.callingBuildersRun);
    EXPECT_EQ(failing.workerThreads.size(), 3u);  // every worker ran and was joined
    EXPECT_EQ(window.positions, c.positions);
  }
}

// Under ThreadSanitizer this is the proof that the workers only read shared
// data: many runs, the workers walking the same lists at once while the
// cached list positions have gone stale (IndexOf refreshes them on read).
TEST_F(ReportPrintFlow, RepeatedRunsReadTheProjectFromSeveralThreads) {
  TUniversalObject* konfiguration = module.Konfiguration();
  TUniversalObject* liste = konfiguration->Children()->FindByKey(11000, true);
  for (int run = 0; run < 50; ++run) {
    // Done between two runs, after the workers have ended: during a run these writes would race
    // with their GetIndex calls.
    for (int32_t i = 0; i < liste->Children()->Count(); ++i) liste->Children()->At(i)->CachedIndex = -1;
    konfiguration->CachedIndex = -1;
    ASSERT_TRUE(module.VX_ReportBeforePrint());
    EXPECT_EQ(module.State().RecordCount(kPipelineStueckliste), 40 * 41 / 2);
  }
}

// The module's own builders on a project with customer data, a chosen
// configuration with its parts list and a price list, in imperial units: every
// run gives the same rows and state (under ThreadSanitizer: the real workers
// read project, dictionary and price list at once without a race).
TEST(ReportPrintFlowBuilders, TheModulesOwnBuildersGiveTheSameReportOnEveryRun) {
  testing_support::ScriptedMessageSink sink;
  TProjectData project;
  TUniversalObject* info = project.GetProjectInfos();
  SetProjektBezeichnung(info, "Halle Süd");
  SetProjektAdresse(info, "Am Hang 3");
  SetAuftraggeber(info, "Dachdeckerei Muster");
  AddChosenKonfiguration(project, 40);
  TPreisListe preise("");
  SetPreisArtikelNr(AddPreis(preise), "A-1");
  RecordingProgress progress;
  TDataModule_Report module(sink);
  module.SetProject(&project, kImperial);
  module.SetProgress(&progress);
  module.SetPreisListe(&preise);

  ASSERT_TRUE(module.VX_ReportBeforePrint());
  const ReportRows rows = module.Rows();
  const ComponentState state = module.State();
  ASSERT_FALSE(rows.Projekt.empty());
  EXPECT_EQ(rows.Projekt[0].Wert, "Halle Süd");
  // The real builder gives the number of lines, 40, where ProbeModule puts the sum of the
  // quantities, 820.
  EXPECT_EQ(state.RecordCount(kPipelineStueckliste), 40);
  EXPECT_TRUE(state.visible.at("RegionStueckliste"));
  EXPECT_NE(state.displayFormat.at("ppDBCalc2").find("lbf"), std::string::npos);
  for (int run = 0; run < 20; ++run) {
    ASSERT_TRUE(module.VX_ReportBeforePrint());
    EXPECT_EQ(module.Rows(), rows);
    EXPECT_EQ(module.State(), state);
  }
  EXPECT_TRUE(sink.Shown().empty());
  EXPECT_FALSE(progress.foreignThread);
}

TEST(ReportPrintFlowBuilders, TheModulesOwnBuildersRunOnAProjectWithoutConfiguration) {
  testing_support::ScriptedMessageSink sink;
  TProjectData project;
  RecordingProgress progress;
  TDataModule_Report module(sink);
  module.SetProject(&project, kMetric);
  module.SetProgress(&progress);
  // A missing configuration is no error: the run still returns true and shows no message, also
  // when repeated on the same module.
  for (int run = 0; run < 3; ++run) EXPECT_TRUE(module.VX_ReportBeforePrint());
  EXPECT_TRUE(sink.Shown().empty());
  EXPECT_EQ(progress.events.back(), "hide");
}

}  // namespace
}  // namespace planner::report
