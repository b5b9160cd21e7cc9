// The Quarn and Vorn parameter forms as a user meets them: the presenter's
// lists in the combos, the suction safeguard enabling black anodising, Enter
// in a combo confirming, and the choices written back.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "planner/core/planning/tests/ParameterFormsTestSupport.h"
#include "planner/ui/planning/ParameterForms.h"

namespace {

using namespace planner::planning;
using namespace planner::planning::testing;

// The German dictionary, so the forms show their real captions.
planner::TextSource Deutsch() {
  // Filled once, on the first call. Being static, the list needs no capture in the function
  // returned below and stays valid for as long as a presenter or form keeps that function.
  static languages::TLangList texte = [] {
    languages::TLangList l;
    languages::FillLangList_DEU(l);
    return l;
  }();
  return [](int32_t id) { return texte.GetText(id); };
}

// Saves the form's picture when ROOFPLAN_SCREENSHOT_DIR names a folder.
void Bild(QWidget& w, const char* name) {
  const QString folder = qEnvironmentVariable("ROOFPLAN_SCREENSHOT_DIR");
  // The folder has to exist, since save() does not create it; the extension in the name picks the
  // picture format.
  if (!folder.isEmpty()) w.grab().save(folder + "/" + name);
}

TEST(ParameterFormsGuiTest, VornFormEnablesBlackAnodisingAndEnterConfirms) {
  // The form works on this presenter by reference, so the presenter is declared first and
  // destroyed last.
  VornParameterPresenter presenter(0, Bleche({{"Oben V", btOben, 0, "2"}, {"Band Brasko", btUnten, 0, "2"}}),
                                   Deutsch());
  planner::ui::TVornParameterForm form(presenter, Deutsch());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The one upper sheet plus the "Keins" entry make two; no middle sheet is supplied, and that box
  // is disabled.
  EXPECT_EQ(form.cbbAbdeckblechOben->count(), 2);
  EXPECT_EQ(form.cbbAbdeckblechOben->currentText(), "Keins");
  EXPECT_FALSE(form.cbbAbdeckblechMitte->isEnabled());
  EXPECT_FALSE(form.chkSchwarzEloxiert->isEnabled());
  form.cbbSogSicherung->setCurrentIndex(2);
  EXPECT_TRUE(form.chkSchwarzEloxiert->isEnabled());
  form.chkSchwarzEloxiert->setChecked(true);
  form.cbbDichtungsband->setCurrentIndex(1);
  Bild(form, "vorn_parameter_form.png");
  // The key goes to the combo, not to a button, and still has to close the form as accepted.
  QTest::keyClick(form.cbbDichtungsband, Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The combo's index 2 is stored as 3, so position and stored number must not be mixed up.
  EXPECT_EQ(presenter.SogSicherungWahl(), 3);
  EXPECT_TRUE(presenter.SchwarzEloxiertGespeichert());
  EXPECT_EQ(presenter.dichtungsband.GewaehlterText(), "Band Brasko");
}

TEST(ParameterFormsGuiTest, QuarnFormShowsTheListsAndOkTakesTheChoices) {
  auto presenter = std::make_unique<QuarnParameterPresenter>(
      QuarnParameterEingabe{2, false, 0, 1, 0}, Adapterliste({{"Adapter quer", 1}}),
      Bleche({{"Oben 250", btOben, 250}, {"Unten 180", btUnten, 180}, {"Füller", btFueller}}), Deutsch());
  planner::ui::TQuarnParameterForm form(*presenter, Deutsch());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.cbObereAdapter->currentText(), "Adapter quer");
  // Unlike the Vorn form, which starts on "Keins", this one opens with a sheet of the matching
  // kind already chosen.
  EXPECT_EQ(form.cbObereAbdeckung->currentText(), "Oben 250");
  EXPECT_EQ(form.cbUntereAbdeckung->currentText(), "Unten 180");
  EXPECT_EQ(form.cbWellblechfueller->currentText(), "Füller");
  form.cbObereAbdeckung->setCurrentIndex(0);
  form.cbEckbleche->setChecked(true);
  Bild(form, "quarn_parameter_form.png");
  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  // Entry 0 stands for no sheet, so choosing it above leaves a null selection after OK.
  EXPECT_EQ(presenter->obereAbdeckung.Gewaehlt(), nullptr);
  EXPECT_TRUE(presenter->eckbleche);
}

}  // namespace
