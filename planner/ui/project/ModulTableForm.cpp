/*
 * Shows the presenter's module rows in a sortable grid and lets the user tick, edit, save, export
 * and import them. Row data stays in the presenter: the model reads it for display, the proxy asks
 * it how rows compare, and the cell delegate writes finished edits straight back to it. The
 * presenter answers through callbacks set in Build, which repaint or refill the grid and refresh
 * the toolbar. Two row numberings are in play, view rows in the grid and source rows in the
 * presenter, and ModulGrid::SourceRow converts between them. Initialize has to run before the
 * dialog is shown, because it supplies the texts.
 */
#include "planner/ui/project/ModulTableForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/FileDialogs.h"
#include "planner/ui/shell/NumericEdit.h"

namespace planner::ui {

namespace {

constexpr int32_t kTextJa = 118021;
constexpr int32_t kTextNein = 118022;

// The cell editors of the presenter's columns. Up, Down and Enter end the
// edit and move it to another cell once the edit has fully ended.
class ModulCellDelegate : public QStyledItemDelegate {
 public:
  // The grid becomes the delegate's parent and so deletes it. The presenter is held by reference
  // and has to outlive any editing.
  ModulCellDelegate(ModulTablePresenter& presenter, ModulGrid* grid, TextSource texts)
      : QStyledItemDelegate(grid), presenter_(presenter), grid_(grid), texts_(std::move(texts)) {}

  // The presenter's rule for the cell picks the editor and its range. For kind None the result is
  // null, which tells Qt to open no editor. The index comes from the sorted view, so its row is
  // converted before the presenter is asked.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const int row = grid_->SourceRow(index);
    const ModulEditorRule rule = presenter_.Editor(row, index.column());
    switch (rule.kind) {
      case ModulEditorKind::Text: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        return edit;
      }
      case ModulEditorKind::Number: {
        NumericEditSettings settings;
        settings.hasMinimum = settings.hasMaximum = true;
        settings.minimum = rule.min;
        settings.maximum = rule.max;
        settings.decimals = rule.decimals;
        return new NumericEdit(parent, settings);
      }
      case ModulEditorKind::YesNo: {
        auto* combo = new QComboBox(parent);
        // "Nein" has to be entry 0 and "Ja" entry 1, since setEditorData and setModelData
        // translate the flag by these positions.
        combo->addItem(Q(texts_(kTextNein)));
        combo->addItem(Q(texts_(kTextJa)));
        // The list opens at once when the pointer is over the cell.
        if (grid_->visualRect(index).contains(grid_->viewport()->mapFromGlobal(QCursor::pos()))) {
          // The zero timer waits until the view has placed and shown the combo box. With the combo
          // as context, the call is dropped if the editor is closed before the timer fires.
          QTimer::singleShot(0, combo, [combo] { combo->showPopup(); });
        }
        return combo;
      }
      case ModulEditorKind::None: break;
    }
    return nullptr;
  }

