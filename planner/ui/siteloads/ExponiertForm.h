#pragma once
// TExponiertForm: the exposed-site page over ExponiertPresenter: the kind of
// terrain and the four lengths on the left, the terrain sketch on the right.

#include <QWidget>

#include "planner/core/siteloads/ExponiertPresenter.h"

class QRadioButton;

namespace planner::ui {

class NumericEdit;
class ZoneMapView;

class TExponiertForm : public QWidget {
 public:
  explicit TExponiertForm(TextSource texts, QWidget* parent = nullptr);

  void InitPage(QWidget* tabSheet, TUniversalObject* exponiert, TUniversalObject* haus);
  void SetCaptions();

  ExponiertPresenter& Presenter() { return presenter_; }
  ZoneMapView* Sketch() const { return imageExponiertTyp_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void ShowDisplay();

  ExponiertPresenter presenter_;
  TextSource texts_;
  QRadioButton* rbKuppen_ = nullptr;
  QRadioButton* rbKlippen_ = nullptr;
  NumericEdit* editHoehe_ = nullptr;
  NumericEdit* editLuv_ = nullptr;
  NumericEdit* editLee_ = nullptr;
  NumericEdit* editAbstand_ = nullptr;
  ZoneMapView* imageExponiertTyp_ = nullptr;
  bool showing_ = false;
};

}  // namespace planner::ui
