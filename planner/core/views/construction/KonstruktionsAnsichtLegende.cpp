// The legend beside the roof: one row per symbol or letter the drawing uses.

#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"

namespace planner::views {

void TKonstruktionsAnsichtNeu::DrawLegende() {}

}  // namespace planner::views
