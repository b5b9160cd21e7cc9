#pragma once
// The planner's validated number field on a QLineEdit: minimum, maximum,
// decimals, suffix, a digits-only mode, a free feet-and-inches mode, and the
// colouring of values beyond the critical points. The rules live in
// NumericEditRules (no widgets); this field only applies them.

#include <QColor>
#include <QLineEdit>
#include <optional>

#include "planner/core/shell/NumericEditRules.h"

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

  NumericEditRules rules_;
  QString previous_;
};

}  // namespace planner::ui
