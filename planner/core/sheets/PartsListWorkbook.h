#pragma once
// The parts list as a workbook: the logo at the top left, the header in row 7
// (bold white 8-point text on the header blue), from row 8 one row per row of
// the parts list page in the page's order. Without prices six columns A to F
// (number, description, weight, count, additional count, total count); with
// prices eight, A to H (unit price before the weight, line price last), and
// the subtotal, discount and total rows carry their amounts under "Price" in
// column H, where the line prices add up. Weights are always kilograms.

#include <cstdint>
#include <string>
#include <vector>

namespace planner::sheets {

struct PartsListRow {
  enum class Kind { Article, Subtotal, Discount, Total };
  Kind kind = Kind::Article;
  std::string nr;       // the article number, or the caption of a sum row
  std::string text;     // the description
  double unitPrice = 0.0;
  double weightKg = 0.0;  // per piece for an article, in all for a sum row
  int32_t count = 0, additional = 0;
  double amount = 0.0;  // line price, subtotal or total; the discount in percent
};

struct PartsListWorkbook {
  bool withPrices = false;
  std::vector<std::string> headers;    // 6 or 8 captions, A onwards
  std::vector<uint8_t> logoPng;        // empty: no logo
  std::vector<PartsListRow> rows;
};

inline constexpr int kPartsListHeaderRow = 7;  // 1-based, as the sheet counts

// Writes the workbook (replacing the file only when it was complete); raises
// EWorkbookWriteError.
void WritePartsListWorkbook(const std::string& path, const PartsListWorkbook& content);

}  // namespace planner::sheets
