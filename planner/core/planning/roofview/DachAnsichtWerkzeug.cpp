// The module-position tool and the dead-area dialog of the roof view.
#include "objectstore/UniList.h"
#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::planning {

TDachAnsichtWerkzeuge::TDachAnsichtWerkzeuge(TDachAnsicht& view)
    : Tool(view.HouseObject, view.Planung),
      Platzierung(view.InsertState, view.PendingSize),
      ToteBereiche(view.ToterBereichState, view.ToterBereichIndex, view.PendingSize, view.PendingKind,
                   view.DragPoint) {}

void TDachAnsichtWerkzeuge::SchliesseDialog() {
  if (Dialog) Dialog->Verberge();
  Dialog.reset();
}

void TDachAnsichtWerkzeugeDelete::operator()(TDachAnsichtWerkzeuge* werkzeuge) const { delete werkzeuge; }

void TDachAnsicht::ErzeugeWerkzeuge() {
  werkzeuge_.reset(new TDachAnsichtWerkzeuge(*this));
  werkzeuge_->Tool.SetzeDachgrenzen();
  // The tool pad carries no value of its own.
  werkzeuge_->Tool.OnMoved = [this](void*) { OnToolMoved(0); };
}

void TDachAnsicht::WerkzeugGrenzenNeu() { werkzeuge_->Tool.SetzeDachgrenzen(); }

void TDachAnsicht::OnToolMoved(std::int32_t value) {
  if (OnPanelsMoved) OnPanelsMoved(this, value);
}

void TDachAnsicht::StartMoveModule() {
  if (Planung == nullptr || statics::GetModultyp(Planung) == nullptr) return;
  const TUniversalList* reihen = statics::GetModulStraenge(Planung);
  bool module = false;
  for (std::int32_t r = 0; reihen != nullptr && r < reihen->Count() && !module; ++r) {
    const TUniversalList* reihe = statics::GetItemChildList(reihen, r);
    module = reihe != nullptr && reihe->Count() > 0;
  }
  if (!module) return;
  MoveToolActive = true;
  if (werkzeuge_->ZeigeWerkzeug) werkzeuge_->ZeigeWerkzeug(true);
}

}  // namespace planner::planning
