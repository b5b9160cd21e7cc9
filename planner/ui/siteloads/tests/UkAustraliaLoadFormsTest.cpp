// The UK and Australian load pages through their widgets: a site of each
// country entered with the mouse and the keyboard, their pickers, their maps
// fitted to the view and refitted after a resize, and the pages from the
// registry with their resets.

#include <gtest/gtest.h>

#include <QPushButton>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "objectstore/PropertyShort.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/core/siteloads/MapPictureFit.h"
#include "planner/core/siteloads/PageTextWrap.h"
#include "planner/core/siteloads/tests/SiteLoadsTestSupport.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/siteloads/LastParameterFormAU.h"
#include "planner/ui/siteloads/LastParameterFormUK.h"
#include "planner/ui/siteloads/SiteLoadPages.h"
#include "planner/ui/siteloads/ZResPicture.h"
#include "planner/ui/siteloads/ZoneMapView.h"
#include "planner/ui/siteloads/tests/SiteLoadGuiSupport.h"
#include "statics/model/LastParameterListAU.h"
#include "statics/model/LastParameterListUK.h"

namespace planner::ui {
namespace {

using test::GermanProject;
using test::GermanTexts;

// The map shown is the named resource fitted to the view: one side fills the
// view, the aspect ratio is the map's. The view refits once its layout has
// settled, so the fitted size is waited for before it is checked.
void ExpectFittedMap(ZoneMapView* view, const char* name) {
  // The raw map is loaded separately from the view, so the expected size comes from the resource
  // and not from what the page has drawn.
  QImage raw;
  LoadZResPicture(QLatin1String(name), raw);
  // Computed anew at each call, because the view's width and height can still change while the
  // layout settles.
  const auto fittedSize = [&] {
    const PictureSize fitted = FitPictureSize(raw.width(), raw.height(), view->width(), view->height());
    return QSize(fitted.width, fitted.height);
  };
  // The result of the wait is left unused: if it times out, the check that follows fails and
  // prints both sizes.
  QTest::qWaitFor([&] { return view->Picture().size() == fittedSize(); }, 3000);
  EXPECT_EQ(view->Picture().size(), fittedSize()) << name;
  EXPECT_EQ(view->PictureRect().size(), view->Picture().size()) << "drawn pixel for pixel";
}

// The first button sets the height for the rest, so the list must hold at least one name.
bool ButtonsEvenlyHigh(QWidget* picker, std::initializer_list<const char*> names) {
  const int h = Child<QWidget>(picker, *names.begin())->height();
  for (const char* name : names) {
    if (Child<QWidget>(picker, name)->height() != h) return false;
  }
  return true;
}

void HoverOver(QWidget* form, const char* panel) {
  // The event is delivered directly and handled before sendEvent returns, so the real mouse
  // pointer does not matter.
  QEvent hover(QEvent::HoverEnter);
  QApplication::sendEvent(Child<QWidget>(form, panel), &hover);
}

TEST(UkLoadFormTest, ACountryAndATownSiteEnteredWithKeyboardAndMouse) {
  GermanProject p;  // duopitch, 30 degrees, 8 m
  test::ScriptedSink sink;
  TLastParameterFormUK form(sink, GermanTexts());
  form.InitPage(nullptr, p.Lasten(), p.Konfigurationen(), p.Haus());
  ShowActive(form);
  namespace lp = statics::LastParameterListUK;
  EXPECT_FALSE(Valid(&form, "imgValidSchneelast"));
  EXPECT_FALSE(Valid(&form, "imgValidWindlast"));
  // No zone is chosen in a new section, and the list shows this as index -1 instead of
  // preselecting its first line.
  EXPECT_EQ(Child<QComboBox>(&form, "cbDEU_SchneelastZone")->currentIndex(), -1);
  EXPECT_FALSE(Child<QWidget>(&form, "edtAbstandInDerStadt")->isEnabled());
  EXPECT_FALSE(Child<QWidget>(&form, "rbYes")->isVisible()) << "the exposed site is not asked in the UK";
  EXPECT_EQ(Child<QAbstractButton>(&form, "rbDEU_WindLastZone")->text(), QStringLiteral("Windgeschwindigkeit"));
  ExpectFittedMap(form.ZoneMap(), "mapwlzuk");

  Type(&form, "editDEU_Gelaendehoehe", QStringLiteral("100"));
  ChooseLine(&form, "cbDEU_SchneelastZone", 0);  // zone 1
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()), 0.30, 1e-12);
  EXPECT_TRUE(Valid(&form, "imgValidSchneelast"));

