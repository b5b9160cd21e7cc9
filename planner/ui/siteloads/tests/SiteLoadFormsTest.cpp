// The German load page, the postcode search window and the exposed-site page
// through their widgets: a site entered by postcode, by zone and by value,
// stored in the load section and marked valid; the zone maps and sketches.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/core/siteloads/tests/SiteLoadsTestSupport.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/siteloads/ExponiertForm.h"
#include "planner/ui/siteloads/LastParameterForm.h"
#include "planner/ui/siteloads/SearchPLZForm.h"
#include "planner/ui/siteloads/SiteLoadPages.h"
#include "planner/ui/siteloads/ZResPicture.h"
#include "planner/ui/siteloads/ZoneMapView.h"
#include "planner/ui/siteloads/tests/SiteLoadGuiSupport.h"
#include "statics/model/Exponiert.h"
#include "statics/model/LastParameterList.h"

namespace planner::ui {
namespace {

namespace lp = statics::LastParameterList;
using test::GermanProject;
using test::GermanTexts;

// Supplies the postcode table from the test samples through the local source, the one source set
// here. The lambda captures nothing, so the returned object depends on no local of this function.
PLZListQuellen LocalSample() {
  PLZListQuellen quellen;
  quellen.lokal = [](TUniversalList& list) { test::FillPostcodes(list); };
  return quellen;
}

// The member order matters: the form is built with the sink and given pointers into the project's
// sections, so both are declared before it and destroyed after it.
class GermanLoadFormTest : public ::testing::Test {
 protected:
  GermanLoadFormTest() : form(sink, GermanTexts()) {
    const PLZListQuellen quellen = LocalSample();
    form.InitPage(nullptr, p.Lasten(), false, p.Konfigurationen(), true, p.Haus(), &quellen);
    // Hooked up after InitPage, so the counter starts at the first change made by a test and
    // leaves out the page's setting up.
    form.Presenter().OnChange = [this] { ++changes; };
    form.resize(1000, 640);
    form.show();
    // A constructor cannot use the ASSERT macros, which return from the function, so a window that
    // never shows is reported but does not stop the test.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  // The icon's state is a dynamic property; one that was never set reads as false, the same as an
  // invalid load.
  bool Valid(const char* icon) { return Child<QLabel>(&form, icon)->property("valid").toBool(); }

  GermanProject p;
  test::ScriptedSink sink;
  TLastParameterForm form;
  int changes = 0;
};

TEST_F(GermanLoadFormTest, ASiteEnteredByPostcodeIsStoredAndMarkedValid) {
  EXPECT_FALSE(Valid("imgValidSchneelast"));
  EXPECT_FALSE(Valid("imgValidWindlast"));
  EXPECT_EQ(form.ZoneMap()->Picture().size(), QSize(1148, 1505)) << "the wind map shows at first";
  bool searched = false;
  // The answer has to be queued before the click below: the search runs modally inside that click,
  // and mouseClick returns only once the window is closed.
  WhenModal([&searched](QWidget* window) {
    searched = window->objectName() == QLatin1String("TSearchPLZForm");
    auto* search = Child<QLineEdit>(window, "editSearch");
    QTest::keyClicks(search, "34x1");  // the letter is refused
    EXPECT_EQ(search->text(), QStringLiteral("341"));
    // Return accepts the match for the typed start "341", which is how the full postcode 34117
    // gets into the load section.
    QTest::keyClick(search, Qt::Key_Return);
  });
  QTest::mouseClick(Child<QWidget>(&form, "editDEU_PLZ"), Qt::LeftButton);
  EXPECT_TRUE(searched);
  EXPECT_EQ(lp::GetPLZ(p.Lasten()), "34117");
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.588897, 1e-6);
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.50);
  EXPECT_TRUE(lp::GetSchneelastGueltig(p.Lasten()));
  EXPECT_TRUE(Valid("imgValidSchneelast"));
  EXPECT_TRUE(Valid("imgValidWindlast"));
  // The widgets are checked as well as the section, because the page has to show the zones it
  // derived from the postcode.
  EXPECT_EQ(Child<QLineEdit>(&form, "editDEU_PLZ")->text(), QStringLiteral("34117"));
  EXPECT_EQ(Child<QComboBox>(&form, "cbDEU_SchneelastZone")->currentText(), QStringLiteral("2"));
  EXPECT_EQ(Child<QComboBox>(&form, "cbDEU_WindLastZone")->currentText(), QStringLiteral("1 - Binnenland"));
  // With a postcode as the source the zone lists only display the result, so the user must not be
  // able to change them.
  EXPECT_FALSE(Child<QComboBox>(&form, "cbDEU_SchneelastZone")->isEnabled());
  EXPECT_GT(changes, 0);
  Screenshot(&form, "german-load-page.png");
}

TEST_F(GermanLoadFormTest, ASiteEnteredByZoneAndAltitude) {
  // Manual input starts with directly typed loads; the two zone buttons then switch snow and wind
  // separately to their lists.
  Click(&form, "rbDEU_Manuell");
  Click(&form, "rbDEU_SchneelastZone");
  Click(&form, "rbDEU_WindLastZone");
  auto* schnee = Child<QComboBox>(&form, "cbDEU_SchneelastZone");
  auto* wind = Child<QComboBox>(&form, "cbDEU_WindLastZone");
  EXPECT_TRUE(schnee->isEnabled());
  EXPECT_FALSE(Child<QWidget>(&form, "editDEU_SchneelastCustom")->isEnabled());
  Type(&form, "editDEU_Gelaendehoehe", QStringLiteral("500"));
  EXPECT_DOUBLE_EQ(lp::GetGelaendehoehe(p.Lasten()), 500.0);
  // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so the
  // test emits it itself to reach the page's handler.
  schnee->setCurrentIndex(3);
  emit schnee->activated(3);  // "2a"
  wind->setCurrentIndex(3);
  emit wind->activated(3);  // "3 - Binnenland"
  // The stored snow zone counts from one while the list counts from zero: index 3 is stored as 4.
  EXPECT_EQ(lp::GetSchneelastzone(p.Lasten()), 4);
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()), 2.005575, 1e-6);
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.80);
  EXPECT_TRUE(Valid("imgValidSchneelast"));
  EXPECT_TRUE(Valid("imgValidWindlast"));
  // Hovering over the snow panel shows the snow map.
  QEvent hover(QEvent::HoverEnter);
  // sendEvent calls the handler before it returns, so the map can be checked at once. The size
  // tells the maps apart: snow is 1182 x 1566, wind 1148 x 1505.
  QApplication::sendEvent(Child<QWidget>(&form, "panelDEU_Schnee"), &hover);
  EXPECT_EQ(form.ZoneMap()->Picture().size(), QSize(1182, 1566));
}

