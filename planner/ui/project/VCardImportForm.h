#pragma once
// The contact import dialog (TVCardImportForm): the contacts of a vCard file
// as rows to choose from, several at once; "Importieren" takes the chosen ones.

#include <QDialog>
#include <vector>

#include "planner/core/project/VCardImportPresenter.h"

class QTreeWidget;

namespace planner::ui {

class TVCardImportForm : public QDialog {
 public:
  TVCardImportForm(const VCardImportPresenter& import, const TextSource& texts, QWidget* parent = nullptr);

  // The chosen rows in list order.
  std::vector<int> SelectedRows() const;

 private:
  QTreeWidget* list_ = nullptr;
};

}  // namespace planner::ui
