// The six dimension chains of the modules on the planned face.
#include "planner/core/planning/roofview/DachAnsicht.h"

#include "cad/core/CADDocument.h"

namespace planner::planning {

void TDachAnsicht::DrawModulMassketten() {
  cad::TUniversalCADObject* group = FindOrAddGroup(kGruppeModulMassketten);
  if (group == nullptr) return;
  ClearGroup(group);
  group->Pickable = true;
}

void TDachAnsicht::GetModulfeldExtents(std::int32_t, double&, double&, double&, double&) {}

}  // namespace planner::planning
