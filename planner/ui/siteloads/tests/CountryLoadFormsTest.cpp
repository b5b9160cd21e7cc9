// The French, Spanish and Italian load pages through their widgets: a site
// of each country entered with the mouse and the keyboard, its pickers, its
// messages in the page's dialog, its maps, and the pages from the registry.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/core/siteloads/tests/SiteLoadsTestSupport.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/siteloads/LastParameterFormESP.h"
#include "planner/ui/siteloads/LastParameterFormFRA.h"
#include "planner/ui/siteloads/LastParameterFormITA.h"
#include "planner/ui/siteloads/SiteLoadPages.h"
#include "planner/ui/siteloads/ZResPicture.h"
#include "planner/ui/siteloads/ZoneMapView.h"
#include "planner/ui/siteloads/tests/SiteLoadGuiSupport.h"
#include "statics/model/LastParameterListFRA.h"
#include "statics/model/LastParameterListITA.h"

namespace planner::ui {
namespace {

using test::GermanProject;
using test::GermanTexts;

// The zones come first, then the category and the altitude, and each result is checked as soon as
// its inputs are complete. Snow is valid with its zone alone, while wind also needs the category.
TEST(FrenchLoadFormTest, ASiteEnteredWithKeyboardAndMouse) {
  GermanProject p;  // duopitch, 30 degrees
  statics::SetGebaeudehoehe(p.Haus(), 10000.0);
  test::ScriptedSink sink;
  TLastParameterFormFRA form(sink, GermanTexts());
  form.InitPage(nullptr, p.Lasten(), p.Konfigurationen(), p.Haus());
  ShowActive(form);
  // The picture size tells which map is on show: 1264 x 1328 is the wind map and 1001 x 983 the
  // snow map that appears on hovering.
  EXPECT_EQ(form.ZoneMap()->Picture().size(), QSize(1264, 1328)) << "the wind map shows at first";
  EXPECT_FALSE(Valid(&form, "imgValidSchneelast"));
  EXPECT_FALSE(Valid(&form, "imgValidWindlast"));

  ChooseLine(&form, "cbDEU_WindLastZone", 1);    // "2"
  ChooseLine(&form, "cbDEU_SchneelastZone", 1);  // "A2"
  namespace lp = statics::LastParameterListFRA;
  EXPECT_EQ(lp::GetWindlastzone(p.Lasten()), 2);
  // The ground load of A2 is 0.45 before an altitude is entered, and 0.45 x 0.8 x cos 30 gives
  // 0.3118.
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.3118, 5e-5);
  EXPECT_TRUE(Valid(&form, "imgValidSchneelast"));

  // The category picker from the keyboard: Tab twice from "I" to "IIIa", then Space.
  EXPECT_TRUE(PickWithKeyboard(&form, "editGelaende", "TGKatFormFRA", [](QWidget* picker) {
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Geländekategorie"));
    QTest::keyClick(picker->focusWidget(), Qt::Key_Tab);
    QTest::keyClick(picker->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(picker->focusWidget()->objectName(), QStringLiteral("btnGKFRAIIIa"));
    QTest::keyClick(picker->focusWidget(), Qt::Key_Space);
  }));
  EXPECT_EQ(lp::GetGelaendekategorie(p.Lasten()), 3);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.6736, 5e-5);
  EXPECT_EQ(Child<QLineEdit>(&form, "editGelaende")->text(), QStringLiteral("Kategorie III"));
  EXPECT_TRUE(Valid(&form, "imgValidWindlast"));
  // Escape keeps the category.
  form.setFocus();
  // The picker opens when its field gains the focus, so the focus was first taken back to the
  // form. Category 3 must still be stored afterwards.
  EXPECT_TRUE(PickWithKeyboard(&form, "editGelaende", "TGKatFormFRA",
                               [](QWidget* picker) { QTest::keyClick(picker, Qt::Key_Escape); }));
  EXPECT_EQ(lp::GetGelaendekategorie(p.Lasten()), 3);