  // For a cell at (0, 0) of 100 by 30 pixels, the editor lands at (1, 2) with a size of 98 by 28.
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // The cell shrunk by one pixel on each side, one pixel down.
    editor->setGeometry(option.rect.adjusted(1, 2, -1, 0));
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const ModulCellValue value = presenter_.CellValue(grid_->SourceRow(index), index.column());
    // NumericEdit is tested first, so it takes the number branch whatever widget it derives from.
    // setModelData keeps the same order.
    if (auto* numeric = dynamic_cast<NumericEdit*>(editor)) {
      numeric->SetValue(value.number);
      numeric->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      edit->setText(Q(value.text));
      edit->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      combo->setCurrentIndex(value.flag ? 1 : 0);
    }
  }

  // Writes to the presenter through EndEdit and bypasses the model's setData, which handles just
  // the tick column. The value starts as the cell's present one, so the fields that the editor
  // doesn't cover keep their content.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    const int row = grid_->SourceRow(index);
    ModulCellValue value = presenter_.CellValue(row, index.column());
    if (auto* numeric = dynamic_cast<NumericEdit*>(editor)) {
      const std::optional<double> number = numeric->TakeValue();
      // Without a number from the editor, nothing is written and the cell keeps its old value.
      if (!number) return;
      value.number = *number;
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      value.text = S(edit->text());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      value.flag = combo->currentIndex() == 1;
    }
    presenter_.EndEdit(row, index.column(), value);
  }

 protected:
  // Handles the keys that move between cells and leaves the others to Qt's delegate. While a
  // combo's list is open, the keys pass through, so that Up, Down and Enter work inside the list.
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      auto* combo = qobject_cast<QComboBox*>(editor);
      const bool popupOpen = combo && combo->view()->isVisible();
      std::optional<ModulEditMove> move;
      // Keys on the numeric pad carry KeypadModifier, so it is accepted like no modifier.
      // Combinations such as Shift+Up are not treated as moves.
      if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
        if (key->key() == Qt::Key_Up) move = ModulEditMove::Up;
        if (key->key() == Qt::Key_Down) move = ModulEditMove::Down;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) move = ModulEditMove::Enter;
      }
      if (move && !popupOpen) {
        const QModelIndex current = grid_->currentIndex();
        // MoveTarget gets the view row, unlike the presenter calls that take a source row, because
        // "up" and "down" refer to the order on screen. FocusCell expects the result in the same
        // view coordinates.
        const auto [row, column] = presenter_.MoveTarget(current.row(), current.column(), *move);
        // The commit has to come before the close, while the editor still holds the input. NoHint
        // keeps the view from choosing a next cell itself.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        ModulGrid* grid = grid_;
        // The move waits for the event loop, so that the old editor is closed before the next cell
        // gets the focus and perhaps opens its own.
        QTimer::singleShot(0, grid, [grid, row, column] { grid->FocusCell(row, column); });
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  ModulTablePresenter& presenter_;
  ModulGrid* grid_;
  TextSource texts_;
};

// The sketch of the four clamping distances on a module.
QPixmap ModulBemassungPicture() {
  // The sketch is fixed and doesn't scale with the entered distances. The module covers x 40 to
  // 190 and y 20 to 120, which leaves room for the dimension lines on the left and below.
  QPixmap picture(220, 150);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF module(40, 20, 150, 100);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(40, 70, 140));
  p.drawRect(module);
  p.setPen(QPen(QColor(200, 60, 0), 2));
  // Clamps: two on each long side at distance A, one pair on the short sides at B.
  for (const double x : {module.left() + 30, module.right() - 30}) {
    p.drawLine(QPointF(x, module.top() - 6), QPointF(x, module.top() + 6));
    p.drawLine(QPointF(x, module.bottom() - 6), QPointF(x, module.bottom() + 6));
  }
  for (const double y : {module.top() + 25, module.bottom() - 25}) {
    p.drawLine(QPointF(module.left() - 6, y), QPointF(module.left() + 6, y));
  }
  p.setPen(Qt::black);
  // The line for A runs from x 40 to 70, ending under the left clamps. Its 30 pixels have to match
  // the offset in the clamp loop, just as the 25 pixels for B match the clamps on the short side.
  p.drawLine(QPointF(module.left(), module.bottom() + 16), QPointF(module.left() + 30, module.bottom() + 16));
  p.drawText(QPointF(module.left() + 8, module.bottom() + 28), "A");
  p.drawLine(QPointF(module.left() - 16, module.top()), QPointF(module.left() - 16, module.top() + 25));
  p.drawText(QPointF(module.left() - 30, module.top() + 16), "B");
  p.drawText(QPointF(module.left() + 36, module.bottom() + 28), "±ΔA");
  p.drawText(QPointF(module.left() - 38, module.top() + 40), "±ΔB");
  return picture;
}

}  // namespace

// ---------------------------------------------------------------------------

ModulTableModel::ModulTableModel(ModulTablePresenter& presenter, QObject* parent)
    : QAbstractTableModel(parent), presenter_(presenter) {}

// The table is flat: a valid parent is a cell, and cells have no child rows.
int ModulTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : presenter_.RowCount(); }
int ModulTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kModulColumnCount; }

// Rows here are already source rows, so they go to the presenter unconverted. The tick column
// yields a check state and no text, and rows that aren't user modules are drawn in grey.
QVariant ModulTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole && index.column() != kColCheck) return Q(presenter_.CellText(index.row(), index.column()));
  if (role == Qt::CheckStateRole && index.column() == kColCheck) {
    return presenter_.Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
  }
  if (role == Qt::ForegroundRole && !presenter_.IsUserModule(index.row())) return QColor(90, 90, 90);
  return {};
}

