/*
 * Paints top-level rows in the standard way and deeper rows as parts of one white framed panel.
 * For a deeper cell, paint() asks Seiten() which sides have a neighbour in the panel, pushes the
 * frame past those sides and clips it to the cell, so that only the outer edges remain visible.
 * The text, and a button where the node has one, are drawn on top afterwards.
 */
#include "planner/ui/results/KonfigTreeDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTreeView>

#include "planner/ui/results/KonfigTreeModel.h"

namespace planner::ui {

namespace {

int Tiefe(QModelIndex index) {
  int depth = 0;
  for (; index.parent().isValid(); index = index.parent()) ++depth;
  return depth;
}

}  // namespace

KonfigTreeDelegate::KonfigTreeDelegate(QTreeView& view, const KonfigTreeModel& model, QObject* parent)
    : QStyledItemDelegate(parent), view_(view), model_(model) {}

OffeneSeiten KonfigTreeDelegate::Seiten(const QModelIndex& index) const {
  OffeneSeiten seiten;
  const QHeaderView* header = view_.header();
  // Neighbours are judged by visual position, because columns can be moved or hidden; logical
  // numbers would open the wrong sides.
  const int visual = header->visualIndex(index.column());
  // The neighbouring columns that are shown.
  int firstShown = -1, lastShown = -1;
  for (int v = 0; v < header->count(); ++v) {
    if (header->isSectionHidden(header->logicalIndex(v))) continue;
    if (firstShown < 0) firstShown = v;
    lastShown = v;
  }
  seiten.left = visual > firstShown;
  seiten.right = visual < lastShown;
  // Above and below: another row of the same configuration (not a configuration row).
  const QModelIndex above = view_.indexAbove(index);
  const QModelIndex below = view_.indexBelow(index);
  // The row above a first child is its configuration, which has no parent, so the panel closes
  // there. It closes at the bottom in the same way before the next configuration or at the end of
  // the tree.
  seiten.top = above.isValid() && above.parent().isValid();
  seiten.bottom = below.isValid() && below.parent().isValid();
  return seiten;
}

QRect KonfigTreeDelegate::ButtonRect(const QRect& cell) {
  // A cell 22 high gives a button of 16 with 3 pixels above it; one 18 high gives 14 with 2 above.
  const int size = std::min(16, cell.height() - 4);
  return QRect(cell.left() + 2, cell.top() + (cell.height() - size) / 2, size, size);
}

void KonfigTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const int depth = Tiefe(index);
  if (depth == 0) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // Deeper rows start where the first level starts, so the panel's left edge is straight.
  QRect cell = option.rect;
  // Only column 0 is indented. At depth 3 with an indentation of 20, the cell is widened by 40 to
  // the left.
  if (index.column() == 0) cell.setLeft(cell.left() - (depth - 1) * view_.indentation());
  const OffeneSeiten seiten = Seiten(index);
  const QRect frame = cell.adjusted(seiten.left ? -kUeberstand : 0, seiten.top ? -kUeberstand : 0,
                                    seiten.right ? kUeberstand : 0, seiten.bottom ? kUeberstand : 0);
  painter->save();
  painter->setClipRect(cell);
  painter->fillRect(cell, Qt::white);
  painter->setPen(option.palette.color(QPalette::Highlight));
  painter->setBrush(Qt::NoBrush);
  // Drawn one pixel smaller because drawRect with a thin pen reaches one pixel beyond the
  // rectangle's size, and a closed right or bottom edge would be clipped.
  painter->drawRect(frame.adjusted(0, 0, -1, -1));
  painter->restore();

  QStyleOptionViewItem text = option;
  // The cell is already painted white: no selection or hover panel over it.
  text.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
  const KonfigNode* node = model_.Node(index);
  if (node != nullptr && node->button && index.column() == 0) {
    QStyleOptionButton button;
    // Uses the original rectangle, not the widened cell, so the button keeps the row's
    // indentation.
    button.rect = ButtonRect(option.rect);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.palette = option.palette;
    QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    text.rect.setLeft(button.rect.right() + 4);
  }
  QStyledItemDelegate::paint(painter, text, index);
}

}  // namespace planner::ui
