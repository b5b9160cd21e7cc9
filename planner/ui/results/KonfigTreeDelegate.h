#pragma once
// How the configurations tree paints the rows of an expanded configuration:
// every cell below the top level white with a frame in the highlight colour,
// where the frame's sides between neighbouring cells of one configuration lie
// outside the cells, so the rows show as one framed white panel. The rail
// cantilever row that offers the cantilever notice gets a small push button
// before its text.

#include <QStyledItemDelegate>

class QTreeView;

namespace planner::ui {

class KonfigTreeModel;

// The sides of a cell's frame that face other cells of the same configuration.
struct OffeneSeiten {
  bool left = false, top = false, right = false, bottom = false;
};

class KonfigTreeDelegate : public QStyledItemDelegate {
 public:
  KonfigTreeDelegate(QTreeView& view, const KonfigTreeModel& model, QObject* parent);

  // How far the frame runs past an open side, pixels.
  static constexpr int kUeberstand = 10;
  OffeneSeiten Seiten(const QModelIndex& index) const;
  // Where the cantilever button of a row is painted.
  static QRect ButtonRect(const QRect& cell);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QTreeView& view_;
  const KonfigTreeModel& model_;
};

}  // namespace planner::ui
