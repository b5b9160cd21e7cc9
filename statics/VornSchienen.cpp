#include "statics/VornSchienen.h"

namespace statics {

void ErstelleVornSchienen(TUniversalObject* /*plan*/, TUniversalObject* /*haus*/) {}

}  // namespace statics
