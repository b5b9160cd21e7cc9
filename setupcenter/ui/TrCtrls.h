#pragma once
// The radio group and group box of the step forms. They lay over the
// background picture of their form; Qt widgets without a filled background
// already show their parent there, so only the radio group's arrangement of
// its buttons and its limits are our own.

#include <QGroupBox>
#include <QRadioButton>
#include <QRect>
#include <QStringList>

#include <functional>
#include <vector>

namespace setupcenter {

// Where each of `count` buttons goes in a group of the given size: `rows` =
// (count + columns − 1) div columns; column i div rows, row i mod rows.
std::vector<QRect> ArrangeRadioButtons(int count, int columns, int width, int height, int textHeight);

using TTrGroupBox = QGroupBox;

class TTrRadioGroup : public QGroupBox {
 public:
  explicit TTrRadioGroup(QWidget* parent = nullptr);

  void SetItems(const QStringList& items);
  const QStringList& Items() const { return items_; }
  // Limited to 1 to 16.
  void SetColumns(int columns);
  int Columns() const { return columns_; }
  // Limited to −1 to count − 1.
  void SetItemIndex(int index);
  int ItemIndex() const { return itemIndex_; }
  QRadioButton* Button(int index) const { return buttons_.at(std::size_t(index)); }

  std::function<void()> OnClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Arrange();
  QStringList items_;
  std::vector<QRadioButton*> buttons_;
  int columns_ = 1, itemIndex_ = -1;
  bool updating_ = false;
};

}  // namespace setupcenter
