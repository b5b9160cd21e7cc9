#pragma once
// A read-only item model over a tree of KonfigNode rows held by the
// configurations presenter; texts and marks come from the presenter through
// two functions. Reset() after the presenter rebuilt its rows.

#include <QAbstractItemModel>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "planner/core/results/KonfigurationenPresenter.h"

namespace planner::ui {

class KonfigTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  using TextOf = std::function<std::string(const KonfigNode&, int column)>;
  using ImageOf = std::function<int(const KonfigNode&, int column)>;

  KonfigTreeModel(const std::vector<KonfigNode>& rows, int columns, TextOf text, ImageOf image, QObject* parent);

  // Around a change of the presenter's rows, so the view never reads a row
  // that is gone; Reset() after a change made without Begin().
  void Begin() { beginResetModel(); }
  void End();
  void Reset();
  void SetHeaders(QStringList headers);
  const KonfigNode* Node(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const std::vector<KonfigNode>& Children(const KonfigNode* node) const;
  void Index(const std::vector<KonfigNode>& rows, const KonfigNode* parent);

  const std::vector<KonfigNode>& rows_;
  int columns_;
  TextOf text_;
  ImageOf image_;
  QStringList headers_;
  // Each node's parent (nil at the top) and its row below it.
  std::unordered_map<const KonfigNode*, std::pair<const KonfigNode*, int>> parents_;
};

}  // namespace planner::ui
