/*
 * Shows the presenter's parts list in a tree view and takes edits back to it. The model holds no
 * rows of its own but asks the presenter cell by cell, so whenever the presenter has changed its
 * rows the form calls ShowRows to reset the model. An edit goes from the delegate to the
 * presenter's EndEdit, then repaints the table and reaches the page's owner through onEdited.
 * Pictures enter through AddPicture, are known by their index in pictures_ and appear in a balloon
 * label driven by the event filter.
 */
#include "planner/ui/results/StuecklisteForm.h"

#include <QAbstractTableModel>
#include <QBuffer>
#include <QCollator>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QHBoxLayout>

#include "planner/core/results/ArticlePictures.h"
#include "planner/ui/results/ResultIcons.h"
#include "planner/ui/results/StuecklisteSheetActions.h"
#include "planner/ui/shell/NumericEdit.h"

namespace planner::ui {

// A flat table of eight columns over the presenter's rows. Headers are the only data it keeps
// itself.
class StueckModel : public QAbstractTableModel {
 public:
  StueckModel(StuecklistePresenter& presenter, QObject* parent) : QAbstractTableModel(parent), p_(presenter) {}
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  // Repaints all cells, not just the edited one, because a changed count or discount also affects
  // the sum rows. Unlike Reset it keeps the current cell.
  void Changed() { emit dataChanged(index(0, 0), index(rowCount() - 1, 7)); }
  void SetHeaders(QStringList headers) {
    headers_ = std::move(headers);
    emit headerDataChanged(Qt::Horizontal, 0, 7);
  }
  // Gives null for an invalid index or one past the last row, and callers rely on that check. The
  // pointer leads into the presenter's own rows, so it must not be kept beyond the next rebuild.
  const StueckRow* Row(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= static_cast<int>(p_.Rows().size())) return nullptr;
    return &p_.Rows()[index.row()];
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(p_.Rows().size());
  }
  int columnCount(const QModelIndex& = {}) const override { return 8; }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    const StueckRow* row = Row(index);
    if (!row) return Qt::NoItemFlags;
    // Only the two editable kinds of cell take the focus.
    if (p_.Editable(*row, index.column())) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const StueckRow* row = Row(index);
    if (!row) return {};
    switch (role) {
      case Qt::DisplayRole:
        return QString::fromStdString(p_.Text(*row, index.column()));
      case Qt::DecorationRole:
        // Image number 0 alone gives the warning triangle; any other number leaves the cell
        // without a picture.
        return p_.Image(*row, index.column()) == 0 ? QVariant(ResultIcon(2))  /* the warning triangle */ : QVariant();
      case Qt::BackgroundRole:
        if (const std::optional<uint32_t> colour = p_.Background(*row)) return QColor::fromRgb(*colour);
        return {};
      case Qt::TextAlignmentRole:
        // Columns 0 and 1 are aligned left, columns 2 to 7 right.
        return index.column() >= 2 ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
      default:
        return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // The size check covers the time before SetHeaders first ran, when the list is still empty.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size()) return headers_[section];
    return {};
  }

 private:
  StuecklistePresenter& p_;
  QStringList headers_;
};

namespace {

// The in-place editor: the validated number field with the presenter's limits.
class ArticleEditDelegate : public QStyledItemDelegate {
 public:
  ArticleEditDelegate(StuecklistePresenter& presenter, StueckModel& model, std::function<void()> edited,
                      QObject* parent)
      : QStyledItemDelegate(parent), p_(presenter), model_(model), edited_(std::move(edited)) {}

  // Returning null keeps the view from opening an editor. The limits, decimals and suffix come
  // from the presenter for this very cell, so count and discount can differ.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const StueckRow* row = model_.Row(index);
    if (!row) return nullptr;
    const std::optional<StueckEditor> editor = p_.Editor(*row, index.column());
    if (!editor) return nullptr;
    NumericEditSettings settings;
    settings.hasMinimum = settings.hasMaximum = true;
    settings.minimum = editor->minimum;
    settings.maximum = editor->maximum;
    settings.decimals = editor->decimals;
    settings.suffix = editor->suffix;
    auto* edit = new NumericEdit(parent, settings);
    edit->setObjectName("ArticleEdit");
    edit->setAlignment(Qt::AlignRight);
    return edit;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const StueckRow* row = model_.Row(index);
    if (!row) return;
    // Asks the presenter again, so the field starts from the value held now.
    if (const std::optional<StueckEditor> limits = p_.Editor(*row, index.column())) {
      static_cast<NumericEdit*>(editor)->SetValue(limits->value);
    }
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    const StueckRow* row = model_.Row(index);
    // No value from the field means the entry is dropped and the presenter keeps the old one.
    const std::optional<double> value = static_cast<NumericEdit*>(editor)->TakeValue();
    if (!row || !value) return;
    // Only an edit the presenter reports as a change is repainted and announced, so merely opening
    // and leaving a cell need not mark anything as edited.
    if (p_.EndEdit(*row, index.column(), *value)) {
      model_.Changed();
      if (edited_) edited_();
    }
  }
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // One pixel is taken off each side and the field is then moved down by one: a cell from y 0
    // with height 20 gets an editor from y 2 with height 18.
    editor->setGeometry(option.rect.adjusted(1, 1, -1, -1).translated(0, 1));
  }

 private:
  StuecklistePresenter& p_;
  StueckModel& model_;
  std::function<void()> edited_;
};

