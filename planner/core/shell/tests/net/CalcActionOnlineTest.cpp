// The calculate action against the real calculation service on the demo
// roof: in-process with one worker thread, with several, and online through
// httpsrvr on loopback; all three store the same configurations, and a
// failing service keeps the configurations the project had.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "languages/OnlineServer.h"
#include "objectstore/PropertyShort.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/CalcAction.h"
#include "planner/core/shell/ShellTables.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "platform/Locale.h"
#include "statics/model/CalcESP_LastParameter.h"
#include "statics/model/CalcFRA_LastParameter.h"
#include "statics/model/CalcITA_LastParameter.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterListFRA.h"
#include "statics/model/LastParameterListITA.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "testing/com/ComTestSupport.h"
#include "testing/net/HttpsrvrProcess.h"
#include "testing/planner/DemoProject.h"
#include "testing/planner/SilentProgress.h"

namespace planner {
namespace {

namespace fs = std::filesystem;

bool RegisterStaticsEngine() {
  std::string output;
  const bool ok = comtest::RunProgram({ROOFPLAN_REGSVR_PATH, ROOFPLAN_STATICSENGINE_PATH}, &output) == 0;
  EXPECT_TRUE(ok) << output;
  return ok;
}

// Keys, names and short property values of an object and everything under
// it: what a calculation produced, without object ids and time stamps.
void TreeText(const TUniversalObject* object, std::ostringstream& out) {
  out << object->Key << ' ' << object->Name << " {";
  if (const TPropertyList_Short* properties = object->ShortProperties()) {
    for (int32_t i = 0; i < properties->Count(); ++i) {
      const TPropertyObject_Short* p = properties->GetItem(i);
      out << p->Id() << '=' << p->GetAsText() << ';';
    }
  }
  out << "} [";
  if (const TUniversalList* children = object->Children()) {
    for (int32_t i = 0; i < children->Count(); ++i) TreeText(children->At(i), out);
  }
  out << "]\n";
}

std::string TreeText(const TUniversalList& list) {
  std::ostringstream out;
  for (int32_t i = 0; i < list.Count(); ++i) TreeText(list.At(i), out);
  return out.str();
}

class CalcActionOnline : public ::testing::Test {
 protected:
  CalcActionOnline() : data(root.Root() / "machine" / "CommonFiles" / "Trelmar Shared" / "Data") {
    previousLocale = platform::SetCurrentLocale(platform::GermanLocale());
  }
  ~CalcActionOnline() override {
    action.reset();
    main.reset();
    LangList().Clear();
    languages::SetOnlineServerHost("");
    platform::SetCurrentLocale(previousLocale);
  }
  void SetUp() override {
    ASSERT_TRUE(RegisterStaticsEngine());
    // The demo catalogue as the shared data folder, copied file by file, so a test can remove one.
    fs::create_directories(data);
    for (const fs::directory_entry& file : fs::directory_iterator(ROOFPLAN_DEMO_DATA_DIR)) {
      fs::copy_file(file.path(), data / file.path().filename());
    }
  }

  // The demo project open in the main window; the action with `processors`.
  MainPresenter& Open(bool local, unsigned processors) {
    action.reset();
    main = std::make_unique<MainPresenter>(view, sink, pages, registry, test::FillDictionary);
    main->SetLocalMode(local);
    main->Params().AddParam("FixingSystem", int32_t{0});
    main->ApplyHostParameters();
    main->StartUp();
    main->ReplaceProject(testing_support::DemoProject(), false);
    action = std::make_unique<CalcAction>(
        *main, sink, StandardCalculationFactory(),
        [this] { return std::make_unique<testing_support::SilentProgress>(positions); }, [processors] { return processors; });
    action->InstallHandler();
    return *main;
  }
  void StartServer() {
    server = std::make_unique<nettest::HttpsrvrProcess>(root.Root(), std::vector<std::string>{"--threads", "4"});
    languages::SetOnlineServerHost("http://127.0.0.1:" + std::to_string(server->Port()));
  }
  // The configurations as text, without the product-line field of the
  // article records they carry: the product files name the lines of every
  // article, the product database only those of base rails, sheets and
  // suction guards. What the engine planned and proved must agree whole.
  std::string Calculate() {
    positions = 0;
    main->Execute("actCalc");
    static const std::regex productLines("10106=[^;}]*;?");
    return std::regex_replace(TreeText(*main->Project().GetKonfigurationen()), productLines, "");
  }

