// The construction page with the real technical drawing under xvfb-run: the
// side buttons of product line 1 switch the drawing's groups.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "cad/core/CADDocument.h"
#include "planner/core/DBKonfigurationen_.h"
#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"
#include "planner/ui/results/KonstruktionsForm.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/ShortValues.h"

namespace planner::ui {
namespace {

std::string Texts(int32_t id) { return "#" + std::to_string(id); }

class KonstruktionsFormTest : public ::testing::Test {
 protected:
  KonstruktionsFormTest() {
    statics::SetGebaeudebreite(haus_, 8000);
    statics::SetGebaeudehoehe(haus_, 6000);
    statics::SetGebaeudelaenge(haus_, 12000);
    statics::SetTraufwinkel(haus_, 30);
    statics::SetGiebelwinkel(haus_, 45);
    statics::SetDachform(haus_, 3);
    statics::SetUnterkonstruktion(haus_, 2);
    konfiguration_ = list_.AddKonfiguration();
    statics::InitPlanungsListen(konfiguration_);
    statics::WriteShortBoolean(konfiguration_, kKonfigurationAusgewaehlt, true);
    statics::WriteShortBoolean(konfiguration_, 5010, true);
  }
  bool GroupVisible(const char* name) {
    const cad::TUniversalCADObject* group = form_.Zeichnung()->Document().Root().FindByName(name, false, false);
    return group && group->Visible();
  }

  TUniversalObject* haus_ = new TUniversalObject(0, 0, 90000, 0, 0, "Haus", nullptr);
  std::unique_ptr<TUniversalObject> hausOwner_{haus_};
  TKonfigurationen list_;
  TUniversalObject* konfiguration_;
  TKonstruktionsansichtForm form_{Texts};
};

TEST_F(KonstruktionsFormTest, SideTwoOnAQuarnProjectShowsOnlyTheSheetMetalChains) {
  form_.resize(900, 600);
  form_.Initialize(haus_, nullptr, &list_, 1);
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  EXPECT_TRUE(form_.Presenter().TabVisible());
  EXPECT_FALSE(statics::ReadShortBoolean(konfiguration_, 5010));
  QToolButton* side2 = form_.Button("tbtnSeite2");
  ASSERT_NE(side2, nullptr);
  EXPECT_TRUE(side2->isVisible());
  EXPECT_TRUE(form_.Button("tbtnSeite1")->isChecked());
  EXPECT_EQ(side2->toolTip(), "#112028 2");
  EXPECT_TRUE(GroupVisible("Legende"));

  QTest::mouseClick(side2, Qt::LeftButton);
  EXPECT_TRUE(side2->isChecked());
  EXPECT_FALSE(form_.Button("tbtnSeite1")->isChecked());
  EXPECT_TRUE(form_.Presenter().Control("actShowSeite2").down);
  EXPECT_FALSE(GroupVisible("Legende"));
  EXPECT_FALSE(GroupVisible("Dachkonstruktion"));
  if (const char* folder = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) {
    form_.grab().save(QString(folder) + "/konstruktion.png");
  }
}

TEST_F(KonstruktionsFormTest, PendixHidesTheSideButtonsAndNoChoiceHidesTheTab) {
  statics::WriteShortBoolean(konfiguration_, kKonfigurationAusgewaehlt, false);
  form_.Initialize(haus_, nullptr, &list_, 0);
  form_.show();
  EXPECT_FALSE(form_.Button("tbtnSeite2")->isVisible());
  EXPECT_FALSE(form_.Presenter().TabVisible());
  statics::WriteShortBoolean(konfiguration_, kKonfigurationAusgewaehlt, true);
  form_.RefreshKonstruktion(&list_);
  EXPECT_TRUE(form_.Presenter().TabVisible());
}

}  // namespace
}  // namespace planner::ui
