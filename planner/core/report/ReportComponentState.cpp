/*
 * Answers what was decided about a component and folds one set of decisions into another. The
 * lookups go through find and fall back to a default, so asking for a name never creates an entry
 * that a later Merge would carry on as a decision.
 */
#include "planner/core/report/ReportComponentState.h"

namespace planner::report {

namespace {
template <class Map>
void MergeInto(Map& into, const Map& from) {
  // insert_or_assign lets the later state win; a plain insert would keep the older value.
  for (const auto& [name, value] : from) into.insert_or_assign(name, value);
}
}  // namespace

bool ComponentState::IsVisible(const std::string& name, bool fallback) const {
  auto it = visible.find(name);
  return it == visible.end() ? fallback : it->second;
}

int32_t ComponentState::RecordCount(const std::string& pipeline) const {
  auto it = recordCount.find(pipeline);
  return it == recordCount.end() ? kLayoutRecordCount : it->second;
}

// Every map of ComponentState needs its line here, or its entries are lost in merging.
void ComponentState::Merge(const ComponentState& other) {
  MergeInto(visible, other.visible);
  MergeInto(displayFormat, other.displayFormat);
  MergeInto(recordCount, other.recordCount);
  MergeInto(formulas, other.formulas);
  MergeInto(images, other.images);
  MergeInto(pictureFiles, other.pictureFiles);
  MergeInto(texts, other.texts);
  MergeInto(richTexts, other.richTexts);
  MergeInto(bulletIndent, other.bulletIndent);
  MergeInto(left, other.left);
  MergeInto(top, other.top);
  MergeInto(width, other.width);
  MergeInto(height, other.height);
  MergeInto(printerSetup, other.printerSetup);
}

}  // namespace planner::report
