// The planner control's start: what each start button hands the main window,
// the local flag, the project file and the host window around the run.

#include "planner/core/shell/ControlPresenter.h"

#include <gtest/gtest.h>

#include "planner/core/shell/tests/ShellTestSupport.h"
#include "statics/model/HausParameterList.h"

namespace planner {
namespace {

// Runs the control's presenter with a recording view and a fake main window. A start button or the
// file timer leads to the session factory, which builds a FakeSession around a real MainPresenter;
// its modal run copies the parameters and flags it finds into the fixture. View calls and the
// modal run write to one event list, so their relative order can be checked. Each new run
// overwrites what the last one handed over.
class RecordingControlView final : public ControlView {
 public:
  void SetStartButtonsVisible(bool visible) override { events.push_back(visible ? "buttons shown" : "buttons hidden"); }
  void StartParamFileTimer() override { events.push_back("timer"); }
  void HideHostWindow() override { events.push_back("host hidden"); }
  void ShowHostWindow() override { events.push_back("host shown"); }
  std::vector<std::string> events;
};

// A main window whose modal run records what the presenter held at that time.
class FakeSession final : public MainWindowSession {
 public:
  // The recording targets are references into the fixture, because the session belongs to a single
  // run and the tests look at the results after Start has returned.
  FakeSession(MainView& view, MessageSink& sink, const PageRegistry& pages, platform::Registry& registry,
              std::vector<std::string>& events, std::vector<TParam>& params, bool& local, bool& online)
      : presenter_(view, sink, pages, registry, test::FillDictionary),
        events_(events),
        params_(params),
        local_(local),
        online_(online) {}
  MainPresenter& Presenter() override { return presenter_; }
  void RunModal() override {
    events_.push_back("modal");
    // The main window must be registered as the current one while it is modal; the tests check
    // that the registration is gone afterwards.
    EXPECT_EQ(CurrentMainWindow(), &presenter_);
    // Assigning replaces the parameters of an earlier run, so the fixture holds those of the
    // latest run only.
    params_.assign(presenter_.Params().begin(), presenter_.Params().end());
    local_ = presenter_.IsLocal();
    online_ = presenter_.IsOnline();
    height = statics::GetGebaeudehoehe(presenter_.Project().GetHausparameter());
  }
  // Static because the session is created inside the presenter and a test has no handle to it. The
  // value survives from run to run until the next modal run overwrites it.
  static inline double height = 0;

 private:
  MainPresenter presenter_;
  std::vector<std::string>& events_;
  std::vector<TParam>& params_;
  bool& local_;
  bool& online_;
};

class ControlPresenterTest : public ::testing::Test {
 protected:
  ControlPresenterTest()
      : control(view, sink, [this] {
          return std::make_unique<FakeSession>(mainView, sink, pages, temp.registry, view.events, handed, local,
                                               online);
        }) {}
  // The dictionary is global and each session may fill it, so it is emptied to keep texts from
  // leaking into the next test.
  ~ControlPresenterTest() override { LangList().Clear(); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TParam& p : handed) names.push_back(p.Name + "=" + p.Value.AsString());
    return names;
  }

  test::TempRegistry temp;
  test::RecordingView mainView;
  test::ScriptedSink sink;
  PageRegistry pages;
  RecordingControlView view;
  std::vector<TParam> handed;
  bool local = false, online = false;
  // Declared last: its constructor takes the view and the sink, and members are built in order of
  // declaration and destroyed in reverse.
  ControlPresenter control;
};

TEST_F(ControlPresenterTest, PendixAndVornPassTheParametersQuarnIgnoresThem) {
  // Setting the same name twice keeps both entries in order; the second does not replace the
  // first.
  control.setParam("Land", "F");
  control.setParam("Land", "I");
  control.Start(0);
  // The order is part of the contract: product line first, then the host's parameters, then the
  // language.
  EXPECT_EQ(Names(), (std::vector<std::string>{"FixingSystem=0", "Land=F", "Land=I", "Language=DEU"}));
  control.Start(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"FixingSystem=1", "Language=DEU"}));
  control.setLanguage(1);
  control.Start(2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"FixingSystem=2", "Land=F", "Land=I", "Language=ENG"}));
  EXPECT_EQ(control.Params().Count(), 2u);  // kept for the next run
}

