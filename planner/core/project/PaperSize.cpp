/*
 * Keeps the paper sizes in two constant tables, one for the selection lists and one for lookup by
 * name, and maps a size to three short properties of a TUniversalObject. A format found by name
 * goes into Create, which writes it through the same setters that work on a paper object already
 * inside a project.
 */
#include "planner/core/project/PaperSize.h"

namespace planner {

namespace {

// The row order is the list order. The sizes stand a second time in kFormats below, so a new or
// changed size has to be entered in both tables.
constexpr PaperSizeEntry kPaperSizes[] = {
    {"A4", "A4 (210 x 297 mm)", 210, 297}, {"A3", "A3 (297 x 420 mm)", 297, 420},
    {"A2", "A2 (420 x 594 mm)", 420, 594}, {"A1", "A1 (594 x 841 mm)", 594, 841},
    {"A0", "A0 (841 x 1189 mm)", 841, 1189},
};

}  // namespace

std::span<const PaperSizeEntry> PaperSizeEntries() { return kPaperSizes; }

PaperFormat PaperFormatByName(const std::string& name) {
  static constexpr PaperFormat kFormats[] = {
      {"A0", 841, 1189}, {"A1", 594, 841}, {"A2", 420, 594}, {"A3", 297, 420}, {"A4", 210, 297}};
  for (const PaperFormat& format : kFormats) {
    if (name == format.name) return format;
  }
  // Index 4 is the A4 row, so this fallback depends on the order of kFormats. A lower-case "a4" or
  // an empty name ends here.
  return kFormats[4];
}

namespace TPaperSize {

std::unique_ptr<TUniversalObject> Create(const PaperFormat& format) {
  auto paper = std::make_unique<TUniversalObject>(kPaperSizeObjectId, 0, kPaperSizeObjectId, 0, 0,
                                                  "PaperSizeConstruction", nullptr);
  SetName(paper.get(), format.name);
  SetPaperWidth(paper.get(), format.widthMm);
  SetPaperHeight(paper.get(), format.heightMm);
  return paper;
}

std::string GetName(const TUniversalObject* paper) {
  std::string name;
  paper->GetShortText(kPaperSizeName, name);
  return name;
}

int32_t GetPaperWidth(const TUniversalObject* paper) {
  int32_t mm = 0;
  paper->GetShortLongInt(kPaperSizeWidth, mm);
  return mm;
}

int32_t GetPaperHeight(const TUniversalObject* paper) {
  int32_t mm = 0;
  paper->GetShortLongInt(kPaperSizeHeight, mm);
  return mm;
}

void SetName(TUniversalObject* paper, const std::string& name) { paper->SetShortText(name, kPaperSizeName); }
void SetPaperWidth(TUniversalObject* paper, int32_t mm) { paper->SetShortLongInt(mm, kPaperSizeWidth); }
void SetPaperHeight(TUniversalObject* paper, int32_t mm) { paper->SetShortLongInt(mm, kPaperSizeHeight); }

}  // namespace TPaperSize

}  // namespace planner
