// The module-position tool and the dead-area form of the roof view.
#include "planner/core/planning/roofview/DachAnsicht.h"

namespace planner::planning {

struct TDachAnsichtWerkzeuge {};

void TDachAnsichtWerkzeugeDelete::operator()(TDachAnsichtWerkzeuge* werkzeuge) const { delete werkzeuge; }

void TDachAnsicht::ErzeugeWerkzeuge() { werkzeuge_.reset(new TDachAnsichtWerkzeuge); }
void TDachAnsicht::WerkzeugGrenzenNeu() {}
void TDachAnsicht::OnToolMoved(std::int32_t value) {
  if (OnPanelsMoved) OnPanelsMoved(this, value);
}
void TDachAnsicht::StartMoveModule() {}

}  // namespace planner::planning
