#include "planner/core/project/PaperSize.h"

namespace planner {

PaperFormat PaperFormatByName(const std::string& name) {
  static constexpr PaperFormat kFormats[] = {
      {"A0", 841, 1189}, {"A1", 594, 841}, {"A2", 420, 594}, {"A3", 297, 420}, {"A4", 210, 297}};
  for (const PaperFormat& format : kFormats) {
    if (name == format.name) return format;
  }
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