TEST_F(GermanLoadFormTest, ASiteEnteredByValue) {
  Click(&form, "rbDEU_Manuell");
  // Postcode and altitude feed the derived loads only, so they are off while the loads are typed
  // in directly.
  EXPECT_FALSE(Child<QWidget>(&form, "editDEU_PLZ")->isEnabled());
  EXPECT_FALSE(Child<QWidget>(&form, "editDEU_Gelaendehoehe")->isEnabled());
  // The field takes the German decimal comma. Leaving it stores 1.25 and rewrites the text with
  // its unit, as checked below.
  Type(&form, "editDEU_SchneelastCustom", QStringLiteral("1,25"));
  Type(&form, "editDEU_WindLastCustom", QStringLiteral("0,7"));
  EXPECT_DOUBLE_EQ(lp::GetSchneelast(p.Lasten()), 1.25);
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.7);
  EXPECT_TRUE(lp::GetSchneelastGueltig(p.Lasten()));
  EXPECT_TRUE(lp::GetWindlastGueltig(p.Lasten()));
  EXPECT_TRUE(Valid("imgValidSchneelast"));
  EXPECT_EQ(Child<QLineEdit>(&form, "editDEU_SchneelastCustom")->text(), QStringLiteral("1,25 kN/m²"));
  Click(&form, "rbYes");
  EXPECT_TRUE(lp::GetExponierteLage(p.Lasten()));
}

// The window is opened on an empty table that is not marked loaded, so it shows a single row with
// the waiting text in its second column. The table is declared before the window and therefore
// outlives it.
TEST(SearchPLZFormTest, WaitsForTheTableThenListsItSortedByPostcode) {
  TPLZList table;
  TSearchPLZForm search(GermanTexts(), nullptr);
  search.SetPLZList(&table);
  auto* list = Child<QTreeWidget>(&search, "vstPLZList");
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Bitte warten Sie bis die Datenbank vollständig geladen ist."));
  EXPECT_EQ(search.windowTitle(), QStringLiteral("Postleitzahlsuche:"));
  test::FillPostcodes(table);
  // The flag is set after the rows are in, so a window that sees it finds the complete table.
  // qWaitFor keeps events running meanwhile, which any timer in the window needs.
  table.SetLoaded(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() > 1; }, 3000)) << "within a second of loading";
  // Postcodes are texts: the leading zero is kept and puts this one at the top of the sorted list.
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("04109"));
  QTest::keyClicks(Child<QLineEdit>(&search, "editSearch"), "8");
  int visible = 0;
  // The filter hides rows instead of removing them, so topLevelItemCount() stays the same and the
  // visible rows have to be counted; each adds 1.
  for (int i = 0; i < list->topLevelItemCount(); ++i) visible += !list->topLevelItem(i)->isHidden();
  EXPECT_EQ(visible, 4);
}

