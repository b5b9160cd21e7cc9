// The Austrian and US load pages through their widgets: a site of each
// country entered with the mouse and the keyboard, the town search and the
// pickers, the map, and the pages from the registry.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/shell/MainPresenter.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/core/siteloads/tests/SiteLoadsTestSupport.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/siteloads/LastParameterFormAUT.h"
#include "planner/ui/siteloads/LastParameterFormUSA.h"
#include "planner/ui/siteloads/SiteLoadPages.h"
#include "planner/ui/siteloads/ZResPicture.h"
#include "planner/ui/siteloads/ZoneMapView.h"
#include "planner/ui/siteloads/tests/SiteLoadGuiSupport.h"
#include "productstore/DBWlzSlzAUT_.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterListAU.h"
#include "statics/model/LastParameterListAUT.h"
#include "statics/model/LastParameterListFRA.h"
#include "statics/model/LastParameterListUK.h"
#include "statics/model/LastParameterListUSA_CBC.h"
#include "testing/HermeticRoot.h"

namespace planner::ui {
namespace {

using test::GermanProject;
using test::GermanTexts;

// Fills the town list without reading any data, in the shape LoadTowns expects, and ignores its
// second argument. Two of the four towns lie in Tirol, so a search for that state must leave
// exactly two rows. Innauen is the first of these, and its 25.6 and zone 3 are the values the form
// test expects after the choice.
void Orte(TPLZListAUT& orte, bool) {
  const struct {
    const char* stadt;
    const char* bl;
    double vb0;
    // The zone is text because an entry such as "2*" is not a plain number. The zone "3" of
    // Innauen still has to arrive in the load parameters as the number 3.
    const char* zone;
  } zeilen[] = {{"Donaufeld", "Wien", 25.1, "2*"},
                {"Innauen", "Tirol", 25.6, "3"},
                {"Zillerbach", "Tirol", 21.0, "4"},
                {"Wörthbrunn", "Kärnten", 18.4, "3"}};
  for (const auto& z : zeilen) {
    TUniversalObject* ort = TPLZListAUT::NewItem(orte);
    ort->SetName(z.stadt);
    ort->SetShortText(z.bl, TPLZListAUT::IdBL);
    ort->SetShortDouble(z.vb0, TPLZListAUT::IdVb0);
    ort->SetShortText(z.zone, TPLZListAUT::IdSLZ);
  }
}

// The steps build on each other through the same parameter list. The town supplies the snow zone
// and vb,0, the picker adds the terrain category and the altitude completes the ground snow load.
// The manual part then replaces zone and vb,0 while category and altitude stay as entered, so
// moving a step changes the numbers expected after it.
TEST(AustrianLoadFormTest, ASiteChosenFromTheTownListThenRefinedByHand) {
  GermanProject p;  // duopitch, 30 degrees, 8 m
  test::ScriptedSink sink;
  TLastParameterFormAUT form(sink, GermanTexts());
  // The loader is set before InitPage so that it is in place whenever the page first asks for its
  // towns.
  form.Presenter().LoadTowns = Orte;
  form.InitPage(nullptr, p.Lasten(), p.Haus(), true, p.Konfigurationen());
  ShowActive(form);
  namespace lp = statics::LastParameterListAUT;
  EXPECT_EQ(form.ZoneMap()->Picture().size(), QSize(1500, 800)) << "the snow-zone map";
  EXPECT_TRUE(Child<QRadioButton>(&form, "rbAUT_Liste")->isChecked());
  // While the town list is the source, zone and vb,0 are locked because the chosen town supplies
  // them. Altitude and terrain category stay open, since a town entry carries neither.
  EXPECT_FALSE(Child<QRadioButton>(&form, "rbDEU_SchneelastZone")->isEnabled());
  EXPECT_FALSE(Child<QComboBox>(&form, "cbDEU_SchneelastZone")->isEnabled());
  EXPECT_TRUE(Child<QLineEdit>(&form, "editDEU_Gelaendehoehe")->isEnabled());
  EXPECT_TRUE(Child<QLineEdit>(&form, "editGelaende")->isEnabled());
  EXPECT_FALSE(Child<QLineEdit>(&form, "edtVb0")->isEnabled());

  // The town search: "tirol" in any case shows the Tyrolean towns; Down and
  // Enter take the first of them.
  bool gesucht = false;
  // The script is registered before the click because that click opens the window it drives. The
  // flag set at its end tells the wait below that all of its steps have run.
  WhenModal([&](QWidget* window) {
    EXPECT_EQ(window->objectName(), QStringLiteral("TSearchPLZFormAUT"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Postleitzahlsuche:"));
    auto* suche = Child<QLineEdit>(window, "editSearch");
    QTest::keyClicks(suche, QStringLiteral("TIROL"));
    auto* liste = Child<QTreeWidget>(window, "vstPLZList");
    int sichtbar = 0;
    // The search hides rows and does not remove them, so topLevelItemCount would still count the
    // towns filtered out. Counting the rows that are not hidden gives 2 of the 4.
    for (int i = 0; i < liste->topLevelItemCount(); ++i) sichtbar += liste->topLevelItem(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(sichtbar, 2);
    EXPECT_EQ(liste->headerItem()->text(1), QStringLiteral("Bundesland"));
    Screenshot(window, "austrian-town-search.png");
    QTest::keyClick(suche, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Return);
    gesucht = true;
  });
  QApplication::setActiveWindow(&form);
  QTest::mouseClick(Child<QLineEdit>(&form, "edtAUT_Stadtname"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return gesucht; }, 5000));
  // The script can end while the search window is still closing, before the form has taken over
  // the town. The result of this wait is dropped because the next line checks the same condition
  // and prints the name found if the time ran out.
  QTest::qWaitFor([&] { return lp::GetStadtname(p.Lasten()) == "Innauen"; }, 5000);
  EXPECT_EQ(lp::GetStadtname(p.Lasten()), "Innauen");
  EXPECT_EQ(lp::GetSchneelastzone(p.Lasten()), 3);
  EXPECT_EQ(Child<QComboBox>(&form, "cbDEU_SchneelastZone")->currentText(), QStringLiteral("3"));
  EXPECT_EQ(Child<QLineEdit>(&form, "edtAUT_Stadtname")->text(), QStringLiteral("Innauen"));
  EXPECT_TRUE(Valid(&form, "imgValidSchneelast"));
  EXPECT_FALSE(Valid(&form, "imgValidWindlast")) << "no terrain category yet";

  // The terrain category from the keyboard: Tab from II to III, then Space.
  EXPECT_TRUE(PickWithKeyboard(&form, "editGelaende", "TGKatFormAUT", [](QWidget* picker) {
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Geländekategorie"));
    QTest::keyClick(picker->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(picker->focusWidget()->objectName(), QStringLiteral("btnGKAUTIII"));
    QTest::keyClick(picker->focusWidget(), Qt::Key_Space);
  }));
  // Category III is stored as 2, the place of its button in the picker, and not as 3. The value 0
  // means that no category is chosen, which is also what a reset leaves.
  EXPECT_EQ(lp::GetGelaendekategorie(p.Lasten()), 2);
  // The pressure uses the town's vb,0: 25.6 squared is 655.36, times 0.625 is 409.6, times 1.75 is
  // 716.8, and divided by 1000 this gives 0.7168. The house height and category III are both
  // behind the factor 1.75, so a change to either moves this value.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 1.75 * 25.6 * 25.6 * 0.625 / 1000, 1e-9);
  EXPECT_EQ(Child<QLineEdit>(&form, "editGelaende")->text(), QStringLiteral("GelaendeAUTIII"));
  EXPECT_TRUE(Valid(&form, "imgValidWindlast"));

  // At 728 m the altitude factor is exactly 2, so the expected ground load is the zone 3 value at
  // 0 m doubled: 1.935 becomes 3.87.
  Type(&form, "editDEU_Gelaendehoehe", QStringLiteral("728"));
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()), 1.935 * 2, 1e-9);

  // By hand: the zone list and vb,0 open up.
  Click(&form, "rbAUT_Manuell");
  EXPECT_FALSE(Child<QLineEdit>(&form, "edtAUT_Stadtname")->isEnabled());
  // Manual entry starts with the directly typed snow load. The two zone buttons therefore have to
  // be clicked before the zone list and vb,0 can be used.
  EXPECT_TRUE(Child<QRadioButton>(&form, "rbDEU_SchneeLastCustom")->isChecked());
  Click(&form, "rbDEU_SchneelastZone");
  Click(&form, "rbDEU_WindLastZone");
  ChooseLine(&form, "cbDEU_SchneelastZone", 3);  // "4"
  // The altitude of 728 m has survived the change to manual entry, so the zone 4 value is doubled
  // as well: 2.898 becomes 5.796.
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()), 2.898 * 2, 1e-9);
  Type(&form, "edtVb0", QStringLiteral("28"));
  EXPECT_EQ(lp::GetVb0(p.Lasten()), 28.0);
  // Only vb,0 has changed. Category III is still stored from the town part, so the factor stays
  // 1.75 and 28 squared, 784, gives 0.8575.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 1.75 * 28 * 28 * 0.625 / 1000, 1e-9);
  EXPECT_TRUE(Child<QLineEdit>(&form, "edtVb0")->text().endsWith(QStringLiteral("m/s")));
  EXPECT_FALSE(Child<QWidget>(&form, "panelExponiert")->isVisible());
  EXPECT_TRUE(sink.Shown().empty());
  Screenshot(&form, "austrian-load-page.png");
}

// This test covers what the form test skips: creation through the registry, the real town data and
// the reports to the host. The country number 6 has to be the same in the context, in Create and
// in LoadResetFor.
TEST(SiteLoadPagesTest, TheAustrianPageComesFromTheRegistryAndReadsTheDemoTowns) {
  // The root and its demo data come first because the page created below reads its towns from
  // there.
  testsupport::HermeticRoot root;
  root.LinkDemoData();
  // The page takes its texts from the shared language list, so the list is filled before the page
  // exists. The test clears it again at its end, so that later tests do not find these texts.
  languages::FillLangList_DEU(LangList());
  PageRegistry registry;
  RegisterAustriaUSASiteLoadPages(registry);
  GermanProject p;
  CountingHost host;
  const PageContext context{host, p.project, 0, 6, 0, 0, true, false, ""};
  std::unique_ptr<PlannerPage> loads = registry.Create(PageKind::WindSchnee, context, 6);
  ASSERT_NE(loads, nullptr);
  QWidget* widget = dynamic_cast<PageWidget&>(*loads).Widget();
  EXPECT_EQ(widget->objectName(), QStringLiteral("TLastParameterFormAUT"));
  EXPECT_EQ(Child<QAbstractButton>(widget, "rbAUT_Liste")->text(), QStringLiteral("Ort"));
  // The counter separates setup from input. It must still be 0 after the page has filled its
  // widgets, and only the click further down may raise it.
  EXPECT_EQ(host.lasten, 0) << "setting up reports nothing";
  const auto& orte = static_cast<TLastParameterFormAUT*>(widget)->Presenter().Orte();
  ASSERT_NE(orte, nullptr);
  // A lower bound is used so that the sample can grow without breaking the test.
  EXPECT_GE(orte->Count(), 20) << "the demo sample of the shared data folder";
  Click(widget, "rbAUT_Manuell");
  EXPECT_GT(host.lasten, 0);
  // Unit system 1 is the imperial one. The switch goes to the page that already exists, which has
  // to rewrite the unit in its fields without being created again.
  loads->SetUnitSystem(1);
  EXPECT_TRUE(Child<QLineEdit>(widget, "editDEU_WindLastCustom")->text().endsWith(QStringLiteral("lb/ft²")));
  // A category is stored first so that the 0 read afterwards comes from the reset and not from a
  // field that was never set.
  statics::LastParameterListAUT::SetGelaendekategorie(p.Lasten(), 2);
  registry.LoadResetFor(6)(p.Lasten());
  EXPECT_EQ(statics::LastParameterListAUT::GetGelaendekategorie(p.Lasten()), 0);
  LangList().Clear();
}

// Helpers for the US page: a wheel turn over the map.
void Wheel(QWidget* map, QPoint at, int delta) {
  // The turn is passed as an angle, where 120 is one notch and a negative value turns the wheel
  // down; the pixel delta stays empty. The event needs the position in the map's own coordinates
  // and on the screen. sendEvent delivers it at once, so the caller can check the picture directly
  // after the call.
  QWheelEvent event(QPointF(at), QPointF(map->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(map, &event);
}

// Input and display are imperial while the parameter list keeps metric values, so each typed
// number is checked in both places. The snow load becomes valid only after the pickers have been
// used, and the map part works on the same form afterwards.
TEST(UsLoadFormTest, ASiteEnteredInImperialUnitsThroughThePickersAndTheMapZoom) {
  GermanProject p;  // duopitch, 8 m
  // At 20 degrees the roof is flat enough for Cs 1.0 and steep enough to stay clear of the
  // low-slope minimum, so the bare 0.7 pg can be expected below.
  statics::SetTraufwinkel(p.Haus(), 20.0);
  test::ScriptedSink sink;
  TLastParameterFormUSA form(sink, GermanTexts());
  form.InitPage(nullptr, p.Lasten(), p.Haus(), p.Konfigurationen());
  // The units are switched after InitPage and before anything is typed, so that the entries below
  // are read as lb/ft² and mph.
  form.Presenter().SetEinheitenSystem(1);
  ShowActive(form);
  namespace lp = statics::LastParameterListUSA_CBC;
  for (const char* hidden : {"edtThermalCond", "lblThermalCond", "editDEU_RValue", "lblRValue", "cbIsVentilated"}) {
    EXPECT_FALSE(Child<QWidget>(&form, hidden)->isVisible()) << hidden;
  }
  // The user cannot enter the thermal condition, as its controls are hidden. The page has to store
  // 1 itself.
  EXPECT_EQ(lp::GetThermalCondition(p.Lasten()), 1);
  EXPECT_FALSE(Valid(&form, "imgValidSchneelast"));

  Type(&form, "edtGroundsnow", QStringLiteral("25"));
  // 25 lb/ft² times 0.04788 is 1.197 kN/m². The tolerance covers the rounding of the expected
  // number.
  EXPECT_NEAR(lp::GetGrundschneelast(p.Lasten()), 1.197, 5e-4);
  EXPECT_TRUE(Child<QLineEdit>(&form, "edtGroundsnow")->text().startsWith(QStringLiteral("25,0")));
  EXPECT_TRUE(Child<QLineEdit>(&form, "edtGroundsnow")->text().endsWith(QStringLiteral("lb/ft²")));
  Type(&form, "edtWindspeed", QStringLiteral("115"));
  // 115 mph times 0.44704 is 51.41 m/s. The wind side is already valid with the speed alone,
  // before a terrain category has been picked.
  EXPECT_NEAR(lp::GetWindgeschwindigkeit(p.Lasten()), 51.41, 5e-3);
  EXPECT_TRUE(Valid(&form, "imgValidWindlast"));

  // Each picker from the keyboard: Tab from the first button to the second, then Space.
  const struct {
    // Each row names the page's field, the window that opens from it and the button that one Tab
    // must reach. The focus check on that button also pins the tab order inside the picker.
    const char* field;
    const char* picker;
    const char* second;
  } pickers[] = {{"editGelaende", "TGKatFormUSA", "btnGK2USA"},
                 {"editUmgebung", "TUmgebungFormUSA", "btnUm2USA"},
                 {"edtImportanceLevel", "TILFormUSA", "btnIL2USA"},
                 {"edtSurface", "TSurfaceFormUSA", "btnSF2USA"}};
  for (const auto& picker : pickers) {
    EXPECT_TRUE(PickWithKeyboard(&form, picker.field, picker.picker, [&](QWidget* window) {
      // The name is wrapped in a std::string because comparing two const char pointers would
      // compare addresses and not text.
      if (std::string(picker.picker) == "TGKatFormUSA") Screenshot(window, "us-terrain-picker.png");
      QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(window->focusWidget()->objectName(), QLatin1String(picker.second));
      QTest::keyClick(window->focusWidget(), Qt::Key_Space);
    })) << picker.picker;
  }
  // pf = 0.7 x 1.197, Cs 1.0 at 20 degrees; the ice load twice pf.
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.7 * 25 * 0.0478803374606, 1e-9);
  // The factor turns lb/ft² into kN/m² and is written out in full because the tolerance is 1e-9.
  // With pg 1.197 the snow load is about 0.838 and the ice load about 1.676.
  EXPECT_NEAR(lp::GetEislast(p.Lasten()), 1.4 * 25 * 0.0478803374606, 1e-9);
  EXPECT_TRUE(Valid(&form, "imgValidSchneelast"));
  EXPECT_EQ(Child<QLineEdit>(&form, "edtImportanceLevel")->text(), QStringLiteral("II = normal: 1,00"));
  EXPECT_EQ(Child<QLineEdit>(&form, "editGelaende")->text(), QStringLiteral("C: Offenes Gelände"));

  // The map: fitted into its view; a wheel-down zooms to the view's size, one
  // to one around the point under the mouse; a second does nothing; up restores.
  ZoneMapView* map = form.ZoneMap();
  const QSize fitted = map->Picture().size();
  ASSERT_FALSE(fitted.isEmpty());
  // The fitted picture must differ in size from the view. If they were equal, the size checks
  // below could not tell the zoomed state from the fitted one.
  EXPECT_NE(fitted, map->size());
  QImage full;
  LoadZResPicture(QStringLiteral("mapwlzusa"), full);
  // The point lies away from the middle on purpose. At the centre of the view, a zoom that ignored
  // the mouse would show the same pixel.
  const QPoint at(map->width() / 3, map->height() / 3);
  Wheel(map, at, -120);
  ASSERT_EQ(map->Picture().size(), map->size());
  // The mouse position is scaled from the view to the full map. With a view 300 wide, a map 1500
  // wide and the mouse at 100, bx is 1500 x 100 / 300 = 500. Multiplying before dividing keeps the
  // integer result from collapsing to 0. That map pixel must then appear in the middle of the
  // zoomed picture.
  const int bx = full.width() * at.x() / map->width();
  const int by = full.height() * at.y() / map->height();
  EXPECT_EQ(map->Picture().pixelColor(map->width() / 2, map->height() / 2), full.pixelColor(bx, by));
  // The cache key changes when a picture is replaced or altered. An unchanged key after the second
  // turn shows that the map was not drawn again, which equal sizes alone would not prove.
  const qint64 zoomed = map->Picture().cacheKey();
  Wheel(map, at, -120);
  EXPECT_EQ(map->Picture().cacheKey(), zoomed);
  Wheel(map, at, 120);
  EXPECT_EQ(map->Picture().size(), fitted);
  Screenshot(&form, "us-load-page.png");
  // The hover event is sent straight to the snow panel, so the change to the snow map does not
  // depend on the real mouse position.
  QEvent hover(QEvent::HoverEnter);
  QApplication::sendEvent(Child<QWidget>(&form, "panelDEU_Schnee"), &hover);
  EXPECT_EQ(form.Presenter().AktuelleKarte(), std::string("mapslzusa"));
  EXPECT_TRUE(sink.Shown().empty());
}

// Values of one country are stored before the next is chosen, so each switch has something to
// clear. The test also follows the measurement system, which turns imperial for the USA and metric
// again for Italy.
TEST(SiteLoadPagesTest, SwitchingFromFranceToTheUsaAndOnToItaly) {
  test::TempRegistry temp;
  test::RecordingView view;
  test::ScriptedSink sink;
  PageRegistry pages;
  RegisterFranceSpainItalySiteLoadPages(pages);
  RegisterAustriaUSASiteLoadPages(pages);
  MainPresenter m(view, sink, pages, temp.registry, test::FillDictionary);
  m.SetLocalMode(true);
  m.Params().AddParam("FixingSystem", static_cast<int32_t>(0));
  m.ApplyHostParameters();
  m.StartUp();
  m.FormShow();
  // The widget is looked up at each use because a change of country puts another page in place. A
  // pointer kept from the French page would no longer belong to the page on show.
  auto form = [&m] { return dynamic_cast<PageWidget&>(*m.Page(PageKind::WindSchnee)).Widget(); };

  m.Execute("actLandF");
  ASSERT_NE(m.Page(PageKind::WindSchnee), nullptr);
  EXPECT_EQ(form()->objectName(), QStringLiteral("TLastParameterFormFRA"));
  // The list is fetched once and read again after both switches, so the test relies on the project
  // keeping the same object and changing only its contents.
  TUniversalObject* lasten = m.Project().GetLastparameter();
  statics::LastParameterListFRA::SetGelaendekategorie(lasten, 4);
  statics::LastParameterListFRA::SetSchneelastzone(lasten, 3);

  m.Execute("actLandUSA_CBC");
  int32_t kategorie = 0;
  // A null return means that the property is absent, which is stricter than reading 0. The same id
  // is read as a number here and as a truth value after the US section, so a leftover from one
  // country could be taken for another country's setting.
  EXPECT_EQ(lasten->GetShortLongInt(80016, kategorie), nullptr) << "the French category is gone";
  EXPECT_EQ(statics::LastParameterListUSA_CBC::GetGelaendekategorie(lasten), 0);
  EXPECT_EQ(statics::LastParameterListUSA_CBC::GetThermalCondition(lasten), 1) << "the US page fixed it";
  EXPECT_EQ(m.MeasurementSystem(), kImperial);
  EXPECT_EQ(form()->objectName(), QStringLiteral("TLastParameterFormUSA"));
  EXPECT_TRUE(Child<QLineEdit>(form(), "edtGroundsnow")->text().endsWith(QStringLiteral("lb/ft²")));
  EXPECT_TRUE(Child<QLineEdit>(form(), "edtWindspeed")->text().endsWith(QStringLiteral("mph")));

  m.Execute("actLandI");
  EXPECT_EQ(m.MeasurementSystem(), kMetric);
  EXPECT_EQ(form()->objectName(), QStringLiteral("TLastParameterFormITA"));
  bool belueftet = false;
  EXPECT_EQ(lasten->GetShortBoolean(80016, belueftet), nullptr) << "the US section is reset";
  EXPECT_TRUE(Child<QLineEdit>(form(), "editDEU_WindLastCustom")->text().endsWith(QStringLiteral("kN/m²")));
  LangList().Clear();
}

// A house change recomputes the stored loads of the UK, Australia, Austria
// and the USA through the main window and the country's real page: the roof
// pitch of the duopitch house moves the snow load to the value worked out by
// hand for the site entered.
//   UK, zone 1 at 100 m: sk = 0.15 + 0.15 = 0.30; mu 1.2 at 30 degrees, 0.6
//     at 45; s = sk mu cos.
//   Australia, AS, level 2, 1000 m: sg = 1.5 x 1.0 x (2.8 - 1.2) = 2.4;
//     mu = 0.7 (60 - pitch) / 50, so 0.42 and 0.21; kU 1.0; s = sg mu cos.
//   Austria, zone 1 at 0 m: sk = 1.0362; mu 0.8 at 30, 0.4 at 45.
//   USA, C, partially exposed, II, other surface, pg 1.2: pf = 0.7 pg =
//     0.84 with Cs 1.0 up to 30 degrees; at 10 degrees the low-slope minimum
//     0.96 counts.
TEST(SiteLoadPagesTest, AHouseChangeRecomputesTheLoadsThatDependOnTheRoof) {
  testsupport::HermeticRoot root;
  root.LinkDemoData();
  test::TempRegistry temp;
  test::RecordingView view;
  test::ScriptedSink sink;
  PageRegistry pages;
  RegisterUkAustraliaSiteLoadPages(pages);
  RegisterAustriaUSASiteLoadPages(pages);
  MainPresenter m(view, sink, pages, temp.registry, test::FillDictionary);
  m.SetLocalMode(true);
  m.Params().AddParam("FixingSystem", static_cast<int32_t>(0));
  m.ApplyHostParameters();
  m.StartUp();
  m.FormShow();
  const double c30 = std::cos(30.0 * std::numbers::pi / 180.0), c45 = std::cos(std::numbers::pi / 4);
  const struct {
    // The site function writes the inputs straight into the parameter list, past the widgets, and
    // the snow function reads the result. The numbers before and after belong to 30 degrees and to
    // the second pitch. For the UK these are 0.30 x 1.2 x 0.8660 = 0.3118 and 0.30 x 0.6 x 0.7071
    // = 0.1273.
    const char* action;
    std::function<void(TUniversalObject*)> site;
    std::function<double(TUniversalObject*)> snow;
    // Three countries go to a steeper roof, where the snow load falls. The USA goes down to 10
    // degrees, where the minimum replaces 0.84 and the load rises.
    double secondPitch;
    double before, after;
  } countries[] = {
      {"actLandGB",
       [](TUniversalObject* l) {
         statics::LastParameterListUK::SetSchneelastzone(l, 1);
         statics::LastParameterListUK::SetGelaendehoehe(l, 100.0);
       },
       statics::LastParameterListUK::GetSchneelast, 45.0, 0.30 * 1.2 * c30, 0.30 * 0.6 * c45},
      {"actLandAU",
       [](TUniversalObject* l) {
         // The site class AS from the sums above is stored as the number 3.
         statics::LastParameterListAU::SetSchneelastzone(l, 3);
         statics::LastParameterListAU::SetImportanceLevel(l, 2);
         statics::LastParameterListAU::SetGelaendehoehe(l, 1000.0);
       },
       statics::LastParameterListAU::GetSchneelast, 45.0, 2.4 * 0.42 * c30, 2.4 * 0.21 * c45},
      {"actLandAUT",
       [](TUniversalObject* l) {
         statics::LastParameterListAUT::SetSchneelastzone(l, 1);
         statics::LastParameterListAUT::SetGelaendehoehe(l, 0.0);
       },
       statics::LastParameterListAUT::GetSchneelast, 45.0, 1.0362 * 0.8 * c30, 1.0362 * 0.4 * c45},
      {"actLandUSA_CBC",
       [](TUniversalObject* l) {
         namespace us = statics::LastParameterListUSA_CBC;
         us::SetGelaendekategorie(l, 2);
         us::SetUmgebung(l, 2);
         us::SetImportanceLevel(l, 2);
         us::SetSurface(l, 2);
         us::SetGrundschneelast(l, 1.2);
       },
       statics::LastParameterListUSA_CBC::GetSchneelast, 10.0, 0.84, 0.96},
  };
  for (const auto& c : countries) {
    SCOPED_TRACE(c.action);
    m.Execute(c.action);
    ASSERT_NE(m.Page(PageKind::WindSchnee), nullptr);
    TUniversalObject* lasten = m.Project().GetLastparameter();
    TUniversalObject* haus = m.Project().GetHausparameter();
    // The roof form and the first pitch are set again in each round, since the round before has
    // left its second pitch behind. For Austria, for example, the house would otherwise still
    // stand at 45 degrees.
    statics::SetDachform(haus, 3);
    statics::SetTraufwinkel(haus, 30.0);
    c.site(lasten);
    // The setters only write values. HausChanged starts the calculation, so it has to follow both
    // the house and the site entries. The second call comes after a change of the pitch alone,
    // which ties the new load to the roof.
    m.HausChanged();
    EXPECT_NEAR(c.snow(lasten), c.before, 1e-9);
    statics::SetTraufwinkel(haus, c.secondPitch);
    m.HausChanged();
    EXPECT_NEAR(c.snow(lasten), c.after, 1e-9);
  }
  LangList().Clear();
}

// Where Enter in the named control puts the focus, and where Tab does.
std::pair<QString, QString> EnterAndTabFrom(QWidget* form, const char* name) {
  QWidget* field = Child<QWidget>(form, name);
  const auto landing = [form, field](Qt::Key key) {
    QApplication::setActiveWindow(form);
    // The field is focused afresh for each key, so Enter and Tab start from the same place. This
    // focus reason does not open the field's own picker: the US test expects the first picker
    // asked for to be that of the field reached.
    field->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClick(field, key);
    QTest::qWait(10);  // a picker field reached opens its picker after the key
    // With no focus anywhere the name is empty, so the comparison fails with a readable value and
    // no null pointer is followed.
    return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString();
  };
  const QString afterEnter = landing(Qt::Key_Return);
  return {afterEnter, landing(Qt::Key_Tab)};
}

// Enter in the Austrian inputs moves the focus on as Tab does, in both
// input variants, and an edit keeps what was typed.
TEST(AustrianLoadFormTest, EnterMovesToTheNextControlInTabOrder) {
  GermanProject p;
  test::ScriptedSink sink;
  TLastParameterFormAUT form(sink, GermanTexts());
  form.Presenter().LoadTowns = Orte;
  std::vector<std::string> asked;
  // The replacement notes the picker's name and answers as if it had been cancelled. No modal
  // window stops the key sequence, and the stored values stay as they are.
  form.ShowPicker = [&asked](const PickerLayout& picker, int) -> std::optional<int> {
    asked.push_back(picker.name);
    return std::nullopt;
  };
  form.ShowTownSearch = [&asked](const TPLZListAUT&) -> std::optional<std::string> {
    asked.push_back("TSearchPLZFormAUT");
    return std::nullopt;
  };
  form.InitPage(nullptr, p.Lasten(), p.Haus(), true, p.Konfigurationen());
  ShowActive(form);
  const auto movesAsTab = [&form](std::initializer_list<const char*> fields) {
    for (const char* name : fields) {
      SCOPED_TRACE(name);
      const auto [enter, tab] = EnterAndTabFrom(&form, name);
      EXPECT_EQ(enter, tab);
      // Enter and Tab would also agree if neither moved the focus, so the field reached must
      // differ from the starting one.
      EXPECT_NE(enter, QLatin1String(name));
    }
  };
  movesAsTab({"edtAUT_Stadtname", "editGelaende", "editDEU_Gelaendehoehe"});  // town list
  Click(&form, "rbAUT_Manuell");
  // The direct inputs are checked before the zone buttons are clicked, because a disabled field
  // cannot take the focus. The next group needs the zone variant for the same reason.
  movesAsTab({"editDEU_SchneelastCustom", "editDEU_WindLastCustom"});
  Click(&form, "rbDEU_WindLastZone");
  Click(&form, "rbDEU_SchneelastZone");
  movesAsTab({"edtVb0", "cbDEU_SchneelastZone", "editDEU_Gelaendehoehe", "editGelaende"});

  auto* vb0 = Child<QLineEdit>(&form, "edtVb0");
  QApplication::setActiveWindow(&form);
  vb0->setFocus(Qt::OtherFocusReason);
  // Selecting the whole text makes the typed 27 replace the old value and not join it. Return then
  // has to store the number as well as move the focus.
  vb0->selectAll();
  QTest::keyClicks(vb0, QStringLiteral("27"));
  QTest::keyClick(vb0, Qt::Key_Return);
  EXPECT_FALSE(vb0->hasFocus());
  EXPECT_EQ(statics::LastParameterListAUT::GetVb0(p.Lasten()), 27.0);
  EXPECT_NE(std::find(asked.begin(), asked.end(), "TGKatFormAUT"), asked.end()) << "the terrain field was reached";
}

// Enter in the US inputs moves the focus on as Tab does: from the altitude to
// the ground snow load, from there into the exposure picker's field (which
// opens it), from the wind speed to the hurricane box, and from the box,
// which it does not tick, round to the importance field.
TEST(UsLoadFormTest, EnterMovesToTheNextControlInTabOrder) {
  GermanProject p;
  test::ScriptedSink sink;
  TLastParameterFormUSA form(sink, GermanTexts());
  std::vector<std::string> asked;
  form.ShowPicker = [&asked](const PickerLayout& picker, int) -> std::optional<int> {
    asked.push_back(picker.name);
    return std::nullopt;
  };
  form.InitPage(nullptr, p.Lasten(), p.Haus(), p.Konfigurationen());
  ShowActive(form);
  // The rows form a closed ring: each target is the next row's start, and the last leads back to
  // the altitude. Unlike the Austrian test this one fixes the names, so a new control in the tab
  // order needs its own row.
  const struct {
    const char* from;
    const char* to;
    const char* picker;  // the picker the field reached opens, or none
  } steps[] = {{"editDEU_Gelaendehoehe", "edtGroundsnow", nullptr},
               {"edtGroundsnow", "editUmgebung", "TUmgebungFormUSA"},
               {"editUmgebung", "edtSurface", "TSurfaceFormUSA"},
               {"edtSurface", "edtWindspeed", nullptr},
               {"edtWindspeed", "cbHurricanProne", nullptr},
               {"cbHurricanProne", "edtImportanceLevel", "TILFormUSA"},
               {"edtImportanceLevel", "editGelaende", "TGKatFormUSA"},
               {"editGelaende", "editDEU_Gelaendehoehe", nullptr}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.from);
    // The list is emptied before each step, and Enter is tried before Tab. Its first entry is
    // therefore the picker that Enter opened.
    asked.clear();
    const auto [enter, tab] = EnterAndTabFrom(&form, step.from);
    EXPECT_EQ(enter, QLatin1String(step.to));
    EXPECT_EQ(tab, QLatin1String(step.to));
    if (step.picker != nullptr) EXPECT_EQ(asked.front(), step.picker);
  }
  EXPECT_FALSE(Child<QCheckBox>(&form, "cbHurricanProne")->isChecked());
  EXPECT_FALSE(statics::LastParameterListUSA_CBC::GetHurricaneProne(p.Lasten()));

  auto* hoehe = Child<QLineEdit>(&form, "editDEU_Gelaendehoehe");
  QApplication::setActiveWindow(&form);
  hoehe->setFocus(Qt::OtherFocusReason);
  hoehe->selectAll();
  QTest::keyClicks(hoehe, QStringLiteral("500"));
  QTest::keyClick(hoehe, Qt::Key_Return);
  EXPECT_TRUE(Child<QWidget>(&form, "edtGroundsnow")->hasFocus());
  EXPECT_EQ(statics::LastParameterListUSA_CBC::GetGelaendehoehe(p.Lasten()), 500.0);
}

}  // namespace
}  // namespace planner::ui
