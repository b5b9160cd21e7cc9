#pragma once
// TPanelWithBevel: the heading of a section in a dialog or page: a caption on
// the left and a sunken line filling the rest of the width at the caption's
// middle height. The height follows the caption's font (DialogLayout.h).

#include <QWidget>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace planner::ui {

class TPanelWithBevel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Text WRITE SetText)
 public:
  explicit TPanelWithBevel(QWidget* parent = nullptr, const QString& text = {});
  QString Text() const;
  void SetText(const QString& text);
  QLabel* Label() const { return label_; }
  QFrame* Bevel() const { return bevel_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void ApplyGeometry();
  QLabel* label_;
  QFrame* bevel_;
  QVBoxLayout* column_;
};

}  // namespace planner::ui