constexpr qint64 kMaxDecodeBytes = 64;  // MiB a picture may take when decoded

}  // namespace

TStueckListenForm::TStueckListenForm(TextSource texts, QWidget* parent)
    : QWidget(parent), presenter_(texts) {
  setObjectName("parentPanel");
  auto collator = std::make_shared<QCollator>();
  // The collator sits in a shared pointer so that it lives as long as any copy of this function.
  // It compares by language rules instead of byte values.
  presenter_.SetCollate([collator](const std::string& a, const std::string& b) {
    return collator->compare(QString::fromStdString(a), QString::fromStdString(b));
  });
  tree_ = new QTreeView;
  tree_->setObjectName("VSTStueckListe");
  tree_->setRootIsDecorated(false);
  tree_->setItemsExpandable(false);
  model_ = new StueckModel(presenter_, this);
  tree_->setModel(model_);
  tree_->setItemDelegate(new ArticleEditDelegate(
      presenter_, *model_,
      [this] {
        // Reads onEdited when the edit happens, which lets the owner set it after construction.
        if (onEdited) onEdited();
      },
      tree_));
  // CurrentChanged opens the editor as soon as an editable cell becomes the current one, without a
  // second click.
  tree_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  tree_->setSelectionBehavior(QAbstractItemView::SelectItems);
  tree_->setAlternatingRowColors(false);
  tree_->header()->setStretchLastSection(false);
  const int widths[8] = {100, 301, 100, 100, 75, 100, 75, 100};
  for (int c = 0; c < 8; ++c) tree_->setColumnWidth(c, widths[c]);
  // The description column takes the width the others leave, so its 301 is only a starting value.
  tree_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  tree_->header()->setSectionsClickable(true);
  // The presenter does the sorting and the tree merely shows the result; the tree's own sorting is
  // not switched on.
  connect(tree_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    presenter_.HeaderClick(column);
    ShowRows();
  });
  // Tool tip events of an item view arrive at its viewport, so the filter has to sit there and not
  // on the tree.
  tree_->viewport()->installEventFilter(this);
  tree_->setMouseTracking(true);

  balloon_ = new QLabel(this, Qt::ToolTip);
  balloon_->setObjectName("BalloonPictures");
  balloon_->setStyleSheet("QLabel { background: #ffffe1; border: 1px solid #808080; padding: 4px; }");
  hideTimer_ = new QTimer(this);
  hideTimer_->setSingleShot(true);
  connect(hideTimer_, &QTimer::timeout, balloon_, &QLabel::hide);

  sheetActions_ = new StuecklisteSheetActions(*this, texts);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(sheetActions_->Toolbar());
  layout->addWidget(tree_);

  presenter_.SetPictureLoader([this](const std::string& name) -> int {
    // Only a plain file name reaches the file system or the network.
    if (!IsSafePictureName(name)) return -1;
    // Tested at each call, since the owner sets pictureSource only after the form exists. The
    // answer -1 stands for no picture.
    if (!pictureSource) return -1;
    const std::optional<std::string> file = pictureSource(name);
    return file ? AddPicture(QString::fromStdString(*file)) : -1;
  });
}

TStueckListenForm::~TStueckListenForm() {
  // The tree asks its model for rows while the widget hides its children,
  // which comes after the presenter holding those rows is gone.
  tree_->setModel(nullptr);
}

