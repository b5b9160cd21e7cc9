/*
 * Puts two trees, two filter boxes and a valid-only box around one presenter, which holds the rows
 * that both tree models read. Filter and sort input goes to the presenter first; then the models
 * are reset, and hidden rows, expansion and the current row are put back from the presenter's
 * answers. Begin and End on a model enclose presenter calls that may change its rows. While
 * moving_ is set, the form itself is moving the selection, and CurrentChanged does not report that
 * back to the presenter.
 */
#include "planner/ui/results/KonfigurationenForm.h"

#include <QCheckBox>
#include <QCollator>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "planner/ui/results/CheckedFilter.h"
#include "planner/ui/results/KonfigTreeDelegate.h"
#include "planner/ui/results/KonfigTreeModel.h"
#include "planner/ui/results/ResultIcons.h"

namespace planner::ui {

namespace {

// The new label comes back through the out parameter as well as the return value. Image and label
// start without a parent; they get one when the layout is put on a widget.
QLabel* LegendCell(QHBoxLayout* layout, int icon, QLabel** label) {
  auto* image = new QLabel;
  image->setPixmap(ResultIcon(icon).pixmap(16, 16));
  *label = new QLabel;
  layout->addWidget(image);
  layout->addWidget(*label);
  layout->addSpacing(16);
  return *label;
}

// Walks the presenter's nodes and the model's indexes side by side by position, so the model must
// already show the same rows as the vector passed in. The recursion ends at nodes without
// children.
void ApplyExpansion(QTreeView* tree, KonfigTreeModel* model, const std::vector<KonfigNode>& rows,
                    const QModelIndex& parent) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const QModelIndex index = model->index(static_cast<int>(i), 0, parent);
    // Only top-level rows are ever hidden. Hiding keeps the numbering: with row 1 of 0 to 2
    // hidden, the last row is still index 2 in both the view and the presenter.
    if (!parent.isValid()) tree->setRowHidden(static_cast<int>(i), parent, !rows[i].visible);
    tree->setExpanded(index, rows[i].expanded);
    ApplyExpansion(tree, model, rows[i].children, index);
  }
}

}  // namespace

