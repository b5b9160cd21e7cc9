#pragma once
// TParameterList: the start parameters, ordered name and Variant pairs.
// Appending never replaces a pair of the same name; readers walk from the
// first pair to the last, so the last occurrence of a name wins.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Variant.h"

namespace planner {

struct TParam {
  std::string Name;
  platform::Variant Value;
};

class TParameterList {
 public:
  void AddParam(const std::string& name, const platform::Variant& value) { items_.push_back({name, value}); }
  const TParam& GetParam(size_t index) const { return items_.at(index); }
  size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<TParam> items_;
};

}  // namespace planner
