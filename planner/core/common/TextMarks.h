#pragma once
// Values put into a text from the dictionary. Dictionary texts may come from
// the network, so they are never used as format strings: each mark "%s",
// "%S", "%d" or "%f" is replaced, in order, by the next value as it stands;
// "%%" stands for one "%". Marks beyond the values and every other "%" stay.

#include <string>
#include <string_view>
#include <vector>

namespace planner {

std::string SubstituteMarks(std::string_view text, const std::vector<std::string>& values);

}  // namespace planner
