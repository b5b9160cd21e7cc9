/*
 * Shows the presenter's postcode lines in the shared search list and feeds typing, header clicks
 * and timer ticks back to it. The presenter calls OnDisplay when the display has to change, and
 * ShowLines then brings items, visibility and timer into line with its state. List item i stands
 * for presenter line i throughout, which is what makes the line numbers passed by the base class
 * valid.
 */
#include "planner/ui/siteloads/SearchPLZForm.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QValidator>
#include <QVBoxLayout>

#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/PanelWithBevel.h"

namespace planner::ui {

namespace {

// Leaves the decision on allowed text to the presenter. It never answers Intermediate, so a
// refused keystroke does not reach the edit or textChanged.
class DigitsValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return PLZAuswahlPresenter::SuchtextErlaubt(input.toStdString()) ? Acceptable : Invalid;
  }
};

}  // namespace

TSearchPLZForm::TSearchPLZForm(TextSource texts, QWidget* owner) : TSearchListDialog(owner), texts_(std::move(texts)) {
  setObjectName(QStringLiteral("TSearchPLZForm"));
  Build();
  // Set after Build, because ShowLines needs the list and the timer.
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
  BuildSearchList(layout);
  editSearch_->setValidator(new DigitsValidator(editSearch_));
  list_->setColumnWidth(0, 100);
  list_->header()->setSectionsMovable(true);
  list_->header()->setSectionsClickable(true);
  list_->header()->setSortIndicatorShown(true);
  list_->header()->setSortIndicator(0, Qt::AscendingOrder);
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("TimerPLZListLoaded"));
  timer_->setInterval(1000);
  resize(560, 560);

  connect(editSearch_, &QLineEdit::textChanged, this,
          [this](const QString& text) { presenter_.SuchtextGeaendert(S(text)); });
  // The list's own sorting stays off, so items are not moved behind the presenter's back. The
  // header shifts its arrow by itself on a click, and it is set again here to what the presenter
  // decided.
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    presenter_.SpalteGeklickt(column);
    list_->header()->setSortIndicator(presenter_.SortSpalte(),
                                      presenter_.Aufsteigend() ? Qt::AscendingOrder : Qt::DescendingOrder);
  });
  connect(timer_, &QTimer::timeout, this, [this] { presenter_.TimerTick(); });
}

void TSearchPLZForm::SetPLZList(const TPLZList* list) { presenter_.SetPLZList(list); }

void TSearchPLZForm::ShowLines() {
  const auto& zeilen = presenter_.Zeilen();
  // Items are reused: with 5 items and 3 lines, two are deleted and the other three rewritten.
  // Painting stays off until all lines are done.
  list_->setUpdatesEnabled(false);
  while (list_->topLevelItemCount() > static_cast<int>(zeilen.size())) delete list_->takeTopLevelItem(0);
  while (list_->topLevelItemCount() < static_cast<int>(zeilen.size())) new QTreeWidgetItem(list_);
  for (int i = 0; i < static_cast<int>(zeilen.size()); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    const auto& zeile = zeilen[static_cast<size_t>(i)];
    const QString plz = Q(zeile.plz);
    // Writing only changed texts spares the list an update for each line that stayed the same.
    if (item->text(0) != plz) item->setText(0, plz);
    const QString stadt = Q(zeile.stadt);
    if (item->text(1) != stadt) item->setText(1, stadt);
    // Filtered lines are hidden and not removed, which keeps item and line numbers equal.
    item->setHidden(!zeile.sichtbar);
  }
  list_->setUpdatesEnabled(true);
  // Starting a running timer would begin its second anew, so frequent redraws could keep it from
  // ever firing.
  if (presenter_.TimerAktiv() && !timer_->isActive()) timer_->start();
  if (!presenter_.TimerAktiv() && timer_->isActive()) timer_->stop();
}

}  // namespace planner::ui
