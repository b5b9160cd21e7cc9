// The additional roof battens the mounting needs, with their letters and chains.

#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"

namespace planner::views {

void TKonstruktionsAnsichtNeu::DrawZusaetzlicheDachlatten() {}

}  // namespace planner::views