  testsupport::HermeticRoot root;
  fs::path data;
  platform::Registry registry = platform::Registry::ForThisProcess();
  test::RecordingView view;
  test::ScriptedSink sink;
  PageRegistry pages;
  int positions = 0;
  std::unique_ptr<nettest::HttpsrvrProcess> server;
  std::unique_ptr<MainPresenter> main;
  std::unique_ptr<CalcAction> action;
  platform::LocaleSettings previousLocale;
};

TEST_F(CalcActionOnline, InProcessWithOneOrSeveralWorkersAndOnlineGiveTheSameConfigurations) {
  Open(true, 1);
  const std::string oneWorker = Calculate();
  ASSERT_TRUE(sink.Shown().empty()) << sink.Shown()[0].Text;
  const int32_t n = main->Project().GetKonfigurationen()->Count();
  ASSERT_GT(n, 1);
  EXPECT_EQ(action->Last().check.threads, 1);
  EXPECT_EQ(positions, n);
  // Every configuration came back completed: with its parts list.
  for (int32_t i = 0; i < n; ++i) EXPECT_NE(statics::GetStueckliste(main->Project().GetKonfigurationen()->At(i)), nullptr);

  Open(true, 4);
  EXPECT_EQ(Calculate(), oneWorker);
  EXPECT_EQ(action->Last().check.threads, std::min(4, static_cast<int>(n)));
  EXPECT_EQ(positions, n);

  StartServer();
  Open(false, 4);
  EXPECT_EQ(Calculate(), oneWorker);
  EXPECT_EQ(action->Last().check.threads, 0);
  EXPECT_TRUE(sink.Shown().empty());
  EXPECT_EQ(0, server->Stop()) << server->Log();
}

TEST_F(CalcActionOnline, AFailingServiceKeepsTheConfigurationsTheProjectHad) {
  StartServer();
  MainPresenter& m = Open(false, 4);
  const std::string before = Calculate();
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(server->Stop(), 0) << server->Log();

  // Online: the endpoint no longer answers.
  EXPECT_EQ(Calculate(), before);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_EQ(m.State().activePage, kPageKonfigurationen);

  // In-process: a product file is missing.
  TUniversalList kept;
  kept.Assign(m.Project().GetKonfigurationen(), false, true, 0, false);
  fs::remove(data / "cbaserail.cdb");
  MainPresenter& local = Open(true, 4);
  local.Project().GetKonfigurationen()->Assign(&kept, false, true, 0, false);
  EXPECT_EQ(Calculate(), before);
  ASSERT_EQ(sink.Shown().size(), 2u);
  EXPECT_EQ(sink.Shown()[1].Kind, platform::DialogType::Error);
  EXPECT_NE(sink.Shown()[1].Text.find("cbaserail.cdb"), std::string::npos) << sink.Shown()[1].Text;
}

// France, Spain and Italy: the demo roof with the load section each country's
// page writes (the same ids through its own load object and formulas) gives
// configurations through the in-process service.
TEST_F(CalcActionOnline, TheLoadSectionsOfFranceSpainAndItalyGiveConfigurations) {
  const struct {
    uint8_t land;
    void (*fill)(TUniversalObject* lasten, const TUniversalObject* haus);
  } countries[] = {
      {kLandFrankreich,
       [](TUniversalObject* l, const TUniversalObject* haus) {
         namespace lp = statics::LastParameterListFRA;
         namespace calc = statics::CalcFRA_LastParameter;
         lp::ResetLastParameter(l);
         lp::SetSchneelastzone(l, 2);  // A2 at sea level
         lp::SetWindlastzone(l, 2);
         lp::SetGelaendekategorie(l, 3);
         const double pitch = statics::GetTraufwinkel(haus);
         lp::SetSchneelast(l, calc::GetSchneeformbeiwert(3, pitch, pitch) * calc::GetSchneelastBoden(2, 0) *
                                  calc::GetNeigungsfaktor(3, pitch, pitch));
         lp::SetSchneelastAussergewoehnlich(l, calc::GetSchneelastAussergewoehnlich(2));
         lp::SetNorddeutschesTiefland(l, true);
         lp::SetGeschwindigkeitsdruck(l, calc::GetGeschwindigkeitsdruck(2, 3, statics::GetGebaeudehoehe(haus) / 1000));
         lp::UpdateGueltigkeit(l);
       }},
      {kLandSpanien,
       [](TUniversalObject* l, const TUniversalObject* haus) {
         namespace lp = statics::LastParameterListESP;
         namespace calc = statics::CalcESP_LastParameter;
         lp::ResetLastParameter(l);
         lp::SetSchneelastzone(l, 4);
         lp::SetGelaendehoehe(l, 350.0);
         lp::SetWindlastzone(l, 2);
         lp::SetGelaendekategorie(l, 3);
         const double pitch = statics::GetTraufwinkel(haus);
         const double s =
             calc::GetSchneelastBoden(4, 350) * calc::GetSchneeformbeiwert(3, pitch, pitch) * calc::GetNeigungsfaktor(3, pitch, pitch);
         lp::SetSchneelast(l, s);
         lp::SetSchneelastAussergewoehnlich(l, s);
         lp::SetGeschwindigkeitsdruck(l, calc::GetGeschwindigkeitsdruck(2, 3, statics::GetGebaeudehoehe(haus) / 1000));
         lp::UpdateGueltigkeit(l);
       }},
      {kLandItalien,
       [](TUniversalObject* l, const TUniversalObject* haus) {
         namespace lp = statics::LastParameterListITA;
         namespace calc = statics::CalcITA_LastParameter;
         lp::ResetLastParameter(l);
         lp::SetSchneelastzone(l, 4);
         lp::SetGelaendehoehe(l, 300.0);
         lp::SetUmgebung(l, 2);
         lp::SetWindlastzone(l, 3);
         lp::SetGelaendekategorie(l, 3);
         lp::SetAbstandZurKueste(l, 15000);
         const double pitch = statics::GetTraufwinkel(haus);
         const double s = calc::GetSchneelastBoden(4, 300) * calc::GetSchneeformbeiwert(3, pitch, pitch) *
                          calc::GetNeigungsfaktor(3, pitch, pitch) * calc::GetSchneeCe(2);
         lp::SetSchneelast(l, s);
         lp::SetSchneelastAussergewoehnlich(l, s);
         lp::SetGeschwindigkeitsdruck(
             l, calc::GetGeschwindigkeitsdruck(3, 3, 300, 15000, statics::GetGebaeudehoehe(haus) / 1000, pitch));
         lp::UpdateGueltigkeit(l);
       }},
  };
  for (const auto& country : countries) {
    SCOPED_TRACE(static_cast<int>(country.land));
    MainPresenter& m = Open(true, 1);
    SetLand(m.Project().GetProjectInfos(), country.land);
    country.fill(m.Project().GetLastparameter(), m.Project().GetHausparameter());
    ASSERT_TRUE(statics::LastParameterList::GetSchneelastGueltig(m.Project().GetLastparameter()));
    ASSERT_TRUE(statics::LastParameterList::GetWindlastGueltig(m.Project().GetLastparameter()));
    Calculate();
    EXPECT_TRUE(sink.Shown().empty()) << sink.Shown()[0].Text;
    EXPECT_GT(m.Project().GetKonfigurationen()->Count(), 0);
  }
}

}  // namespace
}  // namespace planner
