#pragma once
// The planner's settings key under the current user.

namespace planner {

inline constexpr const char* kSettingsKey = "Software\\Trelmar Calc";

}  // namespace planner
