// Clamps and end clamps with their highlight circles, slip-protection and
// splice markers, adapters and the chains that place the adapter rows.

#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"

namespace planner::views {

void TKonstruktionsAnsichtNeu::DrawHalterList() {}

void TKonstruktionsAnsichtNeu::DrawRutschsicherungMarkierungen() {}

void TKonstruktionsAnsichtNeu::DrawSchienenverbinderMarkierungen() {}

void TKonstruktionsAnsichtNeu::DrawAdapterList() {}

void TKonstruktionsAnsichtNeu::DrawAdapterMassketten() {}

void TKonstruktionsAnsichtNeu::DrawVerbinderSymbol(const cad::TPoint3D&, std::int32_t) {}

}  // namespace planner::views