// Accepts ticks and nothing else. The dataChanged signal repaints the box and also, through the
// connection made in Build, refreshes the toolbar.
bool ModulTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole || index.column() != kColCheck) return false;
  presenter_.SetChecked(index.row(), value.toInt() == Qt::Checked);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

QVariant ModulTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  return Q(presenter_.ColumnCaption(section));
}

// Editability comes from the same presenter rule that createEditor uses, so a cell marked editable
// also has an editor kind.
Qt::ItemFlags ModulTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == kColCheck) flags |= Qt::ItemIsUserCheckable;
  if (presenter_.Editor(index.row(), index.column()).kind != ModulEditorKind::None) flags |= Qt::ItemIsEditable;
  return flags;
}

// The rows live in the presenter, so this just makes the views read everything again. The current
// cell and the selection are lost in the process.
void ModulTableModel::Reset() {
  beginResetModel();
  endResetModel();
}

void ModulTableModel::RowChanged(int row) {
  emit dataChanged(index(row, 0), index(row, kModulColumnCount - 1));
}

// The proxy passes source indexes, so the rows need no mapping. Equal rows compare as 0 and yield
// false in both directions, as Qt's sorting requires.
bool ModulSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return presenter_.CompareRows(left.column(), left.row(), right.row()) < 0;
}

// ---------------------------------------------------------------------------

ModulGrid::ModulGrid(ModulTablePresenter& presenter, QWidget* parent) : QTableView(parent), presenter_(presenter) {
  setObjectName("VSTModule");
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // These triggers reopen an editor on the cell that is already current. Moving to another cell is
  // covered by currentChanged.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  verticalHeader()->hide();
}

// The cast requires that the grid's model is the sort proxy, as Build sets it. An invalid index
// gives -1.
int ModulGrid::SourceRow(const QModelIndex& index) const {
  auto* proxy = static_cast<QSortFilterProxyModel*>(model());
  return proxy->mapToSource(index).row();
}

// A target outside the table leaves the focus where it is. A valid one passes through
// currentChanged, so the presenter can still refuse the row.
void ModulGrid::FocusCell(int viewRow, int column) {
  const QModelIndex target = model()->index(viewRow, column);
  if (!target.isValid()) return;
  setCurrentIndex(target);
}

// Asks the presenter whether the row may take the focus. If it refuses, the previous cell is made
// current again, which calls this method a second time; reverting_ sends that call straight to the
// base class, without another query or a new editor.
void ModulGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (reverting_) {
    QTableView::currentChanged(current, previous);
    return;
  }
  if (current.isValid() && !presenter_.FocusRow(SourceRow(current))) {
    // A catalogue module's row never takes the focus.
    reverting_ = true;
    selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    reverting_ = false;
    return;
  }
  QTableView::currentChanged(current, previous);
  if (current.isValid() && presenter_.OpensEditorOnFocus(SourceRow(current), current.column())) {
    // The editor opens after the current change has finished. By then the rows may have been
    // sorted or reset or the focus moved on, so the persistent index has to be valid and still
    // current, and no other edit may be running.
    const QPersistentModelIndex target(current);
    QTimer::singleShot(0, this, [this, target] {
      if (target.isValid() && target == currentIndex() && state() != QAbstractItemView::EditingState) edit(target);
    });
  }
  // Also runs when just the column changes, but not after a refused move.
  if (OnFocusChanged) OnFocusChanged();
}

// ---------------------------------------------------------------------------

TModulTableForm::TModulTableForm(ModulKatalogEnv env, ProjectFileDialogs* files, QWidget* parent)
    : QDialog(parent), env_(std::move(env)) {
  setObjectName("TModulTableForm");
  if (files == nullptr) {
    ownFiles_ = std::make_unique<FileDialogs>(this, nullptr);
    files = ownFiles_.get();
  }
  // Members are destroyed in reverse order of declaration, so the presenter goes before the
  // environment and before the form's own file dialogs, which it was given by reference.
  presenter_ = std::make_unique<ModulTablePresenter>(*files, env_);
  Build();
}

TModulTableForm::~TModulTableForm() {
  // The grid asks its model for rows while the dialog hides its children,
  // which comes after the presenter holding those rows is gone.
  if (grid_) grid_->setModel(nullptr);
}

// Gives null for an unknown name. Names are the object names set in Build.
QAction* TModulTableForm::Action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