TEST(ZResPictureTest, NamesAreFoundWithoutRegardToCase) {
  QImage a, b;
  LoadZResPicture(QStringLiteral("MAPSLZ"), a);
  LoadZResPicture(QStringLiteral("mApSlZ"), b);
  EXPECT_EQ(a.size(), QSize(1182, 1566));
  EXPECT_EQ(a, b);
  QImage kuppe, klippe;
  LoadZResPicture(QStringLiteral("ExLageKuppe"), kuppe);
  LoadZResPicture(QStringLiteral("ExLageKlippe"), klippe);
  EXPECT_EQ(kuppe.size(), QSize(1976, 497));
  EXPECT_EQ(klippe.size(), QSize(1859, 497));
  // An image that already holds a map is passed in, to show that a failed load throws without
  // touching its target.
  QImage unchanged = a;
  EXPECT_THROW(LoadZResPicture(QStringLiteral("mapxyz"), unchanged), EZResError);
  EXPECT_EQ(unchanged, a);
  for (const ZResource& resource : ZResources()) {
    // Stops the test before the two reads below could run past the end of a shorter resource.
    ASSERT_GE(resource.size, 2u);
    EXPECT_EQ(resource.data[0], 0x78) << resource.name;
    EXPECT_EQ(resource.data[1], 0xDA) << resource.name << ": maximum compression";
  }
}

TEST(ExponiertFormTest, TheEditsComputeTheCoefficientAndTheKindSwitchesTheSketch) {
  GermanProject p;
  // The house height goes into the calculation, so it is set before the page is initialised with
  // the house.
  statics::SetGebaeudehoehe(p.Haus(), 10000.0);
  TExponiertForm form(GermanTexts());
  form.InitPage(nullptr, p.Exponiert(), p.Haus());
  form.resize(1000, 400);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.Sketch()->Picture().size(), QSize(1976, 497));
  Type(&form, "editEffektiveHoehe", QStringLiteral("50"));
  Type(&form, "edittatsaechlicheLaengeLuv", QStringLiteral("200"));
  Type(&form, "edittatsaechlicheLaengeLee", QStringLiteral("200"));
  // The tolerance is half a unit in the fourth decimal, the precision to which the expected
  // coefficient is given.
  EXPECT_NEAR(statics::GetTopographieBeiwert(p.Exponiert()), 1.4606, 5e-5);
  EXPECT_TRUE(statics::GetExponiert(p.Exponiert()));
  Screenshot(&form, "exposed-site-page.png");
  // Nothing is typed again: the click alone must recompute the coefficient from the same three
  // lengths, 1.4606 becoming 1.4193, and change the sketch. The widths 1976 and 1859 are those of
  // ExLageKuppe and ExLageKlippe.
  Click(&form, "rbKlippenUndSpruenge");
  EXPECT_EQ(form.Sketch()->Picture().size(), QSize(1859, 497));
  EXPECT_NEAR(statics::GetTopographieBeiwert(p.Exponiert()), 1.4193, 5e-5);
  EXPECT_EQ(Child<QLabel>(&form, "labelHoeheH")->text(), QStringLiteral("Höhe des Hügels H"));
}

// Takes the main window's place. Load and exposure reports are counted, and the other
// notifications do nothing.
class RecordingHost final : public PageHost {
 public:
  void ProjektInfoChanged() override {}
  void ExponiertChanged() override { ++exponiert; }
  void HausChanged() override {}
  void LastenChanged() override { ++lasten; }
  void PlanungChanged() override {}
  void StuecklisteChanged() override {}
  void KonfigurationChanged() override {}
  void BeginBusy() override {}
  void EndBusy() override {}
  int exponiert = 0;
  int lasten = 0;
};

TEST(SiteLoadPagesTest, TheGermanPagesComeFromTheRegistryAndReportTheirChanges) {
  // The language list is shared by the whole program, so it is filled before the pages are created
  // and cleared at the end for the tests that follow.
  languages::FillLangList_DEU(LangList());
  PageRegistry registry;
  RegisterGermanSiteLoadPages(registry);
  // The wind and snow page is registered per country, here for 0 and not for 1, while the
  // exposed-site page is found without a country.
  EXPECT_TRUE(registry.Has(PageKind::WindSchnee, 0));
  EXPECT_FALSE(registry.Has(PageKind::WindSchnee, 1));
  EXPECT_TRUE(registry.Has(PageKind::ExponierteLage));
  GermanProject p;
  RecordingHost host;
  const PageContext context{host, p.project, 0, 0, 0, 0, true, false, ""};
  std::unique_ptr<PlannerPage> loads = registry.Create(PageKind::WindSchnee, context, 0);
  ASSERT_NE(loads, nullptr);
  EXPECT_EQ(host.lasten, 0) << "setting up reports nothing";
  // A cast to a reference throws if the page is no PageWidget, so the test fails here instead of
  // going on with a null pointer.
  QWidget* widget = dynamic_cast<PageWidget&>(*loads).Widget();
  Click(widget, "rbYes");
  EXPECT_EQ(host.lasten, 1);
  EXPECT_EQ(Child<QAbstractButton>(widget, "rbYes")->text(), QStringLiteral("Ja"));
  loads->SetUnitSystem(1);
  // Only the unit changes; the number keeps its German decimal comma.
  EXPECT_EQ(Child<QLineEdit>(widget, "editDEU_WindLastCustom")->text(), QStringLiteral("0,00 lb/ft²"));
  std::unique_ptr<PlannerPage> exposed = registry.Create(PageKind::ExponierteLage, context);
  ASSERT_NE(exposed, nullptr);
  LangList().Clear();
}

}  // namespace
}  // namespace planner::ui
