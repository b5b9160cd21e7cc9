// The roof under the drawing: the timber roof structure (substructure kind 2)
// or the roof edge outline, and the roof hooks with the chains that place the
// hook field on the roof.

#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"

namespace planner::views {

void TKonstruktionsAnsichtNeu::DrawDachkonstruktion() {}

void TKonstruktionsAnsichtNeu::DrawDachkante() {}

void TKonstruktionsAnsichtNeu::DrawHakenList() {}

}  // namespace planner::views
