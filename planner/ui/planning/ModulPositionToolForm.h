#pragma once
// The module-position tool pad (TModulPositionToolForm): a small borderless
// sky-blue pad on the roof view's CAD form with four arrow buttons. A click
// moves the selected module field one step; a held button repeats the move
// every 10 ms. The moves themselves are TModulPositionTool's.

#include <QWidget>

#include "planner/core/planning/ModulPosition.h"

class QTimer;
class QToolButton;

namespace planner::ui {

class TModulPositionToolForm : public QWidget {
 public:
  TModulPositionToolForm(planning::TModulPositionTool& tool, QWidget* parent);

  QToolButton* btnUp = nullptr;
  QToolButton* btnLeft = nullptr;
  QToolButton* btnRight = nullptr;
  QToolButton* btnDown = nullptr;
  QTimer* Timer1 = nullptr;

 private:
  QToolButton* Knopf(const char* name, Qt::ArrowType pfeil, int x, int y, planning::TModulPositionTool::Richtung r);
  planning::TModulPositionTool& tool_;
};

}  // namespace planner::ui
