/*
 * Checks which drawing groups the construction page shows in its two views, the drawing (neu_) and
 * the older view (alt_), and which buttons it offers. The page keeps its switches partly as flags
 * on the chosen configuration and partly as button states, and passes them on through the
 * KonstruktionsSchalter interface. Most tests put a RecordingView behind both views and read the
 * last state of a group after Initialize or Execute. The last fixture puts a real older view in
 * place of one recorder to show that the switches reach its document.
 */
#include "planner/core/results/KonstruktionsPage.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/scene/RecordingGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/results/KonstruktionsAnsichtSchalter.h"
#include "planner/core/results/tests/ResultFixtures.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner {
namespace {

using namespace results_test;

// Keeps the last state of every group and counts the redraws.
class RecordingView : public KonstruktionsSchalter {
 public:
  void Neuzeichnen(uint8_t unitSystem) override {
    ++redraws;
    lastUnitSystem = unitSystem;
  }
  // Keeps the latest state per group name. Reading with at() also demands that the page has
  // switched the group at all, because it throws for an unknown name; reading with [] gives false
  // for a group that was not switched.
  void Show(const std::string& group, bool visible) override { shown[group] = visible; }
  void ZoomToMarker(const std::string& group) override { zoomed.push_back(group); }
  std::map<std::string, bool> shown;
  std::vector<std::string> zoomed;
  int redraws = 0;
  uint8_t lastUnitSystem = 0;
};

// The configuration belongs to list_; chosen_ only points to it. Eight flags start as true, so a
// test that finds one false knows that the page has cleared it.
class KonstruktionsPageTest : public ::testing::Test {
 protected:
  KonstruktionsPageTest() {
    chosen_ = list_.AddKonfiguration();
    WriteShortBoolean(chosen_, statics::kKonfigurationAusgewaehlt, true);
    for (int32_t flag : {5008, 5009, 5010, 5011, 5013, 5018, 5023, 5031}) WriteShortBoolean(chosen_, flag, true);
  }
  // The drawing comes before the older view in the argument order. Calling it again runs a full
  // refresh, which the test with the strands relies on.
  void Init(uint8_t productLine) { page_.Initialize(nullptr, &planung_, &list_, productLine, &neu_, &alt_); }
  void AddStrands(int n) {
    TUniversalObject* holder = statics::GetKreuzschienen(chosen_);
    for (int i = 0; i < n; ++i) statics::AddStrang(holder, {0, 0, 0}, {1000, 0, 0});
  }
  bool Flag(int32_t id) { return statics::ReadShortBoolean(chosen_, id); }

