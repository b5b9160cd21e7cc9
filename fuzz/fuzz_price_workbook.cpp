// Price workbooks come from wherever the planner filled them in.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "planner/core/sheets/PriceWorkbook.h"
#include "planner/core/sheets/XlsxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  // Small limits keep each run short; the checks are the same as the real ones.
  planner::sheets::XlsxLimits limits;
  limits.maxPartBytes = 1 << 20;
  limits.maxCells = 1 << 16;
  try {
    const planner::sheets::XlsxSheet sheet = planner::sheets::ReadFirstSheet(bytes, limits);
    for (const planner::sheets::PriceRow& row : planner::sheets::ReadPriceRows(sheet)) {
      if (row.artikelNr.empty()) __builtin_trap();  // the list ends at an empty number
    }
  } catch (const planner::sheets::EWorkbookError&) {
  }
  return 0;
}
