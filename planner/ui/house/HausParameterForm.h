#pragma once
// THausParameterForm: the house page of the Pendix line over
// HausParameterPresenter, with the fixing-kind buttons and the members'
// spacing, count and cross-section.

#include "planner/core/house/HausParameterPresenter.h"
#include "planner/ui/house/HausPageForm.h"

namespace planner::ui {

class THausParameterForm final : public THausPageForm {
 public:
  THausParameterForm(MessageSink& messages, TextSource texts, QWidget* parent = nullptr);
  HausParameterPresenter& Presenter() { return page_; }
  void SetEinheitenSystem(uint8_t system) { page_.SetEinheitenSystem(system); }

 private:
  QWidget* BuildFixing();
  HausParameterPresenter page_;
};

}  // namespace planner::ui
