/*
 * Lets the drawing views use quick-edit box 0 of the main window as their input field. The form is
 * held weakly and the box is looked up on each call, so calls do nothing once either is gone.
 */
#include "planner/ui/views/MainFloatEdit.h"

#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/NumericEdit.h"

namespace planner::views {
namespace {

ui::NumericEdit* Box(ui::TMainAppForm* form) { return form != nullptr ? form->QuickEditBox(0) : nullptr; }

}  // namespace

MainFloatEdit::MainFloatEdit(ui::TMainAppForm& mainForm) : form_(&mainForm) {}

void MainFloatEdit::Hide() {
  if (ui::NumericEdit* box = Box(form_)) box->hide();
}

void MainFloatEdit::SetFormat(FloatEditFormat format, int decimals) {
  ui::NumericEdit* box = Box(form_);
  if (box == nullptr) return;
  // Starting from the current settings keeps limits set earlier, just as SetLimits keeps the
  // format; the two can be called in either order.
  NumericEditSettings settings = box->Settings();
  settings.mode = format == FloatEditFormat::Text ? NumericEditMode::FeetInches : NumericEditMode::Number;
  settings.decimals = decimals;
  box->SetSettings(settings);
}

void MainFloatEdit::SetLimits(double minimum, double maximum) {
  ui::NumericEdit* box = Box(form_);
  if (box == nullptr) return;
  NumericEditSettings settings = box->Settings();
  settings.hasMinimum = settings.hasMaximum = true;
  settings.minimum = minimum;
  settings.maximum = maximum;
  box->SetSettings(settings);
}

void MainFloatEdit::SetValue(const platform::Variant& value) {
  ui::NumericEdit* box = Box(form_);
  if (box == nullptr) return;
  if (value.Type() == platform::VariantType::String)
    box->setText(QString::fromStdString(value.AsString()));
  else
    box->SetValue(value.AsDouble());
}

void MainFloatEdit::SetExitHandler(QuickEdit which) {
  if (form_ == nullptr) return;
  // The read-only state is set anew on each call, so a box locked for ModulAbstand becomes
  // editable again with the next dimension.
  form_->BindQuickEdit(0, which);
  // A value that goes nowhere must not look editable.
  if (ui::NumericEdit* box = Box(form_)) box->setReadOnly(which == QuickEdit::ModulAbstand);
}

void MainFloatEdit::CentreAt(int globalX, int globalY) {
  ui::NumericEdit* box = Box(form_);
  if (box == nullptr) return;
  const QPoint local = form_->mapFromGlobal(QPoint(globalX, globalY));
  // With a local point of (300, 200) and a box of 80 x 20, the top left corner lands at (260,
  // 190).
  box->move(local.x() - box->width() / 2, local.y() - box->height() / 2);
}

void MainFloatEdit::Show() {
  ui::NumericEdit* box = Box(form_);
  if (box == nullptr) return;
  box->show();
  // Raising puts the box above overlapping siblings, and the focus lets the user type at once.
  box->raise();
  box->setFocus();
}

}  // namespace planner::views