  Type(&form, "edtWindgeschwindigkeit", QStringLiteral("22"));
  Type(&form, "editAbstandZurKueste", QStringLiteral("5"));
  // On leaving, the field rewrites the typed 5 with one decimal and its unit.
  EXPECT_EQ(Child<QLineEdit>(&form, "editAbstandZurKueste")->text(), QStringLiteral("5,0 km"));
  // The field opens its picker on receiving the focus, and the answer runs while that picker is
  // still modal. The call is true only if a window named TGKatFormUK came up.
  EXPECT_TRUE(PickWithKeyboard(&form, "editGelaende", "TGKatFormUK", [](QWidget* picker) {
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Geländekategorie"));
    EXPECT_TRUE(ButtonsEvenlyHigh(picker, {"btnGK1UK", "btnGK2UK", "btnGK3UK"}));
    Screenshot(picker, "uk-category-picker.png");
    Click(picker, "btnGK2UK");  // "ländliches Gebiet"
  }));
  // The pressure needs wind speed, distance to the coast and terrain category together, so it is
  // checked only after the last of the three.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.98724, 5e-6);
  EXPECT_EQ(Child<QLineEdit>(&form, "editGelaende")->text(), QStringLiteral("Land"));
  EXPECT_TRUE(Valid(&form, "imgValidWindlast"));
  EXPECT_FALSE(Child<QWidget>(&form, "edtAbstandInDerStadt")->isEnabled());

  // Takes the focus away from the terrain field first. Were it still there, setting it again would
  // raise no focus event and the picker would not open a second time.
  form.setFocus();
  EXPECT_TRUE(PickWithKeyboard(&form, "editGelaende", "TGKatFormUK",
                               [](QWidget* picker) { Click(picker, "btnGK3UK"); }));
  EXPECT_TRUE(Child<QWidget>(&form, "edtAbstandInDerStadt")->isEnabled()) << "in town the town distance counts";
  Type(&form, "edtAbstandInDerStadt", QStringLiteral("12"));
  // Typed in kilometres and stored in metres: 12 becomes 12000.
  EXPECT_EQ(lp::GetAbstandInDerStadt(p.Lasten()), 12000.0);
  // The first two factors give 0.98724, the pressure of the country site above. Being 12 km inside
  // a town multiplies it by 0.8, which leaves about 0.7898.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.358997 * 2.75 * 0.8, 5e-6);

  // An altitude change of 1 m is not taken and the field shows the stored one.
  Type(&form, "editDEU_Gelaendehoehe", QStringLiteral("101"));
  EXPECT_EQ(lp::GetGelaendehoehe(p.Lasten()), 100.0);
  EXPECT_TRUE(Child<QLineEdit>(&form, "editDEU_Gelaendehoehe")->text().startsWith(QStringLiteral("100 ")));

  // The snow map on the mouse, refitted after the window grew.
  HoverOver(&form, "panelDEU_Schnee");
  ExpectFittedMap(form.ZoneMap(), "mapslzuk");
  // The old size is remembered so that the test can wait for the refit itself. Without that wait,
  // ExpectFittedMap could compare the old picture with a view that has not grown yet, and pass.
  const QSize vorher = form.ZoneMap()->Picture().size();
  form.resize(1300, 900);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.ZoneMap()->Picture().size() != vorher; }, 3000));
  ExpectFittedMap(form.ZoneMap(), "mapslzuk");
  // The whole entry has to go through without a message to the user.
  EXPECT_TRUE(sink.Shown().empty());
  // Back to the size ShowActive gave the form; the smaller view must refit the map too.
  form.resize(1000, 680);
  ExpectFittedMap(form.ZoneMap(), "mapslzuk");
  Screenshot(&form, "uk-load-page.png");
}