  statics::TKonfigurationen list_;
  TUniversalObject* chosen_;
  TUniversalObject planung_{0, 0, 100000, 0, 0, "Planung", nullptr};
  RecordingView neu_, alt_;
  KonstruktionsPage page_{IdText};
};

// Without a chosen configuration the refresh stops before its first step: no begin event, no
// switched group, no redraw. Flag 5010 stays true here, though an ordinary refresh clears it.
TEST_F(KonstruktionsPageTest, NoChosenConfigurationHidesTheTabAndDrawsNothing) {
  WriteShortBoolean(chosen_, statics::kKonfigurationAusgewaehlt, false);
  int begins = 0;
  page_.onBeginRefresh = [&] { ++begins; };
  Init(0);
  EXPECT_FALSE(page_.TabVisible());
  EXPECT_EQ(neu_.redraws, 0);
  EXPECT_TRUE(neu_.shown.empty());
  EXPECT_EQ(begins, 0);
  EXPECT_TRUE(Flag(5010));
}

TEST_F(KonstruktionsPageTest, EveryRefreshHidesTheModulesAndRedrawsInTheUnitSystem) {
  std::vector<std::string> order;
  page_.onBeginRefresh = [&] { order.push_back("begin"); };
  page_.onEndRefresh = [&] { order.push_back("end"); };
  Init(0);
  EXPECT_TRUE(page_.TabVisible());
  EXPECT_FALSE(Flag(5010));
  EXPECT_FALSE(page_.Control("btnShowPanels").down);
  EXPECT_FALSE(neu_.shown["Panels"]);
  EXPECT_FALSE(alt_.shown["Panels"]);
  EXPECT_EQ(order, (std::vector<std::string>{"begin", "end"}));
  // Init has redrawn once, so the new unit system makes two.
  page_.SetUnitSystem(1);
  EXPECT_EQ(neu_.redraws, 2);
  EXPECT_EQ(neu_.lastUnitSystem, 1);
  // Setting the flag by hand between refreshes does not last: the next refresh clears it again,
  // not just the first one.
  WriteShortBoolean(chosen_, 5010, true);
  page_.RefreshKonstruktion();
  EXPECT_FALSE(Flag(5010));
}

TEST_F(KonstruktionsPageTest, TheDrawingShowsFastenersAndLabelsButNeverClampsOrAreas) {
  Init(0);
  // The two views get different states from the same configuration: HalterList and Dachbereiche
  // are off in the drawing but on in the older view, while Beschriftungen and Legende are the
  // other way round.
  const std::pair<const char*, bool> drawing[] = {
      {"HakenList", true},         {"HalterList", false},          {"Dachbereiche", false},
      {"HakenMarkierungen", false}, {"PavrockMarkierungen", false}, {"HalterMarkierungen", false},
      {"RutschsicherungMarkierungen", false}, {"SchienenverbinderMarkierungen", true}, {"Beschriftungen", true},
      {"Legende", true},           {"Dachkonstruktion", true},     {"AdapterMassketten", false},
      {"Befestigerbeschriftungen", false}, {"BlechMasskettenFeld", false}, {"Rails", true}};
  for (const auto& [group, visible] : drawing) EXPECT_EQ(neu_.shown.at(group), visible) << group;
  const std::pair<const char*, bool> older[] = {{"HalterList", true}, {"Dachbereiche", true}, {"Beschriftungen", false},
                                               {"Legende", false},   {"Bleche", true},       {"HakenMarkierungen", false}};
  for (const auto& [group, visible] : older) EXPECT_EQ(alt_.shown.at(group), visible) << group;
  // product line 0 has no sheet-metal actions
  EXPECT_FALSE(page_.Control("actShowFeldBleche").visible);
  EXPECT_FALSE(page_.Control("actShowAdapterMassketten").visible);
  EXPECT_FALSE(page_.SideToolbarVisible());
  EXPECT_FALSE(page_.Control("btnShowBereiche").visible);  // the planning object has no child list
}

TEST_F(KonstruktionsPageTest, OneCrossRailStrandHidesCrossRailAndPavrockControls) {
  struct Case {
    int strands;
    bool visible;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
  for (const Case& c : cases) {
    // The holder of the previous case must go first, or the strands would add up and the case with
    // 2 would test 1 + 2 = 3. GetKreuzschienen then supplies a new holder, even for 0 strands. The
    // controls appear from two strands on.
    if (TUniversalObject* holder = statics::FindKind(chosen_, statics::plan::kKindKreuzschienen)) {
      chosen_->Children()->Remove(holder, true);
    }
    AddStrands(c.strands);
    Init(0);
    for (const char* name : {"btnShowXRails", "btnShowPavrocks", "actMarkAllPavrocks"}) {
      EXPECT_EQ(page_.Control(name).visible, c.visible) << name << " " << c.strands;
    }
  }
}

TEST_F(KonstruktionsPageTest, QuarnSidesSwitchBetweenStructureAndSheetMetalChains) {
  Init(1);
  EXPECT_TRUE(page_.SideToolbarVisible());
  EXPECT_FALSE(Flag(5011));
  EXPECT_FALSE(Flag(5009));
  EXPECT_FALSE(Flag(5031));
  EXPECT_FALSE(page_.Control("btnShowBrackets").visible);
  EXPECT_FALSE(page_.Control("actMarkAllVerbinder").visible);
  EXPECT_FALSE(alt_.shown.at("Befestigerbeschriftungen"));
  const char* side1Groups[] = {"Legende", "AdapterList", "ZusaetzlicheDachlatten", "Dachkonstruktion"};
  const char* side2Groups[] = {"BlechMasskettenFeld", "BlechMasskettenOben", "BlechMasskettenUnten",
                               "BlechMasskettenLinks"};
  for (const char* group : side1Groups) EXPECT_TRUE(neu_.shown.at(group)) << group;
  for (const char* group : side2Groups) EXPECT_FALSE(neu_.shown.at(group)) << group;

  page_.Execute("actShowSeite2");
  EXPECT_EQ(neu_.redraws, 2);
  EXPECT_TRUE(page_.Control("actShowSeite2").down);
  EXPECT_FALSE(page_.Control("actShowSeite1").down);
  for (const char* group : side1Groups) EXPECT_FALSE(neu_.shown.at(group)) << group;
  for (const char* group : side2Groups) EXPECT_TRUE(neu_.shown.at(group)) << group;
  // The side actions work like radio buttons: a second call does not uncheck the side, but it
  // still redraws, so the count goes from 2 to 3.
  page_.Execute("actShowSeite2");  // the checked side again: only a redraw
  EXPECT_EQ(neu_.redraws, 3);
  EXPECT_TRUE(page_.Control("actShowSeite2").down);
}

TEST_F(KonstruktionsPageTest, ModulesAndAreasExcludeEachOtherInTheOlderView) {
  Init(0);
  // Set by hand so that the module action has something to clear. Each of the two actions turns
  // its own flag on and takes away the other's flag and pressed button, in both directions. Rails
  // stand outside this pair and are simply toggled.
  WriteShortBoolean(chosen_, 5008, true);
  page_.Execute("actShowModule");
  EXPECT_TRUE(Flag(5010));
  EXPECT_FALSE(Flag(5008));
  EXPECT_TRUE(alt_.shown["Panels"]);
  EXPECT_FALSE(alt_.shown["Dachbereiche"]);
  EXPECT_FALSE(page_.Control("btnShowBereiche").down);
  page_.Execute("actShowBereiche");
  EXPECT_FALSE(Flag(5010));
  EXPECT_TRUE(Flag(5008));
  EXPECT_FALSE(page_.Control("btnShowPanels").down);
  page_.Execute("actShowRails");
  EXPECT_FALSE(Flag(5009));
  EXPECT_FALSE(alt_.shown["Rails"]);
  EXPECT_TRUE(neu_.shown["Rails"]);  // the drawing is not touched
}

TEST_F(KonstruktionsPageTest, SheetMetalAndAdapterChainsAreExclusive) {
  Init(1);
  // Showing the adapter chains releases the four sheet-metal buttons, and showing a sheet-metal
  // chain releases the adapter button. Unchecking brings nothing back: after the last call both
  // kinds are off.
  page_.Execute("actShowAdapterMassketten");
  EXPECT_TRUE(alt_.shown["AdapterMassketten"]);
  for (const char* action : {"actShowFeldBleche", "actShowObenBleche", "actShowUntenBleche", "actShowSeitenBleche"}) {
    EXPECT_FALSE(page_.Control(action).down) << action;
  }
  EXPECT_FALSE(alt_.shown["BlechMasskettenRechts"]);
  page_.Execute("actShowSeitenBleche");
  EXPECT_TRUE(alt_.shown["BlechMasskettenRechts"]);
  EXPECT_FALSE(alt_.shown["AdapterMassketten"]);
  EXPECT_FALSE(page_.Control("actShowAdapterMassketten").down);
  page_.Execute("actShowSeitenBleche");  // unchecking hides only its own group
  EXPECT_FALSE(alt_.shown["BlechMasskettenRechts"]);
  EXPECT_FALSE(page_.Control("actShowAdapterMassketten").down);
}

// The exclusion works in one direction only. Fastener and holder markers replace each other and
// leave the rail connectors on, but the connector action also takes the holder markers away, even
// when it switches its own group off, as the second call does.
TEST_F(KonstruktionsPageTest, MarkersReplaceEachOtherButRailConnectorsStay) {
  Init(0);
  page_.Execute("actMarkAllVerbinder");
  EXPECT_TRUE(alt_.shown["SchienenverbinderMarkierungen"]);
  page_.Execute("actMarkAllBefestiger");
  EXPECT_TRUE(alt_.shown["HakenMarkierungen"]);
  EXPECT_TRUE(alt_.shown["SchienenverbinderMarkierungen"]);
  page_.Execute("actMarkAllHalter");
  EXPECT_FALSE(alt_.shown["HakenMarkierungen"]);
  EXPECT_TRUE(alt_.shown["HalterMarkierungen"]);
  page_.Execute("actMarkAllVerbinder");
  EXPECT_FALSE(alt_.shown["SchienenverbinderMarkierungen"]);
  EXPECT_FALSE(alt_.shown["HalterMarkierungen"]);
  // The zoom hides the modules as well, so the flag is set first to make the change visible.
  WriteShortBoolean(chosen_, 5010, true);
  page_.Execute("actZoomPavrock");
  EXPECT_FALSE(Flag(5010));
  EXPECT_EQ(alt_.zoomed, std::vector<std::string>{"PavrockMarkierungen"});
  // the drawing keeps its own markers
  EXPECT_FALSE(neu_.shown["HakenMarkierungen"]);
  EXPECT_TRUE(neu_.shown["SchienenverbinderMarkierungen"]);
}

TEST_F(KonstruktionsPageTest, SheetMetalHintsRunTheSideTextIntoParentheses) {
  // Captions are available before Initialize. Each hint is caption 112270 with the side's caption
  // in parentheses and no blank between them.
  const std::map<std::string, std::string> c = page_.Captions();
  EXPECT_EQ(c.at("actShowFeldBleche"), "#112270(#112311)");
  EXPECT_EQ(c.at("actShowSeitenBleche"), "#112270(#112312)");
  EXPECT_EQ(c.at("actShowObenBleche"), "#112270(#112313)");
  EXPECT_EQ(c.at("actShowUntenBleche"), "#112270(#112314)");
  EXPECT_EQ(c.at("tbtnSeite2"), "#112028 2");
  EXPECT_EQ(c.at("btnTZZoomAlles"), "#108002");
}

// x is measured from the building's middle, so half the length and the overhang are added: 12000 /
// 2 + 500 = 6500 mm, or 6.50 m at x = 0. For 1234.4 this gives 7734.4 mm, shown as 7.73. y loses
// its sign, so -2346 becomes 2.35.
TEST(KoordinatenText, MetresFromTheVergeWithTwoDecimals) {
  PointLocale locale;
  TUniversalObject haus(0, 0, 90000, 0, 0, "Haus", nullptr);
  statics::SetGebaeudelaenge(&haus, 12000);
  statics::SetOrtsueberhang(&haus, 500);
  struct Case {
    double x, y;
    const char* text;
  } cases[] = {{0, 0, "X: 6.50 / Y: 0.00"},          // the building's middle
               {-6500, -2346, "X: 0.00 / Y: 2.35"},  // the verge; y by its distance
               {1234.4, 1000, "X: 7.73 / Y: 1.00"}};
  for (const Case& c : cases) EXPECT_EQ(KoordinatenText(&haus, c.x, c.y), c.text) << c.x;
}

// The page over the real older view: nothing draws into it, so after
// Initialize its document holds only the empty groups its switches made.
class KonstruktionsPageAlteAnsichtTest : public KonstruktionsPageTest {
 protected:
  KonstruktionsPageAlteAnsichtTest()
      : view_(&haus_, nullptr, &list_, std::make_unique<views::HeadlessViewHost>(gl_, 400, 300), nullptr, false),
        schalter_(view_) {}
  // Searches the view's document by group name; a null result means that the page has not switched
  // that group.
  cad::TUniversalCADObject* Group(const char* name) {
    return view_.Document().Root().FindByName(name, false, false);
  }
  // The order of these members matters: view_ is built from gl_ and haus_, and schalter_ refers to
  // view_.
  cad::RecordingGl gl_;
  TUniversalObject haus_{0, 0, 90000, 0, 0, "Haus", nullptr};
  views::TKonstruktionsAnsicht view_;
  KonstruktionsAnsichtAltSchalter schalter_;
};

TEST_F(KonstruktionsPageAlteAnsichtTest, OnlyEmptySwitchedGroupsNothingToHoverOrClick) {
  page_.Initialize(nullptr, &planung_, &list_, 0, &neu_, &schalter_);
  const std::pair<const char*, bool> groups[] = {
      {"Panels", false},     {"Rails", true},       {"XRails", true},     {"PavrockList", true},
      {"Schienenverbinder", true}, {"Bleche", true}, {"HakenList", true}, {"HalterList", true},
      {"Dachbereiche", true}, {"HakenMarkierungen", false}, {"SchienenverbinderMarkierungen", false},
      {"Beschriftungen", false}, {"Legende", false}, {"AdapterMassketten", false}, {"ModulMassketten", false}};
  for (const auto& [name, visible] : groups) {
    const cad::TUniversalCADObject* group = Group(name);
    ASSERT_NE(group, nullptr) << name;
    EXPECT_EQ(group->Visible(), visible) << name;
    EXPECT_FALSE(group->HasEntities(false)) << name;
  }
  view_.Interaction().ZoomAll();
  std::string hint;
  // The window is 400 by 300, so these points are its middle and two spots close to opposite
  // corners.
  for (const auto& [x, y] : {std::pair{200, 150}, {10, 10}, {390, 290}}) EXPECT_FALSE(view_.HintAt(x, y, hint));
  int footers = 0;
  view_.OnUpdateFooter = [&](void*) { ++footers; };
  // A snap to nothing leaves the footer text empty and does not raise the footer event.
  view_.OnFang(nullptr);
  EXPECT_EQ(view_.FFooterText, "");
  EXPECT_EQ(footers, 0);

  // The page's actions reach the view: markers, and a zoom to an empty marker
  // group that leaves the camera where it is.
  page_.Execute("actMarkAllHalter");
  EXPECT_TRUE(Group("HalterMarkierungen")->Visible());
  EXPECT_FALSE(Group("Panels")->Visible());
  const cad::TVector4f before = view_.View().Camera().Position();
  page_.Execute("actZoomHalter");
  EXPECT_EQ(view_.View().Camera().Position().X, before.X);
  EXPECT_EQ(view_.View().Camera().Position().Y, before.Y);
  page_.Execute("actShowAdapterMassketten");
  EXPECT_TRUE(Group("AdapterMassketten")->Visible());
}

}  // namespace
}  // namespace planner
