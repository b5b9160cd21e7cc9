// Rails and cross rails of the drawing with their cantilever warnings and
// telescope symbols, the chains between them, and the Vorn double rails with
// their eave and ridge pieces.

#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"

namespace planner::views {

void TKonstruktionsAnsichtNeu::DrawRails() {}

}  // namespace planner::views
