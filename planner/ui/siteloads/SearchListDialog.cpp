/*
 * Builds the shared search controls and turns keys, double clicks and button presses into
 * questions to the derived window. Each question that may end the search returns an optional text,
 * and Take is the one place where such an answer closes the dialog. BuildSearchList must run
 * before the window is shown, since showEvent and the event filter use the edit and the list it
 * creates.
 */
#include "planner/ui/siteloads/SearchListDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace planner::ui {

void TSearchListDialog::BuildSearchList(QVBoxLayout* layout) {
  auto* suchkriterium = new QLabel(this);
  suchkriterium->setObjectName(QStringLiteral("labelSuchkriterium"));
  layout->addWidget(suchkriterium);
  editSearch_ = new QLineEdit(this);
  editSearch_->setObjectName(QStringLiteral("editSearch"));
  editSearch_->installEventFilter(this);
  layout->addWidget(editSearch_);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("vstPLZList"));
  list_->setColumnCount(2);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setStretchLastSection(true);
  list_->installEventFilter(this);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(this);
  ok->setObjectName(QStringLiteral("btnOk"));
  // Neither button is an auto-default one, so Enter is left to the event filter instead of
  // pressing a button.
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  cancel->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Take(EnterInList(SelectedLine())); });
  connect(ok, &QPushButton::clicked, this, [this] { Take(OkClicked(SelectedLine())); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<int> TSearchListDialog::SelectedLine() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  // A line can stay selected after the search has hidden it; it then counts as no selection.
  if (selected.isEmpty() || selected.front()->isHidden()) return std::nullopt;
  // The index counts hidden lines too, so it is a position in the full list and not among the
  // visible lines.
  return list_->indexOfTopLevelItem(selected.front());
}

void TSearchListDialog::Take(const std::optional<std::string>& answer) {
  // No answer leaves the window open. Otherwise Chosen runs before accept, so the derived window
  // has stored the text when exec returns.
  if (!answer) return;
  Chosen(*answer);
  accept();
}

bool TSearchListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (watched == editSearch_ && enter) {
    Take(EnterInSearch());
    // Enter is consumed even without an answer, so the dialog's own key handling does not see it.
    return true;
  }
  if (watched == editSearch_ && key == Qt::Key_Down) {
    if (const std::optional<int> line = LineBelowSearch()) {
      list_->setFocus();
      // Making the line current also selects it, which lets a following Enter find it through
      // SelectedLine.
      list_->setCurrentItem(list_->topLevelItem(*line));
    }
    return true;
  }
  if (watched == list_ && enter) {
    Take(EnterInList(SelectedLine()));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TSearchListDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  editSearch_->setFocus();
}

}  // namespace planner::ui