// Needs the presenter to exist already. The callbacks are set last, once the grid and the model
// they use are in place.
void TModulTableForm::Build() {
  resize(1100, 520);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  toolbar_ = new QToolBar(this);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  layout->addWidget(toolbar_);

  // Actions start without a text; Initialize finds them by object name and labels them.
  const auto add = [this](const char* name, std::function<void()> run) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    toolbar_->addAction(action);
    return action;
  };
  add("actInsertModul", [this] { presenter_->Insert(); });
  add("actDeleteModul", [this] { presenter_->DeleteChecked(); });
  add("actSaveModule", [this] {
    // Clicking a tool button doesn't take the focus from a cell editor. Moving the focus to the
    // grid makes the delegate commit the input, so that Save includes it.
    if (grid_->Editing()) grid_->setFocus();  // ends the open edit
    presenter_->Save();
    UpdateActions();
  });
  add("actExportSelected", [this] { presenter_->ExportSelected(); });
  QAction* import = add("actImport", [] {});
  import->setEnabled(false);  // no catalogue-file import is offered
  add("actExportSelectedToCSV", [this] { presenter_->ExportSelectedToCsv(); });
  add("actImportFromCSV", [this] { presenter_->ImportFromCsv(); });
  QAction* details = add("actEditDetials", [this] { EditDetails(); });
  // The toolbar creates a button when its action is added, so the buttons can be named only after
  // the add calls.
  toolbar_->widgetForAction(details)->setObjectName("btnEditDetails");
  toolbar_->widgetForAction(Action("actDeleteModul"))->setObjectName("btnDeleteModul");
  toolbar_->widgetForAction(import)->setObjectName("btnImport");

  model_ = new ModulTableModel(*presenter_, this);
  proxy_ = new ModulSortProxy(*presenter_, this);
  proxy_->setSourceModel(model_);
  grid_ = new ModulGrid(*presenter_, this);
  grid_->setModel(proxy_);
  TextSource texts = [this](int32_t id) { return env_.Text(id); };
  grid_->setItemDelegate(new ModulCellDelegate(*presenter_, grid_, texts));
  grid_->setSortingEnabled(true);
  grid_->horizontalHeader()->setSectionsClickable(true);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    // Ctrl+click on the tick column's header switches all ticks. The presenter changes them
    // without a model signal, hence the explicit reset and toolbar refresh.
    if (section == kColCheck && (QApplication::keyboardModifiers() & Qt::ControlModifier)) {
      presenter_->ToggleAllChecks();
      model_->Reset();
      UpdateActions();
    }
  });
  layout->addWidget(grid_, 1);

  grid_->OnFocusChanged = [this] { UpdateActions(); };
  presenter_->DisplayOrder = [this] { return DisplayOrder(); };
  presenter_->OnRefill = [this] { Refilled(); };
  // A repaint is enough here and, unlike a reset, keeps the current cell. It doesn't sort the rows
  // again.
  presenter_->OnChanged = [this] {
    grid_->viewport()->update();
    UpdateActions();
  };
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] { UpdateActions(); });
}

// Lists source rows in the order shown. If the view shows source rows 2, 0, 1 from top to bottom,
// the result is {2, 0, 1}.
std::vector<int> TModulTableForm::DisplayOrder() const {
  std::vector<int> order;
  for (int row = 0; row < proxy_->rowCount(); ++row) order.push_back(proxy_->mapToSource(proxy_->index(row, 0)).row());
  return order;
}

// The presenter is initialised first, since the captions and button states are then read from it.
void TModulTableForm::Initialize(bool local) {
  presenter_->Initialize(local);
  setWindowTitle(Q(env_.Text(112158)));
  ApplyCaptions(this, presenter_->Captions(), [this](int32_t id) { return env_.Text(id); });
  // Each action takes the caption whose object name equals its own; an action without a match
  // keeps its text.
  for (QAction* action : findChildren<QAction*>()) {
    for (const Caption& caption : presenter_->Captions()) {
      if (action->objectName() == caption.objectName) action->setText(Q(CaptionText(caption, [this](int32_t id) { return env_.Text(id); })));
    }
  }
  UpdateActions();
}

// The reset comes first so that sorting and column widths work on the new rows. Each refill
// returns to ascending order by manufacturer, whatever column the user had sorted by.
void TModulTableForm::Refilled() {
  model_->Reset();
  grid_->sortByColumn(kColHersteller, Qt::AscendingOrder);
  grid_->resizeColumnsToContents();
  UpdateActions();
}

