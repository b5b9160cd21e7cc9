/*
 * Lays out a parts list as an .xlsx sheet through WorkbookFile, moving down one sheet row per
 * content row. The cell formats are built once and shared; body writes go through two lambdas that
 * call Check, so a failing write throws and the WorkbookFile destructor removes the temporary
 * file. withPrices selects the six or eight column layout, and the columns used by the rows have
 * to agree with the captions. Close comes last, as only it puts the finished file at the target
 * path.
 */
#include "planner/core/sheets/PartsListWorkbook.h"

#include "planner/core/sheets/WorkbookFile.h"

namespace planner::sheets {
namespace {

// Every written cell of the list: 8-point text, wrapped, centred in its row.
struct Formats {
  // The workbook owns these formats. WritePartsListWorkbook fills them by position, so the order
  // here must match its initializer list.
  lxw_format *plain, *money, *weight, *discount, *header, *headerWeight, *headerMoney;
};

lxw_format* Base(WorkbookFile& file, const char* numberFormat, bool header) {
  lxw_format* format = file.NewFormat();
  format_set_font_size(format, 8);
  format_set_text_wrap(format);
  format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
  if (numberFormat) format_set_num_format(format, numberFormat);
  if (header) {
    format_set_bold(format);
    format_set_font_color(format, LXW_COLOR_WHITE);
    format_set_pattern(format, LXW_PATTERN_SOLID);
    format_set_bg_color(format, kHeaderFill);
  }
  return format;
}

}  // namespace

void WritePartsListWorkbook(const std::string& path, const PartsListWorkbook& content) {
  WorkbookFile file(path);
  lxw_worksheet* sheet = file.Sheet();
  const Formats f{Base(file, nullptr, false),        Base(file, kMoneyFormat, false), Base(file, kWeightFormat, false),
                  Base(file, kDiscountFormat, false), Base(file, nullptr, true),       Base(file, kWeightFormat, true),
                  Base(file, kMoneyFormat, true)};
  const bool prices = content.withPrices;
  const lxw_col_t columns = prices ? 8 : 6;

  // The logo only decorates the sheet: one that does not go in leaves it out.
  if (!content.logoPng.empty()) {
    worksheet_insert_image_buffer(sheet, 0, 0, content.logoPng.data(), content.logoPng.size());
  }

  // The constant counts rows from 1, libxlsxwriter from 0: 7 becomes 6.
  const lxw_row_t headerRow = kPartsListHeaderRow - 1;
  for (lxw_col_t c = 0; c < columns; ++c) {
    // A missing caption still yields a cell with the header format, so the blue band spans all
    // columns; surplus captions are ignored.
    const std::string caption = c < content.headers.size() ? content.headers[c] : std::string();
    file.Check(worksheet_write_string(sheet, headerRow, c, caption.c_str(), f.header));
  }
  file.Check(worksheet_set_row(sheet, headerRow, 20, nullptr));

  auto text = [&](lxw_row_t r, lxw_col_t c, const std::string& value, lxw_format* format) {
    file.Check(value.empty() ? worksheet_write_blank(sheet, r, c, format)
                             : worksheet_write_string(sheet, r, c, value.c_str(), format));
  };
  auto number = [&](lxw_row_t r, lxw_col_t c, double value, lxw_format* format) {
    file.Check(worksheet_write_number(sheet, r, c, value, format));
  };

  lxw_row_t r = headerRow + 1;
  for (const PartsListRow& row : content.rows) {
    switch (row.kind) {
      case PartsListRow::Kind::Article:
        text(r, 0, row.nr, f.plain);
        text(r, 1, row.text, f.plain);
        if (prices) {
          number(r, 2, row.unitPrice, f.money);
          number(r, 3, row.weightKg, f.weight);
          number(r, 4, row.count, f.plain);
          number(r, 5, row.additional, f.plain);
          // Widened to double before adding, so two large int32_t counts cannot overflow.
          number(r, 6, static_cast<double>(row.count) + row.additional, f.plain);
          number(r, 7, row.amount, f.money);
        } else {
          number(r, 2, row.weightKg, f.weight);
          number(r, 3, row.count, f.plain);
          number(r, 4, row.additional, f.plain);
          number(r, 5, static_cast<double>(row.count) + row.additional, f.plain);
        }
        break;
      case PartsListRow::Kind::Subtotal:
      case PartsListRow::Kind::Total: {
        // The sum rows are a header band across the list; the amount stands
        // under "Price" with the line prices it adds up.
        const lxw_col_t weightColumn = prices ? 3 : 2;
        const lxw_col_t last = prices ? 7 : 4;
        for (lxw_col_t c = 0; c <= last; ++c) {
          if (c == 0) {
            text(r, c, row.nr, f.header);
          } else if (c == weightColumn) {
            // The unit price in C pushes the weight to D; without prices the weight itself stands
            // in C.
            number(r, c, row.weightKg, f.headerWeight);
          } else if (prices && c == 7) {
            number(r, c, row.amount, f.headerMoney);
          } else {
            text(r, c, std::string(), f.header);
          }
        }
        break;
      }
      case PartsListRow::Kind::Discount:
        text(r, 0, row.nr, f.plain);
        // A percent format shows the stored value times 100, so 12.5 is stored as 0.125 and
        // appears as 12.50 %. Without prices the row keeps just its caption.
        if (prices) number(r, 7, row.amount / 100.0, f.discount);
        break;
    }
    ++r;
  }

  file.Check(worksheet_set_column(sheet, 0, 0, 18, nullptr));
  file.Check(worksheet_set_column(sheet, 1, 1, 35, nullptr));
  // Has to precede the next width call: without prices that one sets column F (index 5) to 12,
  // overriding the 10 given here; with prices it sets G and H.
  file.Check(worksheet_set_column(sheet, 2, 5, 10, nullptr));
  // The item-sum column (and the line price after it) keeps its one-word
  // header on one line.
  file.Check(worksheet_set_column(sheet, columns - (prices ? 2 : 1), columns - 1, 12, nullptr));
  // Printed, the list is one page wide, as many pages long as it needs.
  worksheet_set_paper(sheet, 9);  // A4
  worksheet_set_landscape(sheet);
  worksheet_fit_to_pages(sheet, 1, 0);
  // r has moved past the last row, so the cursor opens on the first free row of column A.
  worksheet_set_selection(sheet, r, 0, r, 0);
  file.Close();
}

}  // namespace planner::sheets
