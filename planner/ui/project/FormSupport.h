#pragma once
// What the project forms share: captions applied by objectName, the memo's
// line breaks, leaving a field, and selecting all text on a click.

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "planner/core/project/Captions.h"

class QWidget;

namespace planner::ui {

// Sets each caption on the widget of its objectName below (or being) `root`:
// window title, group-box title, label/button/check-box text, the Text
// property of a section header, or tool tip.
void ApplyCaptions(QWidget* root, const std::vector<Caption>& captions, const TextSource& texts);

// Stored multi-line texts separate their lines with CR LF; a memo shows LF.
QString MemoText(const std::string& stored);
std::string StoredMemoText(const QString& shown);

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }

// Calls `left` when `widget` loses the focus and selects all of its text when
// it gets the focus by a mouse click (edits, memos and editable combo boxes).
class FieldWatcher : public QObject {
 public:
  FieldWatcher(QWidget* widget, std::function<void()> left);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> left_;
};

}  // namespace planner::ui
