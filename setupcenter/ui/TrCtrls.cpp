/*
 * Implements a group of radio buttons that places its buttons in columns and tracks the chosen one
 * as an index, -1 for none. SetItems matches the buttons to the texts, then corrects the index and
 * arranges them; a change of size, font or column count arranges them again. OnClick reports user
 * clicks, not changes made through SetItemIndex.
 */
#include "setupcenter/ui/TrCtrls.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace setupcenter {

std::vector<QRect> ArrangeRadioButtons(int count, int columns, int width, int height, int textHeight) {
  std::vector<QRect> rects;
  if (count <= 0) return rects;
  columns = std::clamp(columns, 1, 16);
  const int rows = (count + columns - 1) / columns;
  const int columnWidth = (width - 10) / columns;
  // Pixels left over by the division are split above and below. Three buttons in two columns of a
  // 160 x 110 group with text height 16 give 2 rows, free 89, rowHeight 44 and rest 1; button 2
  // goes to column 1, row 0, at (83, 17).
  const int free = height - textHeight - 5;
  const int rowHeight = free / rows, rest = free % rows;
  for (int i = 0; i < count; ++i) {
    const int column = i / rows, row = i % rows;
    rects.emplace_back(column * columnWidth + 8, textHeight + rest / 2 + row * rowHeight + 1, columnWidth, rowHeight);
  }
  return rects;
}

TTrRadioGroup::TTrRadioGroup(QWidget* parent) : QGroupBox(parent) { setFlat(false); }

void TTrRadioGroup::SetItems(const QStringList& items) {
  items_ = items;
  while (int(buttons_.size()) > items_.size()) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  while (int(buttons_.size()) < items_.size()) {
    auto* button = new QRadioButton(this);
    const int index = int(buttons_.size());
    button->setObjectName(QStringLiteral("item%1").arg(index));
    button->setEnabled(isEnabled());
    QObject::connect(button, &QRadioButton::clicked, this, [this, index] {
      if (updating_) return;
      itemIndex_ = index;
      if (OnClick) OnClick();
    });
    buttons_.push_back(button);
  }
  for (int i = 0; i < items_.size(); ++i) buttons_[std::size_t(i)]->setText(items_[i]);
  // Keeps the choice if it still exists, otherwise moves to the last item: index 2 becomes 1 when
  // two items remain, and -1 when none do.
  SetItemIndex(std::min(itemIndex_, int(items_.size()) - 1));
  Arrange();
}

void TTrRadioGroup::SetColumns(int columns) {
  columns_ = std::clamp(columns, 1, 16);
  Arrange();
}

void TTrRadioGroup::SetItemIndex(int index) {
  itemIndex_ = std::clamp(index, -1, int(items_.size()) - 1);
  updating_ = true;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // An exclusive button refuses to be unchecked directly, so with exclusivity on, index -1 would
    // leave the old choice marked.
    buttons_[i]->setAutoExclusive(false);
    buttons_[i]->setChecked(int(i) == itemIndex_);
    buttons_[i]->setAutoExclusive(true);
  }
  updating_ = false;
}

void TTrRadioGroup::Arrange() {
  const int textHeight = QFontMetrics(font()).height();
  const auto rects = ArrangeRadioButtons(int(buttons_.size()), columns_, width(), height(), textHeight);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setGeometry(rects[i]);
    buttons_[i]->show();
  }
}

void TTrRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  Arrange();
}

void TTrRadioGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::EnabledChange)
    for (auto* b : buttons_) b->setEnabled(isEnabled());
  if (event->type() == QEvent::FontChange) Arrange();
}

}  // namespace setupcenter