TEST(AustralianLoadFormTest, ARegionBSiteWithAlpineSnowThroughListsAndPickers) {
  GermanProject p;  // duopitch, 30 degrees, 8 m
  test::ScriptedSink sink;
  TLastParameterFormAU form(sink, GermanTexts());
  form.InitPage(nullptr, p.Lasten(), p.Konfigurationen(), p.Haus());
  ShowActive(form);
  namespace lp = statics::LastParameterListAU;
  EXPECT_FALSE(Valid(&form, "imgValidSchneelast"));
  EXPECT_FALSE(Valid(&form, "imgValidWindlast"));
  // A new section has no importance level, and the field stays blank instead of showing a default.
  EXPECT_EQ(Child<QLineEdit>(&form, "edtImportanceLevel")->text(), QString());
  EXPECT_EQ(Child<QLabel>(&form, "lblImportanceLevel")->text(), QStringLiteral("Wichtigkeitsebene"));
  ExpectFittedMap(form.ZoneMap(), "mapwlzau");

  // The importance level by a click into its field.
  bool done = false;
  // Written out instead of using PickWithKeyboard, because here the picker is opened by a mouse
  // click and not by the focus.
  WhenModal([&done](QWidget* picker) {
    EXPECT_EQ(picker->objectName(), QStringLiteral("TILFormAU"));
    EXPECT_TRUE(ButtonsEvenlyHigh(picker, {"btnIL1AU", "btnIL2AU", "btnIL3AU", "btnIL4AU"}));
    // As high as the longest caption's four lines at 40 characters, no higher.
    auto* button = Child<QPushButton>(picker, "btnIL4AU");
    // The accessible name holds the caption as one unwrapped text, from which the number of lines
    // is counted.
    EXPECT_EQ(ButtonZeilen(button->accessibleName().toStdString()), 4);
    // Allows each line its spacing plus 16 pixels, and 2 more for the button. With a line spacing
    // of 15 the limit is 4 x 31 + 2 = 126.
    EXPECT_LE(button->height(), 4 * (button->fontMetrics().lineSpacing() + 16) + 2);
    Screenshot(picker, "australian-importance-picker.png");
    Click(picker, "btnIL2AU");
    done = true;
  });
  QTest::mouseClick(Child<QLineEdit>(&form, "edtImportanceLevel"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 5000));
  // The flag is set while the picker is still open, and the page can store the level only after it
  // closes, so the value itself is waited for as well.
  QTest::qWaitFor([&] { return lp::GetImportanceLevel(p.Lasten()) == 2; }, 5000);
  EXPECT_EQ(lp::GetImportanceLevel(p.Lasten()), 2);
  EXPECT_EQ(Child<QLineEdit>(&form, "edtImportanceLevel")->text(), QStringLiteral("Ebene 2"));

  // Lines count from zero: the helper starts on the first entry and presses Down twice.
  ChooseLine(&form, "cbWLZ", 2);  // B
  EXPECT_TRUE(PickWithKeyboard(&form, "editGelaende", "TGKatFormAU",
                               [](QWidget* picker) { Click(picker, "btnGK2AU"); }));
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 2.030625, 1e-12);
  EXPECT_EQ(Child<QLineEdit>(&form, "editGelaende")->text(), QStringLiteral("Kategorie 2"));
  EXPECT_TRUE(Valid(&form, "imgValidWindlast"));

  ChooseLine(&form, "cbDEU_SchneelastZone", 2);  // AS
  Type(&form, "editDEU_Gelaendehoehe", QStringLiteral("500"));
  // Here -1 is stored in place of a ground load, since the alpine region gives none at 500 m. The
  // icon must turn invalid with it, and 1000 m brings both back.
  EXPECT_EQ(lp::GetSchneelastBoden(p.Lasten()), -1.0) << "AS below 600 m";
  EXPECT_FALSE(Valid(&form, "imgValidSchneelast"));
  Type(&form, "editDEU_Gelaendehoehe", QStringLiteral("1000"));
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()), 2.4, 1e-12);
  EXPECT_TRUE(Valid(&form, "imgValidSchneelast"));
  form.setFocus();
  EXPECT_TRUE(PickWithKeyboard(&form, "editUmgebung", "TUmgebungFormAU", [](QWidget* picker) {
    Screenshot(picker, "australian-surroundings-picker.png");
    Click(picker, "btnUm3AU");
  }));
  // 2.4 is the ground load checked above and 0.866 the cosine of the 30 degree roof; the product
  // is about 0.5238.
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.42 * 2.4 * 0.86602540378443865 * 0.6, 1e-12);
  EXPECT_EQ(Child<QLineEdit>(&form, "editUmgebung")->text(), QStringLiteral("Windexponiert"));

  // Enter in the altitude moves on to the snow region list.
  auto* hoehe = Child<QLineEdit>(&form, "editDEU_Gelaendehoehe");
  hoehe->setFocus(Qt::TabFocusReason);
  QTest::keyClick(hoehe, Qt::Key_Return);
  // focusWidget() gives the form's own focus child even when the window is not active, so this
  // also holds without a window manager.
  EXPECT_EQ(form.focusWidget()->objectName(), QStringLiteral("cbDEU_SchneelastZone"));
  // Direct snow input: the region inputs are off.
  Click(&form, "rbDEU_SchneeLastCustom");
  EXPECT_FALSE(Child<QWidget>(&form, "editUmgebung")->isEnabled());
  EXPECT_FALSE(hoehe->isEnabled());
  // Back to input by region, so the page ends with its region fields in use.
  Click(&form, "rbDEU_SchneelastZone");

  HoverOver(&form, "panelDEU_Schnee");
  ExpectFittedMap(form.ZoneMap(), "mapslzau");
  EXPECT_TRUE(sink.Shown().empty());
  Screenshot(&form, "australian-load-page.png");
}

