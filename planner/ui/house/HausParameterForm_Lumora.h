#pragma once
// THausParameterForm_Lumora: the house page of the Quarn and Vorn lines over
// HausParameterLumoraPresenter, with the batten spacing and cross-section.

#include "planner/core/house/HausParameterLumoraPresenter.h"
#include "planner/ui/house/HausPageForm.h"

namespace planner::ui {

class THausParameterForm_Lumora final : public THausPageForm {
 public:
  THausParameterForm_Lumora(MessageSink& messages, TextSource texts, QWidget* parent = nullptr);
  HausParameterLumoraPresenter& Presenter() { return page_; }

 private:
  QWidget* BuildFixing();
  HausParameterLumoraPresenter page_;
};

}  // namespace planner::ui