TEST_F(ControlPresenterTest, LanguageOutsideTheFiveAddsNoParameter) {
  // The valid indices are 0 to 4, so 5 is the first one past the end and -1 the first one below.
  for (int32_t language : {7, -1, 5}) {
    control.setLanguage(language);
    control.Start(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"FixingSystem=0"})) << language;
  }
}

TEST_F(ControlPresenterTest, LocalFlagByValue) {
  // The two flags are not opposites. 1 means local, 0 means online, and another value such as 2
  // sets neither, though it is still returned unchanged.
  const std::tuple<int32_t, bool, bool> cases[] = {{1, true, false}, {0, false, true}, {2, false, false}};
  for (const auto& [flag, isLocal, isOnline] : cases) {
    control.setBelocal(flag);
    EXPECT_EQ(control.getBelocal(), flag);
    control.Start(0);
    EXPECT_EQ(local, isLocal) << flag;
    EXPECT_EQ(online, isOnline) << flag;
  }
}

TEST_F(ControlPresenterTest, HostWindowIsHiddenDuringTheRunAndShownAfter) {
  control.Start(0);
  EXPECT_EQ(view.events, (std::vector<std::string>{"host hidden", "modal", "host shown"}));
  EXPECT_EQ(CurrentMainWindow(), nullptr);
  EXPECT_FALSE(control.Running());
}

TEST_F(ControlPresenterTest, ProjectFileFromTheHostArgument) {
  control.setParamFile("/nicht/da.vxp");
  // Setting the file starts no run by itself. It hides the buttons and arms the timer; the run
  // begins in ParamFileTimer.
  EXPECT_EQ(view.events, (std::vector<std::string>{"buttons hidden", "timer"}));
  view.events.clear();
  control.ParamFileTimer("plan.VXP");  // upper case is not recognised
  EXPECT_EQ(view.events, (std::vector<std::string>{"buttons shown"}));
  EXPECT_EQ(control.ProjectFile(), "/nicht/da.vxp");  // kept for the next button
  view.events.clear();
  control.ParamFileTimer("/home/u/plan.vxq");
  EXPECT_EQ(Names().front(), "FixingSystem=1");
  EXPECT_EQ(view.events.back(), "buttons shown");
  // The missing file was reported by the store and cleared; the run went on
  // with the pages of what the project then held.
  EXPECT_EQ(control.ProjectFile(), "");
}

TEST_F(ControlPresenterTest, ProjectFileExtensionsAtTheEnd) {
  // The match ignores at most one character after the extension: "plan.vxp~" passes and
  // "plan.vxpxx" does not. Case and the dot matter, but a name in front of the dot is not needed.
  const std::pair<const char*, bool> cases[] = {{"plan.vxp", true},  {"a.vxp", true},   {".vxp", true},
                                                {"plan.vxp~", true}, {"plan.vxpxx", false}, {"plan.VXP", false},
                                                {"vxp", false},      {"", false}};
  for (const auto& [argument, found] : cases) EXPECT_EQ(HasProjectExtension(argument, ".vxp"), found) << argument;
}

TEST_F(ControlPresenterTest, AProjectFileIsLoadedIntoTheRun) {
  TProjectData saved;
  statics::SetGebaeudehoehe(saved.GetHausparameter(), 7777);
  const std::string path = (temp.temp.Path() / "haus.vxp").string();
  // Without the file the run would go on with other data, so a failed save ends the test here.
  ASSERT_TRUE(saved.SaveToFile(path, true, "", false, 0));
  control.setParamFile(path);
  control.ParamFileTimer(path);
  // The height was read inside the modal run, which proves that the project was loaded before the
  // window opened.
  EXPECT_EQ(FakeSession::height, 7777);
}

}  // namespace
}  // namespace planner
