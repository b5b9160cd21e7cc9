#pragma once
// The parts list page: one row per article of the chosen configuration, then
// the subtotal, discount and total rows. The additional count and the
// discount are edited in place with the planner's validated number field; a
// picture of the article shows when the pointer rests on its description.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/results/StuecklistePresenter.h"

class QLabel;
class QTreeView;
class QTimer;

namespace planner::ui {

class StueckModel;
class StuecklisteSheetActions;

class TStueckListenForm : public QWidget {
  Q_OBJECT
 public:
  explicit TStueckListenForm(TextSource texts, QWidget* parent = nullptr);
  ~TStueckListenForm() override;

  StuecklistePresenter& Presenter() { return presenter_; }
  void Initialize(const StueckPageSetup& setup);
  void RefreshStueckliste();
  void SetUnitSystem(uint8_t system);
  void UpdateCaptions();

  QTreeView* Tree() const { return tree_; }
  // The toolbar's workbook export, price import and price template.
  StuecklisteSheetActions& SheetActions() const { return *sheetActions_; }
  // Reads and decodes a picture file (size and allocation limited) into the
  // picture list; -1 when it does not decode.
  int AddPicture(const QString& file);
  const std::vector<QImage>& Pictures() const { return pictures_; }

  // Where a picture of a (validated) name lies: a file, or none.
  std::function<std::optional<std::string>(const std::string& name)> pictureSource;
  // Called after the user changed a count or the discount.
  std::function<void()> onEdited;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();
  void ShowHint(const QPoint& global, const StueckHint& hint);

  StuecklistePresenter presenter_;
  QTreeView* tree_;
  StueckModel* model_;
  std::vector<QImage> pictures_;
  QLabel* balloon_;
  QTimer* hideTimer_;
  StuecklisteSheetActions* sheetActions_;
};

}  // namespace planner::ui
