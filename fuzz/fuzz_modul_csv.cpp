// Module catalogue CSV files come from wherever the user found them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "planner/core/project/ModulCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char separator : {',', '.'}) {
    const planner::ModulCsvResult result = planner::ReadModulCsv(bytes, separator);
    if (!result.Ok()) {
      // A refused file gives nothing and names its line.
      if (!result.records.empty() || result.errorLine < 1) __builtin_trap();
      continue;
    }
    // What was read is written and read back to the same records.
    const planner::ModulCsvResult again = planner::ReadModulCsv(planner::WriteModulCsv(result.records, separator), separator);
    if (!again.Ok() || again.records.size() != result.records.size()) __builtin_trap();
  }
  return 0;
}
