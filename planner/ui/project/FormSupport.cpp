/*
 * Connects the forms' widgets with caption tables, stored texts and callbacks. ApplyCaptions finds
 * each widget by its object name, so a form has to name its widgets first; a caption without a
 * widget is skipped. FieldWatcher only listens to focus events, and the watched widget still
 * handles them itself.
 */
#include "planner/ui/project/FormSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

namespace planner::ui {

void ApplyCaptions(QWidget* root, const std::vector<Caption>& captions, const TextSource& texts) {
  for (const Caption& caption : captions) {
    // findChild looks only below root, so root's own name is compared first.
    QWidget* widget = root->objectName() == QLatin1String(caption.objectName)
                          ? root
                          : root->findChild<QWidget*>(QLatin1String(caption.objectName));
    if (!widget) continue;
    const QString text = Q(CaptionText(caption, texts));
    // Tested before the widget's type, so that a hint for a window or button becomes its tool tip,
    // not its text.
    if (caption.role == CaptionRole::Hint) {
      widget->setToolTip(text);
    } else if (widget == root || widget->isWindow()) {
      widget->setWindowTitle(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      group->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      button->setText(text);
    } else if (widget->metaObject()->indexOfProperty("Text") >= 0) {
      widget->setProperty("Text", text);  // section headers (TPanelWithBevel)
    }
  }
}

QString MemoText(const std::string& stored) {
  QString text = Q(stored);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return text;
}

std::string StoredMemoText(const QString& shown) {
  QString text = shown;
  // Expects LF only, as a memo gives it: "A\nB" is stored as "A\r\nB", but a CR LF in the input
  // would become CR CR LF.
  text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return S(text);
}

FieldWatcher::FieldWatcher(QWidget* widget, std::function<void()> left) : QObject(widget), left_(std::move(left)) {
  widget->installEventFilter(this);
  // lineEdit() is null until a combo is editable, so setEditable(true) has to come before the
  // watcher is made.
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
    combo->lineEdit()->installEventFilter(this);
  }
}

bool FieldWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // A combo box's own popup takes the focus without leaving the field.
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && left_) left_();
  } else if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
    // After the click has placed the cursor, so the selection stays.
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
      QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(watched)) {
      QTimer::singleShot(0, memo, &QPlainTextEdit::selectAll);
    }
  }
  return false;
}

}  // namespace planner::ui
