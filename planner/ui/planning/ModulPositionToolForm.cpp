/*
 * Lays out a small fixed-size pad of four arrow buttons and passes their events to a borrowed tool
 * object. Pressing a button marks its direction as held and starts the shared timer, whose ticks
 * go to the tool. Releasing clears the mark, and a completed click asks the tool for one move.
 */
#include "planner/ui/planning/ModulPositionToolForm.h"

#include <QTimer>
#include <QToolButton>

namespace planner::ui {

using planning::TModulPositionTool;

TModulPositionToolForm::TModulPositionToolForm(TModulPositionTool& tool, QWidget* parent)
    : QWidget(parent), tool_(tool) {
  setObjectName("TModulPositionToolForm");
  setFixedSize(86, 84);
  setAutoFillBackground(true);
  QPalette blau = palette();
  blau.setColor(QPalette::Window, QColor(166, 202, 240));  // sky blue
  setPalette(blau);
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  panel->setGeometry(2, 2, 82, 80);
  panel->setAutoFillBackground(true);
  QPalette weiss = panel->palette();
  weiss.setColor(QPalette::Window, Qt::white);
  panel->setPalette(weiss);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(10);
  connect(Timer1, &QTimer::timeout, this, [this] { tool_.TimerTick(); });

  // Positions on the pad (the panel starts 2 pixels in).
  btnUp = Knopf("btnUp", Qt::UpArrow, 29, 6, TModulPositionTool::Hoch);
  btnLeft = Knopf("btnLeft", Qt::LeftArrow, 5, 29, TModulPositionTool::Links);
  btnRight = Knopf("btnRight", Qt::RightArrow, 52, 29, TModulPositionTool::Rechts);
  btnDown = Knopf("btnDown", Qt::DownArrow, 29, 52, TModulPositionTool::Runter);
  // Hidden explicitly, so that showing the parent does not bring the pad up with it.
  hide();
}

QToolButton* TModulPositionToolForm::Knopf(const char* name, Qt::ArrowType pfeil, int x, int y,
                                           TModulPositionTool::Richtung r) {
  // A child of the form, not of the white panel, and created after it, so the button stacks above
  // the panel.
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setArrowType(pfeil);
  b->setAutoRaise(true);
  b->setGeometry(x, y, 23, 22);
  connect(b, &QToolButton::pressed, this, [this, r] {
    tool_.SetGedrueckt(r, true);
    Timer1->start();
  });
  connect(b, &QToolButton::released, this, [this, r] {
    tool_.SetGedrueckt(r, false);
    // All four buttons share this timer, so the tool decides whether it may stop.
    if (!tool_.TimerAktiv()) Timer1->stop();
  });
  // Qt emits released before clicked, so the held mark is already cleared when Bewege runs.
  connect(b, &QToolButton::clicked, this, [this, r] { tool_.Bewege(r); });
  return b;
}

}  // namespace planner::ui
