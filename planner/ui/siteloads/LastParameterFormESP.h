#pragma once
// TLastParameterFormESP: the Spanish wind and snow page over
// LastParameterPresenterESP: snow zone and altitude, wind zone and terrain
// category (TGKatFormESP, opened when the category field gets the focus), or
// the loads typed directly. The exposed-site group is hidden.

#include "planner/core/siteloads/LastParameterPresenterESP.h"
#include "planner/ui/siteloads/ZoneListLoadForm.h"

namespace planner::ui {

class TLastParameterFormESP : public ZoneListLoadForm<LastParameterPresenterESP> {
 public:
  TLastParameterFormESP(MessageSink& sink, TextSource texts, QWidget* parent = nullptr)
      : ZoneListLoadForm(sink, std::move(texts), "TLastParameterFormESP", false, parent) {}
  LastParameterPresenterESP& Presenter() { return presenter_; }

 protected:
  // Enter: altitude to the snow zone list; the snow edit to its radio (the
  // exposure answer it would go to is hidden).
  bool OnEnter(QObject* watched) override {
    if (EnterInWindEdit(watched)) return true;
    QWidget* next = nullptr;
    if (watched == editHoehe_) next = cbSchneeZone_;
    if (watched == editSchneeCustom_) next = rbSchneeCustom_;
    if (next) next->setFocus(Qt::TabFocusReason);
    return next != nullptr;
  }
};

}  // namespace planner::ui
