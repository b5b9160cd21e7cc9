#pragma once
// The price workbook: the template the planner fills with his gross prices and
// reads back into his price list.
//
// Layout of its first sheet: C1 the title; row 2 the headers in B (article
// number), C (description) and D (gross price); from row 3 one article per
// row: B article number, C description, D price. Reading stops at the first
// row whose cell B is empty.

#include <string>
#include <vector>

#include "planner/core/sheets/XlsxReader.h"

namespace planner::sheets {

struct PriceRow {
  std::string artikelNr;
  double price = 0.0;  // gross price per piece; an empty cell D counts 0
};

// The articles of the sheet from row 3 until cell B is empty. A price cell
// that holds no number raises EWorkbookError naming its row and cell.
std::vector<PriceRow> ReadPriceRows(const XlsxSheet& sheet);

struct PriceTemplate {
  std::string title;                                // C1, bold at double size
  std::string headerNr, headerText, headerPrice;    // B2, C2, D2, bold
  struct Article {
    std::string nr, text;
  };
  std::vector<Article> articles;                    // from row 3
};

// Writes the template as a new workbook (replacing the file only when it was
// complete); raises EWorkbookWriteError.
void WritePriceTemplate(const std::string& path, const PriceTemplate& content);

// The widths of columns B, C and D fitted to their texts, in characters;
// the title in C counts twice its length, as it is shown at double size.
struct TemplateWidths {
  double b, c, d;
};
TemplateWidths FitTemplateWidths(const PriceTemplate& content);

}  // namespace planner::sheets
