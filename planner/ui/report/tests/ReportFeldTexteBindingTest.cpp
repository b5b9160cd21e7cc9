// The module's text handlers behind the real layout: what the load section
// prints for a German site, and the dead-load heading that warns in red
// without a bookmark while no module is chosen.
#include <gtest/gtest.h>

#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/ui/report/ReportBinding.h"
#include "planner/ui/report/ReportLayoutData.h"
#include "platform/Locale.h"
#include "productstore/DBModulList.h"
#include "report/ReportLayout.h"
#include "statics/model/LastParameterList.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

namespace e = roofplan::report;

// Each test gets its own project and a freshly filled German dictionary. The dictionary and the
// locale are process-wide, so the fixture takes them over for one test at a time and hands them
// back clean.
class ReportFeldTexteBinding : public ::testing::Test {
 protected:
  ReportFeldTexteBinding() {
    // The old locale is saved before anything else changes. German formatting is what turns 1.35
    // into "1,35" in the expected texts.
    previous_ = platform::SetCurrentLocale(platform::GermanLocale());
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
    TUniversalObject* lasten = project_.GetLastparameter();
    namespace lp = statics::LastParameterList;
    lp::SetSchneelast(lasten, 0.68);
    lp::SetGeschwindigkeitsdruck(lasten, 0.5);
    lp::SetSchneelastzone(lasten, 2);
    lp::SetWindlastzone(lasten, 3);
    lp::SetGelaendehoehe(lasten, 345.6);
  }
  ~ReportFeldTexteBinding() override {
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  // Lays out the report from the project as it stands at the call, using a new module and sink
  // each time. A test can therefore change project_ between two calls and compare the results.
  // Both locals end with the call; only the page list is returned.
  e::PageList Print(uint8_t system = kMetric) {
    testing_support::ScriptedMessageSink sink;
    TDataModule_Report module(sink);
    module.SetProject(&project_, system);
    ReportPatch loads;
    module.BuildLastFormeln(loads);
    module.Apply(std::move(loads));
    // The statics patch is built on a module that already holds the load formulas, and it is
    // applied before the layout binds to the module.
    ReportPatch statics;
    module.BuildBefestigerStatik(statics);
    module.Apply(std::move(statics));
    return e::layoutReport(BindReport(module, VX_Report()));
  }

  // Matches the whole text of a draw operation, not a part of it, and collects copies from all
  // pages in page order.
  static std::vector<e::TextOp> TextsOf(const e::PageList& pages, const QString& text) {
    std::vector<e::TextOp> found;
    for (const e::Page& page : pages.pages) {
      for (const e::DrawOp& op : page.ops) {
        if (const auto* t = std::get_if<e::TextOp>(&op); t && t->text == text) found.push_back(*t);
      }
    }
    return found;
  }
  // Looks at titles only, at whatever depth the entry sits.
  static bool InOutline(const e::PageList& pages, const QString& title) {
    for (const e::OutlineEntry& entry : pages.outline)
      if (entry.title == title) return true;
    return false;
  }

  platform::LocaleSettings previous_;
  TProjectData project_;
};

TEST_F(ReportFeldTexteBinding, TheLoadSectionPrintsTheSitesZonesAndAltitude) {
  const e::PageList pages = Print();
  // The altitude 345.6 set by the fixture has to appear rounded, as "346 m".
  for (const char* text : {"Schneelastzone", "Windlastzone", "1a", "Küste und Inseln der Ostsee", "346 m", "1,35"})
    EXPECT_FALSE(TextsOf(pages, QString::fromUtf8(text)).empty()) << text;
  EXPECT_TRUE(InOutline(pages, "Lasten"));
  EXPECT_TRUE(InOutline(pages, "Schneelast"));
}

TEST_F(ReportFeldTexteBinding, WithoutModuleTheDeadLoadHeadingIsARedWarningWithoutBookmark) {
  {
    const e::PageList pages = Print();
    const auto warning = TextsOf(pages, QString::fromUtf8("Es wurde kein Modul gewählt"));
    // Without this stop, an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(warning.empty());
    for (const e::TextOp& op : warning) {
      EXPECT_EQ(op.colour, QColor(Qt::red));
      EXPECT_EQ(op.outlineEntry, -1);
    }
    EXPECT_FALSE(InOutline(pages, "Eigenlast"));
    EXPECT_FALSE(InOutline(pages, QString::fromUtf8("Es wurde kein Modul gewählt")));
  }
  TUniversalObject* planung = project_.GetPlanungsparameter();
  // Adding a module item below the planning parameters is enough to turn the warning into the
  // normal heading on the next print.
  TUniversalObject* modul = planung->ProvideChildren()->Add(nullptr, TModulListe::ItemKey, TModulListe::ItemName);
  // The weight 19.5 is expected as "19,50 kg", with two decimals and a comma.
  TModulListe::SetWeight(modul, 19.5);
  const e::PageList pages = Print();
  const auto heading = TextsOf(pages, "Eigenlast");
  ASSERT_FALSE(heading.empty());
  EXPECT_EQ(heading.front().colour, QColor(Qt::black));
  EXPECT_TRUE(InOutline(pages, "Eigenlast"));
  EXPECT_FALSE(TextsOf(pages, "19,50 kg").empty());
}

// With a chosen configuration the roof-zone table prints with its heading,
// which is a bookmark below the loads like the other load boxes.
TEST_F(ReportFeldTexteBinding, TheRoofZonesHeadingIsABookmarkUnderTheLoads) {
  planning::SetProperty10069(project_.GetKonfigurationen()->Add(nullptr, 20013, "Konfiguration"), true);
  const e::PageList pages = Print();
  ASSERT_FALSE(TextsOf(pages, "Dachbereiche").empty());
  // The parent of an outline entry is itself an index into the outline, so positions are needed
  // here, not just InOutline. The value -1 stands for not found and must be ruled out before the
  // cast to size_t below, where it would become a huge index.
  int lasten = -1, zonen = -1;
  for (size_t i = 0; i < pages.outline.size(); ++i) {
    if (pages.outline[i].title == "Lasten") lasten = static_cast<int>(i);
    if (pages.outline[i].title == "Dachbereiche") zonen = static_cast<int>(i);
  }
  ASSERT_GE(lasten, 0);
  ASSERT_GE(zonen, 0);
  EXPECT_EQ(pages.outline[static_cast<size_t>(zonen)].parent, lasten);
}

TEST_F(ReportFeldTexteBinding, TableHeadsPrintTheTextsOfTheirHandlers) {
  // A chosen configuration of product line 0 with the long printout: roof zones, utilisation and statics tables.
  SetLangausdruck(project_.GetProjectInfos(), true);
  planning::SetProperty10069(project_.GetKonfigurationen()->Add(nullptr, 20013, "Konfiguration"), true);
  // The unit system is part of the case because the wind pressure head changes with it: "kN/m" in
  // metric, "lb/ft" in imperial.
  struct Case {
    uint8_t system;
    const char* text;
  } cases[] = {
      {kMetric, "Winddruck [kN/m]"}, {kMetric, "Windsog [kN/m]"}, {kImperial, "Winddruck [lb/ft]"},
      {kMetric, "Schiene"},          {kMetric, "Spannung"},        {kMetric, "Länge"},
      {kMetric, "Tragfähigkeit"},    {kMetric, "l [m]"},           {kMetric, "B"},
  };
  // Every case prints the whole report anew, and a failure names the missing text.
  for (const Case& c : cases) EXPECT_FALSE(TextsOf(Print(c.system), QString::fromUtf8(c.text)).empty()) << c.text;
}

}  // namespace
}  // namespace planner::report
