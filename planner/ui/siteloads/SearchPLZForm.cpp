#include "planner/ui/siteloads/SearchPLZForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QValidator>
#include <QVBoxLayout>

#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/PanelWithBevel.h"

namespace planner::ui {

namespace {

class DigitsValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return PLZAuswahlPresenter::SuchtextErlaubt(input.toStdString()) ? Acceptable : Invalid;
  }
};

}  // namespace

TSearchPLZForm::TSearchPLZForm(TextSource texts, QWidget* owner) : QDialog(owner), texts_(std::move(texts)) {
  setObjectName(QStringLiteral("TSearchPLZForm"));
  Build();
  presenter_.OnDisplay = [this] { ShowLines(); };
  ApplyCaptions(this, PLZAuswahlPresenter::Captions(), texts_);
  list_->setHeaderLabels({Q(texts_(122019)), Q(texts_(122020))});
}

void TSearchPLZForm::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* header = new TPanelWithBevel(this);
  header->setObjectName(QStringLiteral("jvgrphdrHinweis"));
  layout->addWidget(header);
  auto* hinweis = new QLabel(this);
  hinweis->setObjectName(QStringLiteral("lblHinweis"));
  hinweis->setWordWrap(true);
  layout->addWidget(hinweis);
  auto* suchkriterium = new QLabel(this);
  suchkriterium->setObjectName(QStringLiteral("labelSuchkriterium"));
  layout->addWidget(suchkriterium);
  editSearch_ = new QLineEdit(this);
  editSearch_->setObjectName(QStringLiteral("editSearch"));
  editSearch_->setValidator(new DigitsValidator(editSearch_));
  editSearch_->installEventFilter(this);
  layout->addWidget(editSearch_);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("vstPLZList"));
  list_->setColumnCount(2);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setColumnWidth(0, 100);
  list_->header()->setStretchLastSection(true);
  list_->header()->setSectionsMovable(true);
  list_->header()->setSectionsClickable(true);
  list_->header()->setSortIndicatorShown(true);
  list_->header()->setSortIndicator(0, Qt::AscendingOrder);
  list_->installEventFilter(this);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(this);
  ok->setObjectName(QStringLiteral("btnOk"));
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  cancel->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("TimerPLZListLoaded"));
  timer_->setInterval(1000);
  resize(560, 560);

  connect(editSearch_, &QLineEdit::textChanged, this,
          [this](const QString& text) { presenter_.SuchtextGeaendert(S(text)); });
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    presenter_.SpalteGeklickt(column);
    list_->header()->setSortIndicator(presenter_.SortSpalte(),
                                      presenter_.Aufsteigend() ? Qt::AscendingOrder : Qt::DescendingOrder);
  });
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this] { Choose(presenter_.EnterInListe(SelectedLine())); });
  connect(ok, &QPushButton::clicked, this, [this] { Choose(presenter_.OkGeklickt(SelectedLine())); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(timer_, &QTimer::timeout, this, [this] { presenter_.TimerTick(); });
}

void TSearchPLZForm::SetPLZList(const TPLZList* list) { presenter_.SetPLZList(list); }

void TSearchPLZForm::ShowLines() {
  const auto& zeilen = presenter_.Zeilen();
  list_->setUpdatesEnabled(false);
  while (list_->topLevelItemCount() > static_cast<int>(zeilen.size())) delete list_->takeTopLevelItem(0);
  while (list_->topLevelItemCount() < static_cast<int>(zeilen.size())) new QTreeWidgetItem(list_);
  for (int i = 0; i < static_cast<int>(zeilen.size()); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    const auto& zeile = zeilen[static_cast<size_t>(i)];
    const QString plz = Q(zeile.plz);
    if (item->text(0) != plz) item->setText(0, plz);
    const QString stadt = Q(zeile.stadt);
    if (item->text(1) != stadt) item->setText(1, stadt);
    item->setHidden(!zeile.sichtbar);
  }
  list_->setUpdatesEnabled(true);
  if (presenter_.TimerAktiv() && !timer_->isActive()) timer_->start();
  if (!presenter_.TimerAktiv() && timer_->isActive()) timer_->stop();
}

std::optional<int> TSearchPLZForm::SelectedLine() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty() || selected.front()->isHidden()) return std::nullopt;
  return list_->indexOfTopLevelItem(selected.front());
}

void TSearchPLZForm::Choose(const std::optional<std::string>& plz) {
  if (plz) accept();
}

bool TSearchPLZForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (watched == editSearch_ && enter) {
    Choose(presenter_.EnterImSuchfeld());
    return true;
  }
  if (watched == editSearch_ && key == Qt::Key_Down) {
    if (const std::optional<int> line = presenter_.PfeilRunter()) {
      list_->setFocus();
      list_->setCurrentItem(list_->topLevelItem(*line));
    }
    return true;
  }
  if (watched == list_ && enter) {
    Choose(presenter_.EnterInListe(SelectedLine()));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TSearchPLZForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  editSearch_->setFocus();
}

}  // namespace planner::ui