// Runs after focus moves, ticks, edits and refills. Actions not named here keep the state Build
// gave them.
void TModulTableForm::UpdateActions() {
  if (QAction* a = Action("actSaveModule")) a->setEnabled(presenter_->SaveEnabled());
  if (QAction* a = Action("actDeleteModul")) a->setEnabled(presenter_->DeleteEnabled());
  if (QAction* a = Action("actEditDetials")) a->setEnabled(presenter_->DetailsEnabled());
}

// The dialog works on a copy of the details, so cancelling leaves the module untouched. The module
// pointer has to stay valid while the modal dialog runs.
void TModulTableForm::EditDetails() {
  TUniversalObject* module = presenter_->DetailsModule();
  if (module == nullptr) return;
  TfrmModulDetail dialog(presenter_->DetailsCaption(module), ModulTablePresenter::ReadDetails(module),
                         [this](int32_t id) { return env_.Text(id); }, this);
  if (dialog.exec() != QDialog::Accepted) return;
  presenter_->ApplyDetails(module, dialog.Values());
  model_->Reset();
}

void TModulTableForm::reject() {
  // An open edit is committed first, so that CloseQuery takes it into account.
  if (grid_->Editing()) grid_->setFocus();
  // The presenter decides how the dialog ends, so even Escape can finish with Accepted. Calling
  // done directly avoids entering reject again, and StayOpen leaves the dialog as it is.
  switch (presenter_->CloseQuery()) {
    case ModulTableResult::Close: done(QDialog::Accepted); break;
    case ModulTableResult::Cancel: done(QDialog::Rejected); break;
    case ModulTableResult::StayOpen: break;
  }
}

// ---------------------------------------------------------------------------

TfrmModulDetail::TfrmModulDetail(const std::string& caption, const ModulTablePresenter::Details& details,
                                 const TextSource& texts, QWidget* parent)
    : QDialog(parent), details_(details) {
  setObjectName("TfrmModulDetail");
  setWindowTitle(Q(caption));
  auto* layout = new QGridLayout(this);
  auto* picture = new QLabel(this);
  picture->setObjectName("imgModulBemassung");
  picture->setPixmap(ModulBemassungPicture());
  // The picture spans rows 0 to 4 in the first column, beside the four fields and the button row.
  layout->addWidget(picture, 0, 0, 5, 1);

  // All four fields share these settings: whole millimetres from 0 upwards, with no upper limit
  // set.
  NumericEditSettings settings;
  settings.hasMinimum = true;
  settings.minimum = 0;
  settings.decimals = 0;
  settings.suffix = " mm";
  const auto field = [&](const char* name, const char* label, double value, int row, bool enabled) {
    layout->addWidget(new QLabel(label, this), row, 1);
    auto* edit = new NumericEdit(this, settings);
    edit->setObjectName(name);
    edit->SetValue(value);
    edit->setEnabled(enabled);
    layout->addWidget(edit, row, 2);
    return edit;
  };
  edtA_ = field("edtA", "Abstand A", details.abstandA, 0, true);
  // B and Delta B are locked when the details don't enable the short side, but their values stay
  // visible and are still returned by Values.
  edtB_ = field("edtB", "Abstand B", details.abstandB, 1, details.shortSideEnabled);
  edtDeltaA_ = field("edtDeltaA", "Delta A", details.deltaA, 2, true);
  edtDeltaB_ = field("edtDeltaB", "Delta B", details.deltaB, 3, details.shortSideEnabled);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(Q(texts(1100006)), QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnOk");
  QPushButton* cancel = buttons->addButton(Q(texts(1100007)), QDialogButtonBox::RejectRole);
  cancel->setObjectName("btnCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons, 4, 1, 1, 2);
}

// Starts from the details the dialog was opened with, so parts without a field are carried over. A
// field that yields no number keeps its opening value: if A was 200 and has none now, 200 is
// returned.
ModulTablePresenter::Details TfrmModulDetail::Values() const {
  ModulTablePresenter::Details d = details_;
  d.abstandA = edtA_->Value().value_or(d.abstandA);
  d.abstandB = edtB_->Value().value_or(d.abstandB);
  d.deltaA = edtDeltaA_->Value().value_or(d.deltaA);
  d.deltaB = edtDeltaB_->Value().value_or(d.deltaB);
  return d;
}

}  // namespace planner::ui
