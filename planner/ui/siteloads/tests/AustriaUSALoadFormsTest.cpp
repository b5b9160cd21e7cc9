// The Austrian and US load pages through their widgets: a site of each
// country entered with the mouse and the keyboard, the town search and the
// pickers, the map, and the pages from the registry.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "planner/core/shell/Dictionary.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/core/siteloads/tests/SiteLoadsTestSupport.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/siteloads/LastParameterFormAUT.h"
#include "planner/ui/siteloads/SiteLoadPages.h"
#include "planner/ui/siteloads/ZResPicture.h"
#include "planner/ui/siteloads/ZoneMapView.h"
#include "planner/ui/siteloads/tests/SiteLoadGuiSupport.h"
#include "productstore/DBWlzSlzAUT_.h"
#include "statics/model/LastParameterListAUT.h"
#include "testing/HermeticRoot.h"

namespace planner::ui {
namespace {

using test::GermanProject;
using test::GermanTexts;

void Orte(TPLZListAUT& orte, bool) {
  const struct {
    const char* stadt;
    const char* bl;
    double vb0;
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

TEST(AustrianLoadFormTest, ASiteChosenFromTheTownListThenRefinedByHand) {
  GermanProject p;  // duopitch, 30 degrees, 8 m
  test::ScriptedSink sink;
  TLastParameterFormAUT form(sink, GermanTexts());
  form.Presenter().LoadTowns = Orte;
  form.InitPage(nullptr, p.Lasten(), p.Haus(), true, p.Konfigurationen());
  ShowActive(form);
  namespace lp = statics::LastParameterListAUT;
  EXPECT_EQ(form.ZoneMap()->Picture().size(), QSize(1500, 800)) << "the snow-zone map";
  EXPECT_TRUE(Child<QRadioButton>(&form, "rbAUT_Liste")->isChecked());
  EXPECT_FALSE(Child<QRadioButton>(&form, "rbDEU_SchneelastZone")->isEnabled());
  EXPECT_FALSE(Child<QComboBox>(&form, "cbDEU_SchneelastZone")->isEnabled());
  EXPECT_TRUE(Child<QLineEdit>(&form, "editDEU_Gelaendehoehe")->isEnabled());
  EXPECT_TRUE(Child<QLineEdit>(&form, "editGelaende")->isEnabled());
  EXPECT_FALSE(Child<QLineEdit>(&form, "edtVb0")->isEnabled());

  // The town search: "tirol" in any case shows the Tyrolean towns; Down and
  // Enter take the first of them.
  bool gesucht = false;
  WhenModal([&](QWidget* window) {
    EXPECT_EQ(window->objectName(), QStringLiteral("TSearchPLZFormAUT"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Postleitzahlsuche:"));
    auto* suche = Child<QLineEdit>(window, "editSearch");
    QTest::keyClicks(suche, QStringLiteral("TIROL"));
    auto* liste = Child<QTreeWidget>(window, "vstPLZList");
    int sichtbar = 0;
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
  QTest::qWait(20);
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
  EXPECT_EQ(lp::GetGelaendekategorie(p.Lasten()), 2);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 1.75 * 25.6 * 25.6 * 0.625 / 1000, 1e-9);
  EXPECT_EQ(Child<QLineEdit>(&form, "editGelaende")->text(), QStringLiteral("GelaendeAUTIII"));
  EXPECT_TRUE(Valid(&form, "imgValidWindlast"));

  Type(&form, "editDEU_Gelaendehoehe", QStringLiteral("728"));
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()), 1.935 * 2, 1e-9);

  // By hand: the zone list and vb,0 open up.
  Click(&form, "rbAUT_Manuell");
  EXPECT_FALSE(Child<QLineEdit>(&form, "edtAUT_Stadtname")->isEnabled());
  EXPECT_TRUE(Child<QRadioButton>(&form, "rbDEU_SchneeLastCustom")->isChecked());
  Click(&form, "rbDEU_SchneelastZone");
  Click(&form, "rbDEU_WindLastZone");
  ChooseLine(&form, "cbDEU_SchneelastZone", 3);  // "4"
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()), 2.898 * 2, 1e-9);
  Type(&form, "edtVb0", QStringLiteral("28"));
  EXPECT_EQ(lp::GetVb0(p.Lasten()), 28.0);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 1.75 * 28 * 28 * 0.625 / 1000, 1e-9);
  EXPECT_TRUE(Child<QLineEdit>(&form, "edtVb0")->text().endsWith(QStringLiteral("m/s")));
  EXPECT_FALSE(Child<QWidget>(&form, "panelExponiert")->isVisible());
  EXPECT_TRUE(sink.Shown().empty());
  Screenshot(&form, "austrian-load-page.png");
}

TEST(SiteLoadPagesTest, TheAustrianPageComesFromTheRegistryAndReadsTheDemoTowns) {
  testsupport::HermeticRoot root;
  root.LinkDemoData();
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
  EXPECT_EQ(host.lasten, 0) << "setting up reports nothing";
  const auto& orte = static_cast<TLastParameterFormAUT*>(widget)->Presenter().Orte();
  ASSERT_NE(orte, nullptr);
  EXPECT_GE(orte->Count(), 20) << "the demo sample of the shared data folder";
  Click(widget, "rbAUT_Manuell");
  EXPECT_GT(host.lasten, 0);
  loads->SetUnitSystem(1);
  EXPECT_TRUE(Child<QLineEdit>(widget, "editDEU_WindLastCustom")->text().endsWith(QStringLiteral("lb/ft²")));
  statics::LastParameterListAUT::SetGelaendekategorie(p.Lasten(), 2);
  registry.LoadResetFor(6)(p.Lasten());
  EXPECT_EQ(statics::LastParameterListAUT::GetGelaendekategorie(p.Lasten()), 0);
  LangList().Clear();
}

}  // namespace
}  // namespace planner::ui
