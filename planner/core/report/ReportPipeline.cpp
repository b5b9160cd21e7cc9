/*
 * Looks fields up by exact name, the first of two equal names winning, and forwards value requests
 * to the installed handler, giving an empty Variant while none is set.
 */
#include "planner/core/report/ReportPipeline.h"

#include <utility>

namespace planner::report {

TJITPipeline::TJITPipeline(std::string name, std::vector<PipelineField> fields)
    : name_(std::move(name)), fields_(std::move(fields)) {}

int32_t TJITPipeline::FieldIndex(const std::string& field) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name == field) return static_cast<int32_t>(i);
  return -1;
}

platform::Variant TJITPipeline::GetFieldValue(const std::string& field) const {
  return handler_ ? handler_(field) : platform::Variant{};
}

}  // namespace planner::report
