#include "planner/ui/shell/NumericEdit.h"

#include <QValidator>

#include "planner/core/common/Dictionary.h"
#include "planner/core/common/MessageSink.h"

namespace planner::ui {

namespace {

constexpr int32_t kTextInvalidValue = 1144024;  // "Ungültiger Wert"

class RulesValidator final : public QValidator {
 public:
  RulesValidator(const NumericEditRules& rules, QObject* parent) : QValidator(parent), rules_(rules) {}
  State validate(QString& input, int&) const override {
    std::string text = input.toStdString();
    const std::string suffix = rules_.Settings().suffix;
    if (!suffix.empty() && text.size() >= suffix.size() &&
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
      text.resize(text.size() - suffix.size());
    }
    // Every text of the field's characters ends its editing, so a refused
    // one is answered with a message instead of staying silently.
    return rules_.AcceptsWhileTyping(text) ? Acceptable : Invalid;
  }

 private:
  const NumericEditRules& rules_;
};

}  // namespace

NumericEdit::NumericEdit(QWidget* parent, NumericEditSettings settings) : QLineEdit(parent), rules_(settings) {
  setValidator(new RulesValidator(rules_, this));
  connect(this, &QLineEdit::editingFinished, this, &NumericEdit::FinishEditing);
  connect(this, &QLineEdit::textChanged, this, &NumericEdit::UpdateColour);
  // A text the program puts in (a view's feet-and-inches value, a cell's
  // editor data) is the value a refused entry goes back to.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!isModified()) previous_ = text();
  });
}

void NumericEdit::SetSettings(NumericEditSettings settings) {
  rules_ = NumericEditRules(std::move(settings));
  UpdateColour();
}

void NumericEdit::SetValue(double value) {
  setText(QString::fromStdString(rules_.Format(rules_.Clamp(value))));
  previous_ = text();
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A text the validator holds as intermediate ends no editing by itself.
  if (!hasAcceptableInput()) FinishEditing();
}

std::optional<double> NumericEdit::TakeValue() {
  const NumericEntry entry = rules_.Read(text().toStdString());
  if (!entry.value && !entry.refusal.empty()) Refuse(entry.refusal);
  return entry.value;
}

void NumericEdit::Refuse(const std::string& why) {
  setText(previous_);
  if (refusing_) return;
  refusing_ = true;
  ShowMessageDialogEx(CurrentMessageSink(), GetText(kTextInvalidValue), why, platform::DialogType::Error, kButtonsOK);
  refusing_ = false;
}

void NumericEdit::FinishEditing() {
  if (refusing_) return;
  const std::optional<double> value = TakeValue();
  if (!value) {
    if (text().trimmed().isEmpty()) setText(previous_);
    return;
  }
  const QString finished = QString::fromStdString(rules_.Finish(text().toStdString(), previous_.toStdString()));
  if (finished != text()) setText(finished);
  previous_ = finished;
  emit ValueCommitted(*value);
}

void NumericEdit::UpdateColour() {
  QPalette colours = palette();
  const std::optional<double> value = Value();
  const CriticalState state = value ? rules_.Critical(*value) : CriticalState::Normal;
  colours.setColor(QPalette::Text, state == CriticalState::Above   ? colorAbove
                                   : state == CriticalState::Below ? colorBelow
                                                                   : QPalette().color(QPalette::Text));
  setPalette(colours);
}

}  // namespace planner::ui
