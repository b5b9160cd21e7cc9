// Dead areas: the commands of the page, the dead-area form and group "ToteBereiche".
#include "planner/core/planning/roofview/DachAnsicht.h"

namespace planner::planning {

void TDachAnsicht::InsertToterBereich() {}
void TDachAnsicht::StartInsertToterBereich() {}
void TDachAnsicht::EditToterBereich() {}
void TDachAnsicht::ApplyToterBereichForm() {}
void TDachAnsicht::DeleteToterBereichForm() {}
void TDachAnsicht::DeleteToterBereich() {}

void TDachAnsicht::DrawToteBereiche() {
  if (cad::TUniversalCADObject* group = FindOrAddGroup(kGruppeToteBereiche)) ClearGroup(group);
}

}  // namespace planner::planning
