/*
 * Lets the user search a town list and returns the chosen name. Here the form redraws by itself
 * after each change it passes to the presenter, both for a new town list and for typed text. The
 * base class closes the window and hands the answer to Chosen, from where Choose reads it after
 * exec.
 */
#include "planner/ui/siteloads/SearchPLZFormAUT.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "planner/ui/project/FormSupport.h"

namespace planner::ui {

TSearchPLZFormAUT::TSearchPLZFormAUT(const TextSource& texts, QWidget* owner) : TSearchListDialog(owner) {
  setObjectName(QStringLiteral("TSearchPLZFormAUT"));
  Build();
  ApplyCaptions(this, PLZAuswahlAUTPresenter::Captions(), texts);
  // Needs the list, so Build has to come first.
  list_->setHeaderLabels(
      {QString::fromUtf8(PLZAuswahlAUTPresenter::kSpalteStadt), QString::fromUtf8(PLZAuswahlAUTPresenter::kSpalteBundesland)});
}

void TSearchPLZFormAUT::Build() {
  setModal(true);
  BuildSearchList(new QVBoxLayout(this));
  list_->setColumnWidth(0, 220);
  setFixedSize(520, 480);

  connect(editSearch_, &QLineEdit::textChanged, this, [this](const QString& text) {
    presenter_.SuchtextGeaendert(S(text));
    // No display callback is set on the presenter, so without this call the list would keep
    // showing the previous search.
    ShowLines();
  });
}

void TSearchPLZFormAUT::SetOrtsliste(const TPLZListAUT* orte) {
  presenter_.SetOrtsliste(orte);
  ShowLines();
}

void TSearchPLZFormAUT::ShowLines() {
  const auto& zeilen = presenter_.Zeilen();
  while (list_->topLevelItemCount() > static_cast<int>(zeilen.size())) delete list_->takeTopLevelItem(0);
  while (list_->topLevelItemCount() < static_cast<int>(zeilen.size())) new QTreeWidgetItem(list_);
  // Item i is line i, hidden or not, so the index from SelectedLine can go to the presenter
  // unchanged.
  for (int i = 0; i < static_cast<int>(zeilen.size()); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    const auto& zeile = zeilen[static_cast<size_t>(i)];
    item->setText(0, Q(zeile.stadt));
    item->setText(1, Q(zeile.bundesland));
    item->setHidden(!zeile.sichtbar);
  }
}

std::optional<std::string> TSearchPLZFormAUT::Choose(const TPLZListAUT& orte, const TextSource& texts,
                                                     QWidget* owner) {
  TSearchPLZFormAUT form(texts, owner ? owner->window() : nullptr);
  form.SetOrtsliste(&orte);
  if (owner) {
    const QRect frame = owner->window()->frameGeometry();
    form.move(frame.center() - form.rect().center());
  }
  // Cancel gives nullopt, which stays distinct from an empty town taken with OK.
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  // The result is a copy, made before the local form and its string are destroyed.
  return form.ChosenTown();
}

}  // namespace planner::ui
