/*
 * Shows the contacts of an import presenter as rows and lets the user pick several. The dialog
 * changes nothing itself: the caller runs it and, if it was accepted, reads SelectedRows, whose
 * numbers are indexes into the presenter's Rows().
 */
#include "planner/ui/project/VCardImportForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "planner/ui/project/FormSupport.h"

namespace planner::ui {

TVCardImportForm::TVCardImportForm(const VCardImportPresenter& import, const TextSource& texts, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QLatin1String(VCardImportPresenter::FormName()));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("ListView1"));
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  QStringList titles;
  for (const char* title : VCardImportPresenter::ColumnTitles()) titles << QLatin1String(title);
  list_->setHeaderLabels(titles);
  for (const VCardContact& contact : import.Rows()) {
    // Items are appended in the order of Rows() and the list is not sorted, so an item's position
    // is its contact's index.
    new QTreeWidgetItem(list_, {Q(contact.name), Q(contact.phone), Q(contact.email)});
  }
  list_->resizeColumnToContents(0);
  list_->setColumnWidth(1, 150);
  list_->setColumnWidth(2, 150);
  // Room for the name column, the two columns of 150 and 20 pixels more.
  list_->setMinimumWidth(list_->columnWidth(0) + 320);
  layout->addWidget(list_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* btnImport = new QPushButton(this);
  btnImport->setObjectName(QStringLiteral("btnImport"));
  btnImport->setDefault(true);
  auto* btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnImport);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  connect(btnImport, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  ApplyCaptions(this, VCardImportPresenter::Captions(), texts);
}

std::vector<int> TVCardImportForm::SelectedRows() const {
  // Walks the rows from the top, so the result is ascending whatever the order of the clicks:
  // selecting row 2 and then row 0 gives {0, 2}.
  std::vector<int> rows;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    if (list_->topLevelItem(i)->isSelected()) rows.push_back(i);
  }
  return rows;
}

}  // namespace planner::ui