  Type(&form, "editDEU_Gelaendehoehe", QStringLiteral("500"));
  // At 500 m the altitude adds 0.30 to the 0.45 of the zone, which gives 0.75.
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()), 0.75, 1e-12);
  // Enter in the altitude moves on to "Nein".
  auto* hoehe = Child<QLineEdit>(&form, "editDEU_Gelaendehoehe");
  hoehe->setFocus(Qt::TabFocusReason);
  QTest::keyClick(hoehe, Qt::Key_Return);
  EXPECT_EQ(form.focusWidget()->objectName(), QStringLiteral("rbNo"));
  QEvent hover(QEvent::HoverEnter);
  QApplication::sendEvent(Child<QWidget>(&form, "panelDEU_Schnee"), &hover);
  EXPECT_EQ(form.ZoneMap()->Picture().size(), QSize(1001, 983));
  EXPECT_TRUE(sink.Shown().empty());
  Screenshot(&form, "french-load-page.png");
}

// The first part runs without configurations, so changes go through unasked. Once a configuration
// exists, a zone change raises a question, and the refusal has to restore both the list and the
// stored zone.
TEST(SpanishLoadFormTest, ASiteEnteredByZoneAndCategoryAndTheQuestionInTheDialog) {
  GermanProject p;
  statics::SetGebaeudehoehe(p.Haus(), 6000.0);
  test::ScriptedSink sink;
  TLastParameterFormESP form(sink, GermanTexts());
  form.InitPage(nullptr, p.Lasten(), p.Konfigurationen(), p.Haus());
  ShowActive(form);
  EXPECT_FALSE(Child<QWidget>(&form, "rbYes")->isVisible()) << "the exposed site is not asked in Spain";
  EXPECT_EQ(form.ZoneMap()->Picture().size(), QSize(793, 536));

  ChooseLine(&form, "cbDEU_WindLastZone", 1);  // B
  // The category picker with the mouse.
  EXPECT_TRUE(PickWithKeyboard(&form, "editGelaende", "TGKatFormESP",
                               [](QWidget* picker) { Click(picker, "btnGKESPIII"); }));
  namespace lp = statics::LastParameterListESP;
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.9);
  EXPECT_TRUE(Valid(&form, "imgValidWindlast"));

  ChooseLine(&form, "cbDEU_SchneelastZone", 0);  // "1"
  Type(&form, "editDEU_Gelaendehoehe", QStringLiteral("401"));
  // 401 m is one metre past the 400 m step, so the load of the 500 m step, 0.7, applies.
  // Interpolating between the steps would give barely more than 0.6.
  EXPECT_DOUBLE_EQ(lp::GetSchneelastBoden(p.Lasten()), 0.7);
  EXPECT_TRUE(Valid(&form, "imgValidSchneelast"));

  // With a configuration the zone change asks; "Nein" puts the zone back.
  p.AddConfiguration();
  // The answer is queued before the change because the question is asked while the new line is
  // being chosen.
  sink.Answer(kResultNo);
  ChooseLine(&form, "cbDEU_SchneelastZone", 2);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Instruction, GermanTexts()(113022));
  EXPECT_EQ(Child<QComboBox>(&form, "cbDEU_SchneelastZone")->currentText(), QStringLiteral("1"));
  // The list and the stored value are checked separately, since restoring only the text would
  // leave the calculation on zone 3.
  EXPECT_EQ(lp::GetSchneelastzone(p.Lasten()), 1);

  // Typed values in the direct input, Enter moving on.
  Click(&form, "rbDEU_WindLastCustom");
  Type(&form, "editDEU_WindLastCustom", QStringLiteral("1,1"));
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 1.1);
  // A pressure typed directly does not depend on the terrain, so the category field is locked.
  EXPECT_FALSE(Child<QWidget>(&form, "editGelaende")->isEnabled());
  Screenshot(&form, "spanish-load-page.png");
}

