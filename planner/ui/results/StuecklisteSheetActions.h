#pragma once
// The parts list page's toolbar on the left (`toolbarCadSteuerung`): the
// workbook export of the parts list, the import of a price workbook and the
// price template, each behind a file dialog for .xlsx workbooks. Messages go
// to the planner's message dialog; the import shows the dialog's progress
// window while it reads.

#include <QObject>
#include <optional>
#include <string>

#include "planner/core/results/PriceFileActions.h"

class QAction;
class QToolBar;
class QTreeView;

namespace planner {
class TPreisListe;
}

namespace planner::ui {

class TStueckListenForm;

class StuecklisteSheetActions : public QObject {
  Q_OBJECT
 public:
  StuecklisteSheetActions(TStueckListenForm& form, TextSource texts);

  QToolBar* Toolbar() const { return toolbar_; }
  QAction* SaveToXls() const { return actSaveToXLS_; }
  QAction* LoadPriceFile() const { return actLoadPriceFile_; }
  QAction* SavePriceFile() const { return actSavePriceFile_; }
  void UpdateCaptions();

  // The price list an import replaces (not owned) and what the template lists.
  TPreisListe* preise = nullptr;
  PriceTemplateSetup templateSetup;
  // Where online material lists come from; empty: the maker's server.
  MaterialServerCall server;

 private:
  PriceFileActions Actions(bool withLogo = false);
  std::optional<std::string> ChooseFile(bool save);
  // The page's rows in the order the tree shows them.
  std::vector<StueckRow> RowsInViewOrder() const;
  void ShowProgress(bool show);

  TStueckListenForm& form_;
  TextSource texts_;
  QToolBar* toolbar_;
  QAction* actSaveToXLS_;
  QAction* actLoadPriceFile_;
  QAction* actSavePriceFile_;
  QWidget* progress_ = nullptr;
};

}  // namespace planner::ui
