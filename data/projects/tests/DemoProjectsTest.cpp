// The demo projects as the build wrote them: opened in the planner's main
// window and calculated by the registered calculation library on the demo
// catalogue, each product line's project yields proved configurations, and
// the line's price template lists every article of their parts lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "cad/scene/OffscreenGl.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/drawing/tests/KettenwertProbe.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/results/PriceFileActions.h"
#include "planner/core/shell/CalcAction.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "platform/Locale.h"
#include "productstore/DBModulList.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "testing/HermeticRoot.h"
#include "testing/com/ComTestSupport.h"
#include "testing/planner/SilentProgress.h"

namespace planner {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kArtikelNr = 11001;  // article number of a parts-list row

// Both tests run all three projects through one fixture: OpenAndCalculate replaces main and action
// on each pass, while root, registry, view, sink and pages stay the same. A test therefore sees
// the state of the current project only through main.
class DemoProjects : public ::testing::Test {
 protected:
  // Only the path is put together here; SetUp creates the link that makes it lead to the demo
  // catalogue.
  DemoProjects() : data(root.Root() / "machine" / "CommonFiles" / "Trelmar Shared" / "Data") {
    previousLocale = platform::SetCurrentLocale(platform::GermanLocale());
  }
  ~DemoProjects() override {
    // The action was built on a reference to the presenter, so it goes first. Resetting both here,
    // not leaving it to member destruction, ends them before the dictionary is emptied and the
    // locale changes back.
    action.reset();
    main.reset();
    LangList().Clear();
    platform::SetCurrentLocale(previousLocale);
  }
  void SetUp() override {
    std::string output;
    ASSERT_EQ(comtest::RunProgram({ROOFPLAN_REGSVR_PATH, ROOFPLAN_STATICSENGINE_PATH}, &output), 0) << output;
    // Only the parent is created: making the symlink fails if something already exists under its
    // own name.
    fs::create_directories(data.parent_path());
    fs::create_directory_symlink(ROOFPLAN_DEMO_DATA_DIR, data);
  }

  // The project file opened in the main window of its product line, then calculated.
  TProjectData& OpenAndCalculate(const std::string& file, uint8_t line) {
    auto project = std::make_unique<TProjectData>();
    // An ASSERT cannot be used in a function that returns a value, so a project that fails to load
    // is recorded and the run goes on.
    EXPECT_TRUE(project->LoadFromFile((fs::path(ROOFPLAN_DEMO_PROJECTS_DIR) / file).string(), "", true)) << file;
    // The action of the previous pass still refers to the old presenter, which the next statement
    // destroys. On the first pass both are null and this does nothing.
    action.reset();
    main = std::make_unique<MainPresenter>(view, sink, pages, registry, test::FillDictionary);
    main->SetLocalMode(true);
    main->Params().AddParam("FixingSystem", int32_t{line});
    main->ApplyHostParameters();
    main->StartUp();
    // Ownership passes to the presenter and the local pointer is null afterwards, hence the return
    // through main->Project(). The reference must not be used after the next OpenAndCalculate,
    // which replaces the presenter.
    main->ReplaceProject(std::move(project), false);
    action = std::make_unique<CalcAction>(
        *main, sink, StandardCalculationFactory(), [] { return std::make_unique<testing_support::SilentProgress>(); },
        [] { return 2u; });
    action->InstallHandler();
    // The callers read the configurations as soon as this returns, so the calculation has to
    // finish within Execute.
    main->Execute("actCalc");
    return main->Project();
  }