TEST(SiteLoadPagesTest, TheUkAndAustralianPagesComeFromTheRegistry) {
  languages::FillLangList_DEU(LangList());
  PageRegistry registry;
  RegisterUkAustraliaSiteLoadPages(registry);
  const struct {
    // The number is the country key under which the page and its load reset are registered; 4
    // leads to the UK form and 5 to the Australian one.
    uint8_t country;
    const char* form;
  } pages[] = {{4, "TLastParameterFormUK"}, {5, "TLastParameterFormAU"}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.form);
    // Project and host are new in each pass, so one country's loads and counts cannot leak into
    // the next. Both are declared before the page that uses them and so outlive it.
    GermanProject p;
    CountingHost host;
    const PageContext context{host, p.project, 0, page.country, 0, 0, true, false, ""};
    std::unique_ptr<PlannerPage> loads = registry.Create(PageKind::WindSchnee, context, page.country);
    ASSERT_NE(loads, nullptr);
    QWidget* widget = dynamic_cast<PageWidget&>(*loads).Widget();
    EXPECT_EQ(widget->objectName(), QLatin1String(page.form));
    EXPECT_EQ(host.lasten, 0) << "setting up reports nothing";
    Click(widget, "rbDEU_WindLastCustom");
    // Only that the switch is reported matters here, not how often.
    EXPECT_GT(host.lasten, 0);
    loads->SetUnitSystem(1);
    EXPECT_TRUE(Child<QLineEdit>(widget, "editDEU_WindLastCustom")->text().endsWith(QStringLiteral("lb/ft²")));
    // A house change recomputes the snow load: no zone yet, so it is no longer the one stored.
    const auto snow = page.country == 4 ? statics::LastParameterListUK::GetSchneelast
                                        : statics::LastParameterListAU::GetSchneelast;
    // Getter and setter are picked by country as function pointers, which lets the same steps run
    // on either section; the two countries' functions must therefore keep matching signatures.
    const auto setSnow = page.country == 4 ? statics::LastParameterListUK::SetSchneelast
                                           : statics::LastParameterListAU::SetSchneelast;
    // Written straight into the section, past the page, so only RecomputeLoads can replace the
    // 0.77.
    setSnow(p.Lasten(), 0.77);
    loads->RecomputeLoads();
    EXPECT_NE(snow(p.Lasten()), 0.77);
    // The country's reset leaves the section empty.
    registry.LoadResetFor(page.country)(p.Lasten());
    EXPECT_EQ(p.Lasten()->ShortProperties()->Count(), 0);
  }
  // Empties the shared language list again, so later tests do not start with the German texts.
  LangList().Clear();
}

}  // namespace
}  // namespace planner::ui
