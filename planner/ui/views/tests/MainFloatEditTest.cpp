// The views' float edit on the real main window: set up as the house preview
// does for the width chain, it shows the value over the click and the typed
// value reaches the house when Enter ends the editing.

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "planner/core/common/Dictionary.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/views/MainFloatEdit.h"
#include "platform/Locale.h"
#include "statics/model/HausParameterList.h"

namespace planner::views {
namespace {

// Each test opens a real main form through Open() and drives a MainFloatEdit that works on the
// form's quick edit box 0. The fixture fills the shared dictionary under the German locale, which
// is why the expected texts have a decimal comma.
class MainFloatEditTest : public ::testing::Test {
 protected:
  MainFloatEditTest() : previous_(platform::SetCurrentLocale(platform::GermanLocale())) {
    test::FillDictionary(true, 0);
  }
  ~MainFloatEditTest() override {
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }
  // Local mode and the host parameters are set before StartUp(), and the form is shown last. The
  // caller owns the form, which refers to fixture members and so must not outlive the test body.
  std::unique_ptr<ui::TMainAppForm> Open() {
    auto form = std::make_unique<ui::TMainAppForm>(sink, pages, temp.registry, test::FillDictionary);
    form->Presenter().SetLocalMode(true);
    form->Presenter().Params().AddParam("FixingSystem", int32_t{0});
    form->Presenter().ApplyHostParameters();
    form->Presenter().StartUp();
    form->show();
    return form;
  }
  platform::LocaleSettings previous_;
  test::TempRegistry temp;
  test::ScriptedSink sink;
  PageRegistry pages;
};

TEST_F(MainFloatEditTest, TheWidthTypedIntoTheBoxReachesTheHouse) {
  auto form = Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  MainFloatEdit edit(*form);
  ui::NumericEdit* box = form->QuickEditBox(0);
  edit.Hide();
  edit.SetFormat(FloatEditFormat::Float, 2);
  edit.SetExitHandler(QuickEdit::Breite);
  edit.SetLimits(2, 100);
  edit.SetValue(8.0);
  const QPoint centre = form->mapToGlobal(QPoint(200, 150));
  edit.CentreAt(centre.x(), centre.y());
  edit.Show();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(QString("8,00"), box->text());
  // QRect::center() rounds down for even sizes, and the added terms even that out. A box 80 wide
  // at x = 160 has centre 199, plus 1 gives 200; one 81 wide has centre 200, plus 1 minus 1 gives
  // 200 too.
  EXPECT_EQ(QPoint(200, 150), box->geometry().center() + QPoint(1, 1) - QPoint(box->width() % 2, box->height() % 2));
  EXPECT_EQ(2.0, box->Settings().minimum);
  EXPECT_EQ(100.0, box->Settings().maximum);

  // The box is emptied first so that the keys replace the shown "8,00" instead of adding to it.
  box->setFocus();
  box->clear();
  QTest::keyClicks(box, "9,5");
  QTest::keyClick(box, Qt::Key_Return);
  // The box works in metres and the house in millimetres, so 9,5 arrives as 9500.
  EXPECT_DOUBLE_EQ(9500, statics::GetGebaeudebreite(form->Presenter().Project().GetHausparameter()));
  EXPECT_FALSE(box->isVisible());
}

TEST_F(MainFloatEditTest, AModuleDistanceIsShownReadOnlyAndChangesNothing) {
  auto form = Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  MainFloatEdit edit(*form);
  ui::NumericEdit* box = form->QuickEditBox(0);
  TUniversalObject* haus = form->Presenter().Project().GetHausparameter();
  // Remembered before any typing, to prove at the end that Return wrote nothing into the house.
  const double breite = statics::GetGebaeudebreite(haus);
  edit.SetExitHandler(QuickEdit::ModulAbstand);
  edit.SetFormat(FloatEditFormat::Float, 2);
  edit.SetLimits(0, 100);
  edit.SetValue(1.25);
  edit.Show();
  EXPECT_TRUE(box->isReadOnly());
  // Aimed at a read-only box, this key must leave the text as it was.
  QTest::keyClicks(box, "7");
  EXPECT_EQ(QString("1,25"), box->text());
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(breite, statics::GetGebaeudebreite(haus));
  // The next dimension bound to the box is editable again.
  edit.SetExitHandler(QuickEdit::Breite);
  EXPECT_FALSE(box->isReadOnly());
}

}  // namespace
}  // namespace planner::views
