#pragma once
// A just-in-time data pipeline: it owns no data, only its named fields and a
// current record index; the value of a field of the current record comes from
// the report module's handler. The record count lives in the module's
// component state (set by the builders).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Variant.h"

namespace planner::report {

enum class FieldType : uint8_t { Text, Double, Currency, Integer };

struct PipelineField {
  std::string name;
  FieldType type = FieldType::Text;
  int32_t length = 10;
  int32_t displayWidth = 10;
};

class TJITPipeline {
 public:
  // Gives the value of the named field of the current record; an empty
  // Variant (unassigned) for a field the handler does not know.
  using ValueHandler = std::function<platform::Variant(const std::string& field)>;

  TJITPipeline(std::string name, std::vector<PipelineField> fields);

  const std::string& Name() const { return name_; }
  const std::vector<PipelineField>& Fields() const { return fields_; }
  // The position of the field in the list (exact name), -1 when not listed.
  int32_t FieldIndex(const std::string& field) const;

  int32_t RecordIndex() const { return recordIndex_; }
  void SetRecordIndex(int32_t index) { recordIndex_ = index; }

  void SetHandler(ValueHandler handler) { handler_ = std::move(handler); }
  platform::Variant GetFieldValue(const std::string& field) const;

 private:
  std::string name_;
  std::vector<PipelineField> fields_;
  int32_t recordIndex_ = 0;
  ValueHandler handler_;
};

}  // namespace planner::report
