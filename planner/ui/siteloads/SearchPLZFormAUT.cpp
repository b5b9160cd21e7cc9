#include "planner/ui/siteloads/SearchPLZFormAUT.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "planner/ui/project/FormSupport.h"

namespace planner::ui {

TSearchPLZFormAUT::TSearchPLZFormAUT(const TextSource& texts, QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TSearchPLZFormAUT"));
  Build();
  ApplyCaptions(this, PLZAuswahlAUTPresenter::Captions(), texts);
  list_->setHeaderLabels(
      {QString::fromUtf8(PLZAuswahlAUTPresenter::kSpalteStadt), QString::fromUtf8(PLZAuswahlAUTPresenter::kSpalteBundesland)});
}

void TSearchPLZFormAUT::Build() {
  setModal(true);
  auto* layout = new QVBoxLayout(this);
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
  list_->setColumnWidth(0, 220);
  list_->header()->setStretchLastSection(true);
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
  setFixedSize(520, 480);

  connect(editSearch_, &QLineEdit::textChanged, this, [this](const QString& text) {
    presenter_.SuchtextGeaendert(S(text));
    ShowLines();
  });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Take(presenter_.EnterInListe(SelectedLine())); });
  connect(ok, &QPushButton::clicked, this, [this] { Take(presenter_.OkGeklickt(SelectedLine())); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSearchPLZFormAUT::SetOrtsliste(const TPLZListAUT* orte) {
  presenter_.SetOrtsliste(orte);
  ShowLines();
}

void TSearchPLZFormAUT::ShowLines() {
  const auto& zeilen = presenter_.Zeilen();
  while (list_->topLevelItemCount() > static_cast<int>(zeilen.size())) delete list_->takeTopLevelItem(0);
  while (list_->topLevelItemCount() < static_cast<int>(zeilen.size())) new QTreeWidgetItem(list_);
  for (int i = 0; i < static_cast<int>(zeilen.size()); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    const auto& zeile = zeilen[static_cast<size_t>(i)];
    item->setText(0, Q(zeile.stadt));
    item->setText(1, Q(zeile.bundesland));
    item->setHidden(!zeile.sichtbar);
  }
}

std::optional<int> TSearchPLZFormAUT::SelectedLine() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty() || selected.front()->isHidden()) return std::nullopt;
  return list_->indexOfTopLevelItem(selected.front());
}

void TSearchPLZFormAUT::Take(const std::optional<std::string>& stadt) {
  if (!stadt) return;
  gewaehlt_ = *stadt;
  accept();
}

bool TSearchPLZFormAUT::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (watched == editSearch_ && enter) {
    Take(presenter_.EnterImSuchfeld());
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
    Take(presenter_.EnterInListe(SelectedLine()));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TSearchPLZFormAUT::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  editSearch_->setFocus();
}

std::optional<std::string> TSearchPLZFormAUT::Choose(const TPLZListAUT& orte, const TextSource& texts,
                                                     QWidget* owner) {
  TSearchPLZFormAUT form(texts, owner ? owner->window() : nullptr);
  form.SetOrtsliste(&orte);
  if (owner) {
    const QRect frame = owner->window()->frameGeometry();
    form.move(frame.center() - form.rect().center());
  }
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.ChosenTown();
}

}  // namespace planner::ui