// Checks the size twice, decodes from memory and returns the index of the stored picture. Any
// failure returns -1 and leaves pictures_ as it was.
int TStueckListenForm::AddPicture(const QString& file) {
  QFile input(file);
  if (!input.open(QIODevice::ReadOnly) || input.size() > static_cast<qint64>(kMaxPictureBytes)) return -1;
  // Reads one byte more than allowed: a file that grew after the size check, or reported its size
  // wrongly, then shows up as too long on the next line.
  QByteArray bytes = input.read(static_cast<qint64>(kMaxPictureBytes) + 1);
  if (bytes.size() > static_cast<qsizetype>(kMaxPictureBytes)) return -1;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Qt counts this limit in MiB. A picture of 5000 by 5000 pixels at 4 bytes each needs about 95
  // MiB and is refused, however small its file. The setting is static in QImageReader and so
  // applies to other readers in the program too.
  reader.setAllocationLimit(static_cast<int>(kMaxDecodeBytes));
  const QImage image = reader.read();
  if (image.isNull()) return -1;
  pictures_.push_back(image.scaled(200, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return static_cast<int>(pictures_.size()) - 1;
}

void TStueckListenForm::Initialize(const StueckPageSetup& setup) {
  // Cleared before the presenter runs, because pictures it loads while building rows must survive.
  // Indices handed out earlier lose their meaning here.
  pictures_.clear();
  presenter_.Initialize(setup);
  // Columns 2 and 7 carry prices and are hidden or shown together.
  tree_->setColumnHidden(2, !presenter_.PriceColumnsVisible());
  tree_->setColumnHidden(7, !presenter_.PriceColumnsVisible());
  UpdateCaptions();
  ShowRows();
}

void TStueckListenForm::RefreshStueckliste() {
  pictures_.clear();
  presenter_.RefreshStueckliste();
  ShowRows();
}

void TStueckListenForm::SetUnitSystem(uint8_t system) {
  pictures_.clear();
  presenter_.SetUnitSystem(system);
  ShowRows();
}

void TStueckListenForm::UpdateCaptions() {
  QStringList headers;
  for (const std::string& column : presenter_.Columns()) headers << QString::fromStdString(column);
  model_->SetHeaders(headers);
  sheetActions_->UpdateCaptions();
}

void TStueckListenForm::ShowRows() {
  model_->Reset();
  QHeaderView* header = tree_->header();
  // A negative sort column means unsorted, so no arrow is shown.
  header->setSortIndicatorShown(presenter_.SortColumn() >= 0);
  if (presenter_.SortColumn() >= 0)
    header->setSortIndicator(presenter_.SortColumn(),
                             presenter_.SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TStueckListenForm::ShowHint(const QPoint& global, const StueckHint& hint) {
  // Escaping comes before the line breaks are put in; the other way round the inserted tags would
  // be escaped as well and shown as text.
  QString html = "<b>" + QString::fromStdString(hint.title).toHtmlEscaped() + "</b><br>" +
                 QString::fromStdString(hint.text).toHtmlEscaped().replace("\n", "<br>");
  // The range check sends a hint without a picture, or with an index that no longer exists, to the
  // plain text branch.
  if (hint.picture >= 0 && hint.picture < static_cast<int>(pictures_.size())) {
    QPixmap pixmap = QPixmap::fromImage(pictures_[hint.picture]);
    balloon_->setPixmap(QPixmap());
    // The card fits a 200 by 200 picture with a margin of 5 on each side, 5 + 200 + 5 = 210, and
    // 40 pixels of text below it from 210 to 250.
    QPixmap card(210, 250);
    card.fill(QColor(255, 255, 225));
    QPainter painter(&card);
    painter.drawPixmap(5, 5, pixmap);
    painter.drawText(QRect(5, 210, 200, 40), Qt::TextWordWrap,
                     QString::fromStdString(hint.title) + "\n" + QString::fromStdString(hint.text));
    painter.end();
    balloon_->setPixmap(card);
  } else {
    balloon_->setText(html);
  }
  balloon_->adjustSize();
  balloon_->move(global + QPoint(12, 12));
  balloon_->show();
  // Starting a running timer restarts it, so a new hint gets its full time even if the previous
  // one was about to end.
  hideTimer_->start(hint.hideAfterMs);
}

bool TStueckListenForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree_->viewport() && event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = tree_->indexAt(help->pos());
    const StueckRow* row = model_->Row(index);
    if (row) {
      if (const std::optional<StueckHint> hint = presenter_.Hint(*row, index.column())) {
        ShowHint(help->globalPos(), *hint);
        return true;
      }
    }
    balloon_->hide();
    // Also claims the event when there is no hint, so the tree does no tool tip handling of its
    // own.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace planner::ui
