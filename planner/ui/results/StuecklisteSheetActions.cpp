/*
 * Puts three buttons on a toolbar beside the parts list and leaves the file work to
 * PriceFileActions. Each click builds a new PriceFileActions through Actions and gives it
 * callbacks for the file dialogs and the progress window, so it works with the settings of that
 * moment. The export takes the presenter and the rows in the tree's order, the template takes
 * templateSetup, and a successful import refreshes the form. An import needs preise to be set by
 * the owner first.
 */
#include "planner/ui/results/StuecklisteSheetActions.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QPixmap>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "planner/core/common/Dictionary.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/project/DBPrices_.h"
#include "planner/ui/results/StuecklisteForm.h"
#include "planner/ui/shell/FileDialogs.h"
#include "planner/ui/shell/ShellPictures.h"
#include "planner/ui/shell/TrelmarDialog.h"

namespace planner::ui {
namespace {

QAction* NewAction(QObject* parent, const char* name, QStyle::StandardPixmap icon) {
  auto* action = new QAction(QApplication::style()->standardIcon(icon), QString(), parent);
  action->setObjectName(name);
  return action;
}

// The tool button exists only once the toolbar has taken the action, so it can be named only
// afterwards.
void AddButton(QToolBar* toolbar, QAction* action, const char* name) {
  toolbar->addAction(action);
  if (QWidget* button = toolbar->widgetForAction(action)) button->setObjectName(name);
}

// Encodes the banner as PNG in memory, which spares a temporary file.
std::vector<uint8_t> LogoPng() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Banner(360, 80).save(&buffer, "PNG");
  return {bytes.begin(), bytes.end()};
}

}  // namespace

// The form becomes the QObject parent and deletes this object with itself, so form_ stays valid
// for as long as the actions can be triggered.
StuecklisteSheetActions::StuecklisteSheetActions(TStueckListenForm& form, TextSource texts)
    : QObject(&form), form_(form), texts_(std::move(texts)) {
  toolbar_ = new QToolBar(&form);
  toolbar_->setObjectName("toolbarCadSteuerung");
  toolbar_->setOrientation(Qt::Vertical);
  toolbar_->setIconSize(QSize(32, 32));
  toolbar_->setMovable(false);
  actSaveToXLS_ = NewAction(this, "actSaveToXLS", QStyle::SP_DialogSaveButton);
  actLoadPriceFile_ = NewAction(this, "actLoadPriceFile", QStyle::SP_DialogOpenButton);
  actSavePriceFile_ = NewAction(this, "actSavePriceFile", QStyle::SP_FileDialogDetailedView);
  AddButton(toolbar_, actSaveToXLS_, "btnSaveXLS");
  AddButton(toolbar_, actLoadPriceFile_, "btnImportPrices");
  AddButton(toolbar_, actSavePriceFile_, "btnExportPrices");

  connect(actSaveToXLS_, &QAction::triggered, this, [this] {
    // Only the export asks for the logo, as the other two actions have no use for the encoded
    // picture.
    Actions(true).SaveToXls(form_.Presenter(), RowsInViewOrder());
  });
  connect(actSavePriceFile_, &QAction::triggered, this, [this] { Actions().SavePriceFile(templateSetup); });
  connect(actLoadPriceFile_, &QAction::triggered, this, [this] {
    // Without a price list no dialog opens at all, and an import that returns false leaves columns
    // and rows as they are.
    if (!preise || !Actions().LoadPriceFile(*preise)) return;
    // Prices came or went: the price columns follow and the rows are priced anew.
    const bool prices = preise->Count() > 0;
    // The columns are set by hand here because RefreshStueckliste, unlike the form's Initialize,
    // does not touch their visibility.
    form_.Tree()->setColumnHidden(2, !prices);
    form_.Tree()->setColumnHidden(7, !prices);
    form_.RefreshStueckliste();
  });
  UpdateCaptions();
}

void StuecklisteSheetActions::UpdateCaptions() {
  actSaveToXLS_->setToolTip(QString::fromStdString(form_.Presenter().SaveHint()));
  actLoadPriceFile_->setToolTip(QString::fromStdString(form_.Presenter().LoadPricesHint()));
}

PriceFileActions StuecklisteSheetActions::Actions(bool withLogo) {
  PriceFileActions::Env env;
  env.texts = texts_;
  // The callbacks capture this object, so the returned PriceFileActions must not outlive it. Here
  // it lasts only for the statement that uses it.
  env.chooseSaveFile = [this] { return ChooseFile(true); };
  env.chooseOpenFile = [this] { return ChooseFile(false); };
  env.progress = [this](bool show) { ShowProgress(show); };
  env.server = server;
  if (withLogo) env.logoPng = LogoPng();
  return PriceFileActions(std::move(env));
}

std::optional<std::string> StuecklisteSheetActions::ChooseFile(bool save) {
  QFileDialog dialog(&form_, QString(), FileDialogFolder(), QStringLiteral("Excel (*.xlsx)"));
  dialog.setObjectName(save ? "SaveDialogXLS" : "OpenDialogPreise");
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // A name typed without an extension is completed: "prices" becomes "prices.xlsx".
  dialog.setDefaultSuffix(QStringLiteral("xlsx"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Reached only after a file was accepted, so a cancelled dialog does not change the remembered
  // folder.
  RememberFileDialogFolder(dialog.selectedFiles().first());
  return dialog.selectedFiles().first().toStdString();
}

// Copies the rows in the order on screen. Each view row is traced through any proxy models down to
// the page's own model: if a sorting proxy shows source row 5 on top, r = 0 yields rows[5].
std::vector<StueckRow> StuecklisteSheetActions::RowsInViewOrder() const {
  const std::vector<StueckRow>& rows = form_.Presenter().Rows();
  const QAbstractItemModel* model = form_.Tree()->model();
  std::vector<StueckRow> out;
  for (int r = 0; r < model->rowCount(); ++r) {
    QModelIndex index = model->index(r, 0);
    // A sorting view lies over the page's own rows.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model())) {
      index = proxy->mapToSource(index);
    }
    // Rows that map to nothing, or past the end of the presenter's list, are left out.
    if (index.isValid() && index.row() < static_cast<int>(rows.size())) out.push_back(rows[index.row()]);
  }
  return out;
}

void StuecklisteSheetActions::ShowProgress(bool show) {
  if (show) {
    // Uses the text source given to the constructor and falls back to the global dictionary if
    // that is empty.
    auto text = [this](int32_t id) { return QString::fromStdString(texts_ ? texts_(id) : GetText(id)); };
    auto* dialog = new TTrelmarDialogForm(text(112280), true, 0, kMessageInformation, text(112281), QString());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->ProgressBar1()->setRange(0, 0);  // running without a known end
    dialog->setModal(false);
    dialog->show();
    // Lets the window be drawn now, since an import that keeps this thread busy would otherwise
    // leave it blank.
    QApplication::processEvents();
    progress_ = dialog;
  } else if (progress_) {
    progress_->close();
    progress_ = nullptr;
  }
}

}  // namespace planner::ui
