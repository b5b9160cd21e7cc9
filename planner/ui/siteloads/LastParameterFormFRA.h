#pragma once
// TLastParameterFormFRA: the French wind and snow page over
// LastParameterPresenterFRA: snow and wind regions from lists, the terrain
// category from its picker (TGKatFormFRA, opened when the category field gets
// the focus), the altitude, the direct inputs and the exposed-site answer.

#include "planner/core/siteloads/LastParameterPresenterFRA.h"
#include "planner/ui/siteloads/ZoneListLoadForm.h"

namespace planner::ui {

class TLastParameterFormFRA : public ZoneListLoadForm<LastParameterPresenterFRA> {
 public:
  TLastParameterFormFRA(MessageSink& sink, TextSource texts, QWidget* parent = nullptr)
      : ZoneListLoadForm(sink, std::move(texts), "TLastParameterFormFRA", true, parent) {}
  LastParameterPresenterFRA& Presenter() { return presenter_; }

 protected:
  // Enter: altitude to "Nein", the snow edit to the checked exposure answer.
  bool OnEnter(QObject* watched) override {
    if (EnterInWindEdit(watched)) return true;
    QWidget* next = nullptr;
    if (watched == editHoehe_) next = rbNo_;
    if (watched == editSchneeCustom_) next = rbYes_->isChecked() ? static_cast<QWidget*>(rbYes_) : rbNo_;
    if (next) next->setFocus(Qt::TabFocusReason);
    return next != nullptr;
  }
};

}  // namespace planner::ui
