/*
 * Fills a button's pop-up menu with two commands and a list of checkable entries, and passes
 * clicks on to onAll and onEntry if they are set. Command texts must be set before SetEntries,
 * which reads them while rebuilding the menu. The caption follows the entries passed in, so a
 * click changes it only once SetEntries runs again.
 */
#include "planner/ui/results/CheckedFilter.h"

#include <QMenu>

namespace planner::ui {

CheckedFilter::CheckedFilter(QWidget* parent) : QToolButton(parent), menu_(new QMenu(this)) {
  setPopupMode(QToolButton::InstantPopup);
  setMenu(menu_);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CheckedFilter::SetCommandTexts(const QString& all, const QString& none) {
  all_ = all;
  none_ = none;
}

void CheckedFilter::SetEntries(const std::vector<FilterEntry>& entries) {
  menu_->clear();
  menu_->addAction(all_, this, [this] {
    if (onAll) onAll(true);
  });
  menu_->addAction(none_, this, [this] {
    if (onAll) onAll(false);
  });
  menu_->addSeparator();
  for (size_t i = 0; i < entries.size(); ++i) {
    QAction* action = menu_->addAction(QString::fromStdString(entries[i].text));
    action->setCheckable(true);
    action->setChecked(entries[i].checked);
    // Connected after setChecked, so filling the menu signals nothing.
    connect(action, &QAction::toggled, this, [this, i](bool checked) {
      if (onEntry) onEntry(i, checked);
    });
  }
  UpdateText(entries);
}

void CheckedFilter::UpdateText(const std::vector<FilterEntry>& entries) {
  QStringList checked;
  for (const FilterEntry& entry : entries) {
    if (entry.checked) checked << QString::fromStdString(entry.text);
  }
  setText(checked.join(", "));
}

}  // namespace planner::ui