// The Italian wind pressure needs altitude, coast distance, zone and class together. The test
// enters the class last and later moves the distance alone, to reach a combination that has no
// category.
TEST(ItalianLoadFormTest, ASiteEnteredThroughThePickersAndTheCoastDistance) {
  GermanProject p;  // 8 m, 30 degrees
  test::ScriptedSink sink;
  TLastParameterFormITA form(sink, GermanTexts());
  form.InitPage(nullptr, p.Lasten(), p.Konfigurationen(), p.Haus());
  ShowActive(form);
  EXPECT_EQ(form.ZoneMap()->Picture().size(), QSize(1945, 2111));
  Type(&form, "editDEU_Gelaendehoehe", QStringLiteral("300"));
  Type(&form, "editAbstandZurKueste", QStringLiteral("15"));
  namespace lp = statics::LastParameterListITA;
  // The field takes and shows kilometres while the list stores metres, so 15 becomes 15000.
  EXPECT_EQ(lp::GetAbstandZurKueste(p.Lasten()), 15000);
  EXPECT_EQ(Child<QLineEdit>(&form, "editAbstandZurKueste")->text(), QStringLiteral("15,0 km"));
  EXPECT_TRUE(PickWithKeyboard(&form, "editWindZone", "TWindZoneFormITA",
                               [](QWidget* picker) { Click(picker, "btnWZ3ITA"); }));
  EXPECT_TRUE(sink.Shown().empty()) << "no class yet: no warning";
  // Space in the field opens the picker again; Escape keeps the zone.
  bool again = false;
  // This picker is opened by Space in a field that already has the focus, so the script is
  // registered by hand and the flag shows that it ran.
  WhenModal([&again](QWidget* picker) {
    EXPECT_EQ(picker->focusWidget()->objectName(), QStringLiteral("btnWZ3ITA")) << "the stored zone has the focus";
    Screenshot(picker, "italian-wind-zone-picker.png");
    QTest::keyClick(picker, Qt::Key_Escape);
    again = true;
  });
  QTest::keyClick(Child<QLineEdit>(&form, "editWindZone"), Qt::Key_Space);
  EXPECT_TRUE(QTest::qWaitFor([&again] { return again; }, 5000));
  EXPECT_EQ(lp::GetWindlastzone(p.Lasten()), 3);
  EXPECT_TRUE(PickWithKeyboard(&form, "editGelaende", "TGKatFormITA", [](QWidget* picker) {
    // The four buttons are evened out to one height.
    const int h = Child<QWidget>(picker, "btnGK1ITA")->height();
    for (const char* b : {"btnGK2ITA", "btnGK3ITA", "btnGK4ITA"}) EXPECT_EQ(Child<QWidget>(picker, b)->height(), h);
    QTest::keyClick(picker->focusWidget(), Qt::Key_Tab);
    QTest::keyClick(picker->focusWidget(), Qt::Key_Tab);
    QTest::keyClick(picker->focusWidget(), Qt::Key_Space);  // class C
  }));
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 1.636, 5e-4);
  EXPECT_EQ(Child<QLineEdit>(&form, "editWindZone")->text(), QStringLiteral("Zone 3"));
  EXPECT_EQ(Child<QLineEdit>(&form, "editGelaende")->text(), QStringLiteral("Klasse C"));
  EXPECT_TRUE(Valid(&form, "imgValidWindlast"));

  ChooseLine(&form, "cbDEU_SchneelastZone", 3);  // "3"
  EXPECT_FALSE(Valid(&form, "imgValidSchneelast")) << "no surroundings yet";
  EXPECT_TRUE(PickWithKeyboard(&form, "editUmgebung", "TUmgebungFormITA",
                               [](QWidget* picker) { Click(picker, "btnWZ2ITA"); }));
  // 300 / 481 squared is 0.3890, so the ground load is 0.51 x 1.3890 = 0.7084. Times 0.8 and cos
  // 30 this gives 0.4908.
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.51 * (1 + (300.0 / 481) * (300.0 / 481)) * 0.8 * 0.8660254, 1e-6);
  EXPECT_TRUE(Valid(&form, "imgValidSchneelast"));

  // A coast distance on the sea side has no category for class C: the warning
  // in the page's dialog, in words that fit Italy.
  Type(&form, "editAbstandZurKueste", QStringLiteral("-1"));
  // Exactly one message may have been shown by now, which also proves that the earlier entries
  // raised none.
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Instruction, GermanTexts()(113020));
  EXPECT_EQ(sink.Shown()[0].Text, GermanTexts()(113030));
  // The distance returns to 15 km so that the screenshot shows an entry with a category.
  Type(&form, "editAbstandZurKueste", QStringLiteral("15"));
  Screenshot(&form, "italian-load-page.png");
}

