/*
 * Presents nested vectors of nodes, owned elsewhere and held by reference, as a Qt tree. An index
 * carries the address of its node, and parents_ leads from that address to the parent and row,
 * which the nodes are not asked for. Changing the vectors can invalidate these addresses, so a
 * change belongs between Begin() and End(), or must be followed by Reset() before the view reads
 * again.
 */
#include "planner/ui/results/KonfigTreeModel.h"

#include "planner/ui/results/ResultIcons.h"

namespace planner::ui {

KonfigTreeModel::KonfigTreeModel(const std::vector<KonfigNode>& rows, int columns, TextOf text, ImageOf image,
                                 QObject* parent)
    : QAbstractItemModel(parent), rows_(rows), columns_(columns), text_(std::move(text)), image_(std::move(image)) {
  Index(rows_, nullptr);
}

// Records the whole subtree by address, which holds only while the vectors are not resized or
// moved.
void KonfigTreeModel::Index(const std::vector<KonfigNode>& rows, const KonfigNode* parent) {
  for (size_t i = 0; i < rows.size(); ++i) {
    parents_[&rows[i]] = {parent, static_cast<int>(i)};
    Index(rows[i].children, &rows[i]);
  }
}

void KonfigTreeModel::End() {
  parents_.clear();
  // The map must be complete before endResetModel, since views may call parent() as soon as the
  // reset is announced.
  Index(rows_, nullptr);
  endResetModel();
}

void KonfigTreeModel::Reset() {
  beginResetModel();
  End();
}

void KonfigTreeModel::SetHeaders(QStringList headers) {
  headers_ = std::move(headers);
  emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

const KonfigNode* KonfigTreeModel::Node(const QModelIndex& index) const {
  return index.isValid() ? static_cast<const KonfigNode*>(index.internalPointer()) : nullptr;
}

const std::vector<KonfigNode>& KonfigTreeModel::Children(const KonfigNode* node) const {
  return node ? node->children : rows_;
}

QModelIndex KonfigTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const std::vector<KonfigNode>& children = Children(Node(parent));
  if (row < 0 || row >= static_cast<int>(children.size()) || column < 0 || column >= columns_) return {};
  return createIndex(row, column, const_cast<KonfigNode*>(&children[row]));
}

QModelIndex KonfigTreeModel::parent(const QModelIndex& child) const {
  const KonfigNode* node = Node(child);
  if (!node) return {};
  auto it = parents_.find(node);
  // A top-level node has a null parent and yields an invalid index, which Qt reads as the root.
  if (it == parents_.end() || !it->second.first) return {};
  const KonfigNode* parent = it->second.first;
  return createIndex(parents_.at(parent).second, 0, const_cast<KonfigNode*>(parent));
}

int KonfigTreeModel::rowCount(const QModelIndex& parent) const {
  // Children hang on column 0 only, matching the column that parent() returns.
  if (parent.isValid() && parent.column() != 0) return 0;
  return static_cast<int>(Children(Node(parent)).size());
}

int KonfigTreeModel::columnCount(const QModelIndex&) const { return columns_; }

QVariant KonfigTreeModel::data(const QModelIndex& index, int role) const {
  const KonfigNode* node = Node(index);
  if (!node) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(text_(*node, index.column()));
  if (role == Qt::DecorationRole) {
    const int image = image_(*node, index.column());
    // A negative number means no mark and falls through to the empty result.
    if (image >= 0) return ResultIcon(image);
  }
  // Only the height is given. With four columns, configuration rows are 30 high and others 25;
  // with another column count all are 22.
  if (role == Qt::SizeHintRole && columns_ == 4) return QSize(-1, node->kind == kRowKonfiguration ? 30 : 25);
  if (role == Qt::SizeHintRole) return QSize(-1, 22);
  if (role == Qt::TextAlignmentRole && index.column() >= 2) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant KonfigTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size()) return headers_[section];
  return {};
}

}  // namespace planner::ui
