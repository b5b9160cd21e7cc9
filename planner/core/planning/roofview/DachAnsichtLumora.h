#pragma once
// TDachAnsichtLumora: the roof view of product line 1. It is the Pendix view
// with these differences: the modules lie flat on the face with the normal
// module texture whatever their deleted flag; no rails, cross rails or
// holders; four distance chains over all modules, always in metres; a pick on
// a chain opens the main window's float edit on that distance (shown, not
// written back); the hook switch is "AdapterList"; obstacle hints write their
// sizes without fixed decimals; a module pick reports no deleted flag.

#include "planner/core/planning/roofview/DachAnsicht.h"

namespace planner::planning {

inline constexpr const char* kGruppeAdapterList = "AdapterList";

class TDachAnsichtLumora : public TDachAnsicht {
 public:
  TDachAnsichtLumora(TUniversalObject* houseObject, TUniversalObject* planningObject,
                     std::unique_ptr<views::ViewHost> host, const cad::TGLMaterialLibrary* materialLibrary);

  // The four distance chains over all modules, in metres whatever the unit system.
  void DrawModulMassketten();
  // Tags 25..28 open the float edit on that distance; any other tag only hides it.
  void EditModulAbstand(std::int32_t tag);
  void ShowAdapterList(bool visible) { ShowGroup(kGruppeAdapterList, visible); }
  // Zooms as the Pendix view; the caller gets no rectangle.
  void ZoomDach() { TDachAnsicht::ZoomDach(); }
};

}  // namespace planner::planning