  // Declared first because data is built from it; it is also destroyed last, after everything that
  // was set up on it.
  testsupport::HermeticRoot root;
  fs::path data;
  platform::Registry registry = platform::Registry::ForThisProcess();
  test::RecordingView view;
  test::ScriptedSink sink;
  PageRegistry pages;
  std::unique_ptr<MainPresenter> main;
  std::unique_ptr<CalcAction> action;
  platform::LocaleSettings previousLocale;
};

// The demo project of each product line, with the line it is planned on.
const struct {
  const char* file;
  uint8_t line;
} kDemoProjects[] = {{"Demo Pendix.vxp", 0}, {"Demo Quarn.vxq", 1}, {"Demo Vorn.vxv", 2}};

TEST_F(DemoProjects, EachLineIsProvedAndItsPriceTemplateListsEveryArticleOfItsPartsLists) {
  for (const auto& c : kDemoProjects) {
    SCOPED_TRACE(c.file);
    TProjectData& project = OpenAndCalculate(c.file, c.line);
    // The message text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(sink.Shown().empty()) << sink.Shown().front().Text;
    EXPECT_EQ(GetProduktlinie(project.GetProjectInfos()), c.line);

    // What the report prints of the site and the modules.
    const TUniversalObject* lasten = project.GetLastparameter();
    EXPECT_GT(statics::LastParameterList::GetSchneelastBoden(lasten), 0.5);
    EXPECT_GT(statics::LastParameterList::GetSchneelast(lasten), 0.3);
    EXPECT_GT(statics::LastParameterList::GetGeschwindigkeitsdruck(lasten), 0.3);
    const TUniversalObject* modul = statics::GetModultyp(project.GetPlanungsparameter());
    // Ends the whole test, later product lines included, because the getters below need a module.
    ASSERT_NE(modul, nullptr);
    EXPECT_FALSE(TModulListe::GetHersteller(modul).empty());
    EXPECT_FALSE(TModulListe::GetModell(modul).empty());
    EXPECT_GT(TModulListe::GetPower(modul), 0);

    PriceTemplateSetup setup;
    setup.productLine = c.line;
    setup.country = 0;
    std::set<std::string> listed;
    // The lambda merely turns an id into its digits, 17 into "17", since only the article numbers
    // are compared.
    for (const auto& article : BuildPriceTemplate(setup, [](int32_t id) { return std::to_string(id); }).articles)
      listed.insert(article.nr);

    TUniversalList* konfigurationen = project.GetKonfigurationen();
    int proved = 0;
    for (int32_t i = 0; i < konfigurationen->Count(); ++i) {
      TUniversalObject* konfiguration = konfigurationen->At(i);
      // Other states are passed over without failing: with states 2, 1, 2 two configurations are
      // checked and proved ends at 2.
      if (statics::GetNachgewiesen(konfiguration) != 2) continue;
      ++proved;
      const TUniversalObject* stueckliste = statics::GetStueckliste(konfiguration);
      ASSERT_NE(stueckliste, nullptr);
      ASSERT_NE(stueckliste->Children(), nullptr);
      // An empty parts list would otherwise pass, as the row loop would check nothing.
      ASSERT_GT(stueckliste->Children()->Count(), 0);
      for (int32_t r = 0; r < stueckliste->Children()->Count(); ++r) {
        const std::string nr = statics::ReadShortText(stueckliste->Children()->At(r), kArtikelNr);
        // Rows without an article number are accepted; any other number must be in the template.
        EXPECT_TRUE(nr.empty() || listed.count(nr)) << "configuration " << i << ": " << nr;
      }
    }
    // Without this a project with no proved configuration would pass unchecked.
    EXPECT_GT(proved, 0) << konfigurationen->Count() << " configurations";
  }
}

// The construction drawing of each demo project's proved configurations, as
// the construction page and the report show it: no chain value is crossed by
// a line or lies on another text.
TEST_F(DemoProjects, ConstructionDrawingsShowEveryChainValueClear) {
  for (const auto& c : kDemoProjects) {
    SCOPED_TRACE(c.file);
    TProjectData& project = OpenAndCalculate(c.file, c.line);
    TUniversalList* konfigurationen = project.GetKonfigurationen();
    int drawn = 0;
    for (int32_t i = 0; i < konfigurationen->Count(); ++i) {
      if (statics::GetNachgewiesen(konfigurationen->At(i)) != 2) continue;
      // Selects configuration i alone and clears the rest, including the one drawn before: for i =
      // 1 of three the flags become false, true, false.
      for (int32_t k = 0; k < konfigurationen->Count(); ++k)
        statics::WriteShortBoolean(konfigurationen->At(k), statics::kKonfigurationAusgewaehlt, k == i);
      cad::OffscreenGl harness(800, 600);
      // Hides the fixture's view inside the loop. It is declared after harness, whose GL its host
      // uses, and so is destroyed before it.
      views::TKonstruktionsAnsichtNeu view(project.GetHausparameter(), nullptr, konfigurationen,
                                           std::make_unique<views::HeadlessViewHost>(harness.Gl(), 800, 600), nullptr,
                                           false, c.line);
      view.UpdateView(-1);
      ++drawn;
      // Non-fatal, so one run reports every conflict of all configurations.
      for (const std::string& finding : views::testing::KettenwertKonflikte(view))
        ADD_FAILURE() << "configuration " << i << ": " << finding;
    }
    EXPECT_GT(drawn, 0);
  }
}

}  // namespace
}  // namespace planner