TEST(ZResPictureTest, TheMapsOfFranceSpainAndItaly) {
  const struct {
    const char* name;
    QSize size;
  } maps[] = {{"mapslzfra", {1001, 983}}, {"mapwlzfra", {1264, 1328}}, {"mapslzesp", {1259, 793}},
              {"mapwlzesp", {793, 536}},  {"mapslzita", {1400, 1696}}, {"mapwlzita", {1945, 2111}}};
  for (const auto& map : maps) {
    // Each round starts with an empty picture, so a map that fails to load shows up as a wrong
    // size and cannot pass with the one before.
    QImage picture;
    LoadZResPicture(QLatin1String(map.name), picture);
    EXPECT_EQ(picture.size(), map.size) << map.name;
    // A legend on white: the corner is white, the first zone's swatch is coloured.
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white)) << map.name;
  }
}

TEST(SiteLoadPagesTest, TheFrenchSpanishAndItalianPagesComeFromTheRegistry) {
  languages::FillLangList_DEU(LangList());
  PageRegistry registry;
  RegisterFranceSpainItalySiteLoadPages(registry);
  const struct {
    uint8_t country;
    const char* form;
  } pages[] = {{1, "TLastParameterFormFRA"}, {2, "TLastParameterFormESP"}, {3, "TLastParameterFormITA"}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.form);
    // Project and host are new for each country. The report counter therefore starts at 0, and no
    // value from the previous page can carry over.
    GermanProject p;
    CountingHost host;
    const PageContext context{host, p.project, 0, page.country, 0, 0, true, false, ""};
    std::unique_ptr<PlannerPage> loads = registry.Create(PageKind::WindSchnee, context, page.country);
    ASSERT_NE(loads, nullptr);
    QWidget* widget = dynamic_cast<PageWidget&>(*loads).Widget();
    EXPECT_EQ(widget->objectName(), QLatin1String(page.form));
    EXPECT_EQ(host.lasten, 0) << "setting up reports nothing";
    EXPECT_EQ(Child<QAbstractButton>(widget, "rbDEU_WindLastCustom")->text(), QStringLiteral("Direkteingabe"));
    // This click counts as user input and must reach the host, whereas filling the page did not.
    Click(widget, "rbDEU_WindLastCustom");
    EXPECT_GT(host.lasten, 0);
    loads->SetUnitSystem(1);
    EXPECT_TRUE(Child<QLineEdit>(widget, "editDEU_WindLastCustom")->text().endsWith(QStringLiteral("lb/ft²")));
    // The country's reset leaves the section empty.
    statics::LastParameterListITA::SetUmgebung(p.Lasten(), 2);
    // The Italian surroundings value serves as the probe in each round, so the French and Spanish
    // resets have to remove it too.
    registry.LoadResetFor(page.country)(p.Lasten());
    EXPECT_EQ(statics::LastParameterListITA::GetUmgebung(p.Lasten()), 0);
  }
  LangList().Clear();
}

}  // namespace
}  // namespace planner::ui
