#pragma once
// The planner's validated number field on a QLineEdit: minimum, maximum,
// decimals, suffix, a digits-only mode, a free feet-and-inches mode, and the
// colouring of values beyond the critical points. The rules live in
// NumericEditRules (no widgets); this field only applies them. Every number
// the user types into the planner ends here: a text the rules refuse is
// never stored, the user is told what the field expected.

#include <QColor>
#include <QLineEdit>
#include <optional>

#include "planner/core/common/NumericEditRules.h"

namespace planner::ui {

class NumericEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit NumericEdit(QWidget* parent = nullptr, NumericEditSettings settings = {});

  void SetSettings(NumericEditSettings settings);
  const NumericEditSettings& Settings() const { return rules_.Settings(); }
  // The value of the text, or nothing while it has none.
  std::optional<double> Value() const { return rules_.ValueOf(text().toStdString()); }
  void SetValue(double value);
  // The value of the finished text. A text the rules refuse gets the shown
  // value back and a message saying what the field expected; nothing then.
  std::optional<double> TakeValue();

  QColor colorAbove{200, 0, 0};
  QColor colorBelow{0, 0, 200};

 signals:
  // Editing ended with a value (after Finish).
  void ValueCommitted(double value);

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void FinishEditing();
  void UpdateColour();
  void Refuse(const std::string& why);

  NumericEditRules rules_;
  QString previous_;
  bool refusing_ = false;  // the refusal's message is open
};

}  // namespace planner::ui
