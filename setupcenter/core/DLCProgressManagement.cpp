/*
 * Turns reports on single phases into one overall percentage. SetProgress updates the first item
 * with a matching name, then Recalc stores the new total and passes it to OnProgress.
 */
#include "setupcenter/core/DLCProgressManagement.h"

#include "platform/NumberFormat.h"
#include "setupcenter/core/DLCollections2009.h"

namespace setupcenter {

int TProgressItem::Percent() const {
  if (Max == 0) return 0;
  // The product is formed in 64 bits so that a large Position cannot overflow int.
  return int(platform::RoundHalfEven(double(static_cast<long long>(Position) * Part) / Max));
}

// The reference holds only until the next Add, which may move the items.
TProgressItem& TProgressCollection::Add() { return items_.emplace_back(); }

int TProgressCollection::CalcPercent() const {
  long long weights = 0, percents = 0;
  for (const auto& item : items_) {
    weights += item.Part;
    percents += item.Percent();
  }
  if (weights == 0) return 0;
  // Dividing by the real sum matters: the setup shares add up to 101, so a finished DownloadFiles
  // alone gives 4500 / 101, rounded to 45.
  return int(platform::RoundHalfEven(double(percents) * 100.0 / double(weights)));
}

void TProgressCollection::Recalc() {
  percent_ = CalcPercent();
  if (OnProgress) {
    try {
      OnProgress(*this, percent_);
    } catch (const std::exception&) {
      // A failing receiver does not stop the run.
    }
  }
}

void TProgressCollection::SetProgress(const std::string& name, int position, int maximum) {
  for (auto& item : items_) {
    if (!SameText(item.DisplayName(), name)) continue;
    if (maximum >= 0) item.Max = maximum;
    item.Position = position;
    Recalc();
    return;
  }
}

void AddSetupPhases(TProgressCollection& phases) {
  const std::pair<const char*, int> table[] = {
      {"Connection", 2},  {"Licence", 3},        {"DownloadProgParams", 5}, {"ReadProgParams", 5},
      {"Merge", 4},       {"Compare", 15},       {"OptionalFiles", 2},      {"DownloadFiles", 45},
      {"Verification", 5}, {"Installation", 10}, {"Modules", 5}};
  for (const auto& [name, part] : table) {
    TProgressItem& item = phases.Add();
    item.Name = name;
    item.Part = part;
  }
}

}  // namespace setupcenter