// presenter_ is declared before texts_, so it is initialised from texts before the move empties
// it. Swapping the two members in the class would hand the presenter a moved-from source.
TKonfigurationenForm::TKonfigurationenForm(MessageSink& messages, TextSource texts, QWidget* parent)
    : QWidget(parent), presenter_(messages, texts), texts_(std::move(texts)) {
  setObjectName("parentPanel");
  // Shared ownership keeps the collator alive inside the lambda after the constructor returns.
  auto collator = std::make_shared<QCollator>();
  collator->setCaseSensitivity(Qt::CaseSensitive);
  presenter_.SetCollate([collator](const std::string& a, const std::string& b) {
    return collator->compare(QString::fromStdString(a), QString::fromStdString(b));
  });

  konfigurationen_ = new QTreeView;
  konfigurationen_->setObjectName("VSTKonfigurationen");
  // The model asks the presenter for text and image through these callbacks, so it must not be
  // queried once presenter_ is destroyed.
  konfigModel_ = new KonfigTreeModel(
      presenter_.Rows(), 4, [this](const KonfigNode& n, int c) { return presenter_.Text(n, c); },
      [this](const KonfigNode& n, int c) { return presenter_.Image(n, c); }, this);
  konfigurationen_->setModel(konfigModel_);
  konfigurationen_->setItemDelegate(new KonfigTreeDelegate(*konfigurationen_, *konfigModel_, konfigurationen_));
  konfigurationen_->setSelectionBehavior(QAbstractItemView::SelectRows);
  konfigurationen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  konfigurationen_->setUniformRowHeights(false);
  // A header emits sectionClicked only while its sections are clickable; sorting by column depends
  // on this.
  konfigurationen_->header()->setSectionsClickable(true);
  konfigurationen_->header()->setStretchLastSection(false);
  konfigurationen_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  const int widths[4] = {175, 254, 100, 100};
  for (int c = 0; c < 4; ++c) konfigurationen_->setColumnWidth(c, widths[c]);
  // The filter lets the form see the Down key before the tree acts on it.
  konfigurationen_->installEventFilter(this);

  dach_ = new QTreeView;
  dach_->setObjectName("VSTDach");
  dachModel_ = new KonfigTreeModel(
      presenter_.DachRows(), 2, [this](const KonfigNode& n, int c) { return presenter_.DachText(n, c); },
      [this](const KonfigNode& n, int c) { return presenter_.DachImage(n, c); }, this);
  dach_->setModel(dachModel_);
  dach_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dach_->setColumnWidth(0, 263);
  dach_->setColumnWidth(1, 100);
  dach_->setMinimumWidth(380);

  panelRailFilter_ = new QWidget;
  panelRailFilter_->setObjectName("panelRailFilter");
  auto* railLayout = new QHBoxLayout(panelRailFilter_);
  railLayout->setContentsMargins(0, 0, 0, 0);
  labelSchienenfilter_ = new QLabel;
  cbRails_ = new CheckedFilter;
  cbRails_->setObjectName("cbRails");
  railLayout->addWidget(labelSchienenfilter_);
  railLayout->addWidget(cbRails_, 1);
  auto* panelHalter = new QWidget;
  panelHalter->setObjectName("panelHalterfilter");
  auto* halterLayout = new QHBoxLayout(panelHalter);
  halterLayout->setContentsMargins(0, 0, 0, 0);
  labelHalterfilter_ = new QLabel;
  cbHalter_ = new CheckedFilter;
  cbHalter_->setObjectName("cbHalter");
  halterLayout->addWidget(labelHalterfilter_);
  halterLayout->addWidget(cbHalter_, 1);
  cbValidOnly_ = new QCheckBox;
  cbValidOnly_->setObjectName("cbValidOnly");

  auto* legend = new QHBoxLayout;
  LegendCell(legend, kImageHaken, &labelOK_);
  LegendCell(legend, kImageWarnung, &labelAchtung_);
  LegendCell(legend, kImageKreuz, &labelNotOK_);
  legend->addStretch();

  auto* left = new QWidget;
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(panelRailFilter_);
  leftLayout->addWidget(panelHalter);
  leftLayout->addWidget(cbValidOnly_);
  leftLayout->addWidget(konfigurationen_, 1);
  leftLayout->addLayout(legend);
  auto* splitter = new QSplitter;
  splitter->addWidget(left);
  splitter->addWidget(dach_);
  // Only the left side has a stretch factor, so extra width goes there and the right tree keeps
  // its size.
  splitter->setStretchFactor(0, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);

  // A single tick leaves the entry lists as they are; the all-switches also call ShowFilters,
  // because the ticks of the whole list may have changed.
  cbRails_->onEntry = [this](size_t i, bool on) {
    dachModel_->Begin();
    presenter_.SetRailChecked(i, on);
    dachModel_->End();
    ShowRows();
  };
  cbRails_->onAll = [this](bool on) {
    dachModel_->Begin();
    presenter_.SetAllRails(on);
    dachModel_->End();
    ShowFilters();
    ShowRows();
  };
  cbHalter_->onEntry = [this](size_t i, bool on) {
    dachModel_->Begin();
    presenter_.SetHolderChecked(i, on);
    dachModel_->End();
    ShowRows();
  };
  cbHalter_->onAll = [this](bool on) {
    dachModel_->Begin();
    presenter_.SetAllHolders(on);
    dachModel_->End();
    ShowFilters();
    ShowRows();
  };
  connect(cbValidOnly_, &QCheckBox::toggled, this, [this](bool on) {
    dachModel_->Begin();
    presenter_.SetValidOnly(on);
    dachModel_->End();
    ShowRows();
  });
  // Sorting moves rows to new positions, and the view keeps hidden and expanded state by row, so
  // ShowRows must apply both again afterwards.
  connect(konfigurationen_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    konfigModel_->Begin();
    presenter_.SortBy(column);
    konfigModel_->End();
    ShowRows();
  });
  // A click counts as a button press only in column 0 of a node that carries a button.
  connect(konfigurationen_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    const KonfigNode* node = konfigModel_->Node(index);
    if (node && node->button && index.column() == 0) presenter_.CantileverButtonClicked();
  });
  // Connected after setModel, which installs a new selection model. Setting another model later
  // would lose this connection.
  connect(konfigurationen_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { CurrentChanged(current); });
}

TKonfigurationenForm::~TKonfigurationenForm() {
  // The trees ask their models for rows while the widget hides its children,
  // which comes after the presenter holding those rows is gone.
  konfigurationen_->setModel(nullptr);
  dach_->setModel(nullptr);
}

// Ends in RefreshKonfigurationen, so the caller needs no separate refresh. The enabled states and
// the price column are read only after the presenter has taken the setup.
void TKonfigurationenForm::Initialize(const KonfigPageSetup& setup) {
  konfigModel_->Begin();
  dachModel_->Begin();
  presenter_.Initialize(setup);
  konfigModel_->End();
  dachModel_->End();
  const bool enabled = presenter_.HolderFilterEnabled();
  cbValidOnly_->setEnabled(enabled);
  cbHalter_->setEnabled(enabled);
  labelHalterfilter_->setEnabled(enabled);
  // Hiding leaves column 3 in the model, so the column numbers handed to SortBy stay the same.
  konfigurationen_->setColumnHidden(3, !presenter_.PriceColumnVisible());
  UpdateCaptions();
  RefreshKonfigurationen();
}

