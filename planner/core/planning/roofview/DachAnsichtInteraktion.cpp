// Mouse, keys, picking, hover hints and placing a module field.
#include "planner/core/planning/roofview/DachAnsicht.h"

namespace planner::planning {

void TDachAnsicht::StartPlaceModulfeld() {}

void TDachAnsicht::OnViewMouseDown(void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

void TDachAnsicht::OnViewMouseMove(void*, std::int32_t, std::int32_t, std::int32_t) {}

void TDachAnsicht::OnViewClick(void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

void TDachAnsicht::OnFang(void*) {}

void TDachAnsicht::OnKeyDown(std::int32_t, std::int32_t) {}

}  // namespace planner::planning
