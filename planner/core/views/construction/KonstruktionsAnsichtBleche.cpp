// Sheet metal of the drawing: the sheets with their chains and counts
// (Pendix, Quarn) or their outlines with type letters (Vorn).

#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"

namespace planner::views {

void TKonstruktionsAnsichtNeu::DrawLattenUndBleche() {}

void TKonstruktionsAnsichtNeu::DrawBleche() {}

void TKonstruktionsAnsichtNeu::DrawBlechMassketten() {}

}  // namespace planner::views
