#pragma once
// A drop-down list of checkable entries with "select all" and "select none"
// commands: the rail and holder filters of the configurations page.

#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "planner/core/results/KonfigurationenPresenter.h"

class QMenu;

namespace planner::ui {

class CheckedFilter : public QToolButton {
  Q_OBJECT
 public:
  explicit CheckedFilter(QWidget* parent = nullptr);

  // Shows the entries; does not signal.
  void SetEntries(const std::vector<FilterEntry>& entries);
  void SetCommandTexts(const QString& all, const QString& none);

  std::function<void(size_t index, bool checked)> onEntry;
  std::function<void(bool checked)> onAll;

 private:
  void UpdateText(const std::vector<FilterEntry>& entries);
  QMenu* menu_;
  QString all_ = "Alle", none_ = "Keine";
};

}  // namespace planner::ui