void TKonfigurationenForm::RefreshKonfigurationen() {
  konfigModel_->Begin();
  dachModel_->Begin();
  presenter_.RefreshKonfigurationen();
  konfigModel_->End();
  dachModel_->End();
  panelRailFilter_->setVisible(presenter_.RailFilterVisible());
  ShowFilters();
  ShowRows();
}

void TKonfigurationenForm::UpdateCaptions() {
  const KonfigCaptions c = presenter_.Captions();
  QStringList columns, dach;
  for (const std::string& s : c.columns) columns << QString::fromStdString(s);
  for (const std::string& s : c.dachColumns) dach << QString::fromStdString(s);
  konfigModel_->SetHeaders(columns);
  dachModel_->SetHeaders(dach);
  konfigurationen_->header()->setMinimumSectionSize(60);
  // The column fits its caption plus 16 pixels but never drops below 100: a 70 pixel caption gives
  // max(100, 86) = 100, a 120 pixel one gives 136. The caption list needs at least three entries.
  konfigurationen_->setColumnWidth(
      2, std::max(100, QFontMetrics(konfigurationen_->font()).horizontalAdvance(columns[2]) + 16));
  labelSchienenfilter_->setText(QString::fromStdString(c.railFilter));
  labelHalterfilter_->setText(QString::fromStdString(c.holderFilter));
  cbValidOnly_->setText(QString::fromStdString(c.validOnly));
  cbValidOnly_->setToolTip(QString::fromStdString(c.validOnly));
  labelOK_->setText(QString::fromStdString(c.ok));
  labelAchtung_->setText(QString::fromStdString(c.achtung));
  labelNotOK_->setText(QString::fromStdString(c.notOk));
}

void TKonfigurationenForm::ShowFilters() {
  cbRails_->SetEntries(presenter_.Rails());
  cbHalter_->SetEntries(presenter_.Holders());
}

// A reset makes the tree forget expansion and current row, so both are restored from the
// presenter. moving_ stays set meanwhile, or setCurrentIndex would enter CurrentChanged.
void TKonfigurationenForm::ShowRows() {
  moving_ = true;
  konfigModel_->Reset();
  ApplyExpansion(konfigurationen_, konfigModel_, presenter_.Rows(), {});
  // A negative value means that no configuration is focused, and then no row is made current.
  if (presenter_.Focused() >= 0) {
    konfigurationen_->setCurrentIndex(konfigModel_->index(presenter_.Focused(), 0));
  }
  moving_ = false;
  ShowDach();
}

void TKonfigurationenForm::ShowDach() {
  dachModel_->Reset();
  dach_->expandAll();
}

// Turns a move of the current row into a choice of configuration. Clicking a child of row 3 gives
// top row 3 and detail true; the presenter answers with the row to focus, and the selection goes
// back from the child to that row.
void TKonfigurationenForm::CurrentChanged(const QModelIndex& current) {
  if (moving_ || !current.isValid()) return;
  QModelIndex top = current;
  while (top.parent().isValid()) top = top.parent();
  const bool detail = current.parent().isValid();
  // Read before FocusRow, which can change the focus; afterwards there would be nothing to compare
  // with.
  const int before = presenter_.Focused();
  dachModel_->Begin();
  const int row = presenter_.FocusRow(top.row(), detail);
  dachModel_->End();
  dach_->expandAll();
  if (detail || row != before) {
    moving_ = true;
    if (!detail) {
      // Choosing changes no row, only which are expanded: no model reset
      // while the view is still handling the click.
      ApplyExpansion(konfigurationen_, konfigModel_, presenter_.Rows(), {});
      ShowDach();
    }
    konfigurationen_->setCurrentIndex(konfigModel_->index(row, 0));
    moving_ = false;
    if (detail) {
      // The view selects the clicked row after this handler; select the
      // configuration row once it is done.
      QTimer::singleShot(0, this, [this, row] {
        // The handler has cleared moving_ by now, so it is set again for this second selection.
        // The timer is bound to the form and does not fire once the form is destroyed.
        moving_ = true;
        konfigurationen_->setCurrentIndex(konfigModel_->index(row, 0));
        moving_ = false;
      });
    }
  }
}

// On Down, the presenter updates the expansion first, and then the tree handles the same key and
// moves on through the rows as they are now expanded.
bool TKonfigurationenForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == konfigurationen_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
    QModelIndex top = konfigurationen_->currentIndex();
    while (top.parent().isValid()) top = top.parent();
    // Without a current row, as in an empty tree, the presenter is not asked.
    if (top.isValid()) {
      presenter_.KeyDown(top.row());
      moving_ = true;
      ApplyExpansion(konfigurationen_, konfigModel_, presenter_.Rows(), {});
      moving_ = false;
    }
  }
  // The base class returns false, so the key still reaches the tree.
  return QWidget::eventFilter(watched, event);
}

}  // namespace planner::ui
