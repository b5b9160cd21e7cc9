/*
 * Reads gross prices out of a parsed sheet and writes the empty template they are entered in. Both
 * directions share one layout: article numbers in column B, prices in D, articles from row 3, so a
 * change to the layout has to be made in the reader and the writer together. Reading is strict
 * about prices, and the first unreadable one aborts the whole import with an exception.
 */
#include "planner/core/sheets/PriceWorkbook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "planner/core/sheets/WorkbookFile.h"

namespace planner::sheets {
namespace {

// Counted from 1, as XlsxSheet::At expects; the writer below passes libxlsxwriter indexes counted
// from 0, so B is 1 and D is 3 there.
constexpr uint32_t kColB = 2, kColD = 4;
constexpr uint32_t kFirstArticleRow = 3;

// A number as the sheet shows it in a text cell: "12.5", "12,5", " 7 ".
bool TextToPrice(std::string text, double& value) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    value = 0.0;
    return true;  // blanks only: as empty
  }
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // A comma counts as the decimal sign only when there is no point: "12,5" becomes 12.5, while
  // "1.234,50" keeps its comma, stops the parser early and is refused.
  if (text.find('.') == std::string::npos) std::replace(text.begin(), text.end(), ',', '.');
  const char* begin = text.data();
  // from_chars accepts a minus but no leading plus.
  if (*begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(value);
}

// An article number that the sheet keeps as a number reads as its text ("4711").
std::string CellText(const XlsxCell& cell) {
  if (cell.kind != XlsxCell::Kind::Number) return cell.text;
  char buffer[32];
  // Fifteen significant digits without trailing zeros: 4711.0 gives "4711".
  std::snprintf(buffer, sizeof buffer, "%.15g", cell.number);
  return buffer;
}

}  // namespace

std::vector<PriceRow> ReadPriceRows(const XlsxSheet& sheet) {
  std::vector<PriceRow> rows;
  for (uint32_t row = kFirstArticleRow;; ++row) {
    const XlsxCell* b = sheet.At(row, kColB);
    // The loop has no other end: a gap in column B hides all rows below it.
    if (b == nullptr || CellText(*b).empty()) break;
    PriceRow price{CellText(*b), 0.0};
    // Without a cell in D the price stays 0.0; a Boolean or Error cell is refused like unreadable
    // text.
    if (const XlsxCell* d = sheet.At(row, kColD)) {
      bool ok = false;
      switch (d->kind) {
        case XlsxCell::Kind::Number: price.price = d->number, ok = true; break;
        case XlsxCell::Kind::Text: ok = TextToPrice(d->text, price.price); break;
        default: ok = false; break;
      }
      if (!ok) {
        throw EWorkbookError("Zeile " + std::to_string(row) + ", Zelle " + CellName(row, kColD) + ": \"" + d->text +
                             "\" ist kein gültiger Preis.");
      }
    }
    rows.push_back(std::move(price));
  }
  return rows;
}

TemplateWidths FitTemplateWidths(const PriceTemplate& content) {
  // About one character of padding, as an office suite fits a column.
  auto fit = [](size_t chars) { return std::min(255.0, static_cast<double>(chars) + 1.5); };
  // D is fitted to its header alone, since the template leaves the price cells empty. A longest
  // number of 8 characters makes B 9.5 wide, and no width exceeds 255.
  size_t b = TextWidth(content.headerNr), c = std::max(TextWidth(content.headerText), 2 * TextWidth(content.title)),
         d = TextWidth(content.headerPrice);
  for (const PriceTemplate::Article& article : content.articles) {
    b = std::max(b, TextWidth(article.nr));
    c = std::max(c, TextWidth(article.text));
  }
  return {fit(b), fit(c), fit(d)};
}

void WritePriceTemplate(const std::string& path, const PriceTemplate& content) {
  WorkbookFile file(path);
  lxw_worksheet* sheet = file.Sheet();
  lxw_format* title = file.NewFormat();
  format_set_bold(title);
  format_set_font_size(title, 22);  // double the default 11
  lxw_format* bold = file.NewFormat();
  format_set_bold(bold);

  file.Check(worksheet_write_string(sheet, 0, 2, content.title.c_str(), title));
  file.Check(worksheet_write_string(sheet, 1, 1, content.headerNr.c_str(), bold));
  file.Check(worksheet_write_string(sheet, 1, 2, content.headerText.c_str(), bold));
  file.Check(worksheet_write_string(sheet, 1, 3, content.headerPrice.c_str(), bold));
  lxw_row_t row = kFirstArticleRow - 1;
  for (const PriceTemplate::Article& article : content.articles) {
    // Written as text so that leading zeros in an article number survive.
    file.Check(worksheet_write_string(sheet, row, 1, article.nr.c_str(), nullptr));
    file.Check(worksheet_write_string(sheet, row, 2, article.text.c_str(), nullptr));
    ++row;
  }
  const TemplateWidths widths = FitTemplateWidths(content);
  file.Check(worksheet_set_column(sheet, 1, 1, widths.b, nullptr));
  file.Check(worksheet_set_column(sheet, 2, 2, widths.c, nullptr));
  file.Check(worksheet_set_column(sheet, 3, 3, widths.d, nullptr));
  file.Close();
}

}  // namespace planner::sheets
