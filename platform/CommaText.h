#pragma once
// The comma text of the article tables and of the module lists: entries end
// at commas and at blanks, blanks around a comma are skipped, and a
// double-quoted entry may hold commas and blanks ("" is one quote). An empty
// entry between two commas, or after a trailing comma, is kept.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// isBlank tells which bytes separate entries besides the comma.
std::vector<std::string> SplitCommaText(std::string_view text, bool (*isBlank)(char));

}  // namespace platform
